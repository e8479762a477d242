/*
 * Checks how names of database tables and columns get their readable texts: comments are stripped
 * from a JSON asset, its entries are stored under a language, and a service made for that language
 * looks names up. The store is shared by all services and keeps the first text loaded for a
 * language, so the tests use made-up language names such as "t-lookup" to stay out of each other's
 * way and leave the real "en" and "fr" to the shipped assets.
 */
#include "l10n/db_translation_service.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using zavo::DbTranslationService;

TEST(TextsDbTranslations, CommentsAreStrippedOnlyOutsideStrings)
{
    struct Case
    {
        const char *text;
        const char *stripped;
    };
    // The line break that ends a comment stays, and so do the spaces before the mark. An escaped
    // quote does not close a string, so the slashes in the fourth row are kept while the ones
    // after the closing brace go.
    const Case cases[] = {
        {"{\"a\": \"b\"} // note", "{\"a\": \"b\"} "},
        {"// heading\n{\"a\": \"b\"}", "\n{\"a\": \"b\"}"},
        {"{\"url\": \"https://example.org\"}", "{\"url\": \"https://example.org\"}"},
        {"{\"q\": \"say \\\"//\\\" now\"} // end", "{\"q\": \"say \\\"//\\\" now\"} "},
        {"{\"a\": \"x\", // first\n \"b\": \"y\"}", "{\"a\": \"x\", \n \"b\": \"y\"}"},
        {"{\"a\": \"/ not a comment /\"}", "{\"a\": \"/ not a comment /\"}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zavo::stripJsonLineComments(QByteArray(c.text)), QByteArray(c.stripped))
            << c.text;
}

TEST(TextsDbTranslations, LooksUpTableThenGenericThenTheRawName)
{
    const QByteArray asset = R"json({
        // tables
        "table_name.cus_customer": "Client",
        "cus_customer.name": "Raison sociale",
        "generic.date": "Date générique",
        "generic.website": "Site (https://...)" // a value holding the comment mark
    })json";
    // Asserted, because without a stored asset the lookups below would just return raw names.
    ASSERT_TRUE(DbTranslationService::load(QStringLiteral("t-lookup"), asset));
    const DbTranslationService service(QStringLiteral("t-lookup"));
    struct Case
    {
        const char *table;
        const char *column;
        const char *expected;
    };
    // For sal_header and date there is no "sal_header.date", so "generic.date" answers;
    // cus_customer has its own "name" but borrows the same generic date. A column found in neither
    // place comes back as it was asked.
    const Case cases[] = {
        {"cus_customer", "name", "Raison sociale"},
        {"sal_header", "date", "Date générique"},
        {"cus_customer", "date", "Date générique"},
        {"sal_header", "unknown_column", "unknown_column"},
        {"sal_header", "website", "Site (https://...)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(service.get(QString::fromLatin1(c.table), QString::fromLatin1(c.column)),
                  QString::fromUtf8(c.expected))
            << c.table << "." << c.column;
    EXPECT_EQ(service.getTableName(QStringLiteral("cus_customer")), QStringLiteral("Client"));
    // Table names have no generic step: without a "table_name." entry the raw name is returned at
    // once.
    EXPECT_EQ(service.getTableName(QStringLiteral("prd_product")), QStringLiteral("prd_product"));
}

TEST(TextsDbTranslations, BeforeItsLanguageIsLoadedNamesStayRaw)
{
    // Making a service neither loads its language nor fails without it.
    const DbTranslationService service(QStringLiteral("t-never"));
    EXPECT_EQ(service.getTableName(QStringLiteral("cus_customer")), QStringLiteral("cus_customer"));
    EXPECT_EQ(service.get(QStringLiteral("cus_customer"), QStringLiteral("name")),
              QStringLiteral("name"));
}

TEST(TextsDbTranslations, AnAssetThatIsNoObjectOfTextsStoresNothing)
{
    // In turn: an array at the top, a value that is a number, a missing closing brace, plain words
    // and a nested object. One value that is not a text refuses the whole asset.
    for (const char *bad :
         {"[\"a\"]", "{\"a\": 3}", "{\"a\": \"b\"", "not json", "{\"a\": {\"b\": \"c\"}}"}) {
        EXPECT_FALSE(DbTranslationService::load(QStringLiteral("t-bad"), bad)) << bad;
        EXPECT_FALSE(DbTranslationService::isLoaded(QStringLiteral("t-bad")));
    }
    // A language missing from the assets fails its init, shown to nobody.
    QFuture<void> missing = DbTranslationService::init(QStringLiteral("xx"));
    // The failure has to be ready when init returns; waiting then rethrows the exception held by
    // the future.
    ASSERT_TRUE(missing.isFinished());
    EXPECT_THROW(missing.waitForFinished(), std::runtime_error);
    EXPECT_FALSE(DbTranslationService::isLoaded(QStringLiteral("xx")));
}

TEST(TextsDbTranslations, TheShippedAssetsLoadOnceAndNameTheCommonTables)
{
    for (const char *language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        QFile asset(DbTranslationService::assetPath(QString::fromLatin1(language)));
        ASSERT_TRUE(asset.open(QIODevice::ReadOnly));
        EXPECT_TRUE(asset.readAll().contains("//")); // comment lines are part of the format
        QFuture<void> loaded = DbTranslationService::init(QString::fromLatin1(language));
        EXPECT_NO_THROW(loaded.waitForFinished());
        EXPECT_TRUE(DbTranslationService::isLoaded(QString::fromLatin1(language)));
        const DbTranslationService service(QString::fromLatin1(language));
        // A missing entry would return the raw name, so a different result proves that one was
        // found.
        EXPECT_NE(service.getTableName(QStringLiteral("cus_customer")),
                  QStringLiteral("cus_customer"));
        EXPECT_TRUE(service.get(QStringLiteral("cus_customer"), QStringLiteral("website"))
                        .contains(QStringLiteral("https://")));
    }
    // Loaded once: a second load of other text leaves the language as it was.
    const QByteArray other = R"({"table_name.cus_customer": "Autre"})";
    // Relies on the loop above having loaded "fr". The call still returns true, meaning the
    // language is available, not that the new text was taken: the name stays "Client" and does not
    // become "Autre".
    EXPECT_TRUE(DbTranslationService::load(QStringLiteral("fr"), other));
    EXPECT_EQ(DbTranslationService(QStringLiteral("fr")).getTableName(QStringLiteral("cus_customer")),
              QStringLiteral("Client"));
}

} // namespace
