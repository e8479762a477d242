/*
 * Fills an audit view from the scope's tables, region, order and search, and opens it in a custom
 * dialog under a left-aligned title.
 */
#include "pages/settings/common/settings_audit_dialog.h"

#include "components/audit/audit_view.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "services/audit/audit_scopes.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

void showSettingsAudit(QWidget *context,
                       const QString &title,
                       std::optional<qint64> entityId,
                       const AuditScope &scope,
                       const char *objectName)
{
    auto *view = new AuditView(entityId, scope.tables, scope.region, scope.tableOrder, scope.search);
    view->setObjectName(QString::fromLatin1(objectName));
    const Scale scale = Scale::of(context);
    // A minimum in scaled units, so the dialog cannot shrink the timeline below it.
    view->setMinimumSize(QSize(int(scale.sw(700)), int(scale.sh(560))));
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CustomDialogOptions options;
    // Zero margins let the timeline reach the dialog's edges.
    options.contentPadding = QMargins();
    DialogHelper::customDialog(context, header, view, options);
}

} // namespace zavo
