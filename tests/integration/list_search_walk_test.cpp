// Every list of the route table that has a search box, searched as a quick
// user does against the demo folder: the code of a row further down typed,
// then Down and Enter at once, before the list has answered. Enter opens a
// row of the search typed (its first one), never a row the list showed
// before the search was replaced.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "list_rows.h"
#include "route_table_walk.h"

#include <QLineEdit>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

class ListSearchWalk : public AdminRouteTableWalk
{
protected:
    // The lists of the shown page a user searches.
    QList<ZavoDataListBase *> searchedLists() const
    {
        QList<ZavoDataListBase *> out;
        QWidget *page = router()->currentShellPage();
        if (!page)
            return out;
        for (ZavoDataListBase *list : page->findChildren<ZavoDataListBase *>())
            if (list->isVisible() && list->searchBox() && list->searchBox()->isVisible()
                && !ModalLayer::enclosing(list))
                out << list;
        return out;
    }
};

struct Outcome
{
    QString list;
    QString typed;
    QString shownBefore; // the code of the first row before the search
    QString opened;      // the code of the row Enter opened, empty when none
    QString answered;    // the search the rows answered when it opened
};

TEST_F(ListSearchWalk, DownAndEnterTypedAtOnceOpenARowOfTheSearchTyped)
{
    QStringList faults;
    QStringList driven;
    for (const QString &location : AppRoutes::pageLocations()) {
        if (location == QLatin1String("/login") || location.startsWith(QLatin1String("/test/")))
            continue;
        open(location);
        if (!isBuiltPage(router()->currentShellPage()))
            continue;
        const QList<ZavoDataListBase *> lists = searchedLists();
        for (qsizetype at = 0; at < lists.size(); ++at) {
            if (at > 0)
                open(location);
            const QList<ZavoDataListBase *> shown = searchedLists();
            if (at >= shown.size())
                break;
            QPointer<ZavoDataListBase> list = shown[at];
            if (list->pageRowCount() < 2 || !list->options().keyboardNavigation)
                continue;
            Outcome seen;
            seen.list = location + QLatin1Char(' ') + list->objectName();
            seen.shownBefore = codeOfRow(list, 0);
            seen.typed = codeOfRow(list, list->pageRowCount() - 1);
            if (seen.typed.isEmpty() || seen.typed == seen.shownBefore)
                continue;
            QLineEdit *box = list->searchBox()->lineEdit();
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, seen.typed);
            bool keysTaken = true;
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
                QWidget *focused = QApplication::focusWidget();
                keysTaken = keysTaken && focused;
                if (focused)
                    QTest::keyClick(focused, key);
            }
            if (!keysTaken) {
                faults << seen.list + QStringLiteral(": the focus went nowhere on Down");
                continue;
            }
            const int dialogs = dialogCount();
            // Opened: another page, or a dialog over this one.
            const bool opened = waitUntil(
                [&] { return !list || router()->location() != location || dialogCount() > dialogs; },
                10s);
            if (opened && list && list->highlightedIndex()) {
                seen.opened = codeOfRow(list, *list->highlightedIndex());
                seen.answered = list->shownSearch();
            }
            if (!seen.opened.isEmpty())
                driven << seen.list;
            if (!seen.opened.isEmpty() && (seen.answered != seen.typed || seen.opened != seen.typed))
                faults << QStringLiteral(
                              "%1: typed %2, Enter opened %3 (rows of the search \"%4\"; "
                              "%5 was the first row before)")
                              .arg(seen.list,
                                   seen.typed,
                                   seen.opened,
                                   seen.answered,
                                   seen.shownBefore);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The main lists are among those driven to the end.
    for (const char *expected : {"/sale/list",
                                 "/arrival/list",
                                 "/product/list",
                                 "/customer/list",
                                 "/supplier/list",
                                 "/lot/list"})
        EXPECT_TRUE(std::any_of(driven.cbegin(),
                                driven.cend(),
                                [expected](const QString &name) {
                                    return name.startsWith(QLatin1String(expected)
                                                           + QLatin1Char(' '));
                                }))
            << expected << " was not searched to the end; driven: "
            << driven.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(driven.size(), 10) << driven.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace zavo::testing
