#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zavo {

// A day or a moment as the server files it ("2026-12-18",
// "2026-12-18T00:00:00.000", "2026-12-23T10:00:04.665115Z"), in local time: a
// moment filed with its offset reads in local time, one without and a day
// (at midnight) as written. None for any other text.
std::optional<QDateTime> storedMoment(const QString &text);

// The same, as the application writes it: "dd/MM/yyyy HH:mm", or the day
// alone at midnight. None for any other text.
std::optional<QString> storedMomentText(const QString &text);

} // namespace zavo
