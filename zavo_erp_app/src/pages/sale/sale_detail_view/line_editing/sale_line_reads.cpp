/*
 * Prepares the list request, the pricing of a product and the action bar entries for the views of
 * a sale's lines. Pricing is a chain: the tariff line is read first, then the off-catalog rule is
 * checked, then the last sold price is loaded. A failed read travels down the chain as `unread`,
 * so that callers can tell it from a product that simply has no tariff line. The bound actions
 * keep pointers to what they call rather than copies.
 */
#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"

#include "components/data_list/columns/column_type.h"
#include "components/data_list/columns/sale_detail_columns.h"
#include "helpers/api_helpers.h"
#include "helpers/sale_function_helper.h"
#include "models/product/product.h"
#include "notifier/app_context.h"
#include "notifier/providers/columns_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/action_bar/sale_action_bar.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/sale_document_callbacks.h"
#include "services/tariff/tariff_service.h"

#include <QWidget>

namespace zavo::sale_line_reads {

QList<ZavoTableColumnConfig<SaleDetail>> columns(QWidget *context)
{
    QList<ZavoTableColumnConfig<SaleDetail>> columns;
    if (AppContext *app = AppContext::current())
        columns = app->columns().getColumns<SaleDetail>(ColumnType::saleDetail, context);
    // Reached both without an application context and when the user has no columns of their own.
    if (columns.isEmpty())
        columns = SaleDetailColumns().getDefaultColumns(context);
    return columns;
}

SaleDetailFilter pageFilter(const ZavoFilterMap &filters, qint64 headerId, int pageSize)
{
    SaleDetailFilter filter;
    // A missing or unreadable page number converts to 0 and becomes page 1.
    filter.page = std::max(1, filters->value(QStringLiteral("_Page")).toInt());
    filter.take = pageSize;
    // The id settles lines that share a position; without it their order could differ between
    // requests and a line could show up on two pages or on none.
    filter.sortBy = {{QStringLiteral("position"), QStringLiteral("ASC")},
                     {QStringLiteral("id"), QStringLiteral("ASC")}};
    filter.headerId = headerId;
    const QString search = filters->value(QStringLiteral("search")).toString();
    if (!search.isEmpty())
        filter.search = search;
    return filter;
}

QFuture<TariffLineRead> readTariffLine(QWidget *context,
                                       const SaleDetailChangeNotifier &provider,
                                       qint64 productId)
{
    if (!provider.tariff)
        return QtFuture::makeReadyFuture(TariffLineRead());
    // Tying the continuation to the widget runs it in the widget's thread and drops it once the
    // widget is destroyed, which is why the lambda can hold a bare pointer.
    return TariffService::getTariffProductByProductId(provider.tariff->id, productId)
        .then(context, [context](const ZavoResponseDTO<TariffProduct> &reply) {
            if (ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed) {
                // Called only to report the failure; the outcome is already known, so its result
                // is not used.
                ApiHelpers::readResponse(reply, context, false, true);
                return TariffLineRead{std::nullopt, true};
            }
            return TariffLineRead{reply.response, false};
        });
}

QFuture<PricingAnswer> readPricing(QWidget *context,
                                   SaleDetailChangeNotifier &provider,
                                   const Product &product)
{
    // The notifier is kept by address and must outlive the reads, while the product is copied into
    // the continuation because the caller's reference may be gone by then.
    SaleDetailChangeNotifier *notifier = &provider;
    return readTariffLine(context, provider, product.id)
        .then(context,
              [context, notifier, product](const TariffLineRead &read) -> QFuture<PricingAnswer> {
                  // Has to come before the off-catalog check, which would otherwise take the
                  // missing line for a product outside the tariff.
                  if (read.unread)
                      return QtFuture::makeReadyFuture(PricingAnswer{std::nullopt, true});
                  const std::optional<TariffProduct> line = read.line;
                  // A refusal gives no pricing with `unread` left false, which sets it apart from
                  // a failed read.
                  if (SaleFunctionHelper::isOffCatalogBlocked(context, *notifier, product, line))
                      return QtFuture::makeReadyFuture(PricingAnswer());
                  return SaleFunctionHelper::loadLastSoldPrice(context, *notifier, line, product.id)
                      .then([line](const SaleFunctionHelper::LastSoldPriceRead &last) {
                          if (last.unread)
                              return PricingAnswer{std::nullopt, true};
                          return PricingAnswer{ProductPricing{line, last.price}, false};
                      });
              })
        .unwrap();
}

void bindSharedActions(SaleActionBarActions &actions,
                       const SaleDocumentCallbacks &callbacks,
                       SaleMultiLineActions &multiLine,
                       QWidget *view)
{
    // The callbacks are looked up when an action fires, so one assigned after the binding still
    // takes effect and an unset one does nothing. The callbacks, the multi-line actions and the
    // view must all outlive the action bar's entries.
    const SaleDocumentCallbacks *shared = &callbacks;
    actions.print = [shared](std::optional<QString> status) {
        if (shared->print)
            shared->print(std::move(status));
    };
    actions.invoiceAndPrint = [shared] {
        if (shared->invoiceAndPrint)
            shared->invoiceAndPrint();
    };
    SaleMultiLineActions *lines = &multiLine;
    actions.confirmSelected = [lines, view] { lines->confirm(view); };
    actions.deconfirmSelected = [lines, view] { lines->deconfirm(view); };
    actions.deleteSelected = [lines, view] { lines->deleteSelected(view); };
    actions.moveSelected = [lines, view] { lines->move(view); };
}

// Billed wins when both flags are set, so a billed document is not invoiced again. The result
// tells whether a case applied, not whether something was printed: it is true even when the
// callback is unset.
bool printOrBill(const SaleDocumentCallbacks &callbacks, bool billed, bool billable)
{
    if (billed) {
        if (callbacks.print)
            callbacks.print(std::nullopt);
        return true;
    }
    if (billable) {
        if (callbacks.invoiceAndPrint)
            callbacks.invoiceAndPrint();
        return true;
    }
    return false;
}

bool printForStatus(const SaleDocumentCallbacks &callbacks, const QString &status)
{
    if (callbacks.print)
        callbacks.print(status);
    return true;
}

} // namespace zavo::sale_line_reads
