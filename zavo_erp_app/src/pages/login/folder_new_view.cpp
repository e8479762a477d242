/*
 * Opens the add-folder dialog and stores its answer in the running environment's folder list.
 * open() builds the form and returns the dialog's future; a continuation on it passes a confirmed
 * folder to addFolder(), which marks it as down, selects it if needed and saves. The start-up run
 * reaches the same dialog through the object made by startUpPrompts(), which decides from the
 * current environment what way out and what prefilled values the dialog gets. Widgets that may
 * vanish while an answer is pending are held by QPointer.
 */
#include "pages/login/folder_new_view.h"

#include "components/add_folder_form.h"
#include "core/zavo_config.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "services/application_service.h"
#include "services/settings_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>

namespace zavo {

namespace {

// Answers the start-up run's questions with dialogs and notices over one widget. The run is
// asynchronous, so neither that widget nor the dialog's content is held by plain pointer: either
// may be deleted while this object lives on.
class FolderStartUpPrompts : public StartUpPrompts
{
public:
    FolderStartUpPrompts(QWidget *context, std::function<void(const QString &)> switchEnvironment)
        : m_context(context)
        , m_switchEnvironment(std::move(switchEnvironment))
    {}

    QFuture<std::optional<Folder>> askFirstFolder() override
    {
        // Stays empty when no switch function was given; the first-start dialog then closes by
        // adding a folder or through closeFolderDialog().
        std::optional<FolderNewView::Leave> leave;
        if (m_switchEnvironment) {
            // The dialog is mandatory in this environment only: the other one
            // stays one button (or Escape) away.
            const bool staging = AppConfig::isStaging();
            const QString other = staging ? QStringLiteral("prod") : QStringLiteral("staging");
            // In staging the button reads "Back to PROD", targets "prod" and also answers to
            // Escape; in production it targets "staging" and Escape does nothing. The lambda holds
            // its own copies of the function and the name, so it does not need this object to
            // exist when it runs.
            leave = FolderNewView::Leave{staging ? tx("Back to PROD", "Revenir en PROD")
                                                 : tx("Switch to STAGING", "Passer en STAGING"),
                                         [switchTo = m_switchEnvironment, other] {
                                             switchTo(other);
                                         },
                                         // Escape leads back, never further.
                                         staging};
        }
        // Another environment than the one a process starts in is chosen by
        // hand, for another server: nothing is offered there.
        const std::optional<FolderOffer> offer = AppConfig::isStaging()
                                                     ? std::nullopt
                                                     : FolderNewView::startedWithFolder();
        // open() fills m_folderDialog before it returns and does not keep its address.
        return FolderNewView::open(m_context, true, &m_folderDialog, std::move(leave), offer);
    }
    void closeFolderDialog() override
    {
        if (m_folderDialog)
            DialogHelper::close(m_folderDialog);
    }
    void folderListReset(const QString &error, const QString &backupName) override
    {
        if (!m_context)
            return;
        DialogHelper::showNotification(m_context,
                                       error,
                                       ToastKind::warning,
                                       tx("The folder list could not be read and was reset. The "
                                          "unreadable value is kept as %1.",
                                          "La liste des dossiers était illisible et a été "
                                          "réinitialisée. La valeur illisible est conservée "
                                          "sous %1.")
                                           .arg(backupName));
    }

private:
    QPointer<QWidget> m_context;
    std::function<void(const QString &)> m_switchEnvironment;
    QPointer<QWidget> m_folderDialog; // the dialog's content while it shows
};

} // namespace

QFuture<std::optional<Folder>> FolderNewView::open(QWidget *context,
                                                   bool firstStart,
                                                   QPointer<QWidget> *content,
                                                   std::optional<Leave> leave,
                                                   const std::optional<FolderOffer> &offer)
{
    CustomDialogOptions options;
    options.barrierDismissible = !firstStart;
    auto *form = new AddFolderForm(nullptr, firstStart);
    if (leave)
        form->setLeaveAction(leave->text, leave->action, leave->byEscape);
    if (offer)
        form->offer(*offer);
    options.initialFocus = form->nameField();
    if (content)
        *content = form;
    // The application object outlives every page: a folder typed in is kept
    // even when the page that asked is gone.
    return DialogHelper::custom<Folder>(context, nullptr, form, options)
        .then(QCoreApplication::instance(),
              [asker = QPointer<QWidget>(context)](std::optional<Folder> folder) {
                  // A dialog closed without a folder gives nullopt, which passes through
                  // untouched. The asker is null once the asking widget is gone: the folder is
                  // still stored, but a failed save then raises no notice.
                  if (folder)
                      addFolder(*folder, asker);
                  return folder;
              });
}

std::optional<FolderOffer> FolderNewView::startedWithFolder()
{
    const QString identifier = qEnvironmentVariable(kFirstFolderVariable).trimmed();
    const QString api = qEnvironmentVariable(kFirstFolderApiVariable).trimmed();
    // One variable alone makes no offer, and a value of spaces counts as empty because both are
    // trimmed first.
    if (identifier.isEmpty() || api.isEmpty())
        return std::nullopt;
    return FolderOffer{identifier, identifier, api};
}

void FolderNewView::addFolder(Folder folder, QWidget *context)
{
    // Changes this function's copy; the folder that open() hands to its caller keeps the form's
    // value.
    folder.isUp = false;
    AppConfig::folders().append(folder);
    // An existing selection is kept. With nothing selected, adding a folder with identifier "A1"
    // makes "A1" the configured one.
    if (!AppConfig::getFolder())
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, folder.zavoId));
    // Saved last, so that the new entry and the selection are both in place. An error undoes
    // neither.
    const std::optional<QString> error = SettingsService::saveAppConfig();
    if (error && context)
        DialogHelper::showNotification(context,
                                       tx("The folder was not saved", "Le dossier n'a pas été enregistré"),
                                       ToastKind::error,
                                       *error);
}

std::unique_ptr<StartUpPrompts> FolderNewView::startUpPrompts(
    QWidget *context, std::function<void(const QString &)> switchEnvironment)
{
    return std::make_unique<FolderStartUpPrompts>(context, std::move(switchEnvironment));
}

} // namespace zavo
