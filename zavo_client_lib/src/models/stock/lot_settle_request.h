#pragma once

// Settling ("0") or reactivating ("1") lots, one warehouse at a time; encoded only.
#include <QList>
#include <QString>

namespace zavo {

struct LotSettleTarget
{
    qint64 lotId = 0;
    qint64 warehouseId = 0; // whose stock of the lot changes state

    bool operator==(const LotSettleTarget &) const = default;
};

// PUT "/Stock/Lot/Settle".
struct LotSettleRequest
{
    QList<LotSettleTarget> targets;
    QString state;

    static LotSettleRequest settle(QList<LotSettleTarget> targets)
    {
        return {std::move(targets), QStringLiteral("0")};
    }
    static LotSettleRequest reactivate(QList<LotSettleTarget> targets)
    {
        return {std::move(targets), QStringLiteral("1")};
    }

    bool operator==(const LotSettleRequest &) const = default;
};

QString toString(const LotSettleTarget &value);
QString toString(const LotSettleRequest &value);

} // namespace zavo
