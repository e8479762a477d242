// A user dashboard against the local server, as a new user meets it: the demo
// dashboard opened from Statistiques, its period changed, its layout edited
// (a refused drop, a move, a resize), renamed and saved, reopened, exported
// as a workbook and as a PDF; a template saved in a folder; a failing widget
// query; the question before unsaved changes are dropped; a dashboard that
// cannot be read, which nothing saves over; and a folder left before its lists
// came, whose late lists are not shown.
#include "answered_reads.h"
#include "clerk_typist.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/utils.h"
#include "notifier/stat/stat_dashboard_notifier.h"
#include "notifier/stat/stat_list_notifier.h"
#include "pages/stat/stat_dashboard_grid.h"
#include "pages/stat/stat_dashboard_page.h"
#include "pages/stat/stat_list_cards.h"
#include "pages/stat/stat_list_page.h"
#include "pages/stat/stat_widget_card.h"
#include "pdf_text.h"
#include "recording_client.h"
#include "saved_files.h"
#include "services/print/print_service.h"
#include "services/stat/stat_dashboard_service.h"
#include "spreadsheet/xlsx_reader.h"
#include "stat_walk_fixture.h"
#include "theme/components/action_menu.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Fixture of the tests below: it writes down the requests the API helpers report, so that a test
// can count what one step asked, and it drives the cards with hand-made mouse events. The listener
// and the save-path picker are set through static calls and so outlive a test unless TearDown
// clears them.
class StatDashboardWalk : public SignedInStatWalkTest
{
protected:
    // The listener is set after the base's SetUp, so what that asks is not in `requests`. A
    // skipped set-up installs nothing.
    void SetUp() override
    {
        SignedInStatWalkTest::SetUp();
        if (IsSkipped())
            return;
        ApiHelpers::setRequestListener(
            [this](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
                // Verb, one space and the path alone: QUrl::path() leaves the query out, so a read
                // of any dashboard by its id is kept as "GET /Stat/Dashboard/GetById".
                requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
            });
    }
    void TearDown() override
    {
        // Cleared before anything else is taken down: the listener holds `this`, and a request
        // told to it after the fixture is gone would write into a destroyed list.
        ApiHelpers::setRequestListener({});
        Utils::setSavePathPicker({});
        // A test that ends in the dark theme would hand it on to the next one. The toggler belongs
        // to the window, so this comes before the base's TearDown, and a set-up that was skipped
        // may have left no top bar to click.
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        SignedInStatWalkTest::TearDown();
    }
    // Without ZAVO_SCREENSHOT_DIR this does nothing, so no step of a test may count on the time it
    // takes or on the theme changes it makes. The two clicks bring back the theme it began with,
    // and the file names are true only when that is the light one.
    void bothThemes(const QString &name)
    {
        if (qEnvironmentVariable("ZAVO_SCREENSHOT_DIR").isEmpty())
            return;
        screenshot(name + "_light.png", 600);
        click(topBar()->themeToggler());
        screenshot(name + "_dark.png", 600);
        click(topBar()->themeToggler());
    }
    // The title of the first toast in the host's list, or an empty string when there is no host or
    // no toast. Waits that compare it with a title therefore simply go on until one is up.
    QString newestToast() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        return host && !host->toasts().isEmpty() ? host->toasts().first()->title() : QString();
    }
    // Counts whole entries, not parts of them, since the last `requests.clear()`; a test clears
    // the list just before the step it measures.
    int countOf(const QString &request) const { return int(requests.count(request)); }
    // A whole drag: press, `steps` moves and release. The moves share the way out evenly and the
    // last lands on its end: 300 pixels down in 4 steps gives 75, 150, 225 and 300. sendEvent
    // delivers each event before it returns, so the result can be checked on the next line.
    static void gesture(QWidget *target, QPoint delta, int steps = 4)
    {
        QPoint global = target->mapToGlobal(QPoint(5, 5));
        auto send = [target](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            // The local point is worked out anew for each event from the global one, because the
            // target may itself move or grow while it is dragged.
            QMouseEvent event(type, QPointF(target->mapFromGlobal(at)), QPointF(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::MouseButtonPress, global, Qt::LeftButton);
        for (int i = 1; i <= steps; ++i)
            send(QEvent::MouseMove, global + delta * i / steps, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, global + delta, Qt::NoButton);
    }
    // The first half of a drag, in one move and with the button still down, so that the ghost and
    // the drop colour can be looked at while they show. A call of release() on the same widget has
    // to follow, or the gesture stays open.
    static void pressAndMove(QWidget *target, QPoint delta)
    {
        const QPoint global = target->mapToGlobal(QPoint(5, 5));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5) + delta, QPointF(global + delta), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    // Ends what pressAndMove() began on the same widget.
    static void release(QWidget *target)
    {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(target->mapToGlobal(QPoint(5, 5))),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }
    // Opens the export menu and picks an entry by its index: 0 is the workbook, 1 the PDF.
    void chooseExport(StatDashboardPage *page, int entry)
    {
        click(page->exportButton());
        ZavoActionMenu *menu = nullptr;
        // Hidden menus are found by findChildren as well, hence the test of visibility; if several
        // were shown, the last one found would be taken.
        ASSERT_TRUE(waitUntil([&] {
            for (ZavoActionMenu *shown : window->findChildren<ZavoActionMenu *>())
                if (shown->isVisible())
                    menu = shown;
            return menu != nullptr;
        }));
        // Choosing may destroy the menu, after which the plain pointer would dangle. The QPointer
        // turns null instead, and the wait accepts either end, a menu destroyed or one only
        // hidden.
        QPointer<ZavoActionMenu> chosen(menu);
        menu->choose(entry);
        ASSERT_TRUE(waitUntil([&] { return !chosen || !chosen->isVisible(); }));
    }

    // In the order the listener was told of them; emptied by the tests, not by the helpers.
    QStringList requests;
};

// One long path whose steps build on each other: the period chosen, the KPI's new place and size
// and the last name typed are what the save stores, what the reopened page must show and what both
// exports carry. Widget 1 is the KPI and widget 2 the bars throughout.
TEST_F(StatDashboardWalk, TheDemoDashboardIsRearrangedRenamedSavedReopenedAndExported)
{
    StatDashboardPage *page = openDemoDashboard("Ventes", "Ventes de la semaine");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 2));
    StatDashboardNotifier *n = page->notifier();
    EXPECT_EQ(page->nameLabel()->text(), "Ventes de la semaine");
    EXPECT_EQ(page->widgetBadge()->label(), "2 widgets");
    EXPECT_EQ(page->periodSelector()->currentText(), "Mois");
    EXPECT_FALSE(page->saveButton()->isVisible());
    EXPECT_TRUE(page->editButton()->isVisible());
    EXPECT_TRUE(page->exportButton()->isVisible());
    EXPECT_FALSE(page->editToolbar()->isVisible());
    // Both cards are asked for by widget id, so they stay the same two whatever their order in the
    // grid becomes.
    StatWidgetCard *kpi = page->grid()->card(1);
    StatWidgetCard *bars = page->grid()->card(2);
    ASSERT_TRUE(kpi && bars);
    EXPECT_EQ(kpi->titleLabel()->toolTip(), "Chiffre d'affaire facturé");
    EXPECT_TRUE(kpi->content()->inherits("zavo::StatKpiFigure"));
    EXPECT_TRUE(bars->content()->inherits("zavo::ZavoBarChart")) << "two measures: the multi-measure bars";
    EXPECT_FALSE(kpi->editButton()->isVisible());
    EXPECT_FALSE(kpi->resizeHandle()->isVisible());
    bothThemes("stat_dashboard_view");

    // "Trimestre": each widget asks again, once.
    requests.clear();
    page->periodSelector()->setCurrentIndex(3);
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the signal is sent by hand, as a click on the entry would.
    emit page->periodSelector()->activated(3);
    ASSERT_TRUE(loaded(page, 2));
    EXPECT_EQ(countOf("POST /Stat/Custom/GroupBy"), 2) << requests.join(", ").toStdString();
    EXPECT_TRUE(page->resetPeriodButton()->isVisible());
    EXPECT_EQ(page->resetPeriodButton()->toolTip(), "Période par défaut : Mois\nCliquez pour revenir");
    // The same period again asks nothing.
    requests.clear();
    // Picking the entry already current emits activated() too; the page has to see that the period
    // did not change.
    emit page->periodSelector()->activated(3);
    // That nothing is asked can only be seen after some time: without this wait, a request sent a
    // turn later would be missed by the count.
    QTest::qWait(150);
    EXPECT_EQ(countOf("POST /Stat/Custom/GroupBy"), 0);

    // Edit mode: the bars dropped on the KPI show red and stay; the KPI moves to free rows.
    click(page->editButton());
    ASSERT_TRUE(waitUntil([&] { return page->saveButton()->isVisible(); }));
    EXPECT_TRUE(page->editToolbar()->isVisible());
    EXPECT_FALSE(page->exportButton()->isVisible());
    EXPECT_TRUE(kpi->editButton()->isVisible());
    // The way from one column to the next: a cell's width and the gap after it. Rows have their
    // own pitch.
    const double pitch = page->grid()->cellWidth() + StatDashboardNotifier::kGap;
    // The bars start at column 2, row 0. Moved by -1.6 columns and 0.6 row they hang at 0.4 and
    // 0.6, and the nearest cell is column 0, row 1, which the KPI covers.
    pressAndMove(bars->titleBar(), QPoint(int(-1.6 * pitch), int(0.6 * StatDashboardNotifier::kRowPitch)));
    // Fatal when empty, because the next line reads the target through the optional.
    ASSERT_TRUE(n->dropTarget());
    EXPECT_EQ(*n->dropTarget(), (StatGridCell{0, 1})) << "snapped to the nearest cell";
    EXPECT_EQ(page->grid()->dropHighlightColour(), QColor(0xEF4444)) << "red over the KPI";
    EXPECT_TRUE(page->grid()->ghost()->isVisible());
    bothThemes("stat_dashboard_edit_drop");
    release(bars->titleBar());
    EXPECT_EQ(n->widget(2)->gridX, 2) << "a drop on an occupied place leaves the widget";
    EXPECT_FALSE(page->grid()->ghost()->isVisible());
    // Three rows down from row 0, onto cells that neither widget covers.
    gesture(kpi->titleBar(), QPoint(0, int(3 * StatDashboardNotifier::kRowPitch)));
    EXPECT_EQ(n->widget(1)->gridY, 3) << "dropped on free cells, it moves";
    // One column's pitch to the right on the handle adds one column: the span goes from 2 to 3.
    gesture(kpi->resizeHandle(), QPoint(int(pitch), 0));
    EXPECT_EQ(n->widget(1)->colSpan, 3);

    // Leaving the name field commits what was typed, shown as typed.
    click(page->nameLabel());
    ASSERT_TRUE(waitUntil([&] { return page->nameField()->isVisible(); }));
    typeInto(page->nameField(), "Ventes <b>T1</b>");
    // The focus is taken from the field without Enter, so it is the loss of focus alone that must
    // commit the name.
    page->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return page->nameLabel()->isVisible(); }));
    EXPECT_EQ(page->nameLabel()->text(), "Ventes <b>T1</b>");
    // text() gives the same string whether the label draws it as plain or as rich text, so the
    // width tells them apart: read as markup, the seven characters of the two tags would not be
    // drawn and the label would ask for much less. Two pixels are allowed for rounding.
    EXPECT_GE(page->nameLabel()->sizeHint().width(),
              page->nameLabel()->fontMetrics().horizontalAdvance("Ventes <b>T1</b>") - 2)
        << "drawn as its characters, not as markup";

    // Renamed and saved: view mode again.
    click(page->nameLabel());
    ASSERT_TRUE(waitUntil([&] { return page->nameField()->isVisible(); }));
    // This time the name is committed by Enter, the field's other way out, and it replaces the one
    // with the tags before anything is saved.
    typeAndEnter(page->nameField(), "Ventes du trimestre");
    EXPECT_EQ(page->nameLabel()->text(), "Ventes du trimestre");
    // Scrolled down to the moved KPI while arranging.
    QScrollBar *scroll = page->gridScroll()->verticalScrollBar();
    // With nothing to scroll, the bar would stand at 0 already and the check after the save would
    // prove nothing. The KPI at row 3 is what makes the grid this tall.
    ASSERT_GT(scroll->maximum(), 0) << "the arranged grid is taller than the page";
    scroll->setValue(scroll->maximum());
    // Emptied right before the click, so that the count further down is of this save alone.
    requests.clear();
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return newestToast() == "Tableau enregistré"; }, 10s)) << newestToast().toStdString();
    EXPECT_EQ(scroll->value(), 0) << "saved: the dashboard shows from its top";
    // With the KPI moved down, the bars are the topmost widget.
    StatWidgetCard *first = page->grid()->card(2);
    ASSERT_NE(first, nullptr);
    // Measured in the viewport's coordinates: a negative y would put the card's top above the
    // visible edge.
    EXPECT_GE(first->mapTo(page->gridScroll()->viewport(), QPoint(0, 0)).y(), 0)
        << "the first chart's top is not under the page's header";
    EXPECT_EQ(countOf("POST /Stat/Dashboard/Update"), 1);
    EXPECT_TRUE(page->editButton()->isVisible());
    // The button shows while the chosen period differs from the stored one, as it did after
    // "Trimestre" was picked; the save made the two equal.
    EXPECT_FALSE(page->resetPeriodButton()->isVisible()) << "the quarter is now the stored period";
    bothThemes("stat_dashboard_saved");

    // Reopened: the layout, the name and the period are kept.
    router()->pop();
    StatListPage *list = home();
    // The card is looked for by its new name once the list has stopped loading, so finding it also
    // shows that the list was read after the save.
    ASSERT_TRUE(waitUntil([&] { return !list->notifier()->isLoading() && card(list, "Ventes du trimestre"); }, 10s));
    click(card(list, "Ventes du trimestre"));
    // `page` and `n` pointed to the dashboard that was just left; both are set again here and
    // neither may be used between the pop and this point.
    page = dashboardPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 2));
    n = page->notifier();
    EXPECT_EQ(page->nameLabel()->text(), "Ventes du trimestre");
    EXPECT_EQ(n->period(), StatPeriod::quarter);
    EXPECT_EQ(n->widget(1)->gridY, 3);
    EXPECT_EQ(n->widget(1)->colSpan, 3);
    EXPECT_EQ(n->widget(2)->gridX, 2);

    // The workbook: one sheet per widget, read back.
    QString savedAs;
    saveOfferedFilesInto(dir, savedAs);
    chooseExport(page, 0);
    // The path is known before the file is written, so the wait asks for both.
    ASSERT_TRUE(waitUntil([&] { return !savedAs.isEmpty() && QFile::exists(savedAs); }, 10s));
    EXPECT_TRUE(savedAs.endsWith("Ventes du trimestre.xlsx"));
    QFile book(savedAs);
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    const auto sheets = server::spreadsheet::readXlsx(book.readAll().toStdString());
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, "Chiffre d'affaire facturé");
    EXPECT_EQ(sheets[1].name, "Montant HT par article");
    ASSERT_FALSE(sheets[1].rows.empty());
    // One column for the grouping and one for each of the two measures make three, so index 2
    // below is the second measure.
    EXPECT_EQ(sheets[1].rows[0].size(), 3u) << "the grouping and two measures";
    EXPECT_EQ(sheets[1].rows[0][2].text, "Lignes");

    // The PDF: previewed, with each widget's figures for the quarter.
    requests.clear();
    chooseExport(page, 1);
    ZavoPdfPreview *preview = nullptr;
    // The predicate assigns as it tests, leaving `preview` set when the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (preview = window->findChild<ZavoPdfPreview *>()) != nullptr; }, 15s));
    // Counted before the test prints the dashboard itself below, which is a request of the same
    // kind.
    EXPECT_EQ(countOf("GET /Print/Stat/Dashboard"), 1);
    const StatDateRange range = n->dateRange();
    // The document is asked for again over the same quarter to get its bytes, from which the text
    // is read; the preview only has to appear. Both ends of the range are dereferenced, which
    // holds for a bounded period such as the quarter.
    const auto printed = awaited(PrintService::printStatDashboard(*n->dashboardId(),
                                                                  ZavoDateTime::fromQDateTime(*range.from),
                                                                  ZavoDateTime::fromQDateTime(*range.to)));
    ASSERT_TRUE(printed.response) << printed.getErrorMessage().toStdString();
    const std::string text = pdfText(printed.response->content.toStdString());
    EXPECT_NE(text.find("Ventes du trimestre"), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("Chiffre d'affaire facturé"), std::string::npos) << text.substr(0, 600);
    EXPECT_NE(text.find("Montant HT par article"), std::string::npos);
    closeTopDialog();
}

// The widgets of a template not yet saved have negative ids, such as -4 and -6, and the dashboard
// has no id of its own until the save gives it one.
TEST_F(StatDashboardWalk, ATemplateIsQueriedAtOnceAndSavedInTheCurrentFolder)
{
    router()->go("/stat");
    StatListPage *list = home();
    ASSERT_NE(list, nullptr);
    click(card(list, "Ventes"));
    // Two chips are the root and the folder entered; waiting for them as well as for the loading
    // keeps the test from reading the root's state as the folder's.
    ASSERT_TRUE(waitUntil([&] { return !list->notifier()->isLoading() && list->breadcrumbChips().size() == 2; }, 10s));
    const auto folder = list->notifier()->currentFolderId();
    ASSERT_TRUE(folder);
    requests.clear();
    click(list->templateTiles()[0]);
    StatDashboardPage *page = dashboardPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(loaded(page, 6));
    // One query for each of the six widgets, and no read of a dashboard, since nothing is stored
    // yet.
    EXPECT_EQ(countOf("POST /Stat/Custom/GroupBy"), 6);
    EXPECT_EQ(countOf("GET /Stat/Dashboard/GetById"), 0);
    StatDashboardNotifier *n = page->notifier();
    EXPECT_EQ(n->name(), "Chiffre d'affaire");
    EXPECT_TRUE(n->editMode());
    EXPECT_EQ(n->widget(-6)->gridX, 5) << "template widgets keep their places";
    EXPECT_TRUE(page->grid()->card(-4)->previousPeriodChip()->isVisible());
    for (StatWidgetCard *card : page->grid()->cards())
        EXPECT_FALSE(card->content()->objectName() == "statWidgetError") << card->widget().title.toStdString();
    bothThemes("stat_dashboard_template_edit");

    // A widget of an unknown table shows the server's message; the others keep their figures.
    StatWidget broken = n->widgets().first();
    // An id none of the template's widgets has. The copy keeps the first widget's other settings,
    // so the table is what makes its query fail.
    broken.id = -9;
    broken.title = "Table absente";
    broken.tableSlug = "no_such_table";
    broken.colSpan = 2;
    broken.rowSpan = 1;
    n->addWidget(broken);
    ASSERT_TRUE(loaded(page, 7));
    // The six widgets leave no room for two columns by one row above row 6.
    EXPECT_EQ(n->widget(-9)->gridY, 6) << "the first free slot, below the template";
    // The cast gives null if the card shows anything but a label, a chart for instance.
    auto *error = qobject_cast<QLabel *>(page->grid()->card(-9)->content());
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->text().isEmpty());
    EXPECT_NE(error->text(), "Erreur inconnue") << "the server's own message";
    // Taken out again so that six widgets are left, the number checked after each refusal to leave
    // and in what the save stores.
    n->removeWidget(-9);

    // Back with unsaved changes asks first; staying keeps everything.
    click(page->backButton());
    // `false` is the answer that stays on the page.
    answerQuestion(false);
    EXPECT_NE(window->findChild<StatDashboardPage *>(), nullptr);
    EXPECT_EQ(n->widgets().size(), 6);
    // So does leaving by the shell's own ways.
    const std::vector<std::pair<const char *, std::function<void()>>> roads{
        {"the top bar's back arrow", [this] { topBar()->onBackPressed(); }},
        {"signing out", [this] { topBar()->onLogoutPressed(); }},
    };
    // Each way out is started, answered with "stay" and seen to be closed before the next begins;
    // otherwise the question of one could be taken for that of the other.
    for (const auto &[road, leave] : roads) {
        leave();
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; })) << road << " asks nothing";
        answerQuestion(false);
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; })) << road;
        // Time for a departure that would come after the question closed, so that the checks below
        // do not run ahead of it.
        QTest::qWait(50);
        // Compared with the pointer held since the template opened: the very same page must still
        // be there, not a new one in its place.
        EXPECT_EQ(window->findChild<StatDashboardPage *>(), page) << road << " left the page";
        EXPECT_EQ(n->widgets().size(), 6) << road;
    }

    requests.clear();
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return newestToast() == "Tableau enregistré"; }, 10s)) << newestToast().toStdString();
    // A dashboard without an id is created with New, not written with Update.
    EXPECT_EQ(countOf("POST /Stat/Dashboard/New"), 1);
    ASSERT_TRUE(n->dashboardId());
    const auto stored = awaited(StatDashboardService::getDashboardById(*n->dashboardId()));
    ASSERT_TRUE(stored.response);
    // Read back from the server: the folder is the one the list stood in when the template was
    // clicked.
    EXPECT_EQ(stored.response->folderId, folder);
    EXPECT_EQ(stored.response->widgets.size(), 6);
    click(page->backButton());
    // No question is answered here, so one that came up would hold the page and let the wait run
    // out.
    ASSERT_TRUE(waitUntil([&] { return router()->location().startsWith("/stat/dashboard"); }))
        << "saved: leaving asks nothing";
}

// A saved dashboard whose read fails is told, says it could not be read
// instead of showing itself empty, and can be neither edited nor saved, so
// no save writes its missing widgets over the stored ones; Actualiser reads
// it again.
TEST_F(StatDashboardWalk, ADashboardThatCannotBeReadIsNeitherShownEmptyNorSaved)
{
    const std::optional<StatDashboard> created = twoWidgetCopy("Deux widgets");
    ASSERT_TRUE(created);
    const qint64 id = created->id;

    // The fault is set for one read, and the page's comes first. The reads after it, the test's
    // own and the one behind the refresh button, get the stored dashboard.
    admin("/_Test/Fault", R"({"path": "/Stat/Dashboard/GetById", "status": 500, "count": 1})");
    router()->go("/stat/view", *created);
    StatDashboardPage *page = dashboardPage();
    ASSERT_NE(page, nullptr);
    StatDashboardNotifier *n = page->notifier();
    ASSERT_TRUE(waitUntil([&] {
        ToastHost *host = ToastHost::existing(window.get());
        return host && !host->toasts().isEmpty() && host->toasts().first()->kind() == ToastKind::error;
    }, 10s)) << "the failed read is told";
    EXPECT_TRUE(page->showsEmptyState());
    EXPECT_EQ(page->emptyStateText()->text(), "Ce tableau de bord n'a pas pu être lu");
    EXPECT_FALSE(page->widgetBadge()->isVisible()) << "no count of widgets never read";
    dismissToasts();
    bothThemes("stat_dashboard_unread");

    EXPECT_FALSE(page->editButton()->isEnabled());
    click(page->editButton());
    EXPECT_FALSE(n->editMode());
    // The disabled button is passed by: edit mode and the save are asked of the notifier itself,
    // which must refuse to write even when no button stands in the way.
    n->setEditMode();
    requests.clear();
    n->saveDashboard(page);
    // The count is taken once no save is running, so that a request it had sent would be in the
    // list.
    ASSERT_TRUE(waitUntil([&] { return !n->saving(); }, 10s));
    EXPECT_EQ(countOf("POST /Stat/Dashboard/Update"), 0) << "nothing read, nothing written";
    const auto stored = awaited(StatDashboardService::getDashboardById(id));
    ASSERT_TRUE(stored.response);
    // Both widgets are still stored, as twoWidgetCopy made them.
    EXPECT_EQ(stored.response->widgets.size(), 2);

    click(page->refreshButton());
    ASSERT_TRUE(loaded(page, 2));
    EXPECT_FALSE(page->showsEmptyState());
    EXPECT_TRUE(page->widgetBadge()->isVisible());
    EXPECT_EQ(page->widgetBadge()->label(), "2 widgets");
    EXPECT_TRUE(page->editButton()->isEnabled());
    click(page->editButton());
    EXPECT_TRUE(n->editMode());
}

// The same empty grid says two things: in edit mode it points to the button that adds a widget,
// and out of it only that the dashboard is empty.
TEST_F(StatDashboardWalk, BothEmptyStatesAndTheirTexts)
{
    // The folder's id travels as text and must come out as the number 12, and "none" opens the
    // page with no widget.
    router()->push("/stat/view", nlohmann::json{{"initialFolderId", "12"}, {"initialWidgets", "none"}});
    StatDashboardPage *page = dashboardPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->notifier()->folderId(), 12);
    EXPECT_TRUE(page->showsEmptyState());
    EXPECT_EQ(page->widgetBadge()->label(), "0 widgets");
    EXPECT_EQ(page->emptyStateText()->text(), "Aucun widget — cliquez sur \"Ajouter un widget\" pour commencer");
    bothThemes("stat_dashboard_empty_edit");

    StatDashboard empty;
    empty.name = "Vide";
    empty.period = "week";
    const auto created = awaited(StatDashboardService::createDashboard(empty));
    ASSERT_TRUE(created.response);
    router()->go("/stat/view", *created.response);
    page = nullptr;
    // The route stays "/stat/view", so the page of the first half may still be found for a moment.
    // The lookup is repeated at each turn until the page named "Vide" shows.
    ASSERT_TRUE(waitUntil([&] {
        page = window->findChild<StatDashboardPage *>();
        return page && page->isVisible() && page->nameLabel()->text() == "Vide";
    }, 10s));
    EXPECT_TRUE(page->showsEmptyState());
    EXPECT_EQ(page->emptyStateText()->text(), "Ce tableau de bord est vide");
    bothThemes("stat_dashboard_empty_view");
    click(page->backButton());
    ASSERT_TRUE(waitUntil([&] { return router()->location().startsWith("/stat/dashboard"); }))
        << "opened directly: back goes to the list";
}

// A name typed at a clerk's pace while the dashboard's save runs keeps the
// dashboard in edit mode, still to be saved: the answer covers only what was
// sent, and the next save stores the name.
TEST_F(StatDashboardWalk, ANameTypedWhileTheDashboardSavesStaysToBeSaved)
{
    qint64 id = 0;
    StatDashboardPage *page = copyInEditMode("Avant", id);
    ASSERT_NE(page, nullptr);
    StatDashboardNotifier *n = page->notifier();
    // A copy's widgets have ids of their own, so the card is found through the notifier's list and
    // not by a fixed number.
    StatWidgetCard *kpi = page->grid()->card(n->widgets().first().id);
    ASSERT_NE(kpi, nullptr);
    // The move gives the first save something to store besides the name, which is still "Avant"
    // when it is sent.
    gesture(kpi->titleBar(), QPoint(0, int(3 * StatDashboardNotifier::kRowPitch)));
    ASSERT_TRUE(n->hasUnsavedChanges());
    // Holds the answer to the first save for 1.5 s, the time in which the name is typed. The count
    // of 1 leaves the second save at its usual pace.
    admin("/_Test/Fault", R"({"path": "/Stat/Dashboard/Update", "delayMs": 1500, "count": 1})");
    click(page->saveButton());
    ASSERT_TRUE(n->saving());
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("on the name", [page] { click(page->nameLabel()); })
        .pause()
        .key(Qt::Key_A, Qt::ControlModifier)
        .type("Pendant")
        .key(Qt::Key_Return);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    // If the typing had outlasted the delay, the name would have come after the save and the rest
    // would not test what it is meant to.
    ASSERT_TRUE(n->saving()) << "typed while the save ran";
    ASSERT_TRUE(waitUntil([&] { return newestToast() == "Tableau enregistré"; }, 10s)) << newestToast().toStdString();
    EXPECT_EQ(awaited(StatDashboardService::getDashboardById(id)).response->name, "Avant")
        << "the first save stored the name it sent";
    EXPECT_EQ(page->nameLabel()->text(), "Pendant");
    EXPECT_TRUE(n->hasUnsavedChanges()) << "the name is still to save";
    ASSERT_TRUE(page->saveButton()->isVisible()) << "still in edit mode";
    click(page->saveButton());
    // The first answer left edit mode on, so its end marks the second save as done.
    ASSERT_TRUE(waitUntil([&] { return !n->saving() && !n->editMode(); }, 10s));
    EXPECT_EQ(awaited(StatDashboardService::getDashboardById(id)).response->name, "Pendant");
    EXPECT_FALSE(n->hasUnsavedChanges());
}

// Without the mouse: Tab to the dashboard's name, Space opens it for typing,
// Enter commits it and leaves the keys on the name, Tab on to "Sauvegarder"
// and Space store it.
TEST_F(StatDashboardWalk, TheNameIsTypedAndSavedByTheKeys)
{
    qint64 id = 0;
    StatDashboardPage *page = copyInEditMode("Avant", id);
    ASSERT_NE(page, nullptr);
    StatDashboardNotifier *n = page->notifier();
    // Puts the focus at a known place, from which the stops of Tab to the name are counted.
    page->setFocus(Qt::OtherFocusReason);
    const int toName = zavo::test::tabStopsTo(page->nameLabel());
    ASSERT_GT(toName, 0) << "the name is a stop of Tab";
    zavo::test::ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, toName).key(Qt::Key_Space).pause()
        .key(Qt::Key_A, Qt::ControlModifier)
        .type("Au clavier")
        .key(Qt::Key_Return)
        .pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([page] { return page->nameLabel()->text() == "Au clavier"; }))
        << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), page->nameLabel()) << "the keys are back on the name";
    // Counted again from the name, where Enter left the focus, since the earlier count started
    // from the page.
    const int toSave = zavo::test::tabStopsTo(page->saveButton());
    ASSERT_GT(toSave, 0);
    clerk.keys(Qt::Key_Tab, toSave).key(Qt::Key_Space);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !n->saving() && !n->editMode(); }, 10s));
    EXPECT_EQ(awaited(StatDashboardService::getDashboardById(id)).response->name, "Au clavier");
}

// Without the mouse: Tab to a widget, Ctrl+Down moves it one row, Ctrl+Shift+Down
// makes it one row taller, Ctrl+Left at the first column leaves it there, and
// Tab on to "Sauvegarder" and Space store the place and the size as a drag
// and a resize would.
TEST_F(StatDashboardWalk, AWidgetIsMovedAndResizedByTheKeysAndSaved)
{
    qint64 id = 0;
    StatDashboardPage *page = copyInEditMode("Rangé au clavier", id);
    ASSERT_NE(page, nullptr);
    StatDashboardNotifier *n = page->notifier();
    // A copy, not a reference: it keeps the place and size from before the keys, against which the
    // moved widget is compared.
    StatWidget first = n->widgets().first();
    // Picks the leftmost widget and, in the same column, the highest: of (2, 0), (0, 3) and (0, 0)
    // it takes (0, 0).
    for (const StatWidget &widget : n->widgets())
        if (widget.gridX < first.gridX || (widget.gridX == first.gridX && widget.gridY < first.gridY))
            first = widget;
    // Only at column 0 does Ctrl+Left have nowhere to go.
    ASSERT_EQ(first.gridX, 0) << "the copy has a widget at the first column";
    StatWidgetCard *card = page->grid()->card(first.id);
    ASSERT_NE(card, nullptr);
    page->setFocus(Qt::OtherFocusReason);
    const int toCard = zavo::test::tabStopsTo(card);
    ASSERT_GT(toCard, 0) << "a widget is a stop of Tab in edit mode";
    zavo::test::ClerkTypist clerk(*window);
    clerk.keys(Qt::Key_Tab, toCard).pause()
        .key(Qt::Key_Down, Qt::ControlModifier)
        .key(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier)
        .key(Qt::Key_Left, Qt::ControlModifier)
        .pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    // Waits on the height, which changes after the place; once it is right, the move before it can
    // be checked as well.
    ASSERT_TRUE(waitUntil([&] { return n->widget(first.id)->rowSpan == first.rowSpan + 1; }))
        << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(n->widget(first.id)->gridY, first.gridY + 1);
    EXPECT_EQ(n->widget(first.id)->gridX, 0);
    EXPECT_EQ(n->widget(first.id)->colSpan, first.colSpan);
    EXPECT_FALSE(n->dragWidgetId()) << "no gesture left under way";
    EXPECT_EQ(QApplication::focusWidget(), card) << "the keys stay on the widget";
    EXPECT_TRUE(n->hasUnsavedChanges()) << "moved, not yet saved, as a drop";

    const int toSave = zavo::test::tabStopsTo(page->saveButton());
    ASSERT_GT(toSave, 0);
    clerk.keys(Qt::Key_Tab, toSave).key(Qt::Key_Space);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !n->saving() && !n->editMode(); }, 10s));
    EXPECT_EQ(card->focusPolicy(), Qt::NoFocus) << "out of edit mode, a widget is no stop";
    const auto stored = awaited(StatDashboardService::getDashboardById(id)).response;
    ASSERT_TRUE(stored);
    // The stored widget is matched by its title, the first of that title if there were two.
    const auto kept = std::find_if(stored->widgets.cbegin(), stored->widgets.cend(),
                                   [&](const StatWidget &w) { return w.title == first.title; });
    ASSERT_NE(kept, stored->widgets.cend());
    EXPECT_EQ(kept->gridX, 0);
    EXPECT_EQ(kept->gridY, first.gridY + 1);
    EXPECT_EQ(kept->rowSpan, first.rowSpan + 1);
    EXPECT_EQ(kept->colSpan, first.colSpan);
}

// A name typed past what the server keeps stops at its limit in the field, so
// the save stores it as the field shows it instead of being refused.
TEST_F(StatDashboardWalk, ANameTypedPastItsLimitIsSavedAsTheFieldHoldsIt)
{
    qint64 id = 0;
    StatDashboardPage *page = copyInEditMode("Avant", id);
    ASSERT_NE(page, nullptr);
    StatDashboardNotifier *n = page->notifier();
    // 28 characters eight times are 224, which is 24 more than the 200 kept. The cut falls four
    // letters into the eighth repeat, at "Chif", so the kept name does not end in a space that
    // trimming could take away.
    const QString typed = QStringLiteral("Chiffre d'affaires régional ").repeated(8);
    const QString kept = typed.left(200);
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("on the name", [page] { click(page->nameLabel()); })
        .pause()
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(typed)
        .key(Qt::Key_Return);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(page->nameLabel()->text(), kept);
    click(page->saveButton());
    // Waits for any toast, not for the one of success, so that a refusal fails on the next line
    // with its own title instead of running out the time.
    ASSERT_TRUE(waitUntil([&] { return !n->saving() && !newestToast().isEmpty(); }, 10s));
    EXPECT_EQ(newestToast(), "Tableau enregistré");
    EXPECT_EQ(awaited(StatDashboardService::getDashboardById(id)).response->name, kept);
    EXPECT_FALSE(n->hasUnsavedChanges());
}

// A folder opened and left at a clerk's pace before its lists came: the late
// lists of the folder left are not shown as those of the root gone back to.
TEST_F(StatDashboardWalk, AFolderLeftBeforeItsListsCameLeavesTheRootAsRead)
{
    router()->go("/stat");
    StatListPage *list = home();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(card(list, "Lignes de vente"), nullptr) << "a dashboard filed at the root";
    // Taken while the root is freshly read, to be compared once the late lists are in.
    const QString rootCaption = card(list, "Ventes")->caption();
    // Set after the root was read, so the one delayed list is the folder's. The root's, asked
    // later, is not held back, and the two answers can arrive in the reverse of the order they
    // were asked in.
    admin("/_Test/Fault", R"({"path": "/Stat/Dashboard/List", "delayMs": 1500, "count": 1})");
    // Both recorders start here, so the root's first reading is not among what they count.
    const RecordingClient sent;
    const AnsweredReads answered;
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("into Ventes", [&] { click(card(list, "Ventes")); })
        .pause()
        .act("back to the root", [&] { click(list->breadcrumbChips().first()); });
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !list->notifier()->isLoading() && card(list, "Lignes de vente"); }, 10s));
    const QString lists = QStringLiteral("/Stat/Dashboard/List");
    // At least two requests, the folder's and the root's, and as many answers as requests. Without
    // this the test could end before the late lists came and pass without having met them.
    ASSERT_TRUE(waitUntil([&] { return sent.to(lists).size() >= 2 && answered.to(lists) == sent.to(lists).size(); }, 10s))
        << "the folder's late lists came";
    zavo::test::processEventsFor(300ms); // and what waited on them ran
    // No folder id means the list stands at the root.
    EXPECT_FALSE(list->notifier()->currentFolderId());
    EXPECT_NE(card(list, "Lignes de vente"), nullptr) << "the root's dashboard is still shown";
    ASSERT_NE(card(list, "Ventes"), nullptr);
    EXPECT_EQ(card(list, "Ventes")->caption(), rootCaption);
}

} // namespace
} // namespace zavo::testing
