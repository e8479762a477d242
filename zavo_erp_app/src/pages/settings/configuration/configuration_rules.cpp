/*
 * Compares edited texts with loaded configuration rows and turns typed numbers into the text to
 * store. Lookups go through Configuration::get, so that each change rule can either tell a missing
 * row from a row without a value or treat both as empty text.
 */
#include "pages/settings/configuration/configuration_rules.h"

#include <algorithm>

namespace zavo {

namespace {

// Spaces around the number are ignored: " 12 " reads as 12, while "", "1.5" and a number too large
// for qlonglong give nothing.
std::optional<qlonglong> wholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(number) : std::nullopt;
}

QString heldBetween(qlonglong number, qlonglong low, qlonglong high)
{
    return QString::number(std::clamp(number, low, high));
}

} // namespace

bool configurationChanged(ConfigurationChangeRule rule,
                          const EditedValues &edited,
                          const QList<Configuration> &rows)
{
    switch (rule) {
    case ConfigurationChangeRule::loadedRowsFirst:
        // An optional without value never equals a text, so an edit to "" on a row without value
        // counts as changed here.
        return std::any_of(rows.cbegin(), rows.cend(), [&](const Configuration &row) {
            const auto found = edited.constFind(row.key);
            return found != edited.cend() && row.value != std::optional<QString>(*found);
        });
    case ConfigurationChangeRule::editedKeysFirst:
        // An edit to "" on a key without a row compares equal and is no change; under
        // editedKeysAbsentRowsCount the same edit is one.
        for (auto it = edited.cbegin(); it != edited.cend(); ++it)
            if (configurationValue(rows, it.key()).value_or(QString()) != it.value())
                return true;
        return false;
    case ConfigurationChangeRule::editedKeysAbsentRowsCount:
        for (auto it = edited.cbegin(); it != edited.cend(); ++it) {
            const auto row = Configuration::get(rows, it.key());
            if (!row || row->value != std::optional<QString>(it.value()))
                return true;
        }
        return false;
    }
    return false;
}

std::optional<QString> configurationValue(const QList<Configuration> &rows, const QString &key)
{
    const auto row = Configuration::get(rows, key);
    return row ? row->value : std::nullopt;
}

QString configurationHint(const QList<Configuration> &rows, const QString &key)
{
    const auto row = Configuration::get(rows, key);
    return row ? row->defaultValue.value_or(QString()) : QString();
}

bool onWhenExactlyTrue(const std::optional<QString> &value)
{
    // The match is case-sensitive: "True" reads as off, and so does a missing value.
    return value == QStringLiteral("true");
}

bool onUnlessExactlyFalse(const std::optional<QString> &value)
{
    return value != QStringLiteral("false");
}

QString committedCopies(const QString &text)
{
    // "abc" gives "1", "0" gives "1" and "250" gives "99".
    return heldBetween(wholeNumber(text).value_or(1), 1, 99);
}

QString committedHistoryDelay(const QString &text)
{
    const auto number = wholeNumber(text);
    return number ? heldBetween(*number, 1, 3650) : QString();
}

QString committedAccountSize(const QString &text)
{
    const auto number = wholeNumber(text);
    // Only a readable number is rewritten: "20" becomes "15" and " 7 " becomes "7", while "" and
    // "abc" come back untouched.
    return number ? heldBetween(*number, 2, 15) : text;
}

} // namespace zavo
