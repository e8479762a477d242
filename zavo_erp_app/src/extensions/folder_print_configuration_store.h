#pragma once

// The direct-printing settings of this computer, per signed-in user and per
// data folder: the "printerConfigurations" member of the local configuration.
#include "models/printing/folder_print_configuration.h"

#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace zavo {

class FolderPrintConfigurationStore
{
public:
    FolderPrintConfigurationStore() = delete;

    // The serialised form of the whole store: {user: {folder: configuration}},
    // users and folders in insertion order. A new value: later changes do not reach it.
    static nlohmann::ordered_json getAllAsMap();
    // Replaces the whole store by a serialised form. Entries that are not JSON
    // objects are skipped; a folder entry that fails to decode is skipped with a
    // debug line, and its siblings load.
    static void loadFromMap(const nlohmann::json &map);
    // Files one folder's configuration under one user, replacing any earlier one.
    static void setPrintConfiguration(const QString &userId,
                                      const QString &folderId,
                                      const FolderPrintConfiguration &configuration);

    static std::optional<FolderPrintConfiguration> configurationFor(const QString &userId,
                                                                    const QString &folderId);
    static void clear();

private:
    using Folders = QList<QPair<QString, FolderPrintConfiguration>>;
    static QList<QPair<QString, Folders>> &store();
};

} // namespace zavo
