// The attachment panel against scripted answers: categories and their filter,
// the category asked before an upload, previews chosen by content type, and
// thumbnails fetched with none of the application's headers.
#include "api_test_fixture.h"
#include "components/files/attachment_preview.h"
#include "components/files/attachment_row.h"
#include "components/files/file_open_picker.h"
#include "components/files/file_thumbnail.h"
#include "components/files/zavo_document_management.h"
#include "components/files/zavo_photo_management.h"
#include "helpers/answer_limit.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/ui_language.h"
#include "pdf_fixture.h"
#include "signed_in_user.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;

namespace {

// One entry as the server lists it. The texts are pasted in without escaping, so they must hold no
// quote or backslash. The size is 1536 for each entry, which the panel shows as "1.50 KB".
QByteArray fileJson(int id, const char *name, const char *type, const char *category)
{
    return QByteArray(R"({"id": )") + QByteArray::number(id) + R"(, "filename": ")" + name
           + R"(", "fileKey": "k", "contentType": ")" + type + R"(", "fileCategory": ")" + category
           + R"(", "fileSize": 1536})";
}

// An empty list gives {"response": []}, the answer for a record without files.
QByteArray listAnswer(const QList<QByteArray> &files)
{
    return "{\"response\": [" + files.join(',') + "]}";
}

// The same cause is written under "error" and "errorCause", so a reader of either finds the code.
QByteArray errorAnswer(const char *code)
{
    const QByteArray cause
        = QByteArray(R"({"errorCode": ")") + code
          + R"(", "errorMessage": "m", "errorDescription": "", "errorDebugMessage": ""})";
    return R"({"response": null, "error": {"error": )" + cause + R"(, "errorCause": )" + cause
           + R"(, "errorDebugMessage": ""}})";
}

// A record for the tests that need no server. The fields not set here keep their defaults.
FileInformation info(const char *name, const char *type, const char *category = "")
{
    FileInformation file;
    file.filename = name;
    file.fileKey = "k";
    file.contentType = type;
    file.fileCategory = category;
    return file;
}

// Runs a panel in a shown window against the base fixture's server, which hands out its answers in
// the order they were queued. A test must therefore queue them in the order the panel will ask.
class FilePanelTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        signedIn.emplace();
        // The tests compare English texts, so the language is fixed here rather than taken from
        // the machine.
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        window.resize(1400, 900);
        new QVBoxLayout(&window);
        window.show();
        // Answers at once as a cancelled picker would, so no real dialog opens and nothing is
        // uploaded. The counter tells a test whether an upload got as far as asking for a file.
        FileOpenPickers::setCurrent([this](QWidget *, const QStringList &) {
            ++pickerOpened;
            return QtFuture::makeReadyFuture(std::optional<FileHandle>());
        });
    }
    // The picker goes first because it holds a pointer to this fixture. The panel is deleted while
    // the signed-in user and the server still exist, and deleting a null panel does nothing for
    // tests that never opened one.
    void TearDown() override
    {
        FileOpenPickers::setCurrent(nullptr);
        delete panel;
        applyUiLocale(std::nullopt);
        signedIn.reset();
        ApiTestFixture::TearDown();
    }

    // A customer's panel whose first list is `files`; `then` answers the
    // calls that follow.
    void open(const QList<QByteArray> &files,
              const QList<QPair<int, QByteArray>> &then = {},
              bool showFilter = true)
    {
        // The answers are queued before the panel is made, because the panel asks for its list by
        // itself. The list comes first, then the others in order.
        server.enqueueJson(200, listAnswer(files));
        for (const auto &[status, body] : then)
            server.enqueueJson(status, body);
        panel = new ZavoDocumentManagement("CUSTOMER", 31, showFilter, &window);
        window.layout()->addWidget(panel);
        // The list is in once the panel is idle. Calls made outside its busy state, such as a
        // thumbnail's, may still be running, and tests wait for those themselves.
        ASSERT_TRUE(waitUntil([&] { return !panel->isBusy(); }));
    }
    ModalLayer *dialog() { return ModalLayer::topLayer(&window); }
    // Waits for a dialog with a visible button of that text and presses it.
    bool press(const QString &text)
    {
        // The search starts afresh at each try, because a button seen earlier may have gone with
        // its dialog. Hidden buttons do not count.
        QAbstractButton *found = nullptr;
        const bool shown = waitUntil([&] {
            found = nullptr;
            if (ModalLayer *top = dialog())
                for (QAbstractButton *button : top->findChildren<QAbstractButton *>())
                    if (button->text() == text && button->isVisible())
                        found = button;
            return found != nullptr;
        });
        if (shown)
            QTest::mouseClick(found, Qt::LeftButton);
        // A button that does not show in time gives false and no failure, so callers must assert
        // the result.
        return shown;
    }

    std::optional<SignedInUser> signedIn; // the administrator, unless a test signs in another
    QWidget window;
    // Becomes null by itself when the panel is deleted elsewhere, which keeps TearDown from
    // deleting it twice.
    QPointer<ZavoDocumentManagement> panel;
    int pickerOpened = 0;
};

TEST(AttachmentCategories, AreDistinctSortedByCharacterCodeAndFilterExactly)
{
    // "b" is there twice and is listed once, and the file without a category adds none. By
    // character code "B" (66) comes before "a" (97), which an alphabetical sort of a language
    // would not give.
    const QList<FileInformation> files{info("1", "", "b"),
                                       info("2", "", ""),
                                       info("3", "", "B"),
                                       info("4", "", "b"),
                                       info("5", "", "a")};
    EXPECT_EQ(AttachmentPanel::extractCategories(files), (QStringList{"B", "a", "b"}));
    const auto inB = AttachmentPanel::filterByCategory(files, QString("b"));
    // The match is exact, so the file in "B" is left out, and the files keep the order of the
    // list.
    ASSERT_EQ(inB.size(), 2);
    EXPECT_EQ(inB[0].filename, "1");
    EXPECT_EQ(inB[1].filename, "4");
    // No category and an empty one both mean that nothing is filtered.
    EXPECT_EQ(AttachmentPanel::filterByCategory(files, std::nullopt).size(), 5);
    EXPECT_EQ(AttachmentPanel::filterByCategory(files, QString()).size(), 5);
}

TEST(AttachmentPickedFile, TakesItsMediaTypeFromTheTextAfterTheLastDot)
{
    // Only the last part counts: "archive.tar.gz" is looked up as "gz". After the dot of "notes."
    // there is nothing, which gives the general type.
    struct Case
    {
        const char *name;
        const char *type;
    } cases[] = {
        {"scan.final.PDF", "application/pdf"},
        {"photo.jpeg", "image/jpeg"},
        {"pdf", "application/pdf"}, // no dot: the whole name
        {"archive.tar.gz", "application/gzip"},
        {"notes.", "application/octet-stream"},
    };
    for (const Case &c : cases) {
        // No such file is created under /tmp, so the type has to come from the name alone.
        const FileHandle onDisk = AttachmentPanel::createXFileFromPlatformFile(
            FileHandle::fromPath(QString("/tmp/") + c.name));
        EXPECT_EQ(onDisk.contentType(), QString(c.type)) << c.name;
        EXPECT_EQ(onDisk.path(), QString("/tmp/") + c.name);
        const FileHandle inMemory = AttachmentPanel::createXFileFromPlatformFile(
            FileHandle::fromBytes(c.name, "x"));
        EXPECT_EQ(inMemory.contentType(), QString(c.type)) << c.name;
        // Setting the type must not lose the bytes of a file held in memory.
        EXPECT_EQ(inMemory.readAll(), QByteArray("x"));
    }
}

TEST(AttachmentPreviewChoice, FollowsTheStoredContentTypeInLowerCase)
{
    // JSON and XML are shown as text although their types do not begin with "text/". An empty type
    // gets no preview, since the choice sees the type and not the file's name.
    struct Case
    {
        const char *type;
        AttachmentPreviewKind kind;
    } cases[] = {
        {"IMAGE/PNG", AttachmentPreviewKind::image},
        {"application/pdf", AttachmentPreviewKind::pdf},
        {"text/plain", AttachmentPreviewKind::text},
        {"application/json", AttachmentPreviewKind::text},
        {"application/xml", AttachmentPreviewKind::text},
        {"application/zip", AttachmentPreviewKind::unavailable},
        {"", AttachmentPreviewKind::unavailable},
    };
    for (const Case &c : cases)
        EXPECT_EQ(attachmentPreviewKind(c.type), c.kind) << c.type;
    // Bytes that are valid UTF-8 are read as such. In the second text 0xE9 would begin a sequence
    // of three bytes but is the last one, so the text is not UTF-8 and the byte is read as the
    // Latin-1 "é".
    EXPECT_EQ(attachmentPreviewText(QString("Grüße").toUtf8()), QString("Grüße"));
    EXPECT_EQ(attachmentPreviewText(QByteArray("caf\xe9")), QString::fromLatin1("caf\xe9"))
        << "not UTF-8: one character per byte";
}

// A text of words breaks its lines between them; a file of one run of data
// (a minified JSON) breaks it where each line ends, which Qt lays out in one
// pass, where finding the end of a megabyte word again at each line froze
// the client for half a minute. Every plain text field does so, whenever its
// text changes: notes pasted from such a file open as quickly.
TEST(PlainTextRuns, ARunOfDataBreaksAnywhereAndWordsBreakBetweenThem)
{
    ZavoTheme::apply(ThemeMode::light);
    // The last two cases hold the limit from both sides: one run of 1001 characters breaks
    // anywhere, while a run of 1000 among ordinary words leaves the text breaking between words.
    const struct
    {
        const char *name;
        QByteArray content;
        QTextOption::WrapMode wrap;
    } cases[] = {
        {"a minified JSON of a megabyte",
         "{\"rows\":[" + QByteArray(1024 * 1024, '1') + "]}",
         QTextOption::WrapAnywhere},
        {"a Base64 block of 1001 characters", QByteArray(1001, 'Q'), QTextOption::WrapAnywhere},
        {"a text of long words",
         QByteArray("Bon de livraison ") + QByteArray(1000, 'x') + " suite\n",
         QTextOption::WrapAtWordBoundaryOrAnywhere},
    };
    for (const auto &c : cases) {
        FileInformation file;
        // Each case has the same content type, prose included, so the wrapping can only follow
        // from the content.
        file.contentType = QStringLiteral("application/json");
        // The preview is built without a parent, so the test owns it and has to delete it.
        std::unique_ptr<QWidget> preview(buildAttachmentPreview(file, c.content, false, {}));
        auto *text = qobject_cast<QPlainTextEdit *>(preview.get());
        ASSERT_NE(text, nullptr) << c.name;
        // Qt polishes a widget before it is first shown, and these are never shown, so it is asked
        // for by hand before the wrap mode is read.
        text->ensurePolished();
        EXPECT_EQ(text->wordWrapMode(), c.wrap) << c.name << ": previewed";
        // Bytes and characters can be compared because the contents are plain ASCII, one byte for
        // each character.
        EXPECT_EQ(text->toPlainText().size(), c.content.size()) << c.name << ": shown whole";

        QPlainTextEdit notes;
        notes.ensurePolished();
        notes.setPlainText(QString::fromLatin1(c.content));
        EXPECT_EQ(notes.wordWrapMode(), c.wrap) << c.name << ": in a field";
        // The same field now gets words. A mode kept from the earlier text would cut them in the
        // middle at the end of a line.
        notes.setPlainText(QStringLiteral("Livrer avant 8 h"));
        EXPECT_EQ(notes.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere)
            << c.name << ": replaced by words";
    }
}

TEST_F(FilePanelTest, ARecordWithoutFilesShowsNoFileAndNoFilter)
{
    open({});
    // This is the text for a record with no files at all. A chosen category without files has a
    // text of its own.
    EXPECT_EQ(panel->emptyLabel()->text(), "No file");
    EXPECT_TRUE(panel->emptyLabel()->isVisible());
    EXPECT_FALSE(panel->categoryFilterShown());
    EXPECT_TRUE(panel->uploadButton()->isEnabled());
    const RecordedRequest &list = server.requests().first();
    EXPECT_EQ(list.path, "/File/List");
    // The body is compared as one text, which pins the order of the keys and that values not given
    // are sent as null rather than left out.
    EXPECT_EQ(
        list.body,
        R"({"entityType":"CUSTOMER","entityId":31,"fileCategory":null,"isPhoto":false,"templateType":null})");
}

// A record's files are added and deleted by those who may change the record:
// the panels of an operator offer neither where his profile does not let him
// update that kind of record, and still show, preview and save the files.
TEST_F(FilePanelTest, AddAndDeleteAreOfferedOnlyWhereTheProfileMayUpdateTheRecord)
{
    // The operator may update customers and only read products. The other kinds of record below
    // have no right in his profile at all, which must count as a refusal.
    Right customers;
    customers.key = QStringLiteral("customer");
    customers.canRead = customers.canUpdate = true;
    Right products;
    products.key = QStringLiteral("product");
    products.canRead = true;
    signedIn.reset();
    signedIn.emplace("OPERATOR", std::initializer_list<Right>{customers, products});
    const struct
    {
        const char *entityType;
        bool offered;
    } cases[] = {{"CUSTOMER", true},
                 {"PRODUCT", false},
                 {"SUPPLIER", false},
                 {"TEMPLATE", false},
                 {"SALE_HEADER", false}};
    for (const auto &c : cases) {
        // Each case queues its own list and builds its own panel, deleted at the end of the round,
        // so the rows and requests of one do not mix with the next.
        server.enqueueJson(200, listAnswer({fileJson(1, "a.pdf", "application/pdf", "")}));
        auto *shown = new ZavoDocumentManagement(c.entityType, 31, true, &window);
        window.layout()->addWidget(shown);
        ASSERT_TRUE(waitUntil([&] { return !shown->isBusy() && shown->rows().size() == 1; }))
            << c.entityType;
        EXPECT_EQ(shown->uploadButton()->isVisible(), c.offered) << c.entityType;
        EXPECT_EQ(shown->rows().first()->deleteButton()->isVisible(), c.offered) << c.entityType;
        EXPECT_TRUE(shown->rows().first()->viewButton()->isVisible()) << c.entityType;
        EXPECT_TRUE(shown->rows().first()->downloadButton()->isVisible()) << c.entityType;
        if (!c.offered) { // nor do the panel's own calls ask anything
            // The buttons are hidden, so the calls behind them are made directly. The count taken
            // before shows that they send nothing.
            const auto asked = server.requests().size();
            shown->uploadFile();
            shown->deleteFile(shown->rows().first()->file());
            // There is no event to wait for when nothing should happen. The pause gives a picker,
            // dialog or request started by mistake the time to appear.
            QTest::qWait(50);
            EXPECT_EQ(pickerOpened, 0) << c.entityType;
            EXPECT_EQ(dialog(), nullptr) << c.entityType;
            EXPECT_EQ(server.requests().size(), asked) << c.entityType;
        }
        delete shown;
    }
}

TEST_F(FilePanelTest, WithCategoriesAndNoneChosenTheUploadAsksOneAndCancellingChangesNothing)
{
    open({fileJson(1, "a.pdf", "application/pdf", "Contrats"),
          fileJson(2, "b.txt", "text/plain", "")});
    EXPECT_TRUE(panel->categoryFilterShown());
    // The entry for all files and "Contrats" make two. The file without a category adds no entry.
    ASSERT_EQ(panel->categoryFilter()->count(), 2);
    EXPECT_EQ(panel->categoryFilter()->itemText(0), "All categories");

    // The spy is made once the panel is idle, so it counts only changes caused by the upload and
    // not those of the first load.
    QSignalSpy busy(panel.data(), &AttachmentPanel::busyChanged);
    QTest::mouseClick(panel->uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    auto *categories = dialog()->findChild<QListWidget *>("categoryList");
    ASSERT_NE(categories, nullptr);
    // The dialog offers real categories only, so it has one entry fewer than the filter.
    EXPECT_EQ(categories->count(), 1);
    auto *cancel = dialog()->findChild<QAbstractButton *>("categoryCancel");
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    // Gives a picker opened in spite of the cancel the time to be counted.
    QTest::qWait(50);
    EXPECT_EQ(pickerOpened, 0);
    EXPECT_EQ(busy.count(), 0) << "no busy state";

    // A category chosen in the filter goes with the upload, without asking.
    panel->categoryFilter()->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry and not when code changes the index, so
    // the test emits it itself.
    emit panel->categoryFilter()->activated(1);
    ASSERT_EQ(panel->selectedCategory(), QString("Contrats"));
    // The filter leaves only a.pdf, which shows that the choice reached the list and not just the
    // box.
    ASSERT_EQ(panel->rows().size(), 1);
    QTest::mouseClick(panel->uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return pickerOpened == 1; }));
    EXPECT_EQ(dialog(), nullptr);
}

// Without the mouse: the arrows and Enter choose the upload's category, as a
// click on it does, and the file picker follows.
TEST_F(FilePanelTest, TheUploadsCategoryIsChosenByTheKeys)
{
    // Two categories are needed here so that the Down key has a row to move to.
    open({fileJson(1, "a.pdf", "application/pdf", "Contrats"),
          fileJson(2, "b.txt", "text/plain", "Factures")});
    QTest::mouseClick(panel->uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    auto *categories = dialog()->findChild<QListWidget *>("categoryList");
    ASSERT_NE(categories, nullptr);
    ASSERT_EQ(categories->count(), 2);
    categories->setFocus();
    // The first row is set explicitly, so that Down ends on row 1 whatever row the dialog starts
    // on.
    categories->setCurrentRow(0);
    QTest::keyClick(categories, Qt::Key_Down);
    ASSERT_EQ(categories->currentRow(), 1);
    QTest::keyClick(categories, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return pickerOpened == 1; }));
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(FilePanelTest, DeletingTheLastFileOfTheChosenCategoryKeepsItChosen)
{
    open({fileJson(1, "a.pdf", "application/pdf", "Contrats"),
          fileJson(2, "b.txt", "text/plain", "")});
    panel->onCategoryChanged(QString("Contrats"));
    // The deletion takes this answer and the reload takes the next. Both must be queued before the
    // call.
    server.enqueueJson(200, R"({"response": true})");
    server.enqueueJson(200, listAnswer({fileJson(2, "b.txt", "text/plain", "")}));
    panel->deleteFile(panel->shownFiles().first());
    ASSERT_TRUE(press("Yes"));
    ASSERT_TRUE(press("OK")); // "File successfully deleted", then the reload
    // Both conditions are needed: the panel could be idle for a moment before the reload, with the
    // old two files still in its list.
    ASSERT_TRUE(waitUntil([&] { return panel->allFiles().size() == 1 && !panel->isBusy(); }));
    // No remaining file has this category, yet the choice stays, so the list is empty although the
    // record still has a file.
    EXPECT_EQ(panel->selectedCategory(), QString("Contrats"));
    EXPECT_TRUE(panel->shownFiles().isEmpty());
    EXPECT_EQ(panel->emptyLabel()->text(), "No file in this category");
    // Request 0 is the first list, so request 1 is the deletion. It names the file by its id and
    // sends no key or name.
    EXPECT_EQ(server.requests()[1].body, R"({"entityType":"CUSTOMER","fileId":1,"isPhoto":false})");
    // The filter row went with the reload while the panel was busy, nothing
    // else taking keys: they do not stay on its hidden category, typed unseen.
    EXPECT_FALSE(panel->categoryFilterShown());
    // The focus is polled because it may move only after the panel is idle. A null or hidden
    // widget both count as failure.
    EXPECT_TRUE(waitUntil([] {
        const QWidget *keys = QApplication::focusWidget();
        return keys && keys->isVisible();
    })) << "the keys are on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");
}

TEST_F(FilePanelTest, AnImageRowAsksItsAddressOnceAndFetchesThePictureWithoutApplicationHeaders)
{
    // A second server plays the file storage, so what is sent there can be told apart from the
    // calls to the application's own server.
    ScriptedServer storage;
    // A real picture is encoded because the thumbnail has to decode it before it counts as shown.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    storage.enqueue(ScriptedAnswer::raw(200, "image/png", png));
    // Only one address is queued after the list, for the image row. The archive's row must not ask
    // for one.
    open({fileJson(7, "p.png", "image/png", ""), fileJson(8, "a.zip", "application/zip", "")},
         {{200, "{\"response\": \"" + storage.baseUrl().toUtf8() + "/bucket/p.png?sig=1\"}"}});

    ASSERT_EQ(panel->rows().size(), 2);
    auto *thumbnail = qobject_cast<FileThumbnail *>(panel->rows()[0]->leading());
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(qobject_cast<FileThumbnail *>(panel->rows()[1]->leading()), nullptr) << "a type icon";
    ASSERT_TRUE(waitUntil([&] { return thumbnail->state() == FileThumbnail::State::shown; }));
    ASSERT_EQ(storage.requests().size(), 1);
    const RecordedRequest &fetch = storage.requests().first();
    // The recorded path leaves out the query, so "?sig=1" does not appear in it.
    EXPECT_EQ(fetch.path, "/bucket/p.png");
    // Headers with this prefix are meant for the application's server, and the storage is another
    // host that must not receive them.
    for (const auto &[name, value] : fetch.headers)
        EXPECT_FALSE(name.startsWith("ZAVO-")) << name.toStdString();
    EXPECT_EQ(server.requests()[1].path, "/File/GetPresignedUrl");

    // The address is kept for the list's lifetime: a rebuild asks nothing more.
    panel->onCategoryChanged(std::nullopt);
    QTest::qWait(50);
    // The first list and one address make two. The rebuild went on with the address it already
    // had.
    EXPECT_EQ(server.requests().size(), 2);
}

// The picture's address comes from the server: what is found there is held
// to the answer limit, an endless picture given up as it comes.
TEST_F(FilePanelTest, APictureBeyondTheAnswerLimitFailsAndIsNotReadOn)
{
    constexpr qint64 kLimit = 1024 * 1024;
    // The limit holds for the whole process, so the guard below resets it even when an assertion
    // leaves the test early. Later tests would otherwise run under one megabyte.
    setMaxAnswerBytes(kLimit);
    const auto restore = qScopeGuard([] { setMaxAnswerBytes(0); });
    ScriptedServer storage;
    ScriptedAnswer endless;
    endless.stream = StreamedBody{-1, true};
    storage.enqueue(endless);
    open({fileJson(7, "p.png", "image/png", "")},
         {{200, "{\"response\": \"" + storage.baseUrl().toUtf8() + "/bucket/p.png\"}"}});
    auto *thumbnail = qobject_cast<FileThumbnail *>(panel->rows()[0]->leading());
    ASSERT_NE(thumbnail, nullptr);
    // The body never ends by itself, so reaching the failed state shows that the limit stopped it.
    // The wait is given ten seconds, since the data has to flow first.
    ASSERT_TRUE(waitUntil([&] { return thumbnail->state() == FileThumbnail::State::failed; },
                          std::chrono::seconds(10)));
    // Marking the picture as failed is not enough: the connection has to be closed too, or the
    // data would keep coming.
    EXPECT_TRUE(waitUntil([&] { return storage.streamClosedByClient(); }));
    // The server counts what it sent, including bytes still in the sockets' buffers that the
    // client never read. The 16 MiB on top of the limit allow for those, 17 MiB in all.
    EXPECT_LT(storage.streamedBytes(), kLimit + 16 * 1024 * 1024);
}

TEST_F(FilePanelTest, AFailedAddressLeavesTheImageIconAndIsAskedAgainAtTheNextBuild)
{
    open({fileJson(7, "p.png", "image/png", "")}, {{404, errorAnswer("NOT_FOUND")}});
    auto *thumbnail = qobject_cast<FileThumbnail *>(panel->rows()[0]->leading());
    ASSERT_TRUE(waitUntil([&] { return thumbnail->state() == FileThumbnail::State::failed; }));
    // Only the asking matters here, so the address need not lead to a picture.
    server.enqueueJson(200, R"({"response": "http://127.0.0.1:1/none.png"})");
    panel->onCategoryChanged(std::nullopt);
    // The list, the failed address and the new one make three. Unlike an address that was
    // received, a failure is not kept. The old thumbnail is not used any more, since a rebuild may
    // replace its row.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 3; }));
    EXPECT_EQ(server.requests()[2].path, "/File/GetPresignedUrl");
}

TEST_F(FilePanelTest, AnArchivePreviewsAsItsCardWithTypeSizeAndADownloadButton)
{
    open({fileJson(8, "a.zip", "application/zip", ""), fileJson(9, "x", "", "")});
    // The content does arrive, so the card is shown because of the type and not because something
    // is missing.
    server.enqueueJson(
        200,
        R"({"response": {"filename": "a.zip", "contentType": "application/zip", "content": "UEsD"}})");
    panel->loadFilePreview(panel->allFiles()[0]);
    ASSERT_TRUE(waitUntil([&] { return panel->previewContent().has_value(); }));
    QWidget *card = panel->previewBody()->findChild<QWidget *>("previewUnavailable");
    ASSERT_NE(card, nullptr);
    QStringList texts;
    for (QLabel *label : card->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Type: application/zip")) << texts.join('|').toStdString();
    // The size comes from the list's entry, 1536 / 1024 = 1.5, and not from the few bytes of the
    // answer.
    EXPECT_TRUE(texts.contains("Size: 1.50 KB"));
    EXPECT_TRUE(texts.contains("Preview not available for this file type."));
    EXPECT_NE(card->findChild<QAbstractButton *>("previewDownload"), nullptr);

    // Without content the side preview says so.
    server.enqueueJson(500, errorAnswer("SERVER_ERROR"));
    panel->loadFilePreview(panel->allFiles()[1]);
    // The wait is on the loading state, because after a failed call there is no content to wait
    // for.
    ASSERT_TRUE(waitUntil([&] { return !panel->isPreviewLoading(); }));
    auto *message = panel->previewBody()->findChild<QLabel *>("previewMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Unable to load preview.");
}

// A file stored as a PDF whose bytes are none opens no blank page: its card
// says so and offers the download; a real PDF opens in the preview.
TEST_F(FilePanelTest, AFileLabelledPdfWhoseBytesAreNoneSaysSoInsteadOfABlankPage)
{
    // The stored type is the same in each case, so only the bytes can decide between the preview
    // and the card.
    const struct
    {
        const char *name;
        QByteArray content;
        bool previewed;
    } cases[] = {
        {"a page saved under a PDF's name", "<html><body>Devis</body></html>", false},
        {"an empty file", "", false},
        {"a PDF", zavo::test::makePdf(1), true},
    };
    // One panel serves the three cases, so each preview also has to replace the one before it.
    open({fileJson(8, "devis.pdf", "application/pdf", "")});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The content travels as Base64 text inside the JSON, which lets it hold any bytes. An
        // empty file gives an empty text and still counts as an answer.
        const nlohmann::json answer{{"response",
                                     {{"filename", "devis.pdf"},
                                      {"contentType", "application/pdf"},
                                      {"content", c.content.toBase64().toStdString()}}}};
        server.enqueueJson(200, QByteArray::fromStdString(answer.dump()));
        panel->loadFilePreview(panel->allFiles()[0]);
        ASSERT_TRUE(waitUntil([&] { return !panel->isPreviewLoading(); }));
        QWidget *body = panel->previewBody();
        EXPECT_EQ(body->findChild<QWidget *>("previewPdf") != nullptr, c.previewed);
        QWidget *card = body->findChild<QWidget *>("previewUnavailable");
        // Together with the check above, exactly one of the two views is there: the PDF or the
        // card.
        ASSERT_EQ(card != nullptr, !c.previewed);
        // A readable PDF has no card, so the checks of its message and button do not apply.
        if (!card)
            continue;
        auto *message = card->findChild<QLabel *>("previewMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), "This file is not a readable PDF.");
        EXPECT_NE(card->findChild<QAbstractButton *>("previewDownload"), nullptr);
    }
}

TEST_F(FilePanelTest, APhotoPanelAsksItsOwnListAndUploadsAnyImageTypeAsAPhoto)
{
    // An "svg" is outside the picker's list but its media type is an image.
    FileOpenPickers::setCurrent([](QWidget *, const QStringList &) {
        // Replaces the cancelled picker of the fixture with a file held in memory, so the upload
        // really goes through.
        return QtFuture::makeReadyFuture(
            std::optional<FileHandle>(FileHandle::fromBytes("logo.svg", "<svg/>")));
    });
    // The three answers follow the panel's calls: its empty first list, the uploaded file, then
    // the list loaded again.
    server.enqueueJson(200, listAnswer({}));
    server.enqueueJson(200, "{\"response\": " + fileJson(3, "logo.svg", "image/svg+xml", "") + "}");
    server.enqueueJson(200, listAnswer({fileJson(3, "logo.svg", "image/svg+xml", "")}));
    QPointer<ZavoPhotoManagement> photos = new ZavoPhotoManagement("PRODUCT", 7, &window);
    window.layout()->addWidget(photos);
    ASSERT_TRUE(waitUntil([&] { return !photos->isBusy(); }));
    // The body is that of a document panel but for isPhoto, which is what separates the two lists
    // of a record.
    EXPECT_EQ(
        server.requests()[0].body,
        R"({"entityType":"PRODUCT","entityId":7,"fileCategory":null,"isPhoto":true,"templateType":null})");

    QTest::mouseClick(photos->uploadButton(), Qt::LeftButton);
    ASSERT_TRUE(press("OK")); // "File uploaded successfully"
    // The panel may be idle before the list is loaded again, so the new file is waited for as
    // well.
    ASSERT_TRUE(waitUntil([&] { return photos->allFiles().size() == 1 && !photos->isBusy(); }));
    const RecordedRequest &upload = server.requests()[1];
    EXPECT_EQ(upload.path, "/File/Upload");
    // In a multipart body a blank line separates a part's headers from its value, hence the two
    // line ends before "true".
    EXPECT_TRUE(upload.body.contains("name=\"IsPhoto\"\r\n\r\ntrue\r\n"));
    // The type of the part comes from the extension "svg", since the picked file was given only a
    // name and bytes.
    EXPECT_TRUE(upload.body.contains("Content-Type: image/svg+xml"));
    // This panel is not the fixture's, so the test deletes it itself while the server it talks to
    // still exists.
    delete photos;
}

} // namespace
