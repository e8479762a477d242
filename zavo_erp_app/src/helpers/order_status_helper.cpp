#include "helpers/order_status_helper.h"

#include "l10n/tx.h"
#include "styles/zavo_palette.h"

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

constexpr StatusEntry kInvoiced{"", "Invoiced", "Facturée", Palette::kGreen};
constexpr std::array<StatusEntry, 6> kStatuses{{
    {"Q", "Quotes", "Devis", Palette::kRed},
    {"O", "Ordered", "Commandée", Palette::kYellow},
    {"P", "In progress", "En cours", Palette::kBrown},
    {"C", "Confirmed", "Confirmée", Palette::kBlue},
    {"V", "Validated", "Validé", Palette::kPurple},
    {"L", "Legacy", "Legacy", Palette::kNavy},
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
    return entry ? entry->color : QRgb(Palette::kTransparent);
}

} // namespace zavo
