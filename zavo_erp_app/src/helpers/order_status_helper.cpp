#include "helpers/order_status_helper.h"

#include "l10n/tx.h"

#include <array>

namespace zavo {

namespace {
struct StatusEntry
{
    const char *code;
    const char *english;
    const char *french;
    QRgb color;
};

constexpr StatusEntry kInvoiced{"", "Invoiced", "Facturée", 0xFF22C55E};
constexpr std::array<StatusEntry, 6> kStatuses{{
    {"Q", "Quotes", "Devis", 0xFFDC2626},
    {"O", "Ordered", "Commandée", 0xFFEAB308},
    {"P", "In progress", "En cours", 0xFFA3826C},
    {"C", "Confirmed", "Confirmée", 0xFF3B82F6},
    {"V", "Validated", "Validé", 0xFFA855F7},
    {"L", "Legacy", "Legacy", 0xFF1E40AF},
}};

const StatusEntry *entryFor(const std::optional<QString> &status, bool isInvoiced)
{
    if (isInvoiced)
        return &kInvoiced;
    if (!status)
        return nullptr;
    for (const StatusEntry &entry : kStatuses)
        if (*status == QLatin1String(entry.code))
            return &entry;
    return nullptr;
}
} // namespace

QString OrderStatusHelper::getStatusLabel(const std::optional<QString> &status, bool isInvoiced)
{
    const StatusEntry *entry = entryFor(status, isInvoiced);
    return entry ? tx(entry->english, entry->french) : QString();
}

QRgb OrderStatusHelper::getStatusColor(const std::optional<QString> &status, bool isInvoiced)
{
    const StatusEntry *entry = entryFor(status, isInvoiced);
    return entry ? entry->color : QRgb(0x00000000);
}

} // namespace zavo
