// The rules of the product translation page's pending texts, the paging of a
// value-list grid and of the products grid, the stock detail worked out from
// a product and its lots, and the period of the material-balance dialog.
#include "api_test_fixture.h"
#include "models/stock/lot.h"
#include "notifier/product/product_translation_change_notifier.h"
#include "pages/product/product_material_balance_document_view.h"
#include "pages/product/product_stock_detail_page.h"
#include "pages/product/product_translation_view/product_translation_grid.h"
#include "wait_for.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// Builds a row whose source labels are fixed as "Saumon" and "Entier". The stored text goes into
// the translation of label1 alone, so label2 is untranslated in each row made here, and a row
// built without it has no translation for label1 either.
ProductTranslationRow productRow(qint64 id, std::optional<QString> stored = std::nullopt)
{
    ProductTranslationRow row;
    row.productId = id;
    row.code = QStringLiteral("P%1").arg(id);
    row.label1 = QStringLiteral("Saumon");
    row.label2 = QStringLiteral("Entier");
    row.tradLabel1 = std::move(stored);
    return row;
}

ValueItemTranslationRow valueRow(qint64 id, const QString &code, const QString &name)
{
    ValueItemTranslationRow row;
    row.itemId = id;
    row.code = code;
    row.name = name;
    return row;
}

TEST(ProductTranslationNotifier, AnEntryLivesOnlyWhileItDiffersFromTheStoredText)
{
    ProductTranslationChangeNotifier notifier;
    const ProductTranslationRow row = productRow(1, QStringLiteral("Salmon"));
    // An entry is made because "Salmo" differs from the stored "Salmon". The notifier gets the
    // whole row with each edit, since the row holds the stored text that the edit is compared
    // with.
    notifier.setProductField(row, ProductTranslationField::label1, QStringLiteral("Salmo"));
    EXPECT_TRUE(notifier.hasProductChanges());
    EXPECT_EQ(notifier.pendingProductValue(row, ProductTranslationField::label1),
              QStringLiteral("Salmo"));
    // The spaces are trimmed before the comparison, so " Salmon " equals the stored text and the
    // entry is removed rather than kept as an unchanged one. The pending value then falls back to
    // the stored text.
    notifier.setProductField(row, ProductTranslationField::label1, QStringLiteral(" Salmon "));
    EXPECT_FALSE(notifier.hasProductChanges()) << "the stored text typed back, spaces aside";
    EXPECT_EQ(notifier.pendingProductValue(row, ProductTranslationField::label1),
              QStringLiteral("Salmon"));

    // A missing translation counts as empty text.
    const ProductTranslationRow untranslated = productRow(2);
    // The row has no translation for label2, and a null string is typed into it. Both count as
    // empty, so no entry appears. Without this rule, leaving an untranslated cell empty would mark
    // the tab as changed.
    notifier.setProductField(untranslated, ProductTranslationField::label2, QString());
    EXPECT_FALSE(notifier.hasProductChanges());
}

TEST(ProductTranslationNotifier, CopiedDefaultsAndTheSaveBodyKeepTheFirstOrder)
{
    ProductTranslationChangeNotifier notifier;
    Language english;
    // The id and the identifier differ, so a save body built from the wrong one would carry 7
    // instead of 2.
    english.id = 7;
    english.identifier = 2;
    english.name = QStringLiteral("English");
    notifier.setLanguage(english);
    // Read after setLanguage, so that a change of revision caused by the language itself cannot
    // satisfy the later check.
    const int revision = notifier.revision();
    notifier.setProductField(productRow(5), ProductTranslationField::label1, QStringLiteral("Five"));
    notifier.copyProductDefaults(productRow(3));
    // Product 5 already has an entry from label1. This second field joins it in place: the order
    // stays 5, 3, with one entry for each product, and is not rebuilt as 3, 5.
    notifier.setProductField(productRow(5), ProductTranslationField::label2, QStringLiteral("V"));
    EXPECT_GT(notifier.revision(), revision) << "copied defaults redraw the cells";
    const ProductTranslationSave body = notifier.buildProductSave();
    EXPECT_EQ(body.langIdentifier, 2) << "the language's identifier, not its record id";
    // An assertion and not an expectation, because the lines below index both entries and must not
    // run on a shorter list.
    ASSERT_EQ(body.entries.size(), 2);
    EXPECT_EQ(body.entries[0].productId, 5);
    EXPECT_EQ(body.entries[0].label2, QStringLiteral("V"));
    EXPECT_EQ(body.entries[1].productId, 3);
    // copyProductDefaults turns the row's own source labels into pending translations, both of
    // them at once.
    EXPECT_EQ(body.entries[1].label1, QStringLiteral("Saumon"));
    EXPECT_EQ(body.entries[1].label2, QStringLiteral("Entier"));
}

TEST(ProductTranslationNotifier, TabsKeepTheirOwnEntries)
{
    ProductTranslationChangeNotifier notifier;
    notifier.setProductField(productRow(1), ProductTranslationField::label1, QStringLiteral("A"));
    // Value entries are kept under the code of their list, apart from the product entries and from
    // the other lists. The same notifier therefore answers separately for PRODUCT_ORIGIN and
    // PRODUCT_TAG.
    notifier.setValueField(QStringLiteral("PRODUCT_ORIGIN"),
                           valueRow(9, QStringLiteral("FR"), QStringLiteral("France")),
                           ValueTranslationField::name,
                           QStringLiteral("France (EN)"));
    EXPECT_TRUE(notifier.hasValueListChanges(QStringLiteral("PRODUCT_ORIGIN")));
    EXPECT_FALSE(notifier.hasValueListChanges(QStringLiteral("PRODUCT_TAG")));
    // A list with no pending entry still gives a body, with no entries in it, so the caller needs
    // no special case to build one.
    EXPECT_TRUE(notifier.buildValueListSave(QStringLiteral("PRODUCT_TAG")).entries.isEmpty());
    const auto origins = notifier.buildValueListSave(QStringLiteral("PRODUCT_ORIGIN"));
    ASSERT_EQ(origins.entries.size(), 1);
    EXPECT_EQ(origins.entries[0].itemId, 9);

    // Clearing the product tab must leave the value lists alone; hasAnyChange covers both kinds.
    notifier.clearProductChanges();
    EXPECT_TRUE(notifier.hasAnyChange()) << "the origin entry still waits";
    Language german;
    german.identifier = 3;
    // The save body takes the identifier of the notifier's current language. Entries that outlived
    // a change of language would be sent as translations into the new one, which is why they are
    // dropped.
    notifier.setLanguage(german);
    EXPECT_FALSE(notifier.hasAnyChange()) << "a new language drops every entry";
}

TEST(ProductTranslationNotifier, TextTypedWhileASaveRunsIsKept)
{
    ProductTranslationChangeNotifier notifier;
    const ProductTranslationRow first = productRow(1);
    const ProductTranslationRow second = productRow(2);
    notifier.setProductField(first, ProductTranslationField::label1, QStringLiteral("One"));
    // The body is a snapshot. Edits made after this line do not reach it, which lets the notifier
    // later tell what was sent from what is pending now.
    const ProductTranslationSave sent = notifier.buildProductSave();
    // While the request is out: a new row, and more text on the row being sent.
    notifier.setProductField(second, ProductTranslationField::label1, QStringLiteral("Two"));
    notifier.setProductField(first, ProductTranslationField::label2, QStringLiteral("More"));
    // An entry is removed only if it still equals what was sent. Product 1 went out with label1
    // "One" and now also has label2 "More", so it stays; product 2 was not in the body, so it
    // stays too. Clearing by product id alone would lose "More".
    notifier.clearSentProductEntries(sent.entries);
    ASSERT_EQ(notifier.productChanges().size(), 2);
    EXPECT_EQ(notifier.pendingProductValue(first, ProductTranslationField::label2),
              QStringLiteral("More"));
    EXPECT_EQ(notifier.pendingProductValue(second, ProductTranslationField::label1),
              QStringLiteral("Two"));

    // Nothing typed meanwhile: the tab is clean after the save.
    notifier.clearSentProductEntries(notifier.buildProductSave().entries);
    EXPECT_FALSE(notifier.hasProductChanges());

    const QString list = QStringLiteral("PRODUCT_CATEGORY");
    const ValueItemTranslationRow item = valueRow(4, QStringLiteral("MER"), QStringLiteral("Marée"));
    notifier.setValueField(list, item, ValueTranslationField::name, QStringLiteral("Sea"));
    const auto values = notifier.buildValueListSave(list);
    // Typed after the snapshot, on the same item. The sent entry has the name "Sea" without
    // complements, so it no longer equals the pending one, and the value list keeps it under the
    // same rule as the products.
    notifier.setValueField(list, item, ValueTranslationField::complements, QStringLiteral("fresh"));
    notifier.clearSentValueEntries(list, values.entries);
    EXPECT_TRUE(notifier.hasValueListChanges(list));
}

TEST(ValueListTranslationGrid, SearchesAnywhereAndPagesOnTheClient)
{
    QList<ValueItemTranslationRow> rows;
    // Codes run from C01 to C30, padded to two digits. The two rows added after them hold "xyz" in
    // different places and cases: one in its code, the other in its name.
    for (int i = 1; i <= 30; ++i)
        rows << valueRow(i, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Item %1").arg(i));
    rows << valueRow(31, QStringLiteral("ABCxyz"), QStringLiteral("Zed"));
    rows << valueRow(32, QStringLiteral("Q"), QStringLiteral("the xYz name"));
    struct Case
    {
        const char *search;
        int page;
        int take;
        int shown;
        int total;
    };
    // The search ignores case and outer spaces, and looks in code and name. "c" finds the 30
    // padded codes and "ABCxyz", 31 in all, so page 3 of 12 shows 31 - 24 = 7. With no search,
    // page 3 shows 32 - 24 = 8. A take of zero or less means no paging: all the matches come on
    // one page.
    const Case cases[] = {{"", 1, 12, 12, 32},
                          {"", 3, 12, 8, 32},
                          {"c", 3, 12, 7, 31},
                          {" XYZ ", 1, 12, 2, 2},
                          {"xyz", 1, 0, 2, 2},
                          {"", 1, -1, 32, 32},
                          {"nothing", 1, 12, 0, 0}};
    for (const Case &c : cases) {
        const auto page = TranslationGridView::pageOf(rows, QString::fromLatin1(c.search), c.page, c.take);
        // The list holds just the rows of the page asked for, while the total counts the matches
        // on all pages after the search.
        EXPECT_EQ(page.dataList.size(), c.shown) << c.search << " page " << c.page;
        EXPECT_EQ(page.totalListCount, c.total) << c.search;
    }
}

// ---- stock detail ----

Stock stockIn(const char *warehouse, double box, double unit, double weight)
{
    // The tests pass different numbers for box, unit and weight, so the quantity in a row tells
    // which of the three was read.
    Stock stock;
    stock.totalBox = box;
    stock.totalUnit = unit;
    stock.totalWeight = weight;
    // A null name leaves the stock without a warehouse, the case the detail shows as "-" for both
    // code and name.
    if (warehouse) {
        Warehouse w;
        w.code = QString::fromLatin1(warehouse);
        w.name = QStringLiteral("Dépôt ") + w.code;
        stock.warehouse = w;
    }
    return stock;
}

// A null base gives a product without a sell unit. The unit's code is "KG" for any base, so a
// quantity that follows the base cannot have been chosen from the code.
Product productSoldIn(const char *base)
{
    Product product;
    product.id = 1;
    if (base) {
        Unit unit;
        unit.code = QStringLiteral("KG");
        unit.name = QStringLiteral("Kilo");
        unit.baseUnit = QString::fromLatin1(base);
        product.defaultSellUnit = unit;
    }
    return product;
}

// A broken server's count of products past any page number: the grid ends at
// the largest page, and its next page can still be asked for.
class ProductTranslationGridTest : public test::ApiTestFixture
{
};

TEST_F(ProductTranslationGridTest, ACountPastAnyPageNumberEndsAtTheLargestPage)
{
    // The count is the largest signed 64-bit number. Even at 1000 rows a page it needs some nine
    // million billion pages, far more than an int can hold, so a plain conversion would give a
    // wrong or negative last page.
    server.setFallback(test::ScriptedAnswer::json(
        200, R"({"response": {"totalListCount": 9223372036854775807, "dataList": []}})"));
    ProductTranslationChangeNotifier notifier;
    Language english;
    english.identifier = 2;
    english.name = QStringLiteral("English");
    // The language is set before the grid is built, as the grid loads its first page with no
    // further call from the test.
    notifier.setLanguage(english);
    TranslationGridView grid(notifier, std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return grid.total() > 0; }));
    EXPECT_TRUE(grid.nextButton()->isEnabled());
    QStringList pages;
    // Gathers all labels that read as page 1 of something. Joining them makes the check fail both
    // when no such label exists and when there is more than one.
    for (const QLabel *label : grid.findChildren<QLabel *>())
        if (label->text().startsWith(QStringLiteral("1 / ")))
            pages << label->text();
    EXPECT_EQ(pages.join(u',').toStdString(), "1 / 2147483647");
}

TEST(ProductStockDetail, TheSellUnitChoosesQuantitiesAndDecimals)
{
    // Base "W" reads the weight, 12.5, and uses three decimals, hence "12.500".
    Product weight = productSoldIn("W");
    weight.stocks = QList<Stock>{stockIn("D1", 2, 10, 12.5)};
    ProductStockDetail detail = ProductStockDetail::from(weight);
    EXPECT_EQ(detail.decimals, 3);
    ASSERT_EQ(detail.rows.size(), 1);
    EXPECT_EQ(detail.rows[0].quantity, 12.5);
    EXPECT_EQ(detail.quantityText(detail.total()), QStringLiteral("12.500"));

    Product boxes = productSoldIn("B");
    // For base "B" the product's own boxDecimal sets the number of decimals, and the quantity is
    // the box count, 2.
    boxes.boxDecimal = 1;
    boxes.stocks = QList<Stock>{stockIn("D1", 2, 10, 12.5)};
    detail = ProductStockDetail::from(boxes);
    EXPECT_EQ(detail.decimals, 1);
    EXPECT_EQ(detail.rows[0].quantity, 2);

    // Without a sell unit the detail falls back to base "U": the unit count, 10, with two decimals
    // and an empty unit code.
    Product none = productSoldIn(nullptr);
    none.stocks = QList<Stock>{stockIn(nullptr, 2, 10, 12.5)};
    detail = ProductStockDetail::from(none);
    EXPECT_EQ(detail.unitBase, QStringLiteral("U"));
    EXPECT_EQ(detail.decimals, 2);
    EXPECT_TRUE(detail.sellUnitCode.isEmpty());
    EXPECT_EQ(detail.rows[0].quantity, 10);
    EXPECT_EQ(detail.rows[0].warehouseCode, QStringLiteral("-"));
    EXPECT_EQ(detail.rows[0].warehouseName, QStringLiteral("-"));
}

TEST(ProductStockDetail, OrderedIsRealLessAvailable)
{
    Product product = productSoldIn("U");
    // Ordered is 100 - 80 = 20. The forward stock takes no part in it and is passed on as it is,
    // negative values included.
    product.stockReal = 100;
    product.stockAvailable = 80;
    product.stockForward = -5;
    EXPECT_EQ(ProductStockDetail::from(product).ordered, 20);
    EXPECT_EQ(ProductStockDetail::from(product).forward, -5);
    // With no available stock known, ordered is 0 and not the full real stock of 100: a missing
    // figure must not read as everything being ordered.
    product.stockAvailable.reset();
    EXPECT_EQ(ProductStockDetail::from(product).ordered, 0);
}

TEST(ProductStockDetail, ALotManagedProductHasOneRowPerLotAndWarehouse)
{
    Product product = productSoldIn("W");
    product.batchManagement = true;
    product.stocks = QList<Stock>{stockIn("D9", 1, 1, 99)}; // not read for a lot product
    Lot first;
    first.lotCode = QStringLiteral("L1");
    // The first lot has an expiry and the second has none, so both the filled and the unset expiry
    // of a row are covered.
    first.durationDate = ZavoDateTime::fromQDateTime(QDateTime(QDate(2026, 12, 24), QTime(0, 0)));
    first.stocks = QList<Stock>{stockIn("D1", 1, 1, 4), stockIn("D2", 1, 1, 6)};
    Lot second;
    second.lotCode = QStringLiteral("L2");
    second.stocks = QList<Stock>{stockIn("D1", 1, 1, 2.25)};
    // Rows follow the order of the lots, and within a lot the order of its stocks: L1 in D1, L1 in
    // D2, L2 in D1.
    const ProductStockDetail detail = ProductStockDetail::from(product, {first, second});
    ASSERT_EQ(detail.rows.size(), 3);
    EXPECT_EQ(detail.rows[0].lotCode, QStringLiteral("L1"));
    EXPECT_EQ(detail.rows[1].warehouseCode, QStringLiteral("D2"));
    EXPECT_EQ(detail.rows[0].expiry, QDate(2026, 12, 24));
    EXPECT_EQ(detail.rows[2].lotCode, QStringLiteral("L2"));
    EXPECT_FALSE(detail.rows[2].expiry.has_value());
    // The sum is 4 + 6 + 2.25. The product's own stock of 99 would show here at once if it were
    // counted as well. These values are exact in binary, so a plain comparison of doubles holds.
    EXPECT_EQ(detail.total(), 12.25);
}

// ---- material balance ----

TEST(ProductMaterialBalance, ThePeriodIsTheMonthOfOpening)
{
    struct Case
    {
        QDate today, first, last;
    };
    // The cases are a 31-day month, a December whose end must stay in the same year, and February
    // of a leap year, which ends on the 29th.
    const Case cases[] = {{QDate(2026, 3, 15), QDate(2026, 3, 1), QDate(2026, 3, 31)},
                          {QDate(2026, 12, 2), QDate(2026, 12, 1), QDate(2026, 12, 31)},
                          {QDate(2028, 2, 10), QDate(2028, 2, 1), QDate(2028, 2, 29)}};
    for (const Case &c : cases) {
        const auto [first, last] = ProductMaterialBalanceDocumentView::monthOf(c.today);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST(ProductMaterialBalance, DatesAreNeverLostAndTheModeIsSent)
{
    // The date given stands for today, so the view opens on 1 to 31 March 2026 whatever day the
    // test runs.
    ProductMaterialBalanceDocumentView view(QDate(2026, 3, 15));
    view.setEnd(QDate(2026, 2, 1)); // before the start: refused
    EXPECT_EQ(view.end(), QDate(2026, 3, 31));
    view.setStart(std::nullopt); // an emptied field keeps its date
    EXPECT_EQ(view.start(), QDate(2026, 3, 1));
    auto parameters = view.buildParameters();
    ASSERT_TRUE(parameters.has_value());
    // A new view is in summary mode with no filter typed, and an empty filter field gives an unset
    // id rather than zero.
    EXPECT_FALSE(parameters->detailed);
    EXPECT_FALSE(parameters->familyId || parameters->subFamilyId || parameters->productId
                 || parameters->warehouseId);
    // Copied before the switch, because the hint is one label whose text changes with the mode.
    const QString summaryHint = view.hint()->text();
    view.setDetailed(true);
    EXPECT_NE(view.hint()->text(), summaryHint);
    EXPECT_TRUE(view.buildParameters()->detailed);
}

TEST(ProductMaterialBalance, ANewFamilyEmptiesTheSubFamily)
{
    ProductMaterialBalanceDocumentView view(QDate(2026, 3, 15));
    // The family goes in first. Filling it after the sub-family would empty the sub-family, the
    // very rule checked below.
    view.familyId()->setText(QStringLiteral("56"));
    view.subFamilyId()->setText(QStringLiteral("60"));
    EXPECT_EQ(view.buildParameters()->subFamilyId, 60);
    // A change of text is enough, without Enter. The sub-family 60 was chosen under family 56, and
    // leaving it would filter family 57 by a sub-family picked for another.
    view.familyId()->setText(QStringLiteral("57"));
    EXPECT_FALSE(view.buildParameters()->subFamilyId.has_value());
    EXPECT_EQ(view.buildParameters()->familyId, 57);
}

} // namespace
