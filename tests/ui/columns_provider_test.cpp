/*
 * Drives the provider of list columns through its public calls, with one in-memory catalogue
 * serving both the product and the lot lists and none for the other six. Configuration rows go in
 * through applyColumnsConfigurations, names come back from getColumnNames and descriptors from
 * getColumns, while a signal spy counts the notifications. The two lists share one catalogue
 * object, so what a test changes in it holds for both. The last two tests use no provider: they
 * check the catalogue's lookups by name and by key, then the keys and the saved notice of the
 * column types.
 */
#include "notifier/providers/columns_provider.h"

#include "columns_fixture.h"
#include "l10n/tx.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace zavo::test::columns;

// The catalogue also offers label2 and weight. A result holding either of them must therefore come
// from an applied row and not from the defaults.
const QStringList kDefaults{"code", "label1"};

// A nullopt value makes a row that is present without a value, which is not the same input as an
// empty string; the cases below feed both.
Configuration row(const QString &key, std::optional<QString> value)
{
    Configuration c;
    c.key = key;
    c.value = std::move(value);
    return c;
}

struct ColumnsProviderTest : ::testing::Test
{
    // The order of these three members matters: they are initialised from top to bottom, the
    // provider takes the catalogue pointer and the spy connects to the provider. A new fixture is
    // built for every test, so signal counts and forgotten names do not carry over.
    std::shared_ptr<FishCatalogue> fish = std::make_shared<FishCatalogue>();
    ColumnsProvider provider{nullptr, {{ColumnType::product, fish}, {ColumnType::lot, fish}}};
    QSignalSpy changed{&provider, &ColumnsProvider::changed};
};

TEST_F(ColumnsProviderTest, StartsWithTheEightKeysInOrderAndTheCataloguesDefaults)
{
    EXPECT_EQ(provider.keys(),
              (QStringList{"product.columns",
                           "customer.columns",
                           "supplier.columns",
                           "lot.columns",
                           "arrival_header.columns",
                           "arrival_detail.columns",
                           "sale_header.columns",
                           "sale_detail.columns"}));
    EXPECT_EQ(provider.getColumnNames("product.columns"), kDefaults);
    EXPECT_EQ(provider.getColumnNames("lot.columns"), kDefaults);
    // A list whose catalogue is not there yet has no columns; an unknown key has none either.
    EXPECT_TRUE(provider.getColumnNames("customer.columns").isEmpty());
    EXPECT_TRUE(provider.getColumnNames("warehouse.columns").isEmpty());
    // The spy is connected after the provider is built, so this shows that reading names emits
    // nothing.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ColumnsProviderTest, ServerRowsAreTakenOnlyWhenEveryNameIsTheCataloguesOwn)
{
    struct Case
    {
        const char *name;
        QList<Configuration> rows;
        QStringList expected;
    };
    // The expected names are those of product.columns. The last case sends a row for another key,
    // which leaves the product list without one.
    const QList<Case> cases{
        {"names trimmed, order kept",
         {row("product.columns", " label2 , code ")},
         {"label2", "code"}},
        {"one unknown name rejects the list",
         {row("product.columns", "code,label1,colour")},
         kDefaults},
        {"an empty piece rejects the list", {row("product.columns", "code,,label1")}, kDefaults},
        {"a trailing comma is an empty piece", {row("product.columns", "code,")}, kDefaults},
        {"names compare with their case", {row("product.columns", "Code")}, kDefaults},
        {"empty value", {row("product.columns", "")}, kDefaults},
        {"null value", {row("product.columns", std::nullopt)}, kDefaults},
        {"a repeated name is kept twice",
         {row("product.columns", "weight,weight")},
         {"weight", "weight"}},
        {"the first row of a key wins",
         {row("product.columns", "weight"), row("product.columns", "code")},
         {"weight"}},
        {"no row: defaults", {row("lot.columns", "weight")}, kDefaults},
    };
    for (const Case &c : cases) {
        // The provider is shared by all the cases. Starting from label2 alone, which no case
        // expects, shows that a rejected row puts the defaults back instead of leaving the
        // previous list in place.
        provider.applyColumnsConfigurations(nullptr,
                                            {row("product.columns",
                                                 "label2")}); // a non-default start
        provider.applyColumnsConfigurations(nullptr, c.rows);
        EXPECT_EQ(provider.getColumnNames("product.columns"), c.expected) << c.name;
    }
}

TEST_F(ColumnsProviderTest, ApplyRewritesEveryKeyAndNotifiesOnce)
{
    provider.applyColumnsConfigurations(nullptr,
                                        {row("product.columns", "weight"),
                                         row("lot.columns", "label2"),
                                         row("warehouse.columns", "code"),
                                         row("customer.columns", "code")});
    // The signal stands for the whole call: four rows came in and two lists took a new value, yet
    // it is emitted once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(provider.getColumnNames("product.columns"), QStringList{"weight"});
    EXPECT_EQ(provider.getColumnNames("lot.columns"), QStringList{"label2"});
    // A key of no configurable list is ignored and never added.
    EXPECT_TRUE(provider.getColumnNames("warehouse.columns").isEmpty());
    EXPECT_EQ(provider.keys().size(), 8);
    // A list without a catalogue offers no name, so no configuration is valid for it.
    EXPECT_TRUE(provider.getColumnNames("customer.columns").isEmpty());

    // A failed request gives an empty list: every key back to its defaults, one notification.
    provider.applyColumnsConfigurations(nullptr, {});
    // The spy is never cleared, so this is one signal for the first call plus one for the empty
    // list.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(provider.getColumnNames("product.columns"), kDefaults);
    EXPECT_EQ(provider.getColumnNames("lot.columns"), kDefaults);
}

TEST_F(ColumnsProviderTest, ResetPutsOneKeyBackAndAlwaysNotifies)
{
    provider.applyColumnsConfigurations(nullptr,
                                        {row("product.columns", "weight"),
                                         row("lot.columns", "weight")});
    provider.resetToDefault(nullptr, "product.columns");
    EXPECT_EQ(provider.getColumnNames("product.columns"), kDefaults);
    EXPECT_EQ(provider.getColumnNames("lot.columns"), QStringList{"weight"});
    // One signal comes from the apply and one from the reset.
    EXPECT_EQ(changed.count(), 2);

    // A key of no list changes nothing, and the signal is emitted all the same.
    provider.resetToDefault(nullptr, "warehouse.columns");
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(provider.getColumnNames("lot.columns"), QStringList{"weight"});
    EXPECT_TRUE(provider.getColumnNames("warehouse.columns").isEmpty());
}

TEST_F(ColumnsProviderTest, DescriptorsFollowTheStoredNamesAndSkipForgottenOnes)
{
    // The stored list keeps weight at both ends, and the descriptors are expected entry by entry,
    // in that order and with the repeat.
    provider.applyColumnsConfigurations(nullptr,
                                        {row("product.columns", "weight, code, label2, weight")});
    QStringList keys;
    for (const auto &c : provider.getColumns<Fish>(ColumnType::product, nullptr))
        keys << c.key;
    EXPECT_EQ(keys, (QStringList{"fish-weight", "fish-code", "fish-label2", "fish-weight"}));

    // The catalogue loses label2 after the name was accepted and stored. The lookup is made again
    // when descriptors are asked for, so four stored names now give three descriptors.
    fish->forgotten = {"label2"};
    keys.clear();
    for (const auto &c : provider.getColumns<Fish>(ColumnType::product, nullptr))
        keys << c.key;
    EXPECT_EQ(keys, (QStringList{"fish-weight", "fish-code", "fish-weight"}));

    // No catalogue, or a catalogue of another record type: no descriptors.
    EXPECT_TRUE(provider.getColumns<Fish>(ColumnType::customer, nullptr).isEmpty());
    EXPECT_TRUE(provider.getColumns<int>(ColumnType::product, nullptr).isEmpty());
}

TEST(ColumnsCatalogue, NamesComeBackFromDescriptorsByKey)
{
    FishCatalogue fish;
    EXPECT_EQ(fish.allColumnNames(nullptr), (QStringList{"code", "label1", "label2", "weight"}));
    EXPECT_EQ(fish.defaultColumnNames(nullptr), kDefaults);
    // The title differs from the catalogue's, but the key fish-weight is kept, and that is enough
    // to find the name. The next check is the reverse: a familiar title under another key finds
    // nothing.
    auto renamed = column("fish-weight", "Poids", [](const Fish &) { return QString(); });
    EXPECT_EQ(fish.getNameByColumn(renamed, nullptr), QString("weight"));
    EXPECT_EQ(fish.getNameByColumn(column("other-key", "Weight", {}), nullptr), std::nullopt);
    EXPECT_EQ(fish.getColumnByName("nope", nullptr), std::nullopt);
}

TEST(ColumnsColumnType, KeysAndSavedNoticeInBothLanguages)
{
    // Compared by index with kColumnTypes, whose size bounds the loop: a type added there needs
    // its key here at the same position.
    const QStringList keys{"product.columns",
                           "customer.columns",
                           "supplier.columns",
                           "lot.columns",
                           "arrival_header.columns",
                           "arrival_detail.columns",
                           "sale_header.columns",
                           "sale_detail.columns"};
    for (int i = 0; i < int(kColumnTypes.size()); ++i)
        EXPECT_EQ(configurationKey(kColumnTypes[i]), keys[i]);
    // A default-constructed QLocale copies the default locale of that moment. The default is
    // shared by the whole process, so it is put back at the end to keep later tests in the
    // language they expect.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(columnsSavedMessage(ColumnType::product), "Configuration sauvegardée pour Produits");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(columnsSavedMessage(ColumnType::saleDetail), "Configuration saved for Sale lines");
    QLocale::setDefault(before);
}

} // namespace
