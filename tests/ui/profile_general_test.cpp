// The profile's general view: the Update button against the fields, the
// password rules, language and theme, the one self-update it sends and what
// a saved or refused answer does; the sessions list, its current session and
// the deletion of another.
#include "clerk_typist.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "pages/profile/profile_general_view.h"
#include "pages/profile/profile_sessions_card.h"
#include "profile_fixture.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QCryptographicHash>
#include <QLabel>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// One page of sessions: ids from `first`, the one with id 1 holding the
// caller's token.
QByteArray tokenPage(int total, int first, int count)
{
    // The total is given apart from the number of rows, so one page of a longer list can be built:
    // (25, 21, 5) gives ids 21 to 25 out of 25.
    nlohmann::json list = nlohmann::json::array();
    // Session 1 carries "token-1", the token the fixture signs in with, and the others have an
    // empty one. The current session can thus be told by its token.
    for (int id = first; id < first + count; ++id)
        list.push_back({{"id", id},
                        {"token", id == 1 ? "token-1" : ""},
                        {"userId", 7},
                        {"applicationCode", "ZAVO_ERP"},
                        {"firstConnectionDate", "2026-03-04T23:30:00Z"},
                        {"lastConnectionDate", "2026-12-01T08:00:00"},
                        {"expirationDate", "2026-12-31T08:00:00"},
                        {"deviceIdentifier", "poste-" + std::to_string(id)}});
    return QByteArray::fromStdString(
        nlohmann::json{{"response", {{"totalListCount", total}, {"dataList", list}}}}.dump());
}

// The expected form of a password in a request: lower-case hex over the UTF-8 bytes.
QString sha256(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

class ProfileGeneralTest : public ProfileFixture
{
protected:
    void SetUp() override
    {
        ProfileFixture::SetUp();
        // An assertion that failed in the base SetUp ended that function alone. Without this
        // return, the view would be built on a window or context that may not exist.
        if (HasFatalFailure())
            return;
        // Queued before the view is made, because the view loads its sessions by itself.
        server.enqueueJson(200, tokenPage(2, 1, 2));
        view = show(new ProfileGeneralView(*context, notifier));
        // Gives the notifier the record that later edits are compared with; "modified" means
        // different from this one.
        notifier.updateBaseObject(profileUser());
        // Waits until the first session list has used its answer. An answer queued by a test could
        // otherwise be taken by this search.
        ASSERT_TRUE(waitUntil(
            [this] { return view->sessions() && view->sessions()->list()->items().size() == 2; }));
    }

    // Types into a field and presses Enter, as a user submits it.
    static void type(ZavoTextForm *field, const QString &text)
    {
        // The old text is selected so that the first key replaces it, and Enter submits the value.
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    static void clear(ZavoTextForm *field)
    {
        // A separate helper because typing an empty text sends no key and would leave the old text
        // standing, merely selected.
        field->lineEdit()->setFocus();
        field->lineEdit()->clear();
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    bool updateEnabled() const { return view->updateButton()->isEnabled(); }

    // Declared in the test object, which outlives TearDown, where the window and the view in it
    // are destroyed. The view therefore does not outlive the notifier it was built on.
    UserDetailChangeNotifier notifier;
    ProfileGeneralView *view = nullptr;
};

TEST_F(ProfileGeneralTest, OpensOnTheRecordWithEmptyPasswordsAndNothingToSave)
{
    EXPECT_EQ(view->lastnameField()->text(), "Martin");
    EXPECT_EQ(view->firstnameField()->text(), "Alice");
    EXPECT_EQ(view->emailField()->text(), "alice@example.com");
    EXPECT_EQ(view->usernameLabel()->text(), "alice");
    for (ZavoTextForm *field :
         {view->actualPasswordField(), view->newPasswordField(), view->confirmPasswordField()}) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    }
    EXPECT_FALSE(updateEnabled());
}

TEST_F(ProfileGeneralTest, ANameChangeEnablesUpdateAndTypingTheOldValueBackDisablesIt)
{
    // The test compares values, not the fact of typing: "Durand" differs from the record, and
    // typing "Martin" again makes the two equal, with nothing left to save.
    type(view->lastnameField(), "Durand");
    EXPECT_TRUE(notifier.isModified());
    EXPECT_TRUE(updateEnabled());
    type(view->lastnameField(), "Martin");
    EXPECT_FALSE(notifier.isModified());
    EXPECT_FALSE(updateEnabled());
}

TEST_F(ProfileGeneralTest, PasswordRulesApplyOnlyWithACurrentPassword)
{
    struct Case
    {
        const char *current, *next, *confirm;
        const char *newError;     // "" for none
        const char *confirmError; // "" for none
        bool enabled;
    };
    // Update needs all rules met and a current password. In the second case the two empty new
    // passwords match, so only the new field is flagged; in the fourth "abcd" is long enough but
    // "abce" differs, so only the confirmation is.
    const Case cases[] = {
        {"", "abcd", "abcd", "", "", false}, // no current password: never flagged, nothing to save
        {"old1", "", "", "Password can't be empty", "", false},
        {"old1", "abc", "abc", "Password must be at least 4 characters long", "", false},
        {"old1", "abcd", "abce", "", "Passwords do not match", false},
        {"old1", "ab d", "ab d", "", "", true}, // four characters, a space counts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.current) + "/" + c.next + "/" + c.confirm);
        // The same view serves all the cases, so all three fields are set each time; a field
        // passed over would keep the text of the case before.
        for (auto [field, text] : {std::pair{view->actualPasswordField(), c.current},
                                   std::pair{view->newPasswordField(), c.next},
                                   std::pair{view->confirmPasswordField(), c.confirm}}) {
            if (*text)
                type(field, QString::fromUtf8(text));
            else
                clear(field);
        }
        EXPECT_EQ(view->newPasswordField()->errorText(), QString::fromUtf8(c.newError));
        EXPECT_EQ(view->confirmPasswordField()->errorText(), QString::fromUtf8(c.confirmError));
        EXPECT_EQ(updateEnabled(), c.enabled);
    }
}

TEST_F(ProfileGeneralTest, APasswordChangeSendsBothDigestsAndTheUnchangedRecordOnce)
{
    type(view->actualPasswordField(), "old-pass");
    type(view->newPasswordField(), "new-pass");
    type(view->confirmPasswordField(), "new-pass");
    ASSERT_TRUE(updateEnabled());
    // The answer must be queued before the click, which starts the request.
    server.enqueueJson(200, userEnvelope());
    click(view->updateButton());
    // The click returns while the request is still out, so this sees the busy state. A second
    // click cannot send the save twice.
    EXPECT_FALSE(updateEnabled()) << "busy while the save runs";
    ASSERT_TRUE(waitUntil([this] { return !view->isBusy(); }));

    const QList<RecordedRequest> puts = requestsTo("PUT", "/User/Update");
    ASSERT_EQ(puts.size(), 1);
    const nlohmann::json sent = body(puts[0]);
    // The request names the user "userId", whereas the record in the answer has it as "id".
    EXPECT_EQ(sent["userId"], 7);
    EXPECT_EQ(sent["profileId"], 3);
    // The names and the address were not touched, yet they are sent: the body is the full record,
    // not just the changed fields.
    EXPECT_EQ(sent["firstname"], "Alice");
    EXPECT_EQ(sent["lastname"], "Martin");
    EXPECT_EQ(sent["email"], "alice@example.com");
    EXPECT_EQ(sent["actualPassword"], sha256("old-pass").toStdString());
    EXPECT_EQ(sent["newPassword"], sha256("new-pass").toStdString());
    EXPECT_EQ(sent["isRepresentative"], true);
    EXPECT_EQ(sent["isDeliverer"], false);
    EXPECT_EQ(puts[0].body.indexOf("old-pass"), -1) << "no password in clear";

    // Saved: the fields are emptied and nothing is left to save.
    for (ZavoTextForm *field :
         {view->actualPasswordField(), view->newPasswordField(), view->confirmPasswordField()})
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(updateEnabled());
}

TEST_F(ProfileGeneralTest, TheThemeAloneIsSavedInThePreferencesTextAndTheSessionFollows)
{
    // The theme changes on screen at once, before anything is saved; Update is then offered
    // because the stored preferences still say light.
    view->themeToggler()->click();
    EXPECT_TRUE(context->theme().isDark());
    ASSERT_TRUE(updateEnabled());
    // The answer holds the dark theme because the session takes its preferences from the answered
    // record, and the last two checks rely on that.
    const QByteArray saved = R"({"applicationLanguage":"en-US","themeMode":"dark"})";
    server.enqueueJson(200, userEnvelope({{"preferences", saved.toStdString()}}));
    click(view->updateButton());
    ASSERT_TRUE(waitUntil([this] { return !view->isBusy(); }));

    const QList<RecordedRequest> puts = requestsTo("PUT", "/User/Update");
    ASSERT_EQ(puts.size(), 1);
    const nlohmann::json sent = body(puts[0]);
    // The preferences travel as a JSON text inside the JSON body, so they have to be parsed a
    // second time.
    const nlohmann::json preferences = nlohmann::json::parse(sent["preferences"].get<std::string>());
    EXPECT_EQ(preferences["themeMode"], "dark");
    EXPECT_EQ(preferences["applicationLanguage"], "en-US");
    // With no password change both fields are empty texts, not digests of an empty text.
    EXPECT_EQ(sent["actualPassword"], "");
    EXPECT_EQ(sent["newPassword"], "");
    EXPECT_EQ(AppConfig::userPreferences().themeMode, "dark");
    EXPECT_FALSE(updateEnabled()) << "the stored preferences now match";
}

TEST_F(ProfileGeneralTest, ALanguageChoiceEnablesUpdateUntilItIsTheStoredOneAgain)
{
    context->locale().setLocale(QLocale(QLocale::French, QLocale::France));
    EXPECT_TRUE(updateEnabled());
    // The button's state follows the choice directly, but its caption is read after the pending
    // events have run.
    QApplication::processEvents();
    EXPECT_EQ(view->updateButton()->text(), "Modifier");
    context->locale().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(updateEnabled());
}

// A name typed while the save runs stays: the saved record is what it is
// compared with, so Update is offered for it, and the session holds the saved one.
TEST_F(ProfileGeneralTest, ANameTypedWhileTheSaveRunsKeepsItsTextAndStaysToBeSaved)
{
    type(view->lastnameField(), "Durand");
    // The answer is held back 400 ms, which leaves time to type into another field while the save
    // runs.
    server.enqueueJson(200, userEnvelope({{"lastname", "Durand"}}), std::chrono::milliseconds(400));
    click(view->updateButton());
    ASSERT_TRUE(view->isBusy());
    type(view->firstnameField(), "Alicia");
    ASSERT_TRUE(waitUntil([this] { return !view->isBusy(); }));
    EXPECT_EQ(view->firstnameField()->text(), "Alicia") << "the keys typed meanwhile stay";
    EXPECT_EQ(view->lastnameField()->text(), "Durand");
    EXPECT_TRUE(updateEnabled()) << "the later edit is left to save";
    // The session takes the record as answered: the last name that was sent, and the first name
    // from before the edit made meanwhile.
    EXPECT_EQ(AppConfig::user()->firstname, "Alice");
    EXPECT_EQ(AppConfig::user()->lastname, "Durand");
    // The saved record has become the base of comparison. With "Alice" typed back, the first name
    // matches it, and "Durand" matches as well, so nothing is left to save.
    type(view->firstnameField(), "Alice");
    EXPECT_FALSE(updateEnabled()) << "compared with the record saved";
}

TEST_F(ProfileGeneralTest, ARefusedSaveShowsTheNoticeAndKeepsTheFields)
{
    type(view->firstnameField(), "Alicia");
    type(view->actualPasswordField(), "wrong");
    type(view->newPasswordField(), "new-pass");
    type(view->confirmPasswordField(), "new-pass");
    server.enqueueJson(400,
                       errorEnvelope("PASSWORD_INVALID", "The current password is not correct."));
    click(view->updateButton());
    ASSERT_TRUE(waitUntil([this] { return !view->isBusy(); }));
    // This refusal reaches the user as one notification and no dialog, unlike the refused deletion
    // of a session further down.
    ASSERT_EQ(spy.notifications.size(), 1);
    EXPECT_TRUE(spy.dialogs.isEmpty());
    EXPECT_EQ(view->firstnameField()->text(), "Alicia");
    // The password fields are emptied after a save that succeeded, not after a refusal, so the
    // user can correct one of them without typing all three again.
    EXPECT_EQ(view->actualPasswordField()->text(), "wrong");
    EXPECT_TRUE(updateEnabled()) << "the user can try again";
    EXPECT_EQ(AppConfig::user()->firstname, "Alice");
}

// A save answered with another user's record is told, and the session keeps
// its own user with the names typed still to be saved.
TEST_F(ProfileGeneralTest, ASaveAnsweredWithAnotherUserIsToldAndNotTaken)
{
    type(view->lastnameField(), "Durand");
    // The last name equals the one typed, so the answer looks like a successful save except for
    // the id and username. The view must compare the identity, or the session would become bob's.
    server.enqueueJson(200, userEnvelope({{"id", 8}, {"username", "bob"}, {"lastname", "Durand"}}));
    click(view->updateButton());
    ASSERT_TRUE(waitUntil([this] { return !view->isBusy(); }));
    expectOtherUserToldAndSessionKept();
    // The session still has the old last name while the field keeps the typed one. That difference
    // is what leaves Update enabled.
    EXPECT_EQ(AppConfig::user()->lastname, "Martin");
    EXPECT_EQ(view->lastnameField()->text(), "Durand");
    EXPECT_TRUE(updateEnabled()) << "still to be saved";
}

TEST_F(ProfileGeneralTest, TheCurrentSessionIsMarkedAndHasNoDeleteButton)
{
    ProfileSessionsCard *card = view->sessions();
    const QList<RecordedRequest> searches = requestsTo("POST", "/User/Token/Search");
    ASSERT_EQ(searches.size(), 1);
    const nlohmann::json sent = body(searches[0]);
    EXPECT_EQ(sent["_Page"], 1);
    EXPECT_EQ(sent["_Take"], 20);
    EXPECT_EQ(sent["userId"], 7);

    const ZavoDataListModel *model = card->list()->model();
    // The table can have columns of its own ahead of the page's, so the action column is counted
    // from the first page column. The cells of a row, read below, are numbered from the page's own
    // first column instead.
    const int action = model->columnOf(ZavoDataListModel::ColumnKind::page)
                       + ProfileSessionsCard::kActionColumn;
    ASSERT_EQ(model->rowCount(), 2);
    const QList<ZavoDataCell> current = model->row(0).data.cells;
    // The date arrives as 23:30 UTC on 4 March. Converting it to a time zone east of UTC could
    // show 5 March, so the day must be taken as received.
    EXPECT_EQ(current[0].text, "03/04/2026") << "the date as received, month first in English";
    EXPECT_EQ(current[1].text, "12/01/2026");
    EXPECT_EQ(current[2].text, "poste-1");
    // The action cell holds either the "Current" chip or the delete icon: row 0 has the chip and
    // no icon, row 1 the reverse.
    ASSERT_TRUE(current[3].chip);
    EXPECT_EQ(current[3].chip->text, "Current");
    EXPECT_TRUE(current[3].icon.isNull());
    const QList<ZavoDataCell> other = model->row(1).data.cells;
    EXPECT_FALSE(other[3].chip);
    EXPECT_FALSE(other[3].icon.isNull());

    // A click on the current session's action cell ends nothing.
    emit card->list()->table()->cellClicked(0, action);
    QApplication::processEvents();
    EXPECT_TRUE(requestsTo("DELETE", "/User/Token/Delete").isEmpty());
    EXPECT_EQ(ProfileSessionsCard::dateText(ZavoDateTime::utc(2026, 3, 4), true), "04/03/2026");
}

TEST_F(ProfileGeneralTest, DeletingAnotherSessionAsksNothingAndReloadsTheList)
{
    ProfileSessionsCard *card = view->sessions();
    const int action = card->list()->model()->columnOf(ZavoDataListModel::ColumnKind::page)
                       + ProfileSessionsCard::kActionColumn;
    // Two answers in the order they are used: the first for the deletion, the second for the
    // reload that follows it.
    server.enqueueJson(200, R"({"response": true})");
    server.enqueueJson(200, tokenPage(1, 1, 1));
    emit card->list()->table()->cellClicked(1, action);
    EXPECT_TRUE(view->isBusy());
    ASSERT_TRUE(waitUntil([card] { return card->list()->items().size() == 1 && !card->isBusy(); }));
    const QList<RecordedRequest> deletes = requestsTo("DELETE", "/User/Token/Delete");
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes[0].queryValue("id"), "2");
    // One search from opening the view and one from the reload.
    EXPECT_EQ(requestsTo("POST", "/User/Token/Search").size(), 2);

    // A refused deletion shows its dialog and the list reloads anyway.
    server.enqueueJson(404, errorEnvelope("NOT_FOUND", "No session"));
    server.enqueueJson(200, tokenPage(1, 1, 1));
    // Called directly because the one session left is the current one, whose action cell does
    // nothing when clicked. The request goes out, and the server refuses it.
    card->deleteSession(card->list()->items()[0].item);
    // The third search proves that the reload was started after the refusal. Waiting only until
    // the card is idle would not show that.
    ASSERT_TRUE(waitUntil([this] { return requestsTo("POST", "/User/Token/Search").size() == 3; }));
    ASSERT_TRUE(waitUntil([card] { return !card->isBusy(); }));
    EXPECT_EQ(spy.dialogs.size(), 1);
}

// The clerk reaches the sessions by Tab from the form, goes down to the other
// session and ends it from its bin, keys only.
TEST_F(ProfileGeneralTest, AnotherSessionIsEndedFromItsBinByTheKeys)
{
    ProfileSessionsCard *card = view->sessions();
    ZavoDataListView *rows = card->list()->table();
    view->lastnameField()->lineEdit()->setFocus(Qt::OtherFocusReason);
    // The limit of 40 makes a broken tab order fail at the assertion below instead of looping
    // without end.
    for (int tab = 0; tab < 40 && !rows->hasFocus(); ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(rows->hasFocus()) << "Tab from the form never reaches the sessions";

    server.enqueueJson(200, R"({"response": true})");
    server.enqueueJson(200, tokenPage(1, 1, 1));
    ClerkTypist clerk(*window);
    // Two presses of Down lead to the second row, session 2. Tab then moves to that row's bin and
    // Space presses it.
    clerk.keys(Qt::Key_Down, 2).key(Qt::Key_Tab).key(Qt::Key_Space);
    // The journal of keys is printed on failure, which shows how far the clerk got within the 20
    // seconds.
    ASSERT_TRUE(clerk.finish(20s)) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([card] { return card->list()->items().size() == 1 && !card->isBusy(); }));
    const QList<RecordedRequest> deletes = requestsTo("DELETE", "/User/Token/Delete");
    ASSERT_EQ(deletes.size(), 1) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(deletes[0].queryValue("id"), "2");
}

TEST_F(ProfileGeneralTest, TwentyFiveSessionsMakeTwoPagesOfTwentyAndFive)
{
    ProfileSessionsCard *card = view->sessions();
    // The page has 20 rows but the total is 25. The page count comes from the total: 25 rows at 20
    // a page make 2 pages, the second with 5.
    server.enqueueJson(200, tokenPage(25, 1, 20));
    ASSERT_TRUE(waitFor(card->controller().reload()));
    EXPECT_EQ(card->list()->items().size(), 20);
    EXPECT_EQ(card->list()->pageCount(), 2);
    server.enqueueJson(200, tokenPage(25, 21, 5));
    ASSERT_TRUE(waitFor(card->controller().goToNextPage()));
    EXPECT_EQ(card->list()->items().size(), 5);
    const QList<RecordedRequest> searches = requestsTo("POST", "/User/Token/Search");
    // The last search is the one made by going to the next page, so its body must ask for page 2;
    // the earlier ones were for page 1.
    EXPECT_EQ(body(searches.last())["_Page"], 2);
}

} // namespace
} // namespace zavo::test
