/*
 * Holds the package text table to its rules and compares it with what the lookups, the statistics
 * labels and the shared catalogue return. The plain table tests walk the rows directly and need no
 * locale; the others set the process-wide locale before looking texts up, and their fixture
 * restores it at the end. Missing texts are found through one property of the lookup: a key the
 * table lacks comes back as it was given, so a result equal to its key means there is no text. The
 * sizes are fixed numbers, so a row added or removed means changing them here too.
 */
#include "translations/package_localizations_delegate.h"
#include "translations/zavo_package_localizations.h"
#include "translations/zavo_package_texts.h"
#include "translations/zavo_stat_labels.h"

#include <zavo_shared/stat_catalogue.h>
#include <zavo_shared/stat_texts.h>

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

class PackageLocaleGuard : public ::testing::Test
{
protected:
    // Kept as an optional so that an unset locale is restored as unset.
    void SetUp() override { m_saved = ZavoPackageLocalizations::currentLocale(); }
    void TearDown() override { ZavoPackageLocalizations::setCurrentLocale(m_saved); }

private:
    std::optional<QLocale> m_saved;
};

// Counts the rows whose key starts with the prefix, by a walk over the whole table. The prefixes
// passed in end with an underscore, so a group is not mixed with one whose name merely begins the
// same way.
int countWithPrefix(const char *prefix)
{
    int n = 0;
    for (const PackageText &row : packageTexts())
        n += QString::fromUtf8(row.key).startsWith(QLatin1String(prefix)) ? 1 : 0;
    return n;
}

TEST(PackageTextTable, HoldsEveryKeyOnceWithBothWordings)
{
    QSet<QString> keys;
    int lineBreaks = 0;
    // Matches the usual marks of a text to be filled in: a percent sign with a digit or an s, an
    // opening brace, or a dollar sign. A plain percent sign passes, so a label such as "Gross
    // margin %" is accepted.
    const QRegularExpression placeholder(R"(%\d|%s|\{|\$)");
    for (const PackageText &row : packageTexts()) {
        const QString key = QString::fromUtf8(row.key);
        // This check has to come before the insert, since the set would otherwise already hold the
        // key and each row would count as a duplicate.
        EXPECT_FALSE(keys.contains(key)) << "duplicate " << row.key;
        keys.insert(key);
        // Keys are lower-case letters and digits in words joined by single underscores:
        // "stat_dim_name" passes, while "_name", "stat__dim" and "Stat_dim" do not.
        EXPECT_TRUE(QRegularExpression("^[a-z0-9]+(_[a-z0-9]+)*$").match(key).hasMatch())
            << row.key;
        // Trimming first makes a text of blanks alone fail as well as an empty one.
        EXPECT_FALSE(QString::fromUtf8(row.en).trimmed().isEmpty()) << row.key;
        EXPECT_FALSE(QString::fromUtf8(row.fr).trimmed().isEmpty()) << row.key;
        for (const char *text : {row.en, row.fr}) {
            const QString t = QString::fromUtf8(text);
            EXPECT_FALSE(placeholder.match(t).hasMatch()) << row.key;
            // Counts texts that contain a line break, not the breaks themselves, so a text of
            // three lines would still add one.
            lineBreaks += t.contains('\n') ? 1 : 0;
        }
    }
    // The groups counted in the next test make up 65 + 31 + 142 + 113 + 10 + 4 = 365 of these
    // keys, which leaves 40 outside those prefixes.
    EXPECT_EQ(keys.size(), 405);
    EXPECT_EQ(lineBreaks, 2); // the maintenance text, in each language
}

TEST(PackageTextTable, GroupSizes)
{
    EXPECT_EQ(countWithPrefix("value_list_title_"), 65);
    EXPECT_EQ(countWithPrefix("stat_source_"), 31);
    EXPECT_EQ(countWithPrefix("stat_dim_"), 142);
    EXPECT_EQ(countWithPrefix("stat_measure_"), 113);
    EXPECT_EQ(countWithPrefix("supply_status_"), 10);
    EXPECT_EQ(countWithPrefix("supply_event_"), 4);
    // The general group opens the table.
    EXPECT_STREQ(packageTexts().front().key, "error_generic");
    // The order of the rows is fixed here as well: index 21 is the twenty-second row, so a row put
    // in before it breaks this check even when the group sizes are corrected.
    EXPECT_STREQ(packageTexts()[21].key, "api_maintenance_mode");
}

TEST_F(PackageLocaleGuard, TellingRowsInBothLanguages)
{
    struct Row
    {
        const char *key, *en, *fr;
    };
    // A sample across the groups, including two source keys that share one wording in both
    // languages, so equal texts under different keys are allowed.
    const Row rows[] = {
        {"value_list_title_product_type", "Product type", "Type article"},
        {"value_list_title_tax_third_party_profile",
         "Third party tax profile",
         "Profil de taxe tiers"},
        {"value_list_title_product_meat_slaughter_house", "Slaughterhouse", "Abattoir"},
        {"value_list_title_unit", "Product unit", "Unité produit"},
        {"value_list_title_payment_condition", "Payment conditions", "Conditions de règlement"},
        {"value_list_title_product_tariff_segment", "Tariff Segment", "Segment Tarifaire"},
        {"stat_source_commandes", "Orders", "Commandes"},
        {"stat_source_sal_header", "Orders", "Commandes"},
        {"stat_dim_representative", "Representative", "Commercial"},
        {"stat_measure_count", "Count", "Nombre"},
        {"stat_measure_movement_in_unit", "In (units)", "Entrées"},
        {"supply_status_final_shortage", "Final shortage", "Rupture définitive"},
    };
    for (const Row &row : rows) {
        // The locale must be set before each lookup, because the lookup takes only a key and reads
        // the language from the shared setting.
        ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::English));
        EXPECT_EQ(ZavoPackageLocalizations::getTranslation(row.key), QString::fromUtf8(row.en));
        ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::French));
        EXPECT_EQ(ZavoPackageLocalizations::getTranslation(row.key), QString::fromUtf8(row.fr));
    }
}

TEST_F(PackageLocaleGuard, StatisticsLabels)
{
    ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::French));
    EXPECT_EQ(statSourceLabel("factures"), "Factures");
    EXPECT_EQ(statDimensionLabel("representative"), "Commercial");
    // An empty measure code is a valid input and reads the same as "count".
    EXPECT_EQ(statMeasureLabel(""), "Nombre");
    EXPECT_EQ(statMeasureLabel("count"), "Nombre");
    // Codes the table lacks are labelled by their built key.
    EXPECT_EQ(statDimensionLabel("no_such_dim"), "stat_dim_no_such_dim");
    // The fallback shows the whole key with its prefix, not the bare code that was passed in.
    EXPECT_EQ(statSourceLabel("xyz"), "stat_source_xyz");
    EXPECT_EQ(statMeasureLabel("xyz"), "stat_measure_xyz");
}

// The texts the statistics labels must read: the sources, the dimensions and
// measures whose text does not follow from the key, and the stage and
// address qualifiers of the others.
TEST_F(PackageLocaleGuard, StatisticsLabelTextsInBothLanguages)
{
    // Tells which of the three label functions a row is meant for, as the same code could occur in
    // more than one group.
    enum Kind { source, dim, measure };
    struct Row
    {
        Kind kind;
        const char *code, *fr, *en;
    };
    const Row rows[] = {
        {source, "sal_detail", "Lignes (vente)", "Lines (sales)"},
        {source, "lignes_commandees", "Lignes (commandées)", "Lines (ordered)"},
        {source, "arr_order_detail", "Lignes d'arrivage (commandées)", "Arrival lines (ordered)"},
        {source, "lots", "Lots / Stocks", "Lots / Stocks"},
        {source, "arr_invoice", "Factures arrivage", "Arrival invoices"},
        {source, "mfg_production_input", "Consommations production", "Production inputs"},
        {dim, "header", "N° de commande", "Order number"},
        {dim, "customer_name", "Raison sociale", "Company name"},
        {dim, "delivery_city", "Ville de livraison", "Delivery city"},
        {dim, "lot_code", "N° lot", "Lot number"},
        {dim, "invoiced", "Statut de facturation", "Invoiced status"},
        {dim, "date_semester", "Par semestre", "By semester"},
        {dim, "is_quote", "A un devis", "Has quote"},
        {dim, "name", "Libellé", "Label"},
        {dim, "label1", "Désignation", "Description"},
        {dim, "bom", "Nomenclature", "Bill of material"},
        {dim, "factor_active", "Affacturage actif", "Active factoring"},
        {dim, "lot_code_ordered", "N° lot (commandée)", "Lot number (ordered)"},
        {dim, "billing_city", "Ville (facturation)", "City (billing)"},
        {dim, "delivery_zipcode", "Code postal (livraison)", "Postal code (delivery)"},
        {measure, "", "Nombre", "Count"},
        {measure, "total_excl_tax", "Montant HT", "Total excl. tax"},
        {measure, "margin_gross_percent", "Marge brute %", "Gross margin %"},
        {measure, "mark_percent", "Taux de marque", "Markup %"},
        {measure, "price_base", "Prix tarif", "Base price"},
        {measure, "total_piece", "Unité", "Unit"},
        {measure, "movement_in_box", "Transferts entrants (colis)", "Transfers in (boxes)"},
        {measure, "gap_box", "Écart colis", "Gap (boxes)"},
        {measure, "cost_alloc_pct", "% allocation coût", "Cost allocation %"},
        {measure, "accounting_max_balance", "Encours max", "Max balance"},
        {measure, "total_excl_tax_confirmed", "Montant HT (confirmée)", "Total excl. tax (confirmed)"},
        {measure, "price_base_quoted", "Prix tarif (devis)", "Base price (quoted)"},
    };
    for (const Row &row : rows) {
        for (const bool french : {true, false}) {
            ZavoPackageLocalizations::setCurrentLocale(QLocale(french ? QLocale::French : QLocale::English));
            // The last branch takes the remaining kind, so a new kind added to the enum would be
            // read as a measure until it gets a branch here.
            const QString text = row.kind == source ? statSourceLabel(row.code)
                                 : row.kind == dim  ? statDimensionLabel(row.code)
                                                    : statMeasureLabel(row.code);
            EXPECT_EQ(text, QString::fromUtf8(french ? row.fr : row.en)) << row.code;
        }
    }
}

// Every source, dimension and measure a widget may name has its text in both
// languages, so no table, chart or export shows a code.
TEST_F(PackageLocaleGuard, EveryStatisticsCatalogueFieldHasATextInBothLanguages)
{
    namespace stat = zavo::shared::stat;
    // Returns the built key together with the text shown for it, so the caller can compare the
    // two. The code is a string view, which need not end in a null character, so its length is
    // passed along.
    const auto text = [](const char *prefix, std::string_view code) {
        const QString key = QString::fromLatin1(prefix) + QString::fromUtf8(code.data(), qsizetype(code.size()));
        return std::pair{key, ZavoPackageLocalizations::getTranslation(key)};
    };
    for (const QLocale::Language language : {QLocale::French, QLocale::English}) {
        ZavoPackageLocalizations::setCurrentLocale(QLocale(language));
        // Missing keys are collected and reported together, once per language, so one run names
        // the whole gap and not just its first key.
        QStringList missing;
        for (std::string_view table : stat::sourceTables())
            if (const auto [key, shown] = text("stat_source_", table); shown == key)
                missing << key;
        // The pairs hold pointers to the two catalogues, so the loop walks them in place without
        // copying. An empty field is skipped in the condition below, as it names no column.
        for (const auto &[prefix, catalogue] : {std::pair{"stat_dim_", &stat::dimensions()},
                                                std::pair{"stat_measure_", &stat::measures()}})
            for (const stat::TableFields &table : *catalogue)
                for (std::string_view field : table.fields)
                    if (const auto [key, shown] = text(prefix, field); !field.empty() && shown == key)
                        missing << key;
        // The same field can stand in several tables and would otherwise be listed once for each
        // of them.
        missing.removeDuplicates();
        EXPECT_TRUE(missing.isEmpty()) << QLocale::languageToString(language).toStdString() << ": "
                                       << missing.join(", ").toStdString();
    }
}

// A column or grouping is named by its field's text, a dimension's first,
// else a measure's, after its joins; a field without a text keeps its code.
TEST_F(PackageLocaleGuard, StatisticsColumnsReadTheirFieldsText)
{
    struct Row
    {
        const char *path, *fr, *en;
    };
    // In a path, the parts before the last dot are joins and keep their codes, and only the last
    // part is translated: "lot.product.label1" gives "lot › product › Description" in English. An
    // empty path reads as the count.
    const Row rows[] = {
        {"total_excl_tax", "Montant HT", "Total excl. tax"},
        {"date_day", "Par jour", "By day"},
        {"label1", "Désignation", "Description"},
        {"header.order_ref", "header › Référence de commande", "header › Order reference"},
        {"lot.product.label1", "lot › product › Désignation", "lot › product › Description"},
        {"total_incl_tax", "Total TTC", "Total incl. tax"},
        {"weight", "Poids", "Weight"},
        {"", "Nombre", "Count"},
        {"no_such_field", "no_such_field", "no_such_field"},
    };
    for (const Row &row : rows)
        for (const bool french : {true, false}) {
            ZavoPackageLocalizations::setCurrentLocale(QLocale(french ? QLocale::French : QLocale::English));
            // One expected text serves both checks below, which ties the package's label to the
            // shared one and not only to this table.
            const QString expected = QString::fromUtf8(french ? row.fr : row.en);
            EXPECT_EQ(statColumnLabel(row.path), expected) << row.path;
            // The server's printed dashboards name it in the same words.
            EXPECT_EQ(QString::fromStdString(zavo::shared::stat::columnLabel(row.path, french)), expected)
                << row.path;
        }
}

// The shared catalogue texts are the package's: every one of them is found
// by its key in both languages, and every package key of the catalogue's
// groups comes from it, so the page and the server never drift apart.
TEST_F(PackageLocaleGuard, TheCatalogueTextsAreThePackageTexts)
{
    // Counts the shared rows for the comparison after the loop. The loop shows that each shared
    // text is in the package; equal totals then show that the package has no further statistics
    // key of its own, given that no key is repeated.
    int shared = 0;
    for (const zavo::shared::TextRow &row : zavo::shared::stat::kTexts) {
        ++shared;
        for (const bool french : {true, false}) {
            ZavoPackageLocalizations::setCurrentLocale(QLocale(french ? QLocale::French : QLocale::English));
            EXPECT_EQ(ZavoPackageLocalizations::getTranslation(QString::fromUtf8(row.key)),
                      QString::fromUtf8(french ? row.fr : row.en))
                << row.key;
            // Here the language is an argument, so this call does not depend on the locale set
            // above. It returns a C string, hence the comparison by content and not by pointer.
            EXPECT_STREQ(zavo::shared::stat::textOf(row.key, french), french ? row.fr : row.en) << row.key;
        }
    }
    EXPECT_EQ(shared, countWithPrefix("stat_source_") + countWithPrefix("stat_dim_") + countWithPrefix("stat_measure_"));
    // An unknown key gives a null pointer here, unlike the package lookup, which gives the key
    // back. A caller has to test for null before using the result.
    EXPECT_EQ(zavo::shared::stat::textOf("stat_dim_no_such_field", true), nullptr);
}

TEST_F(PackageLocaleGuard, DelegateSupportsEnglishAndFrenchAndSetsTheLocale)
{
    // The delegate is const, so both the query and load() must be callable without changing the
    // object; what load() changes is the shared locale.
    const PackageLocalizationsDelegate delegate;
    EXPECT_TRUE(delegate.isSupported(QLocale(QLocale::French, QLocale::Belgium)));
    EXPECT_TRUE(delegate.isSupported(QLocale(QLocale::English, QLocale::UnitedStates)));
    // German is reported as not supported although a lookup under a German locale still works and
    // falls back to English.
    EXPECT_FALSE(delegate.isSupported(QLocale(QLocale::German)));
    EXPECT_FALSE(delegate.shouldReload(delegate));

    // Cleared first, so that a locale found afterwards can only come from load().
    ZavoPackageLocalizations::setCurrentLocale(std::nullopt);
    delegate.load(QLocale(QLocale::French, QLocale::Canada));
    ASSERT_TRUE(ZavoPackageLocalizations::currentLocale().has_value());
    // The country is kept, not reduced to the bare language, which matters to code that reads the
    // region from this locale.
    EXPECT_EQ(ZavoPackageLocalizations::currentLocale()->name(), "fr_CA");
    EXPECT_EQ(ZavoPackageLocalizations::getTranslation("yes"), "Oui");
}

} // namespace
