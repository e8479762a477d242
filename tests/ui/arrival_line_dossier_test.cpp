// What the line dossier shows of a purchase line: number and money texts,
// fields left out when empty, cards that close up or disappear, taxes and
// deposits written out. The dialog itself is driven in the integration tests.
#include "pages/arrival/arrival_detail_view/sub_page/arrival_line_dossier.h"

#include <gtest/gtest.h>

namespace zavo {
namespace {

using Dossier = ArrivalLineDossier;

// A received line with every value the dossier reads.
ArrivalDetail fullLine()
{
    // The tests start from this line and take values away or add to it. It has no volume, no price
    // decimals, no taxes and no deposits, which the assertions on defaults and hidden cards rely
    // on.
    ArrivalDetail line;
    line.id = 7;
    line.lineType = QStringLiteral("P");
    line.position = 2;
    line.status = QStringLiteral("C");
    line.statusOrigin = QStringLiteral("O");
    line.entryMode = QStringLiteral("UNIT");
    line.productCode = QStringLiteral("POM01");
    line.label1 = QStringLiteral("Pomme Golden");
    line.label2 = QStringLiteral("Cat. I");
    line.fiscalStatus = QStringLiteral("STANDARD");
    line.lotCode = QStringLiteral("L0042");
    line.supplierLot = QStringLiteral("SUP-9");
    line.supplierProductReference = QStringLiteral("REF-1");
    Warehouse warehouse;
    warehouse.name = QStringLiteral("Entrepôt principal");
    line.warehouse = warehouse;
    line.warehouseId = 1;
    // Zero is a value here, not a gap: tare and unit are set to 0, which has to be displayed,
    // unlike a missing quantity.
    line.tare = 0;
    line.box = 10;
    line.unit = 0;
    line.weight = 180;
    line.priceEntry = 1.1;
    line.discount = 5.0;
    // Chosen with more digits than are displayed, so that the rounding shows: at two decimals
    // 1.0455 reads 1.05 €.
    line.priceExcludingVat = 1.0455;
    line.amountExcludingVat = 188.1;
    line.vatRate = 5.5;
    return line;
}

// Searches the rows from the top and returns the first field with that label. The "<absent>"
// marker keeps a field that was left out distinct from one shown with an empty text.
QString valueOf(const Dossier::Card &card, const QString &label)
{
    for (const auto &row : card.rows)
        for (const auto &field : row)
            if (field.label == label)
                return field.value;
    return QStringLiteral("<absent>");
}

TEST(ArrivalLineDossierTexts, NumbersDropAWholeFractionAndMoneyKeepsItsDecimals)
{
    // 12.0 loses its fraction and reads "12", while 0.125 keeps all three decimals. A missing
    // value gives an empty text and not "0".
    struct Case
    {
        std::optional<double> value;
        const char *number;
    } cases[] = {{12.0, "12"}, {12.5, "12.5"}, {0.125, "0.125"}, {-3.0, "-3"}, {std::nullopt, ""}};
    for (const Case &c : cases)
        EXPECT_EQ(Dossier::number(c.value), QString::fromUtf8(c.number));
    // Money is padded to two decimals unless told otherwise, uses a point and has no thousands
    // separator: 1234.5 reads "1234.50 €".
    EXPECT_EQ(Dossier::money(1234.5), QStringLiteral("1234.50 €"));
    EXPECT_EQ(Dossier::money(1.5, 3), QStringLiteral("1.500 €"));
    EXPECT_EQ(Dossier::money(std::nullopt), QString());
}

TEST(ArrivalLineDossierCards, AFullLineFillsEveryCardAndItsFigures)
{
    const Dossier dossier = Dossier::of(fullLine());
    EXPECT_EQ(dossier.productCode, "POM01");
    EXPECT_EQ(dossier.label1, "Pomme Golden");
    // The size is asserted fatally because the lines below read the list by index.
    ASSERT_EQ(dossier.figures.size(), 4);
    EXPECT_EQ(dossier.figures.at(0).value, "10");
    // A stored 0 reads "0"; the dash is kept for values that are missing, as the next test shows.
    EXPECT_EQ(dossier.figures.at(1).value, "0");
    EXPECT_EQ(dossier.figures.at(2).value, "1.05 €") << "the price decimals default to 2";
    EXPECT_EQ(dossier.figures.at(3).value, "188.10 €");
    EXPECT_TRUE(dossier.figures.at(3).highlight);
    EXPECT_EQ(dossier.amount, "188.10 €");

    // The pairs of the identification card share a row.
    ASSERT_EQ(dossier.identification.rows.size(), 7);
    // Type and position sit side by side in row 3, below the second label. When that label is
    // missing the pair moves up to row 2, which the next test relies on.
    EXPECT_EQ(dossier.identification.rows.at(3),
              (QList<Dossier::Field>{{"Type de ligne", "P"}, {"Position", "2"}}));
    EXPECT_EQ(valueOf(dossier.stock, "Entrepôt"), "Entrepôt principal");
    // The number rule applies before the unit is added: 180 gives "180 kg" and not "180.0 kg".
    EXPECT_EQ(valueOf(dossier.quantities, "Poids"), "180 kg");
    EXPECT_EQ(valueOf(dossier.prices, "Remise"), "5 %");
    EXPECT_EQ(valueOf(dossier.prices, "Taux de TVA"), "5.5 %");
    EXPECT_EQ(dossier.prices.rows.at(0).size(), 3) << "three columns";
    // With no tax on the line the card still exists as an object but reports itself as not shown,
    // while the deposits are simply an empty list.
    EXPECT_FALSE(dossier.taxes.shown());
    EXPECT_TRUE(dossier.deposits.isEmpty());
}

TEST(ArrivalLineDossierCards, MissingValuesHideTheirFieldsAndEmptyCards)
{
    ArrivalDetail bare = fullLine();
    // All quantities go at once. Leaving a single one in place would keep the card visible.
    bare.tare = bare.box = bare.unit = bare.weight = bare.volume = std::nullopt;
    bare.lotCode = bare.supplierLot = bare.supplierProductReference = std::nullopt;
    bare.warehouse.reset();
    // Both the record and the id have to go, because the id alone is enough to fill the warehouse
    // field.
    bare.warehouseId.reset();
    bare.amountExcludingVat.reset();
    bare.position.reset();
    bare.label2.reset();
    const Dossier dossier = Dossier::of(bare);
    EXPECT_FALSE(dossier.quantities.shown()) << "no quantity: no quantities card";
    EXPECT_FALSE(dossier.stock.shown()) << "no lot, reference, warehouse or unit: no stock card";
    EXPECT_TRUE(dossier.identification.shown());
    EXPECT_TRUE(dossier.prices.shown());
    EXPECT_EQ(dossier.identification.rows.at(2), (QList<Dossier::Field>{{"Type de ligne", "P"}}))
        << "a pair without its second field leaves the first alone, label 2 gone";
    // The figures keep their places when a value is missing and show a dash, unlike card fields,
    // which disappear.
    EXPECT_EQ(dossier.figures.at(0).value, "—");
    EXPECT_EQ(dossier.figures.at(3).value, "—");
    EXPECT_EQ(dossier.amount, "—");

    ArrivalDetail numbered = fullLine();
    // The record is removed but the id is kept, to reach the fallback that shows the id as text.
    numbered.warehouse.reset();
    numbered.warehouseId = 3;
    // Three decimals turn the entered price 1.5 into "1.500 €", where the default would give "1.50
    // €".
    numbered.priceDecimal = 3;
    numbered.priceEntry = 1.5;
    const Dossier other = Dossier::of(numbered);
    EXPECT_EQ(valueOf(other.stock, "Entrepôt"), "3") << "no warehouse record: its id";
    EXPECT_EQ(valueOf(other.prices, "Prix saisi"), "1.500 €");
}

TEST(ArrivalLineDossierCards, TaxesAndDepositsAreWrittenOut)
{
    ArrivalDetail line = fullLine();
    ArrivalDetailTax tax;
    tax.code = QStringLiteral("INT");
    tax.name = QStringLiteral("Interprofession");
    tax.unit = QStringLiteral("€/kg");
    tax.taxEntryValue = 0.02;
    tax.taxType = QStringLiteral("UNIT");
    // This tax has no name, so its label is the code alone, without the separator that joins "INT"
    // to "Interprofession".
    ArrivalDetailTax included;
    included.code = QStringLiteral("ECO");
    included.unit = QStringLiteral("%");
    included.taxEntryValue = 1.0;
    included.taxType = QStringLiteral("PERCENT");
    // The two lists end up in one card and share a row, the line's taxes first. Those from the
    // included list are told apart by the "incluse" suffix.
    line.taxes = QList<ArrivalDetailTax>{tax};
    line.includedTaxes = QList<ArrivalDetailTax>{included};
    ArrivalDetailDeposit deposit;
    deposit.depositProductCode = QStringLiteral("CRATE");
    deposit.depositProductName = QStringLiteral("Caisse");
    deposit.unitQuantity = 1;
    deposit.quantity = 6;
    // The unit code appears twice in the expected text, after the quantity and as "par U".
    deposit.unitCode = QStringLiteral("U");
    deposit.unitPrice = 1.5;
    deposit.amountExcludingTax = 9;
    deposit.vatApplianceCode = QStringLiteral("FR");
    line.deposits = QList<ArrivalDetailDeposit>{deposit};

    const Dossier dossier = Dossier::of(line);
    ASSERT_TRUE(dossier.taxes.shown());
    ASSERT_EQ(dossier.taxes.rows.size(), 1);
    EXPECT_EQ(dossier.taxes.rows.at(0),
              (QList<Dossier::Field>{{"INT – Interprofession", "0.02 €/kg  (UNIT)"},
                                     {"ECO", "1 %  (PERCENT) · incluse"}}));
    ASSERT_EQ(dossier.deposits.size(), 1);
    // Each deposit becomes a list of ready-made texts, one per line. Its quantities keep one
    // decimal, "6.0 U", unlike the card fields that would show 6, and its amounts follow the money
    // rule.
    EXPECT_EQ(dossier.deposits.at(0),
              (QStringList{"CRATE – Caisse", "Quantité unitaire : 1.0 par U", "Quantité : 6.0 U",
                           "Prix unitaire : 1.50 €", "Montant HT : 9.00 €", "TVA : FR"}));
}

} // namespace
} // namespace zavo
