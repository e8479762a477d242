#pragma once

// The content of the dialog "Ajout d'un mail": the choice between an SMTP
// account and a linked Google or Microsoft mailbox, then the form of the
// choice. Closes with true once the server created the account.
#include "models/mail/email_code_response.h"
#include "models/mail/mail_base.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QProgressBar;
class QStackedWidget;

namespace zavo {

class MailAccountFields;
class MailHelper;
class ZavoElevatedButton;

class AddMailView : public QWidget
{
    Q_OBJECT
public:
    explicit AddMailView(QWidget *parent = nullptr);

    // "", "SMTP" or "OAUTH2".
    QString mode() const { return m_mode; }
    bool isSaving() const { return m_saving; }
    MailAccountFields &fields() const { return *m_fields; }
    ZavoElevatedButton *smtpChoice() const { return m_smtpChoice; }
    ZavoElevatedButton *oauthChoice() const { return m_oauthChoice; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    const QList<QAbstractButton *> &signInButtons() const { return m_signIn; }

private:
    QWidget *buildChoiceView();
    QWidget *buildSmtpView();
    QWidget *buildOAuth2View();
    QWidget *sectionTitle(const char *english, const char *french, QWidget *parent);
    void addMailSmtp();
    void addMailOAuth2();
    void saveSmtp();
    void saveMail(const MailBaseCreate &create);
    QFuture<std::optional<QString>> onCodeReceived(const EmailCodeResponse &code);
    void setSaving(bool saving);
    void closeCreated(bool created);

    QString m_mode;
    bool m_saving = false;
    MailAccountFields *m_fields;
    MailHelper *m_helper;
    QStackedWidget *m_pages;
    ZavoElevatedButton *m_smtpChoice = nullptr;
    ZavoElevatedButton *m_oauthChoice = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_providers = nullptr;
    QList<QAbstractButton *> m_signIn;
};

} // namespace zavo
