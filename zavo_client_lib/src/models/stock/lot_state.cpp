/*
 * Translates lot states to and from their codes, labels and names through one table, indexed by
 * enumerator value or searched by code.
 */
#include "models/stock/lot_state.h"

namespace zavo {

namespace {

struct LotStateEntry
{
    LotStateEnum state;
    const char *code;
    const char *label;
    const char *name;
};

// Rows must follow enumerator order because int(state) is the index: active is 1 and reads the
// second row.
constexpr LotStateEntry kLotStates[] = {
    {LotStateEnum::settled, "0", "Soldé", "settled"},
    {LotStateEnum::active, "1", "Actif", "active"},
};

} // namespace

QString lotStateCode(LotStateEnum state)
{
    return QLatin1String(kLotStates[int(state)].code);
}

std::optional<LotStateEnum> lotStateFromCode(const QString &code)
{
    for (const LotStateEntry &entry : kLotStates)
        if (code == QLatin1String(entry.code))
            return entry.state;
    return std::nullopt;
}

QString lotStateLabel(LotStateEnum state)
{
    // The label holds an accented letter in UTF-8, which a Latin-1 conversion would garble.
    return QString::fromUtf8(kLotStates[int(state)].label);
}

const QList<LotStateEnum> &lotStates()
{
    // This list is separate from the table, so a new state must be added to both.
    static const QList<LotStateEnum> all{LotStateEnum::settled, LotStateEnum::active};
    return all;
}

QString toString(LotStateEnum value)
{
    return QStringLiteral("LotStateEnum.") + QLatin1String(kLotStates[int(value)].name);
}

} // namespace zavo
