// The value lists tab as the administrator meets it against the local
// server: the five tiles, the payment conditions, units and remainder types
// listed, searched, added, edited and refused, and the two generic lists.
//
// With ZAVO_SCREENSHOT_DIR set, the tab and each list with its form are saved
// in both themes.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "components/zavo_number_form.h"
#include "helpers/dialog_helper.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/value_lists/payment_condition_pages.h"
#include "pages/settings/value_lists/product_unit_pages.h"
#include "pages/settings/value_lists/remainder_type_pages.h"
#include "pages/settings/value_lists/value_list_settings_view.h"
#include "services/payment_condition/payment_condition_service.h"
#include "services/remainder_type/remainder_type_service.h"
#include "services/unit/unit_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "typed_ahead_rest.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// Shared steps for every test below: sign in, open the tab, open a list from its tile, then act on
// its rows or form. Two kinds of count keep the steps in time with the server: a list's finished
// reads and the notices on screen. A test takes the count before it acts and then waits for a
// higher one.
class SettingsValueListsWalk : public HostedAppTest
{
protected:
    // Signed in, at the design size whatever screen the tests run on.
    void start(const QString &login = QStringLiteral("admin"))
    {
        startSignedInShell(login, login);
        // A fatal failure inside a called function ends that function alone, so the caller has to
        // look for it here. The tests repeat this check after start() for the same reason.
        ASSERT_FALSE(HasFatalFailure());
        // The window state is cleared before the resize, because a maximized or full-screen window
        // takes its size from the screen. The wait that follows is needed since a window system
        // may apply a new size later than the call.
        window->setWindowState(Qt::WindowNoState);
        window->resize(1920, 1080);
        ASSERT_TRUE(waitUntil([this] { return window->size() == QSize(1920, 1080); }));
        QApplication::processEvents();
    }

    // Goes through the side bar entry and the sixth tab header (index 5). It returns a value, so
    // it can't use ASSERT macros, which need a void function: a failure is recorded with EXPECT
    // and null may come back. Callers check the pointer before using it.
    ValueListSettingsView *openTab()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        auto *settings = page<GeneralSettingsPage>();
        if (!settings)
            return nullptr;
        click(settings->tabs()->tabHeader(5));
        // Filled from inside the wait, which casts the current tab view afresh on each try. The
        // cast stays null while another tab's view is current, and visibility is asked for as well
        // because clicks follow.
        ValueListSettingsView *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = qobject_cast<ValueListSettingsView *>(settings->tabs()->currentView());
            return view && view->isVisible();
        })) << "not so within 5 s";
        return view;
    }

    // Finds a tile by its object name, for example "UNIT" gives "valueListTile_UNIT". An unknown
    // code gives null, as findChild does when nothing matches.
    OverviewTileWidget *tile(ValueListSettingsView *view, const char *listCode)
    {
        return view->findChild<OverviewTileWidget *>(QStringLiteral("valueListTile_")
                                                     + QString::fromLatin1(listCode));
    }

    // The list page of the dialog a tile opened, once its records are read.
    template<class View>
    ValueRecordListPage *openList(ValueListSettingsView *view, const char *listCode)
    {
        click(tile(view, listCode));
        // The dialog comes some time after the click, so it is looked up again on each try. If it
        // does not appear in 5 s the failure is recorded and null is returned.
        View *dialogView = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (dialogView = dialog<View>()) != nullptr; }))
            << "not so within 5 s";
        if (!dialogView)
            return nullptr;
        ValueRecordListPage *list = dialogView->listPage();
        // Not loading is no proof that rows are there, since a list that has not begun its first
        // read is not loading either. Asking for a read count above 0 closes that gap, and
        // dataList() is tested because it may still be null at this point.
        EXPECT_TRUE(waitUntil(
            [list] {
                return list->readCount() > 0 && list->dataList() && !list->dataList()->isLoading();
            },
            10s))
            << "not so within 10 s";
        return list;
    }

    // Waits for a read later than the one counted in `before`. Take that count before the click or
    // key that causes the read: with 1 read before a save, the wait ends at 2, but a count taken
    // after a quick reload would already be 2 and the wait would run out. The ASSERT ends this
    // helper, not the test that calls it.
    static void waitRead(ValueRecordListPage *list, int before)
    {
        ASSERT_TRUE(waitUntil([list, before] {
            return list->readCount() > before && !list->dataList()->isLoading();
        }, 10s));
    }

    // Gives the position among the records now shown, so an active search changes the answer and a
    // filtered-out record gives -1. The comparison is exact, letter case included, which is why
    // the tests look up "DZ" after typing "dz".
    static int rowOf(ValueRecordListPage *list, const QString &code)
    {
        const QList<ValueRecord> shown = list->shownRecords();
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i].code == code)
                return i;
        return -1;
    }

    static void search(ValueRecordListPage *list, const QString &text)
    {
        QLineEdit *box = list->dataList()->searchBox()->lineEdit();
        box->setFocus();
        // Without this return, clearing a box that is already empty would send a Backspace that
        // changes nothing. No request would follow, and the wait for a higher request counter
        // would run out.
        if (box->text() == text)
            return;
        const int before = list->dataList()->requestCounter();
        // The old text is selected and removed with one Backspace, then the new text is typed key
        // by key as a user would. With an empty `text`, keyClicks sends nothing and the Backspace
        // alone clears the search.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        // Both conditions are needed: a raised counter shows that the new search was asked for,
        // and the end of loading that its answer is in. With the second alone, the rows of the
        // former search could be taken for the result.
        EXPECT_TRUE(waitUntil([list, before] {
            return list->dataList()->requestCounter() > before && !list->dataList()->isLoading();
        })) << "not so within 5 s";
        QTest::qWait(30);
    }

    // The entry `entry` (0 edit, 1 delete) of a row's "Actions" menu, clicked.
    void rowAction(ValueRecordListPage *list, int row, int entry)
    {
        ZavoDataListView *table = list->dataList()->table();
        // The actions sit in the last column, whatever the number of columns. The click goes to
        // the viewport because visualRect gives viewport coordinates and an item view takes its
        // mouse input there. Nothing scrolls, so the row has to be in view.
        const QModelIndex cell = table->model()->index(row, table->model()->columnCount() - 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        ZavoActionMenu *menu = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()); }));
        // Entries are chosen by position, so the count is checked first: with an entry more or
        // less, 1 might no longer be the deletion.
        ASSERT_EQ(menu->count(), 2);
        menu->choose(entry);
        QApplication::processEvents();
    }

    // Waits up to 5 s for a dialog holding a form of this type. A form that does not come gives a
    // recorded failure and null, so callers assert on the pointer before they type into it.
    template<class Form>
    Form *waitForm()
    {
        Form *form = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (form = dialog<Form>()) != nullptr; }))
            << "not so within 5 s";
        return form;
    }

    // The subtitles of the red notices shown since `before` were counted.
    QStringList toastTexts() const
    {
        // Takes title and subtitle of each toast the host holds at this moment, joined by a space,
        // whatever its kind or age. No host yet means an empty list, and a toast without a
        // subtitle adds just its title and the space.
        QStringList texts;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                texts << toast->title() + QStringLiteral(" ") + toast->subtitle().value_or(QString());
        return texts;
    }

    // The list `tile` opened while its read fails in each way in turn (the
    // first read, then each "Actualiser"): it says it could not be read, shows
    // no row, and reads the server again once it answers.
    template<class View>
    void expectFailedReadsTold(ValueListSettingsView *view, const char *tile, const char *route)
    {
        const QList<ReadFailure> failures{ReadFailure::serverError, ReadFailure::cutOff,
                                          ReadFailure::notJson, ReadFailure::refused};
        // The fault is set before the tile is clicked because opening the list is what causes the
        // first read. openList still returns in this case: a failed read raises the read count
        // too, and the waits after each retry rest on that.
        failReads(route, failures.first());
        ValueRecordListPage *list = openList<View>(view, tile);
        ASSERT_NE(list, nullptr) << tile;
        auto *table = list->dataList();
        // Each turn checks the failure now on screen, then prepares what the next retry will meet.
        // With four failures, retries 1 to 3 run into failures 2 to 4, and the fourth comes after
        // the faults are deleted, so the checks below the loop see a good read.
        for (int i = 0; i < failures.size(); ++i) {
            const std::string what = std::string(tile) + ", " + failureName(failures[i]).toStdString();
            expectListUnread(table, what);
            EXPECT_TRUE(list->shownRecords().isEmpty()) << what;
            ASSERT_NE(listRetry(table), nullptr) << what;
            if (i + 1 < failures.size())
                failReads(route, failures[i + 1]);
            else
                deleteFaults();
            const int reads = list->readCount();
            click(listRetry(table));
            waitRead(list, reads);
        }
        EXPECT_GT(table->model()->rowCount(), 0) << tile;
        EXPECT_FALSE(list->shownRecords().isEmpty()) << tile;
        // The retry button is expected to be hidden, not gone: listRetry must still find it after
        // a good read, or this line would call through null.
        EXPECT_FALSE(listRetry(table)->isVisible()) << tile;
        // The dialog is closed and seen to be gone, so that the next call can click another tile
        // on the tab.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([this] { return dialog<View>() == nullptr; })) << tile;
    }

    // A new record of the list `tile` typed in its form, its save answered
    // without the record: told, the form keeps what was typed, and the list
    // read again once the form is closed does not hold it.
    template<class View, class Form>
    void expectUnmadeCreationTold(ValueListSettingsView *view, const char *tile, const char *route)
    {
        ValueRecordListPage *list = openList<View>(view, tile);
        ASSERT_NE(list, nullptr);
        click(list->addButton());
        auto *form = waitForm<Form>();
        ASSERT_NE(form, nullptr);
        typeInto(form->codeField(), QStringLiteral("NONFAIT"));
        typeInto(form->nameField(), QStringLiteral("Pas enregistré"));
        // Set once the form is filled, right before the save it is meant for. The notices are then
        // counted before the click, and the wait asks for exactly one more, so a failure told
        // twice does not pass.
        failNextWrite(route, WriteFailure::unmade);
        const int told = notMadeNoticesOver(window.get());
        click(form->submitButton());
        EXPECT_TRUE(waitUntil([&] { return notMadeNoticesOver(window.get()) == told + 1; }, 10s));
        EXPECT_TRUE(waitUntil([form] { return !form->isSaving(); }));
        // Compares pointers, not just presence: a form closed and opened again would be another
        // object and would have lost what was typed.
        ASSERT_EQ(dialog<Form>(), form) << "still open";
        EXPECT_EQ(form->codeField()->text(), QStringLiteral("NONFAIT"));
        EXPECT_EQ(form->nameField()->text(), QStringLiteral("Pas enregistré"));
        // Closing the form makes the list behind it read again, so the count is taken before the
        // close. Looking for the code after that read checks the server's answer, not rows left
        // from before.
        const int reads = list->readCount();
        closeTopDialog();
        waitRead(list, reads);
        EXPECT_LT(rowOf(list, QStringLiteral("NONFAIT")), 0) << "the server holds none";
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([this] { return dialog<View>() == nullptr; }));
    }

    // Signed in on the value lists tab, the server 800 ms late on every call
    // from now: the clerk's clicks on the tile of `listCode` and, once its list
    // is read, on the "Ajouter" of its dialog.
    template<class View>
    void clickNewRecordAtSpeed(zavo::test::ClerkTypist &clerk, const char *listCode)
    {
        // The tab is opened before the delay is set, so it comes at normal speed. The delay then
        // applies to every path and has no count, so it goes on for all calls made while the clerk
        // types.
        ValueListSettingsView *view = openTab();
        ASSERT_NE(view, nullptr);
        admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
        // The steps are handed to the clerk and run when the test plays them. They hold their
        // captures by value, so they stay usable after this function has returned.
        clerk.act(QString::fromLatin1(listCode),
                  [this, view, listCode] { click(tile(view, listCode)); });
        // The pause of 2500 ms leaves room for three calls in a row at 800 ms each, 2400 ms in
        // all. The dialog is looked up inside the step because it does not exist yet when the step
        // is written down.
        clerk.pause(2500ms).act(QStringLiteral("Ajouter"), [this] {
            auto *records = dialog<View>();
            ASSERT_NE(records, nullptr);
            click(records->listPage()->addButton());
        });
    }
    // Asks the server through the service instead of trusting the list on screen. A code that is
    // not there gives nullopt, and so does a read that brings no response, because an empty list
    // then stands in for it.
    static std::optional<PaymentCondition> storedCondition(const QString &code)
    {
        const auto all = awaited(PaymentConditionService::getAll());
        // dataList is read directly as a member, which keeps the temporary list alive for the
        // whole loop. Going through a function that returns a reference would not give that
        // guarantee.
        for (const PaymentCondition &c : all.response.value_or(ZavoList<PaymentCondition>()).dataList)
            if (c.code == code)
                return c;
        return std::nullopt;
    }
};

TEST_F(SettingsValueListsWalk, TheTabShowsItsFiveTilesAndNeverAsksBeforeLeaving)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    QStringList titles;
    // The titles are gathered in the order tiles() gives them and compared as a whole, so a
    // missing, extra or moved tile fails the test.
    for (OverviewTileWidget *tile : view->tiles())
        titles << tile->title();
    EXPECT_EQ(titles,
              (QStringList{tx("Product unit", "Unité produit"),
                           tx("Payment conditions", "Conditions de règlement"),
                           tx("Remainder type", "Type de reliquat"),
                           tx("Remainder motif", "Motif de reliquat"),
                           tx("Packagings", "Emballages")}));
    auto *header = qobject_cast<ZavoDialogHeader *>(view->section()->header());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(),
              tx("Special value lists configurations", "Configuration des listes de valeurs spéciales"));
    EXPECT_LT(view->tiles().first()->width(), view->width() / 3) << "the first of four columns";
    screenshots(QStringLiteral("settings_value_lists"));

    auto *settings = page<GeneralSettingsPage>();
    click(settings->tabs()->tabHeader(4));
    // The tab change is waited for first, and the layer is looked at after it. A question that
    // held the tab back would already fail this wait.
    EXPECT_TRUE(waitUntil([settings] { return settings->tabs()->currentIndex() == 4; }));
    EXPECT_EQ(topLayer(), nullptr) << "no unsaved-changes question";
}

TEST_F(SettingsValueListsWalk, PaymentConditionsAreSearchedAddedEditedAndAHeldOneIsNotDeleted)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    PaymentConditionCreate flash;
    flash.code = QStringLiteral("ECLAIR");
    flash.name = QStringLiteral("Éclair");
    // Stored through the service before the list is opened, so the list's first read already holds
    // it and no reload has to be waited for.
    ASSERT_TRUE(awaited(PaymentConditionService::create(flash)).response);
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    ValueRecordListPage *list = openList<PaymentConditionView>(view, "PAYMENT_CONDITION");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog<PaymentConditionView>()->size(), QSize(840, 575));
    EXPECT_EQ(list->shownRecords().size(),
              awaited(PaymentConditionService::getAll()).response->dataList.size());

    // Lower-case "ecl" has to find this record and no other. It can match the code ECLAIR when
    // letter case is ignored, and the name "Éclair" when accents are ignored too.
    search(list, QStringLiteral("ecl"));
    ASSERT_EQ(list->shownRecords().size(), 1);
    EXPECT_EQ(list->shownRecords().first().name, QStringLiteral("Éclair"));
    // The search is cleared because the arrow keys and rowOf below work on the rows shown, and one
    // row would not be enough for them.
    search(list, QString());

    // The arrows move the highlight, stopping on the first row.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectedIndex(), 0);
    // From here the keys go to whichever widget has the focus, since the first Down may have moved
    // it off the list page. The highlight goes from none to 0, then to 1, and two Ups bring it to
    // 0, the second having nowhere to go.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(list->selectedIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(list->selectedIndex(), 0);

    // Adding "60FM": the days keep to 1 to 31, so "60" stays "6"; 30 days, end of month.
    int reads = list->readCount();
    click(list->addButton());
    auto *form = waitForm<PaymentConditionAddOrUpdatePage>();
    ASSERT_NE(form, nullptr);
    // The keys that follow rely on the form having put the focus in the code field by itself, so
    // this is waited for before anything is typed.
    EXPECT_TRUE(waitUntil([form] { return form->codeField()->lineEdit()->hasFocus(); }));
    typeAndEnter(form->codeField(), QStringLiteral("60fm"));
    EXPECT_EQ(form->codeField()->text(), QStringLiteral("60FM"));
    EXPECT_TRUE(form->nameField()->lineEdit()->hasFocus()) << "Enter moves to the name";
    typeAndEnter(form->nameField(), QStringLiteral("60 jours fin de mois"));
    QTest::keyClick(form->complementsField()->lineEdit(), Qt::Key_Return);
    typeInto(form->daysBeforeField(), QStringLiteral("60"));
    EXPECT_EQ(form->daysBeforeField()->text(), QStringLiteral("6"));
    // typeInto replaces what the field holds: the "6" left from the refused "60" is gone, and 30
    // is what gets stored.
    typeInto(form->daysBeforeField(), QStringLiteral("30"));
    click(form->periodField());
    ASSERT_TRUE(waitUntil([form] { return form->periodField()->isMenuOpen(); }));
    // Entry 3 is "Mois". The form shows this label, while the list and the stored record carry the
    // code "M", which is what the list's cell is checked for further down.
    form->periodField()->choose(3);
    EXPECT_EQ(form->periodField()->shownText(), QStringLiteral("Mois"));
    // The refused 0 leaves the field empty, and an empty field is stored as 0. That is why the
    // stored daysToAddAfter is expected to be 0 although nothing stands in the field.
    typeInto(form->daysAfterField(), QStringLiteral("0"));
    EXPECT_EQ(form->daysAfterField()->text(), QString()) << "a lone 0 is refused";
    screenshots(QStringLiteral("settings_value_lists_payment_condition_form"));
    click(form->submitButton());
    waitRead(list, reads);
    ASSERT_EQ(dialog<PaymentConditionAddOrUpdatePage>(), nullptr) << "stored: the form closed";
    const int added = rowOf(list, QStringLiteral("60FM"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(list->shownRecords()[added].cells[4].text, QStringLiteral("M"));
    const auto stored = storedCondition(QStringLiteral("60FM"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->daysToAddBefore, 30);
    EXPECT_EQ(stored->daysToAddAfter, 0);
    screenshots(QStringLiteral("settings_value_lists_payment_conditions"));

    // Editing it by Enter on its selected row: the code shows read-only and the update has none.
    list->keyboardSelectRow(added);
    reads = list->readCount();
    // Enter acts on the selected row, so the row is selected first. The read count is taken before
    // the key, ready for the reload that follows the save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    form = waitForm<PaymentConditionAddOrUpdatePage>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isNew());
    EXPECT_EQ(form->codeField()->text(), QStringLiteral("60FM"));
    EXPECT_TRUE(form->codeField()->isReadOnly());
    EXPECT_EQ(form->submitButton()->text(), QStringLiteral("Modifier"));
    typeInto(form->nameField(), QStringLiteral("Soixante jours fin de mois"));
    // This looks for the letters "code" anywhere in the encoded body, values included, so the name
    // typed above must not contain them either.
    EXPECT_FALSE(zavo::json::encode(form->updateBody()).contains("code"));
    click(form->submitButton());
    waitRead(list, reads);
    EXPECT_EQ(storedCondition(QStringLiteral("60FM"))->name, QStringLiteral("Soixante jours fin de mois"));

    // "30FM" is held by demo customers: the question, then the server's refusal; the row stays.
    const int held = rowOf(list, QStringLiteral("30FM"));
    ASSERT_GE(held, 0);
    reads = list->readCount();
    // A refused deletion still makes the list read again, which is what the wait below relies on.
    // The row is then looked for both in the list and on the server.
    rowAction(list, held, 1);
    answerQuestion(true);
    waitRead(list, reads);
    EXPECT_GE(rowOf(list, QStringLiteral("30FM")), 0);
    EXPECT_TRUE(storedCondition(QStringLiteral("30FM")));
    // The notice may come after the list has been read, so it is waited for. The text must name
    // the customer, which shows that the reason for the refusal reaches the user and not just the
    // fact of it.
    EXPECT_TRUE(waitUntil([this] {
        return toastTexts().join('\n').contains(tx("customer", "client"));
    })) << toastTexts().join('\n').toStdString();

    // A deletion answered false, without an error, deleted nothing: told, the row stays.
    const int mine = rowOf(list, QStringLiteral("60FM"));
    ASSERT_GE(mine, 0);
    // The answer is prepared for one call, right before the deletion it is meant for. The list is
    // read again here too, although nothing was deleted, so the row found afterwards is a fresh
    // one.
    answerUnmadeOnce("/PaymentCondition/Delete");
    reads = list->readCount();
    rowAction(list, mine, 1);
    answerQuestion(true);
    waitRead(list, reads);
    EXPECT_TRUE(toldNotMade());
    EXPECT_GE(rowOf(list, QStringLiteral("60FM")), 0);
    EXPECT_TRUE(storedCondition(QStringLiteral("60FM")));

    // Escape on the list closes the dialog.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([this] { return dialog<PaymentConditionView>() == nullptr; }));
}

TEST_F(SettingsValueListsWalk, ARefusedOrTimedOutSaveKeepsTheFormOpenWithItsInput)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    ValueRecordListPage *list = openList<PaymentConditionView>(view, "PAYMENT_CONDITION");
    ASSERT_NE(list, nullptr);
    click(list->addButton());
    auto *form = waitForm<PaymentConditionAddOrUpdatePage>();
    ASSERT_NE(form, nullptr);
    typeInto(form->codeField(), QStringLiteral("KEEP"));
    typeInto(form->nameField(), QStringLiteral("Gardé"));
    typeInto(form->daysBeforeField(), QStringLiteral("12"));

    // Both cases answer 500, the slow one as well: its late answer must not store the record, or
    // the check after the loop that "KEEP" is absent would fail. The count of 1 limits each fault
    // to one save.
    const struct
    {
        const char *name;
        QByteArray fault;
        bool timeOut;
    } faults[] = {
        {"refusal", R"({"path": "/PaymentCondition/New", "status": 500, "count": 1})", false},
        {"time-out", R"({"path": "/PaymentCondition/New", "delayMs": 3000, "status": 500, "count": 1})", true},
    };
    for (const auto &fault : faults) {
        admin("/_Test/Fault", fault.fault);
        // Shrinks the client's time limits to 2 %, so that any limit below 150 s falls under the 3
        // s the server waits. The call then times out before its answer arrives.
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
        const int toasts = toastCount();
        click(form->submitButton());
        EXPECT_TRUE(waitUntil([&] { return !form->isSaving(); }, 10s)) << fault.name;
        EXPECT_GT(toastCount(), toasts) << fault.name << ": the failure is shown";
        ASSERT_EQ(dialog<PaymentConditionAddOrUpdatePage>(), form) << fault.name << ": still open";
        EXPECT_EQ(form->codeField()->text(), QStringLiteral("KEEP")) << fault.name;
        EXPECT_EQ(form->daysBeforeField()->text(), QStringLiteral("12")) << fault.name;
        // The scale is set for the whole program, not for one call, so it goes back to 1.0 before
        // the next case and before the reads and the save after the loop.
        ApiHelpers::setTimeoutScale(1.0);
        if (fault.timeOut)
            QTest::qWait(3200);
        deleteFaults();
    }
    EXPECT_FALSE(storedCondition(QStringLiteral("KEEP")));
    const int reads = list->readCount();
    // The same form is submitted again with nothing retyped, so a stored "KEEP" shows that the
    // input kept on screen is also what gets sent.
    click(form->submitButton());
    waitRead(list, reads);
    EXPECT_TRUE(storedCondition(QStringLiteral("KEEP"))) << "the next try stores it";
}

TEST_F(SettingsValueListsWalk, ASaveAnsweredWithoutItsRecordIsToldAndKeepsTheFormWithItsInput)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    // Kept in a named variable so that it lives until the test ends. The walks compare the number
    // of notices before and after a save, and one that went away in between would upset the sum.
    const auto toastsKept = keepToastsUp();
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    // Each walk is a closure because the view and form types are template arguments and cannot be
    // kept as data in a table. The closures refer to `view` by reference and run while it is in
    // scope.
    const struct
    {
        const char *list;
        std::function<void()> walk;
    } cases[] = {
        {"payment conditions",
         [&] {
             expectUnmadeCreationTold<PaymentConditionView, PaymentConditionAddOrUpdatePage>(
                 view, "PAYMENT_CONDITION", "/PaymentCondition/New");
         }},
        {"units",
         [&] {
             expectUnmadeCreationTold<ProductUnitView, ProductUnitAddOrUpdatePage>(view, "UNIT",
                                                                                   "/Unit/New");
         }},
        {"remainder types",
         [&] {
             expectUnmadeCreationTold<RemainderTypeView, RemainderTypeAddOrUpdatePage>(
                 view, "REMAINDER_TYPE", "/RemainderType/New");
         }},
    };
    for (const auto &one : cases) {
        SCOPED_TRACE(one.list);
        one.walk();
        // A fatal failure in a walk leaves the walk, not this loop. Its dialog may then still be
        // open over the tiles, so the cases after it are not tried.
        if (HasFatalFailure())
            return;
    }
}

TEST_F(SettingsValueListsWalk, AListWhoseReadFailsSaysSoAndReadsAgainOnRefresh)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    // Each call ends with the faults deleted and its dialog closed, so the next one starts from
    // the bare tab. The route named is the one the list reads, and a fault on another route would
    // leave the list readable.
    expectFailedReadsTold<PaymentConditionView>(view, "PAYMENT_CONDITION", "/PaymentCondition/GetAll");
    expectFailedReadsTold<ProductUnitView>(view, "UNIT", "/Unit/GetAll");
    expectFailedReadsTold<RemainderTypeView>(view, "REMAINDER_TYPE", "/RemainderType/GetAll");
}

TEST_F(SettingsValueListsWalk, AnOperatorSeesTheListsButEveryWriteIsRefused)
{
    start(QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    // The operator's menu has no settings page: the units list is opened as its tile opens it.
    auto *units = new ProductUnitView;
    DialogHelper::customDialog(window->findChild<ShellRouteWrapper *>(), nullptr, units);
    ValueRecordListPage *list = units->listPage();
    ASSERT_TRUE(waitUntil([list] { return list->readCount() > 0 && !list->dataList()->isLoading(); },
                          10s));
    EXPECT_FALSE(list->shownRecords().isEmpty());
    // An operator can read the list and open the form; the refusal comes at the save. The test
    // therefore fills in a code and a name first, so that the save gets as far as the server.
    click(list->addButton());
    auto *form = waitForm<ProductUnitAddOrUpdatePage>();
    ASSERT_NE(form, nullptr);
    typeInto(form->codeField(), QStringLiteral("OPX"));
    typeInto(form->nameField(), QStringLiteral("Refusée"));
    const int toasts = toastCount();
    click(form->submitButton());
    // Both conditions are waited for together: the notice shows that the refusal arrived, and the
    // end of saving that the form has finished with the answer, so a form about to close is not
    // taken for one that stays.
    EXPECT_TRUE(waitUntil([&] { return toastCount() > toasts && !form->isSaving(); }, 10s));
    EXPECT_EQ(dialog<ProductUnitAddOrUpdatePage>(), form) << "the refusal keeps the form";
    EXPECT_TRUE(toastTexts().join('\n').contains(
        tx("Only an administrator may do this.", "Seul un administrateur peut faire cela.")))
        << toastTexts().join('\n').toStdString();
}

TEST_F(SettingsValueListsWalk, UnitsFindTheWeightUnitsAndANewUnitCountsInUnits)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    ValueRecordListPage *list = openList<ProductUnitView>(view, "UNIT");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog<ProductUnitView>()->size(), QSize(840, 575));
    // Neither "KG" nor "G" has a w in its code, so the search has to match on something beyond the
    // code to find them.
    search(list, QStringLiteral("w"));
    QStringList weights;
    for (const ValueRecord &record : list->shownRecords())
        weights << record.code;
    EXPECT_TRUE(weights.contains("KG") && weights.contains("G")) << weights.join(',').toStdString();
    search(list, QString());

    const int reads = list->readCount();
    click(list->addButton());
    auto *form = waitForm<ProductUnitAddOrUpdatePage>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->width(), 500);
    // The base is left as the new form proposes it. The stored unit must then show "U" in the
    // list, which ties the label seen here to the code that is saved.
    EXPECT_EQ(form->baseField()->shownText(), QStringLiteral("Unit (U)"));
    typeInto(form->codeField(), QStringLiteral("dz"));
    typeInto(form->nameField(), QStringLiteral("Douzaine"));
    screenshots(QStringLiteral("settings_value_lists_unit_form"));
    click(form->submitButton());
    waitRead(list, reads);
    // Typed as "dz" and looked up as "DZ": the form turns the code into capitals, and rowOf would
    // not find the lower-case form.
    const int row = rowOf(list, QStringLiteral("DZ"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->shownRecords()[row].cells[3].text, QStringLiteral("U"));
    screenshots(QStringLiteral("settings_value_lists_units"));
}

TEST_F(SettingsValueListsWalk, RemainderTypesEmptyTheDaysOfAFinalTypeAndListItWithADash)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    ValueRecordListPage *list = openList<RemainderTypeView>(view, "REMAINDER_TYPE");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog<RemainderTypeView>()->size(), QSize(840, 575));

    const int reads = list->readCount();
    click(list->addButton());
    auto *form = waitForm<RemainderTypeAddOrUpdatePage>();
    ASSERT_NE(form, nullptr);
    typeInto(form->codeField(), QStringLiteral("SOLDE"));
    typeInto(form->nameField(), QStringLiteral("Soldé"));
    // The third digit is refused and the first two stay, so "366" leaves "36". This also puts a
    // value in the field for the final switch to empty.
    typeInto(form->daysField(), QStringLiteral("366"));
    EXPECT_EQ(form->daysField()->text(), QStringLiteral("36"));
    // Turning the switch on does two things that are checked apart: it removes the 36 already
    // typed and it disables the field, so no days can be typed for a final type.
    click(form->finalSwitch());
    EXPECT_TRUE(form->finalSwitch()->value());
    EXPECT_EQ(form->daysField()->text(), QString());
    EXPECT_FALSE(form->daysField()->isEnabled());
    screenshots(QStringLiteral("settings_value_lists_remainder_type_form"));
    click(form->submitButton());
    waitRead(list, reads);
    const int row = rowOf(list, QStringLiteral("SOLDE"));
    ASSERT_GE(row, 0);
    // Copied out, so it does not depend on the list returned by shownRecords(), which is a
    // temporary here. Cell 3 shows the days, a dash when there are none, and cell 4 carries the
    // final mark as a bool payload instead of text.
    const ValueRecord shown = list->shownRecords()[row];
    EXPECT_EQ(shown.cells[3].text, QStringLiteral("-"));
    EXPECT_EQ(shown.cells[4].payload.toBool(), true) << "the check mark";
    screenshots(QStringLiteral("settings_value_lists_remainder_types"));
}

// A remainder type typed at a clerk's speed, the server 800 ms late on every
// call: its tile and "Ajouter" clicked, then the code, the name, no
// complement and the days, each left by Enter, and Enter on "Ajouter" as
// the form comes, its fields before the list behind it has been read again.
TEST_F(SettingsValueListsWalk, ARemainderTypeTypedAtAClerksSpeedIsStoredAsTyped)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::ClerkTypist clerk(*window);
    clickNewRecordAtSpeed<RemainderTypeView>(clerk, "REMAINDER_TYPE");
    ASSERT_FALSE(HasFatalFailure());
    clerk.type(QStringLiteral("RX1")).key(Qt::Key_Return).pause();
    // The first Enter leaves the name and the second the empty complement, so the "3" that comes
    // next lands in the days. One Enter less would put it in the complement.
    clerk.type(QStringLiteral("Reliquat express")).key(Qt::Key_Return).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("3")).key(Qt::Key_Return).key(Qt::Key_Return);
    // Plays the steps gathered so far. The journal goes into the failure messages because what
    // went wrong depends on when each key was sent.
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(dialog<RemainderTypeAddOrUpdatePage>(), nullptr)
        << clerk.journal().join('\n').toStdString();
    const auto all = awaited(RemainderTypeService::getAll());
    ASSERT_TRUE(all.response) << all.getErrorMessage().toStdString();
    const auto &types = all.response->dataList;
    const auto made = std::find_if(types.begin(), types.end(), [](const RemainderType &type) {
        return type.code == QStringLiteral("RX1");
    });
    // Checked with ASSERT because the lines below read through the iterator, which must not be
    // done at the end of the list.
    ASSERT_NE(made, types.end()) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(made->name, QStringLiteral("Reliquat express"));
    EXPECT_EQ(made->daysToAdd, 3);
    // Exactly one record may carry the code: with answers 800 ms late, an Enter that saved twice
    // would leave two.
    EXPECT_EQ(std::count_if(types.begin(),
                            types.end(),
                            [](const RemainderType &type) {
                                return type.code == QStringLiteral("RX1");
                            }),
              1);
}

// A term of payment typed at a clerk's speed, the server 800 ms late on every
// call: its tile and "Ajouter" clicked, the code, the name, no complement and
// the days left by Enter, "Mois" chosen by Enter and three Downs, Tab to the
// days after, and Enter twice to "Ajouter".
TEST_F(SettingsValueListsWalk, APaymentConditionTypedAtAClerksSpeedIsStoredAsTyped)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    zavo::test::ClerkTypist clerk(*window);
    clickNewRecordAtSpeed<PaymentConditionView>(clerk, "PAYMENT_CONDITION");
    ASSERT_FALSE(HasFatalFailure());
    clerk.type(QStringLiteral("30FM5")).key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("30 jours fin de mois"))
        .key(Qt::Key_Return)
        .key(Qt::Key_Return)
        .pause();
    clerk.type(QStringLiteral("30")).key(Qt::Key_Return).pause();
    // On the period field Enter opens the menu, three Downs reach "Mois", and the second Enter
    // takes it. This is the same entry as choose(3) in the test that uses the mouse.
    clerk.key(Qt::Key_Return).keys(Qt::Key_Down, 3).key(Qt::Key_Return).pause();
    // Tab leaves the period field, where Enter would open the menu again. After the 5, one Enter
    // leaves the days and the other presses the submit button.
    clerk.key(Qt::Key_Tab).type(QStringLiteral("5")).key(Qt::Key_Return).key(Qt::Key_Return);
    ASSERT_TRUE(played(clerk)) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(dialog<PaymentConditionAddOrUpdatePage>(), nullptr)
        << clerk.journal().join('\n').toStdString();
    const std::optional<PaymentCondition> made = storedCondition(QStringLiteral("30FM5"));
    ASSERT_TRUE(made) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(made->name, QStringLiteral("30 jours fin de mois"));
    EXPECT_EQ(made->daysToAddBefore, 30);
    // The record holds the code "M" and not the label "Mois". A Down lost while the menu was
    // opening would store another type and show up here.
    EXPECT_EQ(made->type, QStringLiteral("M"));
    EXPECT_EQ(made->daysToAddAfter, 5);
}

TEST_F(SettingsValueListsWalk, TheTwoGenericListsOpenWideAndCloseOnEnter)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    ValueListSettingsView *view = openTab();
    ASSERT_NE(view, nullptr);
    int shot = 0;
    for (const char *code : {"REMAINDER_MOTIF", "SALE_PACKAGING"}) {
        click(tile(view, code));
        ValueListSelectorPage *page = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (page = dialog<ValueListSelectorPage>()) != nullptr; }));
        EXPECT_EQ(page->width(), 900) << code;
        EXPECT_EQ(page->params().listIdentifier, QString::fromLatin1(code));
        // items() can be null until the list has been read, and row 0 can be selected once there
        // is at least one item, so both are waited for.
        ASSERT_TRUE(waitUntil([page] { return page->items() && !page->items()->isEmpty(); }, 10s));
        if (shot++ == 0)
            screenshots(QStringLiteral("settings_value_lists_remainder_motifs"));
        page->controller().selectIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Both lists use the same page type, so the first page must be gone before the next tile
        // is clicked. Otherwise the lookup in the next turn could find the old page.
        EXPECT_TRUE(waitUntil([this] { return dialog<ValueListSelectorPage>() == nullptr; })) << code;
    }
}

} // namespace
} // namespace zavo::testing
