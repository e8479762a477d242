// The sale editor's rules that need no server: the print label of the quit
// dialog, the forced-date marker, the sale settings, and the number texts and
// detail rows of the summary tab.
#include "l10n/ui_language.h"
#include "models/customer/customer_delivery_day.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/sale_detail_page_rules.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_details.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace zavo {
namespace {

class SaleDetailRules : public ::testing::Test
{
protected:
    // The labels are compared as French text, and the language is a process-wide setting, so it is
    // set before each test and put back to English afterwards.
    void SetUp() override { applyUiLocale(QLocale(QLocale::French, QLocale::France)); }
    void TearDown() override { applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_F(SaleDetailRules, PrintLabelFollowsTheInvoiceThenTheStatus)
{
    struct Case
    {
        const char *status;
        bool invoiced;
        const char *label;
    };
    const Case cases[] = {
        {"C", true, "Imprimer une facture"},
        {"Q", true, "Imprimer une facture"},
        {"Q", false, "Imprimer un devis"},
        {"C", false, "Imprimer un bon de livraison"},
        {"O", false, "Imprimer bon de préparation"},
        {"P", false, "Imprimer bon de préparation"},
        {"F", false, ""},
        {"", false, ""},
    };
    // The rows with an invoice come out the same for "C" and "Q", so the invoice is looked at
    // before the status. Without one, "F" and an empty status give an empty label.
    for (const Case &c : cases) {
        SaleHeader header;
        header.status = QString::fromLatin1(c.status);
        // Having an invoice id is what makes the header invoiced. The rows without one leave it
        // unset.
        if (c.invoiced)
            header.invoiceId = 12;
        EXPECT_EQ(SaleDetailPageRules::printLabel(header), QString::fromUtf8(c.label)) << c.status;
    }
    // The label is looked up at call time, so the switch applies to the next call. TearDown sets
    // English anyway, so nothing needs restoring here.
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    SaleHeader order;
    order.status = "O";
    EXPECT_EQ(SaleDetailPageRules::printLabel(order), "Print preparation note");
}

TEST_F(SaleDetailRules, TitleShowsTheNumberOrNA)
{
    SaleHeader header;
    // A header without a number and a null header must both give the placeholder title.
    EXPECT_EQ(SaleDetailPageRules::title(&header), "Commande N/A");
    header.header = "CO26-0042";
    EXPECT_EQ(SaleDetailPageRules::title(&header), "Commande CO26-0042");
    EXPECT_EQ(SaleDetailPageRules::title(nullptr), "Commande N/A");
}

// A customer whose address 7 has the given rule on Sunday and "DELIVER" the other days.
Customer customerWithSunday(const QString &sunday, int days = 7)
{
    CustomerAddress address;
    address.id = 7;
    // Days count from 0, which is Sunday. A smaller `days` drops rules from the end, so with 6 the
    // Sunday rule is still there and only the week is incomplete.
    for (int day = 0; day < days; ++day) {
        CustomerDeliveryDay rule;
        rule.day = day;
        rule.value = day == 0 ? sunday : CustomerDeliveryDay::kDeliver;
        address.deliveryDays.append(rule);
    }
    Customer customer;
    customer.addresses = QList<CustomerAddress>{address};
    return customer;
}

TEST_F(SaleDetailRules, DeliveryDayDecidesTheForcedDateMarker)
{
    SaleHeader header;
    header.deliveryId = 7;
    header.deliveryDate = ZavoDateTime::local(2026, 12, 20); // a Sunday
    struct Case
    {
        QString sunday;
        // How many rules the address gets. The Sunday rule takes effect only in the rows that have
        // all 7.
        int days;
        // The address the document is delivered to. The customer only has address 7, so 8 finds no
        // rules.
        qint64 deliveryId;
        bool dated;
        bool deliverable;
    };
    const Case cases[] = {
        {CustomerDeliveryDay::kNotDeliver, 7, 7, true, false},
        {CustomerDeliveryDay::kClosed, 7, 7, true, false},
        {CustomerDeliveryDay::kDeliver, 7, 7, true, true},
        // Six rules say nothing; neither does another address or no date.
        {CustomerDeliveryDay::kNotDeliver, 6, 7, true, true},
        {CustomerDeliveryDay::kNotDeliver, 7, 8, true, true},
        {CustomerDeliveryDay::kNotDeliver, 7, 7, false, true},
    };
    for (const Case &c : cases) {
        // Each row works on a copy, so the date cleared in the last one does not leak into the
        // checks after the loop.
        SaleHeader document = header;
        document.deliveryId = c.deliveryId;
        if (!c.dated)
            document.deliveryDate.reset();
        EXPECT_EQ(SaleDetailPageRules::isDeliveryDayDeliverable(document,
                                                                customerWithSunday(c.sunday, c.days)),
                  c.deliverable)
            << c.sunday.toStdString() << " " << c.days << " " << c.deliveryId;
    }
    // With no customer there is no rule to apply, so even the Sunday date, still set on the
    // header, counts as deliverable.
    EXPECT_TRUE(SaleDetailPageRules::isDeliveryDayDeliverable(header, std::nullopt));
    // A Monday for the same address is delivered.
    header.deliveryDate = ZavoDateTime::local(2026, 12, 21);
    // The customer still refuses Sundays. The result changes only because the date now picks the
    // rule of day 1, which is "DELIVER".
    EXPECT_TRUE(SaleDetailPageRules::isDeliveryDayDeliverable(
        header, customerWithSunday(CustomerDeliveryDay::kNotDeliver)));
}

// Builds one settings row. Passing no value gives a row whose key exists but holds nothing, which
// is not the same as having no row.
Configuration setting(const char *key, std::optional<QString> value)
{
    Configuration row;
    row.key = QString::fromLatin1(key);
    row.value = std::move(value);
    return row;
}

TEST_F(SaleDetailRules, SaleSettingsFillTheEditState)
{
    SaleDetailChangeNotifier provider;
    // The copy counts cover a valid number, a word that is not a number, a row without a value
    // and, for quotes, no row at all.
    SaleDetailPageRules::applySaleSettings(
        provider,
        {setting("sale.margin_cost_base", QStringLiteral("prix_revient")),
         setting("sale.lot_substitution", QStringLiteral("cuttable")),
         setting("sale.can_set_is_free_in_line", QStringLiteral("false")),
         setting("sale.use_last_entered_price", QStringLiteral("no")),
         setting("sale.print.copies.delivery_note", QStringLiteral("2")),
         setting("sale.print.copies.order", QStringLiteral("deux")),
         setting("sale.print.copies.invoice", std::nullopt)});
    EXPECT_EQ(provider.marginCostBase, SaleMarginCostBase::prixRevient);
    EXPECT_EQ(provider.saleLotSubstitution, SaleLotSubstitutionEnum::cuttable);
    EXPECT_FALSE(provider.canSetIsFreeInLine);
    EXPECT_TRUE(provider.useLastEnteredPrice); // only "false" turns it off
    // All four document types are present whatever was configured. "2" is taken as 2, while
    // "deux", the empty row and the missing quote row each end up as 1.
    const QMap<QString, int> expected{{"SALE_DELIVERY_NOTE", 2},
                                      {"SALE_ORDER", 1},
                                      {"SALE_QUOTE", 1},
                                      {"SALE_INVOICE", 1}};
    EXPECT_EQ(provider.printCopies, expected);

    SaleDetailChangeNotifier defaults;
    // One unknown value and no other row: the margin base falls back to pmps, and the settings
    // that were not given keep their defaults.
    SaleDetailPageRules::applySaleSettings(defaults, {setting("sale.margin_cost_base", QStringLiteral("x"))});
    EXPECT_EQ(defaults.marginCostBase, SaleMarginCostBase::pmps);
    EXPECT_EQ(defaults.saleLotSubstitution, SaleLotSubstitutionEnum::none);
    EXPECT_TRUE(defaults.canSetIsFreeInLine);
}

TEST_F(SaleDetailRules, SummaryNumberTexts)
{
    using namespace DocumentSynthesisFormat;
    // Whole numbers keep one decimal, and other values keep the digits needed to read the same
    // double back, so 0.1 + 0.2 shows its rounding error.
    EXPECT_EQ(plain(150), "150.0");
    EXPECT_EQ(plain(12.5), "12.5");
    EXPECT_EQ(plain(0.1 + 0.2), "0.30000000000000004");
    // A half goes up: 2.5 gives 3, where rounding to the even neighbour would give 2.
    EXPECT_EQ(whole(2.5), "3");
    EXPECT_EQ(whole(2.4), "2");
    // The summary writes a decimal point even though the UI is French here.
    EXPECT_EQ(money(15.5), "15.50 €");
    EXPECT_EQ(costValue(2.5), "2.5");
    EXPECT_EQ(costValue(3), "3");
    // Only zeros after the decimal point are dropped. Stripping trailing zeros blindly would turn
    // 150 into 15 and 0 into an empty text.
    EXPECT_EQ(costValue(150), "150");
    EXPECT_EQ(costValue(0), "0");
    // The tax base is rounded to five decimals, so 12.3456789 ends in 68.
    EXPECT_EQ(base(12.3456789), "12.34568");
    EXPECT_EQ(unitLabel("B"), "Colis");
    EXPECT_EQ(unitLabel("%"), "Pourcentage sur HT");
}

TEST_F(SaleDetailRules, FeeRowsAndTotalsKeepChargesOutOfTheFeeTotal)
{
    SaleHeader header;
    SaleTotalCost fee;
    fee.code = "TRANS";
    fee.costType = "FEE";
    fee.costAmount = 10;
    fee.waiverThreshold = 150;
    // A copy of the first fee, so it keeps the type "FEE". Its threshold is then cleared to get a
    // row with an empty threshold cell.
    SaleTotalCost second = fee;
    second.code = "EMB";
    second.costAmount = 5.5;
    second.waiverThreshold.reset();
    SaleUnitCost charge;
    charge.code = "ENERGIE";
    charge.costType = "CHARGE";
    charge.unit = "%";
    // The value is the rate and the amount is what it comes to. They differ here so that a swap of
    // the two cells would be noticed.
    charge.costValue = 2.5;
    charge.costAmount = 3;
    charge.waiverThreshold = 80;
    header.totalCosts = QList<SaleTotalCost>{fee, second};
    header.unitCosts = QList<SaleUnitCost>{charge};

    const SaleSynthesisDetails::CostRows rows = SaleSynthesisDetails::costRows(header);
    // The total costs come first, in their own order, followed by the unit costs. The row indexes
    // below depend on this.
    ASSERT_EQ(rows.rows.size(), 3);
    // The two fees add up to 10 + 5.5 = 15.5. The charge of 3 goes into its own total.
    EXPECT_DOUBLE_EQ(rows.feesTotal, 15.5);
    EXPECT_DOUBLE_EQ(rows.chargesTotal, 3);
    // "Forfait" marks a row from the total costs and "Unitaire" one from the unit costs. The
    // threshold is printed as a whole number, the amount with two decimals.
    EXPECT_EQ(rows.rows[0],
              QStringList({"TRANS", "", "Frais", "Forfait", "", "", "150 €", "10.00 €"}));
    EXPECT_EQ(rows.rows[1][6], "");
    // A charge never shows a free-of-charge threshold.
    EXPECT_EQ(rows.rows[2],
              QStringList({"ENERGIE", "", "Charge", "Unitaire", "Pourcentage sur HT", "2.5 %", "", "3.00 €"}));
    // One flag per row, in the same order as the rows, telling charges from fees.
    EXPECT_EQ(rows.charge, QList<bool>({false, false, true}));
}

TEST_F(SaleDetailRules, TaxRowsMarkTheIncludedTaxes)
{
    SaleHeader header;
    SaleTax tax;
    tax.code = "TGAP";
    tax.name = "Taxe";
    tax.unit = "€";
    tax.value = 0.5;
    tax.base = 12.3456789;
    tax.amount = 6.17;
    tax.taxEntryProductApplianceCode = "N";
    header.taxes = QList<SaleTax>{tax};
    // The same tax is put in both lists, so a difference between the two rows can only come from
    // the list it was read from.
    header.includedTaxes = QList<SaleTax>{tax};
    const QList<QStringList> rows = SaleSynthesisDetails::taxRows(header);
    ASSERT_EQ(rows.size(), 2);
    // The plain taxes come first and the included ones after them. The base shows five decimals
    // and the amount two.
    EXPECT_EQ(rows[0], QStringList({"TGAP", "Taxe", "N", "€", "0.5 €", "12.34568", "6.17 €"}));
    // The included tax is marked inside the amount cell, so the row keeps the same columns.
    EXPECT_EQ(rows[1][6], "6.17 € (Taxe incluse)");
}

} // namespace
} // namespace zavo
