// The supply-input mode of the sale editor against the local server, as an
// order taker of a seafood wholesaler uses it: the administrator installs
// the supply-input module (which sets the line layout), the demo order priced
// from its sources opens on its lines by code, F2 opens the line editor on
// the product picker, a product brings its supplier's price and the
// customer's buy margin, and the keyboard walks the entry down to "Ajouter".
// Then the lot lock, the confirmation and quote letters, the multi-line move
// and deletion, the read-only invoiced order and the fault matrix of a save.
//
// With ZAVO_SCREENSHOT_DIR set, the grid and the editor (new, stored and
// read-only lines) are saved in both themes.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "notifier/providers/module_provider.h"
#include "notifier/settings_provider.h"
#include "pages/product/product_list_modal.h"
#include "pages/product/product_stock_detail_page.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_panels.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_status_card.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_pickers.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tracking_modal.h"
#include "components/zavo_number_form.h"
#include "pages/sale/sale_detail_view/supply_input_grid/sale_supply_input_grid_view.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "services/sale/sale_service.h"
#include "recording_client.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kBakery = 1; // carries a buy margin of 12.5 %

class SaleSupplyInputWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        startSignedInShell();
        ASSERT_FALSE(HasFatalFailure());
        // The administrator installs the module; the layout follows it.
        const auto installed = awaited(ModuleService::installModule("SUPPLY_INPUT"));
        ASSERT_TRUE(installed.response.value_or(false)) << installed.getErrorMessage().toStdString();
        const auto all = awaited(ModuleService::getAllModules());
        ASSERT_TRUE(all.response);
        AppContext::current()->modules().applyAllModules(*all.response);
        const auto layout = awaited(ConfigurationService::getConfigurationByKey("sale.input.type"));
        ASSERT_TRUE(layout.response && layout.response->value);
        EXPECT_EQ(*layout.response->value, "supply-input");
        AppContext::current()->settings().setSaleDetailSeizure(*layout.response->value);
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            ApiHelpers::setTimeoutScale(1.0);
            deleteFaults();
            for (int tries = 0; tries < 10 && ModalLayer::topLayer(window.get()); ++tries) {
                ModalLayer::topLayer(window.get())->closeWith(std::nullopt);
                QTest::qWait(50);
            }
            awaited(ModuleService::uninstallModule("SUPPLY_INPUT"));
            const auto all = awaited(ModuleService::getAllModules());
            if (all.response)
                AppContext::current()->modules().applyAllModules(*all.response);
            awaited(ConfigurationService::updateConfiguration("sale.input.type", "normal"));
            AppContext::current()->settings().setSaleDetailSeizure(QStringLiteral("normal"));
        }
        HostedAppTest::TearDown();
    }

    static QWidget *focused() { return QApplication::focusWidget(); }
    static void key(int code)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(code));
        QApplication::processEvents();
    }
    static void typeText(const QString &text)
    {
        QWidget *target = focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClicks(target, text);
    }
    ModalLayer *topDialog() const { return ModalLayer::topLayer(window.get()); }
    int dialogCount() const { return int(ModalLayer::layers(window.get()).size()); }
    QString dialogText() const
    {
        QStringList texts;
        if (ModalLayer *layer = topDialog())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('\n'));
    }
    QList<ZavoToast *> toasts() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? host->toasts() : QList<ZavoToast *>();
    }
    // The toasts shown since `before` was taken (older ones may have gone).
    int newToasts(const QList<ZavoToast *> &before) const
    {
        int count = 0;
        for (ZavoToast *toast : toasts())
            count += before.contains(toast) ? 0 : 1;
        return count;
    }

    // The demo document with that order reference, or the first of a status.
    SaleHeader demoDocument(const QString &reference, const QString &status = {})
    {
        SaleFilter filter;
        filter.page = 1;
        filter.take = -1;
        const auto found = awaited(SaleService::getSales(filter));
        for (const SaleHeader &header : found.response.value_or(ZavoList<SaleHeader>()).dataList)
            if ((!reference.isEmpty() && header.orderReference == reference)
                || (reference.isEmpty() && header.status == status))
                return header;
        ADD_FAILURE() << "no demo document " << reference.toStdString() << status.toStdString();
        return {};
    }
    SaleHeader newDocument(OrderStatusEnum state)
    {
        SaleHeaderCreate body = SaleHeaderCreate::create(state);
        body.customerId = kBakery;
        body.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 18);
        const auto created = awaited(SaleService::createSale(body));
        EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
        return created.response.value_or(SaleHeader());
    }
    QList<SaleDetail> serverLines(qint64 headerId) const
    {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = headerId;
        filter.sortBy = {{"code", "ASC"}};
        return awaited(SaleService::getSaleDetails(filter)).response.value_or(ZavoList<SaleDetail>()).dataList;
    }

    // The lines tab of the document, reached with F6.
    SaleSupplyInputGridView *openGrid(qint64 headerId)
    {
        SaleHeader header;
        header.id = headerId;
        router()->push(QStringLiteral("/sale/detail"), header);
        waitUntil([&] {
            page = window->findChild<SaleDetailPage *>();
            return page && !page->isLoading();
        }, 10s);
        if (!page || page->isLoading())
            return nullptr;
        QTest::keyClick(focused(), Qt::Key_F6);
        waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; });
        grid = page->supplyInputGridView();
        if (grid)
            waitUntil([&] { return grid->list()->items().size() > 0 || !grid->list()->isLoading(); });
        waitUntil([&] { return grid && grid->hasFocus(); });
        return grid;
    }
    void closePage()
    {
        if (router() && page)
            router()->pop();
        waitUntil([&] { return !window->findChild<SaleDetailPage *>(); });
        page = nullptr;
        grid = nullptr;
    }

    SaleSupplyInputView *editor() const { return window->findChild<SaleSupplyInputView *>(); }
    // Waits for the editor and the loads that follow its opening.
    SaleSupplyInputView *waitEditor()
    {
        SaleSupplyInputView *view = nullptr;
        waitUntil([&] { return (view = editor()) != nullptr; }, 10s);
        if (view) {
            QSignalSpy opened(view, &SaleSupplyInputView::opened);
            opened.wait(5000);
        }
        return view;
    }
    QString text(const char *key) const { return editor()->field(QString::fromLatin1(key))->text(); }
    bool hasFocus(const char *key) const
    {
        QWidget *target = editor()->focusTarget(QString::fromLatin1(key));
        return target && (target == focused() || target->isAncestorOf(focused()));
    }
    // Escape in the product picker that a new line opens on (its search box
    // has the focus).
    void closePicker()
    {
        ProductListModal *picker = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (picker = window->findChild<ProductListModal *>("supplyInputProductPicker")); }, 10s));
        waitUntil([&] { return focused() && picker->isAncestorOf(focused()); }, 2s);
        QWidget *target = focused() && picker->isAncestorOf(focused()) ? focused() : picker;
        QTest::keyClick(target, Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<ProductListModal *>("supplyInputProductPicker"); }));
        EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); }, 1s))
            << "the window stays active";
        QApplication::setActiveWindow(window.get());
    }
    // Closes the product picker that a new line opens on, then takes the
    // product by its code, as a user who knows the code does.
    void takeProductByCode(const QString &code)
    {
        closePicker();
        ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }))
            << (focused() ? focused()->metaObject()->className() : "none") << " "
            << (focused() ? focused()->objectName().toStdString() : "") << " code enabled "
            << editor()->field("code")->isEnabled() << " active " << QApplication::activeWindow();
        typeText(code);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return editor()->currentLine() && hasFocus("label1"); }, 10s));
    }
    // From "label1", Enter down to the quantity, which takes `quantity`, then
    // on to "Ajouter".
    void walkToAdd(const QString &quantity)
    {
        const QString stop = supply_input_chain::quantityField(editor()->chainState()).value_or(QString());
        for (int step = 0; step < 8 && !stop.isEmpty() && !hasFocus(stop.toLatin1().constData()); ++step)
            key(Qt::Key_Return);
        ASSERT_TRUE(stop.isEmpty() || hasFocus(stop.toLatin1().constData())) << "no quantity stop reached";
        if (!stop.isEmpty())
            typeText(quantity);
        for (int step = 0; step < 4 && !hasFocus("addButton"); ++step)
            key(Qt::Key_Return);
        ASSERT_TRUE(hasFocus("addButton"));
    }
    void bothThemes(const QString &name)
    {
        QPointer<QWidget> keep = focused();
        AppThemeProvider &theme = AppContext::current()->theme();
        screenshot(QStringLiteral("%1_light.png").arg(name));
        theme.toggleTheme(true);
        screenshot(QStringLiteral("%1_dark.png").arg(name));
        theme.toggleTheme(false);
        if (keep)
            keep->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    SaleDetailPage *page = nullptr;
    SaleSupplyInputGridView *grid = nullptr;
};

TEST_F(SaleSupplyInputWalk, AKeyboardEntryIsPricedFromTheSupplierAndTheCustomersMargin)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    ASSERT_TRUE(openGrid(demo.id));
    QStringList codes;
    for (const SaleDetail &line : grid->listController().getPageItems().value_or(QList<SaleDetail>()))
        codes << line.productCode;
    EXPECT_EQ(codes, (QStringList{"CABI01", "FRUI01", "SAUM01"})) << "lines by code";
    EXPECT_EQ(grid->button("add")->text(), tx("Add a product (F2)", "Ajouter un article (F2)"));
    bothThemes(QStringLiteral("sale_supply_input_grid"));
    const int before = int(serverLines(demo.id).size());

    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isNew());
    takeProductByCode(QStringLiteral("SAUM01"));
    EXPECT_EQ(text("unitPrice"), "10,73") << "the default supplier's reference price, two price decimals";
    EXPECT_EQ(text("margin"), "12,50") << "the customer's buy margin";
    EXPECT_EQ(text("saleUnitPrice"), "12,26") << "10.73 / 87.5 %";
    walkToAdd(QStringLiteral("12"));
    EXPECT_EQ(text("totalPrice"), "147,12") << "12 x 12.26";
    bothThemes(QStringLiteral("sale_supply_input_editor_new"));
    QPointer<SaleSupplyInputView> first(view);
    key(Qt::Key_Return);

    // Stored with the computed prices; the next add dialog opens at once.
    ASSERT_TRUE(waitUntil([&] { return int(serverLines(demo.id).size()) == before + 1; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return !first && editor(); }, 10s));
    SaleDetail added;
    for (const SaleDetail &line : serverLines(demo.id))
        if (line.productCode == u"SAUM01" && line.weight == 12.0)
            added = line;
    ASSERT_NE(added.id, 0);
    EXPECT_NEAR(added.priceEntry.value_or(0), 12.26, 1e-9) << "rounded to the price decimals";
    EXPECT_NEAR(added.purchasePrice.value_or(0), 10.73, 1e-9);
    EXPECT_EQ(added.status, "N");

    // Escape closes the picker, moves the focus off the code, then closes.
    waitEditor();
    closePicker();
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    key(Qt::Key_Escape);
    EXPECT_NE(editor(), nullptr) << "the first Escape in the empty code only leaves it";
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));

    // The stored line reopens in purchase mode with its margin.
    const auto rows = grid->listController().getPageItems().value_or(QList<SaleDetail>());
    int index = -1;
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row].id == added.id)
            index = row;
    ASSERT_GE(index, 0);
    grid->setFocus();
    for (int step = 0; step <= index; ++step)
        key(Qt::Key_Down);
    EXPECT_EQ(grid->highlightedIndex(), index);
    key(Qt::Key_Return);
    view = waitEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isNew());
    EXPECT_TRUE(view->engine().purchaseMode);
    EXPECT_EQ(text("margin"), "12,48") << "the margin its stored prices make: (12.26 - 10.73) / 12.26";
    EXPECT_EQ(text("unitPrice"), "10,73");
    EXPECT_EQ(view->footerButton("add")->text(), tx("Update", "Modifier"));
    bothThemes(QStringLiteral("sale_supply_input_editor_stored"));

    // "Stock details" opens the product's stock over the editor, which stays.
    click(view->footerButton("stock"));
    ProductStockDetailPage *stock = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (stock = window->findChild<ProductStockDetailPage *>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return stock->isLoaded(); }));
    EXPECT_EQ(stock->detail().sellUnitCode.isEmpty(), false);
    QTest::keyClick(focused() ? focused() : stock, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<ProductStockDetailPage *>(); }));
    EXPECT_EQ(editor(), view);
    closePage();
}

TEST_F(SaleSupplyInputWalk, ALotFixesTheBuyPriceAndClearingItTakesItOffTheLine)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    SaleDetail lotLine;
    for (const SaleDetail &line : serverLines(demo.id))
        if (line.productCode == u"CABI01")
            lotLine = line;
    ASSERT_TRUE(lotLine.lotCode.has_value()) << "the demo line draws on a lot";
    const auto lot = awaited(StockService::getLotByCode(*lotLine.lotCode));
    ASSERT_TRUE(lot.response);

    ASSERT_TRUE(openGrid(demo.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    takeProductByCode(QStringLiteral("CABI01"));
    EXPECT_EQ(text("unitPrice"), "13,32") << "the supplier's price before a lot is taken";
    editor()->field("lot")->lineEdit()->setFocus();
    typeText(*lotLine.lotCode);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return editor()->lotLocked() && !editor()->selectionBusy(); }, 10s));
    const double lotPrice = editor()->currentLine()->purchasePrice.value_or(-1);
    EXPECT_DOUBLE_EQ(lotPrice, lot.response->priceExcludingVatAndTax)
        << "the lot's price is not replaced by the supplier's reference";
    EXPECT_FALSE(editor()->field("supplierCode")->isEnabled());
    EXPECT_FALSE(editor()->field("unitPrice")->isEnabled());
    auto *origin = qobject_cast<ZavoTextFormSelector *>(editor()->focusTarget("originId"));
    ASSERT_NE(origin, nullptr);
    EXPECT_FALSE(origin->isFieldEnabled()) << "a lot names the origin";
    EXPECT_EQ(editor()->currentLine()->lotId, lot.response->id);

    // An emptied lot field takes the lot off the line.
    editor()->field("lot")->lineEdit()->setFocus();
    editor()->field("lot")->setText(QString());
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !editor()->lotLocked(); }));
    EXPECT_FALSE(editor()->currentLine()->lotId.has_value());
    EXPECT_FALSE(editor()->currentLine()->lotCode.has_value());
    EXPECT_TRUE(editor()->newLineBody().lotId == std::nullopt);
    closePage();
}

TEST_F(SaleSupplyInputWalk, ConfirmationModeSavesConfirmedAndAQuoteSavesQuoted)
{
    struct Case
    {
        OrderStatusEnum state;
        bool confirmationMode;
        const char *expected;
    };
    for (const Case &c : {Case{OrderStatusEnum::ordered, true, "C"}, Case{OrderStatusEnum::quote, false, "Q"}}) {
        SCOPED_TRACE(c.expected);
        const SaleHeader document = newDocument(c.state);
        ASSERT_TRUE(openGrid(document.id));
        EXPECT_EQ(grid->button("confirmationMode")->isVisible(), c.state != OrderStatusEnum::quote);
        if (c.confirmationMode)
            click(grid->button("confirmationMode"));
        EXPECT_EQ(grid->confirmationMode(), c.confirmationMode);
        grid->setFocus();
        key(Qt::Key_F2);
        ASSERT_NE(waitEditor(), nullptr);
        takeProductByCode(QStringLiteral("FRUI01"));
        walkToAdd(QStringLiteral("5"));
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).size() == 1; }, 10s));
        EXPECT_EQ(serverLines(document.id).first().status, QString::fromLatin1(c.expected));
        closePicker();
        ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
        key(Qt::Key_Escape);
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
        closePage();
    }
}

TEST_F(SaleSupplyInputWalk, MovingTwoLinesMakesANewOrderAndDeletingTwoAsksFirst)
{
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    for (const qint64 product : {25, 26, 27, 28}) {
        NewSaleDetail body;
        body.headerId = document.id;
        body.productId = product;
        body.status = QStringLiteral("N");
        body.weight = 3;
        body.priceEntry = 2;
        ASSERT_TRUE(awaited(SaleService::createSaleDetail(body)).response);
    }
    ASSERT_TRUE(openGrid(document.id));
    click(grid->button("selectionMode"));
    ASSERT_TRUE(grid->selectionMode());
    EXPECT_FALSE(grid->button("add")->isEnabled());
    auto lines = grid->listController().getPageItems().value_or(QList<SaleDetail>());
    ASSERT_EQ(lines.size(), 4);
    grid->list()->toggleSelection(0, true);
    grid->list()->toggleSelection(1, true);
    ASSERT_TRUE(waitUntil([&] { return grid->button("move")->text() == tx("Move 2 lines", "Déplacer les 2 lignes"); }));
    click(grid->button("move"));
    ASSERT_TRUE(waitUntil([&] { return topDialog() && topDialog()->findChild<QAbstractButton *>("moveToNewOrder"); }));
    click(topDialog()->findChild<QAbstractButton *>("moveToNewOrder"));
    ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).size() == 2; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }, 10s)) << "the success message";
    topDialog()->closeWith(std::nullopt);
    SaleHeader moved;
    SaleFilter filter;
    filter.page = 1;
    filter.take = -1;
    const auto sales = awaited(SaleService::getSales(filter)).response.value_or(ZavoList<SaleHeader>());
    for (const SaleHeader &header : sales.dataList)
        if (header.customerId == kBakery && header.id > document.id && header.status == u"O")
            moved = header;
    ASSERT_NE(moved.id, 0) << "a new order for the same customer";

    EXPECT_EQ(serverLines(moved.id).size(), 2u);
    ASSERT_TRUE(waitUntil([&] { return !grid->selectionMode(); }));

    click(grid->button("selectionMode"));
    lines = grid->listController().getPageItems().value_or(QList<SaleDetail>());
    ASSERT_TRUE(waitUntil([&] {
        lines = grid->listController().getPageItems().value_or(QList<SaleDetail>());
        return lines.size() == 2;
    }));
    grid->list()->toggleSelection(0, true);
    grid->list()->toggleSelection(1, true);
    click(grid->button("delete"));
    ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }));
    EXPECT_EQ(serverLines(document.id).size(), 2u) << "nothing is deleted before the answer";
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).isEmpty(); }, 15s));
    closePage();
}

TEST_F(SaleSupplyInputWalk, AnInvoicedOrderIsReadOnly)
{
    const SaleHeader invoiced = demoDocument(QString(), QStringLiteral("F"));
    ASSERT_TRUE(openGrid(invoiced.id));
    EXPECT_TRUE(grid->isInvoiced());
    for (const char *name : {"selectionMode", "confirmationMode", "add"})
        EXPECT_FALSE(grid->button(name)->isEnabled()) << name;
    key(Qt::Key_F2);
    QTest::qWait(200);
    EXPECT_EQ(editor(), nullptr) << "F2 does nothing";
    grid->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isInvoiced());
    EXPECT_TRUE(view->footerButton("close")->isVisible());
    EXPECT_TRUE(view->footerButton("stock")->isVisible());
    for (const char *name : {"add", "cancel", "delete"})
        EXPECT_FALSE(view->footerButton(name)->isVisible()) << name;
    EXPECT_TRUE(view->field("label1")->isReadOnly());
    EXPECT_FALSE(view->statusCard()->tappable()) << "the follow-up cannot be opened";
    bothThemes(QStringLiteral("sale_supply_input_editor_read_only"));
    click(view->footerButton("close"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
    closePage();
}

// The follow-up of a stored line of the demo order: the card opens the
// dialog, "Reçu" asks for the received quantity, a team and a comment are
// chosen, and "Valider" sends them; the history shows the new events and the
// reopened line the stored values. A refused quantity is marked not saved.
TEST_F(SaleSupplyInputWalk, TheFollowUpDialogSendsTheChangesAndTheHistoryShowsThem)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    // An earlier, confirmed order of the same customer for the order's products.
    const SaleHeader earlier = newDocument(OrderStatusEnum::ordered);
    for (const SaleDetail &line : serverLines(demo.id)) {
        NewSaleDetail sold;
        sold.headerId = earlier.id;
        sold.productId = line.productId.value_or(0);
        sold.status = QStringLiteral("C");
        sold.box = 2;
        sold.weight = 16;
        sold.priceEntry = 14.5;
        const auto created = awaited(SaleService::createSaleDetail(sold));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    }
    const auto confirmed = awaited(SaleService::confirmSale(earlier.id));
    ASSERT_TRUE(confirmed.response.value_or(false)) << confirmed.getErrorMessage().toStdString();
    ASSERT_TRUE(openGrid(demo.id));
    grid->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return view->trackingDraft().status() && view->historyPanel()->rowCount() > 0; }, 10s));
    EXPECT_TRUE(view->statusCard()->tappable());
    EXPECT_EQ(view->statusCard()->subtitleText(), tx("Click to edit the supply tracking", "Cliquer pour modifier le suivi"));
    const int before = view->historyPanel()->rowCount();
    EXPECT_EQ(before, 6) << "the demo line holds an event of every kind";
    ASSERT_TRUE(waitUntil([&] { return view->salesPanel()->rowCount() == 1; }, 10s)) << "the earlier order";
    EXPECT_TRUE(view->salesPanel()->badgeShown());
    EXPECT_EQ(view->salesPanel()->badgeText(), "1");
    ASSERT_EQ(view->customerSales().size(), 1);
    EXPECT_EQ(view->customerSales().first().header, earlier.header);
    bothThemes(QStringLiteral("sale_supply_input_editor_follow_up"));

    click(view->statusCard());
    SupplyTrackingModal *modal = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    EXPECT_FALSE(modal->receivedQuantityField()->isEnabled());
    bothThemes(QStringLiteral("sale_supply_tracking_modal"));

    modal->pickStatus();
    SupplyStatusPicker *statuses = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (statuses = window->findChild<SupplyStatusPicker *>()) != nullptr; }));
    bothThemes(QStringLiteral("sale_supply_status_picker"));
    SupplyTapFrame *received = nullptr;
    for (auto *tile : statuses->findChildren<SupplyTapFrame *>())
        if (tile->property("statusCode") == QStringLiteral("RECU"))
            received = tile;
    ASSERT_NE(received, nullptr);
    QTest::mouseClick(received, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal->receivedQuantityField()->isEnabled(); })) << "Reçu asks for the quantity";
    EXPECT_EQ(modal->statusTileText(), QStringLiteral("Reçu"));
    modal->receivedQuantityField()->setText(QStringLiteral("12"));

    modal->pickTeam();
    SupplyTeamPicker *teams = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (teams = window->findChild<SupplyTeamPicker *>()) != nullptr; }));
    EXPECT_EQ(teams->rows().size(), 3) << "\"Non affectée\" and the two demo teams";
    bothThemes(QStringLiteral("sale_supply_team_picker"));
    const QString other = modal->teamTileText() == u"Marée" ? QStringLiteral("Frais et épicerie") : QStringLiteral("Marée");
    QWidget *row = nullptr;
    for (QWidget *candidate : teams->rows())
        for (QLabel *label : candidate->findChildren<QLabel *>())
            if (label->text() == other)
                row = candidate;
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal->teamTileText() == other; }));
    modal->commentField()->setFocus();
    modal->commentField()->multiLineEdit()->selectAll();
    typeText(QStringLiteral("Livre a 7 h"));
    const qint64 otherTeam = [&] {
        for (const PurchasingTeam &team : view->purchasingTeams())
            if (team.name == other)
                return team.id;
        return qint64(0);
    }();
    auto sent = std::make_unique<RecordingClient>();
    click(modal->submitButton());

    ASSERT_TRUE(waitUntil([&] { return view->historyPanel()->rowCount() == before + 4; }, 10s))
        << "status, team, comment and quantity events";
    {
        // One update, with only what changed.
        const QList<RecordedRequest> updates = sent->to(QStringLiteral("/Provisioning/Line/Update"));
        ASSERT_EQ(updates.size(), 1);
        const QJsonObject body = updates.first().json();
        EXPECT_EQ(updates.first().verb, "PUT");
        EXPECT_EQ(body.value("teamId").toInteger(), otherTeam);
        EXPECT_EQ(body.value("comment").toString(), "Livre a 7 h");
        EXPECT_EQ(body.value("receivedQuantity").toDouble(), 12.0);
        EXPECT_FALSE(body.value("statusId").isNull());
        EXPECT_FALSE(body.value("clearTeam").toBool());
        EXPECT_TRUE(body.value("buyPrice").isNull()) << "the untouched price is not sent";
        EXPECT_TRUE(body.value("supplierId").isNull());
        EXPECT_EQ(sent->to(QStringLiteral("/Provisioning/Line/History")).size(), 1) << "the history reloads";
    }
    sent.reset();
    QStringList kinds;
    for (const ProvisioningLineHistory &entry : view->trackingHistory().mid(0))
        kinds << entry.eventType;
    EXPECT_TRUE(kinds.contains("QUANTITY") && kinds.contains("TEAM") && kinds.contains("COMMENT"));
    EXPECT_EQ(view->statusCard()->valueText(), QStringLiteral("Reçu"));
    EXPECT_FALSE(view->trackingUnsaved());

    // A received quantity below zero is refused: the card marks it not saved.
    click(view->statusCard());
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    EXPECT_EQ(modal->receivedQuantityField()->text(), QStringLiteral("12,000"));
    modal->receivedQuantityField()->setText(QStringLiteral("-1"));
    const QList<ZavoToast *> shown = toasts();
    click(modal->submitButton());
    ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }, 10s)) << "the server's message";
    const QList<ZavoToast *> refusal = toasts();
    EXPECT_TRUE(std::any_of(refusal.cbegin(), refusal.cend(), [](ZavoToast *toast) {
        const QString text = toast->title() + toast->subtitle().value_or(QString());
        return text.contains(QStringLiteral("The received quantity cannot be below zero."))
               || text.contains(QStringLiteral("La quantité reçue ne peut pas être négative."));
    })) << "the server's own words";
    ASSERT_TRUE(waitUntil([&] { return view->trackingUnsaved(); }));
    EXPECT_TRUE(view->statusCard()->valueText().contains(tx("not saved", "non enregistré")));
    EXPECT_EQ(view->trackingDraft().values.receivedQuantity, -1.0) << "the entry is kept for the next save";

    // Saving the line sends the follow-up again: refused again, the editor
    // stays open on its "not saved" card rather than telling of a success.
    {
        const QList<ZavoToast *> before = toasts();
        const int dialogsBefore = dialogCount();
        click(view->footerButton("add"));
        ASSERT_TRUE(waitUntil([&] { return newToasts(before) >= 1; }, 10s));
        QTest::qWait(200);
        EXPECT_EQ(dialogCount(), dialogsBefore) << "no \"Mise à jour réussie.\"";
        ASSERT_EQ(editor(), view);
        EXPECT_TRUE(view->trackingUnsaved());
        EXPECT_TRUE(view->statusCard()->valueText().contains(tx("not saved", "non enregistré")));
    }

    // The dialog opens again on the refused entry; corrected, it is stored.
    view->onSupplyTracking();
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    EXPECT_EQ(modal->receivedQuantityField()->text(), QStringLiteral("-1,000"));
    modal->receivedQuantityField()->setText(QStringLiteral("12"));
    click(modal->submitButton());
    ASSERT_TRUE(waitUntil([&] { return !view->trackingUnsaved(); }, 10s));

    // Confirming without a change sends nothing and still reloads the history.
    ASSERT_TRUE(waitUntil([&] { return !view->trackingHistoryLoading(); }, 10s));
    sent = std::make_unique<RecordingClient>();
    click(view->statusCard());
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    click(modal->submitButton());
    ASSERT_TRUE(waitUntil([&] { return sent->to(QStringLiteral("/Provisioning/Line/History")).size() == 1; }, 10s));
    EXPECT_TRUE(sent->to(QStringLiteral("/Provisioning/Line/Update")).isEmpty());
    sent.reset();
    const qint64 lineId = view->currentLine()->id;
    click(view->footerButton("cancel"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));

    grid->setFocus();
    key(Qt::Key_Return);
    view = waitEditor();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->currentLine()->id, lineId);
    ASSERT_TRUE(waitUntil([&] { return view->trackingDraft().status().has_value(); }, 10s));
    EXPECT_EQ(view->statusCard()->valueText(), QStringLiteral("Reçu"));
    EXPECT_TRUE(view->statusCard()->subtitleText().contains(QStringLiteral("12,000")));
    EXPECT_EQ(view->trackingDraft().values.comment, QStringLiteral("Livre a 7 h"));

    // "Non affectée" takes the team off the line, and the line comes back without one.
    ASSERT_TRUE(view->trackingDraft().values.teamId.has_value());
    click(view->statusCard());
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    modal->pickTeam();
    ASSERT_TRUE(waitUntil([&] {
        teams = window->findChild<SupplyTeamPicker *>();
        return teams && teams->isVisible() && !teams->rows().isEmpty();
    }));
    QTest::mouseClick(teams->rows().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal->teamTileText() == tx("Unassigned", "Non affectée"); }));
    const int withTeam = view->historyPanel()->rowCount();
    sent = std::make_unique<RecordingClient>();
    click(modal->submitButton());
    ASSERT_TRUE(waitUntil([&] { return view->historyPanel()->rowCount() == withTeam + 1; }, 10s))
        << "one team event";
    ASSERT_EQ(sent->to(QStringLiteral("/Provisioning/Line/Update")).size(), 1);
    EXPECT_TRUE(sent->to(QStringLiteral("/Provisioning/Line/Update")).first().json().value("clearTeam").toBool());
    EXPECT_TRUE(sent->to(QStringLiteral("/Provisioning/Line/Update")).first().json().value("teamId").isNull());
    sent.reset();
    EXPECT_FALSE(view->trackingDraft().values.teamId.has_value());
    EXPECT_FALSE(view->trackingUnsaved());
    click(view->footerButton("cancel"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    grid->setFocus();
    key(Qt::Key_Return);
    view = waitEditor();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return view->trackingDraft().status().has_value(); }, 10s));
    EXPECT_FALSE(view->trackingDraft().values.teamId.has_value()) << "stored without a team";
    click(view->footerButton("cancel"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    closePage();
}

struct SupplySaveFault
{
    const char *name;
    const char *fault;
    bool timeOut;
};

const SupplySaveFault kSupplySaveFaults[] = {
    {"time-out", R"({"path": "/Sale/Detail/%1", "delayMs": 3000, "status": 503, "count": 1})", true},
    {"server error", R"({"path": "/Sale/Detail/%1", "status": 500, "count": 1})", false},
    {"html body", R"({"path": "/Sale/Detail/%1", "body": "<html><body>Bad gateway</body></html>", "count": 1})", false},
    // Two drops: the network layer sends a request again once when a kept-alive
    // connection closes before answering.
    {"closed connection", R"({"path": "/Sale/Detail/%1", "closeConnection": true, "count": 2})", false},
};

TEST_F(SaleSupplyInputWalk, AFailedAddOrUpdateKeepsTheEntryAndARetrySucceeds)
{
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    ASSERT_TRUE(openGrid(document.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    takeProductByCode(QStringLiteral("FRUI02"));
    walkToAdd(QStringLiteral("7"));
    for (const SupplySaveFault &fault : kSupplySaveFaults) {
        SCOPED_TRACE(fault.name);
        admin("/_Test/Fault", QString::fromLatin1(fault.fault).arg("New").toUtf8());
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const QList<ZavoToast *> shown = toasts();
        click(editor()->footerButton("add"));
        ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }, 20s));
        QTest::qWait(150);
        EXPECT_EQ(newToasts(shown), 1) << "one message";
        ApiHelpers::setTimeoutScale(1.0);
        ASSERT_NE(editor(), nullptr) << "the dialog stays open";
        EXPECT_TRUE(editor()->currentLine().has_value()) << "with the entry";
        EXPECT_EQ(text("weight"), "7,000");
        if (fault.timeOut)
            QTest::qWait(3200);
        deleteFaults();
        EXPECT_TRUE(serverLines(document.id).isEmpty()) << "nothing half-saved";
    }
    // A margin that gives no sale price is refused before sending.
    editor()->field("margin")->setText(QStringLiteral("100,00"));
    editor()->field("margin")->lineEdit()->setFocus();
    key(Qt::Key_Return);
    const QList<ZavoToast *> shown = toasts();
    click(editor()->footerButton("add"));
    ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }));
    EXPECT_TRUE(serverLines(document.id).isEmpty());
    editor()->field("margin")->setText(QStringLiteral("20,00"));
    editor()->field("margin")->lineEdit()->setFocus();
    key(Qt::Key_Return);
    click(editor()->footerButton("add"));
    ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).size() == 1; }, 10s)) << "the retry succeeds";

    // The update: the same faults keep the entry; then it goes through.
    closePicker();
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
    grid->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_NE(waitEditor(), nullptr);
    editor()->field("label1")->lineEdit()->setFocus();
    editor()->field("label1")->setText(QStringLiteral("Oranges de Valence"));
    key(Qt::Key_Return);
    for (const SupplySaveFault &fault : kSupplySaveFaults) {
        SCOPED_TRACE(fault.name);
        admin("/_Test/Fault", QString::fromLatin1(fault.fault).arg("Update").toUtf8());
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const QList<ZavoToast *> shown = toasts();
        click(editor()->footerButton("add"));
        ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }, 20s));
        QTest::qWait(150);
        EXPECT_EQ(newToasts(shown), 1) << "one message";
        ApiHelpers::setTimeoutScale(1.0);
        ASSERT_NE(editor(), nullptr) << "no \"UPDATE\" after a failure";
        EXPECT_EQ(text("label1"), "Oranges de Valence");
        if (fault.timeOut)
            QTest::qWait(3200);
        deleteFaults();
        EXPECT_NE(serverLines(document.id).first().label1, QStringLiteral("Oranges de Valence"));
    }
    click(editor()->footerButton("add"));
    ASSERT_TRUE(waitUntil([&] { return dialogCount() == 2 && dialogText().contains(tx("Update successful.", "Mise à jour réussie.")); }, 10s));
    topDialog()->closeWith(std::nullopt); // "Mise à jour réussie."
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    EXPECT_EQ(serverLines(document.id).first().label1, QStringLiteral("Oranges de Valence"));

    // Deleting asks first and closes once the server has deleted the line.
    key(Qt::Key_Down);
    grid->setFocus();
    key(Qt::Key_Return);
    ASSERT_NE(waitEditor(), nullptr);
    click(editor()->footerButton("delete"));
    ASSERT_TRUE(waitUntil([&] { return topDialog() && topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"); }));
    EXPECT_EQ(serverLines(document.id).size(), 1u);
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    EXPECT_TRUE(serverLines(document.id).isEmpty());
    closePage();
}

} // namespace
} // namespace zavo::testing
