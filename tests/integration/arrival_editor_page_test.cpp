// The arrival editor against the local server's demo folder, driven as a user
// would: a new purchase order opened from its route, the four tabs by F5, F6
// and F7, the header saved after the question, "Annuler" that keeps the
// edits, a refused save that keeps them, the question before leaving with
// unsaved edits, the quit dialog that only "Annuler" or a choice closes, and
// printing the order note from it, where the focus goes once what the lines
// tab opened is closed, and the print key from anywhere in the editor. The
// header-save fault matrix is a table.
//
// With ZAVO_SCREENSHOT_DIR set, the tabs and dialogs are saved in both themes.
#include "components/data_list/zavo_data_list_view.h"
#include "components/maintenance_handler_view.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/arrival/arrival_header_bodies.h"
#include "notifier/app_context.h"
#include "notifier/side_bar_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_detail_view/arrival_general_view.h"
#include "pages/arrival/arrival_detail_view/arrival_synthesis_view.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_line_form.h"
#include "pages/arrival/arrival_detail_view/product_view/arrival_product_view.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kArrivalSupplier = 9; // "F0009"
constexpr qint64 kApples = 25;         // FRUI01

class ArrivalEditorPage : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
        ArrivalHeaderCreate body = ArrivalHeaderCreate::create(QStringLiteral("O"));
        body.supplierId = kArrivalSupplier;
        const auto created = awaited(ArrivalService::createArrival(body));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
        order = *created.response;
    }
    void TearDown() override
    {
        ApiHelpers::setRequestListener({});
        ApiHelpers::setTimeoutScale(1.0);
        HostedAppTest::TearDown();
    }

    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    int dialogCount() const { return int(ModalLayer::layers(window.get()).size()); }
    int toastCount() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? int(host->toasts().size()) : 0;
    }

    // The route takes the header itself or its JSON object.
    ArrivalDetailPage *open(std::any extra)
    {
        requests.clear();
        router()->push(QStringLiteral("/arrival/detail"), std::move(extra));
        ArrivalDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<ArrivalDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }
    ArrivalDetailPage *open() { return open(order); }

    static void press(int key)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key));
    }

    bool waitDialog() { return waitUntil([this] { return topDialog() != nullptr; }); }
    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topDialog())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    }
    void pressDialogButton(const char *name)
    {
        ASSERT_TRUE(waitDialog());
        auto *button = topDialog()->findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        click(button);
        QApplication::processEvents();
    }
    QString shownReference(ArrivalDetailPage *page) const
    {
        return page->generalView()->findChild<ZavoTextForm *>("orderReference")->text();
    }

    ArrivalHeader stored() const
    {
        const auto answer = awaited(ArrivalService::getArrival(order.id));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(ArrivalHeader());
    }

    void bothThemes(const QString &name)
    {
        screenshot(QStringLiteral("arrival_editor_%1_light.png").arg(name));
        click(topBar()->themeToggler());
        screenshot(QStringLiteral("arrival_editor_%1_dark.png").arg(name));
        click(topBar()->themeToggler());
    }

    // One line on the order: 20 kg of apples in 2 boxes at 1.10.
    void addLine()
    {
        NewArrivalDetail line;
        line.headerId = order.id;
        line.productId = kApples;
        line.status = QStringLiteral("N");
        line.box = 2;
        line.weight = 20;
        line.priceEntry = 1.10;
        line.warehouseId = 1;
        const auto made = awaited(ArrivalService::createArrivalDetail(line));
        ASSERT_TRUE(made.response) << made.getErrorMessage().toStdString();
    }
    static ArrivalProductView *lineView(ArrivalDetailPage *page)
    {
        return qobject_cast<ArrivalProductView *>(page->linesView());
    }
    // The rows of the lines tab's list.
    static QWidget *linesRows(ArrivalDetailPage *page)
    {
        auto *list = page->linesView()->findChild<QWidget *>("arrivalDetailList");
        return list ? list->findChild<ZavoDataListView *>() : nullptr;
    }
    // Escape on the dialog on top, once it has read what it shows.
    void closeTopDialog()
    {
        ASSERT_TRUE(waitDialog());
        EXPECT_TRUE(waitUntil([&] { return topDialog() && !reading(topDialog()); }, 10s))
            << "the dialog on top, still reading after 10 s";
        QTest::qWait(100);
        press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !topDialog(); }, 5s));
        QTest::qWait(100);
    }

    ArrivalHeader order;
    QStringList requests;
};

TEST_F(ArrivalEditorPage, OpensTheDocumentWithItsContextAndSwitchesTabsByKey)
{
    // Opened with its JSON object, the document is read again by its id.
    ArrivalDetailPage *page = open(nlohmann::json{{"id", order.id}});
    ASSERT_NE(page, nullptr);
    const QStringList loadOrder{"GET /Arrival/GetById",
                                "GET /Supplier/GetByCode",
                                "GET /ValueList/GetListByCode",
                                "GET /Configuration/Get/Arrival"};
    // The first of each: the general tab's selectors read their value lists too.
    QStringList loadPaths;
    for (const QString &request : requests)
        if (loadOrder.contains(request) && !loadPaths.contains(request))
            loadPaths << request;
    EXPECT_EQ(loadPaths, loadOrder) << requests.join(", ").toStdString();

    ArrivalDetailChangeNotifier &state = page->notifier();
    ASSERT_TRUE(state.object());
    EXPECT_EQ(state.object()->header, order.header);
    EXPECT_EQ(page->titleText(), "Order " + order.header);
    EXPECT_FALSE(page->statusText().isEmpty());
    ASSERT_TRUE(state.supplier);
    EXPECT_EQ(state.supplier->code, state.object()->supplierCode);
    EXPECT_EQ(state.printCopies.size(), 4);
    EXPECT_FALSE(state.isModified());
    EXPECT_FALSE(page->saveButton()->isEnabled());
    // The demo operator's profile may not delete purchases.
    EXPECT_FALSE(page->deleteButton()->isVisible());
    EXPECT_EQ(page->getPrintLabel(), "Print an order note");
    EXPECT_EQ(page->currentTab(), ArrivalDetailPage::generalTab);

    SideBarProvider &sideBar = AppContext::current()->sideBar();
    ASSERT_TRUE(sideBar.menuBuilder());
    const auto menu = sideBar.menuBuilder()(page);
    ASSERT_EQ(menu.size(), 1);
    ASSERT_EQ(menu[0].items.size(), 4);
    EXPECT_EQ(menu[0].items[1].label, "Products (F6)");
    bothThemes("general");

    press(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab; }));
    EXPECT_TRUE(page->linesView()->isVisible());

    requests.clear();
    press(Qt::Key_F7);
    ASSERT_TRUE(waitUntil([&] { return page->synthesisView()->synthesis().has_value(); }, 10s));
    EXPECT_EQ(page->currentTab(), ArrivalDetailPage::synthesisTab);
    EXPECT_TRUE(requests.contains("GET /Arrival/GetSynthesisById"));
    const auto expected = awaited(ArrivalService::getArrivalSynthesis(order.id)).response.value();
    EXPECT_EQ(page->synthesisView()->figureText("Lines"), QString::number(expected.lineNumber));
    bothThemes("summary");

    sideBar.handleNavigation(ArrivalDetailPage::documentsTab);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::documentsTab; }));
    bothThemes("documents");

    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::generalTab; }));
}

TEST_F(ArrivalEditorPage, HeaderEditsAreSavedAfterTheQuestionAndKeptOnCancel)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "PO-SUPPLIER-42");
    EXPECT_TRUE(page->notifier().isModified());
    EXPECT_TRUE(page->saveButton()->isEnabled());

    // F5 on the header tab never asks; F6 asks, Enter saves.
    press(Qt::Key_F5);
    QTest::qWait(50);
    EXPECT_EQ(topDialog(), nullptr);
    press(Qt::Key_F6);
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("Save changes ?")) << dialogText().toStdString();
    bothThemes("save_question");
    requests.clear();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab; }, 10s));
    EXPECT_EQ(requests.mid(0, 2), QStringList({"PUT /Arrival/Update", "GET /Arrival/GetById"}));
    EXPECT_EQ(stored().orderReference, "PO-SUPPLIER-42");
    EXPECT_FALSE(page->notifier().isModified());

    // "Cancel" keeps the edits and the header tab: nothing is written or re-read.
    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::generalTab; }));
    type(page->generalView(), "orderReference", "STILL-HERE");
    requests.clear();
    press(Qt::Key_F7);
    pressDialogButton("zavoDialogTextButton");
    ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }));
    QTest::qWait(100);
    EXPECT_EQ(page->currentTab(), ArrivalDetailPage::generalTab);
    EXPECT_EQ(shownReference(page), "STILL-HERE");
    EXPECT_TRUE(page->notifier().isModified());
    EXPECT_FALSE(requests.contains("GET /Arrival/GetById"));
    EXPECT_EQ(stored().orderReference, "PO-SUPPLIER-42");
}

TEST_F(ArrivalEditorPage, TheSaveButtonAsksAndARefusedSaveKeepsTheEdits)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "REFUSED-ONCE");
    admin("/_Test/Fault",
          R"({"path": "/Arrival/Update", "status": 409, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"ARRIVAL_LOCKED\",\"errorMessage\":\"The order is being received.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"ARRIVAL_LOCKED\",\"errorMessage\":\"The order is being received.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})");
    click(page->saveButton());
    ASSERT_TRUE(waitDialog());
    requests.clear();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return toastCount() > 0; }, 10s));
    QTest::qWait(200);
    ToastHost *host = ToastHost::existing(window.get());
    EXPECT_EQ(host->toasts()[0]->title(), "The order is being received.");
    EXPECT_EQ(requests, QStringList({"PUT /Arrival/Update"}));
    EXPECT_EQ(shownReference(page), "REFUSED-ONCE");
    EXPECT_TRUE(page->notifier().isModified());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_NE(stored().orderReference, "REFUSED-ONCE");
}

TEST_F(ArrivalEditorPage, LeavingWithUnsavedHeaderEditsAsksFirst)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "PENDING");
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("Save changes ?"));
    // Escape on the question keeps the page and the edits.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }));
    QTest::qWait(50);
    ASSERT_EQ(window->findChild<ArrivalDetailPage *>(), page);
    EXPECT_EQ(shownReference(page), "PENDING");

    // "Yes" saves, then the quit dialog, where Enter quits.
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr && dialogText().contains("Quit order ?"); }, 10s));
    EXPECT_EQ(stored().orderReference, "PENDING");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ArrivalDetailPage *>() == nullptr; }, 10s));
}

TEST_F(ArrivalEditorPage, TheQuitDialogStaysUntilAChoiceAndPrintsTheOrderNote)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    press(Qt::Key_Escape);
    press(Qt::Key_Escape); // one quit dialog at a time
    ASSERT_TRUE(waitDialog());
    QTest::qWait(100);
    EXPECT_EQ(dialogCount(), 1);
    auto *content = topDialog()->findChild<DocumentQuitContent *>();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->tiles().size(), 2);
    EXPECT_EQ(content->tiles()[1]->findChild<QLabel *>("quitOptionTitle")->text(),
              "Quitter + Print an order note");
    bothThemes("quit");
    // Escape is not an answer here.
    QTest::keyClick(content, Qt::Key_Escape);
    QTest::qWait(100);
    ASSERT_NE(topDialog(), nullptr);

    // F12: the order note is fetched and previewed over the dialog.
    requests.clear();
    QTest::keyClick(content, Qt::Key_F12);
    ASSERT_TRUE(waitUntil([&] { return requests.contains("GET /Print/Arrival/Order"); }, 10s));
    ZavoPdfPreview *preview = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            ModalLayer *layer = topDialog();
            preview = layer ? layer->findChild<ZavoPdfPreview *>() : nullptr;
            return preview != nullptr;
        },
        10s));
    EXPECT_EQ(dialogCount(), 2) << "the preview opens over the quit dialog";
    auto *header = topDialog()->findChild<ZavoDialogModalHeader *>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), "BON DE COMMANDE - " + order.header);
    bothThemes("print_preview");
    // Closing the preview re-reads the document and leaves the editor.
    requests.clear();
    DialogHelper::close(preview);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<ArrivalDetailPage *>() == nullptr; }, 10s));
    EXPECT_TRUE(requests.contains("GET /Arrival/GetById"));
}

// The header saved from F6 by a click on "Oui": the lines are shown and the
// line view holds the keys, its rows showing where they are.
TEST_F(ArrivalEditorPage, TheHeaderSavedByAClickedYesShowsTheLinesWithTheRowsFocused)
{
    addLine();
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "PO-BY-CLICK");
    press(Qt::Key_F6);
    pressDialogButton("zavoDialogFilledButton");
    ASSERT_TRUE(
        waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab && !topDialog(); },
                  10s));
    QWidget *rows = linesRows(page);
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << focusName();
    EXPECT_TRUE(waitUntil([&] { return lineView(page)->entry().line().has_value(); }, 5s))
        << "the first line is shown";
    EXPECT_TRUE(rows->hasFocus()) << focusName();
    EXPECT_EQ(stored().orderReference, "PO-BY-CLICK");
}

// Closing what the lines tab opened gives the keys back where work goes on:
// the rows, which show the focus (after the stock detail of the line shown or
// of the line being changed, whose button takes no focus of its own, the
// print preview, and the shown line closed by Escape), or the code once an
// entry is given up with "Annuler".
enum class LinesClosing {
    stockDetail,
    printPreview,
    shownLineEscaped,
    stockDetailWhileChanging,
    entryCancelled
};

struct LinesClosingCase
{
    const char *name;
    LinesClosing closing;
    bool toCode; // else the rows
};

const LinesClosingCase kLinesClosings[] = {
    {"stock detail", LinesClosing::stockDetail, false},
    {"print preview", LinesClosing::printPreview, false},
    {"shown line closed by Escape", LinesClosing::shownLineEscaped, false},
    {"stock detail of a line being changed", LinesClosing::stockDetailWhileChanging, false},
    {"entry given up with Annuler", LinesClosing::entryCancelled, true},
};

TEST_F(ArrivalEditorPage, ClosingASheetAPreviewOrALineLeavesTheFocusWhereWorkGoesOn)
{
    addLine();
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    press(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == ArrivalDetailPage::linesTab; }, 10s));
    ArrivalProductView *lines = lineView(page);
    ASSERT_NE(lines, nullptr);
    QWidget *rows = linesRows(page);
    ASSERT_NE(rows, nullptr);
    auto *stockDetail = lines->form()->findChild<QAbstractButton *>("arrivalLineStockDetail");
    auto *cancel = lines->form()->findChild<QAbstractButton *>("arrivalLineCancel");
    ASSERT_TRUE(stockDetail && cancel);
    ASSERT_TRUE(waitUntil([&] { return lines->entry().line().has_value(); }, 10s))
        << "the first line is shown";
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << "tab shown: " << focusName();

    for (const LinesClosingCase &c : kLinesClosings) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(lines->keyboardSelectOrderDetail(0));
        QTest::qWait(50);
        const auto openForChange = [&] {
            press(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return lines->isEditing(); }));
            // The line opens with the keys in its designation.
            auto *designation = lines->form()->findChild<ZavoTextForm *>("arrivalLine_label1");
            ASSERT_NE(designation, nullptr);
            ASSERT_TRUE(waitUntil([&] { return designation->lineEdit()->hasFocus(); }))
                << focusName();
        };
        switch (c.closing) {
        case LinesClosing::stockDetail:
            ASSERT_TRUE(stockDetail->isEnabled());
            click(stockDetail);
            closeTopDialog();
            break;
        case LinesClosing::printPreview:
            press(Qt::Key_F12);
            closeTopDialog();
            break;
        case LinesClosing::shownLineEscaped:
            press(Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return !lines->entry().line(); }));
            QTest::qWait(50);
            break;
        case LinesClosing::stockDetailWhileChanging:
            openForChange();
            click(stockDetail);
            closeTopDialog();
            break;
        case LinesClosing::entryCancelled:
            openForChange();
            click(cancel);
            ASSERT_TRUE(waitUntil([&] { return !lines->entry().line(); }));
            QTest::qWait(50);
            break;
        }
        if (c.toCode) {
            auto *code = lines->form()->findChild<ZavoTextForm *>("arrivalLine_code");
            ASSERT_NE(code, nullptr);
            EXPECT_TRUE(waitUntil([&] { return code->lineEdit()->hasFocus(); }, 2s)) << focusName();
        } else {
            EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << focusName();
        }
        if (c.closing == LinesClosing::shownLineEscaped)
            bothThemes("lines_focused");
    }
}

// The editor's print key works wherever the focus is in it: in a header
// field, after a save made by mouse (a click leaves the focus nowhere), and
// on the title bar's "Actions" button.
TEST_F(ArrivalEditorPage, PrintKeyWorksFromTheHeaderTabAfterAClickedSaveAndFromTheTitleBar)
{
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "PO-BY-MOUSE");
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    click(page->saveButton());
    pressDialogButton("zavoDialogFilledButton");
    ASSERT_TRUE(waitUntil([&] { return !page->notifier().isModified() && !topDialog(); }, 10s));
    QTest::qWait(100);
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the editor holds the focus";
    EXPECT_NE(QApplication::focusWidget(), page->deleteButton());

    auto *reference = page->generalView()->findChild<ZavoTextForm *>("orderReference");
    ASSERT_NE(reference, nullptr);
    for (QWidget *from : {QApplication::focusWidget(),
                          static_cast<QWidget *>(reference->lineEdit()),
                          static_cast<QWidget *>(page->actionsButton())}) {
        SCOPED_TRACE(from->metaObject()->className());
        from->setFocus(Qt::TabFocusReason);
        requests.clear();
        QTest::keyClick(from, Qt::Key_F12);
        EXPECT_TRUE(waitUntil([&] { return requests.contains("GET /Print/Arrival/Order"); }, 10s))
            << requests.join(", ").toStdString();
        for (int i = 0; i < 3 && waitUntil([&] { return topDialog() != nullptr; }, 2s); ++i) {
            topDialog()->closeWith(std::nullopt);
            QTest::qWait(50);
        }
    }
}

// A question that deletes waits for a choice: Enter typed by rhythm on the
// line's "Supprimer" question answers nothing, and the line stays.
TEST_F(ArrivalEditorPage, TheLineDeletionQuestionIsNotAnsweredByEnter)
{
    addLine();
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    press(Qt::Key_F6);
    ArrivalProductView *lines = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (lines = lineView(page)) && lines->entry().line().has_value(); },
                  10s));
    QTest::qWait(50);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return lines->isEditing(); }));
    auto *remove = lines->form()->findChild<QAbstractButton *>("arrivalLineDelete");
    ASSERT_NE(remove, nullptr);
    ASSERT_TRUE(remove->isEnabled());
    click(remove);
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("Are you sure you want to delete this line?"))
        << dialogText().toStdString();
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Return);
        QTest::qWait(50);
    }
    EXPECT_NE(topDialog(), nullptr) << "still asking";
    topDialog()->closeWith(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !topDialog(); }));
    QTest::qWait(100);
    EXPECT_FALSE(requests.join(' ').contains("DELETE")) << requests.join(", ").toStdString();
    ArrivalDetailFilter filter;
    filter.page = 1;
    filter.take = -1;
    const auto kept = awaited(ArrivalService::getArrivalDetails(order.id, filter));
    ASSERT_TRUE(kept.response);
    EXPECT_EQ(kept.response->dataList.size(), 1) << "the line is still there";
}

// ---- the header-save fault matrix ---------------------------------------------

struct ArrivalSaveFault
{
    const char *name;
    const char *fault;  // body of /_Test/Fault; empty for maintenance
    bool maintenance;   // the server in maintenance instead
    bool timeOut;       // the client gives up first
    bool sessionDialog; // the message is the expired-session dialog
};

const ArrivalSaveFault kArrivalSaveFaults[] = {
    {"time-out", R"({"path": "/Arrival/Update", "delayMs": 3000, "status": 503})", false, true, false},
    {"server error", R"({"path": "/Arrival/Update", "status": 500})", false, false, false},
    {"html body", R"({"path": "/Arrival/Update", "body": "<html><body>Bad gateway</body></html>"})", false, false, false},
    {"maintenance", "", true, false, false},
    {"closed connection", R"({"path": "/Arrival/Update", "closeConnection": true})", false, false, false},
    {"expired session", R"({"path": "/Arrival/Update", "status": 401, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})", false, false, true},
};

TEST_F(ArrivalEditorPage, FaultMatrixOfTheHeaderSave)
{
    MaintenanceHandlerView::setDefaultIntervals(200ms, 60s);
    ArrivalDetailPage *page = open();
    ASSERT_NE(page, nullptr);
    const auto keptToasts = keepToastsUp();
    for (const ArrivalSaveFault &fault : kArrivalSaveFaults) {
        SCOPED_TRACE(fault.name);
        const ArrivalHeader before = stored();
        const QString edit = QStringLiteral("FAULT-%1").arg(QString::fromLatin1(fault.name).left(8));
        type(page->generalView(), "orderReference", edit);
        ASSERT_TRUE(page->notifier().isModified());
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": true})");
        else
            admin("/_Test/Fault", fault.fault);
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const int toastsBefore = toastCount();
        QSignalSpy finished(page, &ArrivalDetailPage::saveFinished);
        click(page->saveButton());
        ASSERT_TRUE(waitDialog());
        press(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 15s));
        EXPECT_FALSE(finished[0][0].toBool());
        ApiHelpers::setTimeoutScale(1.0);
        QApplication::processEvents();

        // One clear message: a notification, or the session or maintenance dialog.
        const int messages = toastCount() - toastsBefore + dialogCount()
                             + (isMaintenanceWaitOpen() ? 1 : 0);
        EXPECT_EQ(messages, 1) << "toasts " << toastCount() - toastsBefore << ", dialogs "
                               << dialogCount();
        // The edits are still on screen, and nothing of them reached the document.
        EXPECT_EQ(shownReference(page), edit);
        EXPECT_TRUE(page->notifier().isModified());
        if (fault.timeOut)
            QTest::qWait(3200); // the server has given up its delayed answer
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": false})");
        else
            deleteFaults();
        EXPECT_EQ(stored(), before);

        if (fault.maintenance) {
            ASSERT_TRUE(waitUntil([&] { return !isMaintenanceWaitOpen() && dialogCount() == 0; }, 10s));
            ASSERT_TRUE(zavo::test::activateWindow(*window));
        }
        // The fault over, saving again succeeds and re-reads the document.
        QSignalSpy again(page, &ArrivalDetailPage::saveFinished);
        if (fault.sessionDialog) {
            // The expiry dialog would end the session once closed; the save
            // is retried under it.
            page->saveArrival();
        } else {
            click(page->saveButton());
            ASSERT_TRUE(waitDialog());
            press(Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return again.size() == 1; }, 10s));
        EXPECT_TRUE(again[0][0].toBool());
        EXPECT_EQ(stored().orderReference, edit);
        EXPECT_FALSE(page->notifier().isModified());
        if (fault.sessionDialog) {
            auto *close = topDialog()->findChild<QAbstractButton *>();
            ASSERT_NE(close, nullptr);
            click(close);
            ASSERT_TRUE(waitUntil([] { return !app::sessionExpiryInProgress(); }, 10s));
            break;
        }
    }
    MaintenanceHandlerView::setDefaultIntervals(5s, 600s);
}

} // namespace
} // namespace zavo::testing
