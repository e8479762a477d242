// Shift+Tab retraces Tab step by step where Tab walks inside a grid or a
// list (the cells of the product translations, the lines of the back-order
// generation): a stop is a control and, in a view, the cell current there;
// from the page's first control, Shift+Tab goes back through the stops Tab
// went through, in the reverse order, and Tab goes back through those of
// Shift+Tab (the grid entered at its last cell from what follows it).
#include "keyboard_walk_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

namespace zavo::testing {
namespace {

// Where the keys are: the focused widget and, in a view (or in the editor
// of one of its cells), the path of its current cell.
struct Stop
{
    QPointer<QWidget> widget;
    QString cell; // "/row,column", led by the rows above it in a tree
};

Stop currentStop()
{
    Stop out{QApplication::focusWidget(), {}};
    for (QWidget *w = out.widget; w; w = w->parentWidget())
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            out.widget = view;
            for (QModelIndex at = view->currentIndex(); at.isValid(); at = at.parent())
                out.cell.prepend(QStringLiteral("/%1,%2").arg(at.row()).arg(at.column()));
            break;
        }
    return out;
}

std::string namesOf(const QList<Stop> &stops)
{
    QStringList out;
    for (const Stop &stop : stops)
        out << reachName(stop.widget) + (stop.cell.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(stop.cell));
    return out.join(QStringLiteral(" → ")).toStdString();
}

class RetraceKeyboardWalk : public KeyboardWalkFixture
{
protected:
    // `count` presses of Tab (Shift+Tab) from where the focus is, and the
    // stops they went through, the first one included.
    static QList<Stop> walk(bool forward, int count)
    {
        QList<Stop> out{currentStop()};
        for (int i = 0; i < count; ++i) {
            QWidget *from = QApplication::focusWidget();
            if (!from)
                break;
            QTest::keyClick(from,
                            forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            QApplication::processEvents();
            out << currentStop();
        }
        return out;
    }

    // From the page's first control, `count` presses one way then as many
    // the other way, both ways round: the second run is the first reversed.
    void expectRetraced(int count)
    {
        QWidget *page = router()->currentShellPage();
        ASSERT_TRUE(isBuiltPage(page));
        QWidget *first = tabStopsIn(page).value(0);
        ASSERT_NE(first, nullptr);
        for (const bool forward : {true, false}) {
            first->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QList<Stop> there = walk(forward, count);
            const QList<Stop> back = walk(!forward, count);
            const QList<Stop> expected(there.crbegin(), there.crend());
            EXPECT_EQ(namesOf(back), namesOf(expected))
                << (forward ? "Tab" : "Shift+Tab") << " went " << namesOf(there);
        }
    }
};

TEST_F(RetraceKeyboardWalk, ShiftTabRetracesTabThroughTheGridAndTheList)
{
    using namespace std::chrono_literals;
    struct Case
    {
        const char *location;
        const char *view;
        int presses;
    };
    for (const Case &c : {Case{"/product/translation", "translationTable", 30},
                          Case{"/sale/remainder-generation", "remainderGroups", 30}}) {
        SCOPED_TRACE(c.location);
        open(QString::fromLatin1(c.location));
        QWidget *page = router()->currentShellPage();
        const auto shownRows = [page, name = QString::fromLatin1(c.view)] {
            for (auto *view : page->findChildren<QAbstractItemView *>(name))
                if (view->isVisible() && view->model() && view->model()->rowCount() > 2)
                    return true;
            return false;
        };
        ASSERT_TRUE(zavo::test::waitUntil(shownRows, 8s)) << "the demo has rows to walk";
        expectRetraced(c.presses);
    }
}

} // namespace
} // namespace zavo::testing
