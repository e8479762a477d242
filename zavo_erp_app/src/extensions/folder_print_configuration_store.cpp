/*
 * Keeps the print configurations in one process-wide list of users, each with a list of folders,
 * and converts it to and from JSON. Every method works on the list returned by store(), so a
 * change is seen by the next call anywhere. Lookups are linear and compare the ids exactly. There
 * is no locking, so callers must not use it from several threads at once.
 */
#include "extensions/folder_print_configuration_store.h"

#include "models/json/json_fwd.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zavo {

QList<QPair<QString, FolderPrintConfigurationStore::Folders>> &FolderPrintConfigurationStore::store()
{
    // Created on the first call and kept until the program ends, so no other static object can
    // find it unconstructed.
    static QList<QPair<QString, Folders>> instance;
    return instance;
}

nlohmann::ordered_json FolderPrintConfigurationStore::getAllAsMap()
{
    auto all = nlohmann::ordered_json::object();
    for (const auto &[user, folders] : store()) {
        auto byFolder = nlohmann::ordered_json::object();
        for (const auto &[folder, configuration] : folders)
            byFolder[folder.toStdString()] = json::encode(configuration);
        all[user.toStdString()] = std::move(byFolder);
    }
    return all;
}

void FolderPrintConfigurationStore::loadFromMap(const nlohmann::json &map)
{
    auto &users = store();
    // Emptied before the type check: a map that is not an object leaves an empty store, not the
    // previous one.
    users.clear();
    if (!map.is_object())
        return;
    for (const auto &[user, value] : map.items()) {
        if (!value.is_object())
            continue;
        const QString userId = QString::fromStdString(user);
        Folders folders;
        for (const auto &[folder, entry] : value.items()) {
            if (!entry.is_object())
                continue;
            const QString folderId = QString::fromStdString(folder);
            try {
                // The try block covers a single folder, so a decoding exception loses that entry
                // and the loop goes on.
                folders.append({folderId, json::decode<FolderPrintConfiguration>(entry)});
            } catch (const std::exception &error) {
                qDebug().noquote()
                    << QStringLiteral("Erreur lors du chargement de la config d'impression pour ")
                           + userId + QLatin1Char('/') + folderId + QStringLiteral(": ")
                           + QString::fromUtf8(error.what());
            }
        }
        // Appending without a lookup is enough because the keys of a JSON object are unique. A
        // user whose folders were all skipped is still filed, with an empty list.
        users.append({userId, std::move(folders)});
    }
}

void FolderPrintConfigurationStore::setPrintConfiguration(
    const QString &userId, const QString &folderId, const FolderPrintConfiguration &configuration)
{
    auto &users = store();
    auto user = std::find_if(users.begin(), users.end(), [&](const auto &entry) {
        return entry.first == userId;
    });
    if (user == users.end()) {
        users.append({userId, {}});
        // Appending may move the list's storage and invalidate iterators, so the new user is taken
        // afresh from the end.
        user = users.end() - 1;
    }
    auto &folders = user->second;
    auto folder = std::find_if(folders.begin(), folders.end(), [&](const auto &entry) {
        return entry.first == folderId;
    });
    if (folder == folders.end())
        folders.append({folderId, configuration});
    else
        folder->second = configuration;
}

std::optional<FolderPrintConfiguration> FolderPrintConfigurationStore::configurationFor(
    const QString &userId, const QString &folderId)
{
    for (const auto &[user, folders] : store())
        if (user == userId)
            for (const auto &[folder, configuration] : folders)
                if (folder == folderId)
                    return configuration;
    return std::nullopt;
}

void FolderPrintConfigurationStore::clear()
{
    store().clear();
}

} // namespace zavo
