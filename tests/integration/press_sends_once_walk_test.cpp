// A clerk double-clicks a button that writes (or presses Enter on it first),
// then presses it again a moment later, while a slowed server still works on
// the first press: every such button sends its write once, and the server
// stores one record.
#include "clerk_walk.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper_layer.h"
#include "notifier/stat/stat_list_notifier.h"
#include "pages/accounting/vat_line_accounting_breakdown_list_page.h"
#include "pages/stat/stat_list_page.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"
#include "pages/warehouse/warehouse_add_or_update_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "services/accounting/accounting_service.h"
#include "services/stat/stat_dashboard_service.h"
#include "services/stock/stock_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::ClerkTypist;
using zavo::test::waitUntil;

// What the window system sends for a double click: a click, then a second
// press as a double click and its release.
void doubleClick(QWidget *widget)
{
    click(widget);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->rect().center());
}

struct WriteButton
{
    const char *what;
    const char *route; // the write's path, slowed and counted
    // Opens the form, fills it and gives its button; null if it never showed.
    std::function<QAbstractButton *()> open;
    // The records of the kind the server holds.
    std::function<qint64()> stored;
    // The first press by Enter on the focused button, the mouse's after it.
    bool enterFirst = false;
};

class PressSendsOnceWalk : public DemoDayClerkWalkTest
{
protected:
    PressSendsOnceWalk()
        : DemoDayClerkWalkTest(QStringLiteral("admin"))
    {}
    void TearDown() override
    {
        ApiHelpers::setRequestListener({});
        DemoDayClerkWalkTest::TearDown();
    }

    QList<WriteButton> writeButtons()
    {
        return {
            {"a supplier attribute model",
             "/Supplier/Attribute/New",
             [this]() -> QAbstractButton * {
                 router()->go("/supplier/attribute/list");
                 auto *list = shownWidget<SupplierAttributeListModal>();
                 if (!list
                     || !waitUntil([list] { return !list->list()->getPageItems().isEmpty(); }, 10s))
                     return nullptr;
                 list->openModelForm(std::nullopt);
                 auto *form = shownWidget<SupplierAttributeModelView>();
                 if (!form)
                     return nullptr;
                 typeInto(form->codeField(), QStringLiteral("PROV"));
                 typeInto(form->nameField(), QStringLiteral("Provenance"));
                 return form->findChild<ZavoElevatedButton *>(
                     QStringLiteral("attributeModelSubmit"));
             },
             [] {
                 const auto models = awaited(
                     SupplierService::getSupplierAttributeModels(SupplierAttributeFilter{}));
                 return models.response ? models.response->totalListCount : -1;
             }},
            {"a warehouse",
             "/Stock/Warehouse/New",
             [this]() -> QAbstractButton * {
                 router()->go("/warehouse/list");
                 auto *list = shownWidget<WarehouseListPage>();
                 if (!list)
                     return nullptr;
                 list->openEditor(std::nullopt);
                 auto *form = shownWidget<WarehouseAddOrUpdatePage>();
                 if (!form)
                     return nullptr;
                 form->codeField()->setFocus();
                 QTest::keyClicks(form->codeField(), "QUAI3");
                 QTest::keyClicks(form->nameField(), "Quai des retours");
                 return form->submitButton();
             },
             [] {
                 const auto warehouses = awaited(StockService::getWarehouses(WarehouseFilter{}));
                 return warehouses.response ? warehouses.response->totalListCount : -1;
             },
             true},
            // Enter on "Ajouter" goes to the page, not to a click.
            {"a sale side accounting breakdown",
             "/Accounting/VatLineAccountingBreakdown/New",
             [this]() -> QAbstractButton * {
                 router()->push("/accounting/breakdown/list", QStringLiteral("sales"));
                 auto *page = shownWidget<VatLineAccountingBreakdownListPage>();
                 if (!page || !waitUntil([page] { return !page->list()->isLoading(); }, 10s))
                     return nullptr;
                 QTest::keyClick(page, Qt::Key_F2);
                 // France, no charge, the reduced rate, no charge: a quadruple the demo lacks.
                 const std::map<int, std::optional<qint64>> ids{{0, 83},
                                                                {1, std::nullopt},
                                                                {2, 86},
                                                                {3, std::nullopt},
                                                                {4, 4483}};
                 for (const auto &[index, id] : ids)
                     page->setIdOf(index, id);
                 const bool shown = waitUntil([&] {
                     for (const auto &[index, id] : ids) {
                         const auto item = page->field(index)->currentItem();
                         if ((item ? std::optional(item->id) : std::nullopt) != id)
                             return false;
                     }
                     return true;
                 });
                 return shown ? page->submitButton() : nullptr;
             },
             [] {
                 const auto rows = awaited(AccountingService::getVatLineAccountingBreakdowns({}));
                 return rows.response ? rows.response->totalListCount : -1;
             },
             true},
            {"a dashboard folder",
             "/Stat/Dashboard/Folder/New",
             [this]() -> QAbstractButton * {
                 router()->go("/stat");
                 auto *page = shownWidget<StatListPage>();
                 if (!page || !waitUntil([page] { return !page->notifier()->isLoading(); }, 10s))
                     return nullptr;
                 return page->newFolderButton();
             },
             [] {
                 const auto folders = awaited(StatDashboardService::listFolders());
                 return folders.response ? qint64(folders.response->size()) : -1;
             }},
        };
    }
};

TEST_F(PressSendsOnceWalk, AButtonPressedAgainWhileItsWriteRunsSendsItOnce)
{
    for (const WriteButton &write : writeButtons()) {
        SCOPED_TRACE(write.what);
        const qint64 before = write.stored();
        ASSERT_GE(before, 0);
        const QPointer<QAbstractButton> button = write.open();
        ASSERT_TRUE(button) << "the form never showed";
        int sent = 0;
        ApiHelpers::setRequestListener(
            [&](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                if (verb != "GET" && uri.path() == QLatin1String(write.route))
                    ++sent;
            });
        admin("/_Test/Fault", QByteArray(R"({"path": ")") + write.route + R"(", "delayMs": 1500})");
        ClerkTypist clerk(*window);
        if (write.enterFirst) {
            button->setFocus(Qt::TabFocusReason);
            clerk.key(Qt::Key_Return).pause();
        }
        clerk
            .act("double click",
                 [&] {
                     if (button)
                         doubleClick(button);
                 })
            .pause()
            .act("click again", [&] {
                if (button)
                    click(button);
            });
        ASSERT_TRUE(played(clerk));
        // Every write sent has made its record (or been refused) before they are counted.
        EXPECT_TRUE(waitUntil([&] { return sent > 0 && write.stored() >= before + sent; }, 15s))
            << "not so within 15 s";
        ApiHelpers::setRequestListener({});
        deleteFaults();
        EXPECT_EQ(sent, 1) << "writes sent";
        EXPECT_EQ(write.stored(), before + 1) << "records stored";
    }
}

// A button whose write comes after a question: pressed again while that
// write still runs on a slowed server, it neither asks again nor sends the
// write a second time.
TEST_F(PressSendsOnceWalk, AButtonPressedAgainWhileTheWriteItsQuestionLedToRunsSendsItOnce)
{
    struct AskedWrite
    {
        const char *what;
        const char *route;
        bool sales;
        qint64 record; // a purchase-only record is deleted; one with both sides loses one
    };
    const AskedWrite writes[] = {
        {"a purchase-only breakdown's deletion", "/Accounting/VatLineAccountingBreakdown/Delete", false, 4},
        {"a sale side's removal", "/Accounting/VatLineAccountingBreakdown/Update", true, 2},
    };
    for (const AskedWrite &write : writes) {
        SCOPED_TRACE(write.what);
        router()->push("/accounting/breakdown/list", QString::fromLatin1(write.sales ? "sales" : "arrivals"));
        auto *page = shownWidget<VatLineAccountingBreakdownListPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([page] { return !page->list()->isLoading() && !page->list()->items().isEmpty(); }, 10s));
        int row = -1;
        for (int i = 0; i < page->list()->items().size(); ++i)
            if (page->list()->items()[i].item.id == write.record)
                row = i;
        ASSERT_GE(row, 0);
        page->controller()->selectIndex(row);
        ASSERT_TRUE(waitUntil([page] { return page->currentRecord().has_value(); }));
        const QPointer<QAbstractButton> button = page->deleteButton();
        int sent = 0;
        ApiHelpers::setRequestListener([&](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
            if (verb != "GET" && uri.path() == QLatin1String(write.route))
                ++sent;
        });
        admin("/_Test/Fault", QByteArray(R"({"path": ")") + write.route + R"(", "delayMs": 1500})");
        const auto answerYesIfAsked = [&] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            auto *yes = layer ? layer->findChild<QAbstractButton *>("zavoDialogFilledButton") : nullptr;
            if (yes)
                click(yes);
        };
        click(button);
        ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != nullptr; }));
        answerYesIfAsked();
        ASSERT_TRUE(waitUntil([&] { return sent == 1; }, 5s));
        // Pressed again while the write runs: any question that comes is answered yes.
        ClerkTypist clerk(*window);
        clerk.pause()
            .act("click again",
                 [&] {
                     if (button)
                         click(button);
                 })
            .pause()
            .act("yes if asked", answerYesIfAsked);
        ASSERT_TRUE(played(clerk));
        // Both writes, had two been sent, have answered before they are counted.
        EXPECT_FALSE(waitUntil(
            [&] {
                return !ModalLayer::topLayer(window.get()) && !page->list()->isLoading()
                       && sent > 1;
            },
            4s))
            << "a second write sent";
        ApiHelpers::setRequestListener({});
        deleteFaults();
        EXPECT_EQ(sent, 1) << "writes sent";
        while (ModalLayer::topLayer(window.get()))
            ModalLayer::topLayer(window.get())->closeWith(std::nullopt);
    }
}

} // namespace
} // namespace zavo::testing
