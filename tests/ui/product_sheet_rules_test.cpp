// The product sheet's rules that need no widget: codes of new tags, the EU
// nomenclature path and search, the stock figures and how an edited
// sub-record goes back into the product's lists.
#include "helpers/product_sheet_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace zavo::ProductSheetRules;

// The name typed, the codes already in use, and the code expected from them.
struct TagCase
{
    const char *name;
    QList<QString> taken;
    const char *code;
};

TEST(ProductSheetRules, TagCodesAreCapitalsWithoutAccentsUniqueAndNeverEndWithAnUnderscore)
{
    const QString longName = QStringLiteral("Fromages affinés de montagne");
    // The plain code and its numbers 2 to 9 are all taken, so the next free one is 10, the first
    // suffix with two digits.
    QList<QString> upToNine{QStringLiteral("FROMAGES_AFFINE")};
    for (int n = 2; n <= 9; ++n)
        upToNine << QStringLiteral("FROMAGES_AFFI_%1").arg(n);
    // Anything that is not a letter or digit becomes one separator, dropped at both ends, and a
    // name with nothing left becomes "TAG". Codes in use are compared without regard to case:
    // "bio_2" blocks BIO_2, so the answer is BIO_3.
    const TagCase cases[] = {
        {"Épices & Herbes", {}, "EPICES_HERBES"},
        {"  --Bio--  ", {}, "BIO"},
        {"***", {}, "TAG"},
        {"Fromages affinés de montagne", {}, "FROMAGES_AFFINE"},
        {"bio", {"BIO", "bio_2"}, "BIO_3"},
        {"Bœuf", {}, "B_UF"}, // the ligature folds to a lower-case pair: a separator
        {"BŒUF", {}, "B_UF"},
        // Cut at 15 the code would end with "_": the separator goes.
        {"Produits frais du jour", {}, "PRODUITS_FRAIS"},
        {"Produits frais du jour", {"PRODUITS_FRAIS"}, "PRODUITS_FRAI_2"},
    };
    for (const TagCase &c : cases)
        EXPECT_EQ(deriveTagCode(QString::fromUtf8(c.name), c.taken), QString::fromUtf8(c.code))
            << c.name;
    EXPECT_EQ(deriveTagCode(longName, {QStringLiteral("FROMAGES_AFFINE")}),
              QStringLiteral("FROMAGES_AFFI_2"));
    // The suffix counts towards the limit of 15, so the base gets shorter as the number grows: 13
    // characters before "_2", but 12 before "_10".
    EXPECT_EQ(deriveTagCode(longName, upToNine), QStringLiteral("FROMAGES_AFF_10"));
}

EuNomenclatureNode node(qint64 id,
                        const char *code,
                        const char *label,
                        QList<EuNomenclatureNode> children = {})
{
    EuNomenclatureNode n;
    n.id = id;
    n.code = QString::fromUtf8(code);
    n.label = QString::fromUtf8(label);
    n.children = std::move(children);
    return n;
}

// The leaves are the nodes 3, 5 and 7. They sit at different depths, three levels down in the
// first branch and two in the second, so a search that assumed a fixed depth would miss one.
QList<EuNomenclatureNode> tree()
{
    return {node(1,
                 "01",
                 "Animaux vivants",
                 {node(2, "0101", "Chevaux", {node(3, "0101 21 00", "Reproducteurs de race pure")}),
                  node(4, "0102", "Bovins", {node(5, "0102 21 10", "Génisses")})}),
            node(6, "03", "Poissons", {node(7, "0302 14 00", "Saumons")})};
}

TEST(ProductSheetRules, NomenclatureLabelsPathsAndLeavesAreFoundAsTheSheetShowsThem)
{
    // A line break separates the levels in the stored label and is shown as an angle mark between
    // spaces. A null label and an absent one both give an empty text.
    EXPECT_EQ(formatEuNomenclatureLabel(QStringLiteral("Animaux vivants\nChevaux")),
              QStringLiteral("Animaux vivants \u203A Chevaux"));
    EXPECT_EQ(formatEuNomenclatureLabel(QString()), QString());
    EXPECT_EQ(formatEuNomenclatureLabel(std::nullopt), QString());

    // The path runs from the root to the leaf and includes both ends.
    const QList<EuNomenclatureNode> path = findLeafPath(tree(), QStringLiteral("0102 21 10"));
    ASSERT_EQ(path.size(), 3);
    EXPECT_EQ(path[0].id, 1);
    EXPECT_EQ(path[1].id, 4);
    EXPECT_EQ(path[2].id, 5);
    EXPECT_EQ(joinPathLabels(path), QStringLiteral("Animaux vivants \u203A Bovins \u203A Génisses"));
    // Only leaves are compared: an inner node's code finds nothing.
    EXPECT_TRUE(findLeafPath(tree(), QStringLiteral("0101")).isEmpty());
    EXPECT_TRUE(findLeafPath(tree(), QStringLiteral("9999")).isEmpty());
}

// The query is trimmed and compared without regard to case. A blank query lists nothing, so the
// whole nomenclature is never returned by accident.
TEST(ProductSheetRules, SearchListsTheLeavesWhoseWholePathContainsTheQuery)
{
    auto codes = [](const QString &query) {
        QStringList found;
        for (const EuNomenclatureHit &hit : searchLeaves(tree(), query))
            found << hit.leaf.code;
        return found;
    };
    // An inner node's code matches every leaf under it.
    EXPECT_EQ(codes(QStringLiteral("01")), QStringList({"0101 21 00", "0102 21 10"}));
    EXPECT_EQ(codes(QStringLiteral("  SAUMONS ")), QStringList({"0302 14 00"}));
    // The end of an ancestor's label and the start of the leaf's code, one space apart.
    EXPECT_EQ(codes(QStringLiteral("chevaux 0101 21")), QStringList({"0101 21 00"}));
    EXPECT_TRUE(codes(QStringLiteral("genisses")).isEmpty()); // accents are kept
    EXPECT_TRUE(codes(QStringLiteral("   ")).isEmpty());
    const auto hits = searchLeaves(tree(), QStringLiteral("génisses"));
    ASSERT_EQ(hits.size(), 1);
    // The ancestors leave out the leaf itself: "Animaux vivants" and "Bovins".
    EXPECT_EQ(hits[0].ancestors.size(), 2);
}

TEST(ProductSheetRules, StockAndPriceFiguresTakeTheDecimalsOfTheSaleUnit)
{
    struct Case
    {
        std::optional<double> value;
        const char *base;
        StockDecimals decimals;
        const char *text;
    };
    // The base unit picks which of the decimals applies: the first for B, the second for U, the
    // third for W. "X" uses none of them and gets two, as does a unit whose entry is empty. An
    // absent value shows a dash but keeps its unit.
    const Case cases[] = {
        {12.5, "W", {std::nullopt, std::nullopt, 3, std::nullopt}, "12.500 kg"},
        {12.5, "W", {}, "12.50 kg"},
        {3.6, "B", {0, std::nullopt, std::nullopt, std::nullopt}, "4 kg"},
        {2.25, "U", {std::nullopt, 1, std::nullopt, std::nullopt}, "2.3 kg"},
        {2.0, "X", {0, 0, 0, 0}, "2.00 kg"},
        {std::nullopt, "W", {}, "- kg"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stockFigureText(c.value,
                                  QString::fromLatin1(c.base),
                                  c.decimals,
                                  QStringLiteral("kg")),
                  QString::fromLatin1(c.text));
    // Without a unit name the figure stands alone, with no space after it.
    EXPECT_EQ(stockFigureText(1, QStringLiteral("W"), {}, QString()), QStringLiteral("1.00"));
    EXPECT_EQ(priceText(2.5, 4), QStringLiteral("2.5000"));
    EXPECT_EQ(priceText(std::nullopt, 4), QStringLiteral("-"));
    EXPECT_EQ(priceText(0.125, std::nullopt), QStringLiteral("0.13")); // ties away from zero
    EXPECT_EQ(shortestDecimal(12), QStringLiteral("12.0"));
    EXPECT_EQ(shortestDecimal(10.73), QStringLiteral("10.73"));
    // The sum is not exactly 0.3 in binary, so the shortest text that reads back to the same
    // number needs all these digits.
    EXPECT_EQ(shortestDecimal(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    // As a number field shows it: "1,05" stays "1,05", a whole value loses ",0".
    EXPECT_EQ(fieldDecimal(1.05), QStringLiteral("1,05"));
    EXPECT_EQ(fieldDecimal(12), QStringLiteral("12"));
    EXPECT_EQ(fieldDecimal(10.5), QStringLiteral("10,5"));
}

// The id is not set, so every reference made here counts as new and cannot be told from another by
// id.
ProductSupplierReference reference(qint64 supplierId, const char *text)
{
    ProductSupplierReference r;
    r.supplierId = supplierId;
    r.supplierReference = QString::fromLatin1(text);
    return r;
}

// The optional argument is the position the editor was opened on. With a position that entry is
// replaced; without one the supplier decides, and a record is appended only if its supplier is not
// listed yet.
TEST(ProductSheetRules, AnEditedNewReferenceReplacesOnlyTheOneItWasOpenedOn)
{
    QList<ProductSupplierReference> references;
    putSupplierReference(references, std::nullopt, reference(2, "A"));
    putSupplierReference(references, std::nullopt, reference(3, "B"));
    ASSERT_EQ(references.size(), 2);
    // Both are new (id 0): the second is edited by its position.
    putSupplierReference(references, 1, reference(3, "B2"));
    ASSERT_EQ(references.size(), 2);
    EXPECT_EQ(references[0].supplierReference, QStringLiteral("A"));
    EXPECT_EQ(references[1].supplierReference, QStringLiteral("B2"));
    // A new record for a supplier already listed takes that supplier's place.
    putSupplierReference(references, std::nullopt, reference(2, "A2"));
    ASSERT_EQ(references.size(), 2);
    EXPECT_EQ(references[0].supplierReference, QStringLiteral("A2"));
}

TEST(ProductSheetRules, BarcodesAndDepositLinksGoBackInPlaceOrAreAppended)
{
    QList<ProductBarcode> barcodes(2);
    barcodes[0].identifier = QStringLiteral("111");
    barcodes[1].identifier = QStringLiteral("111"); // two unsaved barcodes, same id 0
    ProductBarcode edited = barcodes[1];
    edited.identifier = QStringLiteral("222");
    putBarcode(barcodes, 1, edited);
    ASSERT_EQ(barcodes.size(), 2);
    EXPECT_EQ(barcodes[0].identifier, QStringLiteral("111"));
    EXPECT_EQ(barcodes[1].identifier, QStringLiteral("222"));
    // Without a position a barcode is appended, even though "222" is already in the list. Unlike
    // supplier references, nothing is matched.
    putBarcode(barcodes, std::nullopt, edited);
    EXPECT_EQ(barcodes.size(), 3);

    QList<DepositProductLink> links(1);
    links[0].depositProductId = 123;
    links[0].quantity = 1;
    DepositProductLink again;
    again.depositProductId = 123;
    again.quantity = 2;
    // Links are matched by deposit product and have no position argument. The new record replaces
    // the old one, so the quantity becomes 2 and not 1 + 2 = 3; product 124 below finds no match
    // and is appended.
    putDepositLink(links, again);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0].quantity, 2);
    again.depositProductId = 124;
    putDepositLink(links, again);
    EXPECT_EQ(links.size(), 2);
}

} // namespace
