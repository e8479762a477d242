#pragma once

#include "models/mail/mail_base.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QAbstractButton;

namespace zavo {

struct EmailCodeResponse;
class MailHelper;
class ZavoTextForm;

// Links a new Google or Microsoft mailbox as a sending account, or renews
// the authorization of a linked one with its provider. Only the sign-in's
// code, verifier and redirect address go to the server, which exchanges the
// code; the client never sees a token. Closes with the saved account.
class MailAccountLinkDialog : public QWidget
{
    Q_OBJECT
public:
    explicit MailAccountLinkDialog(std::optional<MailBase> account = std::nullopt,
                                   QWidget *parent = nullptr);

    static QFuture<std::optional<MailBase>> display(QWidget *context,
                                                    std::optional<MailBase> account = std::nullopt);

    ZavoTextForm *senderNameField() const { return m_senderName; }
    ZavoTextForm *replyToField() const { return m_replyTo; }
    QList<QAbstractButton *> signInButtons() const { return m_buttons; }
    // The account is on its way to the server, after the sign-in.
    bool isSaving() const { return m_saving; }

signals:
    void linked(const zavo::MailBase &account);

private:
    QFuture<std::optional<QString>> save(const EmailCodeResponse &response);
    std::optional<QString> applySaved(const ZavoResponseDTO<MailBase> &envelope);
    void setSaving(bool saving);

    std::optional<MailBase> m_account;
    ZavoTextForm *m_senderName;
    ZavoTextForm *m_replyTo;
    MailHelper *m_helper;
    QList<QAbstractButton *> m_buttons;
    bool m_saving = false;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::MailBase)
