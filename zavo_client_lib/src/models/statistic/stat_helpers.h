#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The most characters the server takes of a dashboard's or folder's name.
inline constexpr int kStatNameLength = 200;

// The stored measure list of a widget: paths joined by ",", the row count
// written "__COUNT__". Decoding keeps empty pieces and does not trim.
QList<QString> decodeValueFieldCsv(const std::optional<QString> &text);
QString encodeUiListToStoredCsv(const QList<QString> &list);

} // namespace zavo
