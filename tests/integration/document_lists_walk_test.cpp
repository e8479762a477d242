// The lot, sales and purchase lists against the local server with its demo
// folder, driven by a new user with the mouse and the keyboard: reached from
// the side bar, searched, sorted from a header, paged, a row opened and left
// again, and the list found where it was; the sales and purchase lists keep
// that position for the next opening until Escape leaves them.
//
// With ZAVO_SCREENSHOT_DIR set, each list is saved in both themes.
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "notifier/app_context.h"
#include "notifier/app_theme_provider.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_list_modal.h"
#include "pages/home/home_page.h"
#include "pages/lot/lot_detail_page.h"
#include "pages/lot/lot_list_modal.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_list_modal.h"
#include "router/placeholder_page.h"
#include "services/app_config.h"
#include "services/settings_service.h"
#include "theme/components/dashboard/zavo_animated_digit.h"
#include "theme/components/dashboard/zavo_overview_tile.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

class DocumentListsWalkTest : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        ZavoAnimatedDigit::setRollDuration(1);
        startInDemoFolder();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitUntil([] { return !AppConfig::folders().isEmpty(); }));
        keepSession("admin", "admin");
        ASSERT_FALSE(HasFatalFailure());
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] {
            auto *home = qobject_cast<HomePage *>(router()->currentShellPage());
            return home && home->home().has_value();
        }));
    }
    void TearDown() override
    {
        if (window && app()->context().theme().isDark())
            app()->context().theme().toggleTheme(false);
        HostedAppTest::TearDown();
        ZavoAnimatedDigit::setRollDuration(300);
    }

    // The document lists are templates without a meta-object of their own:
    // findChild would take any widget for one.
    template<class W>
    W *shown() const
    {
        // A page just left may wait for its deletion: the one shown is the list.
        for (QWidget *widget : window->findChildren<QWidget *>())
            if (auto *list = dynamic_cast<W *>(widget); list && list->isVisible())
                return list;
        return nullptr;
    }

    static void key(int code)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key(code));
        QApplication::processEvents();
    }

    // Waits for the list's next answer to be shown.
    static bool settled(ZavoDataListBase *list)
    {
        return waitUntil([list] { return list->isInitialized() && !list->isLoading(); },
                         std::chrono::seconds(10));
    }

    // Runs `action` and waits for the load it starts to be shown.
    static bool reloadedBy(ZavoDataListBase *list, const std::function<void()> &action)
    {
        const int before = list->requestCounter();
        action();
        return waitUntil([list, before] { return list->requestCounter() > before; })
               && settled(list);
    }

    // Escape as often as the list has something to undo first (the highlighted
    // row, the search), until the page is left for `location`.
    bool escapeTo(ZavoDataListBase *list, const QString &location)
    {
        QPointer<ZavoDataListBase> shownList(list);
        for (int press = 0; press < 4 && shownList && router()->location() != location; ++press) {
            QWidget *focused = QApplication::focusWidget();
            if (!focused || !shownList->isAncestorOf(focused)) {
                shownList->table()->setFocus();
                focused = shownList->table();
            }
            QTest::keyClick(focused, Qt::Key_Escape);
            // An Escape that only undid the highlight or the search leaves the
            // page where it is: the next one goes on.
            if (waitUntil([&] { return !shownList || router()->location() == location; },
                          std::chrono::milliseconds(500)))
                break;
        }
        return waitUntil([&] { return router()->location() == location; });
    }

    static void search(ZavoDataListBase *list, const QString &text)
    {
        QLineEdit *edit = list->searchBox()->lineEdit();
        click(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static void clickHeader(ZavoDataListBase *list, const QString &label)
    {
        QHeaderView *header = list->table()->horizontalHeader();
        for (int section = 0; section < list->model()->columnCount(); ++section)
            if (list->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString()
                == label) {
                QTest::mouseClick(header->viewport(),
                                  Qt::LeftButton,
                                  {},
                                  QPoint(header->sectionViewportPosition(section)
                                             + header->sectionSize(section) / 2,
                                         header->height() / 2));
                return;
            }
        ADD_FAILURE() << "no column " << label.toStdString();
    }

    // Both themes of the shown list, as the top bar's toggler switches them.
    void screenshots(const char *entity)
    {
        const QString base = QStringLiteral("list_%1_").arg(QString::fromLatin1(entity));
        screenshot(base + QStringLiteral("light.png"));
        click(topBar()->themeToggler());
        ASSERT_TRUE(app()->context().theme().isDark());
        screenshot(base + QStringLiteral("dark.png"));
        click(topBar()->themeToggler());
        ASSERT_FALSE(app()->context().theme().isDark());
    }

    // The section's list pushed from its dashboard, as the dashboard's list tile will.
    template<class L>
    L *openFromSideBar(const QString &entry, const QString &dashboard, const QString &location)
    {
        EXPECT_TRUE(waitUntil([&] { return sideBar()->activate(entry); }));
        EXPECT_TRUE(waitUntil([&] { return router()->location() == dashboard; }));
        router()->push(location);
        L *list = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            list = shown<L>();
            return list && list->dataList() && settled(list->dataList());
        }));
        return list;
    }

    // The top bar's back button leaves the list for its dashboard; the list is
    // pushed again from there.
    template<class L>
    bool backToThenReopen(const QString &dashboard, const QString &location, L *&list)
    {
        if (!topBar()->backButtonShown())
            return false;
        click(topBar()->backButton());
        if (!waitUntil([&] { return router()->location() == dashboard; }))
            return false;
        router()->push(location);
        return waitUntil([&] {
            list = shown<L>();
            return list && list->dataList() && settled(list->dataList());
        });
    }

    // Searched, sorted from a header, on page 2 and a row opened; the list is
    // found again as it was.
    template<class L, class T>
    void searchSortPageAndOpen(L *list,
                               const QString &text,
                               const QString &header,
                               const char *sortKey,
                               std::function<QString(const T &)> sortValue,
                               const QString &detail)
    {
        ZavoDataList<T> *table = list->dataList();
        ASSERT_TRUE(reloadedBy(table, [&] { search(table, text); }));
        EXPECT_EQ(table->filters()->value("search"), text);
        ASSERT_GT(table->totalItems(), table->items().size()) << "more than one page";

        ASSERT_TRUE(reloadedBy(table, [&] { clickHeader(table, header); }));
        EXPECT_EQ(table->filters()->value("_SortBy").toMap().value(sortKey), "ASC");
        QStringList values;
        for (const T &record : table->getPageItems())
            values << sortValue(record);
        QStringList sorted = values;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(values, sorted);

        ASSERT_TRUE(reloadedBy(table, [&] { click(table->paginator()->nextButton()); }));
        EXPECT_EQ(table->currentPage(), 2);
        ASSERT_FALSE(table->items().isEmpty());
        for (const T &record : table->getPageItems())
            EXPECT_GE(sortValue(record), values.last()) << "page 2 follows page 1";

        // The keyboard opens the second row, Escape comes back to the very list.
        table->table()->setFocus();
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return router()->location() == detail; }));
        auto *editor = qobject_cast<SaleDetailPage *>(router()->currentShellPage());
        auto *purchaseEditor = qobject_cast<ArrivalDetailPage *>(router()->currentShellPage());
        if (purchaseEditor) {
            ASSERT_TRUE(waitUntil([&] { return !purchaseEditor->isLoading(); }, std::chrono::seconds(10)));
            openedRecord = *purchaseEditor->notifier().object();
        } else if (auto *sheet = qobject_cast<LotDetailPage *>(router()->currentShellPage())) {
            ASSERT_TRUE(waitUntil([&] { return sheet->isLoaded(); }));
            openedRecord = sheet->lot()->id;
        } else if (editor) {
            ASSERT_TRUE(waitUntil([&] { return !editor->isLoading(); }));
            openedRecord = *editor->provider().object();
        } else {
            auto *placeholder = qobject_cast<PlaceholderPage *>(router()->currentShellPage());
            ASSERT_NE(placeholder, nullptr);
            openedRecord = placeholder->arguments().value;
        }
        router()->currentShellPage()->setFocus();
        key(Qt::Key_Escape);
        if (editor || purchaseEditor) {
            // The document editors ask how to leave; Enter quits.
            ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != nullptr; }));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return shown<L>() == list && list->isVisible(); }));
        EXPECT_EQ(table->currentPage(), 2);
        EXPECT_EQ(table->searchQuery(), text);
    }

    // Each way a read fails, behind the next page and a search: the list
    // says it could not be read with no row and no count, and its
    // "Actualiser" reads the page again once the server answers.
    template<class L>
    void failedReads(L *list, const char *route)
    {
        ASSERT_NE(list, nullptr) << route;
        ZavoDataListBase *table = list->dataList();
        const auto retry = [table] {
            return table->findChild<QPushButton *>(QStringLiteral("dataListRetry"));
        };
        const auto unread = [table] {
            const QString text = table->footerLabel()->text();
            return text == QLatin1String("La liste n'a pas pu être lue.")
                   || text == QLatin1String("The list could not be read.");
        };
        for (const ReadFailure failure : {ReadFailure::serverError,
                                          ReadFailure::cutOff,
                                          ReadFailure::notJson,
                                          ReadFailure::refused}) {
            const std::string what = failureName(failure).toStdString();
            failReads(route, failure);
            const bool onFirst = table->currentPage() == 1;
            ASSERT_TRUE(reloadedBy(table, [&] {
                if (failure == ReadFailure::notJson)
                    search(table, QStringLiteral("ve"));
                else
                    click(onFirst ? table->paginator()->nextButton()
                                  : table->paginator()->previousButton());
            })) << what;
            EXPECT_TRUE(unread()) << what << ": " << table->footerLabel()->text().toStdString();
            EXPECT_EQ(table->model()->rowCount(), 0) << what;
            ASSERT_TRUE(retry() && retry()->isVisible()) << what;
            deleteFaults();
            ASSERT_TRUE(reloadedBy(table, [&] { click(retry()); })) << what;
            EXPECT_FALSE(unread()) << what;
            EXPECT_GT(table->model()->rowCount(), 0) << what;
            EXPECT_FALSE(retry()->isVisible()) << what;
        }
    }

    std::any openedRecord;
};

TEST_F(DocumentListsWalkTest, LotsAreSearchedSortedPagedAndOpened)
{
    // The lots tile of the home page, reached from the side bar.
    ASSERT_TRUE(waitUntil([this] { return sideBar()->activate("Home"); }))
        << "the side bar is back once the detail page is left";
    auto *home = qobject_cast<HomePage *>(router()->currentShellPage());
    ASSERT_NE(home, nullptr);
    click(home->tiles().at(7));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/lot/list"; }));
    LotListModal *list = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (list = shown<LotListModal>()) && settled(list->dataList()); }));
    EXPECT_EQ(list->dataList()->items().size(), LotListModal::kPageSize);
    EXPECT_TRUE(list->activeOnly());
    for (const Lot &lot : list->dataList()->getPageItems()) {
        ASSERT_TRUE(lot.stocks && lot.stocks->size() == 1) << "one row per lot and warehouse";
        EXPECT_EQ(lot.stocks->front().state, "1");
    }
    screenshots("lots");

    searchSortPageAndOpen<LotListModal, Lot>(
        list,
        QStringLiteral("l2601"),
        QStringLiteral("Code lot"),
        "lot_code",
        [](const Lot &lot) { return lot.lotCode; },
        QStringLiteral("/lot/detail"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(std::any_cast<qint64>(&openedRecord))
        << "the detail page gets the lot's identifier";
    for (const Lot &lot : list->dataList()->getPageItems())
        EXPECT_TRUE(lot.lotCode.contains("L2601")) << lot.lotCode.toStdString();

    // The settled rows too, from the first page again.
    ASSERT_TRUE(reloadedBy(list->dataList(), [&] { click(list->activeOnlyBox()); }));
    EXPECT_EQ(list->dataList()->currentPage(), 1);
    EXPECT_FALSE(list->activeOnly());
    EXPECT_EQ(list->dataList()->searchQuery(), "l2601");

    EXPECT_TRUE(escapeTo(list->dataList(), "/dashboard/home"));
}

TEST_F(DocumentListsWalkTest, SalesKeepTheirSearchAndPageUntilEscapeLeavesThem)
{
    auto *list = openFromSideBar<SaleListModal>("Sales", "/sale/dashboard", "/sale/list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataList()->items().size(), SaleListModal::kPageSize);
    EXPECT_TRUE(list->dataList()->hasFocusInSearch());
    screenshots("sales");

    searchSortPageAndOpen<SaleListModal, SaleHeader>(
        list,
        QStringLiteral("ve"),
        QStringLiteral("Code Client"),
        "customer_code",
        [](const SaleHeader &header) { return header.customerCode.value_or(QString()); },
        QStringLiteral("/sale/detail"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(std::any_cast<SaleHeader>(&openedRecord));

    // F2 offers a new order; leaving the dialog creates nothing and the list reloads.
    list->dataList()->table()->setFocus();
    key(Qt::Key_F2);
    QWidget *newSale = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (newSale = window->findChild<QWidget *>("saleNewView")); }));
    ASSERT_TRUE(reloadedBy(list->dataList(), [&] { DialogHelper::close(newSale); }));
    EXPECT_EQ(list->dataList()->currentPage(), 2);

    // Left by the top bar's back button and opened again: the list is where
    // the row was opened.
    ASSERT_TRUE(backToThenReopen<SaleListModal>("/sale/dashboard", "/sale/list", list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataList()->currentPage(), 2);
    EXPECT_EQ(list->dataList()->searchQuery(), "ve");

    // Escape forgets it.
    ASSERT_TRUE(escapeTo(list->dataList(), "/sale/dashboard"));
    router()->push("/sale/list");
    ASSERT_TRUE(waitUntil([&] {
        list = shown<SaleListModal>();
        return list && list->dataList() && settled(list->dataList());
    }));
    EXPECT_EQ(list->dataList()->currentPage(), 1);
    EXPECT_TRUE(list->dataList()->searchQuery().isEmpty());
}

TEST_F(DocumentListsWalkTest, PurchasesKeepTheirSearchAndPageUntilEscapeLeavesThem)
{
    auto *list = openFromSideBar<ArrivalListModal>("Arrivals",
                                                   "/arrival/dashboard",
                                                   "/arrival/list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataList()->items().size(), ArrivalListModal::kPageSize);
    QStringList codes;
    for (const ArrivalHeader &header : list->dataList()->getPageItems())
        codes << header.header;
    QStringList descending = codes;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    EXPECT_EQ(codes, descending);
    screenshots("arrivals");

    searchSortPageAndOpen<ArrivalListModal, ArrivalHeader>(
        list,
        QStringLiteral("ac0"),
        QStringLiteral("Code Fournisseur"),
        "supplier_code",
        [](const ArrivalHeader &header) { return header.supplierCode.value_or(QString()); },
        QStringLiteral("/arrival/detail"));
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(backToThenReopen<ArrivalListModal>("/arrival/dashboard", "/arrival/list", list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->dataList()->currentPage(), 2);
    EXPECT_EQ(list->dataList()->searchQuery(), "ac0");

    EXPECT_TRUE(escapeTo(list->dataList(), "/arrival/dashboard"));
}

TEST_F(DocumentListsWalkTest, SaleReadsThatFailAreToldAndReadAgain)
{
    failedReads(openFromSideBar<SaleListModal>("Sales", "/sale/dashboard", "/sale/list"),
                "/Sale/Search");
}

TEST_F(DocumentListsWalkTest, PurchaseReadsThatFailAreToldAndReadAgain)
{
    failedReads(openFromSideBar<ArrivalListModal>("Arrivals", "/arrival/dashboard", "/arrival/list"),
                "/Arrival/Purchase/Search");
}

} // namespace
} // namespace zavo::testing
