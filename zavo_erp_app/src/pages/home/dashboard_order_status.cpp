#include "pages/home/dashboard_order_status.h"

#include "l10n/tx.h"
#include "styles/zavo_palette.h"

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
    {"Q", "Quote", "Devis", Palette::kRed},
    {"O", "Ordered", "Commandée", Palette::kYellow},
    {"P", "In progress", "En cours", Palette::kPurple},
    {"C", "Confirmed", "Confirmée", Palette::kBlue},
    {"L", "Legacy", "Legacy", Palette::kNavy},
    {"INVOICED", "Invoiced", "Facturée", Palette::kGreen},
    {"V", "Validated", "Validée", Palette::kTransparent},
    {"I", "Invoiced", "Facturée", Palette::kTransparent},
}};
} // namespace

DashboardOrderStatus DashboardOrderStatus::of(const QString &status)
{
    for (const StatusRow &row : kRows)
        if (status == QLatin1String(row.code))
            return {tx(row.english, row.french), QColor::fromRgba(row.colour)};
    return {QStringLiteral("N/A"), QColor::fromRgba(Palette::kTransparent)};
}

} // namespace zavo
