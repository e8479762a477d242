#pragma once

// The add-folder dialog of the sign-in screens. A folder added there joins the
// current environment's list, counts as down until it is probed, becomes the
// selected folder when none is selected, and is saved at once.
#include "components/add_folder_form.h"
#include "models/core/folder.h"

#include <QFuture>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zavo {

class StartUpPrompts;

class FolderNewView
{
public:
    FolderNewView() = delete;

    // `firstStart`: opened because the environment has no folder; then only
    // adding a folder closes it. Otherwise a click outside closes it too.
    // Finishes with the folder added, or nothing.
    // `content`, when given, tracks the dialog's content (to close it with
    // DialogHelper::close).
    // `leave`, when given, is a way out of a first-start dialog that adds
    // nothing (the other environment): its button, and Escape when `byEscape`,
    // run it after closing the dialog.
    struct Leave
    {
        QString text;
        std::function<void()> action;
        bool byEscape = false;
    };
    // `offer`, when given, fills the fields in.
    static QFuture<std::optional<Folder>> open(QWidget *context,
                                               bool firstStart,
                                               QPointer<QWidget> *content = nullptr,
                                               std::optional<Leave> leave = std::nullopt,
                                               const std::optional<FolderOffer> &offer
                                               = std::nullopt);

    // The folder a process was started with, which the first start of the
    // production environment offers: its identifier (also its name) in
    // ZAVO_FIRST_FOLDER and its server's address in ZAVO_FIRST_FOLDER_API
    // (scripts/run names the local server's demo folder). Nothing unless both
    // are set.
    static constexpr const char *kFirstFolderVariable = "ZAVO_FIRST_FOLDER";
    static constexpr const char *kFirstFolderApiVariable = "ZAVO_FIRST_FOLDER_API";
    static std::optional<FolderOffer> startedWithFolder();

    // What adding does: append, select when nothing is selected, save; a
    // failed save is told over `context` (the folder stays for the session).
    static void addFolder(Folder folder, QWidget *context = nullptr);

    // The start-up run's prompts over `context`: this dialog for a first
    // folder, a warning notice for a reset folder list. With `switchEnvironment`
    // the first-folder dialog offers to go to the other environment instead
    // (the function is given that environment's name).
    static std::unique_ptr<StartUpPrompts> startUpPrompts(
        QWidget *context, std::function<void(const QString &)> switchEnvironment = {});
};

} // namespace zavo
