// The rules of the company form and of the template list that need no
// server: what counts as a change, what each save sends, the content type an
// uploaded template is told, and the name a downloaded one is offered under.
#include "pages/settings/company_and_documents/company_form_rules.h"
#include "pages/settings/company_and_documents/template_settings_view.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

// The second legal notice and the VAT regime are left unset on purpose of the checks below, which
// tell an absent member from an empty one.
CompanyInfo loadedCompany()
{
    CompanyInfo info;
    info.id = 1;
    info.companyName = QStringLiteral("Primeurs du Val SAS");
    info.commercialName = QStringLiteral("Primeurs du Val");
    info.capital = 1500.0;
    info.countryId = 1;
    info.legalNotice1 = QStringLiteral("SAS au capital de 1 500 EUR");
    return info;
}

// The typed text is read as a number, with a comma or a point as decimal mark: "1500", "1500,00"
// and "1500.0" all equal the stored 1500.0, while "1500,5" gives 1500.5. An emptied field is no
// number at all, so it differs.
TEST(CompanyFormRules, TheCapitalComparesAsANumber)
{
    const CompanyInfo loaded = loadedCompany();
    const struct
    {
        const char *typed;
        bool changed;
    } cases[] = {{"1500", false}, {"1500,00", false}, {"1500.0", false}, {"1500,5", true}, {"", true}};
    for (const auto &entry : cases) {
        // Starting from the loaded company's own texts leaves the capital as the one field that
        // can differ.
        CompanyFormTexts texts = CompanyForm::textsOf(loaded);
        texts.insert(CompanyForm::kCapital, QString::fromLatin1(entry.typed));
        EXPECT_EQ(CompanyForm::differs(texts, loaded), entry.changed) << entry.typed;
    }
}

// The IBAN shown in groups of four, as leaving the country field writes it
// again from the bank's numbers, is the stored one: Save stays off.
TEST(CompanyFormRules, TheIbanInGroupsOfFourIsNoChange)
{
    CompanyInfo loaded = loadedCompany();
    loaded.bankIban = QStringLiteral("FR7630004008230001012345645");
    const struct
    {
        const char *shown;
        bool changed;
    } cases[] = {{"FR76 3000 4008 2300 0101 2345 645", false},
                 {"FR7630004008230001012345645", false},
                 {"FR76 3000 4008 2300 0101 2345 646", true}};
    // The spaces do not count but the digits do: the last case differs from the stored number by
    // its final digit alone, 6 instead of 5.
    for (const auto &entry : cases) {
        CompanyFormTexts texts = CompanyForm::textsOf(loaded);
        texts.insert(QStringLiteral("bankIban"), QString::fromLatin1(entry.shown));
        EXPECT_EQ(CompanyForm::differs(texts, loaded), entry.changed) << entry.shown;
    }
}

// A stored zero shows "0.0" and an absent capital shows nothing, so the two stay distinct on
// screen. A whole number gets one decimal, and 0.25 keeps both of its own.
TEST(CompanyFormRules, TheCapitalOpensOnTheStandardTextOfItsNumber)
{
    const struct
    {
        std::optional<double> stored;
        const char *shown;
    } cases[] = {{1500.0, "1500.0"}, {1500.5, "1500.5"}, {0.25, "0.25"}, {0.0, "0.0"}, {std::nullopt, ""}};
    for (const auto &entry : cases) {
        CompanyInfo loaded = loadedCompany();
        loaded.capital = entry.stored;
        const CompanyFormTexts texts = CompanyForm::textsOf(loaded);
        EXPECT_EQ(texts.value(CompanyForm::kCapital), QString::fromLatin1(entry.shown)) << entry.shown;
        // The text written for a number must read back as that same number; otherwise the form
        // would report a change before anything is typed.
        EXPECT_FALSE(CompanyForm::differs(texts, loaded)) << "opens without a change";
    }
}

TEST(CompanyFormRules, AbsentMembersShowEmptyAndOpenWithoutChange)
{
    CompanyInfo sparse;
    sparse.id = 2;
    sparse.companyName = QStringLiteral("X");
    const CompanyFormTexts texts = CompanyForm::textsOf(sparse);
    // The list mixes texts and numbers: an absent capital or country must show as empty, not as 0.
    for (const char *name : {"zipcode", "capital", "vatApplianceId", "countryId", "bankDomiciliation2"})
        EXPECT_TRUE(texts.value(QString::fromLatin1(name)).isEmpty()) << name;
    EXPECT_FALSE(CompanyForm::differs(texts, sparse));
    // With no company loaded, the empty form is compared with nothing, and that is no change
    // either.
    EXPECT_FALSE(CompanyForm::differs(CompanyForm::textsOf(std::nullopt), std::nullopt));

    // Text typed over an absent member is a change, and the update body must carry it.
    CompanyFormTexts domiciled = texts;
    domiciled.insert(QStringLiteral("bankDomiciliation2"), QStringLiteral("Agence du port"));
    EXPECT_TRUE(CompanyForm::differs(domiciled, sparse));
    EXPECT_EQ(CompanyForm::updateBody(domiciled, sparse).bankDomiciliation2,
              QStringLiteral("Agence du port"));
}

TEST(CompanyFormRules, ACreateSendsEmptyNoticesAndAnUpdateKeepsTheLoadedOnes)
{
    const CompanyInfo loaded = loadedCompany();
    CompanyFormTexts texts = CompanyForm::textsOf(loaded);
    // An IBAN that the loaded company does not have shows that the create body is filled from the
    // texts.
    texts.insert(QStringLiteral("bankIban"), QStringLiteral("FR76 3000 6000 0112 3456 7890 189"));

    const CompanyInfoCreate create = CompanyForm::createBody(texts);
    // The company behind these texts has a first notice, yet the create body carries an empty one.
    EXPECT_EQ(create.legalNotice1, QString());
    EXPECT_EQ(create.legalNotice2, QString());
    EXPECT_EQ(create.companyIdentifierType, QStringLiteral("0002"));
    EXPECT_FALSE(create.name);
    EXPECT_EQ(create.capital, 1500.0);
    EXPECT_EQ(create.countryId, 1);
    EXPECT_FALSE(create.vatApplianceId) << "no regime chosen";
    EXPECT_EQ(create.bankIban, QStringLiteral("FR76 3000 6000 0112 3456 7890 189")) << "as shown";

    // The update also takes the loaded company, since the notices come from there. The second one
    // was never set and must stay absent rather than turn into an empty text.
    const CompanyInfoUpdate update = CompanyForm::updateBody(texts, loaded);
    EXPECT_EQ(update.legalNotice1, loaded.legalNotice1);
    EXPECT_FALSE(update.legalNotice2);
    EXPECT_EQ(update.commercialName, loaded.commercialName);
}

// The ending is matched without regard to case, and an ending outside the table gives the general
// binary type. A name without a dot is itself looked up as an ending: "docx" finds the Word type,
// while "modele" finds nothing.
TEST(TemplateRules, TheUploadedTypeComesFromTheTemplateTable)
{
    const struct
    {
        const char *name;
        const char *type;
    } cases[] = {
        {"a.DOCX", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"facture.pdf", "application/pdf"},
        {"old.Doc", "application/msword"},
        {"prix.xls", "application/vnd.ms-excel"},
        {"prix.XLSX", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"logo.jpeg", "image/jpeg"},
        {"logo.JPG", "image/jpeg"},
        {"logo.png", "image/png"},
        {"notes.txt", "text/plain"},
        {"modele", "application/octet-stream"},
        {"archive.zip", "application/octet-stream"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(TemplateSettingsView::templateMimeType(QString::fromLatin1(entry.name)),
                  QString::fromLatin1(entry.type))
            << entry.name;
}

// Both the slash and the backslash separate parts, whatever the platform running the test. When
// the last part cannot name a file, the fallback is "template": "modeles/.." ends in "..", and
// "dossier/" ends in an empty part.
TEST(TemplateRules, ADownloadIsOfferedUnderTheStoredNamesLastPart)
{
    const struct
    {
        const char *stored;
        const char *proposed;
    } cases[] = {{"a.DOCX", "a.DOCX"},
                 {"../../etc/passwd", "passwd"},
                 {"C:\\modeles\\facture.docx", "facture.docx"},
                 {"modeles/..", "template"},
                 {"", "template"},
                 {"dossier/", "template"}};
    for (const auto &entry : cases)
        EXPECT_EQ(TemplateSettingsView::proposedFileName(QString::fromLatin1(entry.stored)),
                  QString::fromLatin1(entry.proposed))
            << entry.stored;
}

} // namespace
} // namespace zavo
