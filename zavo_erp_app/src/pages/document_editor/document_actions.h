#pragma once
// What the sales and purchase editors' "Actions" menus share: the menu under
// the button, a status change run under the loading overlay (asked first when
// it cannot be undone lightly), the delivery date asked before a copy and the
// document's change history.
#include "models/zavo_dto/zavo_response_dto.h"
#include "services/audit/audit_service.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

struct ActionItem;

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

// The date dialog titled `title`; none when it is closed without a date.
QFuture<std::optional<QDateTime>> chooseDate(QWidget *context, const QString &title, const QString &label);

// The document's change history, titled "Historique de la commande" / "Order history".
QFuture<void> showHistory(QWidget *context,
                          qint64 documentId,
                          const QString &region,
                          const QMap<QString, int> &tableOrder,
                          AuditService::Search search,
                          const QString &objectName);

} // namespace DocumentActions

} // namespace zavo
