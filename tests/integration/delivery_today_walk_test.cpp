// The day's deliveries against the local server, as the dispatcher meets
// them: today's runs of both rounds, the morning run in stop order, a stop
// dragged to the top and kept, the driver and vehicle changed, an order
// moved to a round on a day it does not run, a batch that leaves the
// delivered order out; and the faults: a failed run load, a refusal of the
// server, an expired sign-in during a transfer. With ZAVO_SCREENSHOT_DIR
// set, the page and both dialogs are saved in both themes.
#include "delivery_today_walk.h"

namespace zavo::testing {
namespace {

using delivery_walk::DeliveryTodayWalk;
using namespace std::chrono_literals;
using zavo::test::waitUntil;

TEST_F(DeliveryTodayWalk, TheMorningRunIsPutInStopOrderAndReassigned)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(today->instances().size(), 2);
    EXPECT_EQ(today->selectedEntry(), 0);
    EXPECT_EQ(today->ordersTitle()->text(), "All rounds");
    EXPECT_FALSE(today->routeSheetButton()->isVisible());
    const DeliveryRoundInstance morning = runOf(today, "R1");
    const DeliveryRoundInstance afternoon = runOf(today, "R2");
    EXPECT_EQ(morning.status, "IN_PROGRESS");
    EXPECT_EQ(rows(today).size(), morning.ordersCount + afternoon.ordersCount);
    for (const auto &row : rows(today))
        EXPECT_TRUE(row.roundCode == "R1" || row.roundCode == "R2");
    // Rows and cards of one round share its colour; the two rounds differ.
    EXPECT_NE(today->roundColourFor(QStringLiteral("R1")), today->roundColourFor(QStringLiteral("R2")));
    bothThemesByToggler("delivery_today_all_rounds");

    click(today->findChild<QWidget *>(QStringLiteral("todayRun%1").arg(morning.id)));
    ASSERT_TRUE(settled(today));
    EXPECT_EQ(today->selectedEntry(), morning.id);
    EXPECT_EQ(today->ordersTitle()->text(), "Tournée du matin — Marc Lefevre");
    EXPECT_TRUE(today->routeSheetButton()->isVisible());
    const QList<qint64> before = headerIds(rows(today));
    ASSERT_GE(before.size(), 4);
    EXPECT_EQ(before, headerIds(storedRows(morning.id)));
    EXPECT_TRUE(rowWith(today, "DELIVERED"));
    bothThemesByToggler("delivery_today_run");

    // A stop order answered without the run's orders kept nothing: told, the list as stored.
    answerUnmadeOnce("/Delivery/Instance/Order/UpdateOrder", "null");
    today->ordersList()->setHighlight(2);
    QTest::keyClick(today->ordersList()->table(), Qt::Key_Up, Qt::ControlModifier);
    ASSERT_TRUE(settled(today));
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(headerIds(storedRows(morning.id)), before);
    ASSERT_TRUE(waitUntil([&] { return headerIds(rows(today)) == before; }));
    dismissToasts();

    // The third order dragged to the top, with the keyboard's drag, is kept.
    today->ordersList()->setHighlight(2);
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(today->ordersList()->table(), Qt::Key_Up, Qt::ControlModifier);
        ASSERT_TRUE(settled(today));
    }
    const QList<qint64> moved = QList<qint64>{before[2], before[0], before[1]} + before.mid(3);
    ASSERT_TRUE(waitUntil([&] { return headerIds(rows(today)) == moved; }));
    EXPECT_EQ(headerIds(storedRows(morning.id)), moved);
    click(today->findChild<QWidget *>(QStringLiteral("todayAllRounds")));
    ASSERT_TRUE(settled(today));
    click(today->findChild<QWidget *>(QStringLiteral("todayRun%1").arg(morning.id)));
    ASSERT_TRUE(settled(today));
    EXPECT_EQ(headerIds(rows(today)), moved);

    // The delivered order's report, and its delivery proof.
    // A delivered order moves no more: its transfer icon does nothing.
    clickRowAction(today, *rowWith(today, "DELIVERED"), 2);
    QTest::qWait(200);
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);
    clickRowAction(today, *rowWith(today, "DELIVERED"), 0);
    auto *report = inDialog<DeliveryReportView>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(dialogTitle(), "Delivery declaration");
    ASSERT_TRUE(reportSettled(report));
    const QStringList shown = report->shownTexts();
    for (const char *text : {"Delivered", "Marc Lefevre", "Tournée du matin", "47.8736, -3.9189",
                             "Signatory : Claire Martin", "Livré au quai de réception", "Submission position",
                             "Attached photos"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " in " << shown.join(" | ").toStdString();
    // The signature, both photos and the map on the position, with the local tiles.
    EXPECT_TRUE(waitUntil([&] {
        auto *signature = report->findChild<QLabel *>("signatureImage");
        return signature && signature->isVisible();
    }));
    EXPECT_TRUE(QImage::fromData(report->signature()).width() > 0);
    ASSERT_EQ(report->photoFiles().size(), 2);
    const QList<DeliveryReportPhotoTile *> tiles = report->photoTiles();
    ASSERT_EQ(tiles.size(), 2);
    for (const DeliveryReportPhotoTile *tile : tiles) {
        EXPECT_TRUE(tile->hasImage() && tile->isVisible());
        EXPECT_EQ(tile->size(), QSize(88, 88));
    }
    ASSERT_NE(report->map(), nullptr);
    ASSERT_TRUE(report->map()->marker());
    EXPECT_NEAR(report->map()->marker()->latitude, 47.8736, 1e-4);
    EXPECT_NEAR(report->map()->center().longitude, -3.9189, 1e-4);
    EXPECT_EQ(report->map()->zoom(), 15);
    ASSERT_TRUE(waitUntil([&] { return report->map()->loader()->requestsSent() > 0; }));
    zavo::test::processEventsFor(500ms);
    bothThemesByToggler("delivery_today_report_delivered");

    // One photo full screen, zoomed in, then closed.
    click(tiles[0]);
    auto *fullscreen = inDialog<DeliveryPhotoFullscreen>();
    ASSERT_NE(fullscreen, nullptr);
    EXPECT_EQ(fullscreen->viewer()->image().size(), QSize(480, 360));
    EXPECT_GT(fullscreen->width(), window->width() / 2);
    const QPointF middle = QRectF(fullscreen->viewer()->rect()).center();
    fullscreen->viewer()->zoomAt(2.0, middle);
    EXPECT_DOUBLE_EQ(fullscreen->viewer()->zoom(), 2.0);
    EXPECT_GT(fullscreen->viewer()->imageRect().width(), fullscreen->viewer()->width());
    bothThemesByToggler("delivery_today_report_photo");
    click(fullscreen->closeButton());
    ASSERT_TRUE(waitUntil([&] { return onTop<DeliveryReportView>() == report; }));
    click(report->printButton());
    ZavoPdfPreview *proof = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (proof = onTop<ZavoPdfPreview>()) != nullptr; }, 15s));
    EXPECT_TRUE(dialogTitle().startsWith("Preuve de livraison - VE"));
    DialogHelper::close(proof);
    ASSERT_TRUE(waitUntil([&] { return onTop<DeliveryReportView>() == report; }));
    DialogHelper::close(report);
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) == nullptr; }));
    for (const auto &row : rows(today))
        if (row.reason == "REFUSED") {
            today->openReport(row);
            report = inDialog<DeliveryReportView>();
            ASSERT_NE(report, nullptr);
            EXPECT_TRUE(report->shownTexts().contains("Partial delivery refusal"));
            EXPECT_TRUE(report->shownTexts().contains("2 refused lines"));
            ASSERT_TRUE(reportSettled(report));
            // One group of photos per refused line, captioned with its article.
            ASSERT_EQ(report->detailPhotoFiles().size(), 2);
            EXPECT_TRUE(report->shownTexts().contains("Photos per refused article"));
            for (const auto &[detailId, photos] : report->detailPhotoFiles()) {
                EXPECT_EQ(photos.size(), 1);
                EXPECT_TRUE(report->shownTexts().contains(DeliveryReportView::detailCaption(row, detailId)));
            }
            EXPECT_TRUE(report->photoFiles().isEmpty());
            EXPECT_EQ(report->photoTiles().size(), 2);
            zavo::test::processEventsFor(500ms);
            bothThemesByToggler("delivery_today_report_refused");
            DialogHelper::close(report);
            ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) == nullptr; }));
        }

    // The route sheet of the run, in its preview.
    click(today->routeSheetButton());
    ZavoPdfPreview *preview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (preview = onTop<ZavoPdfPreview>()) != nullptr; }, 15s));
    EXPECT_EQ(dialogTitle(), "Route sheet - Tournée du matin");
    EXPECT_TRUE(preview->content().startsWith("%PDF"));
    DialogHelper::close(preview);
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) == nullptr; }));

    // An assignment answered without the run changed nothing: told, the run keeps its vehicle.
    const std::optional<QString> vehicleBefore = storedRun(ClientClock::today(), "R1")->vehicleName;
    today->showEditInstanceDialog(morning);
    ASSERT_NE(inDialog<ZavoTextFormSelector>(), nullptr);
    pick(ModalLayer::topLayer(window.get())->findChild<ZavoTextFormSelector *>("assignmentVehicle"), "VU35");
    answerUnmadeOnce("/Delivery/Instance/Update", "null");
    click(ModalLayer::topLayer(window.get())->findChild<QPushButton *>("assignmentSave"));
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(storedRun(ClientClock::today(), "R1")->vehicleName, vehicleBefore);
    EXPECT_NE(newestToast(), "Assignment updated");

    // The morning run goes out with the small van.
    today->showEditInstanceDialog(morning);
    auto *vehicle = inDialog<ZavoTextFormSelector>();
    ASSERT_NE(vehicle, nullptr);
    vehicle = ModalLayer::topLayer(window.get())->findChild<ZavoTextFormSelector *>("assignmentVehicle");
    pick(vehicle, "VU35");
    click(ModalLayer::topLayer(window.get())->findChild<QPushButton *>("assignmentSave"));
    ASSERT_TRUE(toastSays("Assignment updated"));
    ASSERT_TRUE(settled(today));
    EXPECT_EQ(runOf(today, "R1").vehicleId, 2);
    EXPECT_EQ(storedRun(ClientClock::today(), "R1")->vehicleName, "Fourgon frigorifique 3,5 t");
    EXPECT_EQ(today->selectedEntry(), 0);
}

// A server of its own: the walk moves the morning run's order still to
// deliver, which the suite's other walks may have moved first.
class DeliveryTransfersWalk : public DeliveryTodayWalk
{
protected:
    // The morning run shown, and its order still to deliver.
    std::optional<DeliveryRoundInstanceOrder> morningOrderToDeliver(DeliveryTodayPage *today)
    {
        const DeliveryRoundInstance morning = runOf(today, "R1");
        click(today->findChild<QWidget *>(QStringLiteral("todayRun%1").arg(morning.id)));
        EXPECT_TRUE(settled(today));
        return rowWith(today, "");
    }
};

TEST_F(DeliveryTransfersWalk, OrdersMoveToAnotherRoundAndDayAndTheDeliveredOneStays)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);
    const auto pending = morningOrderToDeliver(today);
    ASSERT_TRUE(pending);
    const QDate friday = next(Qt::Friday); // the afternoon round does not run then
    ASSERT_EQ(friday, QDate(2026, 12, 18));

    DeliveryTransferView *view = transferDialog(today, *pending, 1, friday);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dialogTitle(), "Transfer order");
    EXPECT_TRUE(view->warning()->isVisibleTo(view));
    EXPECT_TRUE(view->warning()->text().startsWith("The selected date (Friday 18/12/2026)"));
    EXPECT_TRUE(view->transferButton()->isEnabled());
    bothThemesByToggler("delivery_today_transfer_dialog");
    QSignalSpy finished(today, &DeliveryTodayPage::transferFinished);
    click(view->transferButton());
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 10s));
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_EQ(newestToast(), "Order transferred to Tournée de l'après-midi on " + friday.toString("dd/MM/yyyy"));
    const auto target = storedRun(friday, "R2");
    ASSERT_TRUE(target);
    EXPECT_EQ(headerIds(storedRows(target->id)), QList<qint64>{pending->headerId});
    ASSERT_TRUE(settled(today));
    EXPECT_FALSE(headerIds(rows(today)).contains(pending->headerId));

    // Three ticked, one of them delivered: two move.
    click(today->selectionButton());
    ASSERT_TRUE(settled(today));
    EXPECT_TRUE(today->batchButton()->isVisible());
    QList<DeliveryRoundInstanceOrder> ticked{*rowWith(today, "DELIVERED")};
    for (const auto &row : rows(today))
        if (row.status == "NOT_DELIVERED")
            ticked.append(row);
    ASSERT_EQ(ticked.size(), 3);
    today->ordersController().setSelectedItems(ticked);
    bothThemesByToggler("delivery_today_selection");
    click(today->batchButton());
    view = inDialog<DeliveryTransferView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dialogTitle(), "Transfer 2 order(s)");
    view->roundField()->choose(1);
    // The afternoon round runs today, a Tuesday, but not on the Wednesday after.
    EXPECT_FALSE(view->warning()->isVisibleTo(view));
    const QDate wednesday = next(Qt::Wednesday);
    ASSERT_TRUE(chooseDay(view, wednesday));
    EXPECT_TRUE(view->warning()->isVisibleTo(view));
    EXPECT_TRUE(view->warning()->text().startsWith("The selected date (Wednesday 16/12/2026)"))
        << view->warning()->text().toStdString();
    ASSERT_TRUE(chooseDay(view, next(Qt::Thursday)));
    EXPECT_FALSE(view->warning()->isVisibleTo(view));
    ASSERT_TRUE(chooseDay(view, ClientClock::today()));
    EXPECT_FALSE(view->warning()->isVisibleTo(view));
    bothThemesByToggler("delivery_today_batch_dialog");
    click(view->transferButton());
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }, 10s));
    EXPECT_TRUE(finished[1][0].toBool());
    EXPECT_EQ(newestToast(),
              "2 order(s) transferred to Tournée de l'après-midi on " + ClientClock::today().toString("dd/MM/yyyy"));
    EXPECT_FALSE(today->selectionMode());
    ASSERT_TRUE(settled(today));
    const QList<qint64> afternoon = headerIds(storedRows(storedRun(ClientClock::today(), "R2")->id));
    EXPECT_TRUE(afternoon.contains(ticked[1].headerId));
    EXPECT_TRUE(afternoon.contains(ticked[2].headerId));
    EXPECT_FALSE(afternoon.contains(ticked[0].headerId));
}

TEST_F(DeliveryTodayWalk, FailuresAreShownAndAnExpiredSignInAsksToSignInAgain)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);

    // A failed load is not a day without rounds.
    admin("/_Test/Fault", R"({"path": "/Delivery/Instance/Search", "status": 500, "count": 1})");
    today->pickDate(QDateTime(ClientClock::today().addDays(1), QTime(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return !today->isLoading(); }, 10s));
    ReadFailurePanel *unread = runsUnread(today);
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->isVisible());
    auto *reason = today->findChild<QLabel *>(QStringLiteral("todayRunsFailureReason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), "Injected failure.");
    EXPECT_FALSE(today->runsMessage()->isVisible());
    EXPECT_FALSE(today->selectedEntry());
    deleteFaults();
    today->pickDate(QDateTime(ClientClock::today(), QTime(0, 0)));
    ASSERT_TRUE(settled(today));
    ASSERT_EQ(today->instances().size(), 2);

    // Delivered meanwhile: the server refuses the transfer and the page says so.
    const auto pending = rowWith(today, "");
    ASSERT_TRUE(pending);
    admin("/_Test/Delivery/Log",
          QByteArray("{\"headerId\": ") + QByteArray::number(pending->headerId)
              + ", \"status\": \"DELIVERED\", \"signerName\": \"Jean Roux\"}");
    QSignalSpy finished(today, &DeliveryTodayPage::transferFinished);
    DeliveryTransferView *view = transferDialog(today, *pending, 1, ClientClock::today());
    ASSERT_NE(view, nullptr);
    click(view->transferButton());
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 10s));
    EXPECT_FALSE(finished[0][0].toBool());
    EXPECT_TRUE(toastSays("The document is already delivered."));

    // An expired sign-in during a transfer brings the sign-in prompt.
    std::optional<DeliveryRoundInstanceOrder> other;
    for (const auto &row : rows(today))
        if (row.status.isEmpty() && row.headerId != pending->headerId)
            other = row;
    ASSERT_TRUE(other);

    // A batch answer without a count says nothing moved: the selection stays.
    click(today->selectionButton());
    ASSERT_TRUE(settled(today));
    today->ordersController().setSelectedItems({*other});
    admin("/_Test/Fault",
          R"({"path": "/Delivery/Instance/Order/TransferBatch", "status": 200, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":null}"})");
    click(today->batchButton());
    view = inDialog<DeliveryTransferView>();
    ASSERT_NE(view, nullptr);
    view->roundField()->choose(1);
    click(view->transferButton());
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }, 10s));
    EXPECT_FALSE(finished[1][0].toBool());
    EXPECT_TRUE(toastSays("Transfer failed"));
    for (const auto *toast : ToastHost::existing(window.get())->toasts())
        EXPECT_FALSE(toast->title().contains("transferred to")) << toast->title().toStdString();
    EXPECT_TRUE(today->selectionMode());
    ASSERT_TRUE(today->ordersController().getSelectedItems());
    ASSERT_EQ(today->ordersController().getSelectedItems()->size(), 1);
    EXPECT_EQ(today->ordersController().getSelectedItems()->first().headerId, other->headerId);
    deleteFaults();

    admin("/_Test/Fault",
          R"({"path": "/Delivery/Instance/Order/Transfer", "status": 401, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})");
    view = transferDialog(today, *other, 1, ClientClock::today());
    ASSERT_NE(view, nullptr);
    click(view->transferButton());
    ASSERT_TRUE(waitUntil([] { return app::sessionExpiryInProgress(); }, 10s));
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 3; }, 10s));
    EXPECT_FALSE(finished[2][0].toBool());
    deleteFaults();
    EXPECT_NE(newestToast(), "Token expired.");
}

} // namespace
} // namespace zavo::testing

namespace zavo::testing {
namespace {

// marc delivers the runs; changing them is the dispatcher's: his day shows
// the runs and their orders, with their reports and documents, and offers no
// assignment, transfer, selection or new stop order, which the server would
// refuse him.
TEST_F(DeliveryTodayWalk, TheDriverIsOfferedNoChangeOfTheRuns)
{
    DeliveryTodayPage *today = openToday(QStringLiteral("marc"));
    ASSERT_NE(today, nullptr);
    EXPECT_FALSE(today->mayDispatch());
    ASSERT_EQ(today->instances().size(), 2);
    const DeliveryRoundInstance morning = runOf(today, "R1");
    click(today->findChild<QWidget *>(QStringLiteral("todayRun%1").arg(morning.id)));
    ASSERT_TRUE(settled(today));
    ASSERT_EQ(today->selectedEntry(), morning.id);
    ASSERT_FALSE(rows(today).isEmpty());
    for (QToolButton *pencil : today->findChildren<QToolButton *>(QStringLiteral("todayRunEdit")))
        EXPECT_FALSE(pencil->isVisible());
    EXPECT_FALSE(today->selectionButton()->isVisible());
    EXPECT_FALSE(today->batchButton()->isVisible());
    EXPECT_TRUE(today->routeSheetButton()->isVisible());
    EXPECT_EQ(today->ordersList()->reorderHandler(), nullptr);
    // Each row ends with its report and its order: no transfer.
    ZavoDataListModel *model = today->ordersList()->model();
    QStringList tips;
    for (int c = 0; c < model->columnCount(); ++c)
        tips << model->index(0, c).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tips.contains(QStringLiteral("Open order"))) << tips.join(" | ").toStdString();
    EXPECT_FALSE(tips.contains(QStringLiteral("Transfer to another round"))) << tips.join(" | ").toStdString();
    // A transfer asked all the same opens nothing.
    today->showTransferDialog(rows(today).first());
    today->showEditInstanceDialog(morning);
    QTest::qWait(200);
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);
}

// On a server of its own: the transfers walk moves the orders this one needs.
class DeliveryRoundsUnreadWalk : public DeliveryTransfersWalk
{};

// Rounds that cannot be read are told as such when an order is to be
// transferred, not as a folder without rounds, and are read at the next try.
TEST_F(DeliveryRoundsUnreadWalk, RoundsThatCannotBeReadAreNotToldAsNone)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);
    const auto pending = morningOrderToDeliver(today);
    ASSERT_TRUE(pending);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Delivery/Round/GetAll", failure);
        dismissToasts();
        today->showTransferDialog(*pending);
        EXPECT_TRUE(toastSays("The rounds could not be read."));
        EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);
        deleteFaults();
        today->showTransferDialog(*pending);
        ASSERT_NE(inDialog<DeliveryTransferView>(), nullptr);
        closeTopDialog();
        ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) == nullptr; }, 10s));
    }
}

// The day's runs that cannot be read are told in place of the cards, not as
// a day without rounds, and "Retry" reads the same day again.
TEST_F(DeliveryTodayWalk, RunsThatCannotBeReadAreToldAndReadAgainFromRetry)
{
    DeliveryTodayPage *today = openToday();
    ASSERT_NE(today, nullptr);
    ASSERT_EQ(today->instances().size(), 2);
    const QDate day = today->selectedDate();
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Delivery/Instance/Search", failure);
        // The switch reads the day's runs again.
        click(today->showTransferredSwitch());
        ASSERT_TRUE(waitUntil([&] { return !today->isLoading(); }, 10s));
        ReadFailurePanel *unread = runsUnread(today);
        ASSERT_NE(unread, nullptr);
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(unread->message(), "The rounds could not be loaded.");
        EXPECT_FALSE(today->runsMessage()->isVisible())
            << today->runsMessage()->text().toStdString();
        EXPECT_TRUE(today->runCards().isEmpty());
        if (failure == ReadFailure::serverError)
            bothThemesByToggler(QStringLiteral("delivery_today_runs_unread"));
        deleteFaults();
        click(unread->retryButton());
        ASSERT_TRUE(settled(today));
        EXPECT_EQ(today->selectedDate(), day);
        EXPECT_EQ(today->instances().size(), 2);
        EXPECT_FALSE(unread->isVisible());
        EXPECT_EQ(today->runCards().size(), 3) << "the all-rounds card and the two runs";
    }
}

} // namespace
} // namespace zavo::testing
