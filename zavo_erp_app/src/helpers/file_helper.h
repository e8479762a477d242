#pragma once

// Files held in memory: saving them where the user chooses, their icon kind,
// their size as text and the content type of an extension.
#include <QByteArray>
#include <QFuture>
#include <QPair>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

struct SavedFile;

enum class FileIconKind {
    image,
    pdf,
    textDocument,
    table,
    archive,
    textSnippet,
    audio,
    video,
    generic,
};

class FileHelper
{
public:
    FileHelper() = delete;

    // The answer of saveFileDesktop when the user closed the dialog.
    static constexpr const char *kCanceled = "CANCELED";

    // Saves and tells the user: the saved confirmation, an error dialog with
    // the reason, nothing when cancelled or when `context` has gone
    // meanwhile. Completes once the confirmation is shown or the error
    // dialog closed.
    static QFuture<void> saveFile(QWidget *context,
                                  const QByteArray &content,
                                  const QString &proposedName);
    // saveFile for a document the server made (a workbook, a registry): one
    // answered empty is told as no readable document and nothing is written.
    static QFuture<void> saveReceivedDocument(QWidget *context,
                                              const QByteArray &content,
                                              const QString &proposedName);
    // What every save of a file tells the user once it is written: a success
    // toast with the file's path.
    static void confirmSaved(QWidget *context, const QString &path);
    // What became of a file offered through Utils' save dialog: confirmed
    // once written, a write that failed told in a red notice reading
    // `failure`, a cancelled dialog left silent. True when written.
    static bool tellSaved(QWidget *context, const SavedFile &saved, const QString &failure);
    // Writes the whole content, replacing an existing file; the error's text
    // on failure, a file that did not go out whole included.
    static std::optional<QString> writeWholeFile(const QString &path, const QByteArray &content);
    // (saved, path) or (false, kCanceled) or (false, the error's text). The
    // save dialog is Utils' replaceable SavePathPicker.
    static QFuture<QPair<bool, QString>> saveFileDesktop(QWidget *context,
                                                         const QByteArray &content,
                                                         const QString &proposedName);

    // The last path component of a name that comes from outside ("/" and "\\"
    // both separate), trimmed; `fallback` when nothing, "." or ".." is left.
    static QString lastPathComponent(const QString &name, const QString &fallback);
    // Case-sensitive: "IMAGE/PNG" is a generic file.
    static FileIconKind getFileIcon(const QString &contentType);
    // "1.50 KB"; always a point as decimal separator.
    static QString formatFileSize(qint64 bytes);
    static bool isImage(const QString &contentType);
    // The extension without its dot, any case; "application/octet-stream"
    // when unknown.
    static QString getMimeType(const QString &extension);
    // The content type of a file name, from its last extension.
    static QString mimeTypeOfFileName(const QString &fileName);
};

} // namespace zavo
