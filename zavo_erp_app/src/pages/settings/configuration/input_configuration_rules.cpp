/*
 * Converts code patterns between stored text and their four parts, checks lengths before they are
 * stored, and picks the value a control shows. The functions keep no state between calls and
 * report a refused input as an empty optional, leaving the caller to show the error.
 */
#include "pages/settings/configuration/input_configuration_rules.h"

#include <QRegularExpression>

namespace zavo::InputConfiguration {

namespace {
constexpr int kLongestCode = 15;
constexpr int kLongestInvoiceReference = 50;

// Text that is no number, or one too large for an int, gives no value. Leading zeros are accepted:
// "006" gives 6.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
} // namespace

CodePattern parsePattern(const QString &stored)
{
    // The colon is optional, so "{CL}{100}{}" still yields the base "100", with an empty length.
    static const QRegularExpression shape(QStringLiteral(R"(\{([^}]*)\}\{([^:]*):?([^}]*)\}\{([^}]*)\})"));
    const QRegularExpressionMatch match = shape.match(stored);
    if (!match.hasMatch())
        return {};
    return {match.captured(1), match.captured(2), match.captured(3), match.captured(4)};
}

std::optional<QString> storedPattern(const CodePattern &parts)
{
    const QString base = parts.base.trimmed();
    const QString lengthText = parts.length.trimmed();
    if (base.isEmpty() || lengthText.isEmpty())
        return std::nullopt;
    const std::optional<int> length = wholeNumber(lengthText);
    // With "CL", "100" and "6" the code takes 2 + 6 + 0 = 8 characters and passes. A length of 2
    // is refused, being shorter than the base, and so is 14, which makes 16.
    if (!length || *length < base.size()
        || parts.prefix.size() + *length + parts.suffix.size() > kLongestCode)
        return std::nullopt;
    return QStringLiteral("{%1}{%2:%3}{%4}").arg(parts.prefix, base, QString::number(*length), parts.suffix);
}

std::optional<QString> invoiceLength(const QString &prefix, const QString &length)
{
    const QString trimmed = length.trimmed();
    const std::optional<int> value = trimmed.isEmpty() ? std::nullopt : wholeNumber(trimmed);
    // With the prefix "FA" a length of 48 is accepted, 2 + 48 being exactly 50, and 49 is refused.
    if (!value || *value < 1 || prefix.size() + *value > kLongestInvoiceReference)
        return std::nullopt;
    return trimmed;
}

QString shownValue(const EditedValues &edited,
                   const QList<Configuration> &rows,
                   const QString &key,
                   const QString &fallback,
                   bool useDefault)
{
    // Presence decides, not content: a value the user emptied is returned empty instead of falling
    // back to the loaded one.
    if (edited.contains(key))
        return edited.value(key);
    const std::optional<QString> value = configurationValue(rows, key);
    if (value && !value->trimmed().isEmpty())
        return *value;
    const QString hint = useDefault ? configurationHint(rows, key) : QString();
    return hint.trimmed().isEmpty() ? fallback : hint;
}

const QStringList &timeZones()
{
    static const QStringList zones{"Europe/Paris",       "Europe/Brussels",    "Europe/Luxembourg",
                                   "Europe/Madrid",      "Europe/Lisbon",      "Europe/London",
                                   "America/Guadeloupe", "America/Martinique", "America/Cayenne",
                                   "Indian/Reunion",     "Pacific/Noumea",     "UTC"};
    return zones;
}

} // namespace zavo::InputConfiguration
