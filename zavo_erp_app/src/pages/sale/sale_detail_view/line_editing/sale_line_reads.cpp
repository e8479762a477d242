#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"

#include "components/data_list/columns/column_type.h"
#include "components/data_list/columns/sale_detail_columns.h"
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
    if (columns.isEmpty())
        columns = SaleDetailColumns().getDefaultColumns(context);
    return columns;
}

SaleDetailFilter pageFilter(const ZavoFilterMap &filters, qint64 headerId, int pageSize)
{
    SaleDetailFilter filter;
    filter.page = std::max(1, filters->value(QStringLiteral("_Page")).toInt());
    filter.take = pageSize;
    filter.sortBy = {{QStringLiteral("position"), QStringLiteral("ASC")},
                     {QStringLiteral("id"), QStringLiteral("ASC")}};
    filter.headerId = headerId;
    const QString search = filters->value(QStringLiteral("search")).toString();
    if (!search.isEmpty())
        filter.search = search;
    return filter;
}

QFuture<std::optional<ProductPricing>> readPricing(QWidget *context,
                                                   SaleDetailChangeNotifier &provider,
                                                   const Product &product)
{
    using Answer = std::optional<ProductPricing>;
    QFuture<std::optional<TariffProduct>> tariffLine
        = provider.tariff
              ? TariffService::getTariffProductByProductId(provider.tariff->id, product.id)
                    .then([](const ZavoResponseDTO<TariffProduct> &reply) { return reply.response; })
              : QtFuture::makeReadyFuture(std::optional<TariffProduct>());
    SaleDetailChangeNotifier *notifier = &provider;
    return tariffLine
        .then(context,
              [context, notifier, product](const std::optional<TariffProduct> &line) -> QFuture<Answer> {
                  if (SaleFunctionHelper::isOffCatalogBlocked(context, *notifier, product, line))
                      return QtFuture::makeReadyFuture(Answer());
                  return SaleFunctionHelper::loadLastSoldPrice(context, *notifier, line, product.id)
                      .then([line](std::optional<double> lastPrice) {
                          return Answer(ProductPricing{line, lastPrice});
                      });
              })
        .unwrap();
}

void bindSharedActions(SaleActionBarActions &actions,
                       const SaleDocumentCallbacks &callbacks,
                       SaleMultiLineActions &multiLine,
                       QWidget *view)
{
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
