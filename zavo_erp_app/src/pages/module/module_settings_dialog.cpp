/*
 * Chooses the settings view that belongs to a module code and shows it in a modal dialog under a
 * header naming the module. Codes that are unknown lead to no view, and then no dialog opens at
 * all. The caller gets a future in either case and can chain on it without telling the two apart.
 */
#include "pages/module/module_settings_dialog.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/module/module_alcohol_view.h"
#include "pages/module/module_b2b_view.h"
#include "pages/module/module_customs_view.h"
#include "pages/module/module_quadra_view.h"
#include "pages/module/module_supply_input_view.h"
#include "pages/module/module_texts.h"
#include "pages/module/module_traceability_view.h"
#include "theme/components/zavo_dialog_modal_header.h"

namespace zavo {

// Returns a new view without a parent, so the caller has to place it in a dialog or delete it.
QWidget *moduleSettingsView(AppContext &context, const QString &code)
{
    const auto module = moduleCodeFrom(code);
    if (!module)
        return nullptr;
    switch (*module) {
    case ModuleCode::alcohol:
        return new ModuleAlcoholView(context);
    case ModuleCode::customs:
        return new ModuleCustomsView;
    case ModuleCode::supplyInput:
        return new ModuleSupplyInputView(context);
    case ModuleCode::quadra:
        return new ModuleQuadraView(context);
    // Fish and meat share one view, which receives the code to know which of the two it edits.
    case ModuleCode::fish:
    case ModuleCode::meat:
        return new ModuleTraceabilityView(*module);
    case ModuleCode::b2b:
        return new ModuleB2bView(context);
    }
    return nullptr;
}

QFuture<void> openModuleSettingsDialog(AppContext &context, QWidget *anchor, const QString &code)
{
    QWidget *view = moduleSettingsView(context, code);
    // A finished future lets the caller's continuation run at once when there is nothing to show.
    if (!view)
        return QtFuture::makeReadyFuture();
    auto *header = new ZavoDialogModalHeader(tx("Settings", "Paramètres") + QStringLiteral(" - ")
                                             + moduleDisplayName(code));
    header->setObjectName(QStringLiteral("moduleSettingsHeader"));
    header->setSubtitle(
        tx("Configure the options for your plugin", "Configurez les options de votre module"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The empty continuation discards the dialog's value, turning the result into a plain
    // completion signal.
    return DialogHelper::customDialog(anchor, header, view, moduleDialogOptions())
        .then([](std::optional<QVariant>) {});
}

} // namespace zavo
