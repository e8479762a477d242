#pragma once

// The time-of-day picker in text-entry mode: a small dialog with the hour and
// minute typed in ("HH:mm"), "OK" and "Annuler". Gives the chosen time, or
// none when cancelled or dismissed.
#include <QFuture>
#include <QTime>

#include <optional>

class QWidget;

namespace zavo {

QFuture<std::optional<QTime>> pickTimeOfDay(QWidget *context, const QTime &initial);

} // namespace zavo
