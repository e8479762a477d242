// The keyboard's ring walked where the route table's walk does not go: what
// each tile of every dashboard opens (a page or a dialog), as Enter on the
// focused tile opens it, the focus back on the tile once that dialog is
// left with Escape, and every tab of one record of each kind, chosen in
// the side bar with the arrows and Enter, as a user without a mouse does
// (keyboard_ring_walk.h: every control reached, Shift+Tab retracing Tab,
// every focus shown and in view); and a list left for a record and found
// again by Escape.
#include "components/data_list/search/search_filter_field.h"
#include "components/data_list/search/selected_item_button.h"
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "../ui/text_fit.h"
#include "keyboard_walk_fixture.h"
#include "pages/stat/stat_list_cards.h"
#include "services/manufacturing/manufacturing_service.h"
#include "pages/stat/stat_list_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QTest>

#include <map>

namespace zavo::testing {
namespace {

using SheetsKeyboardRing = KeyboardWalkFixture;

class TilesKeyboardRing : public KeyboardWalkFixture
{
protected:
    // Escape from the dialog a tile opened, as a user leaves it (a dialog
    // Escape does not close is closed for them): what is wrong with where the
    // focus is then, nothing when it is back on the tile.
    QString focusAfterEscape(QWidget *tile)
    {
        using namespace std::chrono_literals;
        const QPointer<QWidget> opener(tile);
        const int before = int(ModalLayer::layers(window.get()).size());
        if (QWidget *focused = QApplication::focusWidget())
            QTest::keyClick(focused, Qt::Key_Escape);
        const bool closed = zavo::test::waitUntil(
            [&] { return int(ModalLayer::layers(window.get()).size()) < before; }, 1s);
        closeDialogs();
        QApplication::processEvents();
        if (!opener)
            return QStringLiteral("the tile is gone once the dialog closes");
        if (QApplication::focusWidget() != opener.data())
            return QStringLiteral("once the dialog is closed%1, the focus is on %2, not on its tile")
                .arg(closed ? QStringLiteral(" by Escape") : QString(),
                     reachName(QApplication::focusWidget()));
        return {};
    }
};

// Each tile of every section's dashboard opened with Enter, and what it
// opened walked round, the focus back on the tile once a dialog it opened is
// left; a location opened by an earlier tile is not walked again.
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
            QWidget *tile = enterTile(dashboard, i);
            if (!tile)
                continue;
            ++tiles;
            if (ModalLayer::topLayer(window.get())) {
                report << faultLines(where + QStringLiteral(" (dialog)"), walkTopDialog());
                if (const QString fault = focusAfterEscape(tile); !fault.isEmpty())
                    report << where + QStringLiteral(" (dialog): ") + fault;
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

// What each tile of every dashboard opens, as Enter opens it, shows every
// text whole in the room it is given: labels, buttons, banners, fields (the
// cells and headings of its lists are the lists' own walks').
TEST_F(TilesKeyboardRing, WhatEveryTileOpensShowsItsTextsWhole)
{
    QStringList report;
    QSet<QString> readPages;
    int opened = 0;
    QStringList dashboards = sideBarPages.values();
    dashboards.sort();
    for (const QString &dashboard : std::as_const(dashboards)) {
        open(dashboard);
        const qsizetype count = tilesOf(router()->currentShellPage()).size();
        for (qsizetype i = 0; i < count; ++i) {
            const QString where = QStringLiteral("%1, tile %2").arg(dashboard).arg(i + 1);
            if (!enterTile(dashboard, i))
                continue;
            const bool dialog = ModalLayer::topLayer(window.get()) != nullptr;
            const QString location = router()->location();
            if (dialog || (location != dashboard && !readPages.contains(location))) {
                if (!dialog)
                    readPages << location;
                ++opened;
                if (ToastHost *host = ToastHost::existing(window.get()))
                    host->hide();
                for (const CutText &cut : cutTexts(window.get()))
                    if (!cut.where.contains(QLatin1String("ZavoDataListView")))
                        report << where + QStringLiteral(": cut ") + describe(cut);
            }
            leaveTile(dashboard);
        }
    }
    EXPECT_GT(opened, 50);
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

// Every tab of a customer, a supplier, a product, a sale and an arrival:
// chosen in the side bar by the arrows and Enter, it takes the focus on its
// first control, and its ring is walked from there.
TEST_F(SheetsKeyboardRing, EveryTabOfEachKindOfRecordIsReachedAndWalkedRound)
{
    QStringList report;
    int tabs = 0;
    for (const char *location : {"/customer/detail",
                                 "/supplier/detail",
                                 "/product/detail",
                                 "/sale/detail",
                                 "/arrival/detail"}) {
        open(QString::fromLatin1(location));
        const QStringList labels = shell()->sideBar()->entryLabels();
        ASSERT_GT(labels.size(), 3) << location;
        for (int entry = 0; entry < labels.size(); ++entry) {
            const QString where
                = QStringLiteral("%1 \"%2\"").arg(QLatin1String(location), labels[entry]);
            SCOPED_TRACE(where.toStdString());
            chooseSideBarEntry(entry);
            ++tabs;
            QWidget *page = router()->currentShellPage();
            QWidget *focused = QApplication::focusWidget();
            if (!focused || !page || !page->isAncestorOf(focused)) {
                report << where + QStringLiteral(": Enter leaves the focus in ")
                              + reachName(focused)
                       << faultLines(where, {});
                continue;
            }
            report << faultLines(where, walkFromFocus());
        }
    }
    EXPECT_GE(tabs, 25 + 8) << "the customer's B2B tab among them, with its module";
    EXPECT_TRUE(report.isEmpty()) << report.join(QStringLiteral("\n")).toStdString();
}

// The customer's "B2B order site" tab, chosen in the side bar: Tab goes
// through the sheet's header row from left to right, and through its portal
// access card from top to bottom, as they are laid out (a stop never lies
// wholly above the one before it).
TEST_F(SheetsKeyboardRing, TheCustomersB2bTabIsTabbedInScreenOrder)
{
    open(QStringLiteral("/customer/detail"));
    QListView *menu = shell()->sideBar()->view();
    const QStringList labels = shell()->sideBar()->entryLabels();
    const auto b2b = std::find_if(labels.cbegin(), labels.cend(), [](const QString &label) {
        return label.contains(QLatin1String("B2B"));
    });
    ASSERT_NE(b2b, labels.cend()) << "the demo folder has the B2B module";
    menu->setFocus(Qt::BacktabFocusReason);
    for (qsizetype step = 0; step < b2b - labels.cbegin(); ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    settle();
    // The sheet's header row from left to right, its fields before its buttons.
    QWidget *page = router()->currentShellPage();
    auto *tabs = page->findChild<QWidget *>(QStringLiteral("recordSheetTabsRoom"));
    ASSERT_NE(tabs, nullptr);
    QList<QWidget *> header;
    for (QWidget *stop : tabStopsIn(page))
        if (!tabs->isAncestorOf(stop))
            header << stop;
    ASSERT_GE(header.size(), 3) << "the code, the names, \"Action\"...";
    for (qsizetype i = 1; i < header.size(); ++i)
        EXPECT_GT(header[i]->mapTo(window.get(), QPoint(0, 0)).x(), header[i - 1]->mapTo(window.get(), QPoint(0, 0)).x())
            << reachName(header[i]).toStdString() << " comes after " << reachName(header[i - 1]).toStdString()
            << " though it lies left of it";
    auto *card = page->findChild<QWidget *>(QStringLiteral("b2bAccessCard"));
    ASSERT_NE(card, nullptr);
    const QList<QWidget *> stops = tabStopsIn(card);
    ASSERT_GE(stops.size(), 8);
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const QRect before(stops[i - 1]->mapTo(window.get(), QPoint(0, 0)), stops[i - 1]->size());
        const QRect now(stops[i]->mapTo(window.get(), QPoint(0, 0)), stops[i]->size());
        EXPECT_GE(now.bottom(), before.top())
            << reachName(stops[i]).toStdString() << " comes after " << reachName(stops[i - 1]).toStdString()
            << " though it lies above it";
    }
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
        ASSERT_EQ(router()->location(), QString::fromLatin1(location))
            << "Escape leaves the record";
        EXPECT_EQ(QApplication::focusWidget(), table)
            << reachName(QApplication::focusWidget()).toStdString();
    }
}

class TilesEscapeBack : public KeyboardWalkFixture
{
protected:
    // The tile of a dashboard whose Enter opens each of `locations` (the
    // first one found), with its dashboard.
    std::map<QString, std::pair<QString, int>> tilesOpening(const QSet<QString> &locations)
    {
        std::map<QString, std::pair<QString, int>> out;
        QStringList dashboards = sideBarPages.values();
        dashboards.sort();
        for (const QString &dashboard : std::as_const(dashboards)) {
            open(dashboard);
            const qsizetype count = tilesOf(router()->currentShellPage()).size();
            for (int i = 0; i < count; ++i) {
                QWidget *tile = openFromTile(dashboard, i);
                const QString opened = router()->location();
                if (tile && locations.contains(opened) && !out.count(opened))
                    out[opened] = {dashboard, i};
                closeDialogs();
                if (opened != dashboard && router()->canPop())
                    router()->pop();
                settle(50);
            }
        }
        return out;
    }

    // The `index`th tile of `dashboard` focused and opened with Enter, as a
    // user opens it; the page it opened is shown with its rows read.
    QWidget *openFromTile(const QString &dashboard, int index)
    {
        using namespace std::chrono_literals;
        QWidget *tile = enterTile(dashboard, index);
        if (!tile)
            return nullptr;
        if (ZavoDataListBase *list = shownList())
            EXPECT_TRUE(
                zavo::test::waitUntil([list] { return list->isInitialized() && !list->isLoading(); },
                                      8s))
                << dashboard.toStdString() << ": the list of tile " << index
                << ", not read within 8 s";
        settle(50);
        return tile;
    }

    ZavoDataListBase *shownList() const
    {
        QWidget *page = router()->currentShellPage();
        if (!page)
            return nullptr;
        for (ZavoDataListBase *list : page->findChildren<ZavoDataListBase *>())
            if (list->isVisible())
                return list;
        return nullptr;
    }

    // Escape pressed where the focus is.
    void pressEscape()
    {
        if (QWidget *focused = QApplication::focusWidget())
            QTest::keyClick(focused, Qt::Key_Escape);
        settle(100);
    }

    // What is wrong once the page opened by `tile` should have been left for
    // `dashboard`: nothing when it is shown with the focus on the tile.
    QString backOnTile(const QString &dashboard, const QWidget *tile) const
    {
        if (router()->location() != dashboard)
            return QStringLiteral("still on %1").arg(router()->location());
        if (QApplication::focusWidget() != tile)
            return QStringLiteral("back, the focus on %1, not on the tile")
                .arg(reachName(QApplication::focusWidget()));
        return {};
    }
};

// The lists a dashboard's tiles open, and the sale panel, are left by
// Escape when nothing in them is to be cancelled (a highlighted row is let
// go first) and by Enter on the top bar's back arrow: both give the focus
// back to the tile that opened the page.
TEST_F(TilesEscapeBack, EscapeAndTheBackArrowReturnToTheOpeningTile)
{
    const QStringList locations{"/customer/list",
                                "/product/list",
                                "/sale/list",
                                "/supplier/list",
                                "/arrival/list",
                                "/delivery/rounds/list",
                                "/accounting/breakdown/list",
                                "/sale/panel"};
    const auto tiles = tilesOpening(QSet<QString>(locations.begin(), locations.end()));
    QStringList faults;
    for (const QString &location : locations) {
        SCOPED_TRACE(location.toStdString());
        const auto found = tiles.find(location);
        if (found == tiles.end()) {
            faults << location + QStringLiteral(": no tile opens it");
            continue;
        }
        const auto &[dashboard, index] = found->second;
        const auto fault = [&](const char *how, const QString &what) {
            if (!what.isEmpty())
                faults << QStringLiteral("%1 %2: %3").arg(location, QLatin1String(how), what);
        };

        QWidget *tile = openFromTile(dashboard, index);
        ASSERT_EQ(router()->location(), location);
        // The sale panel highlights its first sale once read: Escape lets it go first.
        if (ZavoDataListBase *list = shownList(); list && list->highlightedIndex()) {
            pressEscape();
            if (router()->location() != location || list->highlightedIndex())
                fault("Escape on the row highlighted at opening",
                      QStringLiteral("does not only let it go"));
        }
        pressEscape();
        fault("Escape", backOnTile(dashboard, tile));

        tile = openFromTile(dashboard, index);
        if (ZavoDataListBase *list = shownList(); list && list->pageRowCount() > 0) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            settle(50);
            if (!list->highlightedIndex()) {
                fault("Down", QStringLiteral("highlights no row"));
            } else {
                pressEscape();
                if (router()->location() != location || list->highlightedIndex())
                    fault("Escape on a highlighted row", QStringLiteral("does not only let it go"));
                else {
                    pressEscape();
                    fault("Escape after the highlight", backOnTile(dashboard, tile));
                }
            }
        }
        if (router()->location() != dashboard)
            open(dashboard);

        tile = openFromTile(dashboard, index);
        auto *back = shell()->topBar()->findChild<QWidget *>(QStringLiteral("topBarBack"));
        ASSERT_NE(back, nullptr);
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Return);
        settle(100);
        fault("Enter on the back arrow", backOnTile(dashboard, tile));
        if (router()->location() != dashboard)
            open(dashboard);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}

using TariffPrintByKeys = KeyboardWalkFixture;

// The tariff's print from its "Action" menu with the keys alone: the format's
// "Excel" is chosen by the arrows from "Pdf", and Tab goes on to "Imprimer".
TEST_F(TariffPrintByKeys, TheExcelChoiceIsReachedAndChosenByKeys)
{
    using namespace std::chrono_literals;
    open(QStringLiteral("/tariff/detail"));
    ASSERT_TRUE(tabUntil(named("tariffDetailAction")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home); // "Imprimer", the first entry
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ModalLayer *layer = nullptr;
    ASSERT_TRUE(
        zavo::test::waitUntil([&] { return (layer = ModalLayer::topLayer(window.get())); }, 5s));
    auto *excel = layer->box()->findChild<QAbstractButton *>(QStringLiteral("tariffPrintExcel"));
    ASSERT_NE(excel, nullptr);
    ASSERT_TRUE(tabUntil(named("tariffPrintPdf"), true, 10));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_TRUE(excel->hasFocus());
    EXPECT_TRUE(excel->isChecked()) << "Right moves the choice to \"Excel\"";
    EXPECT_TRUE(tabUntil(named("tariffPrintButton"), true, 10)) << "\"Imprimer\" follows";
    closeDialogs();
}

using ListsKeyboardChips = KeyboardWalkFixture;

// The first field of `box` a chip can be typed for, and the value typed: a
// value of its list, or any text for a field without one (dates open a picker).
std::optional<std::pair<QString, QString>> typedChip(const ZavoDataListSearchBox *box)
{
    for (const SearchFilterField &field : box->searchFields()) {
        if (field.isDate() || field.type == SearchFilterFieldTypeEnum::boolean)
            continue;
        if (!field.values.isEmpty())
            return std::pair{field.displayName, field.values.first().code};
        if (!field.type)
            return std::pair{field.displayName, QStringLiteral("a")};
    }
    return std::nullopt;
}

// A chip typed in a list's search box ("/", a field, a value, Enter) stays
// shown, and keeps filtering, once Tab or Shift+Tab has taken the focus out.
TEST_F(ListsKeyboardChips, AChipTypedInTheSearchStaysWhenTabLeavesIt)
{
    using namespace std::chrono_literals;
    for (const char *location : {"/customer/list", "/supplier/list", "/product/list"}) {
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(std::string(location) + (forward ? " Tab" : " Shift+Tab"));
            open(QString::fromLatin1(location));
            auto *box = router()->currentShellPage()->findChild<ZavoDataListSearchBox *>();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(zavo::test::waitUntil([box] { return typedChip(box).has_value(); }, 8s));
            const auto [field, value] = *typedChip(box);
            ASSERT_TRUE(box->lineEdit()->hasFocus())
                << reachName(QApplication::focusWidget()).toStdString();
            QTest::keyClicks(box->lineEdit(), QStringLiteral("/"));
            QTest::keyClicks(box->lineEdit(), field);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            ASSERT_EQ(box->mode(), ZavoDataListSearchBox::Mode::enteringValue)
                << field.toStdString();
            QTest::keyClicks(box->lineEdit(), value);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            ASSERT_EQ(box->filters().size(), 1) << "one chip for " << field.toStdString();
            settle(100);
            QTest::keyClick(box->lineEdit(),
                            forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            settle(100);
            EXPECT_FALSE(box->lineEdit()->hasFocus()) << "the key leaves the box";
            EXPECT_EQ(box->filters().size(), 1) << "the chip is kept";
            const QList<SelectedItemButton *> chips = box->chipButtons();
            ASSERT_EQ(chips.size(), 1);
            EXPECT_TRUE(chips.first()->isVisible()) << "the chip is still shown";
            EXPECT_TRUE(chips.first()->label().startsWith(field))
                << chips.first()->label().toStdString();
        }
    }
}

using ProductionKeyboardRing = KeyboardWalkFixture;

// A production order in progress (PR000004 of the demo) walked round from
// its first control: Tab reaches its input lines' quantities, the outputs
// grid, the top bar and the side bar, and Shift+Tab retraces it.
TEST_F(ProductionKeyboardRing, AProductionOrderIsWalkedRoundWithTabAndShiftTab)
{
    ManufacturingProductionFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.sortBy = SortBy{};
    const auto orders = awaited(ManufacturingService::getProductions(filter));
    ASSERT_TRUE(orders.response);
    std::optional<ManufacturingProduction> order;
    for (const ManufacturingProduction &candidate : orders.response->dataList)
        if (candidate.production == QLatin1String("PR000004"))
            order = candidate;
    ASSERT_TRUE(order) << "the demo has PR000004";
    open(QStringLiteral("/dashboard/home"));
    router()->push(QStringLiteral("/manufacturing/detail"), *order);
    settle();
    QWidget *page = router()->currentShellPage();
    ASSERT_TRUE(isBuiltPage(page));
    const RingReport report = walkShownPage();
    EXPECT_TRUE(faultLines(QStringLiteral("PR000004"), report).isEmpty())
        << faultLines(QStringLiteral("PR000004"), report).join(QStringLiteral("\n")).toStdString();
    EXPECT_GT(report.keys, 20);
}

using StatsKeyboardReturn = KeyboardWalkFixture;

// A statistics dashboard opened by Enter on its card and left by Escape: the
// list is back with the keys on that card (made anew as the list reads its
// dashboards again), not on "Nouveau tableau".
TEST_F(StatsKeyboardReturn, EscapeFromADashboardGivesTheKeysBackToItsCard)
{
    using namespace std::chrono_literals;
    open(QStringLiteral("/stat/dashboard"));
    QWidget *page = router()->currentShellPage();
    auto *list = qobject_cast<StatListPage *>(page);
    if (!list && page)
        list = page->findChild<StatListPage *>();
    ASSERT_NE(list, nullptr);
    StatListCard *card = nullptr;
    ASSERT_TRUE(zavo::test::waitUntil([&] {
        for (StatListCard *candidate : list->cards())
            if (candidate->dragId() && candidate->isVisible() && !card)
                card = candidate;
        return card != nullptr;
    }, 8s)) << "the demo has dashboards";
    const qint64 id = *card->dragId();
    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Return);
    ASSERT_TRUE(zavo::test::waitUntil([this] { return router()->location() == QLatin1String("/stat/view"); }, 8s));
    settle();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Escape);
    ASSERT_TRUE(zavo::test::waitUntil([this] { return router()->location() == QLatin1String("/stat/dashboard"); }, 8s));
    const auto onTheCard = [&] {
        const auto *focused = qobject_cast<const StatListCard *>(QApplication::focusWidget());
        return focused && focused->dragId() == id;
    };
    EXPECT_TRUE(zavo::test::waitUntil(onTheCard, 8s))
        << "the keys are on " << reachName(QApplication::focusWidget()).toStdString();
    settle();
    EXPECT_TRUE(onTheCard()) << "and stay there once the list is read again";
}

// The chips a tile's list opens with (the home's "Commandes": "Statut: O",
// "Statut: P") stay shown while they filter, once Tab or Shift+Tab has taken
// the focus out of the search box.
TEST_F(ListsKeyboardChips, TheChipsAListOpensWithStayWhenTabLeavesTheSearch)
{
    using namespace std::chrono_literals;
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        open(QStringLiteral("/dashboard/home"));
        auto *tile = router()->currentShellPage()->findChild<QWidget *>(QStringLiteral("homeTile2"));
        ASSERT_NE(tile, nullptr);
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Return);
        settle();
        auto *box = router()->currentShellPage()->findChild<ZavoDataListSearchBox *>();
        ASSERT_NE(box, nullptr) << router()->location().toStdString();
        ASSERT_TRUE(zavo::test::waitUntil([box] { return !box->filters().isEmpty(); }, 8s))
            << "the tile's list opens filtered: " << router()->location().toStdString() << " " << box->searchQuery().toStdString();
        const qsizetype chips = box->filters().size();
        box->lineEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box->lineEdit(),
                        forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        settle(100);
        EXPECT_FALSE(box->lineEdit()->hasFocus());
        ASSERT_EQ(box->filters().size(), chips) << "the filter holds";
        const QList<SelectedItemButton *> shown = box->chipButtons();
        ASSERT_EQ(shown.size(), chips);
        for (SelectedItemButton *chip : shown)
            EXPECT_TRUE(chip->isVisible() && !chip->visibleRegion().isEmpty())
                << chip->label().toStdString() << " is no longer shown";
    }
}

} // namespace
} // namespace zavo::testing
