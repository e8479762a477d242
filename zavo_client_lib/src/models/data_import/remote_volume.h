#pragma once

#include "models/common/search_paging.h"
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// A file store the server opens for import tasks. The password travels only
// in the JSON bodies; the text forms leave it out.
struct RemoteVolume
{
    qint64 id = 0;
    QString code;
    QString name;
    std::optional<QString> complements;
    bool actif = true; // when absent or null
    QString protocol;  // "LOCAL" or "SFTP"
    std::optional<QString> host;
    std::optional<qint64> port;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> path;

    bool operator==(const RemoteVolume &) const = default;
};

struct RemoteVolumeCreate
{
    QString code;
    QString name;
    std::optional<QString> complements;
    bool actif = true;
    QString protocol;
    std::optional<QString> host;
    std::optional<qint64> port;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> path;

    bool operator==(const RemoteVolumeCreate &) const = default;
};

// The body of an update. The password is sent only when the user typed a new
// one: none keeps the stored password.
struct RemoteVolumeUpdate
{
    qint64 id = 0;
    QString code;
    QString name;
    std::optional<QString> complements;
    bool actif = true;
    QString protocol;
    std::optional<QString> host;
    std::optional<qint64> port;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> path;

    // The update of `edited` (the volume as the form holds it) whose
    // password goes only when it differs from an empty entry.
    static RemoteVolumeUpdate of(const RemoteVolume &edited, const QString &typedPassword);

    bool operator==(const RemoteVolumeUpdate &) const = default;
};

struct RemoteVolumeFilters
{
    int page = 1;
    int take = -1;
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<bool> actif;
    std::optional<QString> protocol;
    std::optional<QString> host;
    std::optional<SortBy> sortBy;

    bool operator==(const RemoteVolumeFilters &) const = default;
};

enum class RemoteVolumeItemType { file, directory };

// One entry of a folder listing of a volume.
struct RemoteVolumeItem
{
    QString name;
    QString fullPath;
    qint64 type = 0; // the server's number for a file or a directory
    qint64 size = 0; // bytes; 0 when absent or null
    std::optional<ZavoDateTime> lastModified;
    std::optional<ZavoDateTime> created;
    std::optional<QString> permissions;
    std::optional<QString> owner;
    std::optional<QString> group;
    bool isHidden = false;

    // The local server numbers a file 0 and a directory 1.
    RemoteVolumeItemType kind() const
    {
        return type == 1 ? RemoteVolumeItemType::directory : RemoteVolumeItemType::file;
    }

    bool operator==(const RemoteVolumeItem &) const = default;
};

QString toString(const RemoteVolume &value);
QString toString(const RemoteVolumeCreate &value);
QString toString(const RemoteVolumeUpdate &value);
QString toString(const RemoteVolumeFilters &value);
QString toString(const RemoteVolumeItem &value);
QString toString(RemoteVolumeItemType value);

} // namespace zavo
