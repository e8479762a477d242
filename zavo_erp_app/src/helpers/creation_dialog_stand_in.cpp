/*
 * Shows a placeholder page in a modal dialog under the given title, with the detail passed as the
 * page's `kind` argument.
 */
#include "helpers/creation_dialog_stand_in.h"

#include "helpers/dialog_helper.h"
#include "router/placeholder_page.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

QFuture<void> openCreationStandIn(QWidget *context,
                                  const QString &title,
                                  const QString &viewName,
                                  const QString &detail)
{
    PageArguments arguments;
    arguments.kind = detail;
    auto *content = new PlaceholderPage(viewName, QString(), std::move(arguments));
    content->setObjectName(QStringLiteral("creationStandIn"));
    content->setMinimumSize(480, 200);
    CustomDialogOptions options;
    // A click outside leaves the dialog open; Escape closes it.
    options.barrierDismissible = false;
    options.escapeDismissible = true;
    // Whatever value the dialog closed with is dropped, so callers learn only that it closed.
    return DialogHelper::customDialog(context, new ZavoDialogModalHeader(title), content, options)
        .then([](auto) {});
}

} // namespace zavo
