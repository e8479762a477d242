/*
 * Opens the system's dialog for several files and, once it answers, turns the chosen paths into
 * file handles in the same order; an empty list of paths gives an empty list of handles.
 */
#include "components/mail/mail_file_picker.h"

#include "helpers/file_dialog.h"
#include "l10n/tx.h"

namespace zavo {

QFuture<QList<FileHandle>> systemMailFilePicker(QWidget *context)
{
    return openFileDialog(context,
                          {FileDialogRequest::Mode::openMany,
                           tx("Attach files", "Joindre des fichiers"),
                           {},
                           {}})
        .then([](const QStringList &paths) {
            QList<FileHandle> files;
            for (const QString &path : paths)
                files.append(FileHandle::fromPath(path));
            return files;
        });
}

} // namespace zavo
