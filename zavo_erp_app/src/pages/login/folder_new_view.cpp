#include "pages/login/folder_new_view.h"

#include "components/add_folder_form.h"
#include "core/zavo_config.h"
#include "helpers/dialog_helper.h"
#include "services/app_config.h"
#include "services/settings_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>

namespace zavo {

QFuture<std::optional<Folder>> FolderNewView::open(QWidget *context, bool firstStart, QPointer<QWidget> *content)
{
    CustomDialogOptions options;
    options.barrierDismissible = !firstStart;
    auto *form = new AddFolderForm(nullptr, firstStart);
    options.initialFocus = form->nameField();
    if (content)
        *content = form;
    // The application object outlives every page: a folder typed in is kept
    // even when the page that asked is gone.
    return DialogHelper::custom<Folder>(context, nullptr, form, options)
        .then(QCoreApplication::instance(), [](std::optional<Folder> folder) {
            if (folder)
                addFolder(*folder);
            return folder;
        });
}

void FolderNewView::addFolder(Folder folder)
{
    folder.isUp = false;
    AppConfig::folders().append(folder);
    if (!AppConfig::getFolder())
        ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt, folder.zavoId));
    if (const std::optional<QString> error = SettingsService::saveAppConfig())
        qWarning().noquote() << "[APP] folder not saved:" << *error;
}

} // namespace zavo
