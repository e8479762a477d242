// The cost referential's saves and deletions that fail or are left, against the
// local server: a scope change asked about before Escape drops it, a save, a
// creation and a deletion that fail keeping the form and the server as they
// were, cost units that cannot be read, and a deletion asked and confirmed.
#include "cost_pages_walk.h"

namespace zavo::testing {
namespace {

// Each round stores a fresh cost, leaves one unsaved scope edit on the form and presses Escape
// twice: the first question is declined and must leave the same form with its edit, the second is
// accepted and must close it with the server unchanged.
TEST_F(CostPagesWalk, EscapeAsksBeforeDroppingAScopeChangeNotYetSaved)
{
    // One round: what the server holds before the form opens, and the click on the scopes tab that
    // leaves one pending edit.
    struct ScopeChange
    {
        const char *what;
        QString code;
        QList<CostScopeUpdate> stored;
        std::function<void(CostScopesTab *)> make;
    };
    // The two rounds cover both kinds of pending edit, a CREATE and a DELETE. The second needs a
    // scope stored beforehand, or there would be no row button at index 0 to press.
    const QList<ScopeChange> changes = {
        {"everybody added", "FEA", {}, [](CostScopesTab *scopes) { click(scopes->allButton()); }},
        {"a saved scope removed", "FER", {{3, "C", "CREATE"}},
         [](CostScopesTab *scopes) { click(scopes->rowButtons().at(0)); }},
    };
    // Joins the text of every label on the top layer, so the check does not depend on which label
    // holds the question. Without a layer it gives an empty string, and the expectation fails
    // instead of crashing.
    const auto question = [this]() -> QString {
        QStringList texts;
        if (ModalLayer *layer = topLayer())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    };
    for (const ScopeChange &change : changes) {
        SCOPED_TRACE(change.what);
        const Cost cost = created(feeBody(change.code, change.stored));
        CostListModal *list = openList();
        ASSERT_NE(list, nullptr);
        // Guarded pointer, because closing the dialog may destroy the form: a null here tells a
        // form that was wrongly closed from one that is still open.
        QPointer<CostView> form = openForm(list, cost);
        ASSERT_NE(form, nullptr);
        showScopes(form);
        // Counted with the form already open, so one more layer is the question and a return to
        // this number means that the question alone has closed.
        const int layers = dialogCount();
        change.make(form->scopes());
        ASSERT_EQ(form->scopes()->edits().pending().size(), 1);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == layers + 1; }, 5s)) << "no question";
        EXPECT_TRUE(question().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
            << question().toStdString();
        // The text button declines: the question goes and the form stays. The filled button
        // further down accepts and closes the form.
        click(topLayer()->findChild<QAbstractButton *>("zavoDialogTextButton"));
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == layers; }, 5s));
        ASSERT_FALSE(form.isNull());
        // Compares pointers, so a form closed and opened again would not pass for the one that was
        // kept.
        EXPECT_EQ(dialog<CostView>(), form.data());
        EXPECT_EQ(form->scopes()->edits().pending().size(), 1) << "the change is kept";

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == layers + 1; }, 5s));
        click(topLayer()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
        ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
        // Read back from the server: 0 scopes in the first round shows that the CREATE was not
        // sent, 1 scope in the second that the DELETE was not.
        const auto kept = stored(cost);
        ASSERT_TRUE(kept && kept->scopes);
        EXPECT_EQ(kept->scopes->size(), change.stored.size()) << "nothing saved";
    }
}

TEST_F(CostPagesWalk, ASaveThatFailsKeepsTheFormItsEditsAndTheStoredCost)
{
    const Cost cost = created(feeBody("FLT", {}));
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    CostView *form = openForm(list, cost);
    ASSERT_NE(form, nullptr);
    showScopes(form);
    // Pressed once, outside the rounds, so the same pending edit has to survive each failed save
    // in turn.
    click(form->scopes()->allButton());
    // The name is retyped before each save, for example "Nom refusal" and then "Nom time-out", so
    // a value left from an earlier round cannot satisfy the check. The expired session ends the
    // helper before these checks, so they run for the three other faults.
    saveUnderEachFault(
        form, "/Cost/Update",
        [&](const CostFault &fault) { typeInto(form->details()->nameField(), QStringLiteral("Nom ") + fault.name); },
        [&](const CostFault &fault) {
            EXPECT_EQ(form->details()->nameField()->text(), QStringLiteral("Nom ") + fault.name);
            EXPECT_EQ(form->scopes()->edits().pending().size(), 1) << "the pending scope is kept";
            const auto kept = stored(cost);
            ASSERT_TRUE(kept);
            // The name given by feeBody: the form shows the typed one while the server still holds
            // this one.
            EXPECT_EQ(kept->name, QStringLiteral("Frais de test"));
            EXPECT_TRUE(kept->scopes && kept->scopes->isEmpty()) << "nothing half-saved";
        });
}

// Units that cannot be read: a stored cost keeps and shows its own unit, saved
// as stored, where the unit field stood blank among no unit; a new cost says
// "The cost units could not be read." under it rather than asking to choose
// one among none, and its save reads them again.
TEST_F(CostPagesWalk, CostUnitsThatCannotBeReadAreToldAndAStoredUnitIsKept)
{
    const Cost cost = created(feeBody("UNI", {}));
    // The unit's id is read through this optional in every round below.
    ASSERT_TRUE(cost.unit);
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    const QString unread = tx("The cost units could not be read.",
                              "Les unités du coût n'ont pas pu être lues.");
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // Set before the editor opens, since the form reads the units while opening.
        failReads("/Cost/Unit/GetAll", failure);
        RecordingClient sent;
        // Opened directly and not through openForm, which waits for a non-empty list of units and
        // would time out here.
        list->openEditor(cost);
        CostView *form = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                form = dialog<CostView>();
                return form && form->scopes()->rowsLoaded()
                       && sent.to(QStringLiteral("/Cost/Unit/GetAll")).size() >= 1
                       && form->details()->unitsUnread();
            },
            10s));
        CostDetailsTab *details = form->details();
        EXPECT_EQ(details->unitBox()->value().toLongLong(), cost.unit->id)
            << "the stored unit is shown";
        EXPECT_TRUE(details->valueField()->isEnabled());
        EXPECT_FALSE(details->unitError()->isVisible());
        // The failure's name makes each round's text different, so the name read back proves this
        // round's save and not the previous one's.
        typeInto(details->nameField(), QStringLiteral("Frais relu ") + failureName(failure));
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return !dialog<CostView>(); }, 10s))
            << "the stored cost is saved";
        const auto kept = stored(cost);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->name, QStringLiteral("Frais relu ") + failureName(failure));
        ASSERT_TRUE(kept->unit) << "the save keeps the unit";
        EXPECT_EQ(kept->unit->id, cost.unit->id);

        // The read failure is still in force, so the form for a new cost meets it as well, this
        // time with no stored unit to show.
        click(list->addButton());
        ASSERT_TRUE(waitUntil(
            [&] {
                form = dialog<CostView>();
                return form && form->details()->unitsUnread();
            },
            10s));
        EXPECT_TRUE(form->details()->unitError()->isVisible());
        EXPECT_EQ(form->details()->unitError()->text().toStdString(), unread.toStdString());
        // Lifted before the save is pressed, so that the units it reads again do arrive.
        deleteFaults();
        typeInto(form->details()->codeField(), "NEUF");
        typeInto(form->details()->nameField(), "Frais neuf");
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return !form->details()->units().isEmpty(); }, 10s))
            << "the save reads them again";
        EXPECT_FALSE(form->details()->unitsUnread());
        // Code and name are typed but no unit was chosen: this save brings the units back and
        // creates nothing.
        EXPECT_FALSE(storedWithCode("NEUF"));
        closeTopDialog();
        ASSERT_TRUE(waitUntil([&] { return !dialog<CostView>(); }, 10s));
    }
}

TEST_F(CostPagesWalk, ACreationThatFailsKeepsTheFormAndStoresNothing)
{
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    {
        // Closed without a save, the form still has the list read again.
        ASSERT_NE(openForm(list, std::nullopt), nullptr);
        // Created after the form has opened, so the search that filled the list earlier is not
        // counted and exactly one new search must follow the closing.
        RecordingClient sent;
        closeTopDialog();
        EXPECT_TRUE(waitUntil([&] { return sent.to(QStringLiteral("/Cost/Search")).size() == 1; }, 10s));
    }
    CostView *form = openForm(list, std::nullopt);
    ASSERT_NE(form, nullptr);
    CostDetailsTab *details = form->details();
    typeInto(details->codeField(), "NEUF");
    typeInto(details->nameField(), "Frais neuf");
    // The unit comes before the value, because the value field stays disabled until a unit is
    // chosen.
    details->chooseUnit("B");
    typeInto(details->valueField(), "1.25");
    showScopes(form);
    click(form->scopes()->allButton());
    // No prepare step: the same input is submitted again under each fault, which shows that a
    // failed creation clears none of it.
    saveUnderEachFault(form, "/Cost/New", {}, [&](const CostFault &) {
        EXPECT_EQ(details->codeField()->text(), "NEUF");
        EXPECT_EQ(details->value(), 1.25);
        EXPECT_EQ(form->scopes()->edits().pending(), (QList<CostScopeUpdate>{{0, "*", "CREATE"}}));
        EXPECT_FALSE(storedWithCode("NEUF")) << "nothing half-saved";
    });
}

TEST_F(CostPagesWalk, DeleteAsksFirstAndADeletionThatFailsKeepsTheCost)
{
    const Cost cost = created(feeBody("DEL", {}));
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    list->deleteCost(cost);
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    screenshots("cost_delete_question");
    answerQuestion(false);
    // Leaves time for a deletion sent by mistake to reach the server before the cost is looked up.
    zavo::test::processEventsFor(300ms);
    EXPECT_TRUE(stored(cost)) << "no answer, no deletion";

    // Answered false, without an error: the error dialog says it was not made.
    answerUnmadeOnce("/Cost/Delete");
    list->deleteCost(cost);
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade(true));
    EXPECT_TRUE(stored(cost)) << "the cost is still there";
    closeTopDialog();

    for (const CostFault &fault : costFaults()) {
        SCOPED_TRACE(fault.name);
        arm(fault, "/Cost/Delete");
        list->deleteCost(cost);
        answerQuestion(true);
        const QList<ZavoToast *> before = toasts();
        // The question is already answered and the list is not a dialog, so the count starts from
        // 0 and an error dialog counts as the one message.
        expectOneMessage(before, 0);
        // Put back before the cost is read: with the scale of the time-out fault still set, that
        // read could time out too and look like a deleted cost.
        ApiHelpers::setTimeoutScale(1.0);
        deleteFaults();
        // With the session ended the lookup below could not be answered, so the loop stops here.
        if (fault.endsSession)
            break;
        EXPECT_TRUE(stored(cost)) << "the cost is still there";
        // Closes the error so that the next round starts again from 0 dialogs.
        closeTopDialog();
    }
}

TEST_F(CostPagesWalk, DeleteAskedAndConfirmedRemovesTheCost)
{
    const Cost cost = created(feeBody("GONE", {{0, "*", "CREATE"}}));
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    list->deleteCost(cost);
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return !stored(cost); }, 10s));
    // rowOf looks at the rows currently loaded, so the list must have finished loading before the
    // row's absence means anything.
    ASSERT_TRUE(waitUntil([&] { return !list->list()->isLoading(); }, 10s));
    EXPECT_FALSE(rowOf(list, "GONE"));
    EXPECT_EQ(topLayer(), nullptr) << "a deletion that worked shows no message";
}

} // namespace
} // namespace zavo::testing
