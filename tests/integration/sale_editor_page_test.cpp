// The sale editor against the local server's demo folder, driven as a user
// would: a demo order opened from its route, the four tabs by F5, F6 and F7,
// the header saved after the question, a refused save that keeps the edits,
// the questions before leaving with unsaved edits, and a tariff that cannot
// be read at opening. The header-save half of the fault matrix is a table.
//
// With ZAVO_SCREENSHOT_DIR set, each tab is saved in both themes, and the tabs
// at 1280 × 1024 in both languages.
#include "clerk_typist.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/maintenance_handler_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/ui_language.h"
#include "models/module/module_records.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "notifier/settings_provider.h"
#include "notifier/side_bar_provider.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/synthesis/sale_synthesis_view.h"
#include "services/sale/sale_service.h"
#include "system_browser.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kOrder = 3; // VE000253, an order "O" of C0002 under tariff 88

class SaleEditorPage : public HostedAppTest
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

    SaleDetailPage *open(qint64 id)
    {
        SaleHeader header;
        header.id = id;
        requests.clear();
        router()->push(QStringLiteral("/sale/detail"), header);
        SaleDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        return page;
    }

    static void press(int key)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(key));
    }

    // Types into a header field, then leaves it with Tab.
    static void type(QWidget *root, const char *name, const QString &text)
    {
        auto *field = root->findChild<ZavoTextForm *>(name);
        ASSERT_NE(field, nullptr) << name;
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        field->lineEdit()->insert(text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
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

    static SaleHeader stored(qint64 id)
    {
        const auto answer = awaited(SaleService::getSale(id));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(SaleHeader());
    }

    void bothThemes(const QString &name)
    {
        screenshot(QStringLiteral("sale_editor_%1_light.png").arg(name));
        click(topBar()->themeToggler());
        screenshot(QStringLiteral("sale_editor_%1_dark.png").arg(name));
        click(topBar()->themeToggler());
    }

    // The rows of the lines tab's list.
    static QWidget *linesList(SaleDetailPage *page)
    {
        auto *list = page->productView() ? page->productView()->findChild<QWidget *>("saleDetailList") : nullptr;
        return list ? list->findChild<ZavoDataListView *>() : nullptr;
    }
    static std::string focusName()
    {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return "the focus is nowhere";
        return "the focus is in " + std::string(focused->metaObject()->className()) + " "
               + focused->objectName().toStdString();
    }

    QStringList requests;
};

TEST_F(SaleEditorPage, OpensTheDocumentWithItsContextAndSwitchesTabsByKey)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    // The load order: the document, its customer, tariff, VAT regime, conditional prices, settings.
    const QStringList loadOrder{"GET /Sale/GetById",
                                "GET /Customer/GetById",
                                "GET /Tariff/GetById",
                                "GET /ValueList/GetListByCode",
                                "POST /Tariff/ConditionalPrice/Search",
                                "GET /Configuration/Get/Sale"};
    QStringList loadPaths;
    for (const QString &request : requests)
        if (loadOrder.contains(request))
            loadPaths << request;
    // The header tab's value lists are read once the page is built, after the load.
    EXPECT_EQ(loadPaths.mid(0, loadOrder.size()), loadOrder) << requests.join(", ").toStdString();

    SaleDetailChangeNotifier &state = page->provider();
    ASSERT_TRUE(state.object());
    EXPECT_EQ(page->titleText(), "Order VE000253");
    EXPECT_FALSE(page->statusText().isEmpty());
    EXPECT_EQ(state.object()->customerCode, "C0002");
    ASSERT_TRUE(state.customer);
    EXPECT_EQ(state.customer->id, state.object()->customerId);
    ASSERT_TRUE(state.tariff);
    EXPECT_EQ(state.tariff->id, 88);
    ASSERT_TRUE(state.vatAppliance);
    EXPECT_EQ(state.vatAppliance->id, state.object()->customerVatApplianceId);
    EXPECT_TRUE(state.conditionalPrices.has_value());
    EXPECT_EQ(state.printCopies.size(), 4);
    EXPECT_FALSE(state.isModified());
    EXPECT_FALSE(page->saveButton()->isEnabled()); // nothing to save on a fresh document
    EXPECT_FALSE(page->deleteButton()->isVisible()) << "the operator may not delete sales";
    EXPECT_EQ(page->getPrintLabel(), "Print preparation note");
    EXPECT_EQ(page->currentTab(), SaleDetailPage::generalTab);

    // The side bar shows the four tabs of the document.
    SideBarProvider &sideBar = AppContext::current()->sideBar();
    ASSERT_TRUE(sideBar.menuBuilder());
    const auto menu = sideBar.menuBuilder()(page);
    ASSERT_EQ(menu.size(), 1);
    ASSERT_EQ(menu[0].items.size(), 4);
    EXPECT_EQ(menu[0].items[0].label, "General (F5)");
    EXPECT_EQ(menu[0].items[3].label, "Documents");
    bothThemes("general");

    press(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; }));
    EXPECT_TRUE(page->productView()->isVisible());

    requests.clear();
    press(Qt::Key_F7);
    ASSERT_TRUE(waitUntil([&] { return page->synthesisView()->synthesis().has_value(); }, 10s));
    EXPECT_EQ(page->currentTab(), SaleDetailPage::synthesisTab);
    EXPECT_TRUE(requests.contains("POST /Sale/Detail/Search"));
    EXPECT_TRUE(requests.contains("GET /Sale/GetSynthesisById"));
    // The server's figures, as it computes them.
    const SaleSynthesis expected = awaited(SaleService::getSaleSynthesis(kOrder)).response.value();
    SaleSynthesisView *summary = page->synthesisView();
    EXPECT_EQ(summary->figureText("Lines"), QString::number(expected.lineNumber));
    EXPECT_EQ(summary->figureText("Total including tax"),
              QString::number(expected.totalAmount, 'f', 2) + " €");
    const auto vat = summary->vatRows();
    ASSERT_EQ(vat.size(), expected.vatDetails.size());
    for (int i = 1; i < vat.size(); ++i)
        EXPECT_LE(vat[i - 1][0], vat[i][0]); // in the order of their appliance
    bothThemes("summary");

    // The documents tab is reached from its side-bar entry only.
    sideBar.handleNavigation(SaleDetailPage::documentsTab);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::documentsTab; }));
    bothThemes("documents");

    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::generalTab; }));
}

TEST_F(SaleEditorPage, HeaderEditsAreSavedAfterTheQuestionOrDroppedOnCancel)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "REF-CLIENT-42");
    EXPECT_TRUE(page->provider().isModified());
    EXPECT_TRUE(page->saveButton()->isEnabled());

    // F5 on the header tab never asks; F6 asks, Enter saves.
    press(Qt::Key_F5);
    QTest::qWait(50);
    EXPECT_EQ(topDialog(), nullptr);
    press(Qt::Key_F6);
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("Save changes ?")) << dialogText().toStdString();
    requests.clear();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; }, 10s));
    EXPECT_EQ(requests.mid(0, 2), QStringList({"PUT /Sale/Update", "GET /Sale/GetById"}));
    // The lines shown, the line view has the keys.
    auto *lineViews = page->findChild<QWidget *>("saleLineViews");
    ASSERT_NE(lineViews, nullptr);
    EXPECT_TRUE(waitUntil([&] { return lineViews->isAncestorOf(QApplication::focusWidget()); }, 2s))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_EQ(stored(kOrder).orderReference, "REF-CLIENT-42");
    EXPECT_FALSE(page->provider().isModified());
    EXPECT_FALSE(page->saveButton()->isEnabled());

    // "Cancel" re-reads the document: the edit is gone, the tab changes.
    press(Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::generalTab; }));
    type(page->generalView(), "orderReference", "NOT-KEPT");
    press(Qt::Key_F7);
    pressDialogButton("zavoDialogTextButton");
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::synthesisTab; }, 10s));
    EXPECT_EQ(page->provider().object()->orderReference, "REF-CLIENT-42");
    EXPECT_EQ(stored(kOrder).orderReference, "REF-CLIENT-42");
}

// By keyboard only: the header saved from its button, then Enter typed by
// rhythm. The focus goes back to the page, not on to "Supprimer", and the
// deletion question, when a user who may delete opens it, waits for an
// explicit choice.
TEST_F(SaleEditorPage, EntersTypedAfterAKeyboardSaveDeleteNothing)
{
    keepSession(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_FALSE(HasFatalFailure());
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "REF-RHYTHM");
    page->saveButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("Save changes ?")) << dialogText().toStdString();
    requests.clear();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !page->provider().isModified() && !topDialog(); }, 10s));
    ASSERT_TRUE(waitUntil([&] { return requests.contains("GET /Sale/GetById"); }, 10s))
        << requests.join(", ").toStdString();
    QTest::qWait(100);
    EXPECT_EQ(stored(kOrder).orderReference, "REF-RHYTHM");
    EXPECT_NE(QApplication::focusWidget(), page->deleteButton());
    EXPECT_TRUE(page->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == page)
        << "the editor keeps the focus, so that its keys still work";
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Return);
        QTest::qWait(50);
    }
    if (topDialog())
        topDialog()->closeWith(std::nullopt);

    // The question itself: Enter answers nothing until a button is chosen.
    page->deleteButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("Do you want to delete the order ?")) << dialogText().toStdString();
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QTest::qWait(100);
    EXPECT_NE(topDialog(), nullptr) << "still asking";
    topDialog()->closeWith(std::nullopt);
    QTest::qWait(100);
    EXPECT_FALSE(requests.join(' ').contains("delete", Qt::CaseInsensitive)) << requests.join(", ").toStdString();
    const auto answer = awaited(SaleService::getSale(kOrder));
    EXPECT_TRUE(answer.response.has_value()) << "the order is still there";
}

// The header saved from F6 by a click on "Oui": the lines are shown and the
// line view holds the keys, its list showing where they are.
TEST_F(SaleEditorPage, TheHeaderSavedByAClickedYesShowsTheLinesWithTheLineViewFocused)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "REF-BY-CLICK");
    press(Qt::Key_F6);
    pressDialogButton("zavoDialogFilledButton");
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab && !topDialog(); }, 10s));
    QTest::qWait(150);
    QWidget *rows = linesList(page);
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << focusName();
    EXPECT_EQ(stored(kOrder).orderReference, "REF-BY-CLICK");
}

// Closing what the lines tab opened gives the keys back where work goes on,
// the lines list, which shows the focus: after the price detail (of the line
// shown, or of the line being changed) and the print preview, and once a
// line is closed by Escape.
TEST_F(SaleEditorPage, ClosingThePriceDetailAPreviewOrALineLeavesTheFocusWhereWorkGoesOn)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    press(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; }, 10s));
    SaleProductView *lines = page->productView();
    QWidget *rows = linesList(page);
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s)) << "the first line is shown";
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << focusName();
    auto *priceDetail = lines->panel()->findChild<QAbstractButton *>("saleLinePanelPriceDetail");
    ASSERT_NE(priceDetail, nullptr);
    const auto closeTopDialog = [&] {
        ASSERT_TRUE(waitDialog());
        // Loaded first: a dialog still reading takes no key.
        EXPECT_TRUE(waitUntil([&] { return topDialog() && !reading(topDialog()); }, 10s))
            << "the dialog on top, still reading after 10 s";
        QTest::qWait(100);
        press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !topDialog(); }, 5s));
        QTest::qWait(100);
    };

    click(priceDetail);
    closeTopDialog();
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << "price detail: " << focusName();

    press(Qt::Key_F12);
    closeTopDialog();
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << "print preview: " << focusName();

    press(Qt::Key_Escape); // the shown line closed
    ASSERT_TRUE(waitUntil([&] { return lines->editor() == nullptr; }));
    QTest::qWait(50);
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << "line closed: " << focusName();
    bothThemes("lines_focused");

    ASSERT_TRUE(lines->keyboardSelect(0));
    press(Qt::Key_Return); // the shown line opened for a change
    auto *price = lines->panel()->findChild<ZavoTextForm *>("saleLinePanelPriceEntry");
    ASSERT_NE(price, nullptr);
    ASSERT_TRUE(waitUntil([&] { return lines->isModifying(); }));
    QTest::qWait(50);
    price->lineEdit()->setFocus(Qt::TabFocusReason);
    click(priceDetail);
    closeTopDialog();
    EXPECT_TRUE(waitUntil([&] { return rows->hasFocus(); }, 2s)) << "price detail of a line being changed: " << focusName();
}

// The editor's document keys work wherever the focus is in it: after a save
// made by mouse (a click leaves the focus nowhere), and from the title bar's
// "Actions" button where invoicing leaves it.
TEST_F(SaleEditorPage, PrintKeyWorksAfterAClickedSaveAndFromTheTitleBar)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "REF-BY-MOUSE");
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    click(page->saveButton());
    pressDialogButton("zavoDialogFilledButton");
    ASSERT_TRUE(waitUntil([&] { return !page->provider().isModified() && !topDialog(); }, 10s));
    QTest::qWait(100);
    ASSERT_NE(QApplication::focusWidget(), nullptr) << "the editor holds the focus";

    const auto printed = [this] {
        return waitUntil([this] { return requests.join(' ').contains("/Print/") || topDialog(); }, 10s);
    };
    for (QWidget *from : {QApplication::focusWidget(), static_cast<QWidget *>(page->actionsButton())}) {
        SCOPED_TRACE(from->metaObject()->className());
        from->setFocus(Qt::TabFocusReason);
        requests.clear();
        QTest::keyClick(from, Qt::Key_F12);
        EXPECT_TRUE(printed()) << requests.join(", ").toStdString();
        for (int i = 0; i < 3 && topDialog(); ++i) {
            topDialog()->closeWith(std::nullopt);
            QTest::qWait(50);
        }
    }
}

TEST_F(SaleEditorPage, AnInvalidHeaderKeepsTheHeaderTabWithoutAQuestion)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "contactEmail", "not an address");
    ASSERT_TRUE(page->provider().isModified());
    press(Qt::Key_F7);
    QTest::qWait(100);
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(page->currentTab(), SaleDetailPage::generalTab);
    auto *email = page->generalView()->findChild<ZavoTextForm *>("contactEmail");
    ASSERT_TRUE(waitUntil([&] { return email->lineEdit()->hasFocus(); }));
}

TEST_F(SaleEditorPage, TheSaveButtonAsksAndARefusedSaveKeepsTheEdits)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    const QString before = stored(kOrder).orderReference.value_or(QString());
    type(page->generalView(), "orderReference", "REFUSED-ONCE");
    admin("/_Test/Fault",
          R"({"path": "/Sale/Update", "status": 409, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"SALE_LOCKED\",\"errorMessage\":\"The order is being prepared.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"SALE_LOCKED\",\"errorMessage\":\"The order is being prepared.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})");
    click(page->saveButton());
    ASSERT_TRUE(waitDialog());
    requests.clear();
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return toastCount() > 0; }, 10s));
    QTest::qWait(200);
    // The server's message, and no re-read that would wipe the edits.
    ToastHost *host = ToastHost::existing(window.get());
    EXPECT_EQ(host->toasts()[0]->title(), "The order is being prepared.");
    EXPECT_EQ(requests, QStringList({"PUT /Sale/Update"}));
    auto *field = page->generalView()->findChild<ZavoTextForm *>("orderReference");
    EXPECT_EQ(field->text(), "REFUSED-ONCE");
    EXPECT_TRUE(page->provider().isModified());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_EQ(stored(kOrder).orderReference.value_or(QString()), before);
}

TEST_F(SaleEditorPage, LeavingWithUnsavedHeaderEditsAsksFirst)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "PENDING");
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog());
    EXPECT_TRUE(dialogText().contains("Save changes ?"));
    // Escape on the question keeps the page and the edits.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }));
    QTest::qWait(50);
    ASSERT_EQ(window->findChild<SaleDetailPage *>(), page);
    EXPECT_EQ(page->provider().object()->orderReference, "PENDING");

    // "No" leaves without writing anything.
    press(Qt::Key_Escape);
    requests.clear();
    pressDialogButton("zavoDialogTextButton");
    // Then the quit dialog, where Enter quits.
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr && !dialogText().contains("Save changes ?"); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<SaleDetailPage *>() == nullptr; }, 10s));
    EXPECT_FALSE(requests.contains("PUT /Sale/Update"));
    EXPECT_NE(stored(kOrder).orderReference, "PENDING");
}

TEST_F(SaleEditorPage, TwoEscapesOpenOneQuitFlow)
{
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    type(page->generalView(), "orderReference", "TWICE");
    press(Qt::Key_Escape);
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitDialog());
    QTest::qWait(100);
    EXPECT_EQ(dialogCount(), 1);
}

TEST_F(SaleEditorPage, ATariffThatCannotBeReadAtOpeningClosesThePage)
{
    admin("/_Test/Fault", R"({"path": "/Tariff/GetById", "status": 500})");
    SaleHeader header;
    header.id = kOrder;
    const QString before = router()->location();
    router()->push(QStringLiteral("/sale/detail"), header);
    ASSERT_TRUE(waitUntil([&] { return toastCount() > 0; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return router()->location() == before; }, 10s));
    EXPECT_TRUE(waitUntil([&] { return window->findChild<SaleDetailPage *>() == nullptr; }));
    deleteFaults();
}

// What a module setting puts in the provisioning link reaches the browser only
// as a web address.
struct RecordingBrowser : authentication::SystemBrowser
{
    bool open(const QUrl &address) override
    {
        opened << address;
        return true;
    }
    QList<QUrl> opened;
};

TEST_F(SaleEditorPage, TheProvisioningLinkOpensOnlyWebAddresses)
{
    AppContext &context = *AppContext::current();
    context.settings().setSaleDetailSeizure(QStringLiteral("supply-input"));
    auto browser = std::make_shared<RecordingBrowser>();
    authentication::SystemBrowser::replace(browser);
    struct Case
    {
        const char *appUrl;
        bool offered;
    };
    const Case cases[] = {
        {"https://supply.example.com/app/", true},
        {"http://192.168.1.20:8080", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"  ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.appUrl);
        SupplyInputModule module;
        module.code = "SUPPLY_INPUT";
        module.enabled = true;
        module.parameters.appUrl = QString::fromLatin1(c.appUrl);
        context.modules().setSupplyInputModule(module);
        SaleDetailPage *page = open(kOrder);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->provisioningLink().has_value(), c.offered);
        EXPECT_EQ(page->provisioningButton()->isVisible(), c.offered);
        browser->opened.clear();
        page->openProvisioningLink();
        if (c.offered) {
            ASSERT_EQ(browser->opened.size(), 1);
            EXPECT_TRUE(browser->opened[0].scheme().startsWith("http"));
            EXPECT_TRUE(browser->opened[0].toString().contains("/order/3"))
                << browser->opened[0].toString().toStdString();
        } else {
            EXPECT_TRUE(browser->opened.isEmpty());
        }
        router()->pop();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<SaleDetailPage *>() == nullptr; }));
    }
    authentication::SystemBrowser::replace(nullptr);
    context.settings().setSaleDetailSeizure(QStringLiteral("normal"));
}

TEST_F(SaleEditorPage, TheProvisioningLinkIsAStopOfTheTitleBarPressedBySpace)
{
    AppContext &context = *AppContext::current();
    context.settings().setSaleDetailSeizure(QStringLiteral("supply-input"));
    auto browser = std::make_shared<RecordingBrowser>();
    authentication::SystemBrowser::replace(browser);
    const auto restore = qScopeGuard([&] {
        authentication::SystemBrowser::replace(nullptr);
        context.settings().setSaleDetailSeizure(QStringLiteral("normal"));
    });
    SupplyInputModule module;
    module.code = "SUPPLY_INPUT";
    module.enabled = true;
    module.parameters.appUrl = QStringLiteral("https://supply.example.com/app/");
    context.modules().setSupplyInputModule(module);
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->provisioningButton()->isVisible());
    // The page hands its first focus to the delivery date a turn after it is
    // shown; a walk that set the focus before then would lose it.
    auto *deliveryDate = page->findChild<QWidget *>(QStringLiteral("deliveryDate"));
    ASSERT_NE(deliveryDate, nullptr);
    ASSERT_TRUE(waitUntil([&] { return deliveryDate->hasFocus(); }));
    zavo::test::ClerkTypist clerk(*window);
    // Back from the delivery date into the title bar: its actions, "Supprimer"
    // when shown, then "↗", and Space.
    clerk.keys(Qt::Key_Backtab, page->deleteButton()->isVisible() ? 3 : 2).key(Qt::Key_Space).pause();
    ASSERT_TRUE(clerk.finish(30s)) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return browser->opened.size() == 1; }))
        << clerk.journal().join('\n').toStdString();
    EXPECT_TRUE(browser->opened[0].toString().contains("/order/3")) << browser->opened[0].toString().toStdString();
}

// ---- the header-save half of the fault matrix -------------------------------

struct SaveFault
{
    const char *name;
    const char *fault;      // body of /_Test/Fault; empty for maintenance
    bool maintenance;       // the server in maintenance instead
    bool timeOut;           // the client gives up first
    bool sessionDialog;     // the message is the expired-session dialog
};

const SaveFault kSaveFaults[] = {
    {"time-out", R"({"path": "/Sale/Update", "delayMs": 3000, "status": 503})", false, true, false},
    {"server error", R"({"path": "/Sale/Update", "status": 500})", false, false, false},
    {"html body", R"({"path": "/Sale/Update", "body": "<html><body>Bad gateway</body></html>"})", false, false, false},
    {"maintenance", "", true, false, false},
    {"closed connection", R"({"path": "/Sale/Update", "closeConnection": true})", false, false, false},
    {"expired session", R"({"path": "/Sale/Update", "status": 401, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})", false, false, true},
};

TEST_F(SaleEditorPage, FaultMatrixOfTheHeaderSave)
{
    MaintenanceHandlerView::setDefaultIntervals(200ms, 60s);
    const auto keptToasts = keepToastsUp();
    SaleDetailPage *page = open(kOrder);
    ASSERT_NE(page, nullptr);
    for (const SaveFault &fault : kSaveFaults) {
        SCOPED_TRACE(fault.name);
        const QString before = stored(kOrder).orderReference.value_or(QString());
        const QString edit = QStringLiteral("FAULT-%1").arg(QString::fromLatin1(fault.name).left(8));
        type(page->generalView(), "orderReference", edit);
        ASSERT_TRUE(page->provider().isModified());
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": true})");
        else
            admin("/_Test/Fault", fault.fault);
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const int toastsBefore = toastCount();
        QSignalSpy finished(page, &SaleDetailPage::saveFinished);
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
        EXPECT_EQ(messages, 1) << "toasts " << toastCount() - toastsBefore << ", dialogs " << dialogCount();
        // The edits are still on screen, and nothing reached the document.
        auto *field = page->generalView()->findChild<ZavoTextForm *>("orderReference");
        EXPECT_EQ(field->text(), edit);
        EXPECT_TRUE(page->provider().isModified());
        if (fault.timeOut)
            QTest::qWait(3200); // the server has given up its delayed answer
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": false})");
        else
            deleteFaults();
        EXPECT_EQ(stored(kOrder).orderReference.value_or(QString()), before);

        // The fault over, saving again succeeds and re-reads the document.
        if (fault.maintenance)
        {
            ASSERT_TRUE(waitUntil([&] { return !isMaintenanceWaitOpen() && dialogCount() == 0; }, 10s));
            ASSERT_TRUE(zavo::test::activateWindow(*window));
        }
        if (fault.sessionDialog) {
            // The expiry dialog would end the session once closed; the save
            // is retried under it.
            QSignalSpy again(page, &SaleDetailPage::saveFinished);
            page->saveSale();
            ASSERT_TRUE(waitUntil([&] { return again.size() == 1; }, 10s));
            EXPECT_TRUE(again[0][0].toBool());
        } else {
            QSignalSpy again(page, &SaleDetailPage::saveFinished);
            click(page->saveButton());
            ASSERT_TRUE(waitDialog());
            press(Qt::Key_Return);
            ASSERT_TRUE(waitUntil([&] { return again.size() == 1; }, 10s));
            EXPECT_TRUE(again[0][0].toBool());
        }
        EXPECT_EQ(stored(kOrder).orderReference, edit);
        EXPECT_FALSE(page->provider().isModified());
        if (fault.sessionDialog) {
            // Closing the expiry dialog ends the session: the last case.
            auto *close = topDialog()->findChild<QAbstractButton *>();
            ASSERT_NE(close, nullptr);
            click(close);
            ASSERT_TRUE(waitUntil([] { return !app::sessionExpiryInProgress(); }, 10s));
            break;
        }
    }
    MaintenanceHandlerView::setDefaultIntervals(5s, 600s);
}

// The tab entries show their whole labels and keys at 1280 × 1024, in both
// languages: a label too long for one line puts its key on a second line.
TEST_F(SaleEditorPage, TheTabLabelsShowWholeWithTheirKeysAt1280)
{
    window->resize(1280, 1024);
    QApplication::processEvents();
    const struct
    {
        QLocale locale;
        const char *name;
        QStringList labels;
    } languages[]{{QLocale(QLocale::French, QLocale::France),
                   "fr",
                   {"Général (F5)", "Articles (F6)", "Synthèse (F7)", "Documents"}},
                  {QLocale(QLocale::English, QLocale::UnitedStates),
                   "en",
                   {"General (F5)", "Products (F6)", "Summary (F7)", "Documents"}}};
    for (const auto &language : languages) {
        SCOPED_TRACE(language.name);
        applyUiLocale(language.locale);
        router()->go(QStringLiteral("/dashboard/home"));
        QApplication::processEvents();
        SaleDetailPage *page = open(kOrder);
        ASSERT_NE(page, nullptr);
        SideBarWidget *sideBar = window->findChild<ShellRouteWrapper *>()->sideBar();
        ASSERT_TRUE(waitUntil([&] { return sideBar->entryLabels() == language.labels; }))
            << sideBar->entryLabels().join(", ").toStdString();
        for (const QString &label : language.labels) {
            const QStringList lines = sideBar->shownLines(label);
            EXPECT_EQ(lines.join(QLatin1Char(' ')), label);
            for (const QString &line : lines)
                EXPECT_FALSE(line.contains(QChar(0x2026))) << line.toStdString();
        }
        screenshot(QStringLiteral("sale_editor_tabs_1280_%1_light.png").arg(language.name));
        click(topBar()->themeToggler());
        screenshot(QStringLiteral("sale_editor_tabs_1280_%1_dark.png").arg(language.name));
        click(topBar()->themeToggler());
    }
}

} // namespace
} // namespace zavo::testing
