#pragma once

// The fields of a mail account, shared by the account editor and the add
// dialog: the send settings (address, sender name, reply-to) and the SMTP
// settings (server, port, security, login, password), with their rules.
#include "pages/settings/mail/mail_account_rules.h"

#include <QObject>

class QWidget;

namespace zavo {

class ZavoDropdownButtonFormField;
class ZavoTextForm;

class MailAccountFields : public QObject
{
    Q_OBJECT
public:
    // An edited account keeps its stored password while the field stays
    // empty; a new account needs one.
    enum class Password { required, keptWhenEmpty };

    MailAccountFields(Password password, QWidget *parent);

    ZavoTextForm *mail() const { return m_mail; }
    ZavoTextForm *senderName() const { return m_senderName; }
    ZavoTextForm *replyTo() const { return m_replyTo; }
    ZavoTextForm *server() const { return m_server; }
    ZavoTextForm *port() const { return m_port; }
    ZavoTextForm *login() const { return m_login; }
    ZavoTextForm *password() const { return m_password; }
    ZavoDropdownButtonFormField *security() const { return m_security; }

    MailAccountTexts texts() const;
    void setTexts(const MailAccountTexts &texts);

    // Lays the fields out; each block is made once.
    QWidget *sendSettingsBlock(QWidget *parent, bool withAddress = true);
    QWidget *smtpSettingsBlock(QWidget *parent);

    // Validate and show the messages; true when every field passes.
    bool validateSmtpForm();
    bool validateOAuthForm(bool withAddress);

signals:
    // A field was submitted or left, or a security chosen.
    void edited();

private:
    ZavoTextForm *field(const char *name, QWidget *parent);

    QString m_securityType = QStringLiteral("NO");
    ZavoTextForm *m_mail;
    ZavoTextForm *m_senderName;
    ZavoTextForm *m_replyTo;
    ZavoTextForm *m_server;
    ZavoTextForm *m_port;
    ZavoTextForm *m_login;
    ZavoTextForm *m_password;
    ZavoDropdownButtonFormField *m_security;
};

} // namespace zavo
