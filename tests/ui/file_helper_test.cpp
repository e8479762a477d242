// Saving server-made files and describing them.
#include "helpers/file_helper.h"

#include "components/toast.h"
#include "dialog_fixture.h"
#include "disk_full_at.h"
#include "helpers/file_dialog.h"
#include "helpers/utils.h"
#include "wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zavo::FileHelper;
using zavo::FileIconKind;

// A file dialog opens in the documents folder, then where the user last chose
// a file, never in the program's working folder; a full path is kept.
TEST(FileDialogStart, DocumentsFolderFirstThenTheLastFolderChosen)
{
    // The expected folder comes from the same Qt call rather than a fixed path, because the
    // documents location differs between platforms and users.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    // The remembered folder is shared by the whole process, so a folder left by an earlier test
    // would be answered here instead of the documents folder. An empty path clears it.
    zavo::rememberFileDialogFolder(QString()); // nothing chosen yet
    EXPECT_EQ(zavo::fileDialogStartPath(QString()), documents);
    EXPECT_EQ(zavo::fileDialogStartPath(QStringLiteral("CA 2026.xlsx")), QDir(documents).filePath("CA 2026.xlsx"));
    // The path of a chosen file is passed and its folder is what is kept. The file need not exist:
    // journal.pdf is never created.
    zavo::rememberFileDialogFolder(chosen.filePath("journal.pdf"));
    EXPECT_EQ(zavo::fileDialogStartPath(QStringLiteral("CA 2026.xlsx")), QDir(chosen.path()).filePath("CA 2026.xlsx"));
    EXPECT_EQ(zavo::fileDialogStartPath(QString()), chosen.path());
    // An absolute path wins even while a chosen folder is still remembered.
    EXPECT_EQ(zavo::fileDialogStartPath(QStringLiteral("/srv/exports/x.csv")), "/srv/exports/x.csv");
    // Forgets the temporary folder before it is deleted at the end of the test, so that no later
    // dialog starts in a folder that is gone.
    zavo::rememberFileDialogFolder(QString());
}

TEST(FileHelperTexts, SizesUseTwoDecimalsAndTheUnitBelowTheNextStep)
{
    // The cases sit on both sides of each step of 1024. The unit follows the byte count and not
    // the rounded figure: 1048575 / 1024 is 1023.999, which two decimals show as 1024.00, and the
    // unit stays KB until the count reaches 1048576. Plain bytes carry no decimals.
    const struct
    {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {1048575, "1024.00 KB"},
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileHelper::formatFileSize(c.bytes), c.text) << c.bytes;
}

TEST(FileHelperTexts, ContentTypesAndIcons)
{
    EXPECT_EQ(FileHelper::getMimeType("JPG"), "image/jpeg");
    EXPECT_EQ(FileHelper::getMimeType("xlsx"),
              "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    // An extension without a type of its own and an empty one get the same general type, so a
    // caller never receives an empty string for them.
    EXPECT_EQ(FileHelper::getMimeType("tiff"), "application/octet-stream");
    EXPECT_EQ(FileHelper::getMimeType(""), "application/octet-stream");
    EXPECT_EQ(FileHelper::mimeTypeOfFileName("facture 12.PDF"), "application/pdf");

    // The two calls do not share one answer: this upper-case type is an image for isImage and
    // still gets the generic icon.
    EXPECT_EQ(FileHelper::getFileIcon("IMAGE/PNG"), FileIconKind::generic);
    EXPECT_TRUE(FileHelper::isImage("IMAGE/PNG"));
    // The type holds both "document" and "spreadsheet", which pins the one that wins when both
    // words match.
    EXPECT_EQ(FileHelper::getFileIcon("application/vnd.document+spreadsheet"),
              FileIconKind::textDocument);
    EXPECT_EQ(FileHelper::getFileIcon("application/pdf"), FileIconKind::pdf);
    EXPECT_EQ(FileHelper::getFileIcon("text/plain"), FileIconKind::textSnippet);
    EXPECT_EQ(FileHelper::getFileIcon("application/x-7z-compressed"), FileIconKind::archive);
}

// Runs the save helpers against a window of the dialog fixture. Tests either answer the path
// question at once through pickPath, or clear the picker and drive the real file dialog found by
// shownFileDialog.
class FileHelperSaveTest : public zavo::test::DialogWindowTest
{
protected:
    // The picker is shared by the process and the one set by pickPath holds a pointer to this
    // fixture, so it must be cleared before the fixture goes. An empty picker brings the real
    // dialog back.
    void TearDown() override
    {
        zavo::Utils::setSavePathPicker({});
        DialogWindowTest::TearDown();
    }
    // Answers the save dialog's question without showing one: a path stands for a file chosen,
    // nullopt for a dialog cancelled. The answer stays the same for each later save until pickPath
    // is called again.
    void pickPath(std::optional<QString> path)
    {
        zavo::Utils::setSavePathPicker(
            [this, path](QWidget *, const QString &title, const QString &name, const QStringList &) {
                askedTitle = title;
                askedName = name;
                return QtFuture::makeReadyFuture(path);
            });
    }
    // The save dialog once it shows, or null.
    QFileDialog *shownFileDialog() const
    {
        // A dialog rejected by an earlier case may still be a child of the window, so only a
        // visible one counts.
        QFileDialog *dialog = nullptr;
        // This is an EXPECT because the ASSERT macros need a function returning void. Callers must
        // therefore check the result for null themselves.
        EXPECT_TRUE(zavo::test::waitUntil([&] {
            for (auto *open : window->findChildren<QFileDialog *>())
                if (open->isVisible())
                    dialog = open;
            return dialog != nullptr;
        })) << "the save dialog, not shown within 5 s";
        return dialog;
    }
    // Joins the labels of the top dialog, or gives an empty text when none is open. The bar after
    // each label keeps a search from matching across two of them.
    QString shownText() const
    {
        QString all;
        if (auto *layer = top())
            for (auto *label : layer->findChildren<QLabel *>())
                all += label->text() + QLatin1Char('|');
        return all;
    }

    // Each test gets a folder of its own, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    QString askedTitle;
    QString askedName;
};

TEST_F(FileHelperSaveTest, WritesTheBytesOrTellsWhyNot)
{
    const QString target = dir.filePath("tarif.pdf");
    pickPath(target);
    auto saved = FileHelper::saveFileDesktop(window.get(), "%PDF-1.4", "tarif.pdf");
    ASSERT_TRUE(zavo::test::waitFor(saved));
    // The answer is a pair: whether the file was saved, then its path on success or the reason on
    // failure.
    EXPECT_EQ(saved.result(), qMakePair(true, target));
    EXPECT_EQ(askedName, "tarif.pdf");
    // Reading the file back shows that the bytes are on disk once the future has its result.
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-1.4");

    pickPath(std::nullopt);
    auto cancelled = FileHelper::saveFileDesktop(window.get(), "x", "a.txt");
    ASSERT_TRUE(zavo::test::waitFor(cancelled));
    // A cancelled dialog is told apart by this fixed word in the place of the reason, which lets a
    // caller stay silent about it.
    EXPECT_EQ(cancelled.result(), qMakePair(false, QString("CANCELED")));

    // The parent folders do not exist and are not made by the save, so opening the file fails. The
    // reason must be a text of its own and not the word used for a cancelled dialog.
    pickPath(dir.filePath("missing/folder/a.txt"));
    auto failed = FileHelper::saveFileDesktop(window.get(), "x", "a.txt");
    ASSERT_TRUE(zavo::test::waitFor(failed));
    EXPECT_FALSE(failed.result().first);
    EXPECT_FALSE(failed.result().second.isEmpty());
    EXPECT_NE(failed.result().second, "CANCELED");
}

// A file the disk cannot take whole is not saved, through either way of
// saving one, and no cut file is left where the user would open it.
TEST_F(FileHelperSaveTest, AFileTheDiskCannotTakeWholeIsNotSaved)
{
    // 9 bytes of header and 5000 of filling make 5009, well beyond the 1024 given to DiskFullAt
    // below, so the content cannot fit.
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(5000, 'x');
    const QString target = dir.filePath("releve.pdf");
    pickPath(target);
    QPair<bool, QString> saved;
    // Starts as true so that the check below passes only if the call itself answers false.
    bool written = true;
    {
        // The limit holds for this block only, and result() blocks until each save has ended, so
        // both run under it while the checks and their messages come after it.
        const DiskFullAt full(1024);
        saved = FileHelper::saveFileDesktop(window.get(), pdf, "releve.pdf").result();
        written = zavo::Utils::saveFileOnDesktop(window.get(), pdf, "releve.pdf").result();
    }
    EXPECT_FALSE(saved.first) << saved.second.toStdString();
    // The test sets no language, so the English and the French wording are both accepted.
    EXPECT_TRUE(saved.second.contains("the disk may be full")
                || saved.second.contains("le disque est peut-être plein"))
        << saved.second.toStdString();
    EXPECT_FALSE(written);
    // Both saves aim at the same path, so this one check covers what either could have left.
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(FileHelperSaveTest, TellsTheUserOnlyWhenSomethingHappened)
{
    pickPath(std::nullopt);
    auto cancelled = FileHelper::saveFile(window.get(), "x", "a.txt");
    // Queued events run first, so that a dialog about to open would be seen by the check that
    // there is none.
    QApplication::processEvents();
    EXPECT_EQ(top(), nullptr);
    ASSERT_TRUE(zavo::test::waitFor(cancelled));

    pickPath(dir.filePath("nowhere/a.txt"));
    auto failed = FileHelper::saveFile(window.get(), "x", "a.txt");
    QApplication::processEvents();
    ASSERT_NE(top(), nullptr);
    EXPECT_TRUE(shownText().contains("Error during saving.\n")
                || shownText().contains("Erreur lors de l'enregistrement.\n"))
        << shownText().toStdString();
    // The dialog is read and closed before the future is waited for, so the test holds whether the
    // save ends before or after its dialog does.
    press(Qt::Key_Escape);
    ASSERT_TRUE(zavo::test::waitFor(failed));

    // A saved file is confirmed by the one toast every save shows, with its
    // path, and leaves no dialog to close.
    const QString target = dir.filePath("ok.txt");
    pickPath(target);
    auto saved = FileHelper::saveFile(window.get(), "x", "ok.txt");
    ASSERT_TRUE(zavo::test::waitFor(saved));
    QApplication::processEvents();
    EXPECT_EQ(top(), nullptr);
    zavo::ToastHost *host = zavo::ToastHost::existing(window.get());
    ASSERT_NE(host, nullptr);
    // A single toast also shows that neither the cancelled save nor the failed one left a toast of
    // its own.
    ASSERT_EQ(host->toasts().size(), 1);
    const zavo::ZavoToast *toast = host->toasts().first();
    EXPECT_EQ(toast->kind(), zavo::ToastKind::success);
    EXPECT_TRUE(toast->title() == "File saved successfully." || toast->title() == "Fichier enregistré avec succès.")
        << toast->title().toStdString();
    // The path is shown with the platform's separators, which are backslashes on Windows.
    EXPECT_EQ(toast->subtitle(), QDir::toNativeSeparators(target));
}

// The save dialog proposes the file's name in the folder a file dialog starts
// in (the documents folder, or the last one chosen), never on the desktop.
TEST_F(FileHelperSaveTest, TheSaveDialogStartsInTheDocumentsFolder)
{
    zavo::Utils::setSavePathPicker({});
    zavo::rememberFileDialogFolder(QString());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A fresh account may have no documents folder yet, and a dialog cannot open in a folder that
    // does not exist.
    ASSERT_TRUE(QDir().mkpath(documents));
    // The picker is called directly, with a folder in the name that must be dropped: only
    // tarif.pdf is kept.
    auto asked = zavo::Utils::savePathPicker()(window.get(), "Save", "/elsewhere/tarif.pdf", {"pdf"});
    QFileDialog *dialog = nullptr;
    ASSERT_TRUE(zavo::test::waitUntil([&] { return (dialog = window->findChild<QFileDialog *>()) != nullptr; }));
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(documents).absolutePath());
    EXPECT_EQ(dialog->selectedFiles().value(0), QDir(documents).filePath("tarif.pdf"));
    // Rejecting stands for the user's Cancel, which the future reports as nullopt.
    dialog->reject();
    ASSERT_TRUE(zavo::test::waitFor(asked));
    EXPECT_EQ(asked.result(), std::nullopt);
}

// A name the server gives is proposed as a plain name of the folder the
// dialog opens in: no folder of its own, no hidden file, nothing Windows reads
// as a drive, a stream or a device, no mark that shows it in another order
// than it is written.
TEST_F(FileHelperSaveTest, TheSaveDialogProposesThePlainNameOfTheServersFileInItsFolder)
{
    zavo::Utils::setSavePathPicker({});
    zavo::rememberFileDialogFolder(QString());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    // Folders are cut at slashes and backslashes alike, then leading dots go: "../../.bashrc"
    // becomes ".bashrc", then "bashrc". A colon without a separator becomes an underscore, as do
    // control characters and direction marks. Dots and spaces at the end are dropped. Device names
    // are matched in any case on the text before the first dot, so "Com1.tar.gz" gets an
    // underscore in front, while "COM10" and "CONSOLE" merely begin like one and stay.
    const struct
    {
        QString server;
        QString proposed;
    } cases[] = {
        {"Facture 2026 \u2014 \u00abDupont & fils\u00bb.pdf", "Facture 2026 \u2014 \u00abDupont & fils\u00bb.pdf"},
        {"../../.bashrc", "bashrc"},
        {"..", ""},
        {".", ""},
        {"/etc/passwd", "passwd"},
        {"..\\..\\Startup\\run.pdf", "run.pdf"},
        {"C:\\Windows\\win.ini", "win.ini"},
        {"C:tarif.pdf", "C_tarif.pdf"},
        {"tarif.pdf:payload", "tarif.pdf_payload"},
        {"a*b?c\"d<e>f|g.pdf", "a_b_c_d_e_f_g.pdf"},
        {"ligne\nsuivante\t.pdf", "ligne_suivante_.pdf"},
        {".profile", "profile"},
        {"facture\u202efdp.exe", "facture_fdp.exe"},
        {"a\u200fb\u2067c\u2069.pdf", "a_b_c_.pdf"},
        {"facture. . ", "facture"},
        {"CON", "_CON"},
        {"nul.pdf", "_nul.pdf"},
        {"Com1.tar.gz", "_Com1.tar.gz"},
        {"LPT9.txt", "_LPT9.txt"},
        {"CONSOLE.pdf", "CONSOLE.pdf"},
        {"COM10.pdf", "COM10.pdf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server.toStdString());
        auto asked = zavo::Utils::savePathPicker()(window.get(), "Save", c.server, {});
        QFileDialog *dialog = shownFileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QDir(dialog->directory()).absolutePath().toStdString(),
                  QDir(documents).absolutePath().toStdString());
        // Nothing is left of ".." and ".", so only the folder is checked for them.
        if (!c.proposed.isEmpty())
            EXPECT_EQ(dialog->selectedFiles().value(0).toStdString(),
                      QDir(documents).filePath(c.proposed).toStdString());
        // The dialog is closed and its answer awaited before the next case, so that the next
        // search cannot find this one.
        dialog->reject();
        ASSERT_TRUE(zavo::test::waitFor(asked));
    }
}

// A name made from a long text (a dashboard's title, a document's name) is
// proposed cut to what the file system holds in one name, its extension kept:
// the user's "Save" writes the file rather than failing on the name.
TEST_F(FileHelperSaveTest, ALongNameIsProposedCutToWhatTheFileSystemHolds)
{
    zavo::Utils::setSavePathPicker({});
    zavo::rememberFileDialogFolder(QString());
    // Each of these letters takes two bytes in UTF-8. The first case has 163 characters but 303
    // bytes, so a limit counted in characters would let it through uncut.
    const QString accented = QString(140, QChar(0x00e9));
    // One character of four UTF-8 bytes, held by QString as two units. In its case, 255 less 4 for
    // ".pdf" leaves 251 bytes: the 250 letters fit, the character does not, and the name ends at
    // 254 bytes.
    const QString emoji = QString::fromUtf8("\xf0\x9f\x8d\xb7");
    const struct
    {
        QString given;
        QString extension;
    } cases[] = {
        {"Ventes " + accented + " par client.xlsx", ".xlsx"},
        {QString(300, QLatin1Char('a')) + ".pdf", ".pdf"},
        {QString(250, QLatin1Char('b')) + emoji + emoji + ".pdf", ".pdf"},
        {QString(400, QLatin1Char('c')), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        auto asked = zavo::Utils::savePathPicker()(window.get(), "Save", c.given, {});
        QFileDialog *dialog = shownFileDialog();
        ASSERT_NE(dialog, nullptr);
        const QString proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->reject();
        ASSERT_TRUE(zavo::test::waitFor(asked));
        EXPECT_LE(proposed.toUtf8().size(), 255);
        // The lower bound shows that no more is cut than needed. Only a character that does not
        // fit whole may leave a few bytes unused.
        EXPECT_GE(proposed.toUtf8().size(), 250);
        EXPECT_TRUE(proposed.endsWith(c.extension));
        // Without its extension, the proposal must be the beginning of the given name: cut at the
        // end, with nothing replaced.
        const QString stem = proposed.chopped(c.extension.size());
        EXPECT_TRUE(c.given.startsWith(stem)) << proposed.toStdString();
        // Creating the file checks the name against the real file system and not just against the
        // number above.
        QFile written(dir.filePath(proposed));
        EXPECT_TRUE(written.open(QIODevice::WriteOnly)) << written.errorString().toStdString();
    }
}

TEST_F(FileHelperSaveTest, AClosedViewStillGetsTheFileButNoDialog)
{
    auto *view = new QWidget(window.get());
    view->show();
    const QString target = dir.filePath("late.txt");
    // The future stays pending until the test adds a path, which leaves time to delete the view in
    // between. The promise is behind a shared pointer because a QPromise can only be moved, while
    // a lambda that holds the pointer can be copied.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    zavo::Utils::setSavePathPicker(
        [promise](QWidget *, const QString &, const QString &, const QStringList &) {
            return promise->future();
        });
    auto saved = FileHelper::saveFile(view, "late", "late.txt");
    // The view goes while the path is still awaited. From here the save must neither use the view
    // nor depend on it to go on.
    delete view;
    promise->addResult(target);
    promise->finish();
    ASSERT_TRUE(zavo::test::waitFor(saved));
    QApplication::processEvents();
    // The user did choose a path, so the bytes are written even though nobody is left to be told.
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(top(), nullptr);
}

} // namespace
