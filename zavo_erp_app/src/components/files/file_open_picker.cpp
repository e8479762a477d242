#include "components/files/file_open_picker.h"

#include <QFileDialog>
#include <QPromise>

#include <memory>

namespace zavo {

namespace {

// Opened, never executed.
QFuture<std::optional<FileHandle>> systemOpenPicker(QWidget *context, const QStringList &extensions)
{
    auto promise = std::make_shared<QPromise<std::optional<FileHandle>>>();
    promise->start();
    auto future = promise->future();
    auto *dialog = new QFileDialog(context ? context->window() : nullptr);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    if (!patterns.isEmpty())
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [promise](const QString &path) {
        promise->addResult(path.isEmpty() ? std::nullopt
                                          : std::optional<FileHandle>(FileHandle::fromPath(path)));
        promise->finish();
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [promise] {
        promise->addResult(std::nullopt);
        promise->finish();
    });
    dialog->open();
    return future;
}

FileOpenPicker &pickerInForce()
{
    static FileOpenPicker picker = &systemOpenPicker;
    return picker;
}

} // namespace

const FileOpenPicker &FileOpenPickers::current()
{
    return pickerInForce();
}

void FileOpenPickers::setCurrent(FileOpenPicker picker)
{
    pickerInForce() = picker ? std::move(picker) : FileOpenPicker(&systemOpenPicker);
}

} // namespace zavo
