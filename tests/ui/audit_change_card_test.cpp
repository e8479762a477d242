/*
 * Checks how recorded changes to database tables become the rows of the history view. Field
 * changes written as JSON are wrapped in a table change, passed through buildAuditSections with a
 * dictionary loaded for the suite, and compared with rows built by hand, covering labels,
 * differences, nesting, hidden fields, deletions and cut-off long texts. The last two tests call
 * AuditHelper directly for value texts, initials, colours and action names. Expected labels depend
 * on the loaded dictionary and, for coded values, on the interface language in force while the
 * rows are built.
 */
#include "audit_changes.h"
#include "components/audit/audit_change_rows.h"
#include "components/audit/audit_helper.h"
#include "home_fixture.h"
#include "l10n/db_translation_service.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zavo {
// Readable failures: kind, depth, label, diff and both texts.
inline void PrintTo(const AuditRow &row, std::ostream *out)
{
    *out << "{kind " << int(row.kind) << " d" << row.depth << " '" << row.label.toStdString()
         << "' diff " << int(row.diff) << " '" << row.before.toStdString() << "'->'"
         << row.after.toStdString() << "'";
    // Nested boxes are printed through the same function, so a mismatch deep inside an item shows
    // up in the failure message.
    for (const AuditRow &child : row.children) {
        *out << " ";
        PrintTo(child, out);
    }
    *out << "}";
}
} // namespace zavo

namespace {

using namespace zavo;
using Kind = AuditRow::Kind;
using Diff = AuditRow::Diff;
using audit_test::field;
using audit_test::js;
using audit_test::table;

// For an unchanged value the text goes in after and before stays empty; the expected rows below
// follow that convention.
AuditRow scalar(const char *label, int depth, Diff diff, const char *before, const char *after)
{
    AuditRow row;
    row.kind = Kind::scalar;
    row.label = QString::fromUtf8(label);
    row.depth = depth;
    row.diff = diff;
    row.before = QString::fromUtf8(before);
    row.after = QString::fromUtf8(after);
    return row;
}

// The difference and both texts keep their defaults, because a group's title has no value of its
// own.
AuditRow header(const char *label, int depth = 0)
{
    AuditRow row;
    row.kind = Kind::header;
    row.label = QString::fromUtf8(label);
    row.depth = depth;
    return row;
}

// The box itself has no label and its depth stays at the default; the depth that counts is the one
// set on the rows inside.
AuditRow box(QList<AuditRow> rows)
{
    AuditRow row;
    row.kind = Kind::itemBox;
    row.children = std::move(rows);
    return row;
}

// The text sits in before and the kind of difference is removed, since a deleted record has no
// later state.
AuditRow deletion(const char *text)
{
    AuditRow row;
    row.kind = Kind::deleteSummary;
    row.diff = Diff::removed;
    row.before = QString::fromUtf8(text);
    return row;
}

// Shares one dictionary and one way of building rows among the tests. The dictionary is
// deliberately incomplete: a field such as weight has no entry, so that the fallback to the raw
// name can be tested.
class AuditChangeRows : public ::testing::Test
{
protected:
    // Runs once, before the first fixture object exists, so the texts member of each test finds
    // "t-audit" already loaded.
    static void SetUpTestSuite()
    {
        // Labels translated under their path, else generically, else raw.
        ASSERT_TRUE(DbTranslationService::load(QStringLiteral("t-audit"), R"json({
            "table_name.prd_product": "Article",
            "table_name.sup_supplier": "Fournisseur",
            "prd_product.price": "Prix",
            "generic.code": "Code",
            "prd_product.address.city": "Ville",
            "prd_product.lines.quantity": "Quantité",
            "prd_product.status": "Statut",
            "prd_product.ACTIVE": "Actif"
        })json"));
    }

    // Wraps a single change and gives no rank map. A section is expected even if all its rows are
    // hidden, so an empty result means "nothing to show" and a missing section is reported as a
    // failure.
    QList<AuditRow> rows(const AuditTableChange &change) const
    {
        const auto sections = buildAuditSections({change}, {}, texts);
        EXPECT_EQ(sections.size(), 1);
        return sections.isEmpty() ? QList<AuditRow>() : sections.first().rows;
    }

    // Must use the same name as the load in SetUpTestSuite, or the expected labels would not be
    // found.
    const DbTranslationService texts{QStringLiteral("t-audit")};
};

TEST_F(AuditChangeRows, ScalarValuesShowWhatChanged)
{
    struct Case
    {
        const char *name;
        const char *action;
        AuditFieldChange field;
        QList<AuditRow> expected;
    };
    // The action decides how a pair is read. For CREATE and INSERT the new value alone counts: an
    // empty or absent one gives no row, even if an old value is present. For other actions both
    // sides are compared, and null on one side means added or removed. Fields named id, starting
    // with an underscore or ending in _id give no row.
    const Case cases[] = {
        {"price changed",
         "UPDATE",
         field("price", "10", "12"),
         {scalar("Prix", 0, Diff::changed, "10", "12")}},
        {"generic label",
         "UPDATE",
         field("code", "\"A\"", "\"B\""),
         {scalar("Code", 0, Diff::changed, "A", "B")}},
        {"raw label",
         "UPDATE",
         field("weight", "1.5", "2"),
         {scalar("weight", 0, Diff::changed, "1.5", "2")}},
        // An unchanged value is grey, and translated when the table knows its name.
        {"same text",
         "UPDATE",
         field("status", "\"ACTIVE\"", "\"ACTIVE\""),
         {scalar("Statut", 0, Diff::unchanged, "", "Actif")}},
        {"value added",
         "UPDATE",
         field("price", nullptr, "5"),
         {scalar("Prix", 0, Diff::added, "", "5")}},
        {"value removed",
         "UPDATE",
         field("price", "5", nullptr),
         {scalar("Prix", 0, Diff::removed, "5", "")}},
        {"created",
         "CREATE",
         field("price", nullptr, "7"),
         {scalar("Prix", 0, Diff::added, "", "7")}},
        {"created empty text", "CREATE", field("price", nullptr, "\"\""), {}},
        {"created absent", "INSERT", field("price", "3", nullptr), {}},
        // Any other action reads as an update.
        {"unknown action",
         "MERGE",
         field("price", "1", "2"),
         {scalar("Prix", 0, Diff::changed, "1", "2")}},
        // The creation test is case-sensitive: "create" is shown as an update.
        {"lower-case create",
         "create",
         field("price", "1", "1"),
         {scalar("Prix", 0, Diff::unchanged, "", "1")}},
        {"hidden id", "UPDATE", field("id", "1", "2"), {}},
        {"hidden private", "UPDATE", field("_version", "1", "2"), {}},
        {"hidden foreign key", "UPDATE", field("supplier_id", "1", "2"), {}},
    };
    // Each change holds a single field, so a wrong row can be traced to its case by the name
    // printed with the failure.
    for (const Case &c : cases)
        EXPECT_EQ(rows(table("prd_product", c.action, {c.field})), c.expected) << c.name;
}

// Codes, flags and dates read as the record's form shows them, in the
// interface language; a list of sub-records as one box per item.
TEST_F(AuditChangeRows, CodesFlagsDatesAndListsReadAsLabels)
{
    struct Case
    {
        const char *name;
        const char *action;
        AuditFieldChange field;
        QList<AuditRow> english;
        QList<AuditRow> french;
    };
    // A value is turned into a label according to its field and its form. A date at midnight reads
    // as a day, "30/12/2026", and one with a time adds hours and minutes, dropping the seconds of
    // 01:02:24. A text is taken for a date only if the whole of it is a valid one, so "2026-01-01
    // livré" and month 13 stay as written. Maps in a list become boxes, while plain values are
    // joined in one row.
    const Case cases[] = {
        {"a flag turned off",
         "UPDATE",
         field("actif", "true", "false"),
         {scalar("actif", 0, Diff::changed, "Yes", "No")},
         {scalar("actif", 0, Diff::changed, "Oui", "Non")}},
        {"a flag kept",
         "UPDATE",
         field("actif", "true", "true"),
         {scalar("actif", 0, Diff::unchanged, "", "Yes")},
         {scalar("actif", 0, Diff::unchanged, "", "Oui")}},
        {"a cost's type",
         "UPDATE",
         field("costType", "\"FEE\"", "\"CHARGE\""),
         {scalar("costType", 0, Diff::changed, "Fee", "Charge")},
         {scalar("costType", 0, Diff::changed, "Frais", "Charge")}},
        {"a cost's scope and method at its creation",
         "CREATE",
         field("costScope", nullptr, "\"SALE\""),
         {scalar("costScope", 0, Diff::added, "", "Sale")},
         {scalar("costScope", 0, Diff::added, "", "Vente")}},
        {"a cost's method",
         "UPDATE",
         field("costMethod", "\"TOTAL\"", "\"UNIT\""),
         {scalar("costMethod", 0, Diff::changed, "Total", "Unit")},
         {scalar("costMethod", 0, Diff::changed, "Total", "Unitaire")}},
        {"whom a cost applies to",
         "CREATE",
         field("scopeTo", nullptr, "\"*\""),
         {scalar("scopeTo", 0, Diff::added, "", "Everybody")},
         {scalar("scopeTo", 0, Diff::added, "", "Tous")}},
        {"a day",
         "CREATE",
         field("startDate", nullptr, "\"2026-01-01\""),
         {scalar("startDate", 0, Diff::added, "", "01/01/2026")},
         {scalar("startDate", 0, Diff::added, "", "01/01/2026")}},
        {"a day at midnight and a moment of the day",
         "UPDATE",
         field("startDate", "\"2026-12-30T00:00:00.000\"", "\"2026-12-30T01:02:24.401\""),
         {scalar("startDate", 0, Diff::changed, "30/12/2026", "30/12/2026 01:02")},
         {scalar("startDate", 0, Diff::changed, "30/12/2026", "30/12/2026 01:02")}},
        {"a text that only starts like a date",
         "UPDATE",
         field("remark", "\"2026-01-01 livré\"", "\"2026-13-45\""),
         {scalar("remark", 0, Diff::changed, "2026-01-01 livré", "2026-13-45")},
         {scalar("remark", 0, Diff::changed, "2026-01-01 livré", "2026-13-45")}},
        {"a list of sub-records",
         "CREATE",
         field("lines", nullptr, R"([{"quantity": 2}, {"quantity": 3}])"),
         {header("lines"),
          box({scalar("Quantité", 1, Diff::added, "", "2")}),
          box({scalar("Quantité", 1, Diff::added, "", "3")})},
         {header("lines"),
          box({scalar("Quantité", 1, Diff::added, "", "2")}),
          box({scalar("Quantité", 1, Diff::added, "", "3")})}},
        {"a list of plain values",
         "UPDATE",
         field("tags", nullptr, R"(["bio", "local"])"),
         {scalar("tags", 0, Diff::added, "", "[bio, local]")},
         {scalar("tags", 0, Diff::added, "", "[bio, local]")}},
    };
    for (const bool french : {false, true}) {
        // Created inside the loop so that it covers the building of the rows as well as the
        // comparison; the labels are chosen when the rows are built.
        const test::InterfaceLanguage language(french ? test::InterfaceLanguage::french()
                                                      : test::InterfaceLanguage::english());
        for (const Case &c : cases)
            EXPECT_EQ(rows(table("prd_product", c.action, {c.field})), french ? c.french : c.english)
                << c.name << (french ? " (fr)" : " (en)");
    }
}

// Each column the server files an enumerated code in reads as the label the
// rest of the client shows for that code, chosen by the column's table.
TEST_F(AuditChangeRows, EnumeratedCodesReadAsTheirLabelsInBothLanguages)
{
    struct Case
    {
        const char *table;
        const char *field;
        const char *before; // JSON; none at a creation
        const char *after;
        // The first text is the expected before and the second the expected after; an empty first
        // text goes with a creation.
        const char *english[2];
        const char *french[2];
    };
    // The same letter can mean different things by table and column, so a lookup by code alone
    // would fail. F is "Invoiced" for sal_header but "Finished" for inv_header, and Q is "Quotes"
    // on a sal_header but "Quote" on a sal_detail. An empty code can have a label too: a
    // sal_detail line type of "" reads "Comment".
    const Case cases[] = {
        {"sal_header", "status", "\"Q\"", "\"O\"", {"Quotes", "Ordered"}, {"Devis", "Commandée"}},
        {"sal_header",
         "status",
         "\"C\"",
         "\"F\"",
         {"Confirmed", "Invoiced"},
         {"Confirmée", "Facturée"}},
        {"sal_header",
         "statusOrigin",
         "\"P\"",
         "\"L\"",
         {"In progress", "Legacy"},
         {"En cours", "Legacy"}},
        {"arr_header",
         "status",
         "\"C\"",
         "\"V\"",
         {"Confirmed", "Validated"},
         {"Confirmée", "Validé"}},
        {"sal_detail", "status", "\"Q\"", "\"N\"", {"Quote", "Ordered"}, {"Devis", "Commandé"}},
        {"arr_detail", "status", "\"N\"", "\"C\"", {"Ordered", "Confirmed"}, {"Commandé", "Confirmé"}},
        {"arr_detail", "statusOrigin", nullptr, "\"C\"", {"", "Confirmed"}, {"", "Confirmé"}},
        {"sal_detail", "status", "\"R\"", "\"Q\"", {"Confirmed", "Quote"}, {"Confirmé", "Devis"}},
        {"sal_detail",
         "lineType",
         "\"\"",
         "\"P\"",
         {"Comment", "Product"},
         {"Commentaire", "Article"}},
        {"arr_detail", "lineType", nullptr, "\"P\"", {"", "Product"}, {"", "Article"}},
        {"sal_header", "type", nullptr, "\"CREDIT_NOTE\"", {"", "Credit note"}, {"", "Avoir"}},
        {"arr_header", "source", nullptr, "\"B2B\"", {"", "B2B site"}, {"", "Site B2B"}},
        {"arr_ai_invoice",
         "status",
         "\"PENDING\"",
         "\"FAILED\"",
         {"Pending", "Failed"},
         {"En attente", "Échec"}},
        {"mvt_header", "type", nullptr, "\"TRANSFER\"", {"", "Transfer"}, {"", "Transfert"}},
        {"mvt_header",
         "status",
         "\"DRAFT\"",
         "\"CONFIRMED\"",
         {"Draft", "Confirmed"},
         {"Brouillon", "Confirmé"}},
        {"mvt_header",
         "status",
         "\"CONFIRMED\"",
         "\"CANCELLED\"",
         {"Confirmed", "Cancelled"},
         {"Confirmé", "Annulé"}},
        {"inv_header",
         "status",
         "\"S\"",
         "\"F\"",
         {"Selection", "Finished"},
         {"Sélection", "Terminé"}},
        // Production orders read as their page shows them, in either language.
        {"mfg_production",
         "status",
         "\"D\"",
         "\"T\"",
         {"Brouillon", "Terminé"},
         {"Brouillon", "Terminé"}},
        {"mfg_production_input",
         "lineType",
         nullptr,
         "\"RESOURCE\"",
         {"", "Ressource"},
         {"", "Ressource"}},
        {"mfg_production_output",
         "lineType",
         nullptr,
         "\"COMPONENT\"",
         {"", "Composant"},
         {"", "Composant"}},
        {"sal_header",
         "creditNoteType",
         nullptr,
         "\"RETURN\"",
         {"", "Return credit note"},
         {"", "Avoir sur retour"}},
        {"tar_tariff",
         "offCatalogMode",
         "\"ALLOWED\"",
         "\"STRICT\"",
         {"Autorisé", "Strict"},
         {"Autorisé", "Strict"}},
        {"tar_conditional_price",
         "type",
         nullptr,
         "\"ADDITIONAL\"",
         {"", "Additional"},
         {"", "Additionnel"}},
        {"stk_warehouse",
         "warehouseType",
         "\"STANDARD\"",
         "\"E2\"",
         {"Standard", "Douanier"},
         {"Standard", "Douanier"}},
        // A code the client has no label for reads as filed.
        {"sal_header", "status", "\"O\"", "\"Z\"", {"Ordered", "Z"}, {"Commandée", "Z"}},
        {"arr_header", "source", nullptr, "\"FAX\"", {"", "FAX"}, {"", "FAX"}},
        // The same column name in another table is not that table's code.
        {"prd_product", "type", "\"Q\"", "\"TRANSFER\"", {"Q", "TRANSFER"}, {"Q", "TRANSFER"}},
        {"cus_customer", "status", "\"C\"", "\"F\"", {"C", "F"}, {"C", "F"}},
    };
    for (const bool french : {false, true}) {
        const test::InterfaceLanguage language(french ? test::InterfaceLanguage::french()
                                                      : test::InterfaceLanguage::english());
        for (const Case &c : cases) {
            // The action follows from the case: without an old value it is a creation, otherwise
            // an update. No case has to name it, and the before text is then expected to be empty.
            const QList<AuditRow> got = rows(
                table(c.table, c.before ? "UPDATE" : "CREATE", {field(c.field, c.before, c.after)}));
            const char *const *expected = french ? c.french : c.english;
            const std::string name = std::string(c.table) + "." + c.field + " " + c.after
                                     + (french ? " (fr)" : " (en)");
            // Stops before first() is called on an empty list, which would be undefined behaviour.
            ASSERT_EQ(got.size(), 1) << name;
            EXPECT_EQ(got.first().before, QString::fromUtf8(expected[0])) << name;
            EXPECT_EQ(got.first().after, QString::fromUtf8(expected[1])) << name;
        }
    }
}

TEST_F(AuditChangeRows, AMapOpensAGroupTranslatedUnderItsPath)
{
    // Each difference inside the map gets its own row. The id in it is hidden as it would be at
    // the top level, and country, present just in the new map, counts as added.
    const auto change = table("prd_product",
                              "UPDATE",
                              {field("address",
                                     R"({"city":"Lyon","zip":"69001","id":4})",
                                     R"({"city":"Paris","zip":"69001","id":4,"country":"FR"})")});
    // The title stays "address" because the dictionary has no entry for prd_product.address, yet
    // city is found under prd_product.address.city. Rows keep the order of the maps: country comes
    // after zip, where sorting by name would put it before.
    const QList<AuditRow> expected = {
        header("address"),
        scalar("Ville", 1, Diff::changed, "Lyon", "Paris"),
        scalar("zip", 1, Diff::unchanged, "", "69001"),
        scalar("country", 1, Diff::added, "", "FR"),
    };
    EXPECT_EQ(rows(change), expected);

    // A label that already names its table replaces the path instead of extending it.
    const auto prefixed
        = table("prd_product",
                "UPDATE",
                {field("prd_product.address", R"({"city":"Lyon"})", R"({"city":"Nice"})")});
    // Index 0 is the group's title. value(1) gives a default row when the list is too short, so a
    // missing row fails the comparison instead of crashing.
    EXPECT_EQ(rows(prefixed).value(1), scalar("Ville", 1, Diff::changed, "Lyon", "Nice"));
}

TEST_F(AuditChangeRows, PositionalMapsBecomeItemBoxesAtAnyDepth)
{
    // Keys that are positions, "0" and "1", mark a list stored as a map. The product_id inside is
    // hidden as a foreign key, which leaves one row per item.
    const char *lines = R"({"0":{"quantity":2,"product_id":9},"1":{"quantity":5}})";
    const auto change
        = table("prd_product",
                "UPDATE",
                {field("detail", nullptr, (std::string(R"({"lines":)") + lines + "}").c_str())});
    // The detail map is at depth 0, its lines map at depth 1; the items' values
    // are at depth 1 again, under the path of lines, and no row names a position.
    const QList<AuditRow> expected = {
        header("detail"),
        header("lines", 1),
        box({scalar("quantity", 1, Diff::added, "", "2")}),
        box({scalar("quantity", 1, Diff::added, "", "5")}),
    };
    // The label is the raw "quantity" because the path is now prd_product.detail.lines.quantity,
    // for which the dictionary has no entry.
    const QList<AuditRow> got = rows(change);
    EXPECT_EQ(got, expected);

    // The same map directly under the table has the path prd_product.lines.quantity, so here the
    // label is "Quantité". The difference between the two results shows that the whole path is
    // used in the lookup.
    const auto direct = table("prd_product", "UPDATE", {field("lines", nullptr, lines)});
    const QList<AuditRow> directExpected = {
        header("lines"),
        box({scalar("Quantité", 1, Diff::added, "", "2")}),
        box({scalar("Quantité", 1, Diff::added, "", "5")}),
    };
    EXPECT_EQ(rows(direct), directExpected);
}

TEST_F(AuditChangeRows, ChildrenGroupsAndDeepMaps)
{
    // A foreign key with children is shown as a group; a child "id" is not.
    const auto withChildren
        = table("prd_product",
                "UPDATE",
                {field("unit_id",
                       nullptr,
                       nullptr,
                       QList<AuditFieldChange>{field("id", "1", "2"),
                                               field("name", "\"kg\"", "\"g\"")})});
    const QList<AuditRow> expected = {header("unit_id"),
                                      scalar("name", 1, Diff::changed, "kg", "g")};
    EXPECT_EQ(rows(withChildren), expected);

    // Children numbered by position become boxes like the keys of a map. Here they hold plain
    // values, so the row keeps the position "0" as its label and stays at depth 0. The second
    // value is an empty text at a creation, so neither a row nor an empty box is left for it.
    const auto numbered = table("prd_product",
                                "CREATE",
                                {field("barcodes",
                                       nullptr,
                                       nullptr,
                                       QList<AuditFieldChange>{field("0", nullptr, "\"123\""),
                                                               field("1", nullptr, "\"\"")})});
    const QList<AuditRow> numberedExpected = {header("barcodes"),
                                              box({scalar("0", 0, Diff::added, "", "123")})};
    EXPECT_EQ(rows(numbered), numberedExpected);

    // Nine levels of maps: from depth 8 on the rest is JSON text in one row.
    std::string deep = R"({"v":1})";
    // Eight wraps around {"v":1} make nine maps. The rows are the title tree at depth 0, seven
    // titles k at depths 1 to 7, and a last k at depth 8 whose map is written as text: 1 + 7 + 1 =
    // 9.
    for (int i = 0; i < 8; ++i)
        deep = R"({"k":)" + deep + "}";
    const QList<AuditRow> deepRows = rows(
        table("prd_product", "CREATE", {field("tree", nullptr, deep.c_str())}));
    ASSERT_EQ(deepRows.size(), 9);
    EXPECT_EQ(deepRows.last(), scalar("k", 8, Diff::added, "", R"({"v":1})"));

    // A map whose every value is empty gives nothing, not even its header.
    EXPECT_TRUE(rows(table("prd_product",
                           "UPDATE",
                           {field("address", R"({"city":""})", R"({"city":null})")}))
                    .isEmpty());
}

TEST_F(AuditChangeRows, ADeletionIsOneStruckLine)
{
    struct Case
    {
        const char *name;
        QList<AuditFieldChange> fields;
        const char *expected;
    };
    // The line is made of a code or chrono and a name, joined by " — ", with whichever part is
    // missing left out. A name of blanks counts as missing, so the commercial name "Shop" is used
    // instead, and blanks around a name are removed. With neither part, the translated table name
    // stands in; the price is not used.
    const Case cases[] = {
        {"code and name",
         {field("code", "\"F0001\"", nullptr), field("company_name", "\"Acme\"", nullptr)},
         "F0001 — Acme"},
        {"nothing known", {field("price", "3", nullptr)}, "Fournisseur"},
        {"nested supplier name",
         {field("supplier",
                R"({"supplier_company_name":"  ","supplier_commercial_name":"Shop"})",
                nullptr)},
         "Shop"},
        {"chrono and customer",
         {field("chrono", "42", nullptr),
          field("customer", R"({"customer_company_name":"Dupont"})", nullptr)},
         "42 — Dupont"},
        {"trimmed name", {field("name", "\"  Bolt \"", nullptr)}, "Bolt"},
    };
    // The comparison is with a list of one row, so any extra row for the deleted record's other
    // fields would fail.
    for (const Case &c : cases)
        EXPECT_EQ(rows(table("sup_supplier", "DELETE", c.fields)),
                  QList<AuditRow>{deletion(c.expected)})
            << c.name;
}

// A value of megabytes from a server is compared whole and shown as its first
// ten thousand characters and "…", so the history never lays it all out.
TEST_F(AuditChangeRows, AValueOfMegabytesIsShownCut)
{
    const QString ellipsis(QChar(0x2026));
    const std::string megabyte(1000000, 'a');
    // The quotes make the text a JSON string. The two values share their first million characters
    // and differ by a single final "b", far beyond the part that is shown.
    const std::string same = '"' + megabyte + '"';
    const std::string longer = '"' + megabyte + "b\"";
    // Ten thousand characters and the ellipsis, so 10001 in all.
    const QString shown = QString(10000, QLatin1Char('a')) + ellipsis;

    const auto changed = rows(
        table("prd_product", "UPDATE", {field("label", same.c_str(), longer.c_str())}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().diff, Diff::changed) << "the texts differ past the cut";
    EXPECT_EQ(changed.first().before.size(), shown.size());
    // The texts are compared inside EXPECT_TRUE, so a failure reports a plain false instead of
    // printing ten thousand characters. The size check before it gives the useful hint.
    EXPECT_TRUE(changed.first().before == shown);
    EXPECT_TRUE(changed.first().after == shown);

    const auto unchanged = rows(
        table("prd_product", "UPDATE", {field("label", same.c_str(), same.c_str())}));
    // An unchanged value goes through the cut as well, although just its after text is filled.
    ASSERT_EQ(unchanged.size(), 1);
    EXPECT_EQ(unchanged.first().diff, Diff::unchanged);
    EXPECT_TRUE(unchanged.first().after == shown);

    // The summary of a deletion is built from the name by another route than the scalar rows, so
    // its cut is checked separately.
    const auto deleted = rows(
        table("sup_supplier", "DELETE", {field("name", same.c_str(), nullptr)}));
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.first().before.size(), shown.size());
    EXPECT_TRUE(deleted.first().before == shown);
}

TEST_F(AuditChangeRows, TablesFollowTheRankMapAndKeepTheirOrderOtherwise)
{
    // The ranked tables arrive in the wrong order and mixed with unranked ones. The ranks 0 and 10
    // put arr_header before arr_detail; misc and other have no rank, come after them and keep
    // their order of arrival, which calls for a stable sort.
    const QList<AuditTableChange> changes = {table("arr_detail", "UPDATE", {}),
                                             table("misc", "UPDATE", {}),
                                             table("arr_header", "UPDATE", {}),
                                             table("other", "UPDATE", {})};
    const auto sections = buildAuditSections(changes,
                                             {{"arr_header", 0}, {"arr_detail", 10}},
                                             texts);
    QStringList names;
    for (const AuditSection &section : sections)
        names.append(section.tableName);
    EXPECT_EQ(names, QStringList({"arr_header", "arr_detail", "misc", "other"}));
    // A table with no visible row still has its titled section.
    EXPECT_EQ(buildAuditSections({table("prd_product", "UPDATE", {field("id", "1", "2")})},
                                 {},
                                 texts)
                  .first()
                  .title,
              QStringLiteral("ARTICLE"));
}

TEST(AuditHelperTexts, ValuesReadAsAUserExpects)
{
    struct Case
    {
        const char *json;
        const char *expected;
    };
    // Absent, null and empty values all read as a dash, but a text of blanks is kept as it is. A
    // number loses its trailing zeros down to one decimal, so 3.000 gives "3.0", while a whole
    // number such as 12 gets none. A map is written as JSON with its keys in their own order, b
    // before a, and a list drops the quotes around its texts.
    const Case cases[] = {
        {nullptr, "—"},
        {"null", "—"},
        {"\"\"", "—"},
        {"\"  \"", "  "},
        {"\"abc\"", "abc"},
        {"12", "12"},
        {"12.5", "12.5"},
        {"3.000", "3.0"},
        {"-0.25", "-0.25"},
        {"false", "false"},
        {R"({"b":1,"a":"x"})", R"({"b":1,"a":"x"})"},
        {R"(["a",1,true])", "[a, 1, true]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AuditHelper::formatValue(js(c.json)), QString::fromUtf8(c.expected))
            << (c.json ? c.json : "absent");
}

TEST(AuditHelperTexts, InitialsAvatarsAndActions)
{
    // The initials come from the first and last words, so the middle name is skipped, and repeated
    // blanks do not count as words. A single word gives one letter, and a name without any letters
    // gives a question mark.
    EXPECT_EQ(AuditHelper::getInitials(QStringLiteral("  jean   paul  martin ")),
              QStringLiteral("JM"));
    EXPECT_EQ(AuditHelper::getInitials(QStringLiteral("x")), QStringLiteral("X"));
    EXPECT_EQ(AuditHelper::getInitials(QString()), QStringLiteral("?"));
    EXPECT_EQ(AuditHelper::getInitials(QStringLiteral("   ")), QStringLiteral("?"));

    // The colour is worked out from the name alone, so these fixed values hold on each run. A
    // change to that calculation would give existing names other colours and fail here.
    EXPECT_EQ(AuditHelper::avatarColorFromName(QStringLiteral("Admin")).rgba(), 0xFFA855F7);
    EXPECT_EQ(AuditHelper::avatarColorFromName(QStringLiteral("abc")).rgba(), 0xFF22C55E);

    struct Case
    {
        const char *action;
        const char *english;
        const char *french;
        QRgb colour;
    };
    // Labels and colours ignore the case of the action, so "create" counts as a creation here,
    // although the rows of a table treat that spelling as an update. An unknown action gets "N/A"
    // in both languages and shares the blue of an update.
    const Case cases[] = {
        {"INSERT", "Creation", "Création", 0xFF22C55E},
        {"create", "Creation", "Création", 0xFF22C55E},
        {"Update", "Update", "Modification", 0xFF3B82F6},
        {"DELETE", "Delete", "Suppression", 0xFFEF4444},
        {"MERGE", "N/A", "N/A", 0xFF3B82F6},
    };
    // A default-constructed QLocale copies the current default. It is put back after the loop
    // because the default belongs to the whole process and later tests would otherwise run in
    // French. The checks in the loop are EXPECTs, which do not leave the function, so the
    // restoring line is still reached when one fails.
    const QLocale saved;
    for (const Case &c : cases) {
        const QString action = QString::fromUtf8(c.action);
        QLocale::setDefault(QLocale(QLocale::English));
        EXPECT_EQ(AuditHelper::getActionLabel(action), QString::fromUtf8(c.english)) << c.action;
        QLocale::setDefault(QLocale(QLocale::French));
        EXPECT_EQ(AuditHelper::getActionLabel(action), QString::fromUtf8(c.french)) << c.action;
        EXPECT_EQ(AuditHelper::getActionColor(action).rgba(), c.colour) << c.action;
    }
    QLocale::setDefault(saved);
}

} // namespace
