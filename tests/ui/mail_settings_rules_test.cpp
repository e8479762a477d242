// The mail settings' rules apart from the server: the port formatter, the
// account change test and bodies, the expiration shown at UTC+1, the
// template recipients (chips, sets, bodies) and the variables put at the
// caret of a template view.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/mail/mail_recipients_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "notifier/document_setting_change_notifier.h"
#include "pages/settings/common/setting_provider.h"
#include "pages/settings/mail/document_generic_view.h"
#include "pages/settings/mail/document_template_rules.h"
#include "pages/settings/mail/mail_account_rules.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace zavo;

TEST(MailSettingsRules, ThePortTakesOnlyWholeNumbersFromOneTo65535)
{
    const auto formatter = mailPortFormatter();
    // A keystroke that would break the rule leaves the text as it was. "65536" gets as far as
    // 6553, because the last 6 would make 65536, one above the limit. A refused character does not
    // stop the ones after it: "-1" loses the sign and keeps 1, "2.5" loses the dot and becomes 25.
    // A lone 0 is refused too, which leaves the field empty.
    struct Case
    {
        const char *typed;
        const char *kept;
    } cases[] = {
        {"2525", "2525"}, {"65535", "65535"}, {"1", "1"},   {"65536", "6553"},
        {"0", ""},        {"-1", "1"},        {"25a", "25"}, {"2.5", "25"},
        {"587000", "58700"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Typed one character at a time, as the field receives it.
        ZavoTextEditValue value = ZavoTextEditValue::caretAtEnd(QString());
        // The next character is added to the text kept so far, not to the raw typed text, so a
        // refused character is gone for the following steps. With "587000", 58700 is still in
        // range and the last 0 is dropped.
        for (const QChar ch : QString::fromLatin1(c.typed))
            value = formatter->formatEditUpdate(value, ZavoTextEditValue::caretAtEnd(value.text + ch));
        EXPECT_EQ(value.text, QString::fromLatin1(c.kept));
    }
}

// The account the tests below start from. Its password is empty, as in what the server sends, and
// its reply-to is blank, so typing either one counts as a change.
MailBase smtpAccount()
{
    MailBase account;
    account.id = 1;
    account.mailType = "SMTP";
    account.mail = "ventes@example.org";
    account.senderName = "Ventes";
    account.replyTo = "";
    account.smtpMailData = SMTPMail{"ventes", "", "smtp.example.org", 587, "TLS"};
    return account;
}

TEST(MailSettingsRules, TheAccountChangeTestComparesEveryShownFieldExactly)
{
    const MailBase stored = smtpAccount();
    const MailAccountTexts same = mailAccountTexts(stored);
    EXPECT_EQ(same.port, "587");
    EXPECT_EQ(same.password, "") << "the server never sends the stored password";
    EXPECT_FALSE(mailAccountChanged(stored, same));
    // The port, password, security, server and login count only for an SMTP account, while the
    // address, sender and reply-to count for both kinds. The port is compared as a number, so
    // "0587" equals 587. The other texts are compared character by character: capitals in the
    // server name or a space after the login are changes.
    struct Case
    {
        const char *name;
        std::function<void(MailAccountTexts &)> edit;
        bool smtpChanged, oauthChanged;
    } cases[] = {
        {"port", [](MailAccountTexts &t) { t.port = "2525"; }, true, false},
        {"same port", [](MailAccountTexts &t) { t.port = "0587"; }, false, false},
        {"password typed", [](MailAccountTexts &t) { t.password = "new"; }, true, false},
        {"security", [](MailAccountTexts &t) { t.securityType = "SSL"; }, true, false},
        {"server case", [](MailAccountTexts &t) { t.smtpServer = "SMTP.example.org"; }, true, false},
        {"login space", [](MailAccountTexts &t) { t.login = "ventes "; }, true, false},
        {"address", [](MailAccountTexts &t) { t.mail = "other@example.org"; }, true, true},
        {"sender", [](MailAccountTexts &t) { t.senderName = "Ventes 2"; }, true, true},
        {"reply-to", [](MailAccountTexts &t) { t.replyTo = "r@example.org"; }, true, true},
    };
    // The same account as OAUTH2 with its SMTP data emptied, so the change test also runs with no
    // stored port, login or server to compare with.
    MailBase oauth = stored;
    oauth.mailType = "OAUTH2";
    oauth.smtpMailData.reset();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row edits a fresh copy of the unchanged texts, so a row tests one field and edits
        // do not add up.
        MailAccountTexts typed = same;
        c.edit(typed);
        EXPECT_EQ(mailAccountChanged(stored, typed), c.smtpChanged);
        EXPECT_EQ(mailAccountChanged(oauth, typed), c.oauthChanged);
    }
}

TEST(MailSettingsRules, TheUpdateSendsAnEmptyPasswordToKeepTheStoredOne)
{
    const MailBase stored = smtpAccount();
    MailAccountTexts typed = mailAccountTexts(stored);
    typed.port = "2525";
    MailBaseUpdate update = mailAccountUpdate(stored, typed);
    // The lines below read through this optional, so the test must stop here if it is empty.
    ASSERT_TRUE(update.smtpMailData);
    EXPECT_EQ(update.smtpMailData->smtpPort, 2525);
    EXPECT_EQ(update.smtpMailData->password, "");
    typed.password = "new";
    update = mailAccountUpdate(stored, typed);
    EXPECT_EQ(update.smtpMailData->password, "new");
    // The search for "new" is meaningful because no other value in this account contains those
    // letters.
    EXPECT_FALSE(toString(update).contains("new")) << "never in the text form";

    // Only the type changes here. The copy still holds its SMTP data and the typed texts still
    // carry a server and a port, so it is the type alone that leaves the SMTP part out of the
    // update.
    MailBase oauth = stored;
    oauth.mailType = "OAUTH2";
    EXPECT_FALSE(mailAccountUpdate(oauth, typed).smtpMailData) << "no SMTP data for OAUTH2";
    EXPECT_EQ(mailAccountCreate(typed).smtpMailData.smtpServer, "smtp.example.org");
}

// The validators return an optional error: a value means refused, none means accepted. The two
// differ on blank input, since the first is for a required address and the second lets a field of
// spaces through.
TEST(MailSettingsRules, TheAddressRules)
{
    EXPECT_TRUE(validateEmptyOrBadMail(QString()).has_value());
    EXPECT_TRUE(validateEmptyOrBadMail(QStringLiteral("nope")).has_value());
    EXPECT_FALSE(validateEmptyOrBadMail(QStringLiteral("a@example.org")).has_value());
    EXPECT_FALSE(validateBadMail(QStringLiteral("  ")).has_value()) << "a blank reply-to passes";
    EXPECT_TRUE(validateBadMail(QStringLiteral("nope")).has_value());
}

// The computer's zone for one test.
class LocalZone
{
public:
    // The old value is read before it is overwritten. The flag is kept beside it because qgetenv
    // gives an empty array both for an unset variable and for an empty one, and the destructor has
    // to tell the two apart.
    explicit LocalZone(const char *zone)
        : m_before(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library take up the new TZ at once instead of the zone it may have read
        // earlier.
        tzset();
    }
    // Runs on every way out of the scope, also when an ASSERT returns early, so the tests that
    // follow in the same process get their own zone back.
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_before;
    bool m_had;
};

TEST(MailSettingsRules, AnExpirationSentAt2330ShowsTheNextDayAtUtcPlusOne)
{
    // In a POSIX TZ string the sign is what must be added to local time to reach UTC, so "CET-1"
    // means one hour ahead of UTC, here without summer time. The object needs a name: an unnamed
    // temporary would restore the old zone at the end of this line.
    const LocalZone zone("CET-1");
    // Both spellings must give the same instant, so a time without a zone mark is read as UTC.
    // 23:30 on 31 January plus one hour is 00:30 on 1 February, shown as 01/02 with the flag true
    // (day first) and as 02/01 with it false (month first).
    for (const char *sent : {"2025-01-31T23:30:00", "2025-01-31T23:30:00Z"}) {
        SCOPED_TRACE(sent);
        const auto expiration = ZavoDateTime::parse(std::string_view(sent));
        ASSERT_TRUE(expiration);
        EXPECT_EQ(mailExpirationText(*expiration, true), "01/02/2025 00:30");
        EXPECT_EQ(mailExpirationText(*expiration, false), "02/01/2025 00:30");
    }
}

TEST(DocumentTemplateRules, EachTypeHasItsColourAndVariables)
{
    EXPECT_TRUE(availableVariables("PICKING_NOTE").isEmpty());
    EXPECT_EQ(availableVariables("SALE_INVOICE_STATEMENT").size(), 5);
    EXPECT_EQ(availableVariables("CUSTOMER_TARIFF").size(), 3);
    // An ASSERT because index 4 is read next.
    ASSERT_EQ(availableVariables("SALE_INVOICE").size(), 5);
    // The tag is a C string, so STREQ is needed to compare its characters; EXPECT_EQ would compare
    // two pointers.
    EXPECT_STREQ(availableVariables("SALE_INVOICE")[4].tag, "%amount_exluding_tax%");
    EXPECT_EQ(documentTypeColour("SALE_INVOICE"), 0xFF22C55Eu);
    EXPECT_EQ(documentTypeColour("SALE_DSA"), 0xFFA855F7u);
    // A type without a colour of its own still gets one, so callers need no separate test for
    // unknown types.
    EXPECT_EQ(documentTypeColour("UNKNOWN"), 0xFF525252u);
}

TEST(DocumentTemplateRules, AVariableGoesAtTheSelectionOrAtTheEnd)
{
    // "Facture n° " has 11 characters and the variable 16, so inserting at the end puts the caret
    // at 27. Replacing 8 to 11 drops the last three characters, "n° ", and gives 8 + 16 = 24. A
    // position of -1 and one past the end both mean the end of the text.
    struct Case
    {
        const char *name;
        int start, end;
        const char *text;
        int caret;
    } cases[] = {
        {"no caret", -1, -1, "Facture n° %invoice_number%", 27},
        {"caret at start", 0, 0, "%invoice_number%Facture n° ", 16},
        {"selection replaced", 8, 11, "Facture %invoice_number%", 24},
        {"caret past the end", 99, 99, "Facture n° %invoice_number%", 27},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected text goes through fromUtf8 because the degree sign takes two bytes in the
        // source but one character in a QString, and the caret counts QString characters.
        EXPECT_EQ(insertVariable(QStringLiteral("Facture n° "), c.start, c.end, "%invoice_number%"),
                  (TextInsertion{QString::fromUtf8(c.text), c.caret}));
    }
}

// The first value is 1 for every recipient, so those built here differ only by kind, type and
// address.
DocumentRecipient recipient(const char *kind, const char *type, const char *email)
{
    return {1, kind, type, email};
}

TEST(DocumentTemplateRules, RecipientListsCompareAsSets)
{
    const QList<DocumentRecipient> stored{recipient("TO", "MAIL", "a@example.org"),
                                          recipient("TO", "MAIL", "b@example.org"),
                                          recipient("CC", "REPRESENTATIVE", "REPRESENTATIVE")};
    // A stored REPRESENTATIVE recipient is listed as the chip "@representative", not as its stored
    // email text. toRecipients goes the other way and gives that chip the type REPRESENTATIVE.
    EXPECT_EQ(recipientEntries(stored, "CC"), QStringList{"@representative"});
    struct Case
    {
        const char *name;
        QStringList to;
        bool changed;
    } cases[] = {
        {"same order", {"a@example.org", "b@example.org"}, false},
        {"other order", {"b@example.org", "a@example.org"}, false},
        {"one less", {"a@example.org"}, true},
        {"other case", {"A@example.org", "b@example.org"}, true},
        {"repeated", {"a@example.org", "a@example.org"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isRecipientListChanged(c.to, stored, "TO"), c.changed);
    }
    const QList<DocumentRecipientUpdate> sent
        = toRecipients({"t@example.org"}, {"@representative"}, {"b1@example.org", "b2@example.org"});
    // The three lists are joined in the order TO, CC, BCC, which makes index 3 the second
    // blind-copy address.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0], (DocumentRecipientUpdate{"TO", "MAIL", "t@example.org"}));
    EXPECT_EQ(sent[1], (DocumentRecipientUpdate{"CC", "REPRESENTATIVE", "@representative"}));
    EXPECT_EQ(sent[3].email, "b2@example.org");
}

// The recipient fields of a template, as the user types into them.
class TemplateViewTest : public ::testing::Test
{
protected:
    // The view is built after the document is filled in and starts with one blind-copy recipient
    // and no TO, so a first TO chip is already a change.
    void SetUp() override
    {
        document.id = 9;
        document.type = "SALE_INVOICE";
        document.templateSubject = "Facture";
        document.templateBody = "Bonjour";
        document.recipients = {recipient("BCC", "MAIL", "archives@example.org")};
        view = std::make_unique<DocumentGenericView>(document, provider, accounts, nullptr);
        view->resize(1200, 900);
        view->show();
        // The focus tests need an active, exposed window: in an inactive one setFocus does not
        // give a field the keyboard focus.
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // Goes through the input and the Return key like a user, so the chip rules apply. The text
    // replaces whatever the input still held.
    static void enter(MailRecipientsField *field, const QString &text)
    {
        field->input()->setFocus();
        field->input()->setText(text);
        QTest::keyClick(field->input(), Qt::Key_Return);
    }

    // Members are destroyed in reverse order. The view is declared last so that it goes first,
    // while the document, provider and accounts it was built with still exist.
    Document document;
    SettingProvider provider;
    DocumentSettingChangeNotifier accounts;
    std::unique_ptr<DocumentGenericView> view;
};

TEST_F(TemplateViewTest, ChipsFollowTheirRulesAndTypedTextHoldsSaveBack)
{
    MailRecipientsField *to = view->toField();
    // The rows build on each other and must stay in this order: the last one is refused because
    // the first already made that chip. Refused text stays in the input, marks the field as in
    // error and disables saving.
    struct Case
    {
        const char *typed;
        QStringList chips;
        bool staysTyped;
    } cases[] = {
        {"compta@example.org", {"compta@example.org"}, false},
        {"@representative", {"compta@example.org", "@representative"}, false},
        {"not-an-address", {"compta@example.org", "@representative"}, true},
        {"compta@example.org", {"compta@example.org", "@representative"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        enter(to, QString::fromLatin1(c.typed));
        EXPECT_EQ(to->addresses(), c.chips);
        EXPECT_EQ(to->hasPendingText(), c.staysTyped);
        EXPECT_EQ(to->isInErrorState(), c.staysTyped);
        EXPECT_EQ(view->saveButton()->isEnabled(), !c.staysTyped);
        to->input()->clear();
    }

    // Leaving the input keeps the typed text: only Enter makes a chip.
    to->input()->setText("late@example.org");
    view->subjectField()->lineEdit()->setFocus();
    // Lets the focus change be handled before the checks, so a chip made on leaving the input
    // would show up here.
    QApplication::processEvents();
    EXPECT_EQ(to->addresses().size(), 2);
    // The two chips are a change worth saving, so it is the text left in the input that disables
    // the button.
    EXPECT_FALSE(view->saveButton()->isEnabled());
    to->input()->clear();

    // Backspace in the empty input takes the last chip of that field only.
    to->input()->setFocus();
    QTest::keyClick(to->input(), Qt::Key_Backspace);
    EXPECT_EQ(to->addresses(), QStringList{"compta@example.org"});
    EXPECT_EQ(view->bccField()->addresses(), QStringList{"archives@example.org"});

    // Removed and added back in another order: no change.
    view->bccField()->setAddresses({});
    // With TO empty again, as stored, the missing blind-copy address is the one difference left,
    // and putting it back two lines below ends it.
    to->setAddresses({});
    EXPECT_TRUE(view->hasChanged());
    view->bccField()->setAddresses({"archives@example.org"});
    EXPECT_FALSE(view->hasChanged());
}

TEST_F(TemplateViewTest, AVariableGoesAtTheEndOfTheBodyBeforeAnyFocusThenAtTheSelection)
{
    // The call names no field, so the view picks the target: the body while nothing has had the
    // focus, then the subject once it has been focused.
    view->insertVariable("%amount%");
    EXPECT_EQ(view->bodyField()->toPlainText(), "Bonjour%amount%");

    QLineEdit *subject = view->subjectField()->lineEdit();
    subject->setFocus();
    QApplication::processEvents();
    // All 7 characters are selected, so the variable replaces the whole subject and the caret ends
    // after its 16 characters.
    subject->setSelection(0, 7); // "Facture"
    view->insertVariable("%invoice_number%");
    EXPECT_EQ(view->subjectField()->text(), "%invoice_number%");
    EXPECT_EQ(subject->cursorPosition(), 16);
    EXPECT_TRUE(view->saveButton()->isEnabled());
}

} // namespace
