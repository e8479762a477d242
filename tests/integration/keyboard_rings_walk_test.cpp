// The keyboard's ring walked where the route table's walk does not go: what
// each tile of every dashboard opens (a page or a dialog), as Enter on the
// focused tile opens it, and every tab of one record of each kind, chosen in
// the side bar with the arrows and Enter, as a user without a mouse does
// (keyboard_ring_walk.h: every control reached, Shift+Tab retracing Tab,
// every focus shown and in view); and a list left for a record and found
// again by Escape.
#include "keyboard_walk_fixture.h"

#include <QApplication>
#include <QListView>
#include <QTest>

namespace zavo::testing {
namespace {

using TilesKeyboardRing = KeyboardWalkFixture;
using SheetsKeyboardRing = KeyboardWalkFixture;

// The tiles of the page shown, in focus order.
QList<QWidget *> tilesOf(QWidget *page)
{
    QList<QWidget *> out;
    if (!page)
        return out;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (page->isAncestorOf(w) && w->property("zavoTile").toBool() && w->isVisible()
            && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            out << w;
    return out;
}

// Each tile of every section's dashboard opened with Enter, and what it
// opened walked round; a location opened by an earlier tile is not walked again.
TEST_F(TilesKeyboardRing, WhatEveryTileOpensIsWalkedRoundWithTabAndShiftTab)
{
    QStringList report;
    QSet<QString> walkedPages;
    int tiles = 0;
    QStringList dashboards = sideBarPages.values();
    dashboards.sort();
    for (const QString &dashboard : std::as_const(dashboards)) {
        open(dashboard);
        const qsizetype count = tilesOf(router()->currentShellPage()).size();
        for (qsizetype i = 0; i < count; ++i) {
            const QString where = QStringLiteral("%1, tile %2").arg(dashboard).arg(i + 1);
            SCOPED_TRACE(where.toStdString());
            if (router()->location() != dashboard)
                open(dashboard);
            QWidget *tile = tilesOf(router()->currentShellPage()).value(i);
            if (!tile)
                continue;
            ++tiles;
            tile->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tile, Qt::Key_Return);
            settle(100);
            if (ModalLayer::topLayer(window.get())) {
                report << faultLines(where + QStringLiteral(" (dialog)"), walkTopDialog());
                closeDialogs();
            } else if (router()->location() != dashboard) {
                const QString opened = router()->location();
                if (isBuiltPage(router()->currentShellPage()) && !walkedPages.contains(opened)) {
                    walkedPages << opened;
                    report << faultLines(where + QStringLiteral(" → ") + opened, walkShownPage());
                }
                closeDialogs();
                if (router()->canPop())
                    router()->pop();
                settle(50);
            }
        }
    }
    EXPECT_GT(tiles, 60);
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

// Every tab of a customer, a supplier, a product, a sale and an arrival:
// chosen in the side bar by the arrows and Enter, it takes the focus on its
// first control, and its ring is walked from there.
TEST_F(SheetsKeyboardRing, EveryTabOfEachKindOfRecordIsReachedAndWalkedRound)
{
    QStringList report;
    int tabs = 0;
    for (const char *location :
         {"/customer/detail", "/supplier/detail", "/product/detail", "/sale/detail", "/arrival/detail"}) {
        open(QString::fromLatin1(location));
        QListView *menu = shell()->sideBar()->view();
        const QStringList labels = shell()->sideBar()->entryLabels();
        ASSERT_GT(labels.size(), 3) << location;
        for (int entry = 0; entry < labels.size(); ++entry) {
            const QString where = QStringLiteral("%1 \"%2\"").arg(QLatin1String(location), labels[entry]);
            SCOPED_TRACE(where.toStdString());
            // The side bar as Shift+Tab from the page reaches it: its first entry.
            menu->setFocus(Qt::BacktabFocusReason);
            QApplication::processEvents();
            for (int step = 0; step < entry; ++step)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            settle();
            ++tabs;
            QWidget *page = router()->currentShellPage();
            QWidget *focused = QApplication::focusWidget();
            if (!focused || !page || !page->isAncestorOf(focused)) {
                report << where + QStringLiteral(": Enter leaves the focus in ") + reachName(focused);
                continue;
            }
            report << faultLines(where, walkFromFocus());
        }
    }
    // The customer's B2B tab comes with its module, which this folder's
    // session has not loaded.
    EXPECT_GE(tabs, 24 + 8);
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

using ListsKeyboardReturn = KeyboardWalkFixture;

// A record opened from its list with Enter and left with Escape: the list is
// back with the keys on its table, where Down and Enter go on at once.
TEST_F(ListsKeyboardReturn, EscapeFromARecordGivesTheListItsTableBack)
{
    using namespace std::chrono_literals;
    for (const char *location : {"/customer/list", "/lot/list"}) {
        SCOPED_TRACE(location);
        open(QString::fromLatin1(location));
        QWidget *page = router()->currentShellPage();
        ASSERT_NE(page, nullptr);
        ZavoDataListBase *list = nullptr;
        for (ZavoDataListBase *candidate : page->findChildren<ZavoDataListBase *>())
            if (candidate->isVisible() && !list)
                list = candidate;
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(zavo::test::waitUntil([list] { return list->pageRowCount() > 0; }, 8s));
        auto *table = list->findChild<ZavoDataListView *>();
        ASSERT_NE(table, nullptr);
        table->setFocus(Qt::TabFocusReason);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Return);
        settle();
        ASSERT_NE(router()->location(), QString::fromLatin1(location)) << "Enter opens the record";
        QWidget *inRecord = QApplication::focusWidget();
        ASSERT_NE(inRecord, nullptr);
        QTest::keyClick(inRecord, Qt::Key_Escape);
        settle();
        ASSERT_EQ(router()->location(), QString::fromLatin1(location)) << "Escape leaves the record";
        EXPECT_EQ(QApplication::focusWidget(), table) << reachName(QApplication::focusWidget()).toStdString();
    }
}

} // namespace
} // namespace zavo::testing
