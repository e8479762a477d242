#pragma once

#include "models/core/folder.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zavo {

// The local configuration of one environment: the folders the user works
// with, the one chosen last, and the printer choices per user and folder.
struct AppConfigFile
{
    static constexpr const char *kApplicationName = "ZAVO_ERP";

    QList<Folder> folders;
    QString lastFolderSelected; // zavoId of the folder chosen last; "" for none
    QString applicationName;    // always written as "ZAVO_ERP"
    // user id (as text) -> folder zavoId -> folder print configuration; kept as it came
    QJsonObject printerConfigurations;

    bool operator==(const AppConfigFile &) const = default;

    // The compact JSON text, keys in the order above.
    QString toJsonText() const;
    // Reads a JSON object text; nothing when the text is not one or a field
    // has the wrong type. Absent or null keys take their empty value.
    static std::optional<AppConfigFile> fromJsonText(const QString &text);
};

QString toString(const AppConfigFile &value);

// The document another writer left (`theirs`) with the edits this process
// made since it read or wrote `base`, which led to `ours`: folders added,
// changed or removed, the last folder chosen, printer choices. Where both
// changed the same thing, ours is kept.
AppConfigFile mergeEdits(const AppConfigFile &base,
                         const AppConfigFile &ours,
                         const AppConfigFile &theirs);

} // namespace zavo
