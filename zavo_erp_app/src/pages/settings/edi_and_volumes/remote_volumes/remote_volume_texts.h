#pragma once

// What the remote volumes tab says of a listing entry and the bodies it
// sends, kept apart from the widgets.
#include "components/formatter/zavo_text_edit_value.h"
#include "models/data_import/remote_volume.h"

#include <QString>

namespace zavo {

// Bytes as "1023 B", "1.5 KB", "1.0 MB" or "2.0 GB": powers of 1024, one
// decimal, a point in every language.
QString remoteVolumeFileSize(qint64 bytes);
// The size of a file above 0 bytes and the local day it was last changed,
// joined by " • ".
QString remoteVolumeFileInfo(const RemoteVolumeItem &item);
// A port text as sent: its whole number, or none when empty or unreadable.
std::optional<qint64> remoteVolumePortOf(const QString &text);
// A port typed as a whole number of at most 5 digits, 0 to 65535.
ZavoTextInputFormatterPtr remoteVolumePortFormatter();

// What the settings card holds of a volume.
struct RemoteVolumeEntries
{
    QString code;
    QString name;
    QString protocol;
    QString username;
    QString password; // typed now; empty keeps the stored one
    QString path;
    QString host;
    QString port;
    QString complements;

    bool operator==(const RemoteVolumeEntries &) const = default;
};

// What the settings card shows of a volume as read: the password empty,
// since the server never sends it back.
RemoteVolumeEntries remoteVolumeEntriesOf(const RemoteVolume &volume);
RemoteVolumeUpdate remoteVolumeUpdateOf(const RemoteVolume &stored, const RemoteVolumeEntries &entries);
RemoteVolumeCreate remoteVolumeCreateOf(const RemoteVolumeEntries &entries);

} // namespace zavo
