#pragma once
// What the two line views of the sale editor (the standard list with its
// panel and the fast-entry grid) read and wire the same way: the line
// columns, the request for a page of the document's lines, the prices of a
// product being attached, and the action bar's shared entries.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_row.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_filters.h"
#include "models/tariff/tariff_product.h"

#include <QFuture>
#include <QList>

#include <optional>

class QWidget;

namespace zavo {

struct Product;
struct SaleActionBarActions;
struct SaleDocumentCallbacks;
class SaleDetailChangeNotifier;
class SaleMultiLineActions;

namespace sale_line_reads {

// The user's line columns, else the default ones.
QList<ZavoTableColumnConfig<SaleDetail>> columns(QWidget *context);

// One page of the document's lines, in document order, with the list's search.
SaleDetailFilter pageFilter(const ZavoFilterMap &filters, qint64 headerId, int pageSize);

// The document's tariff line of a product: none without a tariff or when the
// tariff does not list it; `unread` when it could not be read (told over the
// context), which is not a product outside the tariff.
struct TariffLineRead
{
    std::optional<TariffProduct> line;
    bool unread = false;
};
QFuture<TariffLineRead> readTariffLine(QWidget *context,
                                       const SaleDetailChangeNotifier &provider,
                                       qint64 productId);

// The prices a product is attached with.
struct ProductPricing
{
    std::optional<TariffProduct> tariffLine;
    std::optional<double> lastPrice;
};
// No pricing when the product may not be sold outside the tariff (the refusal
// shown) or when its tariff line or last sold price could not be read
// (`unread`, told).
struct PricingAnswer
{
    std::optional<ProductPricing> pricing;
    bool unread = false;
};

// The customer's tariff line of the product (none without a tariff) and its
// last sold price.
QFuture<PricingAnswer> readPricing(QWidget *context,
                                   SaleDetailChangeNotifier &provider,
                                   const Product &product);

// Prints and the operations on ticked lines, the same in both views.
void bindSharedActions(SaleActionBarActions &actions,
                       const SaleDocumentCallbacks &callbacks,
                       SaleMultiLineActions &multiLine,
                       QWidget *view);

// F11 in both views: a billed document printed again, a billable one billed
// and printed; false when neither applies.
bool printOrBill(const SaleDocumentCallbacks &callbacks, bool billed, bool billable);
// F12: the document printed for its status.
bool printForStatus(const SaleDocumentCallbacks &callbacks, const QString &status);

} // namespace sale_line_reads

} // namespace zavo
