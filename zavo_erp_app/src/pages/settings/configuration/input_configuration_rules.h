#pragma once

// The rules of the input settings that need no widget: the code pattern of
// new suppliers, customers and products ("{CL}{100:6}{}"), the invoice
// reference lengths, and which choice a drop-down shows.
#include "pages/settings/configuration/configuration_rules.h"

#include <QStringList>

#include <optional>

namespace zavo::InputConfiguration {

struct CodePattern
{
    QString prefix, base, length, suffix;
    bool operator==(const CodePattern &) const = default;
};

// The four parts of a stored pattern; all empty for any other text.
CodePattern parsePattern(const QString &stored);
// The pattern to store, the length written without leading zeros; none when
// the base or length is missing, the length is shorter than the base or a
// code would pass 15 characters.
std::optional<QString> storedPattern(const CodePattern &parts);
// The trimmed length to store; none when it is missing, below 1, or the
// prefix and the length pass 50 characters.
std::optional<QString> invoiceLength(const QString &prefix, const QString &length);

// The edited value of the key, else its loaded value when not blank, else
// its default when not blank (when `useDefault`), else `fallback`.
QString shownValue(const EditedValues &edited,
                   const QList<Configuration> &rows,
                   const QString &key,
                   const QString &fallback,
                   bool useDefault = true);

// The data regions offered, the default first.
const QStringList &timeZones();

} // namespace zavo::InputConfiguration
