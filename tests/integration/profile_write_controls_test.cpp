// The product and stock pages as the demo operator meets them against the
// local server: his profile only reads products and stock, so every control
// that would send a write the server refuses him is hidden or disabled (the
// sheets' Save and Delete, the lists' add buttons and row actions, the
// "New product" tile, the product sheet's duplicate and recompute actions).
// The administrator keeps every one of them on the same pages.
//
// With ZAVO_SCREENSHOT_DIR set, the product sheet and the movement editor
// are saved in both themes as the operator sees them.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "hosted_app_fixture.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_list_modal.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/stock/stock_movement_list_page.h"
#include "pages/warehouse/warehouse_detail_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "services/stock/stock_service.h"
#include "theme/components/action_menu.h"
#include "components/zavo_text_form.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <functional>
#include <optional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kLot = 50;

class ProfileWriteControlsWalk;

// One write control and how to read whether it is offered; nullopt when the
// page never showed.
struct WriteControl
{
    const char *what;
    std::function<std::optional<bool>(ProfileWriteControlsWalk &)> offered;
};

template<class Page>
std::optional<bool> on(Page *page, const std::function<bool(Page *)> &read)
{
    return page ? std::optional<bool>(read(page)) : std::nullopt;
}

class ProfileWriteControlsWalk : public HostedAppTest
{
protected:
    void signIn(const QString &login)
    {
        startSignedInShell(login, login);
        ASSERT_FALSE(HasFatalFailure());
        loadFolderModules();
    }

    // The page the shell shows once it is visible and `ready` holds.
    template<class Page>
    Page *shown(const std::function<bool(Page *)> &ready = {})
    {
        Page *found = nullptr;
        waitUntil(
            [&] {
                found = shownPage<Page>();
                return found && (!ready || ready(found));
            },
            10s);
        return found;
    }

    template<class List>
    List *shownList(const char *location)
    {
        router()->go(location);
        return shown<List>([](List *list) {
            return list->dataList() && list->dataList()->isInitialized()
                   && !list->dataList()->isLoading();
        });
    }

    ProductDetailPage *productSheet()
    {
        router()->go("/dashboard/home");
        router()->push("/product/detail", QStringLiteral("SAUM01"));
        return shown<ProductDetailPage>([](ProductDetailPage *p) { return !p->frame()->isLoading(); });
    }

    StockMovementDetailPage *draftMovement()
    {
        MovementFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.status = QStringLiteral("DRAFT");
        const auto drafts = awaited(StockService::getMovements(filter));
        if (!drafts.response || drafts.response->dataList.isEmpty())
            return nullptr;
        router()->go("/dashboard/home");
        router()->push("/stock/movement/detail", std::any(drafts.response->dataList.first()));
        return shown<StockMovementDetailPage>([](StockMovementDetailPage *p) { return p->isLoaded(); });
    }

    // The titles of the product sheet's Action menu, closed again.
    QStringList productActions()
    {
        ProductDetailPage *sheet = productSheet();
        if (!sheet)
            return {};
        click(sheet->findChild<ZavoElevatedButton *>("productActionButton"));
        ZavoActionMenu *menu = nullptr;
        waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; });
        QStringList titles;
        if (!menu)
            return titles;
        for (int i = 0; i < menu->count(); ++i) {
            QString title;
            for (QLabel *label : menu->entry(i)->findChildren<QLabel *>())
                if (!label->text().isEmpty() && title.isEmpty())
                    title = label->text();
            titles << title;
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        waitUntil([&] { return window->findChild<ZavoActionMenu *>() == nullptr; });
        return titles;
    }
    // Whether the product sheet's Action menu offers the entry, in either language.
    std::optional<bool> productOffers(const QString &english, const QString &french)
    {
        const QStringList titles = productActions();
        if (titles.isEmpty())
            return std::nullopt;
        return titles.contains(english) || titles.contains(french);
    }

    static bool shownButton(QWidget *page, const char *name)
    {
        auto *button = page ? page->findChild<ZavoElevatedButton *>(name) : nullptr;
        return button && button->isVisible();
    }
    template<class T>
    static bool hasActions(ZavoDataList<T> *list)
    {
        return list->model()->columnOf(ZavoDataListModel::ColumnKind::actions) != -1;
    }

    static QList<WriteControl> writeControls();
};

// Each reaches a route the operator's profile does not grant (stock and
// products are only read, customers never created).
QList<WriteControl> ProfileWriteControlsWalk::writeControls()
{
    using W = ProfileWriteControlsWalk;
    return {
        {"product sheet: Save (product update)",
         [](W &w) {
             return on<ProductDetailPage>(w.productSheet(), [](ProductDetailPage *p) {
                 return p->frame()->saveButton()->isVisible();
             });
         }},
        {"product sheet: Delete (product delete)",
         [](W &w) {
             return on<ProductDetailPage>(w.productSheet(), [](ProductDetailPage *p) {
                 return p->frame()->deleteButton()->isVisible();
             });
         }},
        {"product sheet: Duplicate (product create)",
         [](W &w) { return w.productOffers("Duplicate", "Dupliquer"); }},
        {"product sheet: recompute stock and prices (stock execute)",
         [](W &w) {
             return w.productOffers("Recalculer le stock et les prix",
                                    "Recalculer le stock et les prix");
         }},
        {"product list: add (product create)",
         [](W &w) {
             return on<ProductListModal>(w.shownList<ProductListModal>("/product/list"),
                                         [](ProductListModal *l) {
                                             return l->actionButton() && l->actionButton()->isVisible();
                                         });
         }},
        {"customer list: add (customer create)",
         [](W &w) {
             return on<CustomerListModal>(w.shownList<CustomerListModal>("/customer/list"),
                                          [](CustomerListModal *l) {
                                              return l->actionButton()
                                                     && l->actionButton()->isVisible();
                                          });
         }},
        {"product dashboard: New product tile (product create)",
         [](W &w) {
             w.router()->go("/product/dashboard");
             return on<ProductDashboardPage>(w.shown<ProductDashboardPage>(),
                                             [](ProductDashboardPage *p) {
                                                 return p->tile("New product")->isActive();
                                             });
         }},
        {"warehouse list: add (stock create)",
         [](W &w) {
             w.router()->go("/warehouse/list");
             return on<WarehouseListPage>(w.shown<WarehouseListPage>(&WarehouseListPage::isLoaded),
                                          [](WarehouseListPage *p) {
                                              return W::shownButton(p, "warehouseAddButton");
                                          });
         }},
        {"warehouse list: edit and delete actions (stock update, delete)",
         [](W &w) {
             w.router()->go("/warehouse/list");
             return on<WarehouseListPage>(w.shown<WarehouseListPage>(&WarehouseListPage::isLoaded),
                                          [](WarehouseListPage *p) { return W::hasActions(p->list()); });
         }},
        {"movement list: add (stock create)",
         [](W &w) {
             w.router()->go("/stock/movement/list");
             return on<StockMovementListPage>(w.shown<StockMovementListPage>(),
                                              [](StockMovementListPage *p) {
                                                  return W::shownButton(p, "movementAddButton");
                                              });
         }},
        {"draft movement: Save (stock update)",
         [](W &w) {
             return on<StockMovementDetailPage>(w.draftMovement(), [](StockMovementDetailPage *p) {
                 return W::shownButton(p, "movementSaveButton");
             });
         }},
        {"draft movement: Delete (stock delete)",
         [](W &w) {
             return on<StockMovementDetailPage>(w.draftMovement(), [](StockMovementDetailPage *p) {
                 return W::shownButton(p, "movementDeleteButton");
             });
         }},
        {"lot sheet: Save (stock update)",
         [](W &w) {
             w.router()->go("/dashboard/home");
             w.router()->push("/lot/detail", kLot);
             return on<LotDetailPage>(w.shown<LotDetailPage>(&LotDetailPage::isLoaded),
                                      [](LotDetailPage *p) {
                                          return p->frame()->saveButton()->isVisible();
                                      });
         }},
    };
}

class ProfileWriteControlsAsOperator : public ProfileWriteControlsWalk
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (!IsSkipped())
            signIn(QStringLiteral("operator"));
    }
};

class ProfileWriteControlsAsAdministrator : public ProfileWriteControlsWalk
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (!IsSkipped())
            signIn(QStringLiteral("admin"));
    }
};

TEST_F(ProfileWriteControlsAsOperator, NoPageOffersAWriteHisProfileWouldBeRefused)
{
    for (const WriteControl &control : writeControls()) {
        const std::optional<bool> offered = control.offered(*this);
        ASSERT_TRUE(offered.has_value()) << control.what << ": the page never showed";
        EXPECT_FALSE(*offered) << control.what;
    }
}

TEST_F(ProfileWriteControlsAsOperator, TheSheetsStillShowTheRecordAndWhatHeMayDo)
{
    ProductDetailPage *sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->findChild<ZavoElevatedButton *>("productActionButton")->isVisible())
        << "the history stays in the Action menu";
    EXPECT_EQ(productOffers("Product history", "Historique article"), true);
    sheet = productSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<ZavoTextForm *>("productHeaderCode")->text(), "SAUM01");
    bothThemes(QStringLiteral("product_sheet_operator"));

    StockMovementDetailPage *movement = draftMovement();
    ASSERT_NE(movement, nullptr);
    EXPECT_TRUE(shownButton(movement, "movementHistoryButton"));
    bothThemes(QStringLiteral("stock_movement_operator"));
}

TEST_F(ProfileWriteControlsAsAdministrator, EveryWriteControlIsOffered)
{
    for (const WriteControl &control : writeControls()) {
        const std::optional<bool> offered = control.offered(*this);
        ASSERT_TRUE(offered.has_value()) << control.what << ": the page never showed";
        EXPECT_TRUE(*offered) << control.what;
    }
}

} // namespace
} // namespace zavo::testing
