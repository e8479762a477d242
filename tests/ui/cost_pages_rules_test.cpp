// The rules of the cost pages that need no server: the labels of the
// referential's codes in both languages, the value field's suffix by unit and
// method, the scope rows' labels, the five-decimal cells, the audit table of
// each kind of cost, and the queue of scope edits a save sends.
#include "pages/cost/cost_texts.h"
#include "pages/cost/views/cost_scope_edits.h"

#include "l10n/ui_language.h"
#include "services/audit/audit_scopes.h"

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// The UI language is state shared by the whole program, so the fixture owns both changing it and
// handing it back after each test.
class CostPagesRules : public ::testing::Test
{
protected:
    // Passing no locale drops the language the test chose last, so a following test does not
    // inherit it.
    void TearDown() override { applyUiLocale(std::nullopt); }
    // Switches the language for the calls that follow. The label functions must read the language
    // at the time of the call, because the tests ask the same function again right after a switch.
    static void speak(bool french)
    {
        applyUiLocale(french ? QLocale(QLocale::French, QLocale::France)
                             : QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

// One table drives four label functions in both languages. The unit labels differ from the others
// on an unknown code: "X" reads the same as "%", while an unknown type or method reads "N/A".
TEST_F(CostPagesRules, CodesReadAsTheirLabelsAndUnknownCodesAsNA)
{
    struct Case
    {
        // The label functions share one signature, so a plain function pointer lets each row name
        // the one it checks.
        QString (*label)(const QString &);
        // Codes are matched with their case: "UNIT" reads "Unitaire" in French, while "unit" is
        // unknown and reads "N/A".
        const char *code;
        const char *french;
        const char *english;
    };
    const Case cases[] = {
        {&CostTexts::typeLabel, "FEE", "Frais", "Fee"},
        {&CostTexts::typeLabel, "CHARGE", "Charge", "Charge"},
        {&CostTexts::typeLabel, "OTHER", "N/A", "N/A"},
        {&CostTexts::scopeLabel, "ARRIVAL", "Achat", "Arrival"},
        {&CostTexts::scopeLabel, "SALE", "Vente", "Sale"},
        {&CostTexts::scopeLabel, "", "N/A", "N/A"},
        {&CostTexts::methodLabel, "UNIT", "Unitaire", "Unit"},
        {&CostTexts::methodLabel, "TOTAL", "Total", "Total"},
        {&CostTexts::methodLabel, "unit", "N/A", "N/A"},
        {&CostTexts::unitLabel, "B", "Colis", "Box"},
        {&CostTexts::unitLabel, "U", "Pièce", "Piece"},
        {&CostTexts::unitLabel, "W", "Poids", "Weight"},
        {&CostTexts::unitLabel, "V", "Volume", "Volume"},
        {&CostTexts::unitLabel, "%", "Pourcentage sur HT", "Percentage ex tax"},
        {&CostTexts::unitLabel, "X", "Pourcentage sur HT", "Percentage ex tax"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        speak(true);
        // The expected text goes through fromUtf8 because rows such as "Pièce" hold accented
        // characters.
        EXPECT_EQ(c.label(c.code), QString::fromUtf8(c.french));
        speak(false);
        EXPECT_EQ(c.label(c.code), QString::fromUtf8(c.english));
    }
}

TEST_F(CostPagesRules, TheValueLabelTellsWhatTheValueMeansByUnitAndMethod)
{
    struct Case
    {
        // A missing unit is a case apart from an unknown one such as "X", though both give the
        // bare prefix.
        std::optional<QString> unit;
        const char *method;
        const char *french;
        const char *english;
    };
    // The method decides whether the text says the value is distributed: "B" with TOTAL gives
    // "Value in $ distributed per box", with UNIT "Value in $ per box". The currency sign follows
    // the language, not the cost. When either the unit or the method is not recognised, only the
    // prefix is left, and its trailing space is part of the expected text.
    const Case cases[] = {
        {"B", "TOTAL", "Valeur en € répartie par colis", "Value in $ distributed per box"},
        {"B", "UNIT", "Valeur en € par colis", "Value in $ per box"},
        {"U", "TOTAL", "Valeur en € répartie par pièces", "Value in $ distributed per piece"},
        {"U", "UNIT", "Valeur en € par pièces", "Value in $ per piece"},
        {"W", "TOTAL", "Valeur en € répartie par Kg", "Value in $ distributed per Kg"},
        {"W", "UNIT", "Valeur en € par Kg", "Value in $ per Kg"},
        {"V", "TOTAL", "Valeur en € répartie par volume", "Value in $ distributed per volume"},
        {"V", "UNIT", "Valeur en € par volume", "Value in $ per volume"},
        {"%", "TOTAL", "Valeur répartie en % sur montant HT", "Value distributed in % of ex tax amount"},
        {"%", "UNIT", "Valeur en % sur montant HT", "Value in % of ex tax amount"},
        {std::nullopt, "UNIT", "Valeur ", "Value "},
        {"X", "UNIT", "Valeur ", "Value "},
        {"B", "OTHER", "Valeur ", "Value "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.english);
        speak(true);
        EXPECT_EQ(CostTexts::valueLabel(c.unit, c.method), QString::fromUtf8(c.french));
        speak(false);
        EXPECT_EQ(CostTexts::valueLabel(c.unit, c.method), QString::fromUtf8(c.english));
    }
}

TEST_F(CostPagesRules, ScopeButtonsAndRowsNameTheCostsSide)
{
    CostScope supplierRow;
    supplierRow.scopeTo = "S";
    // The supplier is filled with a default one first, because the next line writes through it.
    // The family row below does the same.
    supplierRow.supplier = Supplier{};
    supplierRow.supplier->companyName = "Marée du Port";
    CostScope familyRow;
    familyRow.scopeTo = "F";
    familyRow.customerFamily = ValueItem{};
    familyRow.customerFamily->name = "Gros";
    CostScope allRow;
    allRow.scopeTo = "*";
    speak(true);
    EXPECT_EQ(CostTexts::applyToAllText("ARRIVAL"), "Appliquer à tous les fournisseurs");
    EXPECT_EQ(CostTexts::applyToFamilyText("SALE"), "Appliquer à une famille clients");
    EXPECT_EQ(CostTexts::applyToOneText("ARRIVAL"), "Appliquer à un fournisseurs");
    EXPECT_EQ(CostTexts::scopeRowLabel("ARRIVAL", supplierRow), "Fournisseur : Marée du Port");
    EXPECT_EQ(CostTexts::scopeRowLabel("SALE", familyRow), "Famille : Gros");
    EXPECT_EQ(CostTexts::scopeRowLabel("ARRIVAL", allRow), "TOUS LES FOURNISSEURS");
    // The row still says "S" and still carries its supplier, so the cost's side weighs more than
    // the row: the same row read "Fournisseur : Marée du Port" for an arrival.
    EXPECT_EQ(CostTexts::scopeRowLabel("SALE", supplierRow), "TOUS LES CLIENTS") << "a sale cost names no supplier";
    speak(false);
    EXPECT_EQ(CostTexts::applyToAllText("ARRIVAL"), "Apply to all suppliers");
    EXPECT_EQ(CostTexts::applyToFamilyText("SALE"), "Apply to a customers family");
    EXPECT_EQ(CostTexts::applyToOneText("SALE"), "Apply to a customers");
    EXPECT_EQ(CostTexts::scopeRowLabel("SALE", allRow), "ALL CUSTOMERS");
}

TEST_F(CostPagesRules, AmountsShowFiveDecimalsAndNoneShowsNothing)
{
    // Short values are padded with zeros up to five decimals, and the decimal sign expected is a
    // dot.
    EXPECT_EQ(CostTexts::fiveDecimals(2.5), "2.50000");
    EXPECT_EQ(CostTexts::fiveDecimals(0.035), "0.03500");
    EXPECT_EQ(CostTexts::fiveDecimals(std::nullopt), "");
}

TEST_F(CostPagesRules, EachKindOfCostHasItsHistoryTable)
{
    // The table name is built from scope, type and method in that order, whereas the arguments
    // come as type, scope, method. The code is "SALE" but the name says "sales": FEE, SALE, TOTAL
    // gives cos_sales_fee_total.
    const std::tuple<const char *, const char *, const char *, const char *> cases[] = {
        {"FEE", "ARRIVAL", "TOTAL", "cos_arrival_fee_total"},
        {"FEE", "ARRIVAL", "UNIT", "cos_arrival_fee_unit"},
        {"CHARGE", "ARRIVAL", "TOTAL", "cos_arrival_charge_total"},
        {"CHARGE", "ARRIVAL", "UNIT", "cos_arrival_charge_unit"},
        {"FEE", "SALE", "TOTAL", "cos_sales_fee_total"},
        {"FEE", "SALE", "UNIT", "cos_sales_fee_unit"},
        {"CHARGE", "SALE", "TOTAL", "cos_sales_charge_total"},
        {"CHARGE", "SALE", "UNIT", "cos_sales_charge_unit"},
        {"CHARGE", "SALES", "UNIT", ""},
        {"", "SALE", "UNIT", ""},
    };
    for (const auto &[type, scope, method, table] : cases) {
        EXPECT_EQ(AuditTables::cost(type, scope, method), table);
        const AuditScope audit = AuditScopes::cost(type, scope, method);
        EXPECT_EQ(audit.region, "cost");
        // The audit scope must hold a list of exactly one entry, the same name that AuditTables
        // gives for these codes.
        EXPECT_EQ(audit.tables, (std::optional<QList<QString>>{{QString(table)}}));
    }
}

// Builds a row as already stored: it has its own id and a scope type. Only the ids of the partner
// and the family are set, not the customer or family objects.
CostScope savedRow(qint64 id, const QString &scopeTo, std::optional<qint64> partner, std::optional<qint64> family)
{
    CostScope row;
    row.id = id;
    row.costId = 40;
    row.scopeType = "SERVER";
    row.scopeTo = scopeTo;
    row.thirdPartyId = partner;
    row.thirdPartyFamilyId = family;
    return row;
}

TEST_F(CostPagesRules, TheEditQueueNamesTargetsForCreatesAndRowsForDeletes)
{
    CostScopeEdits edits;
    // The queue starts from one stored row, id 501, which targets customer 3. Rows added later go
    // after it.
    edits.reset({savedRow(501, "C", 3, std::nullopt)});
    Customer mine;
    mine.id = 7;
    Customer saved;
    saved.id = 3;
    ValueItem family;
    family.id = 17;
    EXPECT_TRUE(edits.addAll());
    EXPECT_FALSE(edits.addAll()) << "everybody once";
    EXPECT_TRUE(edits.addCustomer(mine));
    EXPECT_FALSE(edits.addCustomer(mine));
    // With false as second argument the family ends up in customerFamily, as the row at index 3
    // shows.
    EXPECT_TRUE(edits.addFamily(family, false));
    EXPECT_FALSE(edits.addFamily(family, false));
    EXPECT_EQ(edits.rows().size(), 4);
    EXPECT_EQ(edits.rows().at(3).customerFamily->id, 17);
    // An added row has id 0 until it is stored, which sets it apart from the row with id 501.
    EXPECT_EQ(edits.rows().at(3).id, 0);
    EXPECT_EQ(edits.rows().at(3).scopeType, "");

    // The row at index 0 is the stored one. Its removal must be sent, and it is named by the row
    // id 501, not by customer 3. Creates carry the target's id instead: 7 for the customer, 17 for
    // the family and 0 for everybody.
    edits.remove(edits.rows().at(0));
    EXPECT_EQ(edits.pending(),
              (QList<CostScopeUpdate>{{0, "*", "CREATE"}, {7, "C", "CREATE"}, {17, "F", "CREATE"}, {501, "C", "DELETE"}}));
    // Rows added in this visit leave no edit once removed, the "all" row included.
    edits.remove(edits.rows().at(0));
    // Index 0 again, because the previous removal moved customer 7 to the front.
    edits.remove(edits.rows().at(0));
    // The delete of row 501 survives these removals, since that row exists outside this visit.
    EXPECT_EQ(edits.pending(), (QList<CostScopeUpdate>{{17, "F", "CREATE"}, {501, "C", "DELETE"}}));
    ASSERT_EQ(edits.rows().size(), 1);
    EXPECT_EQ(edits.rows().at(0).thirdPartyFamilyId, 17);
}

TEST_F(CostPagesRules, TheAllRowIsRefusedWhileARowNamesNoTarget)
{
    CostScopeEdits edits;
    // A stored row for everybody, with neither partner nor family, blocks a second one just as an
    // added one does. It does not block naming a supplier beside it.
    edits.reset({savedRow(9, "*", std::nullopt, std::nullopt)});
    EXPECT_FALSE(edits.addAll());
    Supplier supplier;
    supplier.id = 4;
    EXPECT_TRUE(edits.addSupplier(supplier));
    EXPECT_FALSE(edits.addSupplier(supplier));
    // The stored row is absent from the queue: only changes are sent, not the rows that were
    // loaded.
    EXPECT_EQ(edits.pending(), (QList<CostScopeUpdate>{{4, "S", "CREATE"}}));
    // Loading rows again also forgets the edits made so far, here the create for supplier 4.
    edits.reset({});
    EXPECT_TRUE(edits.pending().isEmpty());
}

} // namespace
