#pragma once

// What the day's deliveries page derives from its records: the labels and
// colours of run and order statuses, the colour of each round, the order
// count text, which orders may move, the weekday rule of a transfer and the
// filter of the orders list.
#include "components/data_list/zavo_record_identity.h"
#include "models/delivery/delivery_round.h"
#include "models/delivery/delivery_round_instance.h"
#include "models/delivery/delivery_round_instance_order.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zavo {

// An order row is one document of one run, with or without its log.
template<>
struct ZavoRecordIdentity<DeliveryRoundInstanceOrder>
{
    static bool same(const DeliveryRoundInstanceOrder &a, const DeliveryRoundInstanceOrder &b)
    {
        return a.id == b.id && a.instanceId == b.instanceId && a.headerId == b.headerId;
    }
};

struct DeliveryChipInfo
{
    QString label;
    QColor colour;
};

namespace delivery_today {

inline constexpr QRgb kDelivered = 0xFF22C55E;
inline constexpr QRgb kIncident = 0xFFDC2626;
inline constexpr QRgb kTransferred = 0xFF3B82F6;
inline constexpr QRgb kInProgress = 0xFFEAB308;
inline constexpr QRgb kPending = 0xFF737373;

// The chip of a run's status.
DeliveryChipInfo instanceStatusInfo(const QString &status);
// The badge of an order row; `instanceStatus` is its run's status, used
// while the order has no log yet.
DeliveryChipInfo orderStatusInfo(const DeliveryRoundInstanceOrder &log,
                                 const std::optional<QString> &instanceStatus);

// Round code to colour: the palette entry of each run's position, modulo 8;
// a later run of a code already mapped takes its place.
QHash<QString, QColor> roundColours(const QList<DeliveryRoundInstance> &instances);
// The mapped colour, or the first palette entry.
QColor roundColourFor(const QHash<QString, QColor> &colours, const std::optional<QString> &code);

// "aucune commande", "1 commande", "n commandes" (English alike).
QString ordersCountText(qint64 count);
// The run's round name, else its code, else "—".
QString runTitle(const DeliveryRoundInstance &instance);

// The delivery day of the order's document as the list shows it, "dd/MM/yyyy"
// of the local day (a moment in UTC falls on the local clock's day), or "—".
QString orderDayText(const DeliveryRoundInstanceOrder &log);

// Neither delivered nor already transferred.
bool canTransfer(const DeliveryRoundInstanceOrder &log);
// The round's flag for the date's weekday.
bool roundDeliversOnDate(const DeliveryRound &round, const QDate &date);

// The orders filter of one run (`entry` its id) or of the whole day (entry 0).
DeliveryRoundInstanceOrderFilter ordersFilter(qint64 entry, const QDate &day, bool showTransferred);

// The texts of the transfer notifications and of the weekday warning.
QString transferSuccessText(const QString &roundName, const QDate &date);
QString batchSuccessText(qint64 count, const QString &roundName, const QDate &date);
QString weekdayWarningText(const QString &roundName, const QDate &date);

// A file name the server gives as the save dialog's plain name;
// "document.pdf" when nothing of it is left.
QString plainFileName(const QString &name);

} // namespace delivery_today
} // namespace zavo
