// The supplier-invoice drop against the local server, as a user meets it:
// a demo invoice PDF dropped on the page is uploaded and read, the list
// shows it waiting for a mapping, pressing it opens the mapping with the
// supplier and lines read on it, and generating creates the purchase order.
// A file that is no PDF fails with its reason; an upload the server refuses
// is named. With ZAVO_SCREENSHOT_DIR set, the page and the mapping are saved
// in both themes.
#include "zavo_source_paths.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/files/zavo_file_drop_zone.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/ai_purchase_invoice_status_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/arrival/arrival_filter.h"
#include "pages/arrival/arrival_invoice_import_page.h"
#include "pages/arrival/arrival_invoice_mapping_view.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QUrl>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// The invoice's file name in the server's seed folder. The walks drop it under other names, so the
// order reference FA-GUIL-2612-057 checked at the end of the first walk cannot have come from the
// name of the dropped file.
const char *const kGuilvinecInvoice = "facture-guilvinec-FA-GUIL-2612-057.pdf";

// Signs in, opens the import page and gives the tests ways to read and press it. The helpers look
// up the page, its rows and the top dialog afresh at each call and keep no pointer between calls,
// because both come and go while a walk runs.
class ArrivalInvoiceImportWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base set-up only returns from that function, so both
        // are asked about here before the router is used.
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_FALSE(HasFatalFailure());
        router()->go("/arrival/invoice-import");
        // Waiting for rows as well as for the page is what lets the tests take rows().first() and
        // dereference row() of a seed invoice without asking first.
        ASSERT_TRUE(waitUntil([this] { return page() && !rows().isEmpty(); }, 10s));
    }
    void TearDown() override { SignedInShellTest::TearDown(); }

    // Null while there is no router or while another page is shown, so it can be polled during
    // navigation.
    ArrivalInvoiceImportPage *page() const
    {
        return router() ? qobject_cast<ArrivalInvoiceImportPage *>(router()->currentPage()) : nullptr;
    }
    // Empty both before the list exists and when it holds nothing. Only the items of the current
    // list page are returned, so an invoice on another page counts as absent.
    QList<AiPurchaseInvoice> rows() const
    {
        return page() && page()->list()->dataList() ? page()->list()->dataList()->getPageItems()
                                                    : QList<AiPurchaseInvoice>();
    }
    // Returns a copy of the first invoice with that exact file name, which stays valid when the
    // list reloads. Names are not unique by themselves, so each test drops its files under names
    // of its own.
    std::optional<AiPurchaseInvoice> row(const QString &filename) const
    {
        for (const AiPurchaseInvoice &invoice : rows())
            if (invoice.filename == filename)
                return invoice;
        return std::nullopt;
    }
    // The texts of the shown row of `filename`, cell by cell.
    QStringList shownCells(const QString &filename) const
    {
        ZavoDataListModel *model = page()->list()->dataList()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList texts;
            // Columns without a cell are skipped, so a position in the result is not a column
            // number; callers look for a text with contains(). A chip's text stands in for the
            // cell's own, which is how a status label can be found.
            for (int c = 0; c < model->columnCount(); ++c)
                if (const ZavoDataCell *cell = model->cell(r, c))
                    texts << (cell->chip ? cell->chip->text : cell->text);
            if (texts.contains(filename))
                return texts;
        }
        // No such row gives an empty list, so a caller's contains() check fails instead of
        // crashing.
        return {};
    }
    // A click on the file name of the row, as the user opens it.
    void pressRow(const QString &filename)
    {
        ZavoDataListModel *model = page()->list()->dataList()->model();
        ZavoDataListView *table = page()->list()->dataList()->table();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (const ZavoDataCell *cell = model->cell(r, c); cell && cell->text == filename) {
                    // visualRect() answers in viewport coordinates, hence the click goes to the
                    // viewport and not to the table itself.
                    const QRect rect = table->visualRect(model->index(r, c));
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
                    return;
                }
        // ADD_FAILURE marks the test failed but does not stop it; the caller goes on to its next
        // check.
        ADD_FAILURE() << "no row for " << filename.toStdString();
    }
    // Drops the files on the zone as the desktop does.
    void drop(const QStringList &paths)
    {
        // The events only point at this data. It may live on the stack because sendEvent() returns
        // after the zone has handled the event.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        ZavoFileDropZone *zone = page()->dropZone();
        const QPoint at = zone->rect().center();
        // The enter event goes first, as in a real drag, where a widget has to accept the drag
        // before it is given the drop.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &dropped);
    }
    QString copyOfSeedInvoice(const QString &name)
    {
        const QString path = dir.filePath(name);
        // QFile::copy() does not overwrite, so a file left under that name would make the copy
        // fail.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(ZAVO_SERVER_SEED_DIR) + "/demo/invoices/"
                                    + kGuilvinecInvoice,
                                path));
        return path;
    }
    QStringList toastTitles() const
    {
        QStringList titles;
        // A window that has shown no toast may have no host yet, which reads as no titles. Only
        // toasts the host still holds are listed.
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                titles << toast->title();
        return titles;
    }
    // A reading of one line, of the demo's second supplier.
    static AiPurchaseInvoiceGenerationResult oneLineReading()
    {
        AiPurchaseInvoiceGenerationResult read;
        read.matchedSupplierId = 2;
        AiPurchaseInvoiceLineMapping line;
        // The index is what chooseProduct(0, ...) addresses. No product is set on the line, so the
        // tests have to choose one before they press generate.
        line.index = 0;
        line.reference = QStringLiteral("MER-99");
        line.designation1 = QStringLiteral("Merlu de ligne");
        line.boxQuantity = 2;
        read.lines = {line};
        return read;
    }
    ArrivalInvoiceMappingView *mapping() const
    {
        // Only the topmost layer is searched: while a question lies over the mapping this returns
        // null, although the mapping still exists beneath it.
        return topLayer() ? topLayer()->findChild<ArrivalInvoiceMappingView *>() : nullptr;
    }
    void screenshots(const QString &stem)
    {
        screenshot(stem + "_light.png");
        click(topBar()->themeToggler());
        screenshot(stem + "_dark.png");
        // The second press puts the theme back, so the rest of the walk runs in the theme it began
        // with.
        click(topBar()->themeToggler());
    }
};

// One walk in which each stage feeds the next: the row created by the drop is pressed, the mapping
// it opens is generated as proposed, and the order is then fetched by the id the row received.
TEST_F(ArrivalInvoiceImportWalk, ADroppedInvoiceIsReadMappedAndBecomesAPurchaseOrder)
{
    // The seed's invoices, one in each outcome.
    EXPECT_EQ(row("facture-criee-lorient-FA-CRIEE-2612-104.pdf")->status, "CREATED");
    EXPECT_EQ(row("scan-bon-livraison.pdf")->status, "FAILED");
    screenshots("arrival_invoice_import");

    const QString dropped = copyOfSeedInvoice("guilvinec-walk.pdf");
    // No bon.docx is written to the folder, only its path is dropped. It is to be refused by name
    // in a toast while the PDF beside it still goes up.
    drop({dropped, dir.filePath("bon.docx")});
    // Checked straight after the drop, before events run again: the page has to turn busy inside
    // the drop handler. A wait placed before this line could let the upload finish first.
    EXPECT_TRUE(page()->isUploading()) << "the zone is busy while the file goes up";
    EXPECT_FALSE(page()->dropZone()->isZoneEnabled());
    ASSERT_TRUE(waitUntil([this] { return row("guilvinec-walk.pdf").has_value(); }, 20s));
    EXPECT_TRUE(page()->dropZone()->isZoneEnabled());
    EXPECT_TRUE(toastTitles().contains(tx("Unsupported format: bon.docx", "Format non accepté : bon.docx")));
    // Two files were dropped and one went up, so the count is 1.
    EXPECT_TRUE(toastTitles().contains(tx("1 invoice(s) uploaded", "1 facture(s) déposée(s)")));
    // A copy, so its id can be compared with the first row below.
    const AiPurchaseInvoice waiting = *row("guilvinec-walk.pdf");
    EXPECT_EQ(waiting.status, "MANUAL_ACTION_REQUIRED");
    EXPECT_EQ(waiting.supplierName, "Armement Le Guilvinec");
    EXPECT_EQ(rows().first().id, waiting.id) << "newest drop first";
    // The record was checked above; these are the texts the table really shows, with the status as
    // its label and not as its code.
    const QStringList cells = shownCells("guilvinec-walk.pdf");
    EXPECT_TRUE(cells.contains(AiPurchaseInvoiceStatusHelper::getStatusLabel("MANUAL_ACTION_REQUIRED")));
    EXPECT_TRUE(cells.contains("Armement Le Guilvinec"));
    screenshots("arrival_invoice_list");

    pressRow("guilvinec-walk.pdf");
    ASSERT_TRUE(waitUntil([this] { return mapping() != nullptr; }, 20s));
    ArrivalInvoiceMappingView *view = mapping();
    EXPECT_EQ(view->result().matchedSupplierId, 2);
    ASSERT_EQ(view->result().lines.size(), 2);
    // The first line has a settled productId, the second only a suggestion. The test chooses
    // nothing itself, yet the order must end up with products 3 and 4, so a suggestion left in
    // place counts as the choice.
    EXPECT_EQ(view->result().lines[0].productId, 3) << "matched by the supplier's reference";
    EXPECT_EQ(view->result().lines[1].suggestedProductId, 4) << "suggested by its name";
    auto *read = view->findChild<QLabel *>("aiMappingReadSupplier");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->text().contains("Armement Le Guilvinec — "));
    EXPECT_TRUE(read->text().contains("FR14420004622"));
    auto *supplier = view->findChild<ZavoSupplierSelector *>("aiMappingSupplier");
    ASSERT_NE(supplier, nullptr);
    // The selector may get its supplier after the view has opened, so this waits where the reading
    // itself could be checked at once.
    ASSERT_TRUE(waitUntil([&] { return supplier->supplier().has_value(); }, 10s));
    EXPECT_EQ(supplier->supplier()->id, 2);
    // The number in the object name counts from 0, so aiMappingProduct1 belongs to lines[1].
    auto *second = view->findChild<ZavoProductSelector *>("aiMappingProduct1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), "MERL01");
    auto *suggestion = view->findChild<QWidget *>("aiMappingLine1")->findChild<QLabel *>("aiMappingSuggestion");
    EXPECT_TRUE(suggestion && suggestion->isVisibleTo(view));
    EXPECT_TRUE(view->generateButton()->isEnabled());
    screenshots("arrival_invoice_mapping");

    click(view->generateButton());
    // Both ends are awaited: the row has its new status and the mapping is gone from the whole
    // window, not merely from the top layer. On a timeout the toasts are printed, as they may
    // carry the reason.
    ASSERT_TRUE(waitUntil(
        [this] {
            const auto invoice = row("guilvinec-walk.pdf");
            return invoice && invoice->status == "CREATED"
                   && !window->findChild<ArrivalInvoiceMappingView *>();
        },
        20s))
        << toastTitles().join(" | ").toStdString();
    const AiPurchaseInvoice created = *row("guilvinec-walk.pdf");
    // Both are optional and are dereferenced below, so the test stops here if either is absent.
    ASSERT_TRUE(created.headerId && created.headerCode);
    EXPECT_TRUE(toastTitles().contains(tx("Order ", "Commande ") + *created.headerCode
                                       + tx(" created", " créée")));
    // The order is asked of the service and not read off the page, which shows that it was stored.
    const auto order = awaited(ArrivalService::getArrival(*created.headerId));
    ASSERT_TRUE(order.response) << order.getErrorMessage().toStdString();
    EXPECT_EQ(order.response->supplierId, 2);
    EXPECT_EQ(order.response->orderReference, "FA-GUIL-2612-057");
    const auto lines = awaited(ArrivalService::getArrivalDetails(*created.headerId, ArrivalDetailFilter{}));
    ASSERT_TRUE(lines.response) << lines.getErrorMessage().toStdString();
    QList<qint64> products;
    // A line without a product is kept as 0, so {3, 0} fails the comparison below instead of the
    // line going unnoticed. The order of the lines counts too: {4, 3} would fail.
    for (const auto &line : lines.response->dataList)
        products << line.productId.value_or(0);
    EXPECT_EQ(products, QList<qint64>({3, 4}));
}

// Two different failures in one drop: notes.pdf is uploaded and fails in the reading, so it has a
// row with a reason; refused.pdf fails in the upload, so it has no row and is named only in a
// toast.
TEST_F(ArrivalInvoiceImportWalk, AnUnreadableFileFailsWithItsReasonAndARefusedUploadIsNamed)
{
    const QString notes = dir.filePath("notes.pdf");
    {
        // The inner scope closes the file, which flushes its text to disk before the drop reads
        // it. The name ends in .pdf, so it is the content that fails.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("minutes of the meeting, not an invoice");
    }
    // The fault is set for one request and refused.pdf comes first in the drop, so that file is
    // meant to meet the 503 and notes.pdf to go through. Swapping the two paths would swap their
    // roles.
    admin("/_Test/Fault", R"({"path": "/Ai/PurchaseInvoice/Upload", "status": 503, "count": 1, "body": "down"})");
    const QString refused = copyOfSeedInvoice("refused.pdf");
    drop({refused, notes});
    // The row alone is not enough: the toasts checked below sum up the whole drop, so the upload
    // must have ended too.
    ASSERT_TRUE(waitUntil([this] { return row("notes.pdf").has_value() && !page()->isUploading(); }, 20s));
    const AiPurchaseInvoice failed = *row("notes.pdf");
    EXPECT_EQ(failed.status, "FAILED");
    // Compared as plain French, without tx(): this reason comes with the record and is not a text
    // of the page.
    EXPECT_EQ(failed.comment, "Le fichier n'est pas un PDF lisible");
    EXPECT_TRUE(shownCells("notes.pdf").contains(AiPurchaseInvoiceStatusHelper::getStatusLabel("FAILED")));
    EXPECT_FALSE(row("refused.pdf").has_value());
    EXPECT_TRUE(toastTitles().contains(tx("Rejected file(s): refused.pdf", "Fichier(s) rejeté(s) : refused.pdf")))
        << toastTitles().join(" | ").toStdString();
    EXPECT_TRUE(toastTitles().contains(tx("1 invoice(s) uploaded", "1 facture(s) déposée(s)")));

    // A failed invoice offers no mapping: pressing it opens nothing.
    pressRow("notes.pdf");
    // Lets events queued by the click run, so that a mapping they opened would be found by the
    // next check.
    QApplication::processEvents();
    EXPECT_EQ(mapping(), nullptr);
}

// A generation answered without an error but without its mapping generated
// nothing: pressing the invoice says so and opens no empty mapping, and
// "Générer la commande" says so and keeps the mapping with the choices made.
TEST_F(ArrivalInvoiceImportWalk, AGenerationAnsweredWithoutItsMappingIsToldAndKeepsTheChoices)
{
    const auto keep = keepToastsUp();
    const AiPurchaseInvoice invoice = rows().first();
    // Set before the press, since it applies to one request only; each later attempt has to set it
    // again.
    answerUnmadeOnce("/Ai/PurchaseInvoice/Generate", "null");
    page()->onMapPressed(invoice);
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(mapping(), nullptr) << "no mapping was read";
    // Cleared so that the next toldNotMade() cannot be satisfied by this toast.
    dismissToasts();

    const AiPurchaseInvoiceGenerationResult read = oneLineReading();
    // Opened directly with a made-up reading, so opening it sends no generate request and the
    // answer prepared below is left for the button.
    ArrivalInvoiceMappingView::show(page(), invoice, read);
    ASSERT_TRUE(waitUntil([this] { return mapping() != nullptr; }, 10s));
    // Turns null if the dialog is destroyed, so "the mapping stays" can be checked without
    // touching a deleted object.
    QPointer<ArrivalInvoiceMappingView> view = mapping();
    view->chooseProduct(0, 3);
    ASSERT_TRUE(waitUntil([&] { return view->generateButton()->isEnabled(); }));
    answerUnmadeOnce("/Ai/PurchaseInvoice/Generate", "null");
    click(view->generateButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_FALSE(view.isNull()) << "the mapping stays";
    // The same dialog as before, not a second one opened in its place.
    EXPECT_EQ(mapping(), view.data());
    EXPECT_EQ(view->result().lines.size(), 1) << "the mapping read is still shown";
    EXPECT_EQ(view->choices().lines.value(0).productId, 3) << "the choice is kept";
    // The button must come back after the attempt, so the user can try again with the choices
    // kept.
    EXPECT_TRUE(waitUntil([&] { return view->generateButton()->isEnabled(); }));
}

// A reading again, of one invoice or of the ticked ones, and a deletion,
// answered without what they did, did nothing the list can show: each is told.
TEST_F(ArrivalInvoiceImportWalk, AReadingAgainOrADeletionAnsweredWithoutItsResultIsTold)
{
    const auto keep = keepToastsUp();
    const AiPurchaseInvoice failed = *row("scan-bon-livraison.pdf");
    answerUnmadeOnce("/Ai/PurchaseInvoice/Reprocess", "null");
    page()->onReprocessPressed(failed);
    EXPECT_TRUE(toldNotMade());
    dismissToasts();

    // The bulk action takes its invoices from the list's selection, so one is ticked first. It
    // also has a path of its own, hence the separate answer.
    page()->list()->listController().setSelectedItems({failed});
    answerUnmadeOnce("/Ai/PurchaseInvoice/Reprocess/Bulk", "null");
    page()->onReprocessSelectionPressed();
    EXPECT_TRUE(toldNotMade());
    dismissToasts();

    // A deletion answered with false and one answered with null both count as not done. The row
    // must survive the first pass, since the second deletes the same invoice again.
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        answerUnmadeOnce("/Ai/PurchaseInvoice/Delete", unmade);
        page()->onDeletePressed(failed);
        // The deletion asks first; only this yes sends the request that gets the prepared answer.
        answerQuestion(true);
        EXPECT_TRUE(toldNotMade());
        EXPECT_TRUE(row("scan-bon-livraison.pdf").has_value());
        dismissToasts();
    }
}

// The choices made in the mapping are kept in no field: Escape on a mapping
// left as read closes it at once; once a choice is changed it asks first,
// and "no" keeps the dialog with the choice.
TEST_F(ArrivalInvoiceImportWalk, EscapeAsksBeforeDroppingTheChoicesOfAMapping)
{
    AiPurchaseInvoice invoice = rows().first();
    const AiPurchaseInvoiceGenerationResult read = oneLineReading();
    // Gives the texts of the top layer unless that layer holds the mapping. An empty string
    // therefore means that no question is on top, whether the mapping is there or no layer at all.
    const auto question = [this] {
        QStringList texts;
        if (ModalLayer *layer = topLayer(); layer && !layer->findChild<ArrivalInvoiceMappingView *>())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    };
    const auto escape = [this] {
        QWidget *focus = QApplication::focusWidget();
        // The key goes to the focused widget when it lies inside the mapping, as a user's key
        // press would, and otherwise to the mapping itself. The mapping must be open and on top.
        QTest::keyClick(focus && mapping()->isAncestorOf(focus) ? focus : mapping(), Qt::Key_Escape);
    };

    QFuture<std::optional<AiPurchaseInvoiceGenerationResult>> closed
        = ArrivalInvoiceMappingView::show(page(), invoice, read);
    ASSERT_TRUE(waitUntil([this] { return mapping() != nullptr; }, 10s));
    escape();
    ASSERT_TRUE(waitUntil([this] { return mapping() == nullptr; }, 5s)) << "nothing chosen: no question";
    EXPECT_TRUE(question().isEmpty());

    closed = ArrivalInvoiceMappingView::show(page(), invoice, read);
    ASSERT_TRUE(waitUntil([this] { return mapping() != nullptr; }, 10s));
    QPointer<ArrivalInvoiceMappingView> view = mapping();
    view->chooseProduct(0, 3);
    escape();
    ASSERT_TRUE(waitUntil([&] { return !question().isEmpty(); }, 5s)) << "no question";
    EXPECT_TRUE(question().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
        << question().toStdString();
    // The text button is the "no" of the question and the filled one, pressed further down, is the
    // "yes".
    click(topLayer()->findChild<QAbstractButton *>("zavoDialogTextButton"));
    ASSERT_TRUE(waitUntil([&] { return question().isEmpty(); }, 5s));
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(mapping(), view.data());
    EXPECT_EQ(view->choices().lines.value(0).productId, 3) << "the choice is kept";

    // Having answered "no" once must not silence the question: the choice is still unsaved, so
    // Escape asks again.
    escape();
    ASSERT_TRUE(waitUntil([&] { return !question().isEmpty(); }, 5s));
    click(topLayer()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    // Waited for before result() is called, because QFuture::result() blocks the thread until
    // there is a result. Closing without generating ends the future with an empty optional.
    ASSERT_TRUE(zavo::test::waitFor(closed, 5s));
    EXPECT_EQ(mapping(), nullptr);
    EXPECT_FALSE(closed.result().has_value());
}

} // namespace
} // namespace zavo::testing
