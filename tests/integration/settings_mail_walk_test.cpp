// The "Mail" tab of the settings page as the administrator meets it against
// the local server: the demo accounts, editing and saving the SMTP one, the
// history, a test mail to the outbox, adding an SMTP account and linking a
// mailbox through a browser that plays the provider, re-linking, deleting
// after a question; then the twenty templates, the invoice's recipients and
// subject saved and carried by the next mail of an invoice; and the faults
// of a save, a re-link and a template read.
//
// With ZAVO_SCREENSHOT_DIR set, the editors, the add dialog's steps and a
// template are saved in both themes.
#include "clerk_typist.h"
#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/mail/mail_recipients_field.h"
#include "components/mail/mail_view.h"
#include "components/toast.h"
#include "helpers/api_helpers.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/mail/add_mail_view.h"
#include "pages/settings/mail/document_generic_view.h"
#include "pages/settings/mail/document_settings_sub_view.h"
#include "pages/settings/mail/document_typed_view.h"
#include "pages/settings/mail/mail_account_editor.h"
#include "pages/settings/mail/mail_account_fields.h"
#include "pages/settings/mail/mail_settings_sub_view.h"
#include "pages/settings/mail/mail_settings_view.h"
#include "pages/settings/settings_tab_view.h"
#include "recording_client.h"
#include "redirecting_browser.h"
#include "services/document/document_service.h"
#include "services/mail/mail_service.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

// The steps the walks below share: sign in, reach the "Mail" tab, wait for the accounts, click a
// list's cell, type and leave a field. The waits compare load counts, so a test notes the count
// before the action that causes a read. Numbers of accounts and notices are mostly measured
// against what the test found at its start, as another walk may have left its own.
class SettingsMailWalk : public HostedAppTest
{
protected:
    // The browser replacement is set through a static call and would outlast the test, so it is
    // taken off here before the base class tears the application down.
    void TearDown() override
    {
        authentication::SystemBrowser::replace(nullptr);
        HostedAppTest::TearDown();
    }

    // For walks that need nothing prepared before the tab's first read. A walk that arms a fault
    // or adds an account beforehand starts the shell itself and then calls `openMailTab()`.
    MailSettingsView *openMail()
    {
        startSignedInShell();
        return openMailTab();
    }
    // Needs a signed-in shell. It goes through the side bar as a user does, under the label of the
    // current language, and returns null when the settings page does not come.
    MailSettingsView *openMailTab()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell->sideBar()->activate(tx("Settings", "Paramètres")));
        auto *settings = page<GeneralSettingsPage>();
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return nullptr;
        // Kept for the tests, which ask this page's provider whether changes are unsaved.
        m_settings = settings;
        click(settings->tabs()->tabHeader(2));
        MailSettingsView *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The cast gives null as long as another tab's view is the current one, so the poll
            // ends when the mail view itself is shown.
            view = qobject_cast<MailSettingsView *>(settings->tabs()->currentView());
            return view != nullptr;
        })) << "not so within 5 s";
        return view;
    }
    // Gives the accounts view once its first read is over. A view that has not begun to read is
    // not loading either, hence the load count as well. A failed read counts too: the walk of
    // failing reads relies on this call returning after one.
    MailSettingsSubView *accountsOf(MailSettingsView *mail)
    {
        MailSettingsSubView *accounts = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            accounts = qobject_cast<MailSettingsSubView *>(mail->tabs()->currentView());
            return accounts && accounts->loadCount() > 0 && !accounts->isLoading();
        })) << "not so within 5 s";
        return accounts;
    }
    // The loaded accounts' list once the reading `count` has been applied.
    static bool loadedTimes(MailSettingsSubView *accounts, int count)
    {
        // Waits for "at least" the count, so a further read does not make the wait fail. With one
        // load noted before a save, the caller waits for two.
        return waitUntil([&] { return accounts->loadCount() >= count && !accounts->isLoading(); },
                         10s);
    }
    // The first account of that type, or -1 when there is none. The position serves as the item
    // number for `clickCell`, which holds while the list shows all the accounts on one page.
    static int indexOf(MailSettingsSubView *accounts, const QString &type)
    {
        for (int i = 0; i < accounts->accounts().size(); ++i)
            if (accounts->accounts()[i].mailType == type)
                return i;
        return -1;
    }
    // Turns an item and a page column into the table's own row and column. The model also holds
    // columns that are not the page's and rows that are not main rows, so the numbers cannot be
    // used as they are. The assertions leave this helper alone, not the calling test.
    static void clickCell(ZavoDataListBase *list, int item, int pageColumn)
    {
        ZavoDataListModel *model = list->model();
        int column = -1, row = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).kind == ZavoDataListModel::ColumnKind::page
                && model->column(c).pageColumn == pageColumn)
                column = c;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->row(r).isMain() && model->row(r).item == item)
                row = r;
        ASSERT_GE(column, 0);
        ASSERT_GE(row, 0);
        // `visualRect` answers in the viewport's coordinates, so the click goes to the viewport
        // and not to the table around it.
        const QRect cell = list->table()->visualRect(model->index(row, column));
        QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Looks once at the success notices now on screen and wants the exact subtitle; a notice
    // without one compares as empty. A caller that expects the notice later puts this inside a
    // wait.
    bool successShown(const QString &subtitle) const
    {
        for (ZavoToast *toast : toasts(ToastKind::success))
            if (toast->subtitle().value_or(QString()) == subtitle)
                return true;
        return false;
    }
    // Typing alone does not yet make an edit: the page's unsaved mark stays off until the field is
    // left, as the tab click walk checks. The Tab key leaves it.
    static void leaveWith(ZavoTextForm *field, const QString &text)
    {
        typeInto(field, text);
        QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    }
    // The identity provider's settings pointed at a free loopback port and a
    // browser that answers the sign-in.
    static std::shared_ptr<RedirectingBrowser> fakeProviders()
    {
        // The caller holds the returned browser for the length of its test, to change the code it
        // gives and to read what it was answered. Without a free port the failure is recorded and
        // null returned.
        auto browser = RedirectingBrowser::standIn();
        EXPECT_TRUE(browser) << "no free loopback port";
        return browser;
    }
    // The mails the local server has taken, the newest at the end. The tests compare its size
    // before and after a sending.
    json outbox()
    {
        const HttpAnswer answer = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(answer)["response"];
    }

    // Null until `openMailTab()` has found the page. It is not owned here.
    GeneralSettingsPage *m_settings = nullptr;
};

// The accounts' read failing in each way in turn (the first read, then each
// "Actualiser"): the list says it could not be read and shows no row, and
// reads again once the server answers.
TEST_F(SettingsMailWalk, AnAccountListWhoseReadFailsSaysSoAndReadsAgainOnRefresh)
{
    // The shell is started apart from the tab because the first fault has to be in place before
    // the tab makes its first read.
    startSignedInShell();
    // A fatal assertion inside a helper leaves just that helper, so the test asks for itself
    // whether it may go on.
    ASSERT_FALSE(HasFatalFailure());
    const char *route = "/Mail/Settings/GetAll";
    const QList<ReadFailure> failures{ReadFailure::serverError, ReadFailure::cutOff,
                                      ReadFailure::notJson, ReadFailure::refused};
    failReads(route, failures.first());
    MailSettingsView *mail = openMailTab();
    ASSERT_NE(mail, nullptr);
    MailSettingsSubView *accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    auto *list = accounts->list();
    // Round i checks what failure i left on screen, then prepares the answer to the next read.
    // Round 0 checks the server error and arms the cut-off answer; round 3 checks the refusal and
    // clears the faults, so the last refresh succeeds.
    for (int i = 0; i < failures.size(); ++i) {
        const std::string what = failureName(failures[i]).toStdString();
        ASSERT_TRUE(waitUntil([&] { return !accounts->isLoading() && !list->isLoading(); }, 10s)) << what;
        // Checked after both the view and its list have stopped loading, since the list shows its
        // final state no earlier.
        expectListUnread(list, what);
        ASSERT_NE(listRetry(list), nullptr) << what;
        // Before the click below, which sends the read this fault is meant for.
        if (i + 1 < failures.size())
            failReads(route, failures[i + 1]);
        else
            deleteFaults();
        // Taken before the click, or a quick answer could already be in the count and the wait
        // would look for a read that never comes.
        const int loads = accounts->loadCount();
        click(listRetry(list));
        ASSERT_TRUE(loadedTimes(accounts, loads + 1)) << what;
    }
    ASSERT_TRUE(waitUntil([&] { return !list->isLoading() && list->model()->rowCount() > 0; }, 10s));
    // The button is still found once the list is read, but hidden.
    EXPECT_FALSE(listRetry(list)->isVisible());
}

// One long session in which each part builds on the last: the port saved as 2525 is the stored
// value the later edits are measured against, and the history shows that same save.
TEST_F(SettingsMailWalk, TheAdministratorEditsTheSmtpAccountAndMeetsTheHistoryAndATestMail)
{
    MailSettingsView *mail = openMail();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->tabs()->count(), 2);
    MailSettingsSubView *accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    // One SMTP and one OAUTH2 account are both needed further down.
    ASSERT_GE(accounts->accounts().size(), 2);
    // With all the accounts on one page, an account's position in `accounts()` is also its item
    // number in the list, which the clicks below depend on.
    EXPECT_EQ(accounts->list()->items().size(), accounts->accounts().size()) << "one page";
    EXPECT_FALSE(accounts->selected());
    EXPECT_FALSE(accounts->editorCard()->isVisible()) << "nothing selected: the right is empty";

    const int smtp = indexOf(accounts, "SMTP");
    ASSERT_GE(smtp, 0);
    clickCell(accounts->list(), smtp, 0);
    ASSERT_TRUE(accounts->selected());
    MailAccountEditor *editor = accounts->editor();
    MailAccountFields &fields = editor->fields();
    EXPECT_EQ(fields.port()->text(), "587");
    EXPECT_EQ(fields.server()->text(), "smtp.primeurs-du-val.example");
    // The field is empty although a password is stored, and the placeholder stands in for it. Save
    // is off at this point, so the empty field counts neither as an edit nor as an error.
    EXPECT_EQ(fields.password()->text(), "") << "the stored password never comes back";
    EXPECT_FALSE(fields.password()->lineEdit()->placeholderText().isEmpty());
    EXPECT_TRUE(editor->historyButton()->isVisible());
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    const ZavoDataListModel *rows = accounts->list()->model();
    // The row is looked up from the item, as display rows and items are numbered apart.
    EXPECT_EQ(rows->row(rows->displayRowOfItem(smtp)).data.color, ZavoTheme::current().primary)
        << "the selected row in the primary colour";
    screenshots("mail_smtp_editor");

    leaveWith(fields.port(), "2525");
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    // Waited for, where the button is checked at once: the page's mark may come a little after the
    // edit.
    ASSERT_TRUE(waitUntil([&] { return m_settings->provider().hasUnsavedChanges(); }));
    // Had this click loaded the account again, the port would be back at 587.
    clickCell(accounts->list(), smtp, 0);
    EXPECT_EQ(fields.port()->text(), "2525") << "a click on the selected row keeps the edits";

    const int loads = accounts->loadCount();
    click(editor->saveButton());
    ASSERT_TRUE(loadedTimes(accounts, loads + 1));
    EXPECT_TRUE(successShown(tx("Email registration success.", "Mail enregistré avec succès.")));
    ASSERT_TRUE(accounts->selected());
    // The list was read again by the save, so the selection is compared by id with the account now
    // at the same position.
    EXPECT_EQ(accounts->selected()->id, accounts->accounts()[smtp].id) << "the same account";
    EXPECT_EQ(accounts->selected()->smtpMailData->smtpPort, 2525);
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !m_settings->provider().hasUnsavedChanges(); }));

    // An emptied required field holds Save back and shows its message.
    leaveWith(fields.port(), "2526");
    // Emptied with real keys and left with Tab, so the field is checked as it would be for a user.
    // The port edit to 2526 is still pending and would turn Save on by itself; the empty server
    // alone holds it back.
    fields.server()->lineEdit()->setFocus();
    fields.server()->lineEdit()->selectAll();
    QTest::keyClick(fields.server()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(fields.server()->lineEdit(), Qt::Key_Tab);
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    EXPECT_TRUE(fields.server()->hasError());
    // The server is back at its stored value, so Save comes on for the port alone.
    leaveWith(fields.server(), "smtp.primeurs-du-val.example");
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    // 2525 is what the earlier save stored. Save goes off because the values are compared with the
    // stored ones, not because nothing was touched.
    leaveWith(fields.port(), "2525");
    EXPECT_FALSE(editor->saveButton()->isEnabled()) << "the stored value typed back";

    // The history of the account holds the change just saved.
    click(editor->historyButton());
    AuditView *history = nullptr;
    // The dialog opens before its entries are there, so the wait also covers the end of loading
    // and a first entry.
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    EXPECT_EQ(history->filter().region, "general");
    closeTopDialog();

    // A test mail from the account reaches the outbox.
    const std::size_t sent = outbox().size();
    // The outbox was counted just before, so exactly one mail more must be there after the
    // sending.
    click(editor->testButton());
    MailView *composer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        composer = dialog<MailView>();
        return composer && !composer->isLoading() && composer->sendButton()->isVisible();
    }, 10s));
    QLineEdit *to = composer->toField()->input();
    to->setFocus();
    QTest::keyClicks(to, "client@example.org");
    // Return turns the typed address into a recipient; until then it is just text in the input.
    QTest::keyClick(to, Qt::Key_Return);
    composer->subjectField()->setText("Essai");
    click(composer->sendButton());
    // The composer closing is the sign that the sending is done. The outbox is read after that, or
    // the mail might not be in it yet.
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }, 10s));
    ASSERT_EQ(outbox().size(), sent + 1);
    EXPECT_EQ(outbox().back()["mailId"], accounts->selected()->id);

    // Another row drops the edits without a question.
    leaveWith(fields.senderName(), "Ventes modifié");
    // An edit to the sender's name is pending here, and the click on the other row must raise no
    // dialog.
    const int oauth = indexOf(accounts, "OAUTH2");
    ASSERT_GE(oauth, 0);
    clickCell(accounts->list(), oauth, 0);
    EXPECT_EQ(topLayer(), nullptr);
    // `fields` still refers to the same editor, now filled with the other account, so the dropped
    // edit would show here if it had been carried over.
    EXPECT_EQ(fields.senderName()->text(), accounts->accounts()[oauth].senderName);
    EXPECT_FALSE(editor->historyButton()->isVisible()) << "SMTP accounts only";
    EXPECT_TRUE(editor->expirationLabel()->isVisible());
    screenshots("mail_oauth2_editor");
}

// A new password typed while the save of another edit runs is not emptied
// with the one that went: it stays to be saved, and the next save sends it.
TEST_F(SettingsMailWalk, APasswordTypedWhileTheSaveRunsStaysToBeSaved)
{
    // The order of events is the point here: the first password leaves with the save, the second
    // is typed before the answer, and the answer must empty the field only if it still holds what
    // was sent.
    MailSettingsView *mail = openMail();
    ASSERT_NE(mail, nullptr);
    MailSettingsSubView *accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    clickCell(accounts->list(), indexOf(accounts, "SMTP"), 0);
    MailAccountEditor *editor = accounts->editor();
    MailAccountFields &fields = editor->fields();
    leaveWith(fields.password(), "first-secret");
    QList<QByteArray> updates;
    // The listener sees requests as they go out, which puts the typing at a fixed place in the
    // save instead of leaving it to a timer. The previous one is kept, to be put back after the
    // second save.
    const auto previous = ApiHelpers::setRequestListener(
        [&](const QByteArray &, const QUrl &uri, const QByteArray &body, int) {
            // The accounts are read again after a save, and such requests must not be counted as
            // updates.
            if (uri.path() != "/Mail/Settings/Update")
                return;
            updates << body;
            // The clerk's keys come while the request is out.
            if (updates.size() == 1)
                leaveWith(fields.password(), "second-secret");
        });
    const int loads = accounts->loadCount();
    click(editor->saveButton());
    ASSERT_TRUE(loadedTimes(accounts, loads + 1));
    // The password typed meanwhile must not send a request by itself; it waits for the next press.
    ASSERT_EQ(updates.size(), 1);
    // The body is searched for the text, so the check does not depend on where the password sits
    // in it.
    EXPECT_NE(updates[0].indexOf("first-secret"), -1);
    EXPECT_EQ(fields.password()->text(), "second-secret") << "the keys typed meanwhile stay";
    EXPECT_TRUE(editor->saveButton()->isEnabled()) << "the new password is still to save";
    // Nothing is typed between the two presses: the text kept from the first save is all there is
    // to send.
    click(editor->saveButton());
    ASSERT_TRUE(loadedTimes(accounts, loads + 2));
    ApiHelpers::setRequestListener(previous);
    ASSERT_EQ(updates.size(), 2);
    EXPECT_NE(updates[1].indexOf("second-secret"), -1);
    EXPECT_EQ(fields.password()->text(), "") << "saved: the field empties";
    EXPECT_FALSE(editor->saveButton()->isEnabled());
}

// A click on a tab asks before it drops edits: a new password typed and not
// yet left counts on that very click, and so does an edit that the emptied
// server then made invalid.
TEST_F(SettingsMailWalk, ATabClickAsksForAPasswordStillTypedAndForAnEditMadeInvalid)
{
    // Two cases that a look at the page's unsaved mark could miss: a field that still has the
    // focus, and an edit that can no longer be saved. The second runs on a view read again, after
    // the first has dropped its text.
    MailSettingsView *mail = openMail();
    ASSERT_NE(mail, nullptr);
    MailSettingsSubView *accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    const int smtp = indexOf(accounts, "SMTP");
    ASSERT_GE(smtp, 0);
    clickCell(accounts->list(), smtp, 0);
    MailAccountFields &fields = accounts->editor()->fields();
    // Looks for the question's own text in the top layer, so another dialog that happened to be
    // open would not pass for it.
    const auto asked = [&] {
        if (!topLayer())
            return false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            if (label->text() == unsavedChangesMessage())
                return true;
        return false;
    };

    fields.password()->lineEdit()->setFocus();
    // No Tab afterwards: the field keeps the focus, and the assertion below makes sure the page
    // does not yet know of the text. The question must therefore come from the click itself.
    QTest::keyClicks(fields.password()->lineEdit(), "n3w-secret");
    ASSERT_FALSE(m_settings->provider().hasUnsavedChanges());
    click(mail->tabs()->tabHeader(1));
    ASSERT_TRUE(waitUntil(asked)) << "asked on this click";
    // The refusal keeps both the tab and the typed text, which is what makes the second click ask
    // again.
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    EXPECT_EQ(mail->tabs()->currentIndex(), 0);
    EXPECT_EQ(fields.password()->text(), "n3w-secret");
    click(mail->tabs()->tabHeader(1));
    ASSERT_TRUE(waitUntil(asked));
    // Agreeing drops the text and lets the tab change that was asked for go ahead.
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return mail->tabs()->currentIndex() == 1; }));

    // Back on the accounts, read again: a change, then the server emptied.
    click(mail->tabs()->tabHeader(0));
    // This wait is expected to run out. Its 300 ms give a question that should not come the time
    // to show itself.
    EXPECT_FALSE(waitUntil(asked, 300ms)) << "nothing was left unsaved";
    // The view, its editor and the fields are all fetched again after the tab change, and the
    // earlier pointers are not used any more.
    accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    clickCell(accounts->list(), indexOf(accounts, "SMTP"), 0);
    MailAccountFields &again = accounts->editor()->fields();
    // A valid edit first, and the page's mark with it. Emptying the server then turns Save off,
    // and a mark that followed Save would be lost here.
    leaveWith(again.port(), "2526");
    ASSERT_TRUE(waitUntil([&] { return m_settings->provider().hasUnsavedChanges(); }));
    again.server()->lineEdit()->setFocus();
    again.server()->lineEdit()->selectAll();
    QTest::keyClick(again.server()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(again.server()->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(again.server()->hasError());
    // Gives the page time to receive whatever the invalid field sends, so the click meets a
    // settled state and not the mark left by the port edit.
    QTest::qWait(50);
    click(mail->tabs()->tabHeader(1));
    ASSERT_TRUE(waitUntil(asked)) << "the port edit is still there";
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return mail->tabs()->currentIndex() == 1; }));
}

// The accounts are counted from `before`: starting with two, there are three after the SMTP one,
// four after the linked one, and three again once that one is deleted. The refused and unmade
// answers in between must leave the number as it is.
TEST_F(SettingsMailWalk, AccountsAreAddedLinkedRelinkedAndDeletedAfterAQuestion)
{
    // In place before any sign-in is started, as the linking below opens the browser at once. It
    // is held until the end, since the re-link uses it again.
    auto browser = fakeProviders();
    MailSettingsView *mail = openMail();
    ASSERT_NE(mail, nullptr);
    MailSettingsSubView *accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    const int before = int(accounts->accounts().size());

    click(accounts->addButton());
    AddMailView *add = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (add = dialog<AddMailView>()) != nullptr; }));
    screenshots("mail_add_choice");
    click(add->smtpChoice());
    EXPECT_EQ(add->mode(), "SMTP");
    EXPECT_EQ(add->fields().port()->text(), "");
    // Pressed on an empty form to bring out the errors of the required fields. A new account has
    // no stored password to fall back on, so here, unlike in the editor, the empty one is an
    // error.
    click(add->saveButton());
    EXPECT_TRUE(add->fields().password()->hasError()) << "required in the add dialog";
    EXPECT_TRUE(add->fields().mail()->hasError());
    typeInto(add->fields().mail(), "achats@primeurs-du-val.example");
    typeInto(add->fields().senderName(), "Achats");
    typeInto(add->fields().server(), "smtp.primeurs-du-val.example");
    typeInto(add->fields().port(), "465");
    typeInto(add->fields().login(), "achats");
    typeInto(add->fields().password(), "pw-achats");
    screenshots("mail_add_smtp");
    // The base for the next three waits: plus one for the added account, plus two for the linked
    // one, plus three for the re-link.
    const int loads = accounts->loadCount();
    click(add->saveButton());
    ASSERT_TRUE(loadedTimes(accounts, loads + 1));
    EXPECT_EQ(dialog<AddMailView>(), nullptr);
    ASSERT_EQ(accounts->accounts().size(), before + 1);
    EXPECT_EQ(accounts->accounts().last().mail, "achats@primeurs-du-val.example");
    // What was typed as the password is not sent back with the account.
    EXPECT_EQ(accounts->accounts().last().smtpMailData->password, "");

    click(accounts->addButton());
    ASSERT_TRUE(waitUntil([&] { return (add = dialog<AddMailView>()) != nullptr; }));
    click(add->oauthChoice());
    typeInto(add->fields().senderName(), "Atelier");
    typeInto(add->fields().replyTo(), "atelier@primeurs-du-val.example");
    screenshots("mail_add_oauth2");
    ASSERT_EQ(add->signInButtons().size(), 2);
    // Signing in is the whole of the saving here: the browser answers, the account is made and the
    // list read again, with no press on Save.
    click(add->signInButtons()[0]);
    ASSERT_TRUE(loadedTimes(accounts, loads + 2));
    ASSERT_EQ(accounts->accounts().size(), before + 2);
    // A copy, because the re-link below reads the list again and the old id is still needed for
    // comparison.
    const MailBase linked = accounts->accounts().last();
    EXPECT_EQ(linked.mailType, "OAUTH2");
    ASSERT_TRUE(linked.oAuth2MailData);
    EXPECT_EQ(linked.oAuth2MailData->provider, "GOOGLE");
    // The status the browser got when it brought its answer back to the application.
    EXPECT_EQ(browser->goodStatus, "HTTP/1.1 200 OK");

    // "Changer le mail" links the selected mailbox again with its provider.
    clickCell(accounts->list(), int(accounts->accounts().size()) - 1, 0);
    // Another code than the first sign-in's, as a provider's one-time code serves once.
    browser->code = "4/0AeanS-second-one-time-code";
    click(accounts->editor()->relinkButton());
    ASSERT_TRUE(loadedTimes(accounts, loads + 3));
    ASSERT_TRUE(accounts->selected());
    // The account stays selected, but its link is a new one. The two openings counted below are
    // the first linking and this one.
    EXPECT_NE(accounts->selected()->oAuth2MailData->id, linked.oAuth2MailData->id);
    EXPECT_EQ(browser->opens, 2);

    // A failed re-link: one red notice, the typed values kept.
    leaveWith(accounts->editor()->fields().senderName(), "Atelier 2");
    // A count of 1 makes the fault hit the next such request and no later one.
    admin("/_Test/Fault", R"({"path": "/Mail/Settings/UpdateWithCode", "status": 500, "count": 1})");
    // Notices may already be on screen, so the test looks for one more than there were.
    const int errors = int(toasts(ToastKind::error).size());
    click(accounts->editor()->relinkButton());
    ASSERT_TRUE(waitUntil([&] { return int(toasts(ToastKind::error).size()) == errors + 1; }, 10s));
    ASSERT_TRUE(waitUntil([&] { return !accounts->editor()->isRelinking(); }));
    // A second notice would come shortly after the first. The pause lets it appear before the
    // number is checked again.
    QTest::qWait(100);
    EXPECT_EQ(int(toasts(ToastKind::error).size()), errors + 1) << "one red notice";
    EXPECT_EQ(accounts->editor()->fields().senderName()->text(), "Atelier 2");
    // Answered without the account: told, nothing read again.
    const auto keep = keepToastsUp();
    const int readsBeforeUnmade = accounts->loadCount();
    // Unlike the fault before, the request is answered, but with null in place of the account. It
    // must be told as not made and must not pass for a success.
    answerUnmadeOnce("/Mail/Settings/UpdateWithCode", "null");
    click(accounts->editor()->relinkButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([&] { return !accounts->editor()->isRelinking(); }));
    EXPECT_EQ(accounts->editor()->fields().senderName()->text(), "Atelier 2");
    // A re-link that made nothing gives no reason to read the accounts again.
    EXPECT_EQ(accounts->loadCount(), readsBeforeUnmade);
    // Clears the screen so that the count of red notices in the rounds below starts from nothing
    // left over.
    dismissToasts();

    // A refused save, or one answered without the account: a red notice, the
    // edits and Save kept, the tab still holding its edit.
    for (const bool unmade : {false, true}) {
        SCOPED_TRACE(unmade ? "null" : "500");
        const int shownErrors = int(toasts(ToastKind::error).size());
        if (unmade)
            answerUnmadeOnce("/Mail/Settings/Update", "null");
        else
            admin("/_Test/Fault", R"({"path": "/Mail/Settings/Update", "status": 500, "count": 1})");
        click(accounts->editor()->saveButton());
        ASSERT_TRUE(waitUntil([&] { return int(toasts(ToastKind::error).size()) == shownErrors + 1; }, 10s));
        // The checks on the editor wait for the end of loading, so that they see the state the
        // failed save leaves behind.
        ASSERT_TRUE(waitUntil([&] { return !accounts->isLoading(); }));
        EXPECT_EQ(accounts->editor()->fields().senderName()->text(), "Atelier 2");
        EXPECT_TRUE(accounts->editor()->saveButton()->isEnabled());
        EXPECT_TRUE(m_settings->provider().hasUnsavedChanges());
        if (unmade)
            EXPECT_TRUE(toldNotMade());
    }
    dismissToasts();
    // Nothing armed above may reach the deletions that follow.
    deleteFaults();

    // Deleting asks first; Cancel keeps the account.
    const int last = int(accounts->accounts().size()) - 1;
    // Page column 2 holds the row's delete button; column 0, used for the clicks elsewhere,
    // selects the row.
    clickCell(accounts->list(), last, 2);
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    // Time for a deletion started despite the Cancel to show in the list.
    QTest::qWait(100);
    EXPECT_EQ(accounts->accounts().size(), before + 2);
    // A deletion answered false deleted nothing: told, the account listed.
    answerUnmadeOnce("/Mail/Settings/Delete");
    clickCell(accounts->list(), last, 2);
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
    // Checked in the list and then on the server: a list that was simply not read again would look
    // right even if the account were gone.
    EXPECT_EQ(accounts->accounts().size(), before + 2);
    EXPECT_EQ(awaited(MailService::getAll()).response->dataList.size(), before + 2);
    // Counted afresh here, as the reads since `loads` was taken are no longer known from it.
    const int reads = accounts->loadCount();
    clickCell(accounts->list(), last, 2);
    answerQuestion(true);
    ASSERT_TRUE(loadedTimes(accounts, reads + 1));
    // One account more than at the start remains: the SMTP one added first.
    EXPECT_EQ(accounts->accounts().size(), before + 1);
    EXPECT_FALSE(accounts->selected()) << "the deleted account was the selected one";
    EXPECT_FALSE(accounts->editorCard()->isVisible());
}

// The texts typed for a mailbox to link are asked about before Escape drops
// them, as the SMTP form's are: "Annuler" keeps the dialog as typed.
TEST_F(SettingsMailWalk, EscapeAsksBeforeDroppingTheTextsOfAMailboxToLink)
{
    // The SMTP half of the same dialog has fields of its own, so this walk types into the mailbox
    // half and leaves before any sign-in.
    MailSettingsView *mail = openMail();
    ASSERT_NE(mail, nullptr);
    MailSettingsSubView *accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    click(accounts->addButton());
    // Becomes null by itself if the dialog is destroyed, so the check after the question can tell
    // a dropped dialog from a kept one without touching freed memory.
    QPointer<AddMailView> add;
    ASSERT_TRUE(waitUntil([&] { return (add = dialog<AddMailView>()) != nullptr; }));
    click(add->oauthChoice());
    typeInto(add->fields().senderName(), "Atelier");
    // Sent to the widget that has the focus, here inside the dialog, so the key takes the way it
    // would from a keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); })) << "dropped without a question";
    answerQuestion(false);
    ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
    ASSERT_FALSE(add.isNull()) << "the dialog went with what was typed";
    EXPECT_EQ(add->fields().senderName()->text(), "Atelier");
}

// Follows one template from its first read to a mail made from it. The edits typed once must
// survive a change of row, a refused save and an unmade one, and are then stored by the last press
// on Save.
TEST_F(SettingsMailWalk, TheInvoiceTemplateTakesRecipientsAndAVariableThatTheNextMailCarries)
{
    MailSettingsView *mail = openMail();
    ASSERT_NE(mail, nullptr);
    // Waits until the accounts tab has done its own reading, so that the recording started next
    // does not count that read among the templates'.
    ASSERT_NE(accountsOf(mail), nullptr);
    auto counting = std::make_unique<RecordingClient>();
    // One of the twenty reads will fail. Which one is left open, so it is searched for afterwards.
    admin("/_Test/Fault", R"({"path": "/Document/Get", "status": 500, "count": 1})");
    click(mail->tabs()->tabHeader(1));
    DocumentSettingsSubView *documents = nullptr;
    // Done when none of the twenty is loading any more, the failed one included.
    ASSERT_TRUE(waitUntil([&] {
        documents = qobject_cast<DocumentSettingsSubView *>(mail->tabs()->currentView());
        if (!documents)
            return false;
        for (int i = 0; i < 20; ++i)
            if (documents->typedView(i)->isLoading())
                return false;
        return true;
    }, 10s));
    // One read for each template, the failed one not repeated by itself, and a single read of the
    // accounts shared by all twenty.
    EXPECT_EQ(counting->to("/Document/Get").size(), 20);
    EXPECT_EQ(counting->to("/Mail/Settings/GetAll").size(), 1);
    // Ends the recording here, as the requests made from now on are not to be counted.
    counting.reset();
    EXPECT_EQ(documents->selectedIndex(), 0);
    EXPECT_EQ(documents->list()->items().size(), 20);

    // The one refused read: its type offers "Rafraîchir", one red notice.
    int refused = -1;
    // The type whose read failed is the one left without a template view.
    for (int i = 0; i < 20; ++i)
        if (!documents->typedView(i)->templateView())
            refused = i;
    ASSERT_GE(refused, 0);
    EXPECT_EQ(toasts(ToastKind::error).size(), 1);
    clickCell(documents->list(), refused, 0);
    DocumentTypedView *again = documents->typedView(refused);
    EXPECT_TRUE(again->refreshButton()->isVisible());
    // The fault was good for one request, so this read succeeds and gives the type its template.
    click(again->refreshButton());
    ASSERT_TRUE(waitUntil([&] { return again->templateView() != nullptr; }, 10s));

    clickCell(documents->list(), 8, 0);
    DocumentGenericView *invoice = documents->typedView(8)->templateView();
    ASSERT_NE(invoice, nullptr);
    // Confirms that the row at index 8 is the invoice, which the subject and the mail at the end
    // depend on.
    EXPECT_EQ(invoice->typeChip()->label(), tx("Sale invoice", "Facture"));
    ASSERT_EQ(invoice->variableEntries().size(), 5);
    QLineEdit *to = invoice->toField()->input();
    to->setFocus();
    QTest::keyClicks(to, "compta@example.org");
    QTest::keyClick(to, Qt::Key_Return);
    to->setFocus();
    // Not an address but a variable. It goes through the same input and becomes a recipient on
    // Return like the other.
    QTest::keyClicks(to, "@representative");
    EXPECT_FALSE(invoice->saveButton()->isEnabled()) << "typed, not yet a chip";
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_EQ(invoice->toField()->addresses(),
              (QStringList{"compta@example.org", "@representative"}));
    ASSERT_TRUE(waitUntil([&] { return m_settings->provider().hasUnsavedChanges(); }));

    QLineEdit *subject = invoice->subjectField()->lineEdit();
    subject->setFocus();
    subject->setText("Facture ");
    // "Facture " is eight characters long, so the cursor stands at its end and the clicked
    // variable is put in there: "Facture %invoice_number%".
    subject->setCursorPosition(8);
    QWidget *number = invoice->variableEntries()[1];
    QTest::mouseClick(number, Qt::LeftButton, {}, number->rect().center());
    EXPECT_EQ(invoice->subjectField()->text(), "Facture %invoice_number%");
    dismissToasts(); // the refused read above is read again
    screenshots("mail_invoice_template");

    // Only the type on screen posts the page's flag.
    clickCell(documents->list(), 5, 0);
    // The invoice's edits are still there, but the template now shown has none, so the page's mark
    // goes off. It returns with the invoice below.
    ASSERT_TRUE(waitUntil([&] { return !m_settings->provider().hasUnsavedChanges(); }));
    clickCell(documents->list(), 8, 0);
    ASSERT_TRUE(waitUntil([&] { return m_settings->provider().hasUnsavedChanges(); }));

    // A refused save keeps the edits and Save.
    admin("/_Test/Fault", R"({"path": "/Document/Update", "status": 500, "count": 1})");
    // Counted before the click, for the same reason as the load counts: the notice could come
    // quickly.
    const auto shownErrors = toasts(ToastKind::error).size();
    click(invoice->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toasts(ToastKind::error).size() == shownErrors + 1; }, 10s));
    // Save is disabled or enabled for good only once the saving has ended, so the button is looked
    // at after that.
    ASSERT_TRUE(waitUntil([&] { return !invoice->isSaving(); }));
    EXPECT_TRUE(invoice->saveButton()->isEnabled());
    EXPECT_EQ(invoice->subjectField()->text(), "Facture %invoice_number%");
    deleteFaults();
    // Answered without the template: told, the edits, Save and the tab's mark kept.
    {
        // The block limits how long the notices are held up; the success notice awaited further
        // down comes after it.
        const auto keep = keepToastsUp();
        answerUnmadeOnce("/Document/Update", "null");
        click(invoice->saveButton());
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(waitUntil([&] { return !invoice->isSaving(); }));
        // A null answer is still an answered request, so the absence of the success notice is
        // checked as well as the presence of the other.
        EXPECT_FALSE(successShown(tx("Document save success.", "Document sauvegardé avec succès.")));
        EXPECT_TRUE(invoice->saveButton()->isEnabled());
        EXPECT_EQ(invoice->subjectField()->text(), "Facture %invoice_number%");
        EXPECT_TRUE(m_settings->provider().hasUnsavedChanges());
        dismissToasts();
    }

    // The same edits, now with no fault armed. No retyping was needed after two failed attempts.
    click(invoice->saveButton());
    ASSERT_TRUE(waitUntil([&] {
        return successShown(tx("Document save success.", "Document sauvegardé avec succès."));
    }, 10s));
    ASSERT_TRUE(waitUntil([&] { return !invoice->saveButton()->isEnabled(); }, 10s))
        << "the re-read template is the new reference";

    click(invoice->historyButton());
    AuditView *history = nullptr;
    // Opened after the save, so there is at least one change for the history to show.
    ASSERT_TRUE(waitUntil([&] {
        history = dialog<AuditView>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }, 10s));
    closeTopDialog();

    // The next mail of a demo invoice carries the new subject and recipients.
    const json invoices = envelope(finished(ApiHelpers::post(
        url("/Sale/Invoice/Search"), QByteArray(R"({"_Page":1,"_Take":1})"))))["response"];
    // One invoice is enough, but there must be one, or the access just below would have nothing to
    // take.
    ASSERT_FALSE(invoices["dataList"].empty());
    const json first = invoices["dataList"][0];
    // Asks the server to propose the mail for this invoice, so what is checked is the stored
    // template and not what the editor shows.
    const auto proposed
        = awaited(MailService::getMailDefault("SALE_INVOICE", first["id"].get<qint64>(), false));
    ASSERT_TRUE(proposed.response) << proposed.getErrorMessage().toStdString();
    // The variable has given way to the invoice's reference: for a reference "F-12", the template
    // "Facture %invoice_number%" yields "Facture F-12".
    EXPECT_EQ(proposed.response->content.subject,
              "Facture " + QString::fromStdString(first["invoiceReference"].get<std::string>()));
    QStringList addresses;
    for (const auto &address : proposed.response->content.to)
        addresses << address.address;
    // In the order they were typed. The variable among the recipients comes back as it was
    // written, not replaced by an address.
    EXPECT_EQ(addresses, (QStringList{"compta@example.org", "@representative"}));
}

// On a server of its own: the suite's walks keep the demo's data.
class SettingsMailKeysWalk : public SettingsMailWalk
{};

// The whole deletion is done without the mouse, the question included. The walk makes the account
// it deletes, so those that were there before can be compared one by one at the end.
TEST_F(SettingsMailKeysWalk, AnAccountIsDeletedFromItsRowsBinByTheKeys)
{
    // The account is created through the service before the tab opens, so the tab's first read
    // already lists it.
    startSignedInShell();
    MailBaseCreate spare;
    spare.mail = QStringLiteral("reserve@primeurs-du-val.example");
    spare.senderName = QStringLiteral("Réserve");
    spare.smtpMailData = {QStringLiteral("reserve"), QStringLiteral("pw-reserve"),
                          QStringLiteral("smtp.primeurs-du-val.example"), 587, QStringLiteral("TLS")};
    const auto added = awaited(MailService::create(spare));
    ASSERT_TRUE(added.response) << added.getErrorMessage().toStdString();
    MailSettingsView *mail = openMailTab();
    ASSERT_NE(mail, nullptr);
    MailSettingsSubView *accounts = accountsOf(mail);
    ASSERT_NE(accounts, nullptr);
    // A copy taken before the deletion, as the view's own list changes with the next read.
    const QList<MailBase> before = accounts->accounts();
    ASSERT_GE(before.size(), 2);
    // The arrow keys are counted from this position. With three accounts it is 2, and Down is
    // pressed three times to land on the last row.
    const int spareRow = int(before.size()) - 1;
    ASSERT_EQ(before[spareRow].id, added.response->id) << "the account added is listed last";
    ZavoDataListView *rows = accounts->list()->table();
    // The focus is asked for again on each poll, since a window that is not yet active does not
    // give it at once. Without it the keys would go elsewhere.
    ASSERT_TRUE(waitUntil([&] {
        rows->setFocus(Qt::TabFocusReason);
        return rows->hasFocus();
    }));
    // Before the first key, since the deletion that adds a read is started by the keys.
    const int reads = accounts->loadCount();
    zavo::test::ClerkTypist clerk(*window);
    // Down to the account added, its bin by Tab, Space; the question's "yes"
    // is the second stop, after its cancel.
    clerk.keys(Qt::Key_Down, spareRow + 1).key(Qt::Key_Tab).key(Qt::Key_Space).pause();
    clerk.keys(Qt::Key_Tab, 2).key(Qt::Key_Space).pause();
    // The journal of the keys goes into the failure message, since a wrong stop along the way
    // shows nowhere else.
    ASSERT_TRUE(clerk.finish(60s)) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(loadedTimes(accounts, reads + 1)) << clerk.journal().join('\n').toStdString();

    const auto stored = awaited(MailService::getAll());
    ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
    // Whole lists of ids are compared, not just their sizes: deleting the neighbouring row would
    // leave the right number but the wrong accounts.
    QList<qint64> kept, expected;
    for (const MailBase &account : stored.response->dataList)
        kept << account.id;
    for (const MailBase &account : before)
        if (account.id != added.response->id)
            expected << account.id;
    EXPECT_EQ(kept, expected) << clerk.journal().join('\n').toStdString();
}

// On a server of its own: a template is saved while the accounts are unread.
class SettingsMailTemplateAccountsWalk : public SettingsMailWalk
{};

// The templates' accounts whose read fails are not "no email configured": each
// template says they could not be read and offers to read them again, a save
// meanwhile keeps the stored account, and the accounts come once read.
TEST_F(SettingsMailTemplateAccountsWalk, AccountsThatCannotBeReadAreToldAndReadAgain)
{
    // The accounts tab is let through its own read first, so the fault armed below meets the read
    // made for the templates.
    MailSettingsView *mail = openMail();
    ASSERT_NE(mail, nullptr);
    ASSERT_NE(accountsOf(mail), nullptr);
    const char *route = "/Mail/Settings/GetAll";
    const QList<ReadFailure> failures = readFailures();
    failReads(route, failures.first());
    click(mail->tabs()->tabHeader(1));
    DocumentSettingsSubView *documents = nullptr;
    const QString code = QStringLiteral("SALE_DELIVERY_NOTE");
    int index = -1;
    ASSERT_TRUE(waitUntil(
        [&] {
            // The template is found by its type and not by its position. A view still without its
            // template is passed over and looked at again on the next poll.
            documents = qobject_cast<DocumentSettingsSubView *>(mail->tabs()->currentView());
            for (int i = 0; documents && i < 20; ++i)
                if (documents->typedView(i)->templateView()
                    && documents->typedView(i)->templateView()->document().type == code)
                    index = i;
            return index >= 0;
        },
        10s));
    clickCell(documents->list(), index, 0);
    DocumentGenericView *shown = documents->typedView(index)->templateView();
    // Kept from the template as first read. It must be present, or the later check that a save
    // keeps it would prove nothing.
    const std::optional<qint64> account = shown->document().mailId;
    ASSERT_TRUE(account) << code.toStdString();
    const QString unread = tx("The email addresses could not be read.",
                              "Les emails n'ont pas pu être lus.");
    QLabel *notice = shown->noAccountNotice()->findChild<QLabel *>();
    ASSERT_NE(notice, nullptr);
    // Searched for at each call, so no pointer is kept across reads; it gives null when the button
    // is not there.
    const auto readAgain = [&] {
        return shown->noAccountNotice()->findChild<QAbstractButton *>("documentAccountsRefresh");
    };
    // As with the accounts' own list: a round checks the failure armed before it, then prepares
    // the next answer and clicks. The last round clears the faults, so its click brings the
    // accounts.
    for (int i = 0; i < failures.size(); ++i) {
        const std::string what = failureName(failures[i]).toStdString();
        ASSERT_TRUE(waitUntil([&] { return notice->text() == unread; }, 10s))
            << what << ": " << notice->text().toStdString();
        EXPECT_TRUE(notice->isVisible()) << what;
        ASSERT_TRUE(readAgain() && readAgain()->isVisible()) << what;
        // One save while the accounts are unread is enough; the later rounds check the notice
        // alone.
        if (i == 0) {
            shown->subjectField()->lineEdit()->setFocus();
            // End puts the cursor after the stored subject, so " lu" is added to it and nothing is
            // replaced.
            QTest::keyClick(shown->subjectField()->lineEdit(), Qt::Key_End);
            QTest::keyClicks(shown->subjectField()->lineEdit(), " lu");
            QTest::keyClick(shown->subjectField()->lineEdit(), Qt::Key_Tab);
            ASSERT_TRUE(waitUntil([&] { return shown->saveButton()->isEnabled(); }));
            click(shown->saveButton());
            // Both conditions are needed: the saving over, and Save off again because the stored
            // subject is now the reference.
            ASSERT_TRUE(
                waitUntil([&] { return !shown->isSaving() && !shown->saveButton()->isEnabled(); },
                          10s));
            // Read from the server, since the danger is in what was sent: with no accounts to
            // choose from, the save could have gone out without one.
            const auto stored = awaited(DocumentService::get(code));
            ASSERT_TRUE(stored.response) << stored.getErrorMessage().toStdString();
            EXPECT_TRUE(stored.response->templateSubject.endsWith(" lu"))
                << stored.response->templateSubject.toStdString();
            EXPECT_EQ(stored.response->mailId, account) << "the stored account is kept";
        }
        if (i + 1 < failures.size())
            failReads(route, failures[i + 1]);
        else
            deleteFaults();
        // Clicked after the next answer has been set, since this click sends the read.
        click(readAgain());
    }
    ASSERT_TRUE(waitUntil([&] { return shown->accountSelector()->isVisible(); }, 10s));
    // The selector returns with the template's own account chosen, not the first of the list or
    // none.
    EXPECT_EQ(shown->selectedAccountId(), account);
    EXPECT_FALSE(shown->accountChip()->label().isEmpty());
}

} // namespace
} // namespace zavo::testing
