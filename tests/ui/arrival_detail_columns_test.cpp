// The cells of the purchase-line columns: each reads the layer of the line's
// status, prices with their decimals, money rounded half away from zero.
#include "components/data_list/columns/arrival_detail_columns.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace zavo {
namespace {

ArrivalDetail weighedLine()
{
    ArrivalDetail line;
    line.id = 1;
    line.productCode = QStringLiteral("SAUM01");
    line.status = QStringLiteral("C");
    line.weight = 12.3456;
    line.weightDecimal = 2;
    line.priceEntry = 1.2;
    line.priceDecimal = 3;
    line.amountExcludingVat = 10.125;
    ArrivalDetailExtension extension;
    extension.defaultBuyUnitBase = QStringLiteral("W");
    extension.defaultBuyUnitName = QStringLiteral("Kilo");
    line.detailExtension = extension;
    return line;
}

QString cellText(const ZavoTableColumnConfig<ArrivalDetail> &column, const ArrivalDetail &line)
{
    SelectionItem<ArrivalDetail> row;
    row.item = line;
    const ZavoDataCell cell = column.cellBuilder(nullptr, row);
    return cell.chip ? cell.chip->text : cell.text;
}

TEST(ArrivalDetailColumns, NumberCellsUseTheLinesDecimalsAndMoneyRounding)
{
    const ArrivalDetail line = weighedLine();
    EXPECT_EQ(cellText(ArrivalDetailColumns::quantity(), line), "12.35");
    EXPECT_EQ(cellText(ArrivalDetailColumns::priceEntry(), line), "1.200");
    EXPECT_EQ(cellText(ArrivalDetailColumns::total(), line), "10.13");
    QWidget context;
    EXPECT_EQ(cellText(ArrivalDetailColumns::buyUnit(&context), line), "Kilo");

    ArrivalDetail quoted = line;
    quoted.status = QStringLiteral("Q");
    ArrivalQuoteDetail quote;
    quote.priceEntry = 4;
    quoted.quoteDetail = quote;
    quoted.lotCode = QStringLiteral("L-OWN");
    EXPECT_EQ(cellText(ArrivalDetailColumns::priceEntry(), quoted), "4.00")
        << "a quote without price decimals shows 2";
    EXPECT_EQ(cellText(ArrivalDetailColumns::lot(), quoted), "") << "a quote line has no lot";
}

TEST(ArrivalDetailColumns, AFreeLineShowsItsQuantityAndTheFreeChipOnly)
{
    ArrivalDetail line = weighedLine();
    line.isFree = true;
    EXPECT_EQ(cellText(ArrivalDetailColumns::priceEntry(), line), "");
    EXPECT_EQ(cellText(ArrivalDetailColumns::discount(), line), "");
    EXPECT_EQ(cellText(ArrivalDetailColumns::netPrice(), line), "");
    EXPECT_EQ(cellText(ArrivalDetailColumns::total(), line), "GRATUIT");
    EXPECT_EQ(cellText(ArrivalDetailColumns::quantity(), line), "12.35");
}

TEST(ArrivalDetailColumns, StatusChipsNameTheStatusAndAnUnknownOneShowsItself)
{
    QWidget context;
    const auto column = ArrivalDetailColumns::status(&context);
    ArrivalDetail line = weighedLine();
    for (const auto &[status, text] : {std::pair{"Q", "Devis"}, std::pair{"N", "Commandé"},
                                       std::pair{"C", "Confirmé"}, std::pair{"X", "X"}}) {
        line.status = QString::fromLatin1(status);
        EXPECT_EQ(cellText(column, line), QString::fromUtf8(text)) << status;
    }
}

TEST(ArrivalDetailColumns, TheCatalogueNamesItsColumnsAndItsDefaults)
{
    QWidget context;
    const ArrivalDetailColumns catalogue;
    EXPECT_EQ(catalogue.getAllColumns(&context).size(), 13);
    EXPECT_EQ(catalogue.defaultColumnNames(&context),
              (QStringList{"code", "label1", "status", "lot", "supplierLot", "quantity", "buyUnit",
                           "priceEntry", "netPrice", "total"}));
    EXPECT_EQ(catalogue.getNameByColumn(ArrivalDetailColumns::netPrice(), &context), "netPrice");
    ZavoTableColumnConfig<ArrivalDetail> stranger;
    stranger.key = QStringLiteral("nowhere");
    EXPECT_FALSE(catalogue.getNameByColumn(stranger, &context));
    EXPECT_TRUE(catalogue.getColumnByName(QStringLiteral("discount"), &context));
    EXPECT_FALSE(ArrivalDetailColumns::lotFiscalStatus().visibleIn(&context))
        << "the fiscal columns need the customs module";
}

} // namespace
} // namespace zavo
