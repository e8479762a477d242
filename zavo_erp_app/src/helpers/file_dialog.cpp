#include "helpers/file_dialog.h"

#include <QFileDialog>
#include <QPromise>

#include <memory>

namespace zavo {

QFuture<QStringList> openFileDialog(QWidget *context, const FileDialogRequest &request)
{
    using Mode = FileDialogRequest::Mode;
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    auto future = promise->future();
    auto *dialog = new QFileDialog(context ? context->window() : nullptr,
                                   request.title,
                                   request.proposedPath);
    dialog->setAcceptMode(request.mode == Mode::saveOne ? QFileDialog::AcceptSave
                                                        : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.mode == Mode::saveOne   ? QFileDialog::AnyFile
                        : request.mode == Mode::openOne ? QFileDialog::ExistingFile
                                                        : QFileDialog::ExistingFiles);
    QStringList patterns;
    for (const QString &extension : request.extensions)
        patterns << QStringLiteral("*.") + extension;
    if (!patterns.isEmpty())
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    if (request.mode == Mode::saveOne && request.extensions.size() == 1)
        dialog->setDefaultSuffix(request.extensions.first());
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    auto answer = [promise](const QStringList &paths) {
        if (promise->future().isFinished())
            return;
        QStringList chosen;
        for (const QString &path : paths)
            if (!path.isEmpty())
                chosen << path;
        promise->addResult(chosen);
        promise->finish();
    };
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, answer);
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] { answer({}); });
    QObject::connect(dialog, &QObject::destroyed, [answer] { answer({}); });
    dialog->open();
    return future;
}

} // namespace zavo
