// Production orders against the local server: through the client service (an
// order made from a recipe, given its lot, started and finished moves the lot
// stock and makes a lot that keeps the copied attribute; cancelling gives it
// all back; the steps that would corrupt an order are refused and change
// nothing), then the order list as a user reaches it from Articles.
//
// With ZAVO_SCREENSHOT_DIR set, the list and the recipe dialog are saved in
// both themes.
#include "audit_rows_shown.h"
#include "l10n/tx.h"
#include "manufacturing_walk_fixture.h"
#include "theme_switch_walk.h"
#include "window_activation.h"

#include <functional>

namespace zavo::testing {
namespace {

// Works on the services alone, without pages. Its two helpers send the same kind of update and
// differ in the outcome they expect: save wants the stored order back, refusal wants an error.
class ManufacturingServiceWalk : public SignedInServerTest
{
protected:
    // Sends the whole order with only its status replaced; the argument itself is left as it was.
    // Callers pass the returned order to the next step, so each update starts from what the server
    // stored last.
    std::optional<ManufacturingProduction> save(const ManufacturingProduction &order,
                                                const QString &status)
    {
        auto body = ManufacturingProductionUpdate::fromProduction(order);
        body.status = status;
        const auto saved = awaited(ManufacturingService::updateProduction(body));
        EXPECT_TRUE(saved.response) << status.toStdString() << ": "
                                    << saved.getErrorMessage().toStdString();
        return saved.response;
    }

    // Returns the code of the error's cause, which lets a test tell which rule refused the update.
    // It is empty when the answer carries no cause, and a comparison with an expected code then
    // fails.
    QString refusal(const ManufacturingProduction &order, const QString &status)
    {
        auto body = ManufacturingProductionUpdate::fromProduction(order);
        body.status = status;
        const auto saved = awaited(ManufacturingService::updateProduction(body));
        EXPECT_FALSE(saved.response) << status.toStdString();
        return saved.error && saved.error->errorCause ? saved.error->errorCause->errorCode
                                                      : QString();
    }
};

// Follows one lot through a full cycle. If it weighs 10 before, it weighs 8 once an order
// consuming 2 is finished, still 8 after the refused changes, and 10 again after the cancellation,
// when the lot that was made is gone.
TEST_F(ManufacturingServiceWalk, FinishingMovesTheLotsAndCancellingTakesEverythingBack)
{
    const auto demo = orderIn(ManufacturingStatus::finished);
    ASSERT_TRUE(demo);
    // The finished demo order serves only to find a lot and a warehouse that hold stock. Its first
    // input must name both, as the optionals are read unchecked.
    const qint64 lotId = *demo->inputs[0].lotId;
    const qint64 warehouseId = *demo->inputs[0].warehouseId;
    LotAttribute zone;
    zone.modelCode = QStringLiteral("ORIGIN");
    zone.code = QStringLiteral("ZONE");
    zone.title = QStringLiteral("Zone de pêche");
    zone.type = QStringLiteral("text");
    // This flag is what the later check rests on: the made lot is expected to carry the attribute
    // with the same value, "27".
    zone.copyOnProduction = true;
    zone.valueText = QStringLiteral("27");
    ASSERT_TRUE(awaited(StockService::updateLotAttributes(lotId, {zone})).response);
    // Measured before the new order exists; each later weight is compared with this figure, so the
    // test does not depend on the demo quantity.
    const double before = weightIn(lotId, warehouseId);

    auto body = ManufacturingProductionCreate::create();
    body.manufacturingBomId = kSmokedSalmon;
    body.plannedDate = ZavoDateTime::currentLocal();
    const auto created = awaited(ManufacturingService::createProduction(body));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    ManufacturingProduction draft = *created.response;
    EXPECT_EQ(draft.status, ManufacturingStatus::draft);
    ASSERT_EQ(draft.inputs.size(), 2) << "the recipe's component and resource";
    // The recipe gives the line but the test names the lot, its warehouse and the weight, which
    // together decide what finishing takes from stock.
    draft.inputs[0].lotId = lotId;
    draft.inputs[0].warehouseId = warehouseId;
    draft.inputs[0].weightPlanned = 2.0;
    const auto saved = save(draft, ManufacturingStatus::draft);
    ASSERT_TRUE(saved);
    // The refused update leaves the stored order a draft, so the same saved copy can be used to
    // start it properly just below.
    EXPECT_EQ(refusal(*saved, ManufacturingStatus::finished), "PRODUCTION_STATUS")
        << "a draft does not jump to finished";
    const auto started = save(*saved, ManufacturingStatus::inProgress);
    ASSERT_TRUE(started && started->startDate);
    const auto finished = save(*started, ManufacturingStatus::finished);
    ASSERT_TRUE(finished && finished->completionDate);

    // Weights are doubles that went through the server, hence a tolerance and not equality.
    EXPECT_NEAR(weightIn(lotId, warehouseId), before - 2.0, 1e-6);
    // A reference into the finished order, used until the last line; the edits further down are
    // made on a copy so that it keeps its values.
    const auto &output = finished->outputs[0];
    ASSERT_TRUE(output.lotId);
    EXPECT_NEAR(weightIn(*output.lotId, output.warehouseId), *output.weightPlanned, 1e-6);
    const auto made = awaited(StockService::getLotById(*output.lotId));
    ASSERT_TRUE(made.response && made.response->lotAttributes);
    ASSERT_EQ(made.response->lotAttributes->size(), 1);
    EXPECT_EQ(made.response->lotAttributes->at(0).valueText, QStringLiteral("27"));
    // Looks from the made lot back to its order, which proves that the link is stored in that
    // direction too.
    const auto byLot = awaited(ManufacturingService::getProductionByLotId(*output.lotId));
    ASSERT_TRUE(byLot.response);
    EXPECT_EQ(byLot.response->id, draft.id);

    // Keeps the finished status and changes only a line, so the refusal is about the content and
    // not the status step. That is why another code is expected than for the jump from draft.
    ManufacturingProduction relined = *finished;
    relined.inputs[0].weightPlanned = 1.0;
    EXPECT_EQ(refusal(relined, ManufacturingStatus::finished), "PRODUCTION_NOT_DRAFT");
    const auto deletion = awaited(ManufacturingService::deleteProduction(draft.id));
    EXPECT_FALSE(deletion.response) << "a finished order stays";
    // Read afresh from the server: the local copies could not show whether a refused change or
    // deletion had got through.
    const auto kept = awaited(ManufacturingService::getProduction(draft.id));
    ASSERT_TRUE(kept.response);
    EXPECT_EQ(kept.response->status, ManufacturingStatus::finished);
    EXPECT_EQ(kept.response->inputs[0].weightPlanned, 2.0);
    EXPECT_NEAR(weightIn(lotId, warehouseId), before - 2.0, 1e-6) << "refusals moved nothing";

    // Cancels from the copy just read, whose lines are the stored ones; the altered copy would be
    // refused for its changed line.
    ASSERT_TRUE(save(*kept.response, ManufacturingStatus::cancelled));
    EXPECT_NEAR(weightIn(lotId, warehouseId), before, 1e-6);
    EXPECT_FALSE(awaited(StockService::getLotById(*output.lotId)).response) << "the made lot went";
}

// Goes from the list to the recipe dialog, first with an unknown code and then with a known one,
// and back to the list, where the new draft must have appeared.
TEST_F(ManufacturingListWalk, TheDemoOrdersAreListedAndARecipeStartsANewDraft)
{
    ManufacturingProductionListModal *list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(router()->location(), "/manufacturing/list");
    QStringList statuses = column(list, 1);
    // Sorted so that the comparison does not depend on the list's own order. It still checks the
    // count: a second order with one of these statuses would make it fail.
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{"Annulé", "Brouillon", "En cours", "Terminé"}));
    EXPECT_TRUE(column(list, 2).contains("SMOKED_SALMON"));
    EXPECT_TRUE(column(list, 2).contains("FISH_SOUP"));
    // Taken before the draft is made; the end of the walk waits for exactly one more.
    const int listed = list->list()->totalItems();
    bothThemes("manufacturing_production_list");

    click(list->findChild<ZavoElevatedButton *>("productionAddButton"));
    ZavoTextFormSelector *selector = recipeDialog();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(window->findChild<ZavoElevatedButton *>("withoutRecipeButton"));
    bothThemes("manufacturing_recipe_dialog");
    // A code no recipe has stays in the field, which says so; nothing opens.
    typeAndEnter(selector->codeField(), "SAUMON_CRU");
    ASSERT_TRUE(waitUntil([&] { return selector->codeField()->hasError(); }, 5s));
    EXPECT_EQ(selector->codeText(), "SAUMON_CRU");
    EXPECT_EQ(selector->codeField()->errorText(), "Aucune recette ne porte le code SAUMON_CRU.");
    EXPECT_FALSE(selector->currentItem());
    EXPECT_EQ(router()->location(), "/manufacturing/list");
    bothThemes("manufacturing_recipe_dialog_unknown_code");
    // Enter on a known code is enough: the order is created and its page opens without a press on
    // another button.
    typeAndEnter(selector->codeField(), "SMOKED_SALMON");
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/manufacturing/detail"; }, 10s));
    EXPECT_FALSE(LoadingOverlay::isShown());
    ManufacturingProductionDetailPage *detail = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (detail = shownPage<ManufacturingProductionDetailPage>()) && detail->isLoaded(); },
        10s));
    // Points into the page's own order, so it may be used only while that page is open.
    const ManufacturingProduction *created = &detail->production();
    EXPECT_EQ(detail->titleLabel()->text(), "Production " + created->production);
    EXPECT_EQ(created->status, ManufacturingStatus::draft);
    EXPECT_EQ(created->manufacturingBomId, kSmokedSalmon);
    EXPECT_EQ(created->inputs.size(), 2) << "the recipe's lines";

    // Copied before Escape leaves the page, since the pointer above may not outlive it.
    const QString reference = created->production;
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up again at each poll, as the list page shown after the return need not be
            // the object seen before. The count is part of the condition because a list can be
            // loaded and not yet hold the new draft.
            list = shownPage<ManufacturingProductionListModal>();
            return loaded(list) && list->list()->totalItems() == listed + 1;
        },
        10s));
    EXPECT_EQ(column(list, 0).first(), reference) << "the new draft, newest first";
}

// Covers two failures in turn: the search behind the list, then the creation of an order. The list
// must stay usable after the first, as the second starts from its button.
TEST_F(ManufacturingListWalk, AFailedLoadShowsTheErrorAndARefusedCreationOpensNothing)
{
    ManufacturingProductionListModal *list = openList();
    ASSERT_NE(list, nullptr);
    admin("/_Test/Fault", R"({"path": "/Manufacturing/Production/Search", "status": 500})");
    list->controller().reload();
    EXPECT_TRUE(waitUntil([&] { return toastOf(ToastKind::error); }, 10s));
    // A failed load has to end the loading state as well; a list that went on loading would never
    // satisfy this wait.
    EXPECT_TRUE(waitUntil([&] { return loaded(list) && list->list()->items().isEmpty(); }, 10s));
    // Cleared before the next fault is set, so the second half meets a failing creation and
    // nothing else.
    deleteFaults();

    admin("/_Test/Fault", R"({"path": "/Manufacturing/Production/New", "status": 500})");
    click(list->findChild<ZavoElevatedButton *>("productionAddButton"));
    ASSERT_NE(recipeDialog(), nullptr);
    click(window->findChild<ZavoElevatedButton *>("withoutRecipeButton"));
    EXPECT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }, 10s));
    // The wait above can succeed before the overlay has come up at all. The pause gives the click
    // time to take effect, and the overlay is then checked once more.
    QTest::qWait(300);
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_EQ(router()->location(), "/manufacturing/list") << "nothing opened";
}

// Takes a draft through a resource, a status tried and taken back, and a save, then reads the
// result from the server and from the history dialog.
TEST_F(ManufacturingDetailWalk, ADraftTakesAResourceAndIsValidated)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->statusField()->button()->entries().size(), 2) << "Brouillon and En cours";
    EXPECT_FALSE(page->validateButton()->isEnabled()) << "nothing changed yet";
    EXPECT_TRUE(page->recipeButton()->isEnabled());
    EXPECT_EQ(page->traceabilityLabel()->text(),
              "Traçabilité non reprise : l'article consommé n'a pas de lot.");
    // The amounts below are checked as this figure plus 12.5, so the demo order's own costs do not
    // matter.
    const double before = page->totals().inputAmount;
    bothThemes("manufacturing_detail_draft");

    ASSERT_TRUE(fillResource(page, "LINE1", "12,5"));
    bothThemes("manufacturing_resource_dialog");
    confirmResource();
    // The draft opens with two inputs, so the third is the resource just confirmed.
    ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == 3; }, 10s));
    EXPECT_DOUBLE_EQ(page->totals().inputAmount, before + 12.5);
    EXPECT_TRUE(page->validateButton()->isEnabled());

    // In progress, the salmon without its lot holds the save back.
    chooseStatus(page, ManufacturingStatus::inProgress);
    EXPECT_FALSE(page->validateButton()->isEnabled());
    EXPECT_FALSE(page->resourceButton()->isEnabled()) << "resources are a draft's costs";
    // The salmon line is framed in red: a batch-managed input without lot.
    EXPECT_TRUE(ManufacturingCosting::missesLot(page->production().inputs[0],
                                                ManufacturingStatus::inProgress));
    QTest::qWait(200);
    bothThemes("manufacturing_detail_in_progress");
    chooseStatus(page, ManufacturingStatus::draft);
    // Back in draft the missing lot no longer counts, and the added resource is still unsaved, so
    // there is something to validate.
    ASSERT_TRUE(page->validateButton()->isEnabled());
    click(page->validateButton());
    closeMessage("OK");
    // The success message can be closed while the page is still busy; the button's state means
    // something only after that.
    ASSERT_TRUE(waitUntil([&] { return !page->isBusy(); }, 10s));
    EXPECT_FALSE(page->validateButton()->isEnabled()) << "saved: nothing left to validate";
    // Asks the server and not the page, whose copy already held the resource before the save.
    const auto stored = awaited(ManufacturingService::getProduction(page->production().id));
    ASSERT_TRUE(stored.response);
    ASSERT_EQ(stored.response->inputs.size(), 3);
    EXPECT_EQ(stored.response->inputs[2].resource->code, "LINE1");
    EXPECT_DOUBLE_EQ(*stored.response->totalAmount, before + 12.5);

    click(page->historyButton());
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The layer is tested first because the poll may run before the dialog is up. Waiting
            // for entries matters as well: the headings and rows read below are made from them.
            history = topLayer() ? topLayer()->findChild<AuditView *>() : nullptr;
            return history && !history->isLoading() && !history->entries().isEmpty();
        },
        10s));
    // The resource added is told as a line of its own table, under its name.
    QStringList headers;
    // Headings are compared in upper case with the translated table names, so the expected words
    // follow the language of the dialog.
    for (QLabel *label : history->findChildren<QLabel *>(QStringLiteral("auditSectionHeader")))
        headers << label->text();
    const DbTranslationService &names = DbTranslationService::of(history);
    EXPECT_TRUE(headers.contains(names.getTableName(QStringLiteral("mfg_production_input")).toUpper()))
        << headers.join(", ").toStdString();
    EXPECT_TRUE(headers.contains(names.getTableName(QStringLiteral("mfg_production_output")).toUpper()))
        << headers.join(", ").toStdString();
    // A label reading "inputs" would be the raw field name, a sign that the lines were listed as a
    // single value and not in their own section.
    bool linesAsText = false;
    for (QLabel *label : history->findChildren<QLabel *>())
        linesAsText = linesAsText || label->text() == QStringLiteral("inputs");
    EXPECT_FALSE(linesAsText) << "the lines are not one long text";
    // The resource added by its name, not by the id filed.
    const QStringList resources = auditRowsShown(history).values(
        names.get(QStringLiteral("mfg_production_input"), QStringLiteral("resourceId")));
    EXPECT_TRUE(resources.contains(QStringLiteral("Ligne de filetage")))
        << resources.join(", ").toStdString();
    // Opened in the light theme and switched while open: its heading band,
    // its title and its sections' headings take the new theme's colours.
    expectReadableAcrossSwitches(window.get(),
                                 app()->context().theme(),
                                 "the production history",
                                 20);
    // Only the title is asked for, so exactly one text must come back. Its background is compared
    // with the theme current at that moment instead of a fixed colour.
    const QList<ShownText> title
        = textsAfterSwitch(window.get(), app()->context().theme(), true, "#auditTitle");
    ASSERT_EQ(title.size(), 1);
    EXPECT_EQ(title.first().background.name().toStdString(),
              ZavoTheme::current().dialogBackground.name().toStdString())
        << describe(title.first()).toStdString();
    // The checks above leave the theme switched; it is set back before the screenshots.
    app()->context().theme().toggleTheme(false);
    bothThemes("manufacturing_history");
}

TEST_F(ManufacturingDetailWalk, AFinishedOrderOffersCancellingOnlyAndKeepsItsShares)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::finished);
    ASSERT_NE(page, nullptr);
    QStringList offered;
    for (const auto &entry : page->statusField()->button()->entries())
        offered << entry.value.toString();
    // These are the stored codes, not the labels, and their order counts: the order's own status
    // first, then the cancelled one.
    EXPECT_EQ(offered, (QStringList{"T", "C"}));
    EXPECT_FALSE(page->validateButton()->isEnabled()) << "opening changes nothing";
    EXPECT_FALSE(page->resourceButton()->isEnabled());
    EXPECT_TRUE(page->deleteButton()->isEnabled());
    // Only the start is compared, as the lot's reference follows it.
    EXPECT_TRUE(page->traceabilityLabel()->text().startsWith("Traçabilité reprise du lot "));
    bothThemes("manufacturing_detail_finished");

    // A deletion answered false is not a deletion: the page stays.
    admin("/_Test/Fault",
          R"({"path": "/Manufacturing/Production/Delete", "status": 200,
              "body": "{\"response\": false, \"information\": null, \"error\": null}"})");
    // The faulted answer has status 200 and a false response, so a page that looked at the HTTP
    // status alone would take the order for deleted.
    click(page->deleteButton());
    closeMessage("Oui");
    EXPECT_TRUE(waitUntil([&] { return toastOf(ToastKind::error); }, 10s));
    EXPECT_EQ(router()->location(), "/manufacturing/detail");
}

// A deletion answered without its result, refused, failed or cut off is told,
// and the page stays on the order, which the server still holds.
TEST_F(ManufacturingDetailWalk, ADeletionTheServerDoesNotMakeIsToldAndThePageStays)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    // Copied, so the check against the server does not depend on the page's order in later rounds.
    const qint64 id = page->production().id;
    const auto keep = keepToastsUp();
    // Each round must leave the page as it found it, because the next one presses the same delete
    // button on the same draft.
    for (const WriteFailure failure : {WriteFailure::unmade, WriteFailure::refused,
                                       WriteFailure::serverError, WriteFailure::cutOff}) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failNextWrite("/Manufacturing/Production/Delete", failure);
        click(page->deleteButton());
        closeMessage("Oui");
        EXPECT_TRUE(toldWriteFailure(failure));
        // Cleared before the order is read back below, so that the read meets a normal server.
        deleteFaults();
        EXPECT_EQ(dialogCount(), 0) << "no success is shown";
        EXPECT_EQ(router()->location(), "/manufacturing/detail");
        EXPECT_EQ(shownPage<ManufacturingProductionDetailPage>(), page);
        EXPECT_TRUE(awaited(ManufacturingService::getProduction(id)).response.has_value());
        // Toasts are kept up during the test, so those of one round would otherwise be taken for
        // the message of the next.
        dismissToasts();
    }
}

// "Enregistrer recette": a code and a name asked for, the lines kept as a
// recipe that the value list "MANUFACTURING_BOM" then holds.
TEST_F(ManufacturingDetailWalk, ADraftsLinesAreSavedAsARecipe)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->recipeButton()->isEnabled());
    // Typed in lower case on purpose: the field turns the code to upper case, and the value list
    // is searched for that form.
    ASSERT_TRUE(nameRecipe(page, "saumon2", "Saumon en paves"));
    EXPECT_EQ(m_recipeCode->text(), "SAUMON2") << "codes are upper case";
    confirmRecipe();
    closeMessage("OK");
    // Asked of the server after the success message, so it shows the stored recipe and not only
    // what the page announced.
    const auto items = awaited(ValueListService::getValueList(QStringLiteral("MANUFACTURING_BOM")));
    ASSERT_TRUE(items.response);
    bool listed = false;
    for (const ValueItem &item : *items.response)
        listed = listed || item.code == QStringLiteral("SAUMON2");
    EXPECT_TRUE(listed) << "the value list holds the new recipe";
    EXPECT_TRUE(shownPage<ManufacturingProductionDetailPage>() == page) << "the page stays";
}

// The distribution controls of a draft: automatic at opening, switched to
// manual by a click, then the outputs shared on demand by weight; a base
// without quantities is refused with a notification and changes nothing.
TEST_F(ManufacturingDetailWalk, ADraftsDistributionIsSwitchedToManualAndSharedByWeight)
{
    // The switch, the button and the direct call all act on the same working copy, so the steps
    // build on one another: sharing by weight first needs manual mode.
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    ZavoSwitch *automatic = page->distributionSwitch();
    ASSERT_TRUE(automatic->isVisible());
    EXPECT_TRUE(automatic->value());
    EXPECT_FALSE(page->distributionNote()->isVisible()) << "the outputs share one base";
    // Disabled while the distribution is automatic; the switch to manual below is what enables it.
    EXPECT_FALSE(page->distributeButton(UnitEnum::weight)->isEnabled());

    click(automatic);
    EXPECT_TRUE(page->isManualDistribution());
    EXPECT_FALSE(automatic->value());
    ASSERT_TRUE(page->distributeButton(UnitEnum::weight)->isEnabled());
    click(page->distributeButton(UnitEnum::weight));
    // The first output takes the whole cost. The same 100 is checked after the refused base, which
    // shows that a refusal leaves the shares alone.
    EXPECT_DOUBLE_EQ(page->production().outputs[0].costAllocationPercent, 100);

    // The host may not exist before the first toast. It is therefore asked for again after the
    // refusal, and the count before is 0 when there is none.
    ToastHost *host = ToastHost::existing(window.get());
    const int toastsBefore = host ? int(host->toasts().size()) : 0;
    // Called directly for its return value: false says the base was refused, and the single extra
    // toast says the user was told.
    EXPECT_FALSE(page->distributeBy(UnitEnum::box)) << "the outputs plan no boxes";
    host = ToastHost::existing(window.get());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(int(host->toasts().size()), toastsBefore + 1);
    EXPECT_DOUBLE_EQ(page->production().outputs[0].costAllocationPercent, 100);

    // Outside a draft the controls are not shown.
    chooseStatus(page, ManufacturingStatus::inProgress);
    EXPECT_FALSE(automatic->isVisible());
}

// The amount of a resource goes through the page's number formatter: a
// minus is not taken, nor letters after the number.
// The resource dialog's "Ok" hands the resource back: Escape on a resource
// typed but not confirmed asks first, and so does closing the window (its
// close button stays usable over a dialog); "no" keeps the window, the
// dialog and the amount.
TEST_F(ManufacturingDetailWalk, EscapeAsksBeforeDroppingAResourceTypedInItsDialog)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    // Escape goes to the widget with the focus, as a key press would. The window's close returns
    // false when the close event is not accepted, which is the expected result here.
    const struct
    {
        const char *way;
        std::function<void()> take;
    } ways[] = {
        {"Escape", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"closing the window", [this] { EXPECT_FALSE(window->close()) << "the window closed"; }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        // Taken in each round, since each one ends by confirming its resource and so leaves one
        // more line on the order.
        const qsizetype inputs = page->production().inputs.size();
        ASSERT_TRUE(fillResource(page, "LINE1", "12,5"));
        // A QPointer, so that a dialog closed in spite of the answer shows up as null and not as a
        // dangling pointer.
        QPointer<ZavoTextForm> amount = window->findChild<ZavoTextForm *>("resourceAmount");
        way.take();
        ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 5s)) << "closed without a question";
        // This is the answer that keeps things as they are; the question must then go while the
        // window and the dialog under it remain.
        click(topLayer()->findChild<QAbstractButton *>("zavoDialogTextButton"));
        ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }, 5s));
        EXPECT_TRUE(window->isVisible());
        ASSERT_FALSE(amount.isNull());
        // Typed as "12,5" and shown with two decimals, because the field formats its value when it
        // loses the focus to the question.
        EXPECT_EQ(amount->text(), "12,50") << "the amount is kept, as its field shows it once left";
        confirmResource();
        ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == inputs + 1; }, 10s));
    }
}

// Traces two inputs to the order's total: "-5" loses its minus and adds 5, and "12,5x" loses its
// letter and adds 12.5.
TEST_F(ManufacturingDetailWalk, TheResourceAmountTakesAPositiveNumberOnly)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    const struct
    {
        const char *typed, *shown;
        double amount;
    } cases[] = {{"-5", "5", 5}, {"12,5x", "12,5", 12.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Read anew for each case, as the resource of the case before is already in the total.
        const double before = page->totals().inputAmount;
        const qsizetype lines = page->production().inputs.size();
        ASSERT_TRUE(fillResource(page, "LINE1", c.typed));
        // Read while the dialog is still being filled in, so the text is as typed, "12,5", and not
        // yet the "12,50" of a field that was left.
        EXPECT_EQ(window->findChild<ZavoTextForm *>("resourceAmount")->text(), c.shown);
        confirmResource();
        ASSERT_TRUE(waitUntil([&] { return page->production().inputs.size() == lines + 1; }, 10s));
        EXPECT_DOUBLE_EQ(page->totals().inputAmount, before + c.amount);
    }
}

// After "Validation" the page holds what the server stored, as loaded: an
// amount the server rounds its own way is shown as stored, and nothing is
// left to validate.
TEST_F(ManufacturingDetailWalk, AfterTheValidationThePageKeepsWhatTheServerStored)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    const qint64 id = page->production().id;
    // Gives the page a change to save; without it the validate button stays disabled.
    ASSERT_TRUE(page->setOutputQuantity(0, 11));
    ASSERT_TRUE(page->validateButton()->isEnabled());
    // Reads the complete answer as JSON, past the service's types, because it is altered below and
    // sent back as the server's own reply.
    json stored = envelope(finished(ApiHelpers::get(
        url("/Manufacturing/Production/GetById?id=" + QString::number(id)), ApiHelpers::kDefaultTimeoutSeconds)));
    ASSERT_TRUE(stored["response"].is_object());
    // The reading after the save: the stored order, its first output amount as the server keeps it.
    stored["response"]["outputs"][0]["weightPlanned"] = 11.0;
    // An amount the page would not reach by its own calculation, so finding it afterwards proves
    // that the stored value was taken over.
    stored["response"]["outputs"][0]["totalAmount"] = 123.45;
    // The count of 1 limits the fault to a single reading, the one after the save, and the star
    // covers the query string. The inner dump makes the answer a string, as the body of a fault is
    // text inside JSON.
    admin("/_Test/Fault", QByteArray::fromStdString(json{{"path", "/Manufacturing/Production/GetById*"},
                                                         {"status", 200},
                                                         {"count", 1},
                                                         {"body", stored.dump()}}
                                                        .dump()));
    // Listens before the click so that the signal cannot be lost. From here on the name hides the
    // helper function finished used above.
    QSignalSpy finished(page, &ManufacturingProductionDetailPage::saveFinished);
    click(page->validateButton());
    closeMessage("OK");
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 10s));
    EXPECT_TRUE(finished[0][0].toBool());
    EXPECT_DOUBLE_EQ(page->production().outputs[0].totalAmount.value_or(0), 123.45) << "not recomputed";
    EXPECT_DOUBLE_EQ(page->totals().outputAmount, 123.45);
    EXPECT_FALSE(page->validateButton()->isEnabled()) << "the page is what was loaded";
}

// ---- the "Validation" fault matrix --------------------------------------------

struct ValidationFault
{
    // Appears in the trace of a failing round, to tell which row it was.
    const char *name;
    const char *fault;  // body of /_Test/Fault; empty for maintenance
    bool maintenance;   // the server in maintenance instead
    bool timeOut;       // the client gives up first
    bool sessionDialog; // the message is the expired-session dialog
};

// Shared by the validation and the recipe matrices; the second one replaces the path in each body.
// The expired session has to stay last, because both loops stop at that row and would not run one
// placed after it.
const ValidationFault kValidationFaults[] = {
    {"time-out", R"({"path": "/Manufacturing/Production/Update", "delayMs": 3000, "status": 503})", false, true, false},
    {"server error", R"({"path": "/Manufacturing/Production/Update", "status": 500})", false, false, false},
    {"html body", R"({"path": "/Manufacturing/Production/Update", "body": "<html><body>Bad gateway</body></html>"})", false, false, false},
    {"maintenance", "", true, false, false},
    {"closed connection", R"({"path": "/Manufacturing/Production/Update", "closeConnection": true})", false, false, false},
    {"answer without a record", R"({"path": "/Manufacturing/Production/Update", "status": 200, "body": "{\"response\":null}"})", false, false, false},
    {"expired session", R"({"path": "/Manufacturing/Production/Update", "status": 401, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})", false, false, true},
};

// Each round makes an edit, lets its save fail, checks that there is one message and that nothing
// is lost, then removes the fault and saves the same edit. The edit and the page carry over, so a
// round starts from the order the round before stored.
TEST_F(ManufacturingDetailWalk, FaultMatrixOfTheValidation)
{
    // Shortens the intervals so that the maintenance wait ends soon after the server is back. They
    // are defaults shared beyond this test, hence the call at the end.
    MaintenanceHandlerView::setDefaultIntervals(200ms, 60s);
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    const auto toastCount = [&] {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? int(host->toasts().size()) : 0;
    };
    // Counts the open layers of the window. The local name hides the fixture's helper of the same
    // name in this test.
    const auto dialogCount = [&] { return int(ModalLayer::layers(window.get()).size()); };
    // Gives -1 when the order cannot be read or its first output has no weight, a figure that none
    // of the weights saved here can equal.
    const auto storedWeight = [&] {
        const auto stored = awaited(ManufacturingService::getProduction(page->production().id));
        return stored.response ? stored.response->outputs.value(0).weightPlanned.value_or(-1) : -1;
    };
    // Raised by 1 in each round: 7 for the first, 8 for the second. The value thus differs from
    // what the round before saved, and the page always has a change to validate.
    double weight = 6;
    const auto keptToasts = keepToastsUp();
    for (const ValidationFault &fault : kValidationFaults) {
        SCOPED_TRACE(fault.name);
        const double before = storedWeight();
        weight += 1;
        ASSERT_TRUE(page->setOutputQuantity(0, weight));
        ASSERT_TRUE(page->validateButton()->isEnabled());
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": true})");
        else
            admin("/_Test/Fault", fault.fault);
        // Shrinks the client's time limit to a fiftieth, so that it gives up well before the 3000
        // ms the server waits.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const int toastsBefore = toastCount();
        QSignalSpy finished(page, &ManufacturingProductionDetailPage::saveFinished);
        click(page->validateButton());
        ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 15s));
        EXPECT_FALSE(finished[0][0].toBool());
        // Put back at once: the reads and the second save below need the normal limit.
        ApiHelpers::setTimeoutScale(1.0);
        // Lets what the signal left in the event queue run, so a message posted there is included
        // in the count.
        QApplication::processEvents();

        // One clear message, and the working copy still on screen.
        const int messages = toastCount() - toastsBefore + dialogCount()
                             + (isMaintenanceWaitOpen() ? 1 : 0);
        // Toasts, dialogs and the maintenance wait are added up: the failure may be told in one of
        // these ways, but neither twice nor silently.
        EXPECT_EQ(messages, 1) << "toasts " << toastCount() - toastsBefore << ", dialogs "
                               << dialogCount();
        EXPECT_DOUBLE_EQ(page->production().outputs[0].weightPlanned.value_or(0), weight);
        EXPECT_TRUE(page->validateButton()->isEnabled()) << "the edit is still to be saved";
        // A little more than the 3000 ms delay, so the late answer is over before the fault is
        // cleared and the stored weight read.
        if (fault.timeOut)
            QTest::qWait(3200); // the server has given up its delayed answer
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": false})");
        else
            deleteFaults();
        // Read after the fault is gone, since this check needs the server to answer.
        EXPECT_DOUBLE_EQ(storedWeight(), before) << "nothing reached the order";

        if (fault.maintenance) {
            // The wait closes by itself once the server answers again; until then it would cover
            // the button pressed below.
            ASSERT_TRUE(waitUntil([&] { return !isMaintenanceWaitOpen() && dialogCount() == 0; }, 10s));
            ASSERT_TRUE(zavo::test::activateWindow(*window));
        }
        // The fault over, validating again succeeds and reloads the order.
        QSignalSpy again(page, &ManufacturingProductionDetailPage::saveFinished);
        // The expiry dialog lies over the page, so a click is no way in. Calling validate saves
        // the edit while that dialog stays open.
        if (fault.sessionDialog)
            page->validate(); // under the expiry dialog, which would end the session
        else
            click(page->validateButton());
        // A spy of its own counts this save, as the first one already holds the failed attempt.
        ASSERT_TRUE(waitUntil([&] { return again.size() == 1; }, 10s));
        EXPECT_TRUE(again[0][0].toBool());
        closeMessage("OK");
        EXPECT_DOUBLE_EQ(storedWeight(), weight);
        EXPECT_FALSE(page->validateButton()->isEnabled()) << "saved: nothing left to validate";
        if (fault.sessionDialog) {
            ASSERT_TRUE(waitUntil([&] { return topLayer() != nullptr; }, 10s));
            // With the success message closed, the expiry dialog is on top again and its button
            // ends the session.
            auto *close = topLayer()->findChild<QAbstractButton *>();
            ASSERT_NE(close, nullptr);
            click(close);
            ASSERT_TRUE(waitUntil([] { return !app::sessionExpiryInProgress(); }, 10s));
            // No further round is possible once the session has ended.
            break;
        }
    }
    // Reached after the break as well, so the intervals are set again for the tests that follow.
    MaintenanceHandlerView::setDefaultIntervals(5s, 600s);
}

// A validation the server stores, then a reading of the order that fails:
// the save is told as stored, the page stays on the order as sent with
// nothing left to validate, the window is not left behind the loading
// overlay, and "Relire" reads the stored order once the server answers.
TEST_F(ManufacturingDetailWalk, AStoredValidationWhoseReadBackFailsIsToldAsStored)
{
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    const qint64 id = page->production().id;
    // Kept as text, so that a later change of page can be told from staying.
    const QString detail = router()->location();
    const auto storedWeight = [&] {
        const auto stored = awaited(ManufacturingService::getProduction(id));
        return stored.response ? stored.response->outputs.value(0).weightPlanned.value_or(-1) : -1;
    };
    const auto keep = keepToastsUp();
    double weight = 8;
    // Only the reading is made to fail, so the update itself goes through. The page then has to
    // separate a stored save from a failed one: the first must not be offered again.
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        weight += 1;
        ASSERT_TRUE(page->setOutputQuantity(0, weight));
        ASSERT_TRUE(page->validateButton()->isEnabled());
        // Set after the page has loaded and before the click, so the reading that follows the save
        // is the one to meet it.
        failReads("/Manufacturing/Production/GetById*", failure);
        QSignalSpy finished(page, &ManufacturingProductionDetailPage::saveFinished);
        click(page->validateButton());
        ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 10s));
        EXPECT_TRUE(finished[0][0].toBool()) << "the order was stored";
        // The signal can come before the overlay is taken down, hence a wait and not a plain
        // check.
        ASSERT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }, 5s))
            << "the window is usable";
        EXPECT_EQ(router()->location(), detail) << "the page is not left";
        ASSERT_NE(topLayer(), nullptr) << "the read back is told";
        QStringList texts;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            texts << label->text();
        EXPECT_TRUE(texts.join('\n').contains(tx("could not be read back", "n'a pas pu être relu")))
            << texts.join(" / ").toStdString();
        EXPECT_FALSE(page->validateButton()->isEnabled()) << "nothing leads to a second save";
        EXPECT_FALSE(page->hasChanges());
        // The page keeps the weight as it was sent, for want of a reading to replace it.
        EXPECT_DOUBLE_EQ(page->production().outputs[0].weightPlanned.value_or(0), weight);
        // Must come before the stored weight is asked for: that check reads the order through the
        // same request the fault blocks.
        deleteFaults();
        EXPECT_DOUBLE_EQ(storedWeight(), weight) << "the save was stored once";

        // Set before "Relire" is pressed, to catch a second signal for the same save.
        QSignalSpy again(page, &ManufacturingProductionDetailPage::saveFinished);
        // The UTF-8 bytes live until the end of this statement, long enough for the call. Both
        // wordings are plain ASCII, as closeMessage needs.
        closeMessage(tx("Read again", "Relire").toUtf8().constData());
        // The reading succeeds this time and a message with "OK" follows; it has to be closed
        // before the window is free for the next round.
        closeMessage("OK");
        ASSERT_TRUE(
            waitUntil([&] { return topLayer() == nullptr && !LoadingOverlay::isShown(); }, 10s));
        EXPECT_EQ(again.size(), 0) << "the save is told once, not again by its reading";
        EXPECT_DOUBLE_EQ(page->production().outputs[0].weightPlanned.value_or(0), weight);
        EXPECT_FALSE(page->validateButton()->isEnabled());
    }
}

// The same faults on "Enregistrer recette": the order stays on screen with
// one message, nothing is made, and saving again under the same code succeeds.
TEST_F(ManufacturingDetailWalk, FaultMatrixOfTheRecipeSave)
{
    // The same shortened intervals as in the validation matrix, set again at the end.
    MaintenanceHandlerView::setDefaultIntervals(200ms, 60s);
    ManufacturingProductionDetailPage *page = openOrder(ManufacturingStatus::draft);
    ASSERT_NE(page, nullptr);
    const auto toastCount = [&] {
        ToastHost *host = ToastHost::existing(window.get());
        return host ? int(host->toasts().size()) : 0;
    };
    const auto dialogCount = [&] { return int(ModalLayer::layers(window.get()).size()); };
    // Looks for the code in the server's value list. A list that could not be read counts as
    // empty, so this is asked only after the fault has been lifted.
    const auto listed = [&](const QString &code) {
        const auto items = awaited(ValueListService::getValueList(QStringLiteral("MANUFACTURING_BOM")));
        for (const ValueItem &item : items.response.value_or(QList<ValueItem>()))
            if (item.code == code)
                return true;
        return false;
    };
    int row = 0;
    const auto keptToasts = keepToastsUp();
    for (const ValidationFault &fault : kValidationFaults) {
        SCOPED_TRACE(fault.name);
        if (fault.sessionDialog)
            break; // the expiry dialog ends the session: the Validation matrix covers it
        // A new code for each round, FAULT1, FAULT2 and so on, so that a recipe saved in one round
        // cannot be found in the next.
        const QString code = QStringLiteral("FAULT%1").arg(++row);
        std::string body = fault.fault;
        const std::string path = "/Manufacturing/Production/Update";
        // Turns the fault on the order update into the same fault on the recipe creation. The
        // maintenance row has an empty body: the path is not found and nothing is replaced.
        if (const auto at = body.find(path); at != std::string::npos)
            body.replace(at, path.size(), "/Manufacturing/Bom/New");
        ASSERT_TRUE(page->recipeButton()->isEnabled());
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": true})");
        else
            admin("/_Test/Fault", QByteArray::fromStdString(body));
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const int toastsBefore = toastCount();
        QSignalSpy finished(page, &ManufacturingProductionDetailPage::recipeSaveFinished);
        // The fault is already in force while the dialog is filled in; it strikes when the recipe
        // is confirmed.
        ASSERT_TRUE(nameRecipe(page, code, QStringLiteral("Essai")));
        confirmRecipe();
        ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 15s));
        EXPECT_FALSE(finished[0][0].toBool());
        ApiHelpers::setTimeoutScale(1.0);
        QApplication::processEvents();

        const int messages = toastCount() - toastsBefore + dialogCount()
                             + (isMaintenanceWaitOpen() ? 1 : 0);
        EXPECT_EQ(messages, 1) << "toasts " << toastCount() - toastsBefore << ", dialogs "
                               << dialogCount();
        EXPECT_TRUE(shownPage<ManufacturingProductionDetailPage>() == page) << "the page stays";
        // The page must be ready for a second attempt, which is made below under the same code.
        EXPECT_TRUE(page->recipeButton()->isEnabled());
        // Waits out the 3000 ms delay, so the abandoned request is over before the value list is
        // checked.
        if (fault.timeOut)
            QTest::qWait(3200); // the server has given up its delayed answer
        if (fault.maintenance)
            admin("/_Test/Maintenance", R"({"enabled": false})");
        else
            deleteFaults();
        EXPECT_FALSE(listed(code)) << "nothing was made";
        if (fault.maintenance) {
            ASSERT_TRUE(waitUntil([&] { return !isMaintenanceWaitOpen() && dialogCount() == 0; }, 10s));
            ASSERT_TRUE(zavo::test::activateWindow(*window));
        }
        // nameRecipe works on the top layer, so a dialog left open could be taken for the one it
        // is about to fill in.
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == 0; }, 10s));

        QSignalSpy again(page, &ManufacturingProductionDetailPage::recipeSaveFinished);
        // The same code on purpose: if the failed attempt had left a recipe behind, this one would
        // meet a code already in use.
        ASSERT_TRUE(nameRecipe(page, code, QStringLiteral("Essai")));
        confirmRecipe();
        ASSERT_TRUE(waitUntil([&] { return again.size() == 1; }, 10s));
        EXPECT_TRUE(again[0][0].toBool());
        closeMessage("OK");
        EXPECT_TRUE(listed(code));
    }
    // Sets the intervals to the same values as the end of the validation matrix, so later tests do
    // not run with the short ones.
    MaintenanceHandlerView::setDefaultIntervals(5s, 600s);
}

} // namespace
} // namespace zavo::testing
