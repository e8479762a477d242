#pragma once

#include "components/data_list/search/search_filter_field.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_enums.h"
#include "models/sale/sale_header.h"

#include <QFuture>
#include <QList>

#include <memory>
#include <optional>

class QWidget;

namespace zavo {

// Actions on sales documents that several pages start.
class SaleFunctionHelper
{
public:
    SaleFunctionHelper() = delete;

    // The new-sale dialog: "New quote" for a quote, "New sale" for a confirmed
    // document, "New order" otherwise. Completes with the created document, or
    // none when the dialog was closed without creating one.
    static QFuture<std::optional<SaleHeader>> newOrder(QWidget *context, OrderStatusEnum status);
    static QString newOrderTitle(OrderStatusEnum status);

    // Appends the sales list's filter fields: status, source, customer,
    // product, amounts, segments, invoice number and dates, delivery date,
    // order reference.
    static QFuture<void> initSaleFilters(QWidget *context,
                                         std::shared_ptr<QList<SearchFilterField>> fields);

    // The values of a line's active layer: the quote snapshot while the line
    // is a quote ("Q"), the order snapshot while it is ordered ("N"), its own
    // values otherwise. A missing snapshot gives missing values, except for
    // the product code and the labels, which fall back to the line's own.
    static QString getSaleDetailProductCode(const SaleDetail &line);
    static std::optional<QString> getSaleDetailLabel1(const SaleDetail &line);
    static std::optional<QString> getSaleDetailLabel2(const SaleDetail &line);
    static std::optional<QString> getSaleDetailPreparationInstructions1(const SaleDetail &line);
    static std::optional<QString> getSaleDetailPreparationInstructions2(const SaleDetail &line);
    static std::optional<SaleDetailExtension> getSaleDetailExtension(const SaleDetail &line);
    static std::optional<Lot> getSaleDetailLot(const SaleDetail &line);
    static bool getSaleDetailIsFree(const SaleDetail &line);
    static std::optional<QString> getSaleDetailSellUnitName(const SaleDetail &line);
    // The quantity in the measure of the sell unit (box, unit, weight, volume).
    static std::optional<double> getSaleDetailSellQuantity(const SaleDetail &line);
    static std::optional<qint64> getSaleDetailSellQuantityDecimal(const SaleDetail &line);
    static std::optional<double> getSaleDetailTare(const SaleDetail &line);
    static std::optional<double> getSaleDetailBox(const SaleDetail &line);
    static std::optional<qint64> getSaleDetailBoxDecimal(const SaleDetail &line);
    static std::optional<double> getSaleDetailUnit(const SaleDetail &line);
    static std::optional<double> getSaleDetailWeight(const SaleDetail &line);
    static std::optional<double> getSaleDetailWaste(const SaleDetail &line);
    static std::optional<double> getSaleDetailVolume(const SaleDetail &line);
    static std::optional<double> getSaleDetailPriceEntry(const SaleDetail &line);
    // The entered price less its discount percentage.
    static std::optional<double> getSaleDetailNetPrice(const SaleDetail &line);
    static std::optional<qint64> getSaleDetailPriceDecimal(const SaleDetail &line);
    // Rounded to 2 decimals.
    static std::optional<double> getSaleDetailDiscount(const SaleDetail &line);
    static std::optional<double> getSaleDetailPriceExcludingTax(const SaleDetail &line);
    // Rounded to 2 decimals.
    static std::optional<double> getSaleDetailAmountExcludingTax(const SaleDetail &line);
    static std::optional<double> getSaleDetailPurchasePrice(const SaleDetail &line);
    static std::optional<double> getSaleDetailCostExtendedPrice(const SaleDetail &line);
    static std::optional<double> getSaleDetailVatRate(const SaleDetail &line);
    static bool getSaleDetailIsNetWeightPrice(const SaleDetail &line);
};

} // namespace zavo
