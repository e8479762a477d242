#pragma once

// Bodies that add or change a line of a purchase document; encoded only.
// The rank of a line never travels here (`position` stays null): it has its
// own update.
#include "models/arrival/arrival_detail.h"
#include "models/json/zavo_date_time.h"
#include "models/stock/lot.h"

#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// POST "/Arrival/Detail/New".
struct NewArrivalDetail
{
    qint64 headerId = 0;
    std::optional<qint64> position;     // never filled
    qint64 productId = 0;               // 0 on a comment line
    std::optional<QString> commentCode; // the "*" code of a comment line
    QString status;                     // "Q", "N", or "C" to add the line as received
    QString label1;
    QString label2;
    std::optional<QString> supplierLot;
    std::optional<QString> supplierProductReference;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0; // net of the tare
    double volume = 0;
    double priceEntry = 0;
    bool isFree = false;
    double discount = 0;
    QString entryMode = QStringLiteral("UNIT"); // every new line is sent so
    std::optional<ZavoDateTime> durationDate;
    std::optional<qint64> originId;
    qint64 warehouseId = 0;
    std::optional<QList<LotAttribute>> attributes;
    QString fiscalStatus = QStringLiteral("STANDARD");

    // The body that stores the working line `line` (id 0) with `status`. It
    // carries the line's free flag, so a free line stays free.
    static NewArrivalDetail fromDetail(const ArrivalDetail &line, const QString &status);

    bool operator==(const NewArrivalDetail &) const = default;
};

// PUT "/Arrival/Detail/Update": change a line, or confirm its reception ("C").
struct UpdateArrivalDetail
{
    qint64 detailId = 0;
    std::optional<qint64> position; // never filled
    qint64 productId = 0;
    QString status;
    QString label1;
    QString label2;
    std::optional<QString> supplierLot;
    std::optional<QString> supplierProductReference;
    double tare = 0;
    double box = 0;
    double unit = 0;
    double weight = 0; // net of the tare
    double volume = 0;
    double priceEntry = 0;
    bool isFree = false;
    double discount = 0;
    QString entryMode;
    std::optional<ZavoDateTime> durationDate;
    std::optional<qint64> originId;
    std::optional<qint64> warehouseId;
    std::optional<QList<LotAttribute>> attributes;
    QString fiscalStatus;

    // The body that saves the edited line `line` (its own fields) with
    // `status` and `entryMode`. It carries the line's free flag, so a free
    // line stays free when it is edited or confirmed.
    static UpdateArrivalDetail fromDetail(const ArrivalDetail &line,
                                          const QString &status,
                                          const QString &entryMode = QStringLiteral("UNIT"));

    // The body that confirms an ordered ("N") line as ordered: the order
    // snapshot's quantities, price, discount, fiscal status and free flag,
    // with the line's own tare. The ordered weight is already net, as every
    // stored weight: it is sent unchanged.
    static UpdateArrivalDetail confirmAsOrdered(const ArrivalDetail &line);

    bool operator==(const UpdateArrivalDetail &) const = default;
};

QString toString(const NewArrivalDetail &value);
QString toString(const UpdateArrivalDetail &value);

} // namespace zavo
