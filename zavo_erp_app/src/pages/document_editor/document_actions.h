#pragma once
// What the sales and purchase editors' "Actions" menus share: the menu under
// the button, a status change run under the loading overlay (asked first when
// it cannot be undone lightly), the delivery date asked before a copy and the
// document's change history, the quote turned into an order, the copy, the
// mail and the header extras saved with the document.
#include "models/zavo_dto/zavo_response_dto.h"
#include "services/audit/audit_scopes.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace zavo {

struct ActionItem;
struct MailViewParameters;
class ZavoDateTime;

namespace DocumentActions {

// Shows the entries under `anchor`; nothing when there are none.
void showMenu(QWidget *anchor, const QList<ActionItem> &items, const QString &objectName);

struct Message
{
    QString text;
    QString title;
};

// One status change of the open document.
struct StatusMove
{
    std::optional<Message> question; // asked first; anything but "Oui" stops
    std::function<QFuture<ZavoResponseDTO<bool>>()> request;
    // The document is re-read once the server said yes, or whatever it said.
    std::function<QFuture<void>()> reload;
    bool reloadAfterFailure = false;
    bool silent = false;              // a refusal shows no notification
    std::function<void()> afterDone;  // once done and re-read, before the message
    std::optional<Message> success;   // shown once done
};

// The server's reply, none when the question was declined or the context
// went away. The overlay is released on every road.
QFuture<std::optional<ZavoResponseDTO<bool>>> run(QWidget *context, StatusMove move);

// True when the reply says the move was made.
bool done(const std::optional<ZavoResponseDTO<bool>> &reply);

// A reply that is neither an error nor true (the server answered false, or
// nothing) made no change: it comes back as a refusal saying so, to be told
// like the server's own. Any other reply comes back as it is.
ZavoResponseDTO<bool> refusedUnlessDone(const ZavoResponseDTO<bool> &reply);

// The date dialog titled `title`; none when it is closed without a date.
QFuture<std::optional<QDateTime>> chooseDate(QWidget *context, const QString &title, const QString &label);

// The document's change history, titled "Historique de la commande" / "Order history".
QFuture<void> showHistory(QWidget *context,
                          qint64 documentId,
                          const AuditScope &scope,
                          const QString &objectName);

// `reload` of `page` while the page lives; a ready future once it is gone.
template<class Page>
std::function<QFuture<void>()> reloading(Page *page, QFuture<void> (Page::*reload)())
{
    QPointer<Page> self(page);
    return [self, reload]() -> QFuture<void> {
        return self ? (self.data()->*reload)() : QtFuture::makeReadyFuture();
    };
}

// Gives `widget` the focus once the dialogs now closing have let it go.
void focusLater(QWidget *widget);

// The quote becomes an order under the loading overlay. The document keeps
// its id: once `request` says yes it is read again with `reload`, then the
// success is told.
QFuture<void> convertQuote(QWidget *context,
                           std::function<QFuture<bool>()> request,
                           std::function<QFuture<void>()> reload);

// Asks the copy's delivery date, then sends `copy` under the loading overlay;
// its answer is the copy's number (none on a refusal, already told). The
// editor stays on the current document.
QFuture<void> duplicate(QWidget *context,
                        std::function<QFuture<std::optional<QString>>(const ZavoDateTime &)> copy);

// The mail dialog for the document to send; nothing when there is none.
QFuture<void> sendMail(QWidget *context, const std::optional<MailViewParameters> &parameters);

// The document mail: the invoice once invoiced, else by status with the type
// "<prefix>_QUOTE", "<prefix>_DELIVERY_NOTE" (`deliveredStatuses`) or
// "<prefix>_ORDER" ("O", "P"); none for a status without a document.
std::optional<MailViewParameters> mailDocument(const QString &prefix,
                                               qint64 documentId,
                                               std::optional<qint64> invoiceId,
                                               const QString &status,
                                               const QStringList &deliveredStatuses);

// Waits for the save of an edited header extra; a refused save still shows
// what the server holds, read again with `reload`.
QFuture<void> reloadIfRefused(QObject *context, QFuture<bool> saved, std::function<QFuture<void>()> reload);

} // namespace DocumentActions

} // namespace zavo
