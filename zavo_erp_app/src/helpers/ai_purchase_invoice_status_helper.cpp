#include "helpers/ai_purchase_invoice_status_helper.h"

#include "l10n/tx.h"

#include <array>

namespace zavo {

namespace {

struct AiInvoiceStatusRow
{
    const char *code;
    const char *english;
    const char *french;
    QRgb colour;
};

constexpr std::array kAiInvoiceStatuses{
    AiInvoiceStatusRow{"PENDING", "Pending", "En attente", 0xFF3B82F6},
    AiInvoiceStatusRow{"PROCESSING", "Processing", "En cours", 0xFFFD7F0B},
    AiInvoiceStatusRow{"CREATED", "Order created", "Commande créée", 0xFF00B243},
    AiInvoiceStatusRow{"MANUAL_ACTION_REQUIRED",
                       "Manual action required",
                       "Action manuelle requise",
                       0xFFA855F7},
    AiInvoiceStatusRow{"FAILED", "Failed", "Échec", 0xFFE40F0F},
};

const AiInvoiceStatusRow *aiInvoiceStatusRow(const QString &status)
{
    for (const auto &row : kAiInvoiceStatuses)
        if (status == QLatin1String(row.code))
            return &row;
    return nullptr;
}

} // namespace

QString AiPurchaseInvoiceStatusHelper::getStatusLabel(bool french, const QString &status)
{
    const auto *row = aiInvoiceStatusRow(status);
    if (!row)
        return QString();
    return QString::fromUtf8(french ? row->french : row->english);
}

QString AiPurchaseInvoiceStatusHelper::getStatusLabel(const QString &status)
{
    return getStatusLabel(uiIsFrench(), status);
}

QRgb AiPurchaseInvoiceStatusHelper::getStatusColor(const QString &status)
{
    const auto *row = aiInvoiceStatusRow(status);
    return row ? row->colour : QRgb(0x00000000);
}

const QList<QString> &AiPurchaseInvoiceStatusHelper::statuses()
{
    static const QList<QString> codes = [] {
        QList<QString> out;
        for (const auto &row : kAiInvoiceStatuses)
            out << QString::fromLatin1(row.code);
        return out;
    }();
    return codes;
}

} // namespace zavo
