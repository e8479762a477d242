/*
 * Sets up the shared quit dialog for the arrival editor and passes on its answer.
 */
#include "pages/arrival/arrival_detail_view/sub_page/arrival_confirm_quit_view.h"

#include "pages/document_editor/quit/document_quit_view.h"

namespace zavo {

QFuture<bool> ArrivalConfirmQuitView::show(QWidget *context,
                                           const std::optional<QList<FeeWaiverWarning>> &feeWaiverWarnings,
                                           std::function<QFuture<void>()> onPrint,
                                           const QString &printLabel)
{
    DocumentQuitOptions options;
    options.feeWaiverWarnings = feeWaiverWarnings;
    options.printAction = std::move(onPrint);
    options.printLabel = printLabel;
    // Leaving must be an explicit choice, so the dialog cannot be dismissed from outside its
    // buttons.
    options.dismissible = false;
    return DocumentQuitView::show(context, std::move(options));
}

} // namespace zavo
