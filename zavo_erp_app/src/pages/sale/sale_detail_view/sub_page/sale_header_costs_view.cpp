/*
 * Presets the shared costs view with the two sale identifiers and opens it in a dialog. The future
 * yields the costs result, or nullopt when the dialog closes without one.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_header_costs_view.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "pages/document_editor/header_extras/document_header_extras_kit.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

SaleHeaderCostsView::SaleHeaderCostsView(const QList<SaleTotalCost> &totalCosts,
                                         const QList<SaleUnitCost> &unitCosts,
                                         QWidget *parent)
    : DocumentHeaderCostsView({QStringLiteral("SALE"), QStringLiteral("sale")},
                              totalCosts,
                              unitCosts,
                              parent)
{}

QFuture<std::optional<SaleHeaderCostsResult>> SaleHeaderCostsView::show(
    QWidget *context, const QList<SaleTotalCost> &totalCosts, const QList<SaleUnitCost> &unitCosts)
{
    auto *view = new SaleHeaderCostsView(totalCosts, unitCosts);
    // The width is 560 scaled units, cut to whole pixels, and is set before the dialog receives
    // the view.
    view->setMinimumWidth(int(Scale::of(context).sw(560)));
    return DialogHelper::custom<SaleHeaderCostsResult>(
        context, new ZavoDialogModalHeader(QStringLiteral("Frais et charges")), view,
        DocumentHeaderExtrasKit::dialogOptions());
}

} // namespace zavo

#include "moc_sale_header_costs_view.cpp"
