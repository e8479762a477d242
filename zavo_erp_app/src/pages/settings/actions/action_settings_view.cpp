/*
 * Builds a card with two buttons, each tied to a Maintenance record that holds its texts and the
 * service call to make. A click goes to askAndRun, which puts the question, and only a yes reaches
 * startRun, which sends the request behind a progress dialog. The record is copied into each
 * callback on the way, since the one built in the constructor is a temporary. The run ends with
 * runFinished, emitted after the dialog is hidden and the answer judged.
 */
#include "pages/settings/actions/action_settings_view.h"

#include "extensions/scale.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "services/deposit/deposit_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

// These screens speak French only, in both languages of the interface.
ActionSettingsView::ActionSettingsView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ActionSettingsView"));
    const Scale scale = Scale::of(parent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(scale.sw(16)), int(scale.sh(16)), int(scale.sw(16)),
                               int(scale.sh(16)));
    auto *container = new ZavoShadowContainer(this);
    container->setObjectName(QStringLiteral("actionsContainer"));
    container->setTitle(QStringLiteral("Actions"));
    auto *content = new QWidget(container);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(scale.sw(16)));

    // The braces fill Maintenance in its declared order: title, question, success notice, call.
    // The three texts have the same type, so two of them swapped would still compile.
    m_stock = actionButton(
        {"Recalculer tout le stock",
         "Etes-vous sûr de vouloir recalculer tout le stock ? Cette action peut prendre du "
         "temps et doit être utilisée avec précaution.",
         "Recalcul du stock terminé avec succès.",
         &StockService::recalculAllStockAndPrices},
        content);
    m_stock->setObjectName(QStringLiteral("recalculateStock"));
    m_deposits = actionButton(
        {"Recalculer les comptes consigne",
         "Etes-vous sûr de vouloir recalculer tous les soldes consigne (clients et "
         "fournisseurs) ? Cette action peut prendre du temps.",
         "Recalcul des comptes consigne terminé avec succès.",
         &DepositService::recalculAllBalances},
        content);
    m_deposits->setObjectName(QStringLiteral("recalculateDeposits"));
    row->addWidget(m_stock);
    row->addWidget(m_deposits);
    // Takes the spare width, so the buttons stay together at the start of the row.
    row->addStretch(1);
    container->setContent(content);
    layout->addWidget(container);
    layout->addStretch(1);
}

ZavoElevatedButton *ActionSettingsView::actionButton(const Maintenance &maintenance,
                                                     QWidget *parent)
{
    auto *button = new ZavoElevatedButton(QString::fromUtf8(maintenance.title), parent);
    // The capture is a copy: the reference points to a temporary that is gone once the
    // constructor's statement ends, long before a click.
    connect(button, &QAbstractButton::clicked, this, [this, maintenance] { askAndRun(maintenance); });
    return button;
}

void ActionSettingsView::askAndRun(const Maintenance &maintenance)
{
    // The view is the continuation's context: if it is destroyed while the question is open,
    // nothing is started.
    DialogHelper::confirm(this,
                          QString::fromUtf8(maintenance.message),
                          QString::fromUtf8(maintenance.title))
        .then(this, [this, maintenance](std::optional<bool> answer) {
            // A question closed without an answer gives no value, which counts as a no.
            if (answer.value_or(false))
                startRun(maintenance);
        });
}

// The progress dialog closes with the answer even if the view has gone
// meanwhile (a session that expired during the run).
void ActionSettingsView::startRun(const Maintenance &maintenance)
{
    const LoadingTicket ticket
        = DialogHelper::showLoadingDialog(this, QStringLiteral("Recalcul en cours..."));
    // Turns null when the view is destroyed, which the callback below tests before it touches the
    // view.
    QPointer<ActionSettingsView> view(this);
    const QString success = QString::fromUtf8(maintenance.success);
    // The application is the context here, not the view: a continuation bound to the view would be
    // dropped with it, and the line that hides the dialog would not run.
    maintenance.run().then(QCoreApplication::instance(),
                           [view, ticket, success](const ZavoResponseDTO<bool> &envelope) {
                               // Comes before the test of the view, because the dialog has to go
                               // in both cases.
                               DialogHelper::hideLoadingDialog(ticket);
                               if (!view)
                                   return;
                               const bool succeeded = changeMade(envelope, view.data());
                               if (succeeded)
                                   DialogHelper::showNotification(view,
                                                                  QStringLiteral("Information"),
                                                                  ToastKind::success,
                                                                  success);
                               // Emitted for a failed run too, with false, so a listener hears the
                               // end of each run whose view is still there.
                               emit view->runFinished(succeeded);
                           });
}

} // namespace zavo

#include "moc_action_settings_view.cpp"
