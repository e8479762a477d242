#pragma once

// The selected mail account beside the list: its SMTP or OAuth2 settings and
// its send settings, with Save and, for SMTP, the history. The editor lays out
// and judges; the accounts view sends.
#include "models/mail/mail_base.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QStackedWidget;

namespace zavo {

class MailAccountFields;
class ZavoElevatedButton;

class MailAccountEditor : public QWidget
{
    Q_OBJECT
public:
    explicit MailAccountEditor(QWidget *parent = nullptr);

    MailAccountFields &fields() const { return *m_fields; }
    const std::optional<MailBase> &account() const { return m_account; }
    bool isSmtp() const;

    // The account the fields are compared with and the layout follows; the
    // fields keep their texts. A new account is shown without messages.
    void showAccount(const MailBase &account);
    // Fills the fields from the account (a new selection).
    void fillFrom(const MailBase &account);

    // The change test: none while the shown form fails (its messages shown,
    // from the second test of an account on), else whether a field differs.
    std::optional<bool> changeTest();
    // Validates the form of the layout shown.
    bool validateForm();

    void setSaveEnabled(bool enabled);
    void setRelinking(bool relinking);
    bool isRelinking() const { return m_relinking; }

    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    ZavoElevatedButton *testButton() const { return m_test; }
    ZavoElevatedButton *relinkButton() const { return m_relink; }
    QLabel *expirationLabel() const { return m_expiration; }
    QLabel *connectedMailLabel() const { return m_connectedMail; }

signals:
    void saveRequested();
    void historyRequested();
    void testRequested();
    void relinkRequested();
    void edited();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildSmtpCard();
    QWidget *buildOAuthCard();
    QWidget *buildSendCard();
    QWidget *titled(QWidget *content, QLabel *title);
    void showConnection();
    void retranslate();

    MailAccountFields *m_fields;
    std::optional<MailBase> m_account;
    bool m_validates = false;
    bool m_relinking = false;

    QStackedWidget *m_typeCards = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    ZavoElevatedButton *m_test = nullptr;
    ZavoElevatedButton *m_relink = nullptr;
    QProgressBar *m_relinkProgress = nullptr;
    QLabel *m_smtpTitle = nullptr;
    QLabel *m_oauthTitle = nullptr;
    QLabel *m_sendTitle = nullptr;
    QLabel *m_connectionCaption = nullptr;
    QLabel *m_providerBadge = nullptr;
    QLabel *m_connectedMail = nullptr;
    QLabel *m_expiration = nullptr;
};

} // namespace zavo
