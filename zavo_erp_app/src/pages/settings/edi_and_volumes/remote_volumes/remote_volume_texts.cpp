/*
 * Turns a volume record into the plain texts of the settings card and turns such texts back into
 * the update and creation bodies. An absent optional value and an empty text stand for each other
 * in both directions. The listing's size and date wording is also built here, without any widget.
 */
#include "pages/settings/edi_and_volumes/remote_volumes/remote_volume_texts.h"

#include "components/formatter/zavo_number_text_input_formatter.h"

namespace zavo {

namespace {

// Only a truly empty text becomes none; spaces alone are kept as a value.
std::optional<QString> volumeTextOrNone(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Day and month are padded to two digits: 3 February 2025 gives "03/02/2025".
QString volumeDay(const ZavoDateTime &date)
{
    const QDate day = date.localDate();
    return QStringLiteral("%1/%2/%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year());
}

} // namespace

// The unit is chosen before rounding: 1536 bytes give 1536 / 1024 = "1.5 KB", while 1048575, one
// byte short of a megabyte, gives "1024.0 KB".
QString remoteVolumeFileSize(qint64 bytes)
{
    constexpr double kilo = 1024.0;
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < 1024 * 1024)
        return QString::number(double(bytes) / kilo, 'f', 1) + QStringLiteral(" KB");
    if (bytes < 1024LL * 1024 * 1024)
        return QString::number(double(bytes) / (kilo * kilo), 'f', 1) + QStringLiteral(" MB");
    return QString::number(double(bytes) / (kilo * kilo * kilo), 'f', 1) + QStringLiteral(" GB");
}

// A part that is missing is left out with its separator, so a folder without a date gives an empty
// line.
QString remoteVolumeFileInfo(const RemoteVolumeItem &item)
{
    QStringList parts;
    if (item.kind() == RemoteVolumeItemType::file && item.size > 0)
        parts << remoteVolumeFileSize(item.size);
    if (item.lastModified)
        parts << volumeDay(*item.lastModified);
    return parts.join(QStringLiteral(" • "));
}

// Spaces around the number are ignored, so " 22 " gives 22, while spaces alone fail to parse and
// give none. The range is not checked here; the field's formatter bounds it.
std::optional<qint64> remoteVolumePortOf(const QString &text)
{
    bool ok = false;
    const qint64 port = text.trimmed().toLongLong(&ok);
    return !text.isEmpty() && ok ? std::optional<qint64>(port) : std::nullopt;
}

// Five digits alone would admit 99999, hence the maximum as well.
ZavoTextInputFormatterPtr remoteVolumePortFormatter()
{
    return std::make_shared<ZavoNumberTextInputFormatter>(
        0, ZavoNumberFormatterOptions{}.integerDigits(5).maximum(65535));
}

// The password is left at its empty default. The view compares its fields with this result to
// detect edits, so a value converted differently here would count as an edit.
RemoteVolumeEntries remoteVolumeEntriesOf(const RemoteVolume &volume)
{
    RemoteVolumeEntries shown;
    shown.code = volume.code;
    shown.name = volume.name;
    shown.protocol = volume.protocol;
    shown.username = volume.username.value_or(QString());
    shown.path = volume.path.value_or(QString());
    shown.host = volume.host.value_or(QString());
    shown.port = volume.port ? QString::number(*volume.port) : QString();
    shown.complements = volume.complements.value_or(QString());
    return shown;
}

RemoteVolumeUpdate remoteVolumeUpdateOf(const RemoteVolume &stored, const RemoteVolumeEntries &entries)
{
    // Starting from the stored record carries over what the card does not show, such as the id.
    RemoteVolume edited = stored;
    edited.code = entries.code;
    edited.name = entries.name;
    edited.protocol = entries.protocol;
    edited.complements = volumeTextOrNone(entries.complements);
    edited.host = volumeTextOrNone(entries.host);
    edited.username = volumeTextOrNone(entries.username);
    edited.path = volumeTextOrNone(entries.path);
    edited.port = remoteVolumePortOf(entries.port);
    // The stored password is never known here: only a typed one is sent.
    return RemoteVolumeUpdate::of(edited, entries.password);
}

// A new volume starts active. Unlike the update, which passes the password text as it is, an empty
// password becomes none here.
RemoteVolumeCreate remoteVolumeCreateOf(const RemoteVolumeEntries &entries)
{
    RemoteVolumeCreate create;
    create.code = entries.code;
    create.name = entries.name;
    create.actif = true;
    create.protocol = entries.protocol;
    create.complements = volumeTextOrNone(entries.complements);
    create.host = volumeTextOrNone(entries.host);
    create.username = volumeTextOrNone(entries.username);
    create.password = volumeTextOrNone(entries.password);
    create.path = volumeTextOrNone(entries.path);
    create.port = remoteVolumePortOf(entries.port);
    return create;
}

} // namespace zavo
