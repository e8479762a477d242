// The attachment panels of the developer page against the local server, as a
// user drives them: a customer chosen by its code, a PDF uploaded, listed
// with its size, previewed, saved back byte for byte and deleted, an upload
// and a deletion the server does not make told as not made; a UTF-8
// text previewed as written; a slow preview answer that arrives after
// another row was chosen is not shown under that row's name; a photo shown
// from its direct address; a profile that may not change a product sees its
// photos without add or delete; a file far beyond the server's limit is
// refused without being held in memory; a list that cannot be read says so.
//
// With ZAVO_SCREENSHOT_DIR set, the panels are also saved in both themes.
#include "app_list_pages.h"
#include "components/files/attachment_row.h"
#include "components/files/file_open_picker.h"
#include "components/files/file_thumbnail.h"
#include "components/files/zavo_document_management.h"
#include "components/files/zavo_photo_management.h"
#include "components/selectors/entity_selector.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/zavo_line_edit.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/file_helper.h"
#include "helpers/utils.h"
#include "l10n/ui_language.h"
#include "models/core/folder.h"
#include "notifier/app_context.h"
#include "pages/test/file_panels_test_page.h"
#include "services/ai/ai_purchase_invoice_service.h"
#include "services/data_import/import_service.h"
#include "services/file/file_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

#include <sys/resource.h>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

const QString kUtf8Text = QStringLiteral("Grüße de l'été — naïve ✓ 日本");

class FilePanelsTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        if (IsSkipped())
            return;
        makeWindow();
        context = new AppContext(window.get(), window.get());
        registerEntityListPages(*context);
        page = new FilePanelsTestPage(window.get());
        hostPage(page);

        FileOpenPickers::setCurrent([this](QWidget *, const QStringList &extensions) {
            pickerExtensions = extensions;
            return QtFuture::makeReadyFuture(nextPick);
        });
        Utils::setSavePathPicker(
            [this](QWidget *, const QString &, const QString &proposed, const QStringList &) {
                proposedNames << proposed;
                return QtFuture::makeReadyFuture(
                    std::optional<QString>(dir.filePath("saved-" + proposed)));
            });
    }
    void TearDown() override
    {
        FileOpenPickers::setCurrent(nullptr);
        Utils::setSavePathPicker(nullptr);
        DemoFolderTest::TearDown();
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
    }

    // Chooses the customer by typing its code, as a user would.
    void chooseCustomer(const QString &code)
    {
        auto *selector = qobject_cast<EntitySelector *>(
            static_cast<QWidget *>(page->customerSelector()));
        ASSERT_NE(selector, nullptr);
        QLineEdit *field = selector->field()->lineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return page->documents() && !page->documents()->isBusy(); }));
        ASSERT_TRUE(waitUntil([&] { return page->photos() && !page->photos()->isBusy(); }));
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A real one-page PDF naming its content.
    QString writePdf(const QString &name)
    {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Sans"), 24));
        painter.drawText(QPointF(400, 800), QStringLiteral("Contrat cadre 2026"));
        painter.end();
        return path;
    }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ModalLayer *dialog() const { return ModalLayer::topLayer(window.get()); }

    // Presses the button of that text in the dialog on top.
    void pressDialogButton(const QString &text)
    {
        ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; })) << text.toStdString();
        QAbstractButton *found = nullptr;
        for (QAbstractButton *button : dialog()->findChildren<QAbstractButton *>())
            if (button->text() == text && button->isVisible())
                found = button;
        ASSERT_NE(found, nullptr) << text.toStdString();
        ModalLayer *before = dialog();
        click(found);
        ASSERT_TRUE(waitUntil([&] { return dialog() != before; }));
    }

    void upload(AttachmentPanel *panel, const QString &path)
    {
        nextPick = FileHandle::fromPath(path);
        const qsizetype before = panel->allFiles().size();
        click(panel->uploadButton());
        pressDialogButton("OK"); // "File successfully uploaded."
        ASSERT_TRUE(
            waitUntil([&] { return !panel->isBusy() && panel->allFiles().size() == before + 1; }));
    }

    AttachmentRow *rowNamed(AttachmentPanel *panel, const QString &name) const
    {
        for (AttachmentRow *row : panel->rows())
            if (row->title()->text() == name)
                return row;
        return nullptr;
    }

    AppContext *context = nullptr;
    FilePanelsTestPage *page = nullptr;
    std::optional<FileHandle> nextPick;
    QStringList pickerExtensions;
    QStringList proposedNames;
};

// A list of files or photos that cannot be read is not a record without any:
// each panel says it could not be read instead of "Aucun fichier".
TEST_F(FilePanelsTest, FilesThatCannotBeReadAreNotShownAsNone)
{
    // The panels of the customer typed, once made and read.
    const auto panelsOf = [this](const QString &code) {
        // Watched through a guard: a new panel may be made at the freed one's address.
        const QPointer<const AttachmentPanel> before = page->documents();
        chooseCustomer(code);
        return waitUntil([&] {
            return before.isNull() && page->documents() && !page->documents()->isBusy()
                   && !page->photos()->isBusy();
        });
    };
    const QStringList customers{"C0001", "C0002", "C0003", "C0004"};
    int next = 0;
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/File/List", failure);
        ASSERT_TRUE(panelsOf(customers.at(next++)));
        EXPECT_EQ(page->documents()->emptyLabel()->text().toStdString(),
                  tx("The files could not be read.", "Les fichiers n'ont pas pu être lus.")
                      .toStdString());
        EXPECT_EQ(page->photos()->emptyLabel()->text().toStdString(),
                  tx("The photos could not be read.", "Les photos n'ont pas pu être lues.")
                      .toStdString());
        EXPECT_TRUE(page->documents()->emptyLabel()->isVisible());
        deleteFaults();
    }
    ASSERT_TRUE(panelsOf("C0022"));
    EXPECT_EQ(page->documents()->emptyLabel()->text().toStdString(),
              tx("No file", "Aucun fichier").toStdString());
}

TEST_F(FilePanelsTest, APdfIsUploadedListedWithItsSizePreviewedSavedAndDeleted)
{
    chooseCustomer("c0002");
    ZavoDocumentManagement *documents = page->documents();
    EXPECT_TRUE(documents->emptyLabel()->isVisible());
    EXPECT_EQ(documents->emptyLabel()->text(), "No file");
    EXPECT_FALSE(documents->categoryFilterShown());

    const QString pdf = writePdf("a.pdf");
    const QByteArray pdfBytes = bytesOf(pdf);
    ASSERT_FALSE(pdfBytes.isEmpty());
    upload(documents, pdf);
    EXPECT_TRUE(pickerExtensions.isEmpty()) << "any file";
    AttachmentRow *row = rowNamed(documents, "a.pdf");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(
        row->subtitle()->text().startsWith("Size: " + FileHelper::formatFileSize(pdfBytes.size())))
        << row->subtitle()->text().toStdString();
    EXPECT_EQ(documents->allFiles().first().contentType, "application/pdf");
    EXPECT_FALSE(documents->emptyLabel()->isVisible());

    // A click on the row previews it in the PDF component.
    click(row);
    ASSERT_TRUE(waitUntil([&] { return documents->previewContent().has_value(); }));
    auto *preview = documents->previewBody()->findChild<ZavoPdfPreview *>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->content(), pdfBytes);
    ASSERT_TRUE(waitUntil([&] { return preview->pageCount() == 1; }));
    EXPECT_TRUE(documents->previewPanel()->isVisible());
    screenshot("document_panel_light.png", 600);
    ZavoTheme::apply(ThemeMode::dark);
    QApplication::processEvents();
    screenshot("document_panel_dark.png", 600);
    ZavoTheme::apply(ThemeMode::light);

    // Downloading saves the same bytes under the file's name.
    click(rowNamed(documents, "a.pdf")->downloadButton());
    ASSERT_TRUE(waitUntil([&] { return bytesOf(dir.filePath("saved-a.pdf")) == pdfBytes; }));
    EXPECT_EQ(proposedNames, QStringList{"a.pdf"});

    // A deletion answered false, or without its result, deleted nothing: told, the file stays.
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        answerUnmadeOnce("/File/Delete", unmade);
        click(rowNamed(documents, "a.pdf")->deleteButton());
        ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
        pressDialogButton("Yes");
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitUntil([&] { return !documents->isBusy(); }));
        EXPECT_EQ(dialog(), nullptr) << "no success is shown";
        ASSERT_NE(rowNamed(documents, "a.pdf"), nullptr);
        dismissToasts();
    }

    // An upload answered without its file is told, and adds nothing.
    answerUnmadeOnce("/File/Upload", "null");
    nextPick = FileHandle::fromPath(writeFile("perdu.txt", "jamais stocké"));
    click(documents->uploadButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !documents->isBusy(); }));
    EXPECT_EQ(dialog(), nullptr) << "no success is shown";
    EXPECT_EQ(documents->allFiles().size(), 1);
    EXPECT_EQ(rowNamed(documents, "perdu.txt"), nullptr);
    dismissToasts();

    // Deleting asks first, then the list is empty again.
    click(rowNamed(documents, "a.pdf")->deleteButton());
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    pressDialogButton("Yes");
    pressDialogButton("OK"); // "File successfully deleted"
    ASSERT_TRUE(waitUntil([&] { return !documents->isBusy() && documents->allFiles().isEmpty(); }));
    EXPECT_TRUE(documents->emptyLabel()->isVisible());
}

// A quote, a semicolon or an accent in a file's name is stored and listed as
// the disk named it.
TEST_F(FilePanelsTest, AFileNameIsStoredAndListedAsTheDiskNamedIt)
{
    chooseCustomer("c0002");
    ZavoDocumentManagement *documents = page->documents();
    for (const QString &name : {QStringLiteral("devis \"été\".txt"), QStringLiteral("a;b=c.txt"),
                                QStringLiteral("Crème brûlée 100%.txt")}) {
        SCOPED_TRACE(name.toStdString());
        upload(documents, writeFile(name, name.toUtf8()));
        EXPECT_EQ(documents->allFiles().last().filename, name);
        EXPECT_NE(rowNamed(documents, name), nullptr);
    }
}

TEST_F(FilePanelsTest, AUtf8TextPreviewsAsWrittenAndALatePreviewAnswerIsNotShownUnderAnotherName)
{
    chooseCustomer("c0003");
    ZavoDocumentManagement *documents = page->documents();
    upload(documents, writeFile("notes.txt", kUtf8Text.toUtf8()));
    upload(documents, writeFile("data.json", R"({"a": 1})"));

    click(rowNamed(documents, "notes.txt"));
    ASSERT_TRUE(waitUntil([&] { return documents->previewContent().has_value(); }));
    auto *text = documents->previewBody()->findChild<QPlainTextEdit *>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), kUtf8Text);

    // The next download waits 3 s: its row is left for another before it comes.
    admin("/_Test/Fault", R"({"path": "/File/Download", "delayMs": 3000, "count": 1})");
    click(rowNamed(documents, "notes.txt"));
    QTest::qWait(100);
    click(rowNamed(documents, "data.json"));
    ASSERT_TRUE(waitUntil([&] { return documents->previewContent().has_value(); }));
    QTest::qWait(4000); // the slow answer has arrived meanwhile
    ASSERT_TRUE(documents->selectedFile());
    EXPECT_EQ(documents->selectedFile()->filename, "data.json");
    EXPECT_EQ(*documents->previewContent(), QByteArray(R"({"a": 1})"));
    text = documents->previewBody()->findChild<QPlainTextEdit *>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), R"({"a": 1})");
}

TEST_F(FilePanelsTest, APhotoIsShownFromItsDirectAddressAndAPdfIsRefusedAsAPhoto)
{
    chooseCustomer("c0004");
    ZavoPhotoManagement *photos = page->photos();
    EXPECT_EQ(photos->emptyLabel()->text(), "No photo");
    EXPECT_FALSE(photos->categoryFilterShown());

    nextPick = FileHandle::fromPath(writePdf("scan.pdf"));
    click(photos->uploadButton());
    EXPECT_EQ(pickerExtensions, (QStringList{"jpg", "jpeg", "png", "webp", "bmp", "gif"}));
    pressDialogButton("Close"); // "Please select only image files..."
    EXPECT_TRUE(photos->allFiles().isEmpty());

    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(0xFF2E7D32));
    QPainter painter(&picture);
    painter.fillRect(40, 40, 120, 90, QColor(0xFFFFC107));
    painter.end();
    const QString png = dir.filePath("quai.png");
    ASSERT_TRUE(picture.save(png, "PNG"));
    nextPick = FileHandle::fromPath(png);
    click(photos->uploadButton());
    pressDialogButton("OK"); // "File uploaded successfully"
    ASSERT_TRUE(waitUntil([&] { return !photos->isBusy() && photos->allFiles().size() == 1; }));
    EXPECT_TRUE(page->documents()->allFiles().isEmpty()) << "photos are not documents";

    AttachmentRow *row = rowNamed(photos, "quai.png");
    ASSERT_NE(row, nullptr);
    auto *thumbnail = qobject_cast<FileThumbnail *>(row->leading());
    ASSERT_NE(thumbnail, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return thumbnail->state() != FileThumbnail::State::loading
               && thumbnail->state() != FileThumbnail::State::waitingForAddress;
    }));
    EXPECT_EQ(thumbnail->state(), FileThumbnail::State::shown);
    EXPECT_EQ(thumbnail->picture().size(), QSize(200, 200)) << "the middle square of the picture";
    EXPECT_TRUE(row->subtitle()->text().contains("Category: ")) << "always, even empty";

    click(row);
    ASSERT_TRUE(waitUntil([&] { return photos->previewContent().has_value(); }));
    screenshot("photo_panel_light.png", 600);
    ZavoTheme::apply(ThemeMode::dark);
    QApplication::processEvents();
    screenshot("photo_panel_dark.png", 600);
}

// A file far beyond what the server takes (a video picked by mistake) is read
// from the disk as it is sent, never whole into memory: the server refuses
// it and the client's memory does not grow by the file's size.
TEST_F(FilePanelsTest, AFileBeyondTheServersLimitIsRefusedWithoutBeingHeldInMemory)
{
    constexpr qint64 kFileBytes = 512LL * 1024 * 1024;
    QTemporaryDir folder;
    const QString path = folder.filePath("visite.mp4");
    QFile film(path);
    ASSERT_TRUE(film.open(QIODevice::WriteOnly) && film.resize(kFileBytes)); // sparse on disk
    film.close();
    const auto peakKb = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKb();
    FileUploadRequest request;
    request.entityType = "CUSTOMER";
    request.entityId = 2;
    request.file = FileHandle::fromPath(path, QStringLiteral("video/mp4"));
    EXPECT_FALSE(awaited(FileService::uploadFile(request)).response);
    EXPECT_LT(peakKb() - before, kFileBytes / 1024 / 4) << "the file was held in memory";
}

// A file beyond the largest request the server reads is told as too large on
// every upload, however far beyond: past what the server reads of a refused
// body it closes the connection under the upload, and its refusal was lost
// there, so the client refuses the file before sending it.
TEST_F(FilePanelsTest, EveryUploadTellsAFileBeyondTheServersLimitAsTooLarge)
{
    using Upload = std::function<QString(const FileHandle &)>;
    const auto attachment = [](const QString &entityType) -> Upload {
        return [entityType](const FileHandle &file) {
            FileUploadRequest request;
            request.entityType = entityType;
            request.entityId = entityType == "TEMPLATE" ? 0 : 2;
            if (entityType == "TEMPLATE")
                request.templateType = QStringLiteral("SALE_INVOICE");
            request.file = file;
            return awaited(FileService::uploadFile(request)).getErrorMessage();
        };
    };
    const struct
    {
        const char *path;
        Upload upload;
    } cases[] = {
        {"a customer's attachment", attachment("CUSTOMER")},
        {"a document template", attachment("TEMPLATE")},
        {"a products import",
         [](const FileHandle &file) {
             return awaited(ImportService::validateProductsFromFile(file)).getErrorMessage();
         }},
        {"a supplier invoice",
         [](const FileHandle &file) {
             return awaited(AiPurchaseInvoiceService::uploadInvoice(file)).getErrorMessage();
         }},
    };
    QTemporaryDir folder;
    for (const qint64 megabytes : {12, 100}) {
        const QString path = folder.filePath(QStringLiteral("grand-%1.bin").arg(megabytes));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(megabytes * 1024 * 1024));
        file.close();
        const FileHandle picked = FileHandle::fromPath(path,
                                                       QStringLiteral("application/octet-stream"));
        for (const auto &[name, upload] : cases)
            EXPECT_EQ(upload(picked).toStdString(),
                      "The file is larger than the server takes: it was not sent.\n"
                      "Choose a smaller file, then try again.")
                << name << ", " << megabytes << " MB";
    }
}

// The operator reads products but may not change them: a product's panels
// list and show its photos and files without add or delete, where a
// customer's, which he may change, offer both.
TEST_F(FilePanelsTest, TheOperatorSeesAProductsPhotosWithoutAddOrDelete)
{
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(QColor(0xFF1565C0));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    FileUploadRequest kept; // by the administrator, signed in first
    kept.entityType = "PRODUCT";
    kept.entityId = 5;
    kept.isPhoto = true;
    kept.file = FileHandle::fromBytes("etiquette.png", png, QStringLiteral("image/png"));
    ASSERT_TRUE(awaited(FileService::uploadFile(kept)).response);

    keepSession("operator", "operator");
    auto *productPhotos = new ZavoPhotoManagement("PRODUCT", 5, page);
    page->layout()->addWidget(productPhotos);
    ASSERT_TRUE(waitUntil([&] { return !productPhotos->isBusy() && !productPhotos->rows().isEmpty(); }))
        << "product 5 has photos in the demo";
    EXPECT_FALSE(productPhotos->uploadButton()->isVisible());
    for (AttachmentRow *row : productPhotos->rows()) {
        EXPECT_FALSE(row->deleteButton()->isVisible());
        EXPECT_TRUE(row->viewButton()->isVisible());
        EXPECT_TRUE(row->downloadButton()->isVisible());
    }
    chooseCustomer("c0004");
    EXPECT_TRUE(page->documents()->uploadButton()->isVisible());
    EXPECT_TRUE(page->photos()->uploadButton()->isVisible());

    click(productPhotos->rows().first());
    ASSERT_TRUE(waitUntil([&] { return productPhotos->previewContent().has_value(); }));
    screenshot("photo_panel_read_only_light.png", 600);
    ZavoTheme::apply(ThemeMode::dark);
    QApplication::processEvents();
    screenshot("photo_panel_read_only_dark.png", 600);
}

} // namespace
} // namespace zavo::testing
