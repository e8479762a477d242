#pragma once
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
//
// The fixture of the supply-input walks: the entry walks are in
// sale_supply_input_entry_walk_test.cpp, the follow-up dialog and the save
// faults in sale_supply_input_walk_test.cpp; they share the demo order and
// run in that order.
#include "../ui/text_fit.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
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
#include "pages/sale/sale_detail_view/supply_input_grid/sale_supply_input_grid_view.h"
#include "recording_client.h"
#include "services/configuration/configuration_service.h"
#include "services/module/module_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>

namespace zavo::testing {
// Named, not anonymous: the two walks that share this fixture may be compiled in
// different units, and a test suite must have one fixture class.
namespace supply_input_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kBakery = 1; // carries a buy margin of 12.5 %

class SaleSupplyInputWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        if (IsSkipped())
            return;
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
        SignedInShellTest::TearDown();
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

    // Enter in `field` while its read fails: the failure is told (a new
    // toast) and the editor is no longer choosing.
    bool returnTellsAFailure(const char *field)
    {
        const QList<ZavoToast *> before = toasts();
        if (!waitUntil([&] { return hasFocus(field); }))
            return false;
        key(Qt::Key_Return);
        return waitUntil([&] { return newToasts(before) > 0 && !editor()->selectionBusy(); }, 10s);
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
        EXPECT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s))
            << "not so within 10 s";
        if (!page || page->isLoading())
            return nullptr;
        QTest::keyClick(focused(), Qt::Key_F6);
        EXPECT_TRUE(waitUntil([&] { return page->currentTab() == SaleDetailPage::linesTab; }))
            << "not so within 5 s";
        grid = page->supplyInputGridView();
        if (grid)
            EXPECT_TRUE(waitUntil([&] {
                return grid->list()->items().size() > 0 || !grid->list()->isLoading();
            })) << "not so within 5 s";
        EXPECT_TRUE(waitUntil([&] { return grid && grid->hasFocus(); })) << "not so within 5 s";
        return grid;
    }
    // The editor on the document's first line, opened from its grid with Enter.
    SaleSupplyInputView *openFirstLine(qint64 headerId)
    {
        if (!openGrid(headerId))
            return nullptr;
        grid->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        return waitEditor();
    }
    void closePage()
    {
        if (router() && page)
            router()->pop();
        EXPECT_TRUE(waitUntil([&] { return !window->findChild<SaleDetailPage *>(); }))
            << "not so within 5 s";
        page = nullptr;
        grid = nullptr;
    }

    SaleSupplyInputView *editor() const { return window->findChild<SaleSupplyInputView *>(); }
    // Waits for the editor and the loads that follow its opening.
    SaleSupplyInputView *waitEditor()
    {
        SaleSupplyInputView *view = nullptr;
        if (!waitUntil([&] { return (view = editor()) != nullptr; }, 10s)) {
            ADD_FAILURE() << "the line's supply editor, not open within 10 s";
            return nullptr;
        }
        // The loads of a new line may be answered before this spy is there:
        // their end is waited for, not judged.
        QSignalSpy opened(view, &SaleSupplyInputView::opened);
        opened.wait(5000);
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
        EXPECT_TRUE(waitUntil([&] { return focused() && picker->isAncestorOf(focused()); }, 2s))
            << "not so within 2 s";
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

    // No text of `part` is cut by its room. The editor and its dialog take
    // their sizes from the window they open in: the walk's window, as shown.
    void expectWhole(QWidget *part, const char *where)
    {
        ASSERT_NE(part, nullptr) << where;
        QTest::qWait(300);
        for (const CutText &cut : cutTexts(window.get(), part))
            ADD_FAILURE() << where << ": cut " << describe(cut).toStdString();
    }

    SaleDetailPage *page = nullptr;
    SaleSupplyInputGridView *grid = nullptr;
};

} // namespace supply_input_walk
using namespace supply_input_walk;
} // namespace zavo::testing
