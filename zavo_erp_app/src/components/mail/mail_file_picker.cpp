#include "components/mail/mail_file_picker.h"

#include "l10n/tx.h"

#include <QFileDialog>
#include <QPromise>

#include <memory>

namespace zavo {

QFuture<QList<FileHandle>> systemMailFilePicker(QWidget *context)
{
    auto promise = std::make_shared<QPromise<QList<FileHandle>>>();
    promise->start();
    auto future = promise->future();
    auto *dialog = new QFileDialog(context ? context->window() : nullptr,
                                   tx("Attach files", "Joindre des fichiers"));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog,
                     &QFileDialog::filesSelected,
                     dialog,
                     [promise](const QStringList &paths) {
                         QList<FileHandle> files;
                         for (const QString &path : paths)
                             files.append(FileHandle::fromPath(path));
                         promise->addResult(files);
                         promise->finish();
                     });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [promise] {
        promise->addResult(QList<FileHandle>());
        promise->finish();
    });
    QObject::connect(dialog, &QObject::destroyed, [promise] {
        if (!promise->future().isFinished()) {
            promise->addResult(QList<FileHandle>());
            promise->finish();
        }
    });
    dialog->open();
    return future;
}

} // namespace zavo
