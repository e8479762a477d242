#pragma once

// The pure rules of the configuration sub-views: how edited values are
// compared with the loaded rows, and how typed numbers are held in range.
#include "models/configuration/configuration.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

using EditedValues = QMap<QString, QString>;

enum class ConfigurationChangeRule {
    // Each loaded row with an edited value: changed when the texts differ
    // (a row without value differs from every text); edited keys without a
    // row never count.
    loadedRowsFirst,
    // Each edited key: changed when it differs from its row's value, a
    // missing row or value counting as empty text.
    editedKeysFirst,
    // Each edited key: changed when it has no row, or differs from its
    // row's value (a row without value differs from every text).
    editedKeysAbsentRowsCount,
};

bool configurationChanged(ConfigurationChangeRule rule,
                          const EditedValues &edited,
                          const QList<Configuration> &rows);

// The value of the key's first row, or nothing when the row or value is missing.
std::optional<QString> configurationValue(const QList<Configuration> &rows, const QString &key);
// The default of the key's first row, or empty text: a field's placeholder.
QString configurationHint(const QList<Configuration> &rows, const QString &key);
// Switch readings: on only for exactly "true"; on unless exactly "false".
bool onWhenExactlyTrue(const std::optional<QString> &value);
bool onUnlessExactlyFalse(const std::optional<QString> &value);

// A copy count as committed: unreadable or empty counts as 1, held in 1..99.
QString committedCopies(const QString &text);
// A history depth in days: unreadable or empty gives empty text, else held in 1..3650.
QString committedHistoryDelay(const QString &text);
// An account length: a readable whole number is held in 2..15, any other text stays.
QString committedAccountSize(const QString &text);

} // namespace zavo
