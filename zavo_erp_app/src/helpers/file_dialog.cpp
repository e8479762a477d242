/*
 * Reduces a name to a plain file name, picks where a file dialog starts, and shows that dialog
 * without blocking, its answer arriving through a future. The start path reads a folder that a
 * successful choice writes back, so the next dialog opens where the last choice was made. Opening
 * and saving share that folder, which lasts as long as the process. The dialog takes the proposed
 * path as given: cleaning a name with plainFileName is left to the caller.
 */
#include "helpers/file_dialog.h"

#include "helpers/focus_return.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPromise>
#include <QRegularExpression>
#include <QStandardPaths>

#include <zavo_shared/file_name_length.h>

#include <memory>

namespace zavo {

namespace {

QString &lastFolder()
{
    static QString folder;
    return folder;
}

bool isWindowsDeviceName(const QString &name)
{
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the part before the first dot counts: "nul.tar.gz" is tested as "nul", and "NUL .txt"
    // matches too once trimmed.
    return device.match(name.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch();
}

// The marks that lay text out right to left or in isolation: in a file name
// they show "facture\u202efdp.exe" as "factureexe.pdf".
bool isDirectionMark(QChar c)
{
    const char16_t code = c.unicode();
    return code == 0x061c || code == 0x200e || code == 0x200f || (code >= 0x202a && code <= 0x202e)
           || (code >= 0x2066 && code <= 0x2069);
}

// Slashes are missing from this list because plainFileName has already cut the name at them.
bool isRefusedInAName(QChar c)
{
    return QStringLiteral(":*?\"<>|").contains(c) || c.category() == QChar::Other_Control
           || isDirectionMark(c);
}

bool isDotOrSpace(QChar c)
{
    return c == QLatin1Char('.') || c.isSpace();
}

} // namespace

QString plainFileName(const QString &name)
{
    static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
    QString plain = name.section(separator, -1);
    for (QChar &c : plain)
        if (isRefusedInAName(c))
            c = QLatin1Char('_');
    // The ends are trimmed after the length limit, since a cut can leave a dot or space last. The
    // device test follows the trimming: " con.txt" is recognised only as "con.txt", then becomes
    // "_con.txt".
    plain = QString::fromStdString(shared::fileNameWithinLimit(plain.toStdString()));
    while (!plain.isEmpty() && isDotOrSpace(plain.front()))
        plain.remove(0, 1);
    while (!plain.isEmpty() && isDotOrSpace(plain.back()))
        plain.chop(1);
    if (isWindowsDeviceName(plain))
        plain.prepend(QLatin1Char('_'));
    return plain;
}

QString fileDialogStartPath(const QString &proposedPath)
{
    if (!proposedPath.isEmpty() && QFileInfo(proposedPath).isAbsolute())
        return proposedPath;
    QString folder = lastFolder();
    // The remembered folder may have been deleted or unmounted since, so it is tested again each
    // time.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return proposedPath.isEmpty() ? folder : QDir(folder).filePath(proposedPath);
}

void rememberFileDialogFolder(const QString &chosenPath)
{
    // An empty path forgets the folder, and the next dialog falls back to the documents folder.
    lastFolder() = chosenPath.isEmpty() ? QString() : QFileInfo(chosenPath).absolutePath();
}

QFuture<QStringList> openFileDialog(QWidget *context, const FileDialogRequest &request)
{
    using Mode = FileDialogRequest::Mode;
    // Shared because the answer lambda is copied into three connections, while a QPromise can only
    // be moved.
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    auto future = promise->future();
    auto *dialog = new QFileDialog(context ? context->window() : nullptr,
                                   request.title,
                                   fileDialogStartPath(request.proposedPath));
    dialog->setAcceptMode(request.mode == Mode::saveOne ? QFileDialog::AcceptSave
                                                        : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.mode == Mode::saveOne   ? QFileDialog::AnyFile
                        : request.mode == Mode::openOne ? QFileDialog::ExistingFile
                                                        : QFileDialog::ExistingFiles);
    QStringList patterns;
    for (const QString &extension : request.extensions)
        patterns << QStringLiteral("*.") + extension;
    // "pdf" and "xml" give "*.pdf *.xml", a single filter that shows both; extensions come without
    // their dot.
    if (!patterns.isEmpty())
        dialog->setNameFilter(patterns.join(QLatin1Char(' ')));
    if (request.mode == Mode::saveOne && request.extensions.size() == 1)
        dialog->setDefaultSuffix(request.extensions.first());
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    // The system dialog is a window of its own: once it is gone, the focus goes
    // back to the control of the page that opened it.
    const FocusReturn back = FocusReturn::taken(context ? context->window() : nullptr);
    auto answer = [promise, back](const QStringList &paths) {
        // The first answer wins: the dialog deletes itself on closing, so destroyed follows a
        // choice or a rejection with an empty list.
        if (promise->future().isFinished())
            return;
        back.giveBackIfLostLater();
        QStringList chosen;
        for (const QString &path : paths)
            if (!path.isEmpty())
                chosen << path;
        // Stored before the promise finishes, so that a continuation opening another dialog
        // already starts in this folder.
        if (!chosen.isEmpty())
            rememberFileDialogFolder(chosen.first());
        promise->addResult(chosen);
        promise->finish();
    };
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog, answer);
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] { answer({}); });
    // Covers a dialog deleted along with its parent window before any answer. Otherwise the
    // promise would go with its connections and cancel the future instead of giving an empty list.
    QObject::connect(dialog, &QObject::destroyed, [answer] { answer({}); });
    dialog->open();
    return future;
}

} // namespace zavo
