#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// The two states of a lot; the code is what a lot's `state` and the lot
// filter's `state` hold.
enum class LotStateEnum { settled, active };

// "0" settled, "1" active.
QString lotStateCode(LotStateEnum state);
// The state of a code, compared exactly; nothing for another code.
std::optional<LotStateEnum> lotStateFromCode(const QString &code);
// "Soldé", "Actif" (the same in both languages).
QString lotStateLabel(LotStateEnum state);
// In the order the state choices list them: settled, then active.
const QList<LotStateEnum> &lotStates();

QString toString(LotStateEnum value);

} // namespace zavo
