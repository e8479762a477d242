// Names the stock pages share instead of spelling them out: the two lot
// states, the warehouse columns, the price rule; and the sort map of a list's
// request, which a header cycled off leaves empty ({}) rather than absent.
#include "components/data_list/columns/lot_columns.h"
#include "components/data_list/columns/warehouse_columns.h"
#include "components/data_list/entity_filter_maps.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "helpers/filter_map_codec.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "models/json/json_fwd.h"
#include "models/stock/lot_state.h"
#include "models/stock/movement.h"
#include "models/supplier/supplier.h"
#include "models/supplier/supplier_filter.h"
#include "pages/lot/lot_balance_page.h"
#include "theme/zavo_theme.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace zavo;

// Holds shared stock definitions to their literal values by calling them directly, with no window
// shown. The lot state, warehouse and price tests read fixed catalogues and rules, including what
// an unknown code gives. The sort test instead follows one filter map through a cycle: a header's
// onSort changes it, then it is decoded into a SupplierFilter and encoded as the JSON that is
// compared.
TEST(LotStates, CodesLabelsAndTheirOrder)
{
    EXPECT_EQ(lotStates(), (QList<LotStateEnum>{LotStateEnum::settled, LotStateEnum::active}));
    EXPECT_EQ(lotStateCode(LotStateEnum::settled), "0");
    EXPECT_EQ(lotStateCode(LotStateEnum::active), "1");
    EXPECT_EQ(lotStateFromCode("1"), LotStateEnum::active);
    EXPECT_EQ(lotStateFromCode(" 1"), std::nullopt) << "compared exactly";
    EXPECT_EQ(lotStateLabel(LotStateEnum::settled), QStringLiteral("Soldé"));
    EXPECT_EQ(LotColumns::stateDisplay("1").first, QStringLiteral("Actif"));
    // An unknown code is shown as it stands, so a state outside the two known ones still leaves
    // something readable in the cell.
    EXPECT_EQ(LotColumns::stateDisplay("7").first, QStringLiteral("7"));
    EXPECT_EQ(LotBalancePage::initialFilter().state, lotStateCode(LotStateEnum::active));
}

TEST(WarehouseColumnCatalogue, CodeNameAndTypeInThatOrderNoneSortable)
{
    QWidget context;
    const QList<WarehouseColumns::Column> columns = WarehouseColumns::getDefaultColumns(&context);
    ASSERT_EQ(columns.size(), 3);
    const QStringList keys{columns[0].key, columns[1].key, columns[2].key};
    EXPECT_EQ(keys, (QStringList{"warehouse-code", "warehouse-name", "warehouse-type"}));
    EXPECT_EQ(columns[1].label, QStringLiteral("Nom"));
    // The name column is left without a fixed width, unlike a column whose size is set in the
    // catalogue.
    EXPECT_FALSE(columns[1].fixedWidth.has_value());
    for (const auto &column : columns)
        EXPECT_FALSE(column.sortKey.has_value()) << column.key.toStdString();

    Warehouse fiscal;
    fiscal.code = QStringLiteral("E1-01");
    fiscal.name = QStringLiteral("Entrepôt fiscal");
    fiscal.warehouseType = QStringLiteral("E1");
    const ZavoDataRow row = ZavoDataListFunctionHelper::buildRow(&context, {fiscal}, columns);
    ASSERT_EQ(row.row.cells.size(), 3);
    EXPECT_EQ(row.row.cells[0].text, QStringLiteral("E1-01"));
    // The type cell is drawn as a chip, which is optional on a cell, so its presence is asserted
    // before it is dereferenced.
    ASSERT_TRUE(row.row.cells[2].chip);
    EXPECT_EQ(row.row.cells[2].chip->text, QStringLiteral("Fiscal"));
    EXPECT_EQ(row.row.cells[2].chip->color, QColor(0xFF9800));
    EXPECT_EQ(WarehouseColumns::typeChip("XX").text, QStringLiteral("XX"));
}

TEST(PriceRule, TwoDecimalsSevenDigitsAndNegativesEachTimeANewRule)
{
    const auto first = ZavoTheme::priceFormatter();
    const auto second = ZavoTheme::priceFormatter();
    // Both pointers are still held here, so different addresses do mean two separate objects; a
    // caller can't alter a rule another one is using.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->decimals(), 2);
    EXPECT_EQ(first->options().integerNumber, 7);
    EXPECT_TRUE(first->options().allowNegative);
    // The comma is read as the decimal separator, and the third decimal is rounded half away from
    // zero: -12.345 gives -12.35, not -12.34.
    EXPECT_EQ(first->formatToDouble(QStringLiteral("-12,345"), false, true), -12.35);
}

TEST(ListSortMap, AHeaderCycledOffSendsAnEmptyMap)
{
    SupplierFilter first;
    first.page = 1;
    first.take = 13;
    first.sortBy = SortBy{{QStringLiteral("code"), QStringLiteral("ASC")}};
    // Shared, not copied: the header's onSort writes into this map and `sent` reads the same one
    // afterwards.
    auto filters = std::make_shared<QVariantMap>(filterMapOf(first));
    ZavoTableColumnConfig<Supplier> city;
    city.key = QStringLiteral("sup-city");
    city.label = QStringLiteral("Ville");
    city.sortKey = QStringLiteral("city");
    QWidget context;
    auto sent = [&] {
        const auto filter = supplierFilterOf(*filters);
        EXPECT_TRUE(filter);
        return json::encode(filter.value_or(SupplierFilter{}))["_SortBy"].dump();
    };
    EXPECT_EQ(sent(), R"({"code":"ASC"})");
    // The list starts sorted by code, so the first click must replace that sort and not add to it.
    // The next two clicks on the same column give descending order, then no sort at all.
    for (const char *expected : {R"({"city":"ASC"})", R"({"city":"DESC"})", "{}"}) {
        // Built again for each click, so the header starts from the map as the previous click left
        // it.
        const QList<ZavoDataColumn> header
            = ZavoDataListFunctionHelper::buildColumns<Supplier>(&context, {city}, filters, {});
        ASSERT_EQ(header.size(), 1);
        ASSERT_TRUE(header[0].onSort);
        header[0].onSort(QStringLiteral("city"));
        EXPECT_EQ(sent(), expected);
    }

    // The movement list: its first request carries the empty map it was built with.
    const QVariantMap movementMap{{QStringLiteral("_Take"), 10},
                                  {QStringLiteral("_Page"), 1},
                                  {QStringLiteral("_SortBy"), QVariantMap()}};
    // The empty inner map has to survive both decoding and encoding. A key lost on the way would
    // dump as "null" and not as "{}".
    EXPECT_EQ(json::encode(decodeFilterMap<MovementFilter>(movementMap))["_SortBy"].dump(), "{}");
}

} // namespace
