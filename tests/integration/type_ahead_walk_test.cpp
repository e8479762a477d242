// Keys typed while a screen opens, at a clerk's pace: Enter on each tile of
// every section's dashboard, then three characters at once, without waiting
// for the page or the dialog the tile opens. The characters reach the field
// that takes the focus there, in order, none lost; none lands in the
// dashboard that was left, and a list page opened so has them in its list
// (its search box or its rows). Every picker opened on its key takes the
// text typed as it opens in its search.
#include "clerk_typist.h"
#include "clerk_walk.h"
#include "components/loading_overlay.h"
#include "helpers/type_ahead.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "keyboard_walk_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Where each key typed went first (the widget it was handed to).
class KeyReceivers : public QObject
{
public:
    explicit KeyReceivers(QString typed)
        : m_typed(std::move(typed))
    {
        qApp->installEventFilter(this);
    }
    ~KeyReceivers() override { qApp->removeEventFilter(this); }
    QList<QPointer<QWidget>> firstReceivers() const { return m_first; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->text().size() == 1 && m_typed.contains(key->text()) && key != m_last) {
            m_last = key;
            m_first << static_cast<QWidget *>(watched);
        }
        return false;
    }

private:
    QString m_typed;
    const QKeyEvent *m_last = nullptr;
    QList<QPointer<QWidget>> m_first;
};

class TypeAheadWalk : public KeyboardWalkFixture
{
protected:
    // The first list that the keys work of the list page a tile opened
    // (outside any dialog), null when it opened none.
    ZavoDataListBase *openedList() const
    {
        QWidget *page = router()->currentShellPage();
        if (!page || dialogCount() > 0 || !router()->location().endsWith(QLatin1String("/list")))
            return nullptr;
        for (ZavoDataListBase *list : page->findChildren<ZavoDataListBase *>())
            if (list->isVisible() && list->options().keyboardNavigation)
                return list;
        return nullptr;
    }

    // Whether the keys are in the list: in its search box, or on its rows
    // (a list with no rows and no search box shown has nowhere to take them).
    static bool holdsTheKeys(ZavoDataListBase *list)
    {
        QWidget *focused = QApplication::focusWidget();
        const bool searchShown = list->searchBox() && list->searchBox()->isVisible();
        if (!searchShown && list->pageRowCount() == 0)
            return true;
        return focused
               && (focused == list->table() || (searchShown && focused == list->searchBox()->lineEdit()));
    }

    // What `edit` keeps of the keys typed: all of them, or only their digits
    // in a field that refuses letters (a date, a month), as a letter tried
    // there shows.
    static QString keptBy(QLineEdit *edit, const QString &typed)
    {
        const QString before = edit->text();
        QTest::keyClick(edit, Qt::Key_X);
        if (edit->text() != before) {
            QTest::keyClick(edit, Qt::Key_Backspace); // as it was, for the field and its form
            return typed;
        }
        QString digits;
        for (const QChar c : typed)
            if (c.isDigit())
                digits += c;
        return digits;
    }

    // What is wrong with where the typed keys went, nothing when right.
    QString faultOf(const QString &typed, QWidget *left, const KeyReceivers &receivers) const
    {
        const QList<QPointer<QWidget>> first = receivers.firstReceivers();
        for (const QPointer<QWidget> &receiver : first)
            if (receiver && left && (receiver == left || left->isAncestorOf(receiver)))
                return QStringLiteral("a key went into the dashboard left");
        QWidget *focused = QApplication::focusWidget();
        if (auto *edit = qobject_cast<QLineEdit *>(focused)) {
            if (!edit->text().contains(keptBy(edit, typed), Qt::CaseInsensitive))
                return QStringLiteral("the field that took the focus (%1) holds \"%2\"")
                    .arg(reachName(edit), edit->text());
            return {};
        }
        for (QLineEdit *edit : window->findChildren<QLineEdit *>())
            if (edit->isVisible() && edit->text().contains(typed.right(2), Qt::CaseInsensitive))
                return QStringLiteral("the keys went into %1, which does not have the focus")
                    .arg(reachName(edit));
        return {};
    }
};

TEST_F(TypeAheadWalk, KeysTypedAsATilesScreenOpensReachTheFieldThatTakesTheFocus)
{
    const QString typed = QStringLiteral("Zq7");
    QStringList report;
    int tiles = 0;
    QStringList dashboards = sideBarPages.values();
    dashboards.sort();
    for (const QString &dashboard : std::as_const(dashboards)) {
        open(dashboard);
        const qsizetype count = tilesOf(router()->currentShellPage()).size();
        for (qsizetype i = 0; i < count; ++i) {
            const QString where = QStringLiteral("%1, tile %2").arg(dashboard).arg(i + 1);
            if (router()->location() != dashboard)
                open(dashboard);
            QWidget *page = router()->currentShellPage();
            QWidget *tile = tilesOf(page).value(i);
            if (!tile)
                continue;
            ++tiles;
            tile->setFocus(Qt::TabFocusReason);
            KeyReceivers receivers(typed);
            ClerkTypist clerk(*window);
            clerk.key(Qt::Key_Return).type(typed);
            if (!clerk.finish(30s) || !waitUntil([] { return atRest(); }, 30s)) {
                report << where + QStringLiteral(": the screen never came to rest");
                continue;
            }
            settle(100);
            if (const QString fault = faultOf(typed, page, receivers); !fault.isEmpty())
                report << where + QStringLiteral(": ") + fault;
            else if (ZavoDataListBase *list = openedList(); list && !holdsTheKeys(list))
                report << where + QStringLiteral(": the list page %1 left the keys on %2")
                                      .arg(router()->location(), reachName(QApplication::focusWidget()));
            closeDialogs();
            if (router()->location() != dashboard && router()->canPop())
                router()->pop();
            settle(50);
        }
    }
    EXPECT_GT(tiles, 60);
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

// The pickers, each opened on its key with what the clerk looks for typed at
// once: the typed text is in the picker's search once it shows.
class PickerTypeAheadWalk : public OperatorClerkWalkTest
{};

TEST_F(PickerTypeAheadWalk, EveryPickerOpenedOnItsKeyTakesTheTextTypedAsItOpens)
{
    struct Picker
    {
        const char *name;
        qint64 document; // 3: an order of everyday products, 4: one of shellfish kept by lot
        std::function<void(ClerkTypist &)> reach;
        const char *typed;
    };
    const auto modifyFirstLine = [](ClerkTypist &clerk) {
        clerk.key(Qt::Key_F6).pause().key(Qt::Key_Return).pause();
    };
    const QList<Picker> pickers{
        {"the product list (F4 on the code)",
         3,
         [](ClerkTypist &clerk) {
             clerk.key(Qt::Key_F6).pause().key(Qt::Key_F2).pause().key(Qt::Key_F4);
         },
         "SAUM"},
        {"the lot list (F4 on the lot)",
         4,
         [modifyFirstLine](ClerkTypist &clerk) {
             modifyFirstLine(clerk);
             clerk.keys(Qt::Key_Return, 2).pause().key(Qt::Key_F4);
         },
         "L26"},
        {"the warehouse list (F4 on the warehouse)",
         4,
         [modifyFirstLine](ClerkTypist &clerk) {
             modifyFirstLine(clerk);
             clerk.keys(Qt::Key_Return, 2).pause().key(Qt::Key_Tab).pause().key(Qt::Key_F4);
         },
         "COLD"},
        {"the preparation instructions (F3)",
         3,
         [modifyFirstLine](ClerkTypist &clerk) {
             modifyFirstLine(clerk);
             clerk.key(Qt::Key_F3);
         },
         "FRAIS"},
    };
    for (const Picker &picker : pickers) {
        SCOPED_TRACE(picker.name);
        SaleDetailPage *page = open(picker.document);
        ASSERT_NE(page, nullptr);
        // A server that takes its time: each picker's list comes late.
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
        ClerkTypist clerk(*window);
        picker.reach(clerk);
        clerk.type(QLatin1String(picker.typed));
        const ::testing::AssertionResult typed = played(clerk);
        deleteFaults();
        ASSERT_TRUE(typed);
        ASSERT_NE(topDialog(), nullptr) << focusName();
        auto *search = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(search && topDialog()->isAncestorOf(search)) << focusName();
        EXPECT_TRUE(search->text().contains(QLatin1String(picker.typed), Qt::CaseInsensitive))
            << search->text().toStdString();
        while (topDialog()) {
            topDialog()->closeWith(std::nullopt);
            QApplication::processEvents();
        }
        router()->pop();
        ASSERT_TRUE(waitUntil([this] { return !window->findChild<SaleDetailPage *>(); }, 10s));
    }
}

} // namespace
} // namespace zavo::testing
