#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

class QWidget;

namespace zavo {

// What the system file dialog is opened for.
struct FileDialogRequest
{
    enum class Mode { saveOne, openOne, openMany };

    Mode mode = Mode::openOne;
    QString title;
    QString proposedPath;   // a file name or path filled in (saving)
    QStringList extensions; // without dots; empty allows any file
};

// Opens the system file dialog over `context`'s window without blocking; the
// chosen paths, or none when the user cancels or the dialog goes away.
QFuture<QStringList> openFileDialog(QWidget *context, const FileDialogRequest &request);

// Where a dialog opens: an absolute proposed path as it stands; a file name,
// or nothing, in the folder last chosen in a file dialog, else the user's
// documents folder (never the program's working folder).
QString fileDialogStartPath(const QString &proposedPath);
// A name that comes from elsewhere (the server, a partner's file) as a plain
// name of the folder it is saved in: its last part only; what Windows reads
// as a drive, a stream or a forbidden character (control characters among
// them) and the marks that change the order it shows in made "_"; without the
// leading dots that would hide it nor the trailing dots and spaces Windows
// drops; a device name ("CON", "nul.pdf") led by "_"; cut to the 255 bytes a
// file system holds in a name, its extension kept. Empty when nothing of a
// name is left.
QString plainFileName(const QString &name);
// The folder of `chosenPath` becomes where the next dialog opens; an empty
// path forgets it.
void rememberFileDialogFolder(const QString &chosenPath);

} // namespace zavo
