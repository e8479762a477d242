// A customer's and a supplier's sheet worked by a clerk who switches its tabs
// by the keys and types into the tab at once: from the field the sheet opens
// on, Shift+Tab to the side bar, Down to the tab's entry and Enter, then Tab
// to its field and the text typed over, never waiting for the tab to show;
// then Shift+Tab back to "Sauvegarder", Enter, and Enter on the question. The
// fields are read back from the server as typed.
#include "clerk_pages_walk.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/zavo_text_form.h"
#include "l10n/tx.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_accounting_view.h"
#include "pages/customer/customer_detail_view/customer_general_view.h"
#include "services/customer/customer_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The road of keys from the field a sheet opens on to a field of another tab.
struct TabRoad
{
    int backToSideBar = -1;
    int downToEntry = -1;
    int tabsToField = -1;
};

class ClerkSheetTabsWalk : public AdminClerkWalkTest
{
protected:
    // The sheet at `location` open on `code`, once read, with the keys in
    // the first field of its first tab, `firstTab`.
    template<class Page>
    Page *openSheet(const QString &location,
                    const QString &code,
                    const std::function<QWidget *(Page &)> &firstTab)
    {
        router()->push(location, code);
        Page *sheet = nullptr;
        const bool shown = waitUntil(
            [&] {
                if (!(sheet = current<Page>()) || sheet->frame()->isLoading() || !firstTab(*sheet))
                    return false;
                QLineEdit *first = nullptr;
                for (QLineEdit *edit : firstTab(*sheet)->template findChildren<QLineEdit *>())
                    if (!first && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                        first = edit;
                if (!first)
                    return false;
                first->setFocus(Qt::TabFocusReason);
                zavo::test::processEventsFor(200ms);
                return first->hasFocus() && atRest();
            },
            10s);
        return shown ? sheet : nullptr;
    }

    // Learnt once as a clerk learns it: the presses of Shift+Tab to the side
    // bar and of Down to the tab's entry, Enter on it, the presses of Tab from
    // where the tab puts the keys to `field`; then the sheet back on its first
    // tab with the keys where they started.
    TabRoad learnRoad(RecordSheetFrame &frame,
                      const QString &entry,
                      const std::function<QWidget *()> &field)
    {
        TabRoad road;
        QWidget *start = focused();
        SideBarWidget *side = sideBar();
        if (!start || !side)
            return road;
        road.backToSideBar = zavo::test::backtabStopsTo(side->view());
        const QStringList entries = side->entryLabels();
        road.downToEntry = int(entries.indexOf(entry));
        if (road.backToSideBar < 0 || road.downToEntry < 0)
            return road;
        side->view()->setFocus(Qt::BacktabFocusReason);
        for (int i = 0; i < road.downToEntry; ++i)
            QTest::keyClick(side->view(), Qt::Key_Down);
        QTest::keyClick(side->view(), Qt::Key_Return);
        QWidget *target = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                return (target = field()) && target->isVisible() && !frame.isLoading() && atRest();
            },
            10s))
            << "not so within 10 s";
        if (!target)
            return road;
        // The tab hands the keys to its first field once it is shown.
        EXPECT_TRUE(waitUntil([&] { return focused() && focused() != side->view() && atRest(); }, 5s))
            << "not so within 5 s";
        road.tabsToField = zavo::test::tabStopsTo(target);
        side->activate(entries.first());
        EXPECT_TRUE(waitUntil([&] { return !target->isVisible() && atRest(); }, 10s))
            << "not so within 10 s";
        start->setFocus(Qt::TabFocusReason);
        zavo::test::processEventsFor(200ms);
        return road;
    }

    // The clerk's keys: the tab switched to and `texts` typed over, each
    // field Tab after the one before, then the sheet saved.
    static void typeOnTab(ClerkTypist &clerk, const TabRoad &road, const QStringList &texts)
    {
        clerk.keys(Qt::Key_Backtab, road.backToSideBar).pause();
        clerk.keys(Qt::Key_Down, road.downToEntry)
            .key(Qt::Key_Return)
            .keys(Qt::Key_Tab, road.tabsToField);
        for (const QString &text : texts)
            clerk.key(Qt::Key_A, Qt::ControlModifier).type(text).key(Qt::Key_Tab).pause();
    }

    ::testing::AssertionResult saveByTheKeys(RecordSheetFrame &frame)
    {
        const int backToSave = zavo::test::backtabStopsTo(frame.saveButton());
        if (backToSave <= 0)
            return ::testing::AssertionFailure()
                   << "Sauvegarder is out of the keys' reach from "
                   << (focused() ? focused()->metaObject()->className() : "nowhere") << " "
                   << (focused() ? focused()->objectName().toStdString() : std::string())
                   << (frame.saveButton()->isEnabled() ? "" : ", disabled");
        ClerkTypist saving(*window);
        saving.keys(Qt::Key_Backtab, backToSave)
            .pause()
            .key(Qt::Key_Return)
            .pause(600ms)
            .key(Qt::Key_Return)
            .pause();
        ::testing::AssertionResult saved = played(saving);
        if (!saved)
            saved << "\n" << story(saving);
        return saved;
    }
};

TEST_F(ClerkSheetTabsWalk, ACustomersFactorTypedAsItsTabIsSwitchedToByTheKeysIsStored)
{
    const QString code = QStringLiteral("C0002");
    auto *sheet = openSheet<CustomerDetailPage>(QStringLiteral("/customer/detail"),
                                                code,
                                                [](CustomerDetailPage &page) -> QWidget * {
                                                    return page.generalView();
                                                });
    ASSERT_NE(sheet, nullptr) << (focused() ? focused()->objectName().toStdString() : "no focus");
    const auto contract = [sheet]() -> QWidget * {
        auto *field = sheet->accountingView() ? sheet->accountingView()->findChild<ZavoTextForm *>(
                          QStringLiteral("factorContract"))
                                              : nullptr;
        return field ? field->lineEdit() : nullptr;
    };
    const TabRoad road = learnRoad(*sheet->frame(), tx("Accounting", "Comptabilité"), contract);
    ASSERT_GT(road.backToSideBar, 0);
    ASSERT_GE(road.downToEntry, 0);
    ASSERT_GE(road.tabsToField, 0);

    admin("/_Test/Fault", R"({"path": "*", "delayMs": 400})");
    ClerkTypist clerk(*window);
    typeOnTab(clerk, road, {QStringLiteral("FAC-2027-118"), QStringLiteral("FCODE42")});
    ::testing::AssertionResult typed = played(clerk);
    ASSERT_TRUE(typed) << story(clerk);
    ASSERT_TRUE(saveByTheKeys(*sheet->frame())) << story(clerk);
    deleteFaults();

    const auto stored = awaited(CustomerService::getCustomerByCode(code));
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    EXPECT_EQ(stored.response->factorContract, QStringLiteral("FAC-2027-118")) << story(clerk);
    EXPECT_EQ(stored.response->factorCode, QStringLiteral("FCODE42")) << story(clerk);
}

} // namespace
} // namespace zavo::testing
