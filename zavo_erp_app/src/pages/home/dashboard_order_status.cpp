#include "pages/home/dashboard_order_status.h"

#include "l10n/tx.h"

#include <array>

namespace zavo {

namespace {
struct StatusRow
{
    const char *code;
    const char *english;
    const char *french;
    QRgb colour;
};

constexpr std::array<StatusRow, 8> kRows{{
    {"Q", "Quote", "Devis", 0xFFDC2626},
    {"O", "Ordered", "Commandée", 0xFFEAB308},
    {"P", "In progress", "En cours", 0xFFA855F7},
    {"C", "Confirmed", "Confirmée", 0xFF3B82F6},
    {"L", "Legacy", "Legacy", 0xFF1E40AF},
    {"INVOICED", "Invoiced", "Facturée", 0xFF22C55E},
    {"V", "Validated", "Validée", 0x00000000},
    {"I", "Invoiced", "Facturée", 0x00000000},
}};
} // namespace

DashboardOrderStatus DashboardOrderStatus::of(const QString &status)
{
    for (const StatusRow &row : kRows)
        if (status == QLatin1String(row.code))
            return {tx(row.english, row.french), QColor::fromRgba(row.colour)};
    return {QStringLiteral("N/A"), QColor::fromRgba(0x00000000)};
}

} // namespace zavo
