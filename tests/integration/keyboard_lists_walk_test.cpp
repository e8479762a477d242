// The lists of the route table and of the settings tabs worked by the keys
// as a user works them against the demo folder: a list page opens with the
// keys in its search box (in its rows when it has none); a row clicked is the
// row Enter, Shift+F10 and the Menu key act on, and its menu opens with its
// first entry current, which Enter runs on that row; and back on a list from
// a record it opened by Enter and left by Escape, what a clerk types at once
// (without a look at the screen) searches the list, and Down and Enter typed
// with it open a row of that search.
#include "clerk_typist.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_model.h"
#include "keyboard_walk_fixture.h"
#include "list_rows.h"
#include "pages/settings/settings_tab_view.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QLabel>
#include <QLineEdit>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ListsKeyboardWalk : public KeyboardWalkFixture
{
protected:
    // The locations of the route table a walk opens (not the sign-in page,
    // nor the developers' pages).
    static QStringList walkedLocations()
    {
        QStringList out;
        for (const QString &location : AppRoutes::pageLocations())
            if (location != QLatin1String("/login") && !location.startsWith(QLatin1String("/test/")))
                out << location;
        return out;
    }

    // The lists of the shown page that the keys work, outside any dialog, in focus order.
    QList<ZavoDataListBase *> keyedLists() const
    {
        QList<ZavoDataListBase *> out;
        QWidget *page = router()->currentShellPage();
        if (!page)
            return out;
        for (ZavoDataListBase *list : page->findChildren<ZavoDataListBase *>())
            if (list->isVisible() && list->options().keyboardNavigation && !ModalLayer::enclosing(list))
                out << list;
        return out;
    }

    // A click on the first page cell of `item`, as a user picks a row.
    static void clickItem(ZavoDataListBase *list, int item)
    {
        ZavoDataListModel *model = list->model();
        int column = 0;
        while (column < model->columnCount() && !model->pageColumn(column))
            ++column;
        const QRect cell = list->table()->visualRect(model->index(model->displayRowOfItem(item), column));
        QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static bool hasRowActions(ZavoDataListBase *list)
    {
        return list->model()->columnOf(ZavoDataListModel::ColumnKind::actions) >= 0;
    }

    ZavoActionMenu *shownMenu() const
    {
        for (ZavoActionMenu *menu : window->findChildren<ZavoActionMenu *>())
            if (menu->isVisible())
                return menu;
        return nullptr;
    }

    // Every tab of the settings page, and every tab of a tab, shown in turn: `visit` on each.
    void walkSettingsTabs(const std::function<void(const QString &)> &visit)
    {
        open(QStringLiteral("/settings/dashboard"));
        auto *top = router()->currentShellPage()->findChild<SettingsTabView *>();
        ASSERT_NE(top, nullptr);
        for (int i = 0; i < top->count(); ++i) {
            top->changeTab(i);
            settle(100);
            const QString where = QStringLiteral("/settings tab %1").arg(i + 1);
            visit(where);
            SettingsTabView *inner = top->currentView()
                                         ? top->currentView()->findChild<SettingsTabView *>()
                                         : nullptr;
            for (int j = 1; inner && j < inner->count(); ++j) {
                inner->changeTab(j);
                settle(100);
                visit(where + QStringLiteral(".%1").arg(j + 1));
            }
        }
    }

    // A dialog or another page opened since `dialogs` dialogs were shown on `location`.
    bool openedSince(const QString &location, int dialogs) const
    {
        return router()->location() != location || dialogCount() > dialogs;
    }

    // The texts of the fields of the dialog on top, for a failure message.
    QStringList topDialogFields() const
    {
        QStringList out;
        if (ModalLayer *layer = ModalLayer::topLayer(window.get()))
            for (const QLineEdit *edit : layer->box()->findChildren<QLineEdit *>())
                if (!edit->text().isEmpty())
                    out << edit->text();
        return out;
    }

    // Whether the dialog on top shows `text` in one of its fields or labels.
    bool topDialogShows(const QString &text) const
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        if (!layer)
            return false;
        for (const QLineEdit *edit : layer->box()->findChildren<QLineEdit *>())
            if (edit->text().contains(text))
                return true;
        for (const QLabel *label : layer->box()->findChildren<QLabel *>())
            if (label->text().contains(text))
                return true;
        for (const ZavoDialogModalHeader *header : layer->box()->findChildren<ZavoDialogModalHeader *>())
            if (header->title().contains(text))
                return true;
        return false;
    }
};

// Every list page of the route table opens with the keys in its list: in its
// search box, or in its rows when it shows none.
TEST_F(ListsKeyboardWalk, EveryListPageOpensWithTheKeysInItsSearchOrItsRows)
{
    QStringList faults;
    int pages = 0;
    for (const QString &location : walkedLocations()) {
        open(location);
        QWidget *page = router()->currentShellPage();
        if (!isBuiltPage(page))
            continue;
        const bool listPage = location.endsWith(QLatin1String("/list"))
                              || QString::fromLatin1(page->metaObject()->className()).contains(QLatin1String("List"));
        const QList<ZavoDataListBase *> lists = keyedLists();
        if (!listPage || lists.isEmpty())
            continue;
        ZavoDataListBase *list = lists.first();
        ++pages;
        QWidget *focused = QApplication::focusWidget();
        // A list whose search does not take the focus at start keeps the keys on its rows.
        const bool searched = list->searchBox() && list->searchBox()->isVisible()
                              && !list->options().firstFocusOnRows;
        const bool right = searched ? list->searchBox()->lineEdit() == focused
                                    : focused == list->table() || list->pageRowCount() == 0;
        if (!right)
            faults << QStringLiteral("%1: opens with the keys on %2, not in the %3 of %4")
                          .arg(location,
                               reachName(focused),
                               searched ? QStringLiteral("search box") : QStringLiteral("rows"),
                               list->objectName());
    }
    EXPECT_GE(pages, 20);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// On every list with row actions (of the route table and the settings tabs),
// a click on a row that opens nothing makes it the row of the keys: Shift+F10
// and the Menu key open its menu, its first entry current, and Enter opens it
// too; Enter in the menu runs that entry on the clicked row.
TEST_F(ListsKeyboardWalk, ARowClickedIsTheRowTheKeysActOn)
{
    QStringList faults;
    QStringList worked;
    const auto walkLists = [&](const QString &where) {
        const QString location = router()->location();
        const QList<QPointer<ZavoDataListBase>> lists = [&] {
            QList<QPointer<ZavoDataListBase>> out;
            for (ZavoDataListBase *list : keyedLists())
                if (hasRowActions(list))
                    out << list;
            return out;
        }();
        for (const QPointer<ZavoDataListBase> &list : lists) {
            if (!list || list->pageRowCount() == 0)
                continue;
            const QString name = where + QLatin1Char(' ') + list->objectName();
            const int item = std::min(1, list->pageRowCount() - 1);
            // A date is shown in the order of the interface's language: the field may show it otherwise.
            QString code = codeOfRow(list, item);
            if (code.contains(QLatin1Char('/')))
                code.clear();
            const int dialogs = dialogCount();
            clickItem(list, item);
            settle(50);
            if (openedSince(location, dialogs)) {
                closeDialogs();
                if (router()->location() != location && router()->canPop())
                    router()->pop();
                settle(50);
                continue; // the row opens on a click: nothing is left for the keys
            }
            if (list->highlightedIndex() != std::optional<int>(item)) {
                faults << name + QStringLiteral(": the clicked row is not the row of the keys");
                continue;
            }
            for (const auto &[key, modifiers, label] :
                 {std::tuple{Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"},
                  std::tuple{Qt::Key_Menu, Qt::NoModifier, "Menu"}}) {
                QTest::keyClick(list->table(), key, modifiers);
                ZavoActionMenu *menu = nullptr;
                if (!waitUntil([&] { return (menu = shownMenu()) != nullptr; }, 2s)) {
                    faults << name + QStringLiteral(": %1 opens no menu").arg(QLatin1String(label));
                    continue;
                }
                if (menu->hoveredIndex() != 0)
                    faults << name + QStringLiteral(": the menu opens with entry %1 current")
                                         .arg(menu->hoveredIndex());
                QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_TRUE(waitUntil([&] { return shownMenu() == nullptr; }, 2s))
                    << "not so within 2 s";
            }
            QTest::keyClick(list->table(), Qt::Key_Return);
            const bool menuOnEnter = waitUntil([&] { return shownMenu() != nullptr; }, 2s);
            ZavoActionMenu *menu = shownMenu();
            if (menuOnEnter && menu) {
                // Enter again runs the first entry, on the clicked row.
                QTest::keyClick(menu, Qt::Key_Return);
            }
            if (!waitUntil([&] { return openedSince(location, dialogs); }, menuOnEnter || !list->takesRowTaps() ? 5s : 1s)) {
                // A row that a click only selects: Enter does what the click did.
                if (menuOnEnter || !list->takesRowTaps())
                    faults << name + QStringLiteral(": Enter after the click opens nothing");
                else
                    worked << name;
            } else {
                settle(100);
                if (!code.isEmpty() && dialogCount() > dialogs && !topDialogShows(code))
                    faults << name + QStringLiteral(": Enter opened a dialog that does not show %1, the row clicked (its fields: %2)")
                                         .arg(code, topDialogFields().join(QStringLiteral(", ")));
                worked << name;
            }
            closeDialogs();
            if (router()->location() != location && router()->canPop())
                router()->pop();
            settle(50);
        }
    };
    for (const QString &location : walkedLocations()) {
        open(location);
        if (isBuiltPage(router()->currentShellPage()))
            walkLists(location);
    }
    walkSettingsTabs(walkLists);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    for (const char *expected :
         {"/cost/list costList", "/deposit/product/list depositProductList", "/settings tab 2 "})
        EXPECT_TRUE(std::any_of(worked.cbegin(), worked.cend(), [expected](const QString &name) {
            return name.startsWith(QLatin1String(expected));
        })) << expected << " was not worked; worked: " << worked.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(worked.size(), 10) << worked.join(QStringLiteral(", ")).toStdString();
}

struct RecordLeft
{
    bool opened = false;   // Enter opened a record (a page or a dialog)
    bool byEscape = false; // Escape led back to the list
};

class ListsReturnWalk : public ListsKeyboardWalk
{
protected:
    // Down and Enter on the list, then Escape until the list is back (at
    // most four), Enter answering the question leaving asks ("Quitter la
    // commande ?"), as a clerk does.
    RecordLeft openFirstRowAndLeave(const QString &location)
    {
        RecordLeft out;
        const int dialogs = dialogCount();
        if (QWidget *focused = QApplication::focusWidget()) {
            QTest::keyClick(focused, Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        out.opened = waitUntil([&] { return openedSince(location, dialogs); }, 5s);
        if (!out.opened)
            return out;
        settle(100);
        const int inRecord = dialogCount();
        for (int i = 0; i < 4 && openedSince(location, dialogs); ++i) {
            const bool asked = dialogCount() > inRecord;
            if (QWidget *focused = QApplication::focusWidget())
                QTest::keyClick(focused, asked ? Qt::Key_Return : Qt::Key_Escape);
            // Back on the list, or a question asked; a loaded machine may be slow to either.
            EXPECT_TRUE(waitUntil(
                [&] {
                    return !openedSince(location, dialogs)
                           || dialogCount() != (asked ? inRecord + 1 : inRecord);
                },
                3s))
                << "not so within 3 s";
            settle(100);
        }
        out.byEscape = !openedSince(location, dialogs);
        if (!out.byEscape) {
            closeDialogs();
            if (router()->location() != location && router()->canPop())
                router()->pop();
            settle(100);
        }
        return out;
    }
};

// Every list of the route table that opens its rows by Enter: a record
// opened and left, the clerk types the code of another row, Down and Enter
// at once, without waiting for the list: Enter opens that row, of the
// search typed.
TEST_F(ListsReturnWalk, BackFromARecordTypingSearchesAndDownEnterOpensARowOfThatSearch)
{
    QStringList faults;
    QStringList driven;
    for (const QString &location : walkedLocations()) {
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        const qsizetype count = keyedLists().size();
        for (qsizetype at = 0; at < count; ++at) {
            if (at > 0)
                open(location);
            const QList<ZavoDataListBase *> shown = keyedLists();
            if (at >= shown.size())
                break;
            QPointer<ZavoDataListBase> list = shown[at];
            if (!list->searchBox() || !list->searchBox()->isVisible() || list->pageRowCount() < 2)
                continue;
            const QString name = location + QLatin1Char(' ') + list->objectName();
            const QString first = codeOfRow(list, 0);
            const QString typed = codeOfRow(list, list->pageRowCount() - 1);
            if (typed.isEmpty() || typed == first || typed.contains(QLatin1Char('/')))
                continue;
            // The list's keys, as it opened: from its search box, Down goes to the rows.
            if (!list->table()->hasFocus())
                list->searchBox()->lineEdit()->setFocus(Qt::TabFocusReason);
            const RecordLeft left = openFirstRowAndLeave(location);
            if (!left.opened || !list)
                continue;
            if (!left.byEscape)
                faults << name + QStringLiteral(": Escape does not lead back from the record to the list");
            const int dialogs = dialogCount();
            ClerkTypist clerk(*window);
            clerk.type(typed).key(Qt::Key_Down).key(Qt::Key_Return);
            if (!clerk.finish(20s)) {
                faults << name + QStringLiteral(": the keys were not all played");
                continue;
            }
            if (!waitUntil([&] { return !list || openedSince(location, dialogs); }, 10s)) {
                faults << name + QStringLiteral(": typed %1, Down, Enter: nothing opened (the box holds \"%2\"; "
                                                "the keys went %3)")
                                     .arg(typed,
                                          list ? list->searchQuery() : QString(),
                                          clerk.journal().join(QStringLiteral(", ")));
            } else if (list && list->highlightedIndex()) {
                const QString opened = codeOfRow(list, *list->highlightedIndex());
                if (opened != typed || list->shownSearch() != typed)
                    faults << name + QStringLiteral(": typed %1, Enter opened %2 (rows of the search \"%3\")")
                                         .arg(typed, opened, list->shownSearch());
                else
                    driven << name;
            }
            closeDialogs();
            if (router()->location() != location && router()->canPop())
                router()->pop();
            settle(50);
            // A record's dialog closed before it had read the record leaves
            // the keys on the page, not in its own fields once they are read.
            const QWidget *keys = QApplication::focusWidget();
            if (!keys || !keys->isVisible() || !keys->isEnabled())
                faults << name + QStringLiteral(": once the record closed, the keys are %1")
                                     .arg(keys ? QStringLiteral("on a hidden or disabled %1")
                                                     .arg(QString::fromLatin1(keys->metaObject()->className()))
                                               : QStringLiteral("nowhere"));
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    for (const char *expected : {"/sale/list", "/arrival/list", "/customer/list", "/product/list"})
        EXPECT_TRUE(std::any_of(driven.cbegin(), driven.cend(), [expected](const QString &name) {
            return name.startsWith(QLatin1String(expected) + QLatin1Char(' '));
        })) << expected << " was not driven to the end; driven: " << driven.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(driven.size(), 8) << driven.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace zavo::testing
