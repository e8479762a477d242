// The rows of the arrival summary's tax and cost details, from the header
// the editor holds: "-" for a tax without code or name, percentages and
// flat values, included taxes last and marked, charges kept out of the fee total.
#include "pages/arrival/arrival_detail_view/arrival_synthesis_details.h"

#include <gtest/gtest.h>

namespace zavo::testing {
namespace {

// Leaves the tax's name unset, which is why the second column of the expected rows reads "-". The
// arguments come in the order unit, value, base, amount, three of them doubles that the compiler
// would let you swap.
ArrivalTax arrivalTax(std::optional<QString> code, const QString &unit, double value, double base, double amount)
{
    ArrivalTax tax;
    tax.code = std::move(code);
    tax.unit = unit;
    tax.taxEntryValue = value;
    tax.taxEntryBase = base;
    tax.taxEntryAmount = amount;
    tax.taxEntryProductApplianceCode = QStringLiteral("STD");
    return tax;
}

TEST(ArrivalSynthesisDetails, TaxRowsShowValuesByUnitAndTheIncludedTaxesLast)
{
    ArrivalHeader header;
    // Covers a header on which neither list was set; the result is an empty table, not a failure.
    EXPECT_TRUE(ArrivalSynthesisDetails::taxRows(header).isEmpty()) << "no tax list at all";
    header.taxes = QList<ArrivalTax>{arrivalTax(QStringLiteral("ACC"), QStringLiteral("%"), 5.5, 120, 6.6),
                                     arrivalTax(std::nullopt, QStringLiteral("KG"), 2, 40, 80)};
    // This tax goes in its own list, and the row expected at index 2 shows that included taxes
    // follow the ordinary ones.
    header.includedTaxes = QList<ArrivalTax>{arrivalTax(QStringLiteral("ECO"), QStringLiteral("%"), 0.055, 100, 12.4)};
    const QList<QStringList> rows = ArrivalSynthesisDetails::taxRows(header);
    ASSERT_EQ(rows.size(), 3);
    // The columns are code, name, appliance code, unit, value, base and amount. The unit decides
    // how the value reads: 5.5 with "%" gives "5.5 %", while 2 with "KG" is a flat amount, "2 €".
    EXPECT_EQ(rows[0], (QStringList{"ACC", "-", "STD", "%", "5.5 %", "120.00", "6.60 €"}));
    EXPECT_EQ(rows[1], (QStringList{"-", "-", "STD", "KG", "2 €", "40.00", "80.00 €"}));
    // A small rate keeps its three decimals; rounding to two, as is done for amounts, would change
    // it.
    EXPECT_EQ(rows[2][4], "0.055 %");
    // An included tax is marked by a text in brackets after its amount. Just the opening is
    // compared, so the wording inside can change freely.
    EXPECT_TRUE(rows[2][6].startsWith("12.40 € (")) << rows[2][6].toStdString();
}

TEST(ArrivalSynthesisDetails, ChargesAreListedButLeftOutOfTheFeeTotal)
{
    // The header is built in two steps: first one fee for the whole document and one fee per unit,
    // then a charge is added and the rows are computed again from the same header.
    ArrivalHeader header;
    DocumentTotalCost fee;
    fee.code = QStringLiteral("TRANS");
    fee.costType = QStringLiteral("FEE");
    fee.costAmount = 25;
    header.totalCosts = QList<DocumentTotalCost>{fee};
    DocumentUnitCost perBox;
    perBox.code = QStringLiteral("PAL");
    perBox.costType = QStringLiteral("FEE");
    perBox.unit = QStringLiteral("%");
    perBox.costValue = 2.5;
    perBox.costAmount = 5;
    header.unitCosts = QList<DocumentUnitCost>{perBox};

    auto costs = ArrivalSynthesisDetails::costRows(header);
    ASSERT_EQ(costs.rows.size(), 2);
    EXPECT_EQ(costs.rows[0], (QStringList{"TRANS", "", "Frais", "Forfait", "", "", "25.00 €"}));
    EXPECT_EQ(costs.rows[1][3], "Unitaire");
    EXPECT_EQ(costs.rows[1][5], "2.5 %");
    // The total adds the amounts, 25 + 5 = 30; the 2.5 % of the unit cost is shown but plays no
    // part in the sum.
    EXPECT_DOUBLE_EQ(costs.feesTotal, 30);
    EXPECT_DOUBLE_EQ(costs.chargesTotal, 0);

    DocumentTotalCost charge;
    charge.code = QStringLiteral("MANU");
    charge.costType = QStringLiteral("CHARGE");
    charge.costAmount = 10;
    // Appended to the document costs, the charge appears at index 1, between TRANS and PAL,
    // because those costs are listed before the unit costs. The charge flags share the index of
    // the rows.
    header.totalCosts->append(charge);
    costs = ArrivalSynthesisDetails::costRows(header);
    ASSERT_EQ(costs.rows.size(), 3);
    EXPECT_EQ(costs.rows[1][2], "Charge");
    EXPECT_TRUE(costs.charge[1]);
    EXPECT_DOUBLE_EQ(costs.feesTotal, 30) << "a charge is no fee";
    EXPECT_DOUBLE_EQ(costs.chargesTotal, 10);
}

// A flat fee with a threshold bills nothing once the server, which warns of
// every fee it bills below a threshold, warns of none at its threshold.
TEST(ArrivalSynthesisDetails, AFlatFeeWaivedByItsThresholdBillsNothing)
{
    DocumentTotalCost port;
    port.code = QStringLiteral("PORT");
    port.costType = QStringLiteral("FEE");
    port.costAmount = 25;
    port.waiverThreshold = 500;
    // A copy of the first fee with its threshold removed, so the two differ in the one property
    // that makes a waiver possible.
    DocumentTotalCost handling = port;
    handling.code = QStringLiteral("MANU");
    handling.costAmount = 4;
    handling.waiverThreshold.reset();
    // A warning states that a fee was billed below its threshold. It is the threshold, 500 or 250,
    // that ties it to a cost here: the label "Port" is not the code "PORT".
    const FeeWaiverWarning billedAt500{QStringLiteral("Port"), 25, 500};
    const FeeWaiverWarning billedAt250{QStringLiteral("Caisses"), 8, 250};
    struct Case
    {
        const char *what;
        std::optional<QList<FeeWaiverWarning>> warnings;
        const char *portAmount;
        double feesTotal;
    };
    // An absent list and an empty one mean opposite things. Without a list nothing is known, so
    // the fee is billed: 25 + 4 = 29. An empty list says that no fee was billed below a threshold,
    // so the 25 is waived and 4 remains. A warning for 250 does not keep the fee of 500 alive.
    const Case cases[] = {
        {"no warning list read", std::nullopt, "25.00 €", 29},
        {"billed below its threshold", QList<FeeWaiverWarning>{billedAt500}, "25.00 €", 29},
        {"no fee billed below a threshold", QList<FeeWaiverWarning>{}, "0.00 €", 4},
        {"only a fee of another threshold billed", QList<FeeWaiverWarning>{billedAt250}, "0.00 €", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ArrivalHeader header;
        header.totalCosts = QList<DocumentTotalCost>{port, handling};
        header.feeWaiverWarnings = c.warnings;
        const auto costs = ArrivalSynthesisDetails::costRows(header);
        // A waived fee keeps its row and shows 0.00 €, so the row count is 2 in all four cases.
        ASSERT_EQ(costs.rows.size(), 2);
        EXPECT_EQ(costs.rows[0][6].toStdString(), c.portAmount);
        EXPECT_EQ(costs.rows[1][6].toStdString(), "4.00 €")
            << "a fee without threshold is always billed";
        EXPECT_DOUBLE_EQ(costs.feesTotal, c.feesTotal);
    }
}

} // namespace
} // namespace zavo::testing
