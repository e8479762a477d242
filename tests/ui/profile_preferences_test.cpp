// The profile's preferences view: saved default filters restored as chips
// without counting as edits, chips added and removed, the remembered product
// flag, the default warehouse, and the self-update it sends.
#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/toast.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "extensions/scale.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper_layer.h"
#include "notifier/user_form_notifiers.h"
#include "pages/profile/profile_preferences_view.h"
#include "profile_fixture.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// Follows edits of the preferences view from a chip or a warehouse choice into the tracked
// preferences, through the save button to the PUT request, and back into the session. open signs a
// user in with given preferences and waits for the restored editors; the tests then read the
// tracker and the session separately, since the two differ until a save succeeds. Chip changes
// reach the tracker through the event loop, so settle runs before they are checked. The picker
// tests add a modal warehouse list, where keys go to the focused widget and waits follow the
// recorded searches.
constexpr int kProductsList = 0;
// These are the positions that editorList and editorController take, so they must stay in step
// with the order of the view's editors. The sales editor is read below at position 7.
constexpr int kSuppliersList = 5;

// The helpers take the view as an argument instead of keeping it in a member, so a test can open
// two views, as the one for the remember flag does.
class ProfilePreferencesTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        // A fatal failure in the parent's SetUp only leaves that function; without this check the
        // lines below would go on with a fixture that is half set up.
        if (HasFatalFailure())
            return;
        // Every value list the filter fields read.
        server.setFallback(ScriptedAnswer::json(
            200, R"({"response": [{"id": 1, "code": "BIO", "name": "Bio", "actif": true},
                                   {"id": 2, "code": "MER", "name": "Mer", "actif": true}]})"));
    }

    // Signs in "alice" with these preferences, then opens the view.
    ProfilePreferencesView *open(const nlohmann::json &preferences)
    {
        // The user holds the preferences as JSON text, hence the dump. They have to be in the
        // session before the view is built, because the view is handed nothing but the context.
        User user = profileUser();
        user.preferences = QString::fromStdString(preferences.dump());
        AppConfig::setUser(user);
        auto *view = show(new ProfilePreferencesView(*context));
        // Both flags matter: the fields on offer depend on value lists read from the server, and
        // saved filters are shown only for fields on offer. A check made sooner could find editors
        // still without their chips.
        EXPECT_TRUE(
            waitUntil([view] { return view->definitionsLoaded() && view->editorsRestored(); }));
        QApplication::processEvents();
        return view;
    }

    static ZavoDataListSearchBox *searchBox(ProfilePreferencesView *view, int editor)
    {
        return view->editorList(editor)->searchBox();
    }
    // Looks within one entity because names repeat between them: "family" is a field of products
    // and of suppliers. The name has to be one that the entity offers.
    static const SearchFilterField &field(ProfilePreferencesView *view,
                                          PreferenceFilterEntity entity,
                                          const QString &name)
    {
        const QList<SearchFilterField> &fields = view->fieldsOf(entity);
        return *std::find_if(fields.begin(), fields.end(), [&](const SearchFilterField &f) {
            return f.fieldName == name;
        });
    }
    // The preferences as edited in the view, not the session's copy. They hold a change before it
    // is saved and keep it when the save fails.
    static const UserPreferences &edited(ProfilePreferencesView *view)
    {
        return *view->tracker().object();
    }
    static bool saveEnabled(ProfilePreferencesView *view)
    {
        return view->saveButton()->isEnabled();
    }
    // Lets the chip announcements of this frame arrive.
    static void settle()
    {
        // Several passes, because handling one event can post another that a single pass may leave
        // waiting.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

// Of the two product filters, "origin" matches a field on offer and "gone" matches none. That lets
// the tests tell stored filters from visible chips: two are stored, one is shown.
const nlohmann::json kSavedFilters = {
    {"baseSaleFilters",
     {{{"fieldName", "status"}, {"displayName", "Status"}, {"query", "O"}, {"multiField", true}}}},
    {"baseProductFilters",
     {{{"fieldName", "origin"}, {"displayName", "Origin"}, {"query", "BIO"}, {"multiField", true}},
      {{"fieldName", "gone"}, {"displayName", "Gone"}, {"query", "x"}, {"multiField", false}}}},
    {"applicationLanguage", "fr-FR"},
    {"themeMode", "dark"}};

TEST_F(ProfilePreferencesTest, SavedFiltersComeBackAsChipsAndNothingIsToSave)
{
    ProfilePreferencesView *view = open(kSavedFilters);
    const QList<SearchFilter> chips = searchBox(view, kProductsList)->filters();
    ASSERT_EQ(chips.size(), 1) << "a field no longer offered is not shown";
    EXPECT_EQ(chips[0].fieldName, "origin");
    EXPECT_EQ(chips[0].query, "BIO");
    // Position 7 is the sales editor, so the filter saved under baseSaleFilters has to turn up
    // here and not among the products.
    ASSERT_EQ(searchBox(view, 7)->filters().size(), 1);
    EXPECT_EQ(searchBox(view, 7)->filterMap()->value("status").toStringList(), QStringList({"O"}));
    EXPECT_FALSE(view->tracker().isModified());
    EXPECT_FALSE(saveEnabled(view));
    EXPECT_EQ(edited(view).baseProductFilters.size(), 2) << "the unknown one is kept as stored";
    // Product fields from the value lists and the fixed ones; supplier fields as the supplier list has them.
    QStringList names;
    for (const SearchFilterField &f : view->fieldsOf(PreferenceFilterEntity::product))
        names << f.fieldName;
    // Comparing the lists checks the order as well, so moving a field in the view fails here just
    // as adding or dropping one does.
    EXPECT_EQ(names, QStringList({"origin", "brand", "category", "family", "sellable", "supplier"}));
    names.clear();
    for (const SearchFilterField &f : view->fieldsOf(PreferenceFilterEntity::supplier))
        names << f.fieldName;
    EXPECT_EQ(names, QStringList({"family", "product"}));
    // The two values are the two entries of the fallback answer, BIO and MER.
    EXPECT_EQ(field(view, PreferenceFilterEntity::supplier, "family").values.size(), 2);
    names.clear();
    for (const SearchFilterField &f : view->fieldsOf(PreferenceFilterEntity::customer))
        names << f.fieldName;
    EXPECT_EQ(names,
              QStringList({"families", "sub_families", "groups", "tariff_segments", "tariffs"}));
    // The sales and purchase lists' own fields, the five amount filters among them.
    EXPECT_EQ(view->fieldsOf(PreferenceFilterEntity::sale).size(), 17);
    EXPECT_EQ(view->fieldsOf(PreferenceFilterEntity::arrival).size(), 15);
    EXPECT_EQ(field(view, PreferenceFilterEntity::sale, "status").values.size(), 6);
}

TEST_F(ProfilePreferencesTest, RemovingARestoredChipRemovesItsSavedFilter)
{
    ProfilePreferencesView *view = open(kSavedFilters);
    // Only "origin" has a chip, so chip 0 is that one. The stored list must go from two entries to
    // one and keep "gone": an edit may not drop a filter that the editor cannot show.
    searchBox(view, kProductsList)->removeFilterAt(0);
    settle();
    ASSERT_EQ(edited(view).baseProductFilters.size(), 1);
    EXPECT_EQ(edited(view).baseProductFilters[0].fieldName, "gone");
    EXPECT_TRUE(saveEnabled(view));
}

TEST_F(ProfilePreferencesTest, AddingThenRemovingTheSameChipLeavesNothingToSave)
{
    ProfilePreferencesView *view = open(nlohmann::json::object());
    // Goes through the editor's controller, without keys; typing a chip has its own test. The
    // tracked list runs from empty to one filter and back to empty, and the button must go dark
    // again because the edit state compares values and does not count changes.
    view->editorController(kSuppliersList)
        .addFilter(field(view, PreferenceFilterEntity::supplier, "product"), "saumon");
    settle();
    ASSERT_EQ(edited(view).baseSupplierFilters.size(), 1);
    EXPECT_EQ(edited(view).baseSupplierFilters[0].query, "saumon");
    EXPECT_TRUE(saveEnabled(view));
    searchBox(view, kSuppliersList)->removeFilterAt(0);
    settle();
    EXPECT_TRUE(edited(view).baseSupplierFilters.isEmpty());
    EXPECT_FALSE(saveEnabled(view));
}

TEST_F(ProfilePreferencesTest, TheRememberFlagDefaultsToTickedAndFollowsTheBox)
{
    ProfilePreferencesView *view = open(nlohmann::json::object());
    // The preferences are an empty object here, so a missing key has to read as ticked. Only the
    // stored false in the second view unticks the box.
    EXPECT_EQ(view->rememberLastProduct()->value(), true);
    ProfilePreferencesView *second = open({{"quickProductSelectionRememberLastSelected", false}});
    EXPECT_EQ(second->rememberLastProduct()->value(), false);
}

TEST_F(ProfilePreferencesTest, WarehouseLabels)
{
    struct Case
    {
        std::optional<QString> code, name;
        const char *label;
    };
    // The code is trimmed, a blank or empty part counts as missing, and the dash appears only when
    // both parts remain. So " E1 " with a name of two spaces gives "E1", and an empty code with
    // "Quai" gives "Quai" with no leading dash.
    for (const Case &c : {Case{"E1", "Quai", "E1 - Quai"},
                          Case{"E1", std::nullopt, "E1"},
                          Case{" E1 ", "  ", "E1"},
                          Case{std::nullopt, "Quai", "Quai"},
                          Case{"", "Quai", "Quai"},
                          Case{std::nullopt, std::nullopt, ""}})
        EXPECT_EQ(ProfilePreferencesView::warehouseLabel(c.code, c.name),
                  QString::fromUtf8(c.label));
}

TEST_F(ProfilePreferencesTest, SavingSendsTheEditedPreferencesWithTheSessionsLanguageAndTheme)
{
    ProfilePreferencesView *view = open({{"applicationLanguage", "fr-FR"},
                                         {"themeMode", "dark"},
                                         {"defaultWarehouseCode", "E1"},
                                         {"defaultWarehouseName", "Quai"}});
    EXPECT_EQ(view->warehouseField()->text(), "E1 - Quai");
    view->clearWarehouseButton()->click(); // inside a collapsed section
    EXPECT_TRUE(view->warehouseField()->text().isEmpty());
    EXPECT_FALSE(edited(view).defaultWarehouseCode);
    EXPECT_FALSE(edited(view).defaultWarehouseName);
    ASSERT_TRUE(saveEnabled(view));

    // The answer leaves the warehouse out, in line with the clearing above, so the session ends
    // without a default code once the answer is taken in.
    const nlohmann::json stored = {{"applicationLanguage", "fr-FR"}, {"themeMode", "dark"}};
    server.enqueueJson(200, userEnvelope({{"preferences", stored.dump()}}));
    click(view->saveButton());
    // The session user carries the new text before the answer; the session preferences wait for it.
    EXPECT_TRUE(AppConfig::user()->preferences->contains("\"defaultWarehouseCode\":null"));
    EXPECT_EQ(AppConfig::userPreferences().defaultWarehouseCode, "E1");
    ASSERT_TRUE(waitUntil([this] { return !requestsTo("PUT", "/User/Update").isEmpty(); }));
    const nlohmann::json sent = body(requestsTo("PUT", "/User/Update")[0]);
    // The preferences travel as text inside the request body, so they need a second parse of their
    // own.
    const nlohmann::json preferences = nlohmann::json::parse(sent["preferences"].get<std::string>());
    EXPECT_EQ(preferences["applicationLanguage"], "fr-FR");
    EXPECT_EQ(preferences["themeMode"], "dark");
    // A cleared value is sent as an explicit null with its key present. The key matters to the
    // test too: operator[] on a const json object must not be given a missing key.
    EXPECT_TRUE(preferences["defaultWarehouseCode"].is_null());
    EXPECT_TRUE(preferences["defaultWarehouseName"].is_null());
    // This flag was not among the preferences signed in with; its default is written out with the
    // rest.
    EXPECT_EQ(preferences["quickProductSelectionRememberLastSelected"], true);
    EXPECT_EQ(sent["actualPassword"], nullptr);
    EXPECT_EQ(sent["firstname"], "Alice");
    // The request is recorded before its answer has been taken in, so the session's change needs a
    // wait of its own.
    ASSERT_TRUE(waitUntil([] { return !AppConfig::userPreferences().defaultWarehouseCode; }));
    EXPECT_TRUE(saveEnabled(view)) << "the edit state stays after saving";
}

// The button stays lit after a save; going back to the preferences from before
// the save is still a change to save, and so is a change made while the save runs.
TEST_F(ProfilePreferencesTest, AChangeBackToThePreferencesBeforeASaveCanBeSaved)
{
    ProfilePreferencesView *view = open(nlohmann::json::object());
    view->setDefaultWarehouse(QString("E2"), QString("Froid"));
    ASSERT_TRUE(saveEnabled(view));
    // The answer repeats the chosen warehouse, so the session moves on to E2 while the view was
    // opened with no warehouse at all. The steps below depend on that difference.
    const nlohmann::json withWarehouse = {{"defaultWarehouseCode", "E2"},
                                          {"defaultWarehouseName", "Froid"}};
    server.enqueueJson(200, userEnvelope({{"preferences", withWarehouse.dump()}}));
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([] { return AppConfig::userPreferences().defaultWarehouseCode == "E2"; }));
    EXPECT_TRUE(saveEnabled(view)) << "the edit state stays after saving";

    // Clearing brings the edit back to what the view was opened with. If it were still compared
    // with those first preferences, the button would go dark and E2 could not be taken off.
    view->clearWarehouseButton()->click();
    EXPECT_TRUE(saveEnabled(view)) << "taking the saved warehouse off is to be saved";

    // The delay keeps this save running while E3 is chosen. The answer then empties the session's
    // warehouse, but it must not overwrite the edit: the session has none, the edit holds E3, and
    // the button stays lit.
    server.enqueueJson(200, userEnvelope({{"preferences", "{}"}}), 300ms);
    click(view->saveButton());
    view->setDefaultWarehouse(QString("E3"), QString("Quai"));
    ASSERT_TRUE(waitUntil([] { return !AppConfig::userPreferences().defaultWarehouseCode; }));
    EXPECT_EQ(edited(view).defaultWarehouseCode, "E3");
    EXPECT_TRUE(saveEnabled(view)) << "the warehouse chosen while saving is still to be saved";
}

TEST_F(ProfilePreferencesTest, AChosenWarehouseIsShownByItsLabelAndStored)
{
    ProfilePreferencesView *view = open(nlohmann::json::object());
    // With prefilling on, the selector could put a warehouse into an empty preference that the
    // user never chose.
    EXPECT_FALSE(view->warehouseSelector()->prefillsDefaultWarehouse());
    Warehouse chosen;
    // Only the code is set, so the label is the bare "E3" without a dash.
    chosen.code = "E3";
    view->warehouseSelector()->select(chosen);
    EXPECT_EQ(view->warehouseField()->text(), "E3");
    EXPECT_EQ(edited(view).defaultWarehouseCode, "E3");
    EXPECT_TRUE(saveEnabled(view));
}

TEST_F(ProfilePreferencesTest, AFailedSaveKeepsTheSessionPreferences)
{
    ProfilePreferencesView *view = open({{"defaultWarehouseCode", "E1"}});
    view->setDefaultWarehouse(QString("E2"), QString("Froid"));
    EXPECT_EQ(view->warehouseField()->text(), "E2 - Froid");
    // The refused save leaves the two copies apart: the session still has E1, the edit keeps E2,
    // and the lit button lets the user try again.
    server.enqueueJson(500, errorEnvelope("SERVER_ERROR", "Down"));
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([this] { return spy.notifications.size() == 1; }));
    EXPECT_EQ(AppConfig::userPreferences().defaultWarehouseCode, "E1");
    EXPECT_EQ(edited(view).defaultWarehouseCode, "E2");
    EXPECT_TRUE(saveEnabled(view));
}

// A save answered with another user's record is told, and the session keeps
// its own user: the answer would make the session that other user.
TEST_F(ProfilePreferencesTest, ASaveAnsweredWithAnotherUserIsToldAndNotTaken)
{
    ProfilePreferencesView *view = open(nlohmann::json::object());
    view->setDefaultWarehouse(QString("E2"), QString("Froid"));
    server.enqueueJson(200, userEnvelope({{"id", 8}, {"username", "bob"}, {"firstname", "Bob"}}));
    click(view->saveButton());
    expectOtherUserToldAndSessionKept();
    EXPECT_TRUE(saveEnabled(view)) << "still to be saved";
}

TEST_F(ProfilePreferencesTest, AFilterEditorTakesTypingAndItsChipsAsAUserDoesThem)
{
    ProfilePreferencesView *view = open(nlohmann::json::object());
    // The products section opened as a user does.
    QToolButton *toggle = view->findChild<QToolButton *>("preferencesSectionToggle");
    ASSERT_NE(toggle, nullptr);
    // findChild gives a single toggle out of several with the same name. The visibility check
    // below fails if it opened a section other than the products one.
    click(toggle);
    QApplication::processEvents();
    // The number at the end of the object name is the editor's position, the same as
    // kProductsList.
    QWidget *editor = view->findChild<QWidget *>("preferencesEditor0");
    ASSERT_NE(editor, nullptr);
    ZavoDataListSearchBox *box = searchBox(view, kProductsList);
    QLineEdit *typed = box->lineEdit();
    // The box shows whole inside its card, and takes the keyboard.
    ASSERT_TRUE(typed->isVisible());
    // The line edit's rectangle is moved into the card's coordinates first; its own starts at (0,
    // 0) and would not show whether the card cuts it off.
    const QRect inCard(typed->mapTo(editor, QPoint()), typed->size());
    EXPECT_TRUE(editor->rect().contains(inCard))
        << inCard.y() << "+" << inCard.height() << " in " << editor->height();
    // A box can lie inside its card and still be squeezed below the height of one text line, which
    // would cut the letters.
    EXPECT_GE(typed->height(), typed->fontMetrics().height());
    // The picture is written only when the variable names a folder; the checks do not depend on
    // it.
    if (!qEnvironmentVariableIsEmpty("ZAVO_SCREENSHOT_DIR"))
        window->grab().save(qEnvironmentVariable("ZAVO_SCREENSHOT_DIR") + "/preferences_editor.png");

    // "/" picks a field, typing narrows the fields, Enter takes the one shown,
    // typing a value and Enter adds the chip.
    typed->setFocus();
    QTest::keyClicks(typed, "/");
    ASSERT_TRUE(box->isFieldEntryActive());
    QTest::keyClicks(typed, "Orig");
    QTest::keyClick(typed, Qt::Key_Return);
    ASSERT_TRUE(box->selectedField().has_value());
    EXPECT_EQ(box->selectedField()->fieldName, "origin");
    QTest::keyClicks(typed, "BIO");
    QTest::keyClick(typed, Qt::Key_Return);
    settle();
    ASSERT_EQ(box->filters().size(), 1);
    EXPECT_EQ(box->filters()[0].query, "BIO");
    ASSERT_EQ(edited(view).baseProductFilters.size(), 1);
    EXPECT_TRUE(saveEnabled(view));

    // Saving sends it.
    server.enqueueJson(200, userEnvelope());
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([this] { return !requestsTo("PUT", "/User/Update").isEmpty(); }));
    const nlohmann::json sent = nlohmann::json::parse(
        body(requestsTo("PUT", "/User/Update")[0])["preferences"].get<std::string>());
    ASSERT_EQ(sent["baseProductFilters"].size(), 1u);
    EXPECT_EQ(sent["baseProductFilters"][0]["fieldName"], "origin");
    EXPECT_EQ(sent["baseProductFilters"][0]["query"], "BIO");

    // Backspace in the empty box removes the last chip again.
    QTest::keyClick(typed, Qt::Key_Backspace);
    settle();
    EXPECT_TRUE(box->filters().isEmpty());
}

// A page of two warehouses as the server sends it; a warehouse without its
// type is refused by the decoder, and a refused page shows no rows.
constexpr const char *kTwoWarehouses = R"({"response": {"totalListCount": 2, "dataList": [
    {"id": 1, "code": "E1", "name": "Quai", "warehouseType": "STANDARD"},
    {"id": 2, "code": "E2", "name": "Froid", "warehouseType": "STANDARD"}]}})";

// The answer for a narrowed search. Its row 0 is E2, while row 0 of the two-row page is E1, so the
// code chosen from row 0 tells which page it came from.
constexpr const char *kColdWarehouseOnly = R"({"response": {"totalListCount": 1, "dataList": [
    {"id": 2, "code": "E2", "name": "Froid", "warehouseType": "STANDARD"}]}})";

// The warehouse picker opened from the preferences, driven by keys typed
// where the focus is, as a user does.
class WarehousePickerTest : public ProfilePreferencesTest
{
protected:
    void SetUp() override
    {
        ProfilePreferencesTest::SetUp();
        if (HasFatalFailure())
            return;
        // As at start-up: what is built outside a window takes the main window's scale.
        Scale::setMainWindow(window.get());
        view = open(nlohmann::json::object());
        // Replaced only after the view is open, because the filter fields' value lists are read
        // from the parent's fallback. From here on a search gets both warehouses whatever its
        // text, unless a test queues another answer.
        server.setFallback(ScriptedAnswer::json(200, kTwoWarehouses));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use dialog,
        // list and box without checking them.
        openPicker();
    }
    void TearDown() override
    {
        // The setting is static and would outlast this test, so it is taken back before the parent
        // cleans up.
        Scale::setMainWindow(nullptr);
        ProfilePreferencesTest::TearDown();
    }

    // Opens the picker as a user does, by F4 in the warehouse field of its
    // opened section.
    void openByKey()
    {
        ZavoWarehouseSelector *selector = view->warehouseSelector();
        // The picker can be opened more than once in a test. The section is still open the second
        // time, and another click on its toggle would fold it again.
        if (!selector->isVisible()) {
            // The toggles share one object name; the right one is the toggle whose parent also
            // contains the selector.
            for (QToolButton *toggle :
                 view->findChildren<QToolButton *>("preferencesSectionToggle"))
                if (toggle->parentWidget()->isAncestorOf(selector))
                    click(toggle);
            QApplication::processEvents();
        }
        ASSERT_TRUE(selector->isVisible());
        QWidget *field = view->warehouseField()->lineEdit();
        field->setFocus();
        // F4 is sent to whichever widget has the focus, so the field must really have it first.
        ASSERT_TRUE(waitUntil([field] { return field->hasFocus(); }));
        key(Qt::Key_F4);
        // The condition stores the layer while testing it, so dialog is set as soon as the wait
        // succeeds.
        ASSERT_TRUE(waitUntil([this] { return (dialog = ModalLayer::topLayer(window.get())); }));
        list = dialog->findChild<ZavoDataListBase *>();
        ASSERT_NE(list, nullptr);
        box = list->searchBox();
        ASSERT_NE(box, nullptr);
        // The picker moves the focus to its search box by itself. Waiting for that lets a test
        // type at once without clicking into the box.
        ASSERT_TRUE(waitUntil([this] { return QApplication::focusWidget() == box->lineEdit(); }));
    }
    // Opens the picker and waits for its first page.
    void openPicker()
    {
        openByKey();
        // An ASSERT that fails in openByKey returns only from there, and list might then still be
        // null or belong to an earlier picker.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitUntil([this] { return list->pageRowCount() == 2; }));
    }

    // Sends the key to the focused widget instead of a chosen one, so a focus left in the wrong
    // place makes the test fail.
    static void key(int key)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key));
    }
    // Types into the search and waits for the reload of that very search to be shown.
    void typeAndWaitForTheReload(const QString &text)
    {
        // Counted before typing so that an older request with the same text cannot end the wait.
        // The search must be empty beforehand, since the request is compared with the typed text
        // alone; a request sent halfway, for "F" of "Fr", does not match.
        const qsizetype before = requestsTo("POST", "/Stock/Warehouse/Search").size();
        QTest::keyClicks(QApplication::focusWidget(), text);
        ASSERT_TRUE(waitUntil([this, before, text] {
            const auto sent = requestsTo("POST", "/Stock/Warehouse/Search");
            return sent.size() > before && body(sent.last())["search"] == text.toStdString()
                   && !list->isLoading();
        }));
    }
    bool closed() const { return ModalLayer::topLayer(window.get()) == nullptr; }

    ProfilePreferencesView *view = nullptr;
    // These three are set again at each opening and keep their values after the picker closes.
    // That is why closed() asks the window instead of testing dialog.
    ModalLayer *dialog = nullptr;
    ZavoDataListBase *list = nullptr;
    ZavoDataListSearchBox *box = nullptr;
};

TEST_F(WarehousePickerTest, TypingFiltersWithoutEnterAndEscapeClearsTheSearchThenCloses)
{
    typeAndWaitForTheReload("Fr");

    key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(box->lineEdit()->text().isEmpty());
    // The first Escape is used up by clearing the text: the same layer must still be on top, and
    // the focus must stay in the box so that the next Escape finds it empty.
    ASSERT_EQ(ModalLayer::topLayer(window.get()), dialog);
    EXPECT_EQ(QApplication::focusWidget(), box->lineEdit());
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return closed(); }));
    EXPECT_FALSE(edited(view).defaultWarehouseCode) << "closing chooses nothing";
}

TEST_F(WarehousePickerTest, DownThenEnterChoosesTheHighlightedRowAndCloses)
{
    struct Case
    {
        const char *typed;
        int downs;
        const char *code, *label;
    };
    // The fallback does not filter, so after typing "Fr" the page still holds both rows and one
    // Down lands on E1.
    for (const Case &c : {Case{"Fr", 1, "E1", "E1 - Quai"},
                          Case{"", 2, "E2", "E2 - Froid"},
                          Case{"E", 3, "E2", "E2 - Froid"}}) {
        SCOPED_TRACE(c.typed + std::string(" with ") + std::to_string(c.downs) + " Down");
        // SetUp has opened the picker for the first case. Each choice closes it, so the later
        // cases open it again.
        if (closed())
            openPicker();
        ASSERT_FALSE(HasFatalFailure());
        if (*c.typed)
            typeAndWaitForTheReload(c.typed);
        for (int i = 0; i < c.downs; ++i)
            key(Qt::Key_Down);
        // Nothing is highlighted at first, the first Down gives row 0, and the last row stops the
        // movement: three Downs over two rows give min(3, 2) - 1 = 1, which is E2.
        EXPECT_EQ(list->highlightedIndex(), std::min(c.downs, 2) - 1);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([this] { return closed(); }));
        EXPECT_EQ(edited(view).defaultWarehouseCode, c.code);
        EXPECT_EQ(view->warehouseField()->text(), c.label);
    }
}

TEST_F(WarehousePickerTest, DownRightAfterTypingChoosesFromTheTypedSearchNotTheRowsBeforeIt)
{
    server.enqueueJson(200, kColdWarehouseOnly, 150ms);
    const qsizetype before = requestsTo("POST", "/Stock/Warehouse/Search").size();
    // Typed faster than the typing pause: the rows shown are still the unfiltered ones.
    QTest::keyClicks(QApplication::focusWidget(), "Fr");
    key(Qt::Key_Down);
    // The Down is held back while the unfiltered rows are shown; highlighting at once would offer
    // E1, which the typed search leaves out.
    EXPECT_EQ(list->highlightedIndex(), std::nullopt);
    ASSERT_TRUE(waitUntil([this] { return list->highlightedIndex() == 0; }));
    EXPECT_TRUE(list->table()->hasFocus());
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return closed(); }));
    EXPECT_EQ(edited(view).defaultWarehouseCode, "E2");
    const auto sent = requestsTo("POST", "/Stock/Warehouse/Search").mid(before);
    ASSERT_EQ(sent.size(), 1)
        << "Down loaded the typed search at once, the pause loads nothing more";
    EXPECT_EQ(body(sent[0])["search"], "Fr");
}

TEST_F(WarehousePickerTest, DownBeforeTheFirstPageHighlightsItsFirstRowOnceItArrives)
{
    // The picker from SetUp already has its rows. Its search is empty, so one Escape closes it,
    // and it can be opened again with a delayed first page.
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return closed(); }));
    server.enqueue(ScriptedAnswer::json(200, kTwoWarehouses, 150ms));
    // openPicker would not do here: it waits for the two rows, and the key has to come before
    // them.
    openByKey();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(list->pageRowCount(), 0);
    key(Qt::Key_Down);
    ASSERT_TRUE(waitUntil([this] { return list->highlightedIndex() == 0; }));
    // The early Down counts as one step, already spent on row 0, so this one moves to row 1, E2.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return closed(); }));
    EXPECT_EQ(edited(view).defaultWarehouseCode, "E2");
}

TEST_F(WarehousePickerTest, TypingOrEscapeAfterAnEarlyDownKeepsTheFocusInTheSearch)
{
    for (const int next : {int(Qt::Key_O), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(next);
        server.enqueueJson(200, kColdWarehouseOnly, 150ms);
        QTest::keyClicks(QApplication::focusWidget(), "Fr");
        key(Qt::Key_Down);
        key(next);
        // Longer than the 150 ms of the delayed answer, so a jump to the rows that was still
        // pending would have happened by now.
        processEventsFor(500ms);
        EXPECT_FALSE(list->isLoading());
        EXPECT_EQ(list->highlightedIndex(), std::nullopt);
        EXPECT_EQ(QApplication::focusWidget(), box->lineEdit());
        ASSERT_EQ(ModalLayer::topLayer(window.get()), dialog);
        // Removes the text the case may have left and lets the list finish loading, so the next
        // one starts from an empty search.
        box->clearSearch();
        ASSERT_TRUE(waitUntil([this] { return !list->isLoading(); }));
    }
}

TEST_F(WarehousePickerTest, EnterInTheSearchWithoutAHighlightAppliesTheSearchAndStaysOpen)
{
    QTest::keyClicks(QApplication::focusWidget(), "Qu");
    // Taken between the typing and Enter, so the reload waited for is the one that Enter starts.
    const qsizetype before = requestsTo("POST", "/Stock/Warehouse/Search").size();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this, before] {
        return requestsTo("POST", "/Stock/Warehouse/Search").size() > before && !list->isLoading();
    }));
    EXPECT_EQ(body(requestsTo("POST", "/Stock/Warehouse/Search").last())["search"], "Qu");
    // Gives the typing pause time to run out. Were it still pending after Enter, a second load of
    // the same search would bring the count to before + 2.
    processEventsFor(400ms);
    EXPECT_EQ(requestsTo("POST", "/Stock/Warehouse/Search").size(), before + 1)
        << "the typing pause has nothing left to load";
    EXPECT_EQ(ModalLayer::topLayer(window.get()), dialog);
    EXPECT_EQ(QApplication::focusWidget(), box->lineEdit());
    EXPECT_FALSE(edited(view).defaultWarehouseCode);
}

TEST_F(WarehousePickerTest, RowsUseTheBodyTextSize)
{
    // The cast gives null for a delegate of another type, and the check stops the test before
    // metrics is read.
    auto *delegate = qobject_cast<ZavoDataListDelegate *>(list->table()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // The expected size comes from the theme at this window's scale. Scaled sizes are fractions,
    // so they are compared with a small tolerance instead of for equality.
    EXPECT_NEAR(delegate->metrics().fontPixels,
                ZavoTheme::fontPixelSize(TextStyle::bodyMedium, Scale::of(window.get())),
                0.01);
}

} // namespace
} // namespace zavo::test
