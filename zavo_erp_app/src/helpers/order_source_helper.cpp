#include "helpers/order_source_helper.h"

#include "l10n/tx.h"
#include "styles/zavo_palette.h"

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
    {"MANUAL", "Manual", "Manuelle", Palette::kMutedStatus},
    {"B2B", "B2B site", "Site B2B", Palette::kBlue},
    {"EDI", "EDI", "EDI", Palette::kYellow},
    {"AI", "AI", "IA", Palette::kPurple},
    {"CRM", "CRM", "CRM", Palette::kCaution},
    {"IMPORT", "Import", "Import", Palette::kNavy},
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
    return entry ? entry->color : QRgb(Palette::kTransparent);
}

} // namespace zavo
