/*
 * Writes bytes held in memory to a path the user picks, tells the user how it went, and works out
 * icon kinds, size texts and content types. A save runs from saveReceivedDocument, which stops
 * empty content, through saveFile to saveFileDesktop, which waits for the picker and hands the
 * path to writeWholeFile. The outcome comes back as a pair whose text is the path, kCanceled or an
 * error, and saveFile turns it into a toast, a dialog or silence. No state is kept between calls
 * beyond constant tables.
 */
#include "helpers/file_helper.h"

#include "helpers/dialog_helper.h"
#include "helpers/utils.h"
#include "l10n/tx.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSaveFile>

namespace zavo {

namespace {

// Hands the reason back unchanged, so that a failure is logged and answered in one expression; the
// prefix goes to the log alone.
QString saveErrorText(const QString &reason)
{
    qDebug().noquote() << QStringLiteral("Erreur lors de l'enregistrement : ") + reason;
    return reason;
}

// Keys are lower case and without a dot, as getMimeType lowers what it looks up: a key added as
// "PDF" would not be found.
const QHash<QString, QString> &mimeTypesByExtension()
{
    static const QHash<QString, QString> table{
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"webp", "image/webp"},
        {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},
        {"pdf", "application/pdf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"txt", "text/plain"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"htm", "text/html"},
        {"css", "text/css"},
        {"js", "text/javascript"},
        {"json", "application/json"},
        {"xml", "application/xml"},
        {"zip", "application/zip"},
        {"rar", "application/x-rar-compressed"},
        {"7z", "application/x-7z-compressed"},
        {"tar", "application/x-tar"},
        {"gz", "application/gzip"},
        {"mp3", "audio/mpeg"},
        {"wav", "audio/wav"},
        {"ogg", "audio/ogg"},
        {"flac", "audio/flac"},
        {"mp4", "video/mp4"},
        {"avi", "video/x-msvideo"},
        {"mov", "video/quicktime"},
        {"wmv", "video/x-ms-wmv"},
        {"flv", "video/x-flv"},
        {"webm", "video/webm"},
    };
    return table;
}

} // namespace

// QSaveFile writes to a temporary file that takes the place of `path` only at commit, so a failed
// open, write or commit leaves an earlier file as it was. Empty content is valid and gives an
// empty file.
std::optional<QString> FileHelper::writeWholeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(content) != content.size()) {
        // Read before cancelWriting, which sets an error text of its own over the real reason.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    // A disk that fills up while the last buffered bytes go out can leave a
    // cut file that commit still reports as written: a cut file is no file.
    if (QFileInfo(path).size() != content.size()) {
        // The commit has already replaced any earlier file, so this failure, unlike those above,
        // does not leave the old content in place.
        QFile::remove(path);
        return tx("The file was not written whole: the disk may be full.",
                  "Le fichier n'a pas été écrit en entier : le disque est peut-être plein.");
    }
    return std::nullopt;
}

QFuture<QPair<bool, QString>> FileHelper::saveFileDesktop(QWidget *context,
                                                          const QByteArray &content,
                                                          const QString &proposedName)
{
    // The picker answers later, when the caller's reference to the bytes may be gone; the
    // continuation therefore holds its own QByteArray, which shares the data instead of
    // duplicating it.
    return Utils::savePathPicker()(context,
                                   tx("Save file", "Enregistrer le fichier"),
                                   proposedName,
                                   {})
        .then([content](std::optional<QString> path) -> QPair<bool, QString> {
            // No path and an empty path both count as a cancelled dialog.
            if (!path || path->isEmpty())
                return {false, QString::fromLatin1(kCanceled)};
            if (auto error = writeWholeFile(*path, content))
                return {false, saveErrorText(*error)};
            return {true, *path};
        })
        .onFailed([](const std::exception &error) -> QPair<bool, QString> {
            // An exception from the picker or from the write becomes an ordinary failed answer, so
            // saveFile has one form of failure to handle.
            return {false, saveErrorText(QString::fromUtf8(error.what()))};
        });
}

QString FileHelper::lastPathComponent(const QString &name, const QString &fallback)
{
    QString last = name;
    last.replace(QLatin1Char('\\'), QLatin1Char('/'));
    last = last.section(QLatin1Char('/'), -1).trimmed();
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return fallback;
    return last;
}

void FileHelper::confirmSaved(QWidget *context, const QString &path)
{
    if (context)
        DialogHelper::showNotification(context,
                                       tx("File saved successfully.", "Fichier enregistré avec succès."),
                                       ToastKind::success,
                                       QDir::toNativeSeparators(path));
}

bool FileHelper::tellSaved(QWidget *context, const SavedFile &saved, const QString &failure)
{
    // The result depends on the path alone: a null `context` silences the notices but still
    // answers true for a written file.
    if (saved.path) {
        confirmSaved(context, *saved.path);
        return true;
    }
    if (context && !saved.cancelled)
        DialogHelper::showNotification(context, tx("Error", "Erreur"), ToastKind::error, failure);
    return false;
}

QFuture<void> FileHelper::saveFile(QWidget *context,
                                   const QByteArray &content,
                                   const QString &proposedName)
{
    // The widget can be destroyed while the dialog is open; the QPointer then reads as null
    // instead of dangling.
    QPointer<QWidget> guard(context);
    return saveFileDesktop(context, content, proposedName)
        .then([guard](QPair<bool, QString> answer) -> QFuture<void> {
            // Only the telling is skipped for a closed or hidden widget: the file has been written
            // by this point.
            if (!guard || !guard->isVisible())
                return QtFuture::makeReadyFuture();
            if (answer.first) {
                confirmSaved(guard, answer.second);
                return QtFuture::makeReadyFuture();
            }
            // A cancel and an error are both `false` and differ by this text alone, so
            // saveFileDesktop has to answer with the same constant.
            if (answer.second != QLatin1String(kCanceled))
                return DialogHelper::error(guard,
                                           tx("Error during saving.",
                                              "Erreur lors de l'enregistrement.")
                                               + QLatin1Char('\n') + answer.second,
                                           tx("Error", "Erreur"));
            return QtFuture::makeReadyFuture();
        })
        .unwrap();
}

QFuture<void> FileHelper::saveReceivedDocument(QWidget *context,
                                               const QByteArray &content,
                                               const QString &proposedName)
{
    if (content.isEmpty()) {
        Utils::tellNoDocument(context);
        return QtFuture::makeReadyFuture();
    }
    return saveFile(context, content, proposedName);
}

FileIconKind FileHelper::getFileIcon(const QString &contentType)
{
    static const QList<QPair<QLatin1String, FileIconKind>> rows{
        {QLatin1String("image"), FileIconKind::image},
        {QLatin1String("pdf"), FileIconKind::pdf},
        {QLatin1String("word"), FileIconKind::textDocument},
        {QLatin1String("document"), FileIconKind::textDocument},
        {QLatin1String("excel"), FileIconKind::table},
        {QLatin1String("spreadsheet"), FileIconKind::table},
        {QLatin1String("zip"), FileIconKind::archive},
        {QLatin1String("compressed"), FileIconKind::archive},
        {QLatin1String("text"), FileIconKind::textSnippet},
        {QLatin1String("audio"), FileIconKind::audio},
        {QLatin1String("video"), FileIconKind::video},
    };
    // Rows are tried from the top and the first text found anywhere in the content type decides,
    // so their order matters. "application/x-rar-compressed" gets as far as "compressed" and is an
    // archive.
    for (const auto &[part, kind] : rows)
        if (contentType.contains(part, Qt::CaseSensitive))
            return kind;
    return FileIconKind::generic;
}

QString FileHelper::formatFileSize(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    constexpr qint64 mib = kib * 1024;
    constexpr qint64 gib = mib * 1024;
    // The unit is chosen before rounding: 1048575 bytes are still below one MB and read "1024.00
    // KB", one byte more reads "1.00 MB". GB is the largest unit, so larger sizes just grow in
    // number.
    if (bytes < kib)
        return QString::number(bytes) + QStringLiteral(" B");
    if (bytes < mib)
        return QString::number(double(bytes) / kib, 'f', 2) + QStringLiteral(" KB");
    if (bytes < gib)
        return QString::number(double(bytes) / mib, 'f', 2) + QStringLiteral(" MB");
    return QString::number(double(bytes) / gib, 'f', 2) + QStringLiteral(" GB");
}

bool FileHelper::isImage(const QString &contentType)
{
    // Ignores case, unlike getFileIcon: "IMAGE/PNG" is an image here.
    return contentType.toLower().contains(QLatin1String("image"));
}

QString FileHelper::getMimeType(const QString &extension)
{
    return mimeTypesByExtension().value(extension.toLower(),
                                        QStringLiteral("application/octet-stream"));
}

QString FileHelper::mimeTypeOfFileName(const QString &fileName)
{
    // Only the part after the last dot counts: "a.tar.gz" is looked up as "gz". A name without a
    // dot gives an empty extension and so the octet-stream default.
    return getMimeType(QFileInfo(fileName).suffix());
}

} // namespace zavo
