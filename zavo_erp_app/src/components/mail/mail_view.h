#pragma once

#include "components/mail/mail_file_picker.h"
#include "helpers/typed_data_guard.h"
#include "models/mail/mail_view_parameters.h"
#include "models/mail/send_mail_parameter.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QPlainTextEdit;
class QProgressBar;
class QStackedLayout;
class QToolButton;

namespace zavo {

class ChipFlowLayout;
class MailRecipientsField;
class ZavoChip;
class ZavoElevatedButton;
class ZavoTextForm;

// The compose-mail dialog. With a document, the server prepares the message
// (account, recipients, subject, body and the document attached) and the send
// carries the document so the server resolves its recipients; with an account
// alone, an empty message from that account. Without an account in the end,
// it closes at once. What is composed past the loaded message is an edit:
// leaving the dialog asks first, and waits while the mail is sent.
class MailView
    : public QWidget
    , public DialogEdits
{
    Q_OBJECT
public:
    MailView(std::optional<qint64> accountId,
             std::optional<MailViewParameters> parameters,
             QWidget *parent = nullptr);
    ~MailView() override;

    // Shows the dialog under the title "Send email"; ends when it closes.
    static QFuture<void> display(QWidget *context,
                                 std::optional<qint64> accountId,
                                 std::optional<MailViewParameters> parameters);

    // Replaces the file picker (tests); none restores the system one.
    static void setFilePicker(MailFilePicker picker);

    bool isLoading() const { return m_loading; }
    bool isSending() const { return m_sending; }
    bool isPicking() const { return m_picking; }
    std::optional<qint64> mailId() const { return m_mailId; }

    ZavoTextForm *fromField() const { return m_from; }
    MailRecipientsField *toField() const { return m_to; }
    MailRecipientsField *ccField() const { return m_cc; }
    MailRecipientsField *bccField() const { return m_bcc; }
    ZavoTextForm *replyToField() const { return m_replyTo; }
    ZavoTextForm *subjectField() const { return m_subject; }
    QPlainTextEdit *bodyField() const { return m_body; }
    QAbstractButton *attachButton() const;
    ZavoElevatedButton *sendButton() const { return m_send; }
    const QList<EmailAttachment> &attachments() const { return m_attachments; }
    QList<ZavoChip *> attachmentChips() const { return m_attachmentChips; }

    // The message the Send button would send now.
    SendMailParameter composedMail() const;
    bool holdsEdits() const override;

    // Whether a typed recipient is accepted (shows the refusal).
    bool validateEmail(const QString &address);

    void pickFiles();
    void send();

private:
    void loadMail();
    void loadPrepared(bool hasAccount);
    void finishLoading(std::optional<qint64> accountId, const QString &from, const QString &replyTo);
    void rebuildAttachmentChips();
    void setSending(bool sending);
    void retranslate();
    void changeEvent(QEvent *event) override;

    std::optional<qint64> m_accountId;
    std::optional<MailViewParameters> m_parameters;
    bool m_loading = true;
    bool m_picking = false;
    bool m_sending = false;
    std::optional<qint64> m_mailId;
    QList<EmailAttachment> m_attachments;
    SendMailParameter m_loaded; // the message as it showed once loaded

    QStackedLayout *m_pages;
    ZavoTextForm *m_from;
    MailRecipientsField *m_to;
    MailRecipientsField *m_cc;
    MailRecipientsField *m_bcc;
    ZavoTextForm *m_replyTo;
    ZavoTextForm *m_subject;
    QPlainTextEdit *m_body;
    QWidget *m_attachmentArea;
    ChipFlowLayout *m_attachmentFlow;
    QList<ZavoChip *> m_attachmentChips;
    QProgressBar *m_pickProgress;
    QToolButton *m_attach;
    ZavoElevatedButton *m_send;
};

} // namespace zavo
