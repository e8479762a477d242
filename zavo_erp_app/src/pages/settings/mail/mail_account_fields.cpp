/*
 * Makes the inputs of a mail account and hands them out in two blocks, SMTP settings and send
 * settings, for callers to place in their own layouts. An input has one place at a time, since
 * adding it to a block moves it there. texts and setTexts carry all the values as one struct, with
 * the security choice held in m_securityType. Submitting an input or choosing a security type
 * emits edited, and the two validate methods each check the inputs of their own form.
 */
#include "pages/settings/mail/mail_account_fields.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Built anew on each call, since tx picks the captions by language; the codes stay the same.
QList<DropdownEntry> mailSecurityEntries()
{
    QList<DropdownEntry> entries;
    for (const MailSecurityChoice &choice : mailSecurityChoices())
        entries.append({QString::fromLatin1(choice.code), tx(choice.english, choice.french)});
    return entries;
}

// The lambda outlives this call and keeps the bare pointers, so pass string literals or other text
// that lasts.
void mailFieldLabel(ZavoTextForm *field, const char *english, const char *french)
{
    followLanguage(field, [field, english, french] { field->setLabel(tx(english, french)); });
}

QVBoxLayout *mailFieldColumn(QWidget *block)
{
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(block).sh(12)));
    return column;
}

} // namespace

// The parent is also the parent widget of the inputs, until a block takes them. field() can be
// called from the initialiser list because the QObject base, which its connect needs, is already
// built.
MailAccountFields::MailAccountFields(Password password, QWidget *parent)
    : QObject(parent)
    , m_mail(field("mailAccountAddress", parent))
    , m_senderName(field("mailAccountSenderName", parent))
    , m_replyTo(field("mailAccountReplyTo", parent))
    , m_server(field("mailAccountServer", parent))
    , m_port(field("mailAccountPort", parent))
    , m_login(field("mailAccountLogin", parent))
    , m_password(field("mailAccountPassword", parent))
{
    mailFieldLabel(m_mail, "Email", "Email");
    mailFieldLabel(m_senderName, "Sender name", "Nom expéditeur");
    mailFieldLabel(m_replyTo, "Reply to email", "Email de réponse");
    mailFieldLabel(m_server, "Server", "Serveur");
    mailFieldLabel(m_port, "Port", "Port");
    mailFieldLabel(m_login, "Login", "Identifiant");
    mailFieldLabel(m_password, "Password", "Mot de passe");

    m_mail->setValidator(&validateEmptyOrBadMail);
    // No sender name is refused: its validators are off, and neither validate method asks it.
    m_senderName->setApplyValidators(false);
    m_replyTo->setValidator(&validateBadMail);
    m_port->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_port->setFormatters({mailPortFormatter()});
    // The hint only steers on-screen keyboards; the formatter is what acts on the text itself.
    m_port->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    m_password->setPassword(true);
    // Here a blank password means "unchanged", so it must not fail the form; otherwise the
    // validators stay on.
    if (password == Password::keptWhenEmpty) {
        m_password->setApplyValidators(false);
        followLanguage(m_password, [this] {
            m_password->setPlaceholder(tx("Kept unless you type a new one",
                                          "Conservé sauf si vous en saisissez un nouveau"));
        });
    }

    m_security = new ZavoDropdownButtonFormField(tx("Security", "Sécurité"),
                                                 mailSecurityEntries(),
                                                 m_securityType,
                                                 [this](const QVariant &value) {
                                                     // Stored before the signal, so a slot that calls
                                                     // texts() gets the new choice.
                                                     m_securityType = value.toString();
                                                     emit edited();
                                                 },
                                                 parent);
    m_security->setObjectName(QStringLiteral("mailAccountSecurity"));
    followLanguage(m_security, [this] {
        // The value is put back after the entries are replaced, so a language change does not cost
        // the user the selection.
        const QVariant kept = m_security->button()->value();
        m_security->button()->setEntries(mailSecurityEntries());
        m_security->button()->setValue(kept);
    });
}

ZavoTextForm *MailAccountFields::field(const char *name, QWidget *parent)
{
    auto *form = new ZavoTextForm(QString(), parent);
    form->setObjectName(QString::fromLatin1(name));
    // Leaving the input counts as submitting it, so edited is emitted without Enter being pressed.
    form->setSubmitOnFocusChange(true);
    form->setAutovalidateMode(ZavoAutovalidateMode::OnUnfocus);
    connect(form, &ZavoTextForm::submitted, this, &MailAccountFields::edited);
    return form;
}

MailAccountTexts MailAccountFields::texts() const
{
    // The values go by position and must follow the member order of MailAccountTexts; two swapped
    // strings would still compile.
    return {m_mail->text(),
            m_senderName->text(),
            m_replyTo->text(),
            m_server->text(),
            m_port->text(),
            m_login->text(),
            m_password->text(),
            m_securityType};
}

void MailAccountFields::setTexts(const MailAccountTexts &texts)
{
    m_mail->setText(texts.mail);
    m_senderName->setText(texts.senderName);
    m_replyTo->setText(texts.replyTo);
    m_server->setText(texts.smtpServer);
    m_port->setText(texts.port);
    m_login->setText(texts.login);
    m_password->setText(texts.password);
    // Set directly, so texts() is right whether or not setValue runs the dropdown's callback.
    m_securityType = texts.securityType;
    m_security->button()->setValue(texts.securityType);
    // A message belongs to the text it judged, so the old ones must not stay beside the new
    // values.
    for (ZavoTextForm *form :
         {m_mail, m_senderName, m_replyTo, m_server, m_port, m_login, m_password})
        form->clearError();
}

QWidget *MailAccountFields::sendSettingsBlock(QWidget *parent, bool withAddress)
{
    auto *block = new QWidget(parent);
    QVBoxLayout *column = mailFieldColumn(block);
    // Left out of the layout, the address would still be a child of the parent given to the
    // constructor and could show over other content, so it is hidden. Its text remains part of
    // texts().
    if (withAddress)
        column->addWidget(m_mail);
    else
        m_mail->hide();
    column->addWidget(m_senderName);
    column->addWidget(m_replyTo);
    return block;
}

QWidget *MailAccountFields::smtpSettingsBlock(QWidget *parent)
{
    auto *block = new QWidget(parent);
    QVBoxLayout *column = mailFieldColumn(block);
    column->addWidget(m_server);
    auto *row = new QHBoxLayout;
    row->setSpacing(int(Scale::of(parent).sw(12)));
    row->addWidget(m_port, 1);
    row->addWidget(m_security, 1);
    column->addLayout(row);
    column->addWidget(m_login);
    column->addWidget(m_password);
    return block;
}

bool MailAccountFields::validateSmtpForm()
{
    bool valid = true;
    // validate() stands before "&& valid" so that it runs for each input even after one has
    // failed; the other way round, the first failure would skip the rest. The address and the
    // reply address belong to this form although they sit in the send block.
    for (ZavoTextForm *form : {m_server, m_port, m_login, m_password, m_mail, m_replyTo})
        valid = !form->validate().has_value() && valid;
    return valid;
}

bool MailAccountFields::validateOAuthForm(bool withAddress)
{
    // The address is checked in its own statement, so a bad reply address does not skip it.
    // Without withAddress it is not asked and counts as valid.
    const bool address = !withAddress || !m_mail->validate().has_value();
    return !m_replyTo->validate().has_value() && address;
}

} // namespace zavo

#include "moc_mail_account_fields.cpp"
