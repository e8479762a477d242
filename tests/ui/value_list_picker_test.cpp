// The value-list picker and the item editor: local search, keys, deletion
// after a confirmation, and the bodies the editor sends.
#include "components/data_list/zavo_data_list.h"
#include "components/text_form_selector/value_list_add_or_update_page.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "theme/components/zavo_elevated_button.h"
#include "value_list_fixture.h"

#include <QTest>

namespace zavo::test {
namespace {

constexpr qint64 kEnglish = 2;

// The seeds are out of code order, so sorting shows, and two of them suit the accent search: EL by
// its name "Élevé", ELEVE by its code.
class ValueListPickerTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        lists.add("COUNTRY", valueItem(1, "FR", "France"));
        lists.add("COUNTRY", valueItem(2, "BE", "Belgique"));
        lists.add("COUNTRY", valueItem(3, "EL", QString::fromUtf8("Élevé")));
        lists.add("COUNTRY", valueItem(4, "ELEVE", "Code only"));
    }

    // Sets the list, the backend and onCancel over whatever the caller gave; the other parameters
    // pass through. It waits for at least one visible row, so an itemFilter that lets nothing
    // through would run into the timeout. The wait is an EXPECT because a fatal ASSERT cannot be
    // used in a function that returns a value: after a timeout the page is still returned.
    ValueListSelectorPage *open(ValueListSelectorParams params)
    {
        params.listIdentifier = QStringLiteral("COUNTRY");
        params.backend = lists.backend();
        params.onCancel = [this] { events << QStringLiteral("cancel"); };
        auto *page = new ValueListSelectorPage(params);
        page->resize(900, 600);
        DialogHelper::customDialog(window.get(), nullptr, page);
        EXPECT_TRUE(waitUntil([page] {
            return page->items().has_value() && page->dataList()
                   && page->controller().getPageItems().value_or(QList<ValueItem>{}).size() > 0;
        }));
        QApplication::processEvents();
        return page;
    }

    // Reads the rows as displayed, after filter, search and sort, whereas items() gives the list
    // as loaded. No page yet counts as no rows.
    static QStringList shownCodes(ValueListSelectorPage *page)
    {
        QStringList out;
        for (const ValueItem &item : page->controller().getPageItems().value_or(QList<ValueItem>{}))
            out << item.code;
        return out;
    }

    FakeValueLists lists;
    // Callbacks in the order they came. As "cancel" is logged here too, comparing the whole list
    // also proves that no cancel slipped in.
    QStringList events;
};

TEST_F(ValueListPickerTest, SearchFiltersTheLoadedItemsWithoutAskingTheServer)
{
    auto *page = open({});
    EXPECT_EQ(shownCodes(page), (QStringList{"BE", "EL", "ELEVE", "FR"})); // sorted by code at start
    // Counted after the first load, so an equal count at the end shows that the search sent no
    // request.
    const qsizetype callsBefore = lists.listCalls.size();
    page->controller().focusSearch();
    QTest::keyClicks(QApplication::focusWidget(), "eleve");
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([page] { return shownCodes(page) == QStringList{"EL", "ELEVE"}; }));
    EXPECT_EQ(lists.listCalls.size(), callsBefore);
}

TEST_F(ValueListPickerTest, ItemFilterHoldsAfterEveryReload)
{
    ValueListSelectorParams params;
    params.itemFilter = [](const ValueItem &item) { return item.code.startsWith('E'); };
    auto *page = open(params);
    EXPECT_EQ(shownCodes(page), (QStringList{"EL", "ELEVE"}));
    // The fake backend knows nothing of itemFilter and answers with all four items again, so the
    // page has to apply the filter to the new answer as well.
    EXPECT_TRUE(waitFor(page->reloadValueList())) << "the answer, not come within 5 s";
    ASSERT_TRUE(waitUntil([page] { return shownCodes(page) == QStringList{"EL", "ELEVE"}; }));
}

TEST_F(ValueListPickerTest, EnterOnTheHighlightedRowPicksIt)
{
    ValueListSelectorParams params;
    params.onSelect = [this](const ValueItem &item, int index) {
        events << item.code + QLatin1Char('@') + QString::number(index);
    };
    auto *page = open(params);
    page->controller().focusSearch();
    // The first Down goes from the search box to row 0 (BE), the second to row 1 (EL); the index
    // handed to onSelect counts from zero.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(events, QStringList{"EL@1"});
}

TEST_F(ValueListPickerTest, F2FromTheSearchBoxLeavesItAndAddsOnlyWhenAllowed)
{
    for (const bool canAdd : {false, true}) {
        ValueListSelectorParams params;
        params.canAdd = canAdd;
        auto *page = open(params);
        page->controller().focusSearch();
        // The fallback is the failing value in both focus checks: false here, true after F2, so an
        // unknown focus state cannot pass for the expected one.
        ASSERT_TRUE(page->controller().hasFocusInSearch().value_or(false));
        press(Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_FALSE(page->controller().hasFocusInSearch().value_or(true)) << canAdd;
        auto *editor = window->findChild<ValueListAddOrUpdatePage *>();
        EXPECT_EQ(editor != nullptr, canAdd);
        // The editor lies over the picker and is closed first; the short wait lets its closing run
        // before the picker's own.
        if (editor)
            DialogHelper::close(editor);
        processEventsFor(20ms);
        DialogHelper::close(page);
        // The next round must start with no dialog open, or findChild and top() could return
        // something left from this one.
        ASSERT_TRUE(waitUntil([this] { return top() == nullptr; }));
    }
}

TEST_F(ValueListPickerTest, DeletingAsksFirstAndReloadsAfterwards)
{
    ValueListSelectorParams params;
    params.canDelete = true;
    auto *page = open(params);
    // items() keeps the seeding order, so index 1 is BE, although BE is the first row on screen.
    // It is copied because the reload replaces the list.
    const ValueItem belgium = page->items()->at(1);

    // Declined: nothing is sent.
    page->onDeletePressed(belgium);
    ASSERT_TRUE(waitUntil([this] { return buttonWithText(top(), "Cancel") != nullptr; }));
    buttonWithText(top(), "Cancel")->click();
    // There is no event to wait for when nothing should happen, so a fixed time is given for a
    // stray deletion to show up.
    processEventsFor(50ms);
    EXPECT_TRUE(lists.deletes.isEmpty());

    const qsizetype callsBefore = lists.listCalls.size();
    page->onDeletePressed(belgium);
    ASSERT_TRUE(waitUntil([this] { return buttonWithText(top(), "Yes") != nullptr; }));
    buttonWithText(top(), "Yes")->click();
    // The reload is seen first as a request; its answer comes a turn later, which is why the rows
    // get a wait of their own below.
    ASSERT_TRUE(waitUntil([this, callsBefore] { return lists.listCalls.size() > callsBefore; }));
    ASSERT_EQ(lists.deletes.size(), 1);
    EXPECT_EQ(lists.deletes.first(), (QPair<qint64, QString>{2, "COUNTRY"}));
    ASSERT_TRUE(waitUntil([page] { return !shownCodes(page).contains("BE"); }));
}

// A deletion the server answers with false deleted nothing: a red notice says
// so, and the item is still listed after the reload.
TEST_F(ValueListPickerTest, ADeletionAnsweredFalseIsToldAndTheItemStays)
{
    ValueListSelectorParams params;
    params.canDelete = true;
    auto *page = open(params);
    lists.deletesUnmade = true;
    // Taken before the deletion, so that a higher count means the reload was asked for. The notice
    // is expected to be up by then.
    const qsizetype callsBefore = lists.listCalls.size();
    page->onDeletePressed(page->items()->at(1));
    ASSERT_TRUE(waitUntil([this] { return buttonWithText(top(), "Yes") != nullptr; }));
    buttonWithText(top(), "Yes")->click();
    ASSERT_TRUE(waitUntil([this, callsBefore] { return lists.listCalls.size() > callsBefore; }));
    ASSERT_EQ(lists.deletes.size(), 1);
    ToastHost *host = ToastHost::existing(window.get());
    ASSERT_NE(host, nullptr) << "the deletion not made is told";
    ASSERT_EQ(host->toasts().size(), 1);
    EXPECT_EQ(host->toasts().first()->kind(), ToastKind::error);
    EXPECT_EQ(host->toasts().first()->title(), changeNotMadeText());
    // BE was on screen before the deletion too. The pause lets the reload's answer arrive, so that
    // the check sees the new rows and not the old ones.
    processEventsFor(50ms);
    EXPECT_TRUE(shownCodes(page).contains("BE"));
}

class ValueListEditorTest : public DialogWindowTest
{
protected:
    // Each call replaces `closed`, so a test that opens several editors must wait for one to
    // finish before opening the next.
    ValueListAddOrUpdatePage *open(ValueListEditorParams params)
    {
        params.listIdentifier = QStringLiteral("CUSTOMER_SUB_FAMILY");
        params.backend = lists.backend();
        auto *editor = new ValueListAddOrUpdatePage(params);
        closed = DialogHelper::customDialog(window.get(), nullptr, editor);
        QApplication::processEvents();
        return editor;
    }
    // Types with key events, so the field's own input handling runs, such as the capitals of a
    // code. The selection makes the text replace what is there; an empty text would type nothing
    // and leave the old one in place.
    static void fill(ZavoTextForm *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // A new item, or the butcher, typed into and saved; `alive` follows the editor.
    void typeAndSave(bool existing, QPointer<ValueListAddOrUpdatePage> &alive)
    {
        // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well. The editor is handed back through a parameter because ASSERT needs a
        // void function.
        ValueListEditorParams params;
        if (existing)
            params.item = valueItem(20, "BUTCHER", "Boucher", 17);
        auto *editor = open(params);
        alive = editor;
        // An existing item's code field is disabled, so a code is typed for new items alone.
        if (!existing)
            fill(editor->codeField(), "NEW");
        fill(editor->nameField(), "Typed name");
        editor->save();
        ASSERT_TRUE(waitUntil([editor] { return !editor->isSaving(); }));
        // Gives an editor that closes after its save the time to go, so that a live `alive`
        // afterwards means it stayed open.
        processEventsFor(50ms);
    }

    FakeValueLists lists;
    // Result of the latest customDialog call: finished once that editor has closed, unfinished
    // while it is open.
    QFuture<std::optional<QVariant>> closed;
};

TEST_F(ValueListEditorTest, NewItemUnderALanguageCarriesItsTranslationToCreate)
{
    ValueListEditorParams params;
    params.parentId = 17;
    params.langIdentifier = kEnglish;
    auto *editor = open(params);
    fill(editor->codeField(), "new");
    fill(editor->nameField(), "Wholesaler");
    fill(editor->complementsField(), "export");
    editor->save();
    ASSERT_TRUE(waitFor(closed));
    ASSERT_EQ(lists.creates.size(), 1);
    const ValueItemCreate &body = lists.creates.first().first;
    EXPECT_EQ(body.code, "NEW");
    // Under a language the typed texts belong to the translation, so a new item's base name and
    // complements go out empty.
    EXPECT_EQ(body.name, "");
    EXPECT_EQ(body.complements, "");
    EXPECT_EQ(body.dependanceId, 17);
    ASSERT_TRUE(body.valueItemTrads);
    ASSERT_EQ(body.valueItemTrads->size(), 1);
    EXPECT_EQ(body.valueItemTrads->first(),
              (ValueItemTradUpdate{kEnglish, "Wholesaler", "export", "CREATE"}));
}

TEST_F(ValueListEditorTest, EditUnderALanguageKeepsBaseTextsAndPicksTheAction)
{
    // The action depends on whether the item already has a translation in the editor's language:
    // with the English "Fishmonger" it is UPDATE, without it CREATE.
    const struct
    {
        bool translated;
        const char *action;
    } cases[] = {{true, "UPDATE"}, {false, "CREATE"}};
    for (const auto &c : cases) {
        ValueListEditorParams params;
        params.item = valueItem(19,
                                "FISHMONGER",
                                "Poissonnier",
                                17,
                                c.translated ? QList<ValueItemTrad>{trad(kEnglish, "Fishmonger")}
                                             : QList<ValueItemTrad>{});
        // A base text that is not shown under the language, set to prove that saving sends it back
        // unchanged.
        params.item->complements = QStringLiteral("base");
        params.langIdentifier = kEnglish;
        auto *editor = open(params);
        EXPECT_FALSE(editor->codeField()->isEnabled());
        // Without a translation the field is empty and does not fall back to "Poissonnier".
        EXPECT_EQ(editor->nameField()->text(), c.translated ? "Fishmonger" : "");
        fill(editor->nameField(), "Fish seller");
        editor->save();
        ASSERT_TRUE(waitFor(closed));
        // `updates` grows by one each round, so the last entry is this round's.
        const ValueItemUpdate body = lists.updates.last().first;
        EXPECT_EQ(body.valueItemId, 19);
        EXPECT_EQ(body.name, "Poissonnier");
        EXPECT_EQ(body.complements, "base");
        ASSERT_TRUE(body.valueItemTrads);
        EXPECT_EQ(body.valueItemTrads->first(),
                  (ValueItemTradUpdate{kEnglish, "Fish seller", "", c.action}));
    }
}

TEST_F(ValueListEditorTest, RefusedSaveKeepsTheEditorOpenWithTheTypedTexts)
{
    lists.refuseWrites = true;
    for (const bool existing : {false, true}) {
        QPointer<ValueListAddOrUpdatePage> alive;
        ASSERT_NO_FATAL_FAILURE(typeAndSave(existing, alive));
        ASSERT_TRUE(alive) << existing;
        ValueListAddOrUpdatePage *editor = alive;
        EXPECT_FALSE(closed.isFinished());
        EXPECT_EQ(editor->nameField()->text(), "Typed name");
        // The refused save left the editor open, so the test closes it and lets `closed` finish
        // before the next round replaces it.
        DialogHelper::close(editor);
        ASSERT_TRUE(waitFor(closed));
    }
    // Refused calls are recorded too: one creation and one change over the two rounds mean that
    // each save was sent once.
    EXPECT_EQ(lists.creates.size(), 1);
    EXPECT_EQ(lists.updates.size(), 1);
}

// An item created or changed that the server answers without the item and
// without an error was not stored: a red notice says so and the editor stays
// open with what was typed.
TEST_F(ValueListEditorTest, ASaveAnsweredWithoutTheItemIsToldAndKeepsTheEditorOpen)
{
    lists.writesUnmade = true;
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "a change" : "a creation");
        QPointer<ValueListAddOrUpdatePage> alive;
        ASSERT_NO_FATAL_FAILURE(typeAndSave(existing, alive));
        ASSERT_TRUE(alive);
        ValueListAddOrUpdatePage *editor = alive;
        EXPECT_FALSE(closed.isFinished());
        EXPECT_EQ(editor->nameField()->text(), "Typed name");
        ToastHost *host = ToastHost::existing(window.get());
        ASSERT_NE(host, nullptr) << "the change not made is told";
        // Both rounds share the window and so its toast host. The first round's notice may still
        // be there in the second, hence a check for "not empty" and a look at the last toast.
        ASSERT_FALSE(host->toasts().isEmpty());
        EXPECT_EQ(host->toasts().last()->kind(), ToastKind::error);
        EXPECT_EQ(host->toasts().last()->title(), changeNotMadeText());
        DialogHelper::close(editor);
        ASSERT_TRUE(waitFor(closed));
    }
}

TEST_F(ValueListEditorTest, IncompleteFormSendsNothing)
{
    // Code missing, name missing, then both: either gap is enough to hold the save back.
    const struct
    {
        const char *code;
        const char *name;
    } cases[] = {{"", "Name"}, {"CODE", ""}, {"", ""}};
    for (const auto &c : cases) {
        auto *editor = open({});
        if (*c.code)
            fill(editor->codeField(), c.code);
        if (*c.name)
            fill(editor->nameField(), c.name);
        editor->save();
        processEventsFor(20ms);
        // `creates` is not cleared between rounds, so it must stay empty through all three.
        EXPECT_TRUE(lists.creates.isEmpty()) << c.code << "/" << c.name;
        DialogHelper::close(editor);
        ASSERT_TRUE(waitFor(closed));
    }
}

TEST_F(ValueListEditorTest, EnterWalksTheFormAndSavesFromTheButton)
{
    auto *editor = open({});
    QApplication::processEvents();
    // Fatal on purpose: the keys below go to whichever widget has the focus, so a wrong start
    // would make the later checks meaningless.
    ASSERT_EQ(QApplication::focusWidget(), editor->codeField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor->nameField()->lineEdit());
    QTest::keyClicks(QApplication::focusWidget(), "Name");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor->complementsField()->lineEdit());
    // Escape steps back one field, from complements to name, and leaves the dialog open.
    press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), editor->nameField()->lineEdit());
    // From the name again: the first Return reaches complements, the second the save button. A
    // third, on the button, saves.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(editor->saveButton()));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitFor(closed));
    ASSERT_EQ(lists.creates.size(), 1);
    EXPECT_EQ(lists.creates.first().first.code, "AB");
}

} // namespace
} // namespace zavo::test
