// Saving files: the save dialog and the write.
#include "helpers/utils.h"

#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace zavo {

namespace {

// The system save dialog, opened (never executed).
QFuture<std::optional<QString>> systemSavePath(QWidget *context,
                                               const QString &title,
                                               const QString &proposedName,
                                               const QStringList &extensions)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto future = promise->future();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    auto *dialog = new QFileDialog(context ? context->window() : nullptr,
                                   title,
                                   QDir(desktop).filePath(QFileInfo(proposedName).fileName()));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    if (!patterns.isEmpty())
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    if (extensions.size() == 1)
        dialog->setDefaultSuffix(extensions.first());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [promise](const QString &path) {
        promise->addResult(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
        promise->finish();
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [promise] {
        promise->addResult(std::nullopt);
        promise->finish();
    });
    dialog->open();
    return future;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qDebug().noquote() << QStringLiteral("Error writing file: ") + path + QStringLiteral(": ")
                                  + file.errorString();
        return QtFuture::makeReadyFuture(false);
    }
    return QtFuture::makeReadyFuture(true);
}

QFuture<bool> Utils::saveFileOnDesktop(QWidget *context,
                                       const QByteArray &bytes,
                                       const QString &fileName,
                                       const QStringList &allowedExtensions,
                                       const QString &dialogTitle)
{
    return currentSavePathPicker()(context, dialogTitle, fileName, allowedExtensions)
        .then([bytes](std::optional<QString> path) -> bool {
            if (!path || path->isEmpty())
                return false;
            return writeFileBytes(*path, bytes).result();
        })
        .onFailed([](const std::exception &error) {
            qDebug().noquote() << QStringLiteral("Error saving file on desktop: ")
                                      + QString::fromUtf8(error.what());
            return false;
        });
}

} // namespace zavo
