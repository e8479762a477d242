// The mail developer page against the local server, as a user drives it:
// composing a mail for a demo invoice from the server's prepared message and
// sending it to the outbox; linking a mail account through a browser that
// plays the identity provider's redirect.
//
// With ZAVO_SCREENSHOT_DIR set, the compose dialog is also saved in both themes.
#include "components/mail/mail_account_link_dialog.h"
#include "components/mail/mail_helper.h"
#include "components/mail/mail_recipients_field.h"
#include "components/mail/mail_view.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "demo_folder_test.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "log_capture.h"
#include "models/core/folder.h"
#include "notifier/app_context.h"
#include "pages/test/mail_test_page.h"
#include "redirecting_browser.h"
#include "services/mail/mail_service.h"
#include "services/preferences_store.h"
#include "system_browser.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;

// Each test gets a window holding the mail page, already loaded from the local server and ready to
// compose. A test clicks through the dialog that opens over that window, then reads the server's
// own outbox or account list, so a notice or a closed dialog is checked against what really
// arrived. The file picker, the browser, the UI language and the theme outlive a test, which is
// why TearDown puts them back.
class MailPageTest : public DemoFolderTest
{
protected:
    void SetUp() override
    {
        DemoFolderTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone; without this check the
        // rest would run without the base's setup.
        if (IsSkipped())
            return;
        tellFailuresInNotices();
        makeWindow();
        context = new AppContext(window.get(), window.get());
        page = new MailTestPage(window.get());
        hostPage(page);
        // The button becomes enabled once the page has its invoices, so the tests may take the
        // first one at once. The page's status is printed on a timeout because it carries the
        // reason.
        ASSERT_TRUE(
            waitUntil([&] { return page->composeButton()->isEnabled(); }, std::chrono::seconds(10)))
            << page->status()->text().toStdString();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp skipped or failed, so nothing here touches the
        // page. The picker and the browser are static replacements and would otherwise leak into
        // the next test.
        MailView::setFilePicker(nullptr);
        authentication::SystemBrowser::replace(nullptr);
        tellFailuresInNotices(false);
        DemoFolderTest::TearDown();
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
    }

    // Null when no dialog is open, which the tests also use to see that one has closed.
    ModalLayer *dialog() const { return ModalLayer::topLayer(window.get()); }
    template<class T>
    T *inDialog() const
    {
        // Null both without a dialog and when the dialog holds no such widget, so it can be polled
        // in waitUntil while the dialog is still being built.
        return dialog() ? dialog()->findChild<T *>() : nullptr;
    }
    // One "title | subtitle" string per toast. A toast without subtitle still keeps the separator,
    // as in "Email format invalid | ", and a window that never showed a toast gives an empty list.
    QStringList toastTitles() const
    {
        QStringList titles;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                titles << toast->title() + " | " + toast->subtitle().value_or(QString());
        return titles;
    }
    // Sends real key events, because setText would not emit QLineEdit's textEdited signal. The
    // focus change is processed first, then everything is selected so that the typing replaces the
    // old text. Nothing is committed: a recipients field still needs Return to make a chip.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        QApplication::processEvents();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Opens the compose dialog from the page and waits for its form.
    MailView *openComposer()
    {
        click(page->composeButton());
        // The dialog exists before its content does, so three things are awaited: the view, the
        // end of its loading and a visible send button.
        const bool shown = waitUntil(
            [&] {
                MailView *view = inDialog<MailView>();
                return view && !view->isLoading() && view->sendButton()->isVisible();
            },
            std::chrono::seconds(10));
        // ASSERT cannot be used in a function that returns a value. The failure is recorded here
        // and null is returned, so callers must stop on a null view.
        EXPECT_TRUE(shown);
        QTest::qWait(50); // the form's first layout
        return shown ? inDialog<MailView>() : nullptr;
    }
    // Asks the server directly, without going through the page. The outbox may already hold
    // messages from before, so tests compare its size with an earlier count instead of expecting
    // zero or one.
    json outbox()
    {
        const HttpAnswer answer = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        EXPECT_EQ(answer.statusCode, 200) << answer.body.toStdString();
        return envelope(answer)["response"];
    }

    AppContext *context = nullptr;
    MailTestPage *page = nullptr;
};

TEST_F(MailPageTest, AMailForAnInvoiceIsPreparedByTheServerAndSentToTheOutbox)
{
    const SaleInvoice invoice = page->invoices().first();
    // The ready future stands in for a native file dialog, which a test could not operate. The
    // accented name and content show whether text outside ASCII survives the trip to the outbox.
    MailView::setFilePicker([](QWidget *) {
        return QtFuture::makeReadyFuture(
            QList<FileHandle>{FileHandle::fromBytes("relevé.txt", QByteArray("Bonjour é"))});
    });
    const std::size_t sentBefore = outbox().size();

    MailView *view = openComposer();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->subjectField()->text(), "Votre facture n° " + invoice.invoiceReference)
        << "the invoice template's subject, with the invoice's number";
    EXPECT_TRUE(view->bodyField()->toPlainText().startsWith(
        "Bonjour,\n\nVeuillez trouver ci-joint votre facture."));
    EXPECT_EQ(view->fromField()->text(), "compta@primeurs-du-val.example")
        << "the invoice's account";
    EXPECT_EQ(view->mailId(), 2);
    ASSERT_EQ(view->attachments().size(), 1);
    EXPECT_EQ(view->attachments()[0].contentType, "application/pdf");
    EXPECT_TRUE(view->attachments()[0].data.startsWith("JVBERi0")) << "a PDF";
    // The placeholder is shown as the template has it; the real address appears in the outbox
    // entry checked at the end.
    EXPECT_EQ(view->ccField()->addresses(), QStringList{"@representative"});
    ASSERT_EQ(view->ccField()->chips().size(), 1);
    EXPECT_EQ(view->bccField()->addresses(), QStringList{"archives@primeurs-du-val.example"});

    // A wrong address stays in its field, marked, and holds the send back.
    QLineEdit *to = view->toField()->input();
    typeInto(to, "not-an-address");
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_TRUE(view->toField()->isInErrorState());
    EXPECT_TRUE(toastTitles().contains("Email format invalid | "))
        << toastTitles().join("; ").toStdString();
    click(view->sendButton());
    // Something that must not happen gives no condition to wait for, so a fixed pause leaves a
    // wrongly started send time to show up.
    QTest::qWait(200);
    EXPECT_FALSE(view->isSending());
    EXPECT_EQ(outbox().size(), sentBefore);

    typeInto(to, "client@example.org");
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_EQ(view->toField()->addresses(), QStringList{"client@example.org"});
    EXPECT_FALSE(view->toField()->isInErrorState());
    typeInto(to, "client@example.org");
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_EQ(view->toField()->addresses().size(), 1) << "a duplicate stays in the input";
    EXPECT_TRUE(view->toField()->isInErrorState());
    // The refused duplicate is still in the input, so it is removed before the real send, leaving
    // one chip as the sole recipient.
    to->clear();

    click(view->attachButton());
    // The server's PDF plus the picked file make 2. The wait is needed because the picker answers
    // through a future, and the assert protects the index just below.
    ASSERT_TRUE(waitUntil([&] { return view->attachments().size() == 2; }));
    // The picker gave a name and bytes but no type, so the type has been worked out on the way in.
    EXPECT_EQ(view->attachments()[1].contentType, "text/plain");
    EXPECT_EQ(view->attachmentChips().size(), 2);

    // Emptied to show that a blank field reaches the server as null and not as an empty string.
    view->replyToField()->lineEdit()->clear();
    screenshot("compose_mail_light.png");

    click(view->sendButton());
    // The dialog closes by itself once the mail is sent. If it stays, the toasts printed here tell
    // why.
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }, std::chrono::seconds(10)))
        << toastTitles().join("; ").toStdString();
    EXPECT_TRUE(toastTitles().contains("Success | Email sent successfully."));

    const json sent = outbox();
    // Must hold before back() is read: on an unchanged outbox the entry would be an older message,
    // or none.
    ASSERT_EQ(sent.size(), sentBefore + 1) << "one message";
    const json &entry = sent.back();
    EXPECT_EQ(entry["typeDoc"], "SALE_INVOICE");
    EXPECT_EQ(entry["dataId"], invoice.id);
    const json &content = entry["content"];
    EXPECT_TRUE(content["replyTo"].is_null()) << "a blank reply-to sends none";
    // An address typed without a name is sent with the address as its name too.
    EXPECT_EQ(content["to"],
              json::parse(R"([{"name":"client@example.org","address":"client@example.org"}])"));
    EXPECT_EQ(content["cc"].size(), 1u);
    EXPECT_NE(content["cc"][0]["address"], "@representative") << "resolved by the server";
    EXPECT_EQ(content["subject"], "Votre facture n° " + invoice.invoiceReference.toStdString());
    ASSERT_EQ(content["attachments"].size(), 2u);
    EXPECT_EQ(content["attachments"][0]["contentType"], "application/pdf");
    EXPECT_EQ(content["attachments"][1]["fileName"], "relevé.txt");
    // Attachment data travels as base64 text, so it is decoded and compared byte for byte with
    // what the picker supplied.
    EXPECT_EQ(QByteArray::fromBase64(
                  QByteArray::fromStdString(content["attachments"][1]["data"].get<std::string>())),
              QByteArray("Bonjour é"));
}

TEST_F(MailPageTest, ASendRefusedByTheServerKeepsTheMessageAndTheSendButton)
{
    // Applied before the dialog opens so that it is built in the dark theme; TearDown returns to
    // light.
    ZavoTheme::apply(ThemeMode::dark);
    MailView *view = openComposer();
    ASSERT_NE(view, nullptr);
    QLineEdit *to = view->toField()->input();
    typeInto(to, "client@example.org");
    QTest::keyClick(to, Qt::Key_Return);
    screenshot("compose_mail_dark.png");
    // Backspace in the empty input takes back the last chip of that field only.
    QTest::keyClick(to, Qt::Key_Backspace);
    EXPECT_TRUE(view->toField()->addresses().isEmpty());
    EXPECT_EQ(view->ccField()->addresses(), QStringList{"@representative"});
    EXPECT_EQ(QApplication::focusWidget(), to);

    // The invoice's template names no main recipient: the server refuses.
    view->subjectField()->setText("Relance");
    click(view->sendButton());
    ASSERT_TRUE(waitUntil([&] { return !toastTitles().isEmpty(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(toastTitles().first().startsWith("The mail has no recipient."))
        << toastTitles().join("; ").toStdString();
    EXPECT_FALSE(view->isSending());
    EXPECT_TRUE(view->sendButton()->isEnabled());
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(view->subjectField()->text(), "Relance");
    EXPECT_EQ(view->attachments().size(), 1);
    EXPECT_EQ(view->bccField()->addresses().size(), 1);
}

// A send the server answers with false, without an error, sent nothing: a
// red notice says so and the composer stays with the message as typed.
TEST_F(MailPageTest, ASendAnsweredFalseIsToldAndKeepsTheMessage)
{
    MailView *view = openComposer();
    ASSERT_NE(view, nullptr);
    typeInto(view->toField()->input(), "client@example.org");
    QTest::keyClick(view->toField()->input(), Qt::Key_Return);
    view->subjectField()->setText("Relance");
    // Counted before the fault is set, as the baseline for the last check.
    const std::size_t sentBefore = outbox().size();
    // Set after the composer has loaded, and for one call to the send path. The body is JSON
    // inside a JSON string, hence the escaped quotes; with status 200, the false in the envelope
    // is the sole sign that nothing was sent.
    admin("/_Test/Fault",
          R"({"path": "/Mail/SendMailWithContext", "status": 200, "count": 1, "body": "{\"response\":false}"})");
    click(view->sendButton());
    ASSERT_TRUE(waitUntil([&] { return !toastTitles().isEmpty(); }, std::chrono::seconds(10)));
    // Comparing the whole list also proves that no second toast, such as a success, came with it.
    // The title has no subtitle, hence the bare separator at the end.
    EXPECT_EQ(toastTitles(), QStringList{tx("The server did not make the change.",
                                            "Le serveur n'a pas effectué le changement.")
                                         + " | "});
    EXPECT_FALSE(view->isSending());
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(view->subjectField()->text(), "Relance");
    EXPECT_EQ(outbox().size(), sentBefore);
}

TEST_F(MailPageTest, LinkingAnAccountSendsTheBrowsersCodeAndVerifierToTheServer)
{
    // Listening on port 0 makes the system choose a free port. The probe is closed at once so that
    // the sign-in can listen there for the redirect.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString redirect = "http://127.0.0.1:" + QString::number(probe.serverPort());
    probe.close();
    PreferencesStore::instance().write("mailAuthorization/GOOGLE/clientId", "123-test.apps.example");
    PreferencesStore::instance().write("mailAuthorization/GOOGLE/redirectUri", redirect);
    // Shared ownership lets the test read afterwards what the browser opened and which answers it
    // got, while the sign-in uses the same object.
    auto browser = std::make_shared<RedirectingBrowser>();
    authentication::SystemBrowser::replace(browser);
    // Starts before the first click so that the lines checked at the end cover the sign-ins from
    // their beginning.
    zavo::test::LogCapture log;

    click(page->linkButton());
    ASSERT_TRUE(waitUntil([&] { return inDialog<MailAccountLinkDialog>() != nullptr; }));
    MailAccountLinkDialog *linkDialog = inDialog<MailAccountLinkDialog>();
    typeInto(linkDialog->senderNameField()->lineEdit(), "Atelier");
    typeInto(linkDialog->replyToField()->lineEdit(), "atelier@primeurs-du-val.example");
    // A new account may choose between two providers; the renewal further down offers one.
    ASSERT_EQ(linkDialog->signInButtons().size(), 2);
    EXPECT_EQ(linkDialog->signInButtons()[0]->text(), "Sign in google");
    click(linkDialog->signInButtons()[0]);

    ASSERT_TRUE(waitUntil([&] { return page->status()->text().startsWith("Linked"); },
                          std::chrono::seconds(10)))
        << toastTitles().join("; ").toStdString();
    // The forged redirect was turned away and the genuine one accepted, and the account was still
    // linked, so a forged call neither completes nor ends the sign-in.
    EXPECT_EQ(browser->forgedStatus, "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(browser->goodStatus, "HTTP/1.1 200 OK");
    EXPECT_EQ(browser->opened.host(), "accounts.google.com");
    const QUrlQuery asked(browser->opened);
    EXPECT_EQ(asked.queryItemValue("client_id"), "123-test.apps.example");
    // The colons and slashes of a URL may stay percent-encoded inside a query, so full decoding is
    // needed to compare it with the plain text.
    EXPECT_EQ(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded), redirect);
    EXPECT_EQ(asked.queryItemValue("code_challenge_method"), "S256");
    EXPECT_GE(asked.queryItemValue("state").size(), 43);

    // Read back from the server, so the values checked are those it stored. The new account is
    // expected last in the list.
    const auto accounts = awaited(MailService::getAll());
    ASSERT_TRUE(accounts.response);
    // A copy, kept as the state before the renewal for the id comparisons below.
    const MailBase linked = accounts.response->dataList.last();
    EXPECT_EQ(linked.mailType, "OAUTH2");
    EXPECT_EQ(linked.senderName, "Atelier");
    ASSERT_TRUE(linked.oAuth2MailData);
    EXPECT_EQ(linked.oAuth2MailData->provider, "GOOGLE");
    EXPECT_EQ(dialog(), nullptr);

    // Renewing the link signs in again with the account's own provider only.
    const auto renewed = MailAccountLinkDialog::display(page, linked);
    // display() hands back a future while the dialog is still open; the renewed account arrives
    // through it after the sign-in.
    ASSERT_TRUE(waitUntil([&] { return inDialog<MailAccountLinkDialog>() != nullptr; }));
    MailAccountLinkDialog *renewal = inDialog<MailAccountLinkDialog>();
    ASSERT_EQ(renewal->signInButtons().size(), 1);
    EXPECT_EQ(renewal->signInButtons()[0]->text(), "Sign in google");
    EXPECT_EQ(renewal->senderNameField()->text(), "Atelier");
    // Set before the click, since the browser uses it in the redirect. The text "one-time-code"
    // inside is what the log check searches for.
    browser->code = "4/0AeanS-second-one-time-code";
    click(renewal->signInButtons()[0]);
    ASSERT_TRUE(zavo::test::waitFor(renewed, std::chrono::seconds(10)));
    ASSERT_TRUE(renewed.result());
    EXPECT_EQ(renewed.result()->id, linked.id) << "the same account, linked again";
    ASSERT_TRUE(renewed.result()->oAuth2MailData);
    // The account keeps its id while its OAuth data gets a new one: the renewal replaces the
    // credentials record, not the account.
    EXPECT_NE(renewed.result()->oAuth2MailData->id, linked.oAuth2MailData->id);

    // A renewal answered without the account, and without an error, linked
    // nothing: it is told as such, and the dialog stays open.
    {
        const auto keep = keepToastsUp();
        MailAccountLinkDialog::display(page, linked);
        ASSERT_TRUE(waitUntil([&] { return inDialog<MailAccountLinkDialog>() != nullptr; }));
        // A QPointer turns null if the dialog is destroyed, so the check that it stayed never
        // touches a dangling pointer.
        const QPointer<MailAccountLinkDialog> again(inDialog<MailAccountLinkDialog>());
        answerUnmadeOnce("/Mail/Settings/UpdateWithCode", "null");
        browser->code = "4/0AeanS-third-one-time-code";
        click(again->signInButtons()[0]);
        EXPECT_TRUE(toldNotMade());
        ASSERT_TRUE(again) << "the dialog stays";
        EXPECT_EQ(inDialog<MailAccountLinkDialog>(), again.data());
        // The server's literal null answer must not show through in the text the user reads.
        for (const QString &title : toastTitles())
            EXPECT_FALSE(title.contains("null")) << title.toStdString();
        // This dialog stayed open by design, so the test has to close it itself.
        closeTopDialog();
    }

    // Authorization codes and the state must not reach the log. The state compared is the first
    // sign-in's, because the query was copied before the renewals opened other addresses.
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains("one-time-code") || line.contains("forged-code")
                     || line.contains(asked.queryItemValue("state")))
            << line.toStdString();
    }
}

// Invoices the page cannot read (the server errs, the connection closes, the
// answer is not JSON, the right is refused) are said so, not told as a
// folder without any invoice, and nothing can be composed.
class MailPageUnreadTest : public DemoFolderTest
{};

// Built on the base fixture because MailPageTest's SetUp insists on an enabled compose button, the
// very thing that must not happen here. One window and one page are made per kind of failure.
TEST_F(MailPageUnreadTest, InvoicesThatCannotBeReadAreNotToldAsNone)
{
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        // Must come before the page is made, since the page reads its invoices without being
        // asked.
        failReads("/Sale/Invoice/Search", failure);
        makeWindow();
        auto *page = new MailTestPage(window.get());
        hostPage(page);
        // Expectations, not assertions, are used in the loop, so a failing case still reaches the
        // cleanup and the remaining cases run.
        EXPECT_TRUE(waitUntil([page] { return !page->status()->text().isEmpty(); }));
        EXPECT_EQ(page->status()->text().toStdString(),
                  tx("The invoices could not be read.", "Les factures n'ont pas pu être lues.")
                      .toStdString());
        EXPECT_FALSE(page->composeButton()->isEnabled());
        // The fault and the window with its page are dropped before the next turn, so a case
        // cannot pass on the previous one's status text.
        deleteFaults();
        window.reset();
    }
}

} // namespace
} // namespace zavo::testing
