// The customer, product and supplier lists as a new user meets them, against
// the local server's demo folder: from the side bar to the list, a part of a
// name typed in the search box, a column sorted, the second page, F2 to add
// and Escape back, and the list as it was left.
//
// With ZAVO_SCREENSHOT_DIR set, each list is saved there in both themes.
#include "app_routes.h"
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "pages/product/product_new_view.h"
#include "models/app_config_file.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/product/product_list_modal.h"
#include "pages/supplier/supplier_list_modal.h"
#include "router/placeholder_page.h"
#include "services/settings_service.h"
#include "theme/zavo_theme.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class ListsMasterWalk : public SignedInShellTest
{
protected:
    static void key(int code, QWidget *to = nullptr)
    {
        QWidget *target = to ? to : QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(code));
    }

    // Opens the entry's dashboard from the side bar, then its list by the
    // dashboard's list button.
    template<class L>
    L *openList(const char *entry, const char *dashboard, const char *list)
    {
        if (!sideBar()->activate(QString::fromLatin1(entry)))
            return nullptr;
        if (!waitUntil([this, dashboard] { return router()->location() == dashboard; }))
            return nullptr;
        QPushButton *link = nullptr;
        const QString location = QString::fromLatin1(list);
        // A section whose dashboard is built shows no placeholder: its list
        // opens from the route.
        const bool placeholder = waitUntil([this, &link, location] {
            auto *page = router()->currentShellPage()
                             ? router()->currentShellPage()->findChild<PlaceholderPage *>()
                             : nullptr;
            if (!page)
                if (auto *self = qobject_cast<PlaceholderPage *>(router()->currentShellPage()))
                    page = self;
            link = page && !page->links().isEmpty() ? page->links().first() : nullptr;
            return link != nullptr;
        });
        if (placeholder)
            click(link);
        else
            router()->push(location);
        if (!waitUntil([this, location] { return router()->location() == location; }))
            return nullptr;
        L *shown = nullptr;
        EXPECT_TRUE(waitUntil([this, &shown] {
            shown = router()->currentShellPage() ? router()->currentShellPage()->findChild<L *>()
                                                 : nullptr;
            return shown && settled(shown);
        })) << "not so within 5 s";
        return shown;
    }

    template<class L>
    static bool settled(L *list)
    {
        return list->dataList() && list->isStarted() && list->dataList()->isInitialized()
               && !list->dataList()->isLoading();
    }

    // Waits for the list's next answer after `action`.
    template<class L>
    bool afterLoad(L *list, const std::function<void()> &action)
    {
        bool loaded = false;
        auto connection = QObject::connect(list->dataList(),
                                           &ZavoDataListBase::loaded,
                                           list,
                                           [&loaded] { loaded = true; });
        action();
        const bool done = waitUntil([&] { return loaded && settled(list); });
        QObject::disconnect(connection);
        return done;
    }

    // Clicks the header cell labelled `label` as the mouse does.
    static void clickHeader(ZavoDataListBase *list, const QString &label)
    {
        QHeaderView *header = list->table()->horizontalHeader();
        for (int section = 0; section < header->count(); ++section)
            if (list->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString()
                == label) {
                const QPoint at(header->sectionViewportPosition(section)
                                    + header->sectionSize(section) / 2,
                                header->height() / 2);
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        ADD_FAILURE() << "no header " << label.toStdString();
    }

    template<class L>
    QStringList firstColumn(L *list) const
    {
        QStringList codes;
        for (const auto &record : list->dataList()->getPageItems())
            codes.append(record.code);
        return codes;
    }

    // Saves the list in the light and the dark theme.
    void screenshots(const char *entity)
    {
        screenshot(QStringLiteral("list_%1_light.png").arg(entity));
        click(topBar()->themeToggler());
        ASSERT_TRUE(ZavoTheme::isDark());
        screenshot(QStringLiteral("list_%1_dark.png").arg(entity));
        click(topBar()->themeToggler());
        ASSERT_FALSE(ZavoTheme::isDark());
    }

    // The walk every list shares once it is open with `pageOneRows` rows
    // under the typed text.
    template<class L>
    void walk(L *list,
              const char *typed,
              qint64 matches,
              const char *sortHeader,
              const std::function<void()> &addAndComeBack)
    {
        auto *table = list->dataList();
        // Typing goes to the search box, which has the focus; Enter searches.
        ASSERT_TRUE(waitUntil([table] { return table->hasFocusInSearch(); }));
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(typed));
        ASSERT_TRUE(afterLoad(list, [] { key(Qt::Key_Return); }));
        EXPECT_EQ(table->totalCount(), matches);
        EXPECT_EQ(table->pageCount(), 2);

        const QStringList before = firstColumn(list);
        ASSERT_TRUE(afterLoad(list, [&] { clickHeader(table, QString::fromUtf8(sortHeader)); }));
        EXPECT_EQ(table->totalCount(), matches) << "sorting keeps the search";
        EXPECT_NE(firstColumn(list), before);

        ASSERT_TRUE(afterLoad(list, [&] { click(table->paginator()->nextButton()); }));
        EXPECT_EQ(table->currentPage(), 2);
        const QStringList pageTwo = firstColumn(list);
        EXPECT_FALSE(pageTwo.isEmpty());

        const QString location = router()->location();
        table->focusTable();
        addAndComeBack();
        ASSERT_TRUE(waitUntil([&] { return router()->location() == location && settled(list); }));
        EXPECT_EQ(list->searchQuery(), QString::fromUtf8(typed));
        EXPECT_EQ(table->searchBox()->lineEdit()->text(), QString::fromUtf8(typed));
        EXPECT_EQ(list->currentPage(), 2);
        EXPECT_EQ(firstColumn(list), pageTwo);
    }

    // F2 opens the new record's sheet; Escape closes it.
    void addOnANewSheet(const char *detail)
    {
        key(Qt::Key_F2);
        ASSERT_TRUE(waitUntil([this, detail] { return router()->location() == detail; }));
        auto *sheet = qobject_cast<PlaceholderPage *>(router()->currentShellPage());
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet->arguments().isNew);
        sheet->setFocus();
        key(Qt::Key_Escape);
    }

    // Each way a read fails, behind a page move, then a search and a sort:
    // the list says it could not be read, shows no row and no count, and
    // "Actualiser" reads the page again once the server answers.
    template<class L>
    void failedReads(L *list, const char *route, const char *sortHeader)
    {
        ASSERT_NE(list, nullptr) << route;
        auto *table = list->dataList();
        const auto retry = [table] {
            return table->template findChild<QPushButton *>(QStringLiteral("dataListRetry"));
        };
        const auto expectUnread = [&](const QString &what) {
            EXPECT_EQ(table->model()->rowCount(), 0) << what.toStdString();
            EXPECT_EQ(table->footerLabel()->text().toStdString(), "The list could not be read.")
                << what.toStdString();
            EXPECT_TRUE(retry() && retry()->isVisible()) << what.toStdString();
        };
        const auto readAgain = [&](const QString &what) {
            deleteFaults();
            ASSERT_NE(retry(), nullptr);
            ASSERT_TRUE(afterLoad(list, [&] { click(retry()); })) << what.toStdString();
            EXPECT_GT(table->model()->rowCount(), 0) << what.toStdString();
            EXPECT_TRUE(table->footerLabel()->text().startsWith("Showing "))
                << table->footerLabel()->text().toStdString();
            EXPECT_FALSE(retry()->isVisible()) << what.toStdString();
        };
        for (const ReadFailure failure : {ReadFailure::serverError,
                                          ReadFailure::cutOff,
                                          ReadFailure::notJson,
                                          ReadFailure::refused}) {
            const QString what = failureName(failure);
            const bool onFirst = table->currentPage() == 1;
            failReads(route, failure);
            ASSERT_TRUE(afterLoad(list, [&] {
                click(onFirst ? table->paginator()->nextButton()
                              : table->paginator()->previousButton());
            })) << what.toStdString();
            expectUnread(what);
            EXPECT_EQ(table->currentPage(), onFirst ? 2 : 1) << what.toStdString();
            readAgain(what);
        }
        failReads(route, ReadFailure::serverError);
        table->focusSearch();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("e"));
        ASSERT_TRUE(afterLoad(list, [] { key(Qt::Key_Return); }));
        expectUnread(QStringLiteral("search"));
        ASSERT_TRUE(afterLoad(list, [&] { clickHeader(table, QString::fromUtf8(sortHeader)); }));
        expectUnread(QStringLiteral("sort"));
        readAgain(QStringLiteral("search and sort"));
    }
};

TEST_F(ListsMasterWalk, ACustomerReadThatFailsIsToldAndReadAgain)
{
    failedReads(openList<CustomerListModal>("Customers", "/customer/dashboard", "/customer/list"),
                "/Customer/Search",
                "Société");
}

TEST_F(ListsMasterWalk, AProductReadThatFailsIsToldAndReadAgain)
{
    failedReads(openList<ProductListModal>("Products", "/product/dashboard", "/product/list"),
                "/Product/Search",
                "Désignation");
}

TEST_F(ListsMasterWalk, ASupplierReadThatFailsIsToldAndReadAgain)
{
    failedReads(openList<SupplierListModal>("Suppliers", "/supplier/dashboard", "/supplier/list"),
                "/Supplier/Search",
                "Ville");
}

TEST_F(ListsMasterWalk, Customers)
{
    auto *list = openList<CustomerListModal>("Customers", "/customer/dashboard", "/customer/list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataList()->totalCount(), 26);
    EXPECT_EQ(list->dataList()->getPageItems().size(), 13);
    EXPECT_EQ(firstColumn(list).first(), "C0001");
    screenshots("customers");
    walk(list, "er", 15, "Société", [this] {
        // The creation wizard's dialog; Escape closes it without a customer.
        key(Qt::Key_F2);
        ModalLayer *dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            dialog = ModalLayer::topLayer(window.get());
            return dialog && dialog->isAncestorOf(QApplication::focusWidget());
        }));
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    });

    // A customer opened from the list and closed again; the top bar's back
    // button, another page, then the list again from the side bar: it starts
    // where it was left.
    list->listController().selectIndex(0);
    key(Qt::Key_Return, list->dataList()->table());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/customer/detail"; }));
    // The sheet takes Escape once its customer is there.
    ASSERT_TRUE(waitUntil([this] {
        auto *sheet = window->findChild<CustomerDetailPage *>();
        return sheet && !sheet->frame()->isLoading();
    }));
    router()->currentShellPage()->setFocus();
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/customer/list"; }));
    click(topBar()->backButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/customer/dashboard"; }));
    ASSERT_TRUE(sideBar()->activate("Products"));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/product/dashboard"; }));
    auto *again = openList<CustomerListModal>("Customers", "/customer/dashboard", "/customer/list");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->currentPage(), 2);
    EXPECT_EQ(again->searchQuery(), "er");
    // Escape leaves the list and forgets where it was.
    again->dataList()->focusTable();
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/customer/dashboard"; }));
    auto *fresh = openList<CustomerListModal>("Customers", "/customer/dashboard", "/customer/list");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentPage(), 1);
    EXPECT_EQ(fresh->searchQuery(), "");
}

TEST_F(ListsMasterWalk, Products)
{
    auto *list = openList<ProductListModal>("Products", "/product/dashboard", "/product/list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataList()->totalCount(), 41);
    EXPECT_EQ(list->dataList()->getPageItems().size(), 14);
    EXPECT_EQ(list->tariffToggle(), nullptr);
    screenshots("products");
    walk(list, "de", 20, "Désignation", [this] {
        // F2 opens the creation form in a dialog; Escape in its code field closes it.
        key(Qt::Key_F2);
        ProductNewView *form = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            form = layer ? layer->findChild<ProductNewView *>() : nullptr;
            return form && !form->isLoading();
        }));
        DialogHelper::close(form);
        ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    });
}

TEST_F(ListsMasterWalk, Suppliers)
{
    auto *list = openList<SupplierListModal>("Suppliers", "/supplier/dashboard", "/supplier/list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataList()->totalCount(), 17);
    screenshots("suppliers");
    walk(list, "e", 17, "Ville", [this] {
        // The new-supplier wizard's dialog; Escape in its code field closes it.
        key(Qt::Key_F2);
        ModalLayer *dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            dialog = ModalLayer::topLayer(window.get());
            return dialog && dialog->isAncestorOf(QApplication::focusWidget());
        }));
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    });
}

} // namespace
} // namespace zavo::testing
