/*
 * Opens the day's deliveries in a signed-in shell on a server with a fixed date, and lets a test
 * compare what the page shows with what the server has stored. A test starts with openToday, then
 * calls settled after each action that reloads the page, before it reads the rows; the stored side
 * is asked afresh from the server at each call. Dialogs are looked for in the top modal layer, so
 * a dialog underneath is not found. The map's tile address is an override shared by the process,
 * set on opening and removed in TearDown.
 */
#pragma once

// The fixture of the day's deliveries walks: the local server at a Tuesday on
// which both rounds run, the page opened on it, its runs and orders read back.
#include "clerk_typist.h"
#include "components/calendar_overlay.h"
#include "components/data_list/reorder/data_list_reorder.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/small/read_failure_panel.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_tile_map.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "main_app.h"
#include "pages/delivery/delivery_report_dialog.h"
#include "pages/delivery/delivery_report_photos.h"
#include "pages/delivery/delivery_today_page.h"
#include "pages/delivery/delivery_transfer_view.h"
#include "services/delivery/delivery_service.h"
#include "services/geo/geo_settings.h"
#include "services/geo/map_tile_loader.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_zoomable_image.h"
#include "typed_ahead_rest.h"
#include "widgets/theme_toggler.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace zavo::testing::delivery_walk {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// A Tuesday, on which both rounds run; the afternoon one runs on Tuesdays
// and Thursdays only.
inline const QDateTime kTuesday(QDate(2026, 12, 15), QTime(10, 0));

// The server is started once per suite, and a derived class is a suite of its own. Tests of one
// class therefore see each other's changes, while a test that needs untouched orders derives an
// empty class to get a fresh server.
class DeliveryTodayWalk : public HostedAppTest
{
protected:
    static void SetUpTestSuite() { startServerAt(kTuesday); }

    void TearDown() override
    {
        // Back to the light theme for the next test, while the window still has its top bar. There
        // is none when the sign-in failed.
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        // The override is static and would outlive this test.
        GeoSettings::setOverride(std::nullopt);
        HostedAppTest::TearDown();
    }

    // The page on "/delivery/today" once its runs and orders are shown.
    DeliveryTodayPage *openToday(const QString &login = QStringLiteral("admin"))
    {
        // A fatal failure inside the call returns from that call alone, so it has to be asked for
        // here before going on.
        startSignedInShell(login, login);
        if (HasFatalFailure())
            return nullptr;
        // The report's map reads the local server's stand-in tiles.
        GeoSettings geo = GeoSettings::current();
        // Changes a copy of the current settings, so the others stay as they are. The server's
        // address is known only once it runs.
        geo.tileServer = m_server->baseUrl() + QStringLiteral("/_Geo/tiles");
        GeoSettings::setOverride(geo);
        router()->go("/delivery/today");
        DeliveryTodayPage *today = nullptr;
        // Looked up again at each poll, because the shell's page may not be there yet or may
        // change. The deliveries page can be a child of the shell's page or that page itself.
        const bool shown = waitUntil([&] {
            QWidget *current = router()->currentShellPage();
            today = current ? current->findChild<DeliveryTodayPage *>() : nullptr;
            if (!today)
                today = qobject_cast<DeliveryTodayPage *>(current);
            return today && today->isVisible() && !today->isLoading();
        });
        EXPECT_TRUE(shown) << "today's deliveries, not shown with their runs within 5 s";
        // The && keeps settled from being called with a null page.
        const bool ordersShown = shown && settled(today);
        // Silent when the page never showed, so one failure is not told twice.
        EXPECT_TRUE(!shown || ordersShown) << "today's orders, still loading after 10 s";
        return ordersShown ? today : nullptr;
    }
    // The run's orders holding the keys, as the clerk leaves them before he types.
    static bool ordersHoldTheKeys(DeliveryTodayPage *today)
    {
        ZavoDataListView *table = today->ordersList()->table();
        // The focus is asked for at each poll, not once: if something takes it while the page
        // comes to rest, the next poll takes it back.
        return waitUntil([&] {
            table->setFocus(Qt::TabFocusReason);
            return table->hasFocus() && atRest();
        });
    }
    // What the runs panel shows while the day's runs cannot be read.
    static ReadFailurePanel *runsUnread(DeliveryTodayPage *today)
    {
        // Hidden panels are found too: a caller must also check isVisible.
        return today->findChild<ReadFailurePanel *>(QStringLiteral("todayRunsUnread"));
    }
    // True once the page and its list have finished loading and no stop move is under way. Without
    // the last condition a test could read the rows, or send the next Ctrl+Up, before the server
    // had answered the move. The handler is null for a user who may not reorder, which counts as
    // not busy.
    static bool settled(DeliveryTodayPage *today)
    {
        return waitUntil(
            [today] {
                ZavoDataListBase *list = today->ordersList();
                return !today->isLoading() && list && list->isInitialized() && !list->isLoading()
                       && !(list->reorderHandler() && list->reorderHandler()->isBusy());
            },
            10s);
    }
    // In the order shown, so an index here is the item index that the list's model uses.
    static QList<DeliveryRoundInstanceOrder> rows(DeliveryTodayPage *today)
    {
        return today->ordersList() ? today->ordersList()->getPageItems()
                                   : QList<DeliveryRoundInstanceOrder>();
    }
    // Keeps the order of the rows, so comparing two results compares the stop order as well as the
    // orders themselves.
    static QList<qint64> headerIds(const QList<DeliveryRoundInstanceOrder> &list)
    {
        QList<qint64> ids;
        for (const auto &row : list)
            ids.append(row.headerId);
        return ids;
    }
    // A default-built run when none has the code.
    static DeliveryRoundInstance runOf(DeliveryTodayPage *today, const QString &code)
    {
        for (const auto &instance : today->instances())
            if (instance.deliveryRoundCode == code)
                return instance;
        return {};
    }
    // A click on the report (0), open (1) or transfer (2) icon of the row showing `log`.
    static void clickRowAction(DeliveryTodayPage *today,
                               const DeliveryRoundInstanceOrder &log,
                               int action)
    {
        // The model's rows are not the items one for one: only main rows stand for an order, and
        // each names its item. Hence the search by headerId instead of using the item's index as
        // the row.
        ZavoDataListModel *model = today->ordersList()->model();
        const auto items = rows(today);
        // -1 stays when nothing matches and fails the assertions below, before any click.
        int row = -1, column = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->row(r).isMain() && items.value(model->row(r).item).headerId == log.headerId)
                row = r;
        // The actions follow each other from page column 7: transfer, action 2, is page column 9.
        // The model's own column number can differ, so it is searched for.
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).kind == ZavoDataListModel::ColumnKind::page
                && model->column(c).pageColumn == 7 + action)
                column = c;
        ASSERT_GE(row, 0);
        ASSERT_GE(column, 0);
        QTableView *table = today->ordersList()->table();
        // Scrolled to first, since a cell out of view has its rectangle outside the viewport and
        // the click would miss it. The click goes to the viewport, which is where an item view
        // takes its mouse events.
        table->scrollTo(model->index(row, column));
        QTest::mouseClick(table->viewport(),
                          Qt::LeftButton,
                          {},
                          table->visualRect(model->index(row, column)).center());
    }
    // The first match in the order shown. An empty `status` finds an order still to deliver.
    static std::optional<DeliveryRoundInstanceOrder> rowWith(DeliveryTodayPage *today,
                                                             const QString &status)
    {
        for (const auto &row : rows(today))
            if (row.status == status)
                return row;
        return std::nullopt;
    }
    QList<DeliveryRoundInstanceOrder> storedRows(qint64 instanceId)
    {
        // Orders transferred away are left out, so a moved order disappears from its old run and
        // appears in the new one. Only the first page is read.
        DeliveryRoundInstanceOrderFilter filter;
        filter.page = 1;
        filter.instanceId = instanceId;
        filter.includeAllInstanceOrders = true;
        filter.showTransferred = false;
        const auto reply = awaited(DeliveryService::searchOrderLogs(filter));
        return reply.response ? reply.response->dataList : QList<DeliveryRoundInstanceOrder>();
    }
    // Nothing is returned both when the day has no such run and when the read fails. Noon keeps
    // the date the same under a time zone shift of less than twelve hours; midnight at UTC+2 would
    // fall on the day before.
    std::optional<DeliveryRoundInstance> storedRun(const QDate &day, const QString &code)
    {
        const auto reply = awaited(
            DeliveryService::searchInstances(ZavoDateTime::fromQDateTime(
                                                 QDateTime(day, QTime(12, 0))),
                                             false));
        if (reply.response)
            for (const auto &run : reply.response->dataList)
                if (run.deliveryRoundCode == code)
                    return run;
        return std::nullopt;
    }
    // Once its files and every photo have come.
    static bool reportSettled(DeliveryReportView *report)
    {
        return waitUntil(
            [report] {
                if (report->isLoading())
                    return false;
                // A photo that has come but is not yet laid out still counts as pending. A tile
                // that has stopped loading without an image does not hold up the wait.
                for (const DeliveryReportPhotoTile *tile : report->photoTiles())
                    if (tile->isLoading() || (tile->hasImage() && !tile->isVisible()))
                        return false;
                return true;
            },
            10s);
    }
    // The shown T in the dialog on top, now (null when there is none).
    template<class T>
    T *onTop() const
    {
        // Does not wait. Only the first T found in the layer is looked at, so a hidden one ahead
        // of a shown one gives null.
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        T *found = layer ? layer->findChild<T *>() : nullptr;
        return found && found->isVisible() ? found : nullptr;
    }
    // The same, waited for (null when it never shows).
    template<class T>
    T *inDialog()
    {
        // Filled by the last poll and returned as it stands. The failure is recorded without
        // stopping the test, as a function that returns a value cannot use ASSERT, so callers
        // check for null.
        T *found = nullptr;
        const bool shown = waitUntil([&] { return (found = onTop<T>()) != nullptr; });
        EXPECT_TRUE(shown) << "no " << T::staticMetaObject.className()
                           << " shown in the dialog on top within 5 s";
        return found;
    }
    QString dialogTitle() const
    {
        // Empty when no dialog is open or its layer has no such header.
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        auto *header = layer ? layer->findChild<ZavoDialogModalHeader *>() : nullptr;
        return header ? header->title() : QString();
    }
    void closeDialogs()
    {
        // Closes transfer dialogs from the top down and stops at the first layer that is not one.
        // Each pass must change the top layer or return, so a dialog that refuses to close cannot
        // make this loop endless.
        while (ModalLayer *layer = ModalLayer::topLayer(window.get())) {
            auto *view = layer->findChild<DeliveryTransferView *>();
            if (!view)
                return;
            click(view->cancelButton());
            if (!waitUntil([&] { return ModalLayer::topLayer(window.get()) != layer; })) {
                ADD_FAILURE() << "the transfer dialog, still open 5 s after its cancel button";
                return;
            }
        }
    }
    QString newestToast() const
    {
        // The newest notification is the first in the list; empty when there is none.
        ToastHost *host = ToastHost::existing(window.get());
        return host && !host->toasts().isEmpty() ? host->toasts().first()->title() : QString();
    }
    ::testing::AssertionResult toastSays(const QString &text)
    {
        // Polled, as the notification may come after the answer that ended the last wait. On
        // failure the text that was there instead is reported.
        if (waitUntil([&] { return newestToast() == text; }, 10s))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the newest notification reads: " << newestToast().toStdString();
    }
    // The transfer dialog of `log`, with `roundIndex` chosen and `day` picked in its calendar.
    DeliveryTransferView *transferDialog(DeliveryTodayPage *today,
                                         const DeliveryRoundInstanceOrder &log,
                                         int roundIndex,
                                         const QDate &day)
    {
        // Action 2 is the transfer icon.
        clickRowAction(today, log, 2);
        auto *view = inDialog<DeliveryTransferView>();
        if (!view)
            return nullptr;
        // An index in the field's list of rounds, not a round's id: the tests pass 1 for the
        // afternoon round.
        view->roundField()->choose(roundIndex);
        const ::testing::AssertionResult chosen = chooseDay(view, day);
        EXPECT_TRUE(chosen);
        return chosen ? view : nullptr;
    }
    // The transfer's calendar opened, `day` picked in it, and the calendar closed.
    ::testing::AssertionResult chooseDay(DeliveryTransferView *view, const QDate &day)
    {
        click(view->dateButton());
        // Searched for from the window, not from the dialog's view.
        ZavoCalendarOverlay *calendar = nullptr;
        if (!waitUntil(
                [&] { return (calendar = window->findChild<ZavoCalendarOverlay *>()) != nullptr; }))
            return ::testing::AssertionFailure() << "the calendar never opened";
        calendar->choose(day);
        // The wait for it to go matters when days are picked one after another: the next call
        // would otherwise find this calendar instead of its own.
        if (!waitUntil([&] { return window->findChild<ZavoCalendarOverlay *>() == nullptr; }))
            return ::testing::AssertionFailure()
                   << "the calendar, still open after " << day.toString(Qt::ISODate).toStdString()
                   << " was picked";
        return ::testing::AssertionSuccess();
    }
    // Strictly after today: from Tuesday the 15th, Friday gives the 18th and Tuesday gives the
    // 22nd, never the 15th.
    static QDate next(Qt::DayOfWeek weekday)
    {
        QDate day = ClientClock::today().addDays(1);
        while (day.dayOfWeek() != weekday)
            day = day.addDays(1);
        return day;
    }
};

} // namespace zavo::testing::delivery_walk
