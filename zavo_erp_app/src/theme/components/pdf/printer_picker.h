#pragma once

#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

// Lets the user choose one of the installed printers in a dialog titled
// `title`; none when the user cancels. The default printer is proposed first.
QFuture<std::optional<QString>> pickPrinter(QWidget *context, const QString &title);

using PrinterPicker
    = std::function<QFuture<std::optional<QString>>(QWidget *context, const QString &title)>;

} // namespace zavo
