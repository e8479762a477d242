// Saving files: the save dialog and the write.
#include "helpers/file_dialog.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

namespace zavo {

namespace {

// The system save dialog, opened (never executed), in the folder a file
// dialog starts in: the proposed name is a plain name of that folder.
QFuture<std::optional<QString>> systemSavePath(QWidget *context,
                                               const QString &title,
                                               const QString &proposedName,
                                               const QStringList &extensions)
{
    return openFileDialog(context,
                          {FileDialogRequest::Mode::saveOne,
                           title,
                           plainFileName(proposedName),
                           extensions})
        .then([](const QStringList &paths) {
            return paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first());
        });
}

SavePathPicker &currentSavePathPicker()
{
    static SavePathPicker picker = &systemSavePath;
    return picker;
}

} // namespace

const SavePathPicker &Utils::savePathPicker()
{
    return currentSavePathPicker();
}

void Utils::setSavePathPicker(SavePathPicker picker)
{
    currentSavePathPicker() = picker ? std::move(picker) : SavePathPicker(&systemSavePath);
}

QFuture<bool> Utils::writeFileBytes(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> error = FileHelper::writeWholeFile(path, bytes)) {
        qDebug().noquote() << QStringLiteral("Error writing file: ") + path + QStringLiteral(": ")
                                  + *error;
        return QtFuture::makeReadyFuture(false);
    }
    return QtFuture::makeReadyFuture(true);
}

QFuture<SavedFile> Utils::saveFileOnDesktopReporting(QWidget *context,
                                                     const QByteArray &bytes,
                                                     const QString &fileName,
                                                     const QStringList &allowedExtensions,
                                                     const QString &dialogTitle)
{
    return currentSavePathPicker()(context, dialogTitle, fileName, allowedExtensions)
        .then([bytes](std::optional<QString> path) -> SavedFile {
            if (!path || path->isEmpty())
                return SavedFile{true, std::nullopt};
            if (!writeFileBytes(*path, bytes).result())
                return SavedFile{};
            return SavedFile{false, *path};
        })
        .onFailed([](const std::exception &error) {
            qDebug().noquote() << QStringLiteral("Error saving file on desktop: ")
                                      + QString::fromUtf8(error.what());
            return SavedFile{};
        });
}

QFuture<bool> Utils::saveFileOnDesktop(QWidget *context,
                                       const QByteArray &bytes,
                                       const QString &fileName,
                                       const QStringList &allowedExtensions,
                                       const QString &dialogTitle)
{
    return saveFileOnDesktopReporting(context, bytes, fileName, allowedExtensions, dialogTitle)
        .then([](const SavedFile &saved) { return saved.path.has_value(); });
}

std::optional<QByteArray> Utils::decodeBase64Strict(const QString &text)
{
    static const QRegularExpression outsideAlphabet(QStringLiteral("[^A-Za-z0-9+/=]"));
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.contains(outsideAlphabet))
        return std::nullopt;
    return *decoded;
}

} // namespace zavo
