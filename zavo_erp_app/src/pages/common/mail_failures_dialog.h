#pragma once

// The mails a batch run could not send, one "<id>: <reason>" line each, in a
// dialog the run awaits before it goes on to print.
#include <QFuture>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class QWidget;

namespace zavo {

using MailFailures = QList<std::pair<qint64, QString>>;

// `listName` names the scrolled list, which tests and walks look up.
QFuture<std::optional<QVariant>> showMailFailures(QWidget *context,
                                                  const QString &title,
                                                  const MailFailures &failures,
                                                  const QString &listName);

} // namespace zavo
