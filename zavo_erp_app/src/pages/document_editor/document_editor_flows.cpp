#include "pages/document_editor/document_editor_flows.h"

#include "helpers/dialog_helper.h"
#include "helpers/leave_guard.h"
#include "l10n/tx.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zavo::DocumentEditorKit {

QFuture<bool> saveHeader(QWidget *page,
                         std::function<QFuture<bool>()> send,
                         std::function<QFuture<void>()> reload,
                         std::function<void(bool saved)> finished)
{
    QPointer<QWidget> self(page);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(page);
    const auto finish = [self, ticket, finished](bool saved) -> bool {
        DialogHelper::hideLoadingDialog(ticket);
        if (self)
            finished(saved);
        return saved;
    };
    return send()
        .then([self, finish, ticket, reload](bool accepted) -> QFuture<bool> {
            if (!self || !accepted)
                return QtFuture::makeReadyFuture(finish(false));
            return reload()
                .then([finish] { return finish(true); })
                .onCanceled([ticket] {
                    DialogHelper::hideLoadingDialog(ticket);
                    return false;
                });
        })
        .unwrap();
}

void startQuit(QWidget *page, bool *quitting, std::function<QFuture<bool>()> confirm, std::function<void()> close)
{
    if (*quitting)
        return;
    *quitting = true;
    QTimer::singleShot(0, page, [page, quitting, confirm, close] {
        QPointer<QWidget> self(page);
        askBeforeLeaving(confirm)
            .then(page,
                  [quitting, close](bool quit) {
                      *quitting = false;
                      if (quit)
                          close();
                  })
            .onCanceled(page, [self, quitting] {
                if (self)
                    *quitting = false;
            });
    });
}

void deleteDocument(QWidget *page, std::function<QFuture<bool>()> send, std::function<void()> close)
{
    QPointer<QWidget> guard(page);
    DialogHelper::confirm(page,
                          tx("Do you want to delete the order ?", "Voulez-vous supprimer la commande ?"),
                          tx("Delete order ?", "Supprimer la commande ?"))
        .then(page, [guard, send, close](std::optional<bool> answer) {
            if (!guard || !answer.value_or(false))
                return;
            const LoadingTicket ticket = DialogHelper::showLoadingDialog(guard.data());
            send().then([guard, ticket, close](bool deleted) {
                DialogHelper::hideLoadingDialog(ticket);
                if (!guard || !deleted)
                    return;
                DialogHelper::success(guard.data(),
                                      tx("Order deleted successfully.", "Suppression de la commande réussie."),
                                      tx("Delete", "Supprimer"))
                    .then(guard.data(), [guard, close] {
                        if (guard)
                            close();
                    });
            });
        });
}

} // namespace zavo::DocumentEditorKit
