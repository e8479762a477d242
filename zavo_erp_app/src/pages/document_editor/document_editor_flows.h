#pragma once
// The conversations both document editors hold the same way: the header
// save under the loading overlay, the quit question asked once at a time and
// the deletion of the open document.
#include <QFuture>

#include <functional>

class QWidget;

namespace zavo::DocumentEditorKit {

// Saves the header under the loading overlay: `send` says whether the server
// took it; then the document is read again with `reload`. A refused save
// re-reads nothing, so the edits stay on screen. `finished` hears the outcome
// while the page lives; the overlay is released on every road.
QFuture<bool> saveHeader(QWidget *page,
                         std::function<QFuture<bool>()> send,
                         std::function<QFuture<void>()> reload,
                         std::function<void(bool saved)> finished);

// Starts the quit question on the next turn of the event loop, one at a time
// (`*quitting` is set while it is open); `close` runs once the user agreed.
void startQuit(QWidget *page, bool *quitting, std::function<QFuture<bool>()> confirm, std::function<void()> close);

// "Voulez-vous supprimer la commande ?" then, on "Oui", `send` under the
// loading overlay; once the user has read that the document is gone, `close`.
void deleteDocument(QWidget *page, std::function<QFuture<bool>()> send, std::function<void()> close);

} // namespace zavo::DocumentEditorKit
