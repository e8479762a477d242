// What the EDI tab sends: saves, deletions, runs, and the creation and
// history dialogs.
#include "components/data_list/zavo_data_list.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "notifier/import_task_settings_change_notifier.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/edi_and_volumes/import_edi/import_edi_settings_view.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_create_dialog.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_texts.h"
#include "pages/settings/edi_and_volumes/settings_master_detail.h"
#include "services/audit/audit_scopes.h"
#include "services/data_import/import_service.h"

#include <QPointer>

namespace zavo {

namespace {

// Names a task in the confirmation questions. A volume code of VOL1 with the format CSV gives
// "VOL1 - CSV"; a missing or empty format gives "VOL1 - N/A".
QString ediTaskLabel(const ImportTask &task)
{
    return importTaskVolumeCode(task) + QStringLiteral(" - ")
           + (task.fileFormat && !task.fileFormat->isEmpty() ? *task.fileFormat
                                                             : QStringLiteral("N/A"));
}

void ediSuccessNotice(QWidget *context, const QString &text)
{
    DialogHelper::showNotification(context, tx("Success", "Succès"), ToastKind::success, text);
}

} // namespace

// Sends the selected task with the typed path and pattern and the import settings last reported by
// the configuration view. Without a selection nothing is sent.
void ImportEdiSettingsView::saveTask()
{
    const std::optional<ImportTask> task = selectedTask();
    if (!task)
        return;
    const ImportTaskUpdate body
        = importTaskUpdateOf(*task, m_path->text(), m_pattern->text(), m_reported);
    QPointer<ImportEdiSettingsView> self(this);
    // Leaving the tab or the page meanwhile waits, so that a refusal is told.
    const auto answered = ImportService::updateImportTaskAsync(body).then(this, [self](const ZavoResponseDTO<ImportTask> &envelope) {
        if (!self)
            return;
        // A refusal returns before the reread, so the entries stay as typed and can be corrected
        // and saved again.
        if (!changeMade(envelope, self.data(), true))
            return;
        self->m_notifier->loadImportTasks(self.data());
        ediSuccessNotice(self.data(), tx("Task successfully saved.", "Tâche sauvegardée avec succès."));
    });
    SettingProvider::holdOnPageOf(this, answered);
}

void ImportEdiSettingsView::deleteTask()
{
    const std::optional<ImportTask> task = selectedTask();
    if (!task)
        return;
    const QString message = tx("Are you sure you want to delete the import task \"%1\" ?",
                               "Voulez-vous vraiment supprimer la tâche d'importation \"%1\" ?")
                                .arg(ediTaskLabel(*task));
    ConfirmOptions options;
    options.cancelText = tx("Cancel", "Annuler");
    options.confirmText = tx("Yes", "Oui");
    QPointer<ImportEdiSettingsView> self(this);
    // The question is answered later, when the selection or the task list may have changed. The
    // copy makes sure that the task named in the question is the one deleted.
    const ImportTask chosen = *task;
    DialogHelper::confirm(this, message, tx("Confirm deletion", "Confirmer la suppression"), options)
        .then(this, [self, chosen](std::optional<bool> yes) {
            if (self && yes == true)
                self->deleteConfirmed(chosen);
        });
}

void ImportEdiSettingsView::deleteConfirmed(const ImportTask &task)
{
    QPointer<ImportEdiSettingsView> self(this);
    const auto answered = ImportService::deleteImportTaskAsync(task.id).then(this, [self](const ZavoResponseDTO<bool> &envelope) {
        if (!self)
            return;
        if (!changeMade(envelope, self.data(), true))
            return;
        // Set before the reread, because tasksChanged() uses it once the new list has arrived to
        // decide whether the selection must move back to the first task.
        self->m_afterDeletion = true;
        self->m_result.reset();
        self->m_notifier->loadImportTasks(self.data());
        ediSuccessNotice(self.data(), tx("Task successfully deleted.", "Tâche supprimée avec succès."));
    });
    SettingProvider::holdOnPageOf(this, answered);
}

// Runs the selected task, or only simulates it. A simulation starts at once; a real import starts
// from the answer to a question. The task id is taken now, so a later change of selection does not
// redirect the run.
void ImportEdiSettingsView::executeTask(bool simulate)
{
    const std::optional<ImportTask> task = selectedTask();
    if (!task || m_running)
        return;
    const qint64 taskId = task->id;
    QPointer<ImportEdiSettingsView> self(this);
    const auto start = [self, taskId, simulate] {
        // Checked a second time because the real import gets here only after the confirmation, and
        // the view may be gone or another run may have begun by then.
        if (!self || self->m_running)
            return;
        self->m_running = true;
        // The previous outcome is dropped before the card is redrawn, so an old result does not
        // stand beside the new run.
        self->m_result.reset();
        self->refreshRunCard();
        ImportService::executeImportTaskAsync(taskId, simulate)
            .then(self.data(), [self, taskId, simulate](const ZavoResponseDTO<ImportTaskExecutionResult> &envelope) {
                if (!self)
                    return;
                // Called for a failed answer too, with an empty result. Returning early on failure
                // would leave m_running set and both buttons disabled.
                self->runFinished(taskId, simulate, changeAnswer(envelope, self.data(), true));
            });
    };
    if (simulate) {
        start();
        return;
    }
    // The real import creates documents: it is asked for first.
    ConfirmOptions options;
    options.cancelText = tx("Cancel", "Annuler");
    options.confirmText = tx("Yes", "Oui");
    DialogHelper::confirm(this,
                          tx("Do you really want to import the files of the task \"%1\" ?",
                             "Voulez-vous vraiment importer les fichiers de la tâche \"%1\" ?")
                              .arg(ediTaskLabel(*task)),
                          tx("Confirm the execution", "Confirmer l'exécution"),
                          options)
        .then(this, [start](std::optional<bool> yes) {
            if (yes == true)
                start();
        });
}

// Ends a run: unlocks the buttons, keeps the outcome and announces it. An empty result means that
// the run gave no outcome, so only the unlocking and redrawing take place.
void ImportEdiSettingsView::runFinished(qint64 taskId,
                                        bool simulate,
                                        const std::optional<ImportTaskExecutionResult> &result)
{
    m_running = false;
    m_result = result;
    // Has to come before refreshRunCard(), which sets it to true at once if the task that ran is
    // still selected. In the other order an outcome already on screen would count as unseen.
    m_resultSeen = false;
    if (m_result)
        m_result->taskId = taskId;
    refreshRunCard();
    if (!result)
        return;
    const ImportRunCounts counts = importRunCounts(*result);
    const ToastKind kind = importRunNoticeKind(counts);
    const QString title = kind == ToastKind::success ? tx("Success", "Succès")
                          : kind == ToastKind::warning ? tx("Warning", "Attention")
                                                       : tx("Error", "Erreur");
    // The notice appears whichever task is selected, so a run that ends while another task is open
    // is still announced.
    DialogHelper::showNotification(this, title, kind, importRunNotice(counts, simulate));
    // A run moves the task's last execution.
    if (!simulate)
        m_notifier->loadImportTasks(this);
}

// The dialog creates the task itself; the list is read again only when it reports true, so closing
// it without a creation costs no request.
void ImportEdiSettingsView::addTask()
{
    QPointer<ImportEdiSettingsView> self(this);
    openSettingsCreationDialog(this,
                               tx("Create an import task", "Créer une tâche d'importation"),
                               new ImportTaskCreateDialog)
        .then(this, [self](std::optional<bool> created) {
            if (self && created == true)
                self->m_notifier->loadImportTasks(self.data());
        });
}

void ImportEdiSettingsView::showHistory()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Edi history", "Historique des tâches EDI"),
                                  std::nullopt,
                                  AuditScopes::importTasks());
}

} // namespace zavo
