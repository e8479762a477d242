#include "helpers/order_source_helper.h"

#include "l10n/tx.h"

#include <array>

namespace zavo {

namespace {
struct SourceEntry
{
    const char *code;
    const char *english;
    const char *french;
    QRgb color;
};

constexpr std::array<SourceEntry, 6> kSources{{
    {"MANUAL", "Manual", "Manuelle", 0xFF607D8B},
    {"B2B", "B2B site", "Site B2B", 0xFF3B82F6},
    {"EDI", "EDI", "EDI", 0xFFEAB308},
    {"AI", "AI", "IA", 0xFFA855F7},
    {"CRM", "CRM", "CRM", 0xFFFF9800},
    {"IMPORT", "Import", "Import", 0xFF1E40AF},
}};

const SourceEntry *exactEntry(const QString &code)
{
    for (const SourceEntry &entry : kSources)
        if (code == QLatin1String(entry.code))
            return &entry;
    return nullptr;
}
} // namespace

QString OrderSourceHelper::getSourceLabel(const std::optional<QString> &source)
{
    if (!source || source->isEmpty())
        return QString();
    const SourceEntry *entry = exactEntry(*source);
    if (!entry)
        entry = exactEntry(source->section(QLatin1Char('.'), -1));
    return entry ? tx(entry->english, entry->french) : QStringLiteral("N/A");
}

QRgb OrderSourceHelper::getSourceColor(const std::optional<QString> &source)
{
    const SourceEntry *entry = source ? exactEntry(*source) : nullptr;
    return entry ? entry->color : QRgb(0x00000000);
}

} // namespace zavo
