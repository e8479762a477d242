/*
 * Opens the fees and charges of a purchase document in a modal dialog, on top of the shared
 * document costs view. The constructor only fixes the options that tie that view to the purchase
 * referential; show builds the view from the two cost lists and gives it to DialogHelper, whose
 * future carries the optional result.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_header_costs_view.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "pages/document_editor/header_extras/document_header_extras_kit.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

ArrivalHeaderCostsView::ArrivalHeaderCostsView(const QList<ArrivalTotalCost> &totalCosts,
                                               const QList<ArrivalUnitCost> &unitCosts,
                                               QWidget *parent)
    : DocumentHeaderCostsView({QStringLiteral("ARRIVAL"), QStringLiteral("arrival"), 120},
                              totalCosts,
                              unitCosts,
                              parent)
{}

QFuture<std::optional<ArrivalHeaderCostsResult>> ArrivalHeaderCostsView::show(
    QWidget *context, const QList<ArrivalTotalCost> &totalCosts, const QList<ArrivalUnitCost> &unitCosts)
{
    auto *view = new ArrivalHeaderCostsView(totalCosts, unitCosts);
    // Scaled from the calling widget, because the view has no parent or window of its own at this
    // point.
    view->setMinimumWidth(int(Scale::of(context).sw(640)));
    return DialogHelper::custom<ArrivalHeaderCostsResult>(
        context, new ZavoDialogModalHeader(QStringLiteral("Frais et charges")), view,
        DocumentHeaderExtrasKit::dialogOptions());
}

} // namespace zavo

#include "moc_arrival_header_costs_view.cpp"
