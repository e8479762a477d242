// A product, customer or supplier sheet, a sale order or a supplier order
// left while a photo or a
// document it uploads, or deletes, travels, against the local server's demo
// folder: the file picked (or its deletion confirmed), then the page left by
// the top bar's back arrow, by Escape, by signing out or by closing the
// window, the server answering 900 ms later, stored or refused. The page
// stays until the answer: stored, the way out goes on (through the editor's
// quit dialog, answered by Enter) and the file is stored once, or gone;
// refused, the refusal is told and the page stays.
#include "components/files/attachment_panel.h"
#include "components/files/file_open_picker.h"
#include "components/files/zavo_document_management.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "models/arrival/arrival_filter.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/document_editor/document_attachments_view.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "pages/product/product_detail_page.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/supplier/supplier_detail_page.h"
#include "services/arrival/arrival_service.h"
#include "services/file/file_service.h"
#include "shell_ways_out.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace zavo::testing {
namespace upload_ways_out_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Named ahead because the two types need each other: UploadedTab's opener takes the fixture, and
// the fixture's parameter tuple holds an UploadedTab.
class SheetUploading;

// A page's files, the panel they are uploaded from and what it holds.
struct UploadingPage
{
    // Both pointers are guarded, since a way out can destroy the page while the test still holds
    // this struct. They then read null, which is how a page that went despite a refusal is
    // noticed. A struct left empty means the page did not open, and both tests check for that
    // first.
    QPointer<QWidget> page;
    QPointer<AttachmentPanel> panel;
    // The type and id under which the server files the record's attachments; storeFile and
    // storedFiles ask with the same pair, so the counts are this record's alone.
    QString entityType;
    qint64 entityId = 0;
};

// One row of kTabs: how to reach a panel and what to expect of the page around it.
struct UploadedTab
{
    // Becomes the first part of the test's name, so it has to be unique in the table and hold only
    // letters, digits or underscores.
    const char *what;
    // Takes the running fixture as an argument, since the table is built before any fixture
    // exists.
    std::function<UploadingPage(SheetUploading &)> open;
    // Sent as isPhoto with the stored file and in the listing, so it must agree with the kind of
    // tab `open` shows; otherwise the wrong files are counted.
    bool photo;
    bool asksToQuit; // a document editor's quit dialog follows the answer
};

// Runs each tab with each way out and each answer. The openers are public because the lambdas in
// kTabs call them from outside the class; each gives back an empty UploadingPage when its page
// does not come, rather than failing there.
class SheetUploading
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<std::tuple<UploadedTab, ShellWay, SaveAnswer>>
{
public:
    // The product sheet's tab `tab` (photos or documents).
    UploadingPage productTab(int tab)
    {
        ProductDetailPage *sheet = openRecordSheet<ProductDetailPage>(QStringLiteral(
                                                                          "/product/detail"),
                                                                      QStringLiteral("SAUM01"));
        if (!sheet)
            return {};
        // Brought to the front first: the upload test waits for the panel to be visible before it
        // clicks. The cast below gives a null panel if the index no longer leads to an attachment
        // panel, and the test stops on it.
        sheet->frame()->selectTab(tab);
        return {sheet,
                qobject_cast<AttachmentPanel *>(sheet->frame()->tabView(tab)),
                QStringLiteral("PRODUCT"),
                kSalmon};
    }

    // The documents tab of a customer's or a supplier's sheet.
    template<class Sheet>
    UploadingPage partnerDocuments(const QString &route, const QString &code, const QString &type)
    {
        Sheet *sheet = openRecordSheet<Sheet>(route, code);
        // The record's id is read from the notifier further down, so a sheet without its record
        // counts as not opened.
        if (!sheet || !sheet->notifier().object())
            return {};
        // One index serves both the customer's and the supplier's sheet; a tab moved in either one
        // needs its own index here.
        constexpr int kDocumentsTab = 5;
        sheet->frame()->selectTab(kDocumentsTab);
        return {sheet,
                qobject_cast<AttachmentPanel *>(sheet->frame()->tabView(kDocumentsTab)),
                type,
                sheet->notifier().object()->id};
    }

    UploadingPage saleOrderDocuments()
    {
        SaleHeader header;
        // Only the id is filled in; the predicate below then holds the walk until the page has
        // finished loading.
        header.id = kOrder;
        auto *editor = pushAndWait<SaleDetailPage>(QStringLiteral("/sale/detail"),
                                                   header,
                                                   [](SaleDetailPage *page) {
                                                       return !page->isLoading();
                                                   });
        return editorDocuments(editor, QStringLiteral("SALE_HEADER"), kOrder);
    }

    UploadingPage supplierOrderDocuments()
    {
        ArrivalFilter filter;
        filter.page = 1;
        // The order is found by its reference and its id taken from the answer, unlike the sale
        // order, whose id is fixed in kOrder.
        filter.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
        const auto found = awaited(ArrivalService::getArrivals(filter));
        // An answer without a response and a search that matches nothing end alike, and first() is
        // never called on an empty list.
        if (!found.response || found.response->dataList.isEmpty())
            return {};
        const ArrivalHeader header = found.response->dataList.first();
        auto *editor = pushAndWait<ArrivalDetailPage>(QStringLiteral("/arrival/detail"),
                                                      header,
                                                      [](ArrivalDetailPage *page) {
                                                          return !page->isLoading();
                                                      });
        return editorDocuments(editor, QStringLiteral("ARRIVAL_HEADER"), header.id);
    }

protected:
    void SetUp() override
    {
        LateSaveWalk<SignedInShellTest>::SetUp();
        FileOpenPickers::setCurrent([](QWidget *, const QStringList &) {
            return QtFuture::makeReadyFuture(std::optional<FileHandle>(picked()));
        });
    }
    void TearDown() override
    {
        // The picker is set statically and would outlive the fixture, so it is taken out before
        // the base is torn down.
        FileOpenPickers::setCurrent(nullptr);
        LateSaveWalk<SignedInShellTest>::TearDown();
    }

    static UploadingPage editorDocuments(DocumentEditorPage *editor, const QString &type, qint64 id)
    {
        if (!editor)
            return {};
        // The tab is opened before the view is looked up; a view not found gives a null panel,
        // which the test reports.
        editor->navigate(DocumentEditorPage::documentsTab);
        auto *view = editor->findChild<DocumentAttachmentsView *>();
        return {editor, view ? view->panel() : nullptr, type, id};
    }

    static FileHandle picked()
    {
        // A real PNG made in memory, so the walk needs no file on disk. Photo and document tabs
        // upload this same picture: the request's isPhoto tells them apart, not the content.
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(0xFF2E7D32));
        QByteArray png;
        QBuffer buffer(&png);
        picture.save(&buffer, "PNG");
        return FileHandle::fromBytes(QStringLiteral("etiquette.png"),
                                     png,
                                     QStringLiteral("image/png"));
    }

    // A file stored for the page's record before the page opens.
    static std::optional<FileInformation> storeFile(const QString &entityType,
                                                    qint64 entityId,
                                                    bool photo)
    {
        // Goes straight to the service, past any panel, so a panel already open has to reload to
        // show the file. Empty when the server gives no response.
        FileUploadRequest request;
        request.entityType = entityType;
        request.entityId = entityId;
        request.isPhoto = photo;
        request.file = picked();
        return awaited(FileService::uploadFile(request)).response;
    }

    static int storedFiles(const UploadingPage &shown, bool photo)
    {
        FileListFilter filter;
        filter.entityType = shown.entityType;
        filter.entityId = shown.entityId;
        filter.isPhoto = photo;
        const auto all = awaited(FileService::listFiles(filter));
        // -1 tells a listing that failed from a record that has no files, which gives 0.
        return all.response ? int(all.response->size()) : -1;
    }

    DocumentQuitContent *quitDialog() const
    {
        // Only the topmost layer is searched: null means no dialog is open or another one is in
        // front.
        ModalLayer *top = ModalLayer::topLayer(window.get());
        return top ? top->findChild<DocumentQuitContent *>() : nullptr;
    }

    // The editor's quit dialog, once the file is stored, quits on Enter.
    void quitOnceAsked()
    {
        ASSERT_TRUE(waitUntil([this] { return quitDialog() != nullptr; }, 10s))
            << "no quit dialog once the file was stored";
        // The dialog can exist a moment before the focus is placed, and the key needs a widget to
        // go to.
        ASSERT_TRUE(waitUntil([] { return QApplication::focusWidget() != nullptr; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // `way` taken from `location` while the panel's write travels: the page
    // stays until the answer; refused, it is told and the page stays with
    // nothing asked; stored, the way out goes on (through the editor's quit
    // dialog).
    void leaveWhileTheWriteTravels(const UploadingPage &shown,
                                   const UploadedTab &tab,
                                   ShellWay way,
                                   const SaveAnswer &answer,
                                   const QString &location)
    {
        takeShellWay(*window, way);
        // A fatal assertion leaves only the helper it is in, so the caller has to look for one and
        // stop by itself; the same check follows each such helper.
        ASSERT_FALSE(HasFatalFailure());
        // Well short of the 900 ms the answer takes: the page has had time to leave wrongly, yet
        // the write is still unanswered when the checks below run.
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(router()->location().toStdString(), location.toStdString())
            << "the page went before the write was answered";
        EXPECT_EQ(quitDialog(), nullptr) << "the quit dialog came before the write was answered";
        if (answer.refused) {
            EXPECT_TRUE(refusalTold()) << "the refusal was not told";
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(shown.page.isNull()) << "the page went with its refusal";
            // A quit dialog could still come shortly after the refusal; checked at once, its
            // absence would prove little.
            zavo::test::processEventsFor(300ms);
            EXPECT_EQ(quitDialog(), nullptr) << "the quit dialog came after the refusal";
            if (way == ShellWay::signingOut)
                keepSession(QStringLiteral("admin"), QStringLiteral("admin")); // to read it back
            return;
        }
        // Only a document editor asks before closing; a record sheet goes on by itself once the
        // answer is in.
        if (tab.asksToQuit) {
            quitOnceAsked();
            ASSERT_FALSE(HasFatalFailure());
        }
        expectWentOn(way, location);
    }

    // Must stay the id of the product productTab opens by code, or the files counted would be
    // another record's.
    static constexpr qint64 kSalmon = 1; // SAUM01
    static constexpr qint64 kOrder = 3;  // VE000253, an order of C0002
};

// Counts the record's files, slows the upload's answer, uploads, leaves, then counts again. With 2
// files before, a stored upload must give 3 and a refused one 2.
TEST_P(SheetUploading, TheWayOutWaitsForTheUpload)
{
    const auto [tab, way, answer] = GetParam();
    // Kept in a named local so that it lasts until the test ends; a discarded result would be gone
    // at once.
    const auto keep = keepToastsUp();
    const UploadingPage shown = tab.open(*this);
    ASSERT_TRUE(shown.page && shown.panel) << tab.what;
    QPointer<AttachmentPanel> panel = shown.panel;
    // The panel's own first load has to be over, so that what keeps the page afterwards is the
    // upload.
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible() && !panel->isBusy(); }));
    const int before = storedFiles(shown, tab.photo);
    const QString location = router()->location();
    answerLate(QStringLiteral("/File/Upload"), answer.refused);
    click(panel->uploadButton());
    // The way out is taken only once the upload is under way; any earlier, there would be nothing
    // for the page to wait for.
    ASSERT_TRUE(waitUntil([&] { return panel->isUploading(); }));
    leaveWhileTheWriteTravels(shown, tab, way, answer, location);
    ASSERT_FALSE(HasFatalFailure());
    if (!answer.refused)
        EXPECT_TRUE(waitUntil([&] { return storedFiles(shown, tab.photo) == before + 1; }, 10s))
            << storedFiles(shown, tab.photo) - before << " files stored for one upload";
    else
        EXPECT_EQ(storedFiles(shown, tab.photo), before);
}

// A file deleted from the panel, the page left at once.
TEST_P(SheetUploading, TheWayOutWaitsForTheDeletion)
{
    const auto [tab, way, answer] = GetParam();
    const auto keep = keepToastsUp();
    const UploadingPage shown = tab.open(*this);
    ASSERT_TRUE(shown.page && shown.panel) << tab.what;
    // Stored after the page opened, so the panel does not know of it until loadFiles below.
    const auto file = storeFile(shown.entityType, shown.entityId, tab.photo);
    ASSERT_TRUE(file);
    QPointer<AttachmentPanel> panel = shown.panel;
    panel->loadFiles();
    ASSERT_TRUE(waitUntil([&] {
        // Being idle is not enough: the wait also looks for the new file's id, which shows that
        // the reloaded list has arrived.
        const QList<FileInformation> &files = panel->allFiles();
        return !panel->isBusy()
               && std::any_of(files.cbegin(), files.cend(), [&](const FileInformation &f) {
                      return f.id == file->id;
                  });
    }));
    // Counted with the new file in. From 1 file, storing makes `before` 2; a deletion carried out
    // leaves 1, a refused one 2. Comparing with `before` keeps files from elsewhere out of the
    // result.
    const int before = storedFiles(shown, tab.photo);
    const QString location = router()->location();
    answerLate(QStringLiteral("/File/Delete"), answer.refused);
    panel->deleteFile(*file);
    // The deletion is sent only after its question is confirmed, so the wait for a busy panel
    // comes after this.
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return panel->isBusy(); }));
    leaveWhileTheWriteTravels(shown, tab, way, answer, location);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(storedFiles(shown, tab.photo), answer.refused ? before : before - 1);
}

// The numbers 8 and 9 are tab positions in the product sheet and go with the photo flag beside
// them. The last flag is true for the two rows that open a document editor.
const UploadedTab kTabs[] = {
    {"photos", [](SheetUploading &walk) { return walk.productTab(8); }, true, false},
    {"documents", [](SheetUploading &walk) { return walk.productTab(9); }, false, false},
    {"customerDocuments",
     [](SheetUploading &walk) {
         return walk.partnerDocuments<CustomerDetailPage>(QStringLiteral("/customer/detail"),
                                                          QStringLiteral("C0002"),
                                                          QStringLiteral("CUSTOMER"));
     },
     false,
     false},
    {"supplierDocuments",
     [](SheetUploading &walk) {
         return walk.partnerDocuments<SupplierDetailPage>(QStringLiteral("/supplier/detail"),
                                                          QStringLiteral("F0002"),
                                                          QStringLiteral("SUPPLIER"));
     },
     false,
     false},
    {"saleOrderDocuments",
     [](SheetUploading &walk) { return walk.saleOrderDocuments(); },
     false,
     true},
    {"supplierOrderDocuments",
     [](SheetUploading &walk) { return walk.supplierOrderDocuments(); },
     false,
     true},
};

std::string caseName(
    const ::testing::TestParamInfo<std::tuple<UploadedTab, ShellWay, SaveAnswer>> &info)
{
    // Starts from a std::string so that the pieces after it can be joined with +. The three parts
    // together keep each combination's name distinct, as GoogleTest requires.
    return std::string(std::get<0>(info.param).what) + "_" + shellWayName(std::get<1>(info.param))
           + "_" + std::get<2>(info.param).what;
}

// Six tabs by four ways make 24 pairs, each run with every entry of kSaveAnswers and in both
// tests. A row added to kTabs is picked up here without further change.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         SheetUploading,
                         ::testing::Combine(::testing::ValuesIn(kTabs),
                                            ::testing::Values(ShellWay::backArrow,
                                                              ShellWay::escape,
                                                              ShellWay::signingOut,
                                                              ShellWay::closingTheWindow),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace upload_ways_out_walk
} // namespace zavo::testing
