// The supply-input walks of the sale editor: the follow-up dialog of a
// stored line, the fault matrix of a line save, and the document language
// that the sign-in could not read.
#include "sale_supply_input_walk.h"

#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/read_failure_panel.h"
#include "notifier/locale_provider.h"
#include "pages/sale/sale_detail_view/general/sale_general_view.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_palette.h"
#include "services/app_config.h"
#include "services/provisioning/provisioning_service.h"
#include "theme_switch_walk.h"

#include <QScopeGuard>

namespace zavo::testing {
namespace {

// The follow-up of a stored line of the demo order: the card opens the
// dialog, "Reçu" asks for the received quantity, a team and a comment are
// chosen, and "Valider" sends them; the history shows the new events and the
// reopened line the stored values. A refused quantity is marked not saved.
TEST_F(SaleSupplyInputWalk, TheFollowUpDialogSendsTheChangesAndTheHistoryShowsThem)
{
    // Found by its order reference, so neither its id nor its place in the list matters. If
    // nothing matches, the helper records a failure and returns an empty header.
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    // An earlier, confirmed order of the same customer for the order's products.
    const SaleHeader earlier = newDocument(OrderStatusEnum::ordered);
    // Every product of the demo order is sold once on the earlier order, so the sales panel has
    // something to show whichever line the grid puts first.
    for (const SaleDetail &line : serverLines(demo.id)) {
        NewSaleDetail sold;
        sold.headerId = earlier.id;
        sold.productId = line.productId.value_or(0);
        sold.status = QStringLiteral("C");
        sold.box = 2;
        sold.weight = 16;
        sold.priceEntry = 14.5;
        const auto created = awaited(SaleService::createSaleDetail(sold));
        ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    }
    // Confirmed only after all its lines are in, and before the editor opens, because the sales
    // panel fills from the reads that follow the opening.
    const auto confirmed = awaited(SaleService::confirmSale(earlier.id));
    ASSERT_TRUE(confirmed.response.value_or(false)) << confirmed.getErrorMessage().toStdString();
    SaleSupplyInputView *view = openFirstLine(demo.id);
    ASSERT_NE(view, nullptr);
    // waitEditor() waits for the end of the loads without judging it, so the draft's status and
    // the history rows are awaited here. Counting the rows any earlier could give too low a
    // baseline for the "before + 4" check further down.
    ASSERT_TRUE(waitUntil([&] { return view->trackingDraft().status() && view->historyPanel()->rowCount() > 0; }, 10s));
    EXPECT_TRUE(view->statusCard()->tappable());
    EXPECT_EQ(view->statusCard()->subtitleText(), tx("Click to edit the supply tracking", "Cliquer pour modifier le suivi"));
    // The baseline for the submit below: with 6 rows now, the four changed values must bring the
    // list to 10.
    const int before = view->historyPanel()->rowCount();
    EXPECT_EQ(before, 6) << "the demo line holds an event of every kind";
    // The earlier order first, then what the customer bought of the product in the demo's past.
    ASSERT_TRUE(waitUntil([&] { return view->salesPanel()->rowCount() >= 1; }, 10s)) << "the earlier order";
    EXPECT_TRUE(view->salesPanel()->badgeShown());
    // An ASSERT, because first() on an empty list is not allowed two lines below.
    ASSERT_GE(view->customerSales().size(), 1);
    EXPECT_EQ(view->salesPanel()->badgeText(), QString::number(view->customerSales().size()));
    // Identifies the sale by its document header. The earlier order must come before the older
    // sales that the demo data may already hold.
    EXPECT_EQ(view->customerSales().first().header, earlier.header);
    expectWhole(view->historyPanel(), "the editor's history");
    bothThemes(QStringLiteral("sale_supply_input_editor_follow_up"));

    click(view->statusCard());
    SupplyTrackingModal *modal = nullptr;
    // The wait also fills the pointer: the lambda assigns what findChild returns, so `modal` is
    // the live dialog once the wait succeeds. The same pattern is used for every picker and
    // reopened dialog below.
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    // The quantity field opens only with the "RECU" status. This is the closed half of the rule;
    // the open half is checked once that status has been picked.
    EXPECT_FALSE(modal->receivedQuantityField()->isEnabled());
    expectWhole(modal->findChild<SupplyInputHistoryPanel *>(), "the follow-up dialog's history");
    bothThemes(QStringLiteral("sale_supply_tracking_modal"));

    modal->pickStatus();
    SupplyStatusPicker *statuses = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (statuses = window->findChild<SupplyStatusPicker *>()) != nullptr; }));
    bothThemes(QStringLiteral("sale_supply_status_picker"));
    SupplyTapFrame *received = nullptr;
    // Tiles are told apart by their "statusCode" property rather than by their text, so the search
    // does not depend on the label shown.
    for (auto *tile : statuses->findChildren<SupplyTapFrame *>())
        if (tile->property("statusCode") == QStringLiteral("RECU"))
            received = tile;
    ASSERT_NE(received, nullptr);
    QTest::mouseClick(received, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal->receivedQuantityField()->isEnabled(); })) << "Reçu asks for the quantity";
    EXPECT_EQ(modal->statusTileText(), QStringLiteral("Reçu"));
    modal->receivedQuantityField()->setText(QStringLiteral("12"));

    modal->pickTeam();
    SupplyTeamPicker *teams = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (teams = window->findChild<SupplyTeamPicker *>()) != nullptr; }));
    EXPECT_EQ(teams->rows().size(), 3) << "\"Non affectée\" and the two demo teams";
    bothThemes(QStringLiteral("sale_supply_team_picker"));
    // Takes whichever demo team the line does not have: on "Marée" it goes to "Frais et épicerie",
    // otherwise to "Marée". Picking the current team would be no change, and the history would
    // then gain three events instead of four.
    const QString other = modal->teamTileText() == u"Marée" ? QStringLiteral("Frais et épicerie") : QStringLiteral("Marée");
    QWidget *row = nullptr;
    // A row is recognised by the text of one of its labels, and the row widget itself is kept
    // because that is what takes the click.
    for (QWidget *candidate : teams->rows())
        for (QLabel *label : candidate->findChildren<QLabel *>())
            if (label->text() == other)
                row = candidate;
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal->teamTileText() == other; }));
    modal->commentField()->setFocus();
    // Selecting everything first makes the typed text replace a comment the line already has.
    // Otherwise the two would be joined and the exact comparisons below would fail.
    modal->commentField()->multiLineEdit()->selectAll();
    typeText(QStringLiteral("Livre a 7 h"));
    // The tile shows only the team's name while the request carries its id, so the name is looked
    // up in the editor's own list of teams.
    const qint64 otherTeam = [&] {
        for (const PurchasingTeam &team : view->purchasingTeams())
            if (team.name == other)
                return team.id;
        return qint64(0);
    }();
    // Created just before the click, so that the requests counted below are those of this
    // confirmation and not the loads of the editor.
    auto sent = std::make_unique<RecordingClient>();
    click(modal->submitButton());

    // The new rows appear only after the update has been answered and the history read again. The
    // block below can therefore count both requests without waiting further.
    ASSERT_TRUE(waitUntil([&] { return view->historyPanel()->rowCount() == before + 4; }, 10s))
        << "status, team, comment and quantity events";
    {
        // One update, with only what changed.
        const QList<RecordedRequest> updates = sent->to(QStringLiteral("/Provisioning/Line/Update"));
        // An ASSERT, since the next line calls first() on this list.
        ASSERT_EQ(updates.size(), 1);
        const QJsonObject body = updates.first().json();
        EXPECT_EQ(updates.first().verb, "PUT");
        EXPECT_EQ(body.value("teamId").toInteger(), otherTeam);
        EXPECT_EQ(body.value("comment").toString(), "Livre a 7 h");
        EXPECT_EQ(body.value("receivedQuantity").toDouble(), 12.0);
        EXPECT_FALSE(body.value("statusId").isNull());
        // Setting a team and removing one are separate instructions: here teamId carries the new
        // team and clearTeam stays false. The removal near the end of this walk sends the reverse.
        EXPECT_FALSE(body.value("clearTeam").toBool());
        // An untouched field travels as an explicit null. A key left out of the object would read
        // as undefined, for which isNull() is false, and this check would fail.
        EXPECT_TRUE(body.value("buyPrice").isNull()) << "the untouched price is not sent";
        EXPECT_TRUE(body.value("supplierId").isNull());
        EXPECT_EQ(sent->to(QStringLiteral("/Provisioning/Line/History")).size(), 1) << "the history reloads";
    }
    // The recorder is dropped before the next stage, which needs a fresh one to count from zero.
    sent.reset();
    QStringList kinds;
    for (const ProvisioningLineHistory &entry : view->trackingHistory().mid(0))
        kinds << entry.eventType;
    EXPECT_TRUE(kinds.contains("QUANTITY") && kinds.contains("TEAM") && kinds.contains("COMMENT"));
    EXPECT_EQ(view->statusCard()->valueText(), QStringLiteral("Reçu"));
    EXPECT_FALSE(view->trackingUnsaved());

    // A received quantity below zero is refused: the card marks it not saved.
    click(view->statusCard());
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    // The stored value 12 comes back with a decimal comma and three decimals. The text typed
    // earlier was just "12", so this shows the field's own formatting at work.
    EXPECT_EQ(modal->receivedQuantityField()->text(), QStringLiteral("12,000"));
    modal->receivedQuantityField()->setText(QStringLiteral("-1"));
    // Taken before the click: newToasts() counts the toasts missing from this list, so a snapshot
    // taken later could already contain the refusal and the wait would never end.
    const QList<ZavoToast *> shown = toasts();
    click(modal->submitButton());
    ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }, 10s)) << "the server's message";
    const QList<ZavoToast *> refusal = toasts();
    // The message may stand in the title or in the subtitle, so the two are joined before
    // searching. Either language is accepted because the words come from the server and not from
    // tx().
    EXPECT_TRUE(std::any_of(refusal.cbegin(), refusal.cend(), [](ZavoToast *toast) {
        const QString text = toast->title() + toast->subtitle().value_or(QString());
        return text.contains(QStringLiteral("The received quantity cannot be below zero."))
               || text.contains(QStringLiteral("La quantité reçue ne peut pas être négative."));
    })) << "the server's own words";
    ASSERT_TRUE(waitUntil([&] { return view->trackingUnsaved(); }));
    EXPECT_TRUE(view->statusCard()->valueText().contains(tx("not saved", "non enregistré")));
    // The refused -1 stays in the draft. The next two stages rely on it: saving the line sends it
    // again, and the reopened dialog shows it as "-1,000".
    EXPECT_EQ(view->trackingDraft().values.receivedQuantity, -1.0) << "the entry is kept for the next save";

    // Saving the line sends the follow-up again: refused again, the editor
    // stays open on its "not saved" card rather than telling of a success.
    {
        const QList<ZavoToast *> before = toasts();
        // A success would open a message dialog on top of the editor, so an unchanged number of
        // dialogs is the proof that none was announced.
        const int dialogsBefore = dialogCount();
        click(view->footerButton("add"));
        ASSERT_TRUE(waitUntil([&] { return newToasts(before) >= 1; }, 10s));
        // A dialog that must not appear gives nothing to wait for, so this short pause leaves it
        // time to show up before the count is compared.
        QTest::qWait(200);
        EXPECT_EQ(dialogCount(), dialogsBefore) << "no \"Mise à jour réussie.\"";
        // Compares the pointer, not just its presence: the editor must be the same one, not one
        // closed and opened again.
        ASSERT_EQ(editor(), view);
        EXPECT_TRUE(view->trackingUnsaved());
        EXPECT_TRUE(view->statusCard()->valueText().contains(tx("not saved", "non enregistré")));
    }

    // The dialog opens again on the refused entry; corrected, it is stored.
    view->onSupplyTracking();
    // This time the dialog is opened through the editor's own entry point instead of a click on
    // the card, and it must start from the unsaved draft rather than from the stored 12.
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    EXPECT_EQ(modal->receivedQuantityField()->text(), QStringLiteral("-1,000"));
    modal->receivedQuantityField()->setText(QStringLiteral("12"));
    click(modal->submitButton());
    // The unsaved mark goes away only when the server has accepted the follow-up, so this wait is
    // also the check that the corrected entry was stored.
    ASSERT_TRUE(waitUntil([&] { return !view->trackingUnsaved(); }, 10s));

    // Confirming without a change sends nothing and still reloads the history.
    ASSERT_TRUE(waitUntil([&] { return !view->trackingHistoryLoading(); }, 10s));
    // Recording starts only once the reload caused by the previous save has ended. Had it still
    // been running, its history request could be counted as the single one expected here.
    sent = std::make_unique<RecordingClient>();
    click(view->statusCard());
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    click(modal->submitButton());
    // An update that is not sent has no event of its own to wait for, so the history request is
    // awaited first and the absence of an update is checked after it.
    ASSERT_TRUE(waitUntil([&] { return sent->to(QStringLiteral("/Provisioning/Line/History")).size() == 1; }, 10s));
    EXPECT_TRUE(sent->to(QStringLiteral("/Provisioning/Line/Update")).isEmpty());
    sent.reset();
    // Kept to prove, after the reopening, that the same line is shown and that the values compared
    // belong to it.
    const qint64 lineId = view->currentLine()->id;
    click(view->footerButton("cancel"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));

    // No Down key here, unlike openFirstLine(): the grid is expected to have kept its current line
    // while the editor was open, and the id comparison below confirms it.
    grid->setFocus();
    key(Qt::Key_Return);
    // The previous editor has gone, so `view` must be taken again. Everything read from it now
    // comes from the server and not from the old draft.
    view = waitEditor();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->currentLine()->id, lineId);
    ASSERT_TRUE(waitUntil([&] { return view->trackingDraft().status().has_value(); }, 10s));
    EXPECT_EQ(view->statusCard()->valueText(), QStringLiteral("Reçu"));
    EXPECT_TRUE(view->statusCard()->subtitleText().contains(QStringLiteral("12,000")));
    EXPECT_EQ(view->trackingDraft().values.comment, QStringLiteral("Livre a 7 h"));

    // "Non affectée" takes the team off the line, and the line comes back without one.
    ASSERT_TRUE(view->trackingDraft().values.teamId.has_value());
    click(view->statusCard());
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    modal->pickTeam();
    // `teams` still holds the pointer of the earlier picker, so it is looked up again on every
    // try. The picker must be visible and filled before its first row can be clicked.
    ASSERT_TRUE(waitUntil([&] {
        teams = window->findChild<SupplyTeamPicker *>();
        return teams && teams->isVisible() && !teams->rows().isEmpty();
    }));
    // The first row is the one without a team. The wait on the tile's text right after this
    // confirms that the right row was hit.
    QTest::mouseClick(teams->rows().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return modal->teamTileText() == tx("Unassigned", "Non affectée"); }));
    // Counted just before submitting: only the team changes this time, so exactly one event may be
    // added.
    const int withTeam = view->historyPanel()->rowCount();
    sent = std::make_unique<RecordingClient>();
    click(modal->submitButton());
    ASSERT_TRUE(waitUntil([&] { return view->historyPanel()->rowCount() == withTeam + 1; }, 10s))
        << "one team event";
    ASSERT_EQ(sent->to(QStringLiteral("/Provisioning/Line/Update")).size(), 1);
    // A null teamId alone means "unchanged", as for the supplier and the price in the first
    // update. Taking the team off therefore needs clearTeam as well.
    EXPECT_TRUE(sent->to(QStringLiteral("/Provisioning/Line/Update")).first().json().value("clearTeam").toBool());
    EXPECT_TRUE(sent->to(QStringLiteral("/Provisioning/Line/Update")).first().json().value("teamId").isNull());
    sent.reset();
    EXPECT_FALSE(view->trackingDraft().values.teamId.has_value());
    EXPECT_FALSE(view->trackingUnsaved());
    click(view->footerButton("cancel"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    // The draft checked above is only the editor's own state. Opening the line once more reads it
    // from the server and shows that the removal was really stored.
    grid->setFocus();
    key(Qt::Key_Return);
    view = waitEditor();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return view->trackingDraft().status().has_value(); }, 10s));
    EXPECT_FALSE(view->trackingDraft().values.teamId.has_value()) << "stored without a team";
    click(view->footerButton("cancel"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    // Pops the page and resets the fixture's `page` and `grid`, which would otherwise point to
    // deleted widgets.
    closePage();
}

// A page closed under the line editor (a lost session, another folder) takes
// the editor with it: left open, it would read the document of a page gone.
// The line's history and the customer's earlier sales that cannot be read are
// told in their panels, uncounted, where each said "Aucun historique" or
// "Aucune vente" as if the line had no history and the customer no sale; the
// follow-up dialog's history says so too. Each panel's "Retry" reads its rows
// again without another line being chosen.
TEST_F(SaleSupplyInputWalk, AHistoryOrSalesThatCannotBeReadAreToldInTheirPanels)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    // Each way a read can fail gets its own opening of the editor. The faults are set before
    // openFirstLine() because the panels start reading as soon as the line opens.
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Provisioning/Line/History", failure);
        failReads("/Sale/Detail/Historic", failure);
        SaleSupplyInputView *view = openFirstLine(demo.id);
        ASSERT_NE(view, nullptr);
        // The two panels have different types, so each is cast to the common base: a braced list
        // in a range-for needs one element type.
        for (SupplyInputPanelBase *panel :
             {static_cast<SupplyInputPanelBase *>(view->historyPanel()),
              static_cast<SupplyInputPanelBase *>(view->salesPanel())}) {
            SCOPED_TRACE(panel->objectName().toStdString());
            EXPECT_TRUE(waitUntil([&] { return panel->unreadShown(); }, 10s));
            // "Unread" and "empty" are exclusive, and the badge is hidden because a failed read
            // gives no number to count.
            EXPECT_FALSE(panel->emptyShown());
            EXPECT_FALSE(panel->badgeShown());
        }
        // The card depends on other reads than the two made to fail, so the follow-up must still
        // be editable while the panels beside it are unread.
        ASSERT_TRUE(waitUntil([&] { return view->statusCard()->tappable(); }, 10s));
        click(view->statusCard());
        SupplyTrackingModal *modal = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
        // Searched under the dialog and not under the window, because the editor behind it has a
        // history panel of the same type.
        auto *history = modal->findChild<SupplyInputHistoryPanel *>();
        ASSERT_NE(history, nullptr);
        EXPECT_TRUE(history->unreadShown());
        // Nothing in the dialog reads its history again: it offers no retry.
        auto *modalRetry = history->findChild<QAbstractButton *>("supplyPanelRetry");
        // A missing button and a hidden one are both accepted; what counts is that the user sees
        // none.
        EXPECT_TRUE(!modalRetry || !modalRetry->isVisible());
        key(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<SupplyTrackingModal *>(); }));
        // The picture has one fixed name, so it is taken for a single kind of failure instead of
        // being overwritten on each pass.
        if (failure == ReadFailure::serverError)
            bothThemes(QStringLiteral("sale_supply_input_editor_unread_panels"));
        // The faults go before the buttons are pressed, or the new reads would fail like the first
        // ones.
        deleteFaults();
        // Each panel's "Retry" reads its rows again, on the line still open.
        for (SupplyInputPanelBase *panel :
             {static_cast<SupplyInputPanelBase *>(view->historyPanel()),
              static_cast<SupplyInputPanelBase *>(view->salesPanel())}) {
            SCOPED_TRACE(panel->objectName().toStdString());
            // Looked up inside the panel, since both panels give their retry button the same
            // object name.
            auto *retry = panel->findChild<QAbstractButton *>("supplyPanelRetry");
            ASSERT_NE(retry, nullptr);
            EXPECT_TRUE(retry->isVisible());
            click(retry);
            // Either outcome of a successful read is accepted, rows or the "empty" text, because
            // the customer may have no earlier sale of the product. Checking only that "unread" is
            // gone would also pass while the read is still running.
            ASSERT_TRUE(waitUntil(
                [&] {
                    return !panel->unreadShown() && (panel->emptyShown() || panel->rowCount() > 0);
                },
                10s));
            // The badge returns even for a panel without rows: zero is a known count, unlike a
            // failed read.
            EXPECT_TRUE(panel->badgeShown());
            EXPECT_FALSE(retry->isVisible());
        }
        // The demo line does have events, so for the history an empty result after the retry would
        // be wrong.
        EXPECT_GT(view->historyPanel()->rowCount(), 0);
        closePage();
    }
    // The counterpart without faults: a fresh opening must show rows and badge, so that an
    // "unread" state stuck from an earlier failure would be noticed.
    SaleSupplyInputView *view = openFirstLine(demo.id);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return view->historyPanel()->rowCount() > 0; }, 10s));
    EXPECT_FALSE(view->historyPanel()->unreadShown());
    EXPECT_TRUE(view->historyPanel()->badgeShown());
}

// A follow-up whose statuses or line cannot be read says so on its card,
// which offers no edit, where the card showed "—" without a word, as for a
// line without follow-up.
TEST_F(SaleSupplyInputWalk, AFollowUpThatCannotBeReadIsToldOnItsCard)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    // Built once through tx(), so it is compared in the language the application shows during the
    // test.
    const QString unread = tx("The supply tracking could not be read.",
                              "Le suivi appro n'a pas pu être lu.");
    // The card needs both the list of statuses and the line's own follow-up. Either read failing
    // alone must give the same message, hence every failure on each route in turn.
    for (const char *route : {"/Provisioning/Status/GetAll", "/Provisioning/Line/Search"}) {
        for (const ReadFailure failure : readFailures()) {
            SCOPED_TRACE(std::string(route) + ", " + failureName(failure).toStdString());
            failReads(route, failure);
            SaleSupplyInputView *view = openFirstLine(demo.id);
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(waitUntil([&] { return view->statusCard()->subtitleText() == unread; }, 10s))
                << view->statusCard()->subtitleText().toStdString();
            EXPECT_FALSE(view->statusCard()->tappable());
            // Cleared on every pass, so that the next one fails only on the route it names and the
            // final opening reads normally.
            deleteFaults();
            closePage();
        }
    }
    // Without faults the card must be editable again and must no longer show the failure text.
    SaleSupplyInputView *view = openFirstLine(demo.id);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitUntil([&] { return view->statusCard()->tappable(); }, 10s));
    EXPECT_NE(view->statusCard()->subtitleText(), unread);
}

TEST_F(SaleSupplyInputWalk, TheLineEditorClosesWithItsPage)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    // A QPointer becomes null when the widget is deleted, so the test can ask whether the editor
    // still exists without touching freed memory.
    QPointer<SaleSupplyInputView> view(openFirstLine(demo.id));
    ASSERT_TRUE(view);
    // The editor is deliberately left open: the page is popped from under it, as the router would
    // do on a change of route.
    closePage();
    EXPECT_TRUE(waitUntil([&] { return !view; })) << "the editor went with the page";
    // The modal layer that carried the editor must go too, otherwise an empty layer would stay
    // over the window.
    EXPECT_EQ(dialogCount(), 0);
}

// The headings of the customer's earlier sales beside the editor, in English
// then in French: each shows whole, on a second line where its column is
// narrower than its heading, and so do the sales under them (their order and
// unit cut with an ellipsis where narrow). The panel reads (4.5:1) after a
// switch of theme with the editor open, its heading row in the new theme's colours.
TEST_F(SaleSupplyInputWalk, TheSalesPanelShowsItsHeadingsWholeInBothLanguages)
{
    const SaleHeader demo = demoDocument(QStringLiteral("APPRO-MAREE-01"));
    LocaleProvider &locale = app()->context().locale();
    // Restores French on every way out, including the early return of a failed ASSERT, because
    // other walks compare French texts such as "Reçu".
    const auto backToFrench = qScopeGuard(
        [&] { locale.setLocale(QLocale(QLocale::French, QLocale::France)); });
    for (const bool english : {true, false}) {
        const char *language = english ? "en" : "fr";
        SCOPED_TRACE(language);
        // Set before the editor opens, so that its panels are built in this language.
        locale.setLocale(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                 : QLocale(QLocale::French, QLocale::France));
        SaleSupplyInputView *view = openFirstLine(demo.id);
        ASSERT_NE(view, nullptr);
        SupplyInputSalesPanel *sales = view->salesPanel();
        // Waits for the read to end with either result, so the headings are checked on a settled
        // panel; only afterwards are rows required.
        ASSERT_TRUE(waitUntil([&] { return sales->rowCount() > 0 || sales->emptyShown(); }, 10s));
        expectWhole(sales->findChild<QWidget *>(QStringLiteral("supplySalesHeader")),
                    english ? "the editor's sales headings, in English"
                            : "the editor's sales headings, in French");
        ASSERT_GT(sales->rowCount(), 0) << "the customer's earlier sales of the product";

        expectWhole(sales,
                    english ? "the editor's sales, in English" : "the editor's sales, in French");
        expectReadableAcrossSwitches(window.get(),
                                     app()->context().theme(),
                                     std::string("the editor's sales, ") + language,
                                     16,
                                     QStringLiteral("#supplyInputSalesPanel"));
        // Switches to dark with the editor still open and reads the texts of the heading row
        // alone, to see whether that row followed the theme.
        const QList<ShownText> dark = textsAfterSwitch(window.get(),
                                                       app()->context().theme(),
                                                       true,
                                                       QStringLiteral("#supplySalesHeader"));
        ASSERT_FALSE(dark.isEmpty());
        // Both colours are compared as "#rrggbb" names. QColor::name() leaves out the alpha
        // channel, so only the visible hue is compared, and a failure prints readable values.
        EXPECT_EQ(dark.first().background.name().toStdString(),
                  QColor::fromRgba(SupplyInputPalette::dark().headerRowBackground)
                      .name()
                      .toStdString())
            << describe(dark.first()).toStdString();
        // Back to light first: bothThemes() takes its "_light" picture in whatever theme is
        // current and only then switches to dark.
        app()->context().theme().toggleTheme(false);
        bothThemes(QStringLiteral("sale_supply_input_editor_sales_%1").arg(QLatin1String(language)));
        click(view->footerButton("cancel"));
        ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
        closePage();
    }
}

// A follow-up chosen before its line existed: the line is added, its
// follow-up refused; the comment stays on the card "not saved", the entry
// goes on as the line's update, and the next save sends the follow-up.
TEST_F(SaleSupplyInputWalk, AFollowUpRefusedAfterTheLineIsAddedGoesWithTheNextSave)
{
    // A new document without lines, so the counts of stored lines below are absolute numbers.
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    ASSERT_TRUE(openGrid(document.id));
    key(Qt::Key_F2);
    SaleSupplyInputView *view = waitEditor();
    ASSERT_NE(view, nullptr);
    takeProductByCode(QStringLiteral("FRUI02"));
    // Stops with the focus on "Ajouter" without pressing it. The line is thus complete but not
    // stored while its follow-up is being written.
    walkToAdd(QStringLiteral("7"));
    ASSERT_TRUE(waitUntil([&] { return view->trackingDraft().status().has_value(); }, 10s));
    click(view->statusCard());
    SupplyTrackingModal *modal = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (modal = window->findChild<SupplyTrackingModal *>()) != nullptr; }));
    modal->commentField()->setFocus();
    modal->commentField()->multiLineEdit()->selectAll();
    typeText(QStringLiteral("Livre a 7 h"));
    click(modal->submitButton());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<SupplyTrackingModal *>() == nullptr; }));
    // No line exists yet to attach the comment to, so it is held in the editor's draft until the
    // line is added.
    EXPECT_EQ(view->trackingDraft().values.comment, QStringLiteral("Livre a 7 h"));

    // Only the follow-up's route fails, and only once. The request that adds the line goes
    // through, which produces the half-done state this walk is about.
    admin("/_Test/Fault", R"({"path": "/Provisioning/Line/Update", "status": 500, "count": 1})");
    const QList<ZavoToast *> shown = toasts();
    click(view->footerButton("add"));
    ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }, 10s)) << "the refusal is told";
    ASSERT_EQ(serverLines(document.id).size(), 1u) << "the line is stored";
    ASSERT_EQ(editor(), view) << "the entry stays open";
    EXPECT_TRUE(view->trackingUnsaved());
    EXPECT_TRUE(view->statusCard()->valueText().contains(tx("not saved", "non enregistré")));
    // The editor must have moved from adding to updating although the save ended in an error. If
    // it still held a new line, the next click would store a second one and the count at the end
    // would be 2.
    EXPECT_FALSE(view->isNew()) << "the next save updates the stored line";
    // The entry must carry the id the server gave the line, because the next update and the
    // follow-up both refer to it.
    EXPECT_EQ(view->currentLine()->id, serverLines(document.id).first().id);
    deleteFaults();

    // Answered without the follow-up, it stored none: told, and it still goes with the next save.
    answerUnmadeOnce("/Provisioning/Line/Update", "null");
    click(view->footerButton("add"));
    EXPECT_TRUE(toldNotMade());
    ASSERT_EQ(editor(), view) << "the entry stays open";
    EXPECT_TRUE(view->trackingUnsaved());

    // The third try meets no fault: it updates the line and sends the pending comment with it.
    click(view->footerButton("add"));
    ASSERT_TRUE(waitUntil([&] { return dialogText().contains(tx("Update successful.", "Mise à jour réussie.")); }, 10s));
    topDialog()->closeWith(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    EXPECT_EQ(serverLines(document.id).size(), 1u) << "not added twice";
    // Asks the server directly, by the id of the sales line, instead of trusting the editor, which
    // is closed by now.
    const auto tracked = awaited(ProvisioningService::searchLines(
        ProvisioningLineFilter::forSalesLine(serverLines(document.id).first().id)));
    ASSERT_TRUE(tracked.response);
    ASSERT_FALSE(tracked.response->dataList.isEmpty());
    EXPECT_EQ(tracked.response->dataList.first().comment, QStringLiteral("Livre a 7 h"));
}

// One way for a line save to fail. The same rows serve for adding and for updating, so the route
// is left open in the text of the fault.
struct SupplySaveFault
{
    const char *name;
    // JSON for the test server's fault route, with %1 standing for the last part of the path:
    // "New" gives /Sale/Detail/New and "Update" gives /Sale/Detail/Update.
    const char *fault;
    // True when the failure must come from the client giving up, which needs a shortened time-out
    // and a pause until the delayed answer is over.
    bool timeOut;
};

const SupplySaveFault kSupplySaveFaults[] = {
    {"time-out", R"({"path": "/Sale/Detail/%1", "delayMs": 3000, "status": 503, "count": 1})", true},
    {"server error", R"({"path": "/Sale/Detail/%1", "status": 500, "count": 1})", false},
    {"html body", R"({"path": "/Sale/Detail/%1", "body": "<html><body>Bad gateway</body></html>", "count": 1})", false},
    // Two drops: the network layer sends a request again once when a kept-alive
    // connection closes before answering.
    {"closed connection", R"({"path": "/Sale/Detail/%1", "closeConnection": true, "count": 2})", false},
    {"answer without the line", R"({"path": "/Sale/Detail/%1", "status": 200, "body": "{\"response\":null}", "count": 1})", false},
};

TEST_F(SaleSupplyInputWalk, AFailedAddOrUpdateKeepsTheEntryAndARetrySucceeds)
{
    // One entry is typed once and then goes through every fault, so each pass also checks that the
    // previous failure left it usable.
    const SaleHeader document = newDocument(OrderStatusEnum::ordered);
    ASSERT_TRUE(openGrid(document.id));
    key(Qt::Key_F2);
    ASSERT_NE(waitEditor(), nullptr);
    takeProductByCode(QStringLiteral("FRUI02"));
    walkToAdd(QStringLiteral("7"));
    for (const SupplySaveFault &fault : kSupplySaveFaults) {
        SCOPED_TRACE(fault.name);
        admin("/_Test/Fault", QString::fromLatin1(fault.fault).arg("New").toUtf8());
        // The server holds its answer back for 3000 ms. The scale shortens the client's own limit
        // so that the client gives up first and the walk need not wait for the normal time-out.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        // Taken anew on each pass, so the message of the previous fault is not counted for this
        // one.
        const QList<ZavoToast *> shown = toasts();
        click(editor()->footerButton("add"));
        ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }, 20s));
        // Leaves time for a second message, so that the check for exactly one toast means
        // something.
        QTest::qWait(150);
        EXPECT_EQ(newToasts(shown), 1) << "one message";
        // Set back before anything else is asked: serverLines() below also goes through the API
        // and would run into the shortened limit.
        ApiHelpers::setTimeoutScale(1.0);
        ASSERT_NE(editor(), nullptr) << "the dialog stays open";
        EXPECT_TRUE(editor()->currentLine().has_value()) << "with the entry";
        EXPECT_EQ(text("weight"), "7,000");
        // 3200 ms outlasts the 3000 ms delay. Looking at the stored lines earlier would miss
        // something written by a request the client had already given up on.
        if (fault.timeOut)
            QTest::qWait(3200);
        // A fault may not be used up, such as the two counts of "closed connection". What is left
        // would hit the retry of the next pass.
        deleteFaults();
        EXPECT_TRUE(serverLines(document.id).isEmpty()) << "nothing half-saved";
    }
    // A margin that gives no sale price is refused before sending.
    editor()->field("margin")->setText(QStringLiteral("100,00"));
    // The value is set, then confirmed with Enter in the field itself, as a user would do, before
    // the save is tried.
    editor()->field("margin")->lineEdit()->setFocus();
    key(Qt::Key_Return);
    const QList<ZavoToast *> shown = toasts();
    click(editor()->footerButton("add"));
    ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }));
    // The refusal must leave the document without a line, exactly as the failed requests did.
    EXPECT_TRUE(serverLines(document.id).isEmpty());
    editor()->field("margin")->setText(QStringLiteral("20,00"));
    editor()->field("margin")->lineEdit()->setFocus();
    key(Qt::Key_Return);
    click(editor()->footerButton("add"));
    // Exactly one line after all the refused tries shows that none of them stored anything late or
    // twice.
    ASSERT_TRUE(waitUntil([&] { return serverLines(document.id).size() == 1; }, 10s)) << "the retry succeeds";

    // The update: the same faults keep the entry; then it goes through.
    closePicker();
    // After an add the editor stays open on a new, empty line with the product picker over it.
    // Once the picker is shut the focus is on the code, and Escape from there leaves the editor.
    ASSERT_TRUE(waitUntil([&] { return hasFocus("code"); }));
    key(Qt::Key_Escape); // the empty dialog closes
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
    grid->setFocus();
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_NE(waitEditor(), nullptr);
    editor()->field("label1")->lineEdit()->setFocus();
    // The new label must differ from the stored one, because the loop below tells a refused update
    // from an accepted one by this text alone.
    editor()->field("label1")->setText(QStringLiteral("Oranges de Valence"));
    key(Qt::Key_Return);
    for (const SupplySaveFault &fault : kSupplySaveFaults) {
        SCOPED_TRACE(fault.name);
        admin("/_Test/Fault", QString::fromLatin1(fault.fault).arg("Update").toUtf8());
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const QList<ZavoToast *> shown = toasts();
        click(editor()->footerButton("add"));
        ASSERT_TRUE(waitUntil([&] { return newToasts(shown) >= 1; }, 20s));
        QTest::qWait(150);
        EXPECT_EQ(newToasts(shown), 1) << "one message";
        ApiHelpers::setTimeoutScale(1.0);
        ASSERT_NE(editor(), nullptr) << "no \"UPDATE\" after a failure";
        EXPECT_EQ(text("label1"), "Oranges de Valence");
        if (fault.timeOut)
            QTest::qWait(3200);
        deleteFaults();
        // The editor shows the new label while the server keeps the old one: the entry survives
        // and nothing was written.
        EXPECT_NE(serverLines(document.id).first().label1, QStringLiteral("Oranges de Valence"));
    }
    click(editor()->footerButton("add"));
    // Two dialogs are expected, the editor and the success message above it; closing the message
    // then lets the editor close.
    ASSERT_TRUE(waitUntil([&] { return dialogCount() == 2 && dialogText().contains(tx("Update successful.", "Mise à jour réussie.")); }, 10s));
    topDialog()->closeWith(std::nullopt); // "Mise à jour réussie."
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    EXPECT_EQ(serverLines(document.id).first().label1, QStringLiteral("Oranges de Valence"));

    // Deleting asks first and closes once the server has deleted the line.
    key(Qt::Key_Down);
    grid->setFocus();
    key(Qt::Key_Return);
    ASSERT_NE(waitEditor(), nullptr);
    // Answered without its result, it deleted nothing: told, the editor stays.
    {
        // Remembered to tell the confirmation from the editor below it, both being layers of the
        // same window. The wait needs a top layer that is different and already has its button.
        ModalLayer *editorLayer = topDialog();
        answerUnmadeOnce("/Sale/Detail/Delete", "null");
        click(editor()->footerButton("delete"));
        ASSERT_TRUE(waitUntil([&] { return topDialog() && topDialog() != editorLayer && topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"); }));
        click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
        EXPECT_TRUE(toldNotMade());
        // The question closes even though nothing was deleted, and the editor is on top again with
        // its line.
        ASSERT_TRUE(waitUntil([&] { return topDialog() == editorLayer; }));
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(serverLines(document.id).size(), 1u);
        dismissToasts();
    }
    click(editor()->footerButton("delete"));
    ASSERT_TRUE(waitUntil([&] { return topDialog() && topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"); }));
    // With the question still open the line must be there: the footer button only asks, and the
    // deletion waits for the answer.
    EXPECT_EQ(serverLines(document.id).size(), 1u);
    click(topDialog()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }, 10s));
    EXPECT_TRUE(serverLines(document.id).isEmpty());
    closePage();
}

// Languages the sign-in could not read: the document's own language shows
// under its identifier and a save keeps it, the field says the languages
// could not be read, and its "Réessayer" reads them and names the language.
TEST_F(SaleSupplyInputWalk, ADocumentLanguageTheSignInCouldNotReadIsShownAndKept)
{
    // Read while nothing fails yet. The list serves three purposes: choosing a language, knowing
    // its name for the last check, and restoring the shared state afterwards.
    const auto read = awaited(ConfigurationService::getLanguages());
    ASSERT_TRUE(read.response) << read.getErrorMessage().toStdString();
    const QList<Language> declared = read.response->dataList;
    ASSERT_FALSE(declared.isEmpty());
    const Language chosen = declared.last();
    // The form shown when no name is known: an identifier of 3 would appear as "#3".
    const QString byIdentifier = QStringLiteral("#%1").arg(chosen.identifier);
    // The languages are held in state shared by the whole application, so they are put back even
    // if an ASSERT leaves the test early. The guard keeps its own copy of the list.
    const auto restore = qScopeGuard([declared] {
        AppConfig::availableLanguages() = declared;
        AppConfig::availableLanguagesUnread() = false;
    });
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // A fresh document on every pass, so that the reference and the language saved by the
        // previous one cannot make this one succeed.
        const SaleHeader document = newDocument(OrderStatusEnum::ordered);
        SaleHeaderUpdate body = SaleHeaderUpdate::fromDocument(document);
        body.documentLanguageIdentifier = chosen.identifier;
        const auto updated = awaited(SaleService::updateSale(body));
        ASSERT_TRUE(updated.response) << updated.getErrorMessage().toStdString();
        // Puts the application in the state of a sign-in whose language read failed: no languages,
        // and the flag that tells "unread" from "none declared". It must be in place before the
        // page opens.
        AppConfig::availableLanguages().clear();
        AppConfig::availableLanguagesUnread() = true;
        failReads("/Configuration/Language/GetAll", failure);

        SaleHeader opened;
        // Only the id is given; the page loads the rest of the document itself, hence the wait on
        // isLoading().
        opened.id = document.id;
        router()->push(QStringLiteral("/sale/detail"), opened);
        ASSERT_TRUE(waitUntil(
            [&] {
                page = window->findChild<SaleDetailPage *>();
                return page && !page->isLoading();
            },
            10s));
        SaleGeneralView *general = page->generalView();
        ZavoDropdownButton *language = general->languageDropdown();
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->shownText(), byIdentifier);
        auto *unread = general->findChild<ReadFailurePanel *>("docLanguagesUnread");
        ASSERT_NE(unread, nullptr);
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(unread->message(),
                  tx("The translation languages could not be read.",
                     "Les langues de traduction n'ont pas pu être lues."));
        if (failure == ReadFailure::serverError)
            bothThemes(QStringLiteral("sale_document_language_unread"));

        // A save of the header keeps the stored language.
        type(general, "orderReference", QStringLiteral("LANGUE-GARDEE"));
        // The save is run from the keyboard: the first Enter presses the button, the second
        // answers the dialog that follows.
        page->saveButton()->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return topDialog() != nullptr; }, 10s));
        key(Qt::Key_Return);
        // Both conditions are needed: the page must count its changes as stored, and the dialog
        // must be gone before the walk goes on.
        ASSERT_TRUE(waitUntil([&] { return !page->provider().isModified() && !topDialog(); }, 10s));
        const auto saved = awaited(SaleService::getSale(document.id));
        ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
        EXPECT_EQ(saved.response->orderReference, "LANGUE-GARDEE");
        // The update body names this field documentLanguageIdentifier and the document read back
        // docLanguageIdentifier. The identifier must survive although the page could not resolve
        // it to a name.
        EXPECT_EQ(saved.response->docLanguageIdentifier, chosen.identifier);
        ASSERT_TRUE(waitUntil([&] { return language->shownText() == byIdentifier; }));

        // Read again while the read still fails: told, and still offered.
        const auto keep = keepToastsUp();
        const QList<ZavoToast *> before = toasts();
        click(unread->retryButton());
        ASSERT_TRUE(waitUntil([&] { return newToasts(before) > 0; }, 10s));
        // A failed retry must leave the panel and its button in place, so the user can try again
        // without reopening the document.
        EXPECT_TRUE(unread->isVisible());
        EXPECT_EQ(language->shownText(), byIdentifier);

        deleteFaults();
        click(unread->retryButton());
        // After a successful read the panel is removed and not just hidden, so the test waits
        // until it can no longer be found.
        ASSERT_TRUE(
            waitUntil([&] { return !general->findChild<ReadFailurePanel *>("docLanguagesUnread"); },
                      10s));
        EXPECT_EQ(language->shownText(), chosen.name);
        // The dropdown has one entry beyond the declared languages: with three declared it would
        // list four.
        EXPECT_EQ(language->entries().size(), declared.size() + 1);
        // The retry also clears the application-wide flag, so that it repairs more than the field
        // on this page.
        EXPECT_FALSE(AppConfig::availableLanguagesUnread());
        closePage();
    }
}

} // namespace
} // namespace zavo::testing
