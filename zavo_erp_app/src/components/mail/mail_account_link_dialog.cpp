/*
 * Links a mail account, or renews one, by signing in with a mail provider. MailHelper supplies the
 * sign-in buttons and hands the resulting code to a callback, which checks the reply address and
 * calls save(). That sends the code with the typed names to MailService, as an update when an
 * account was given and as a creation otherwise. applySaved() then closes the dialog with the
 * account or returns the error text to the sign-in. While the request runs, the offered buttons
 * are disabled and leaving the dialog is held back.
 */
#include "components/mail/mail_account_link_dialog.h"

#include "components/mail/mail_helper.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "services/mail/mail_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

namespace {

// An empty optional means there is no error to tell; otherwise it holds the server's message. The
// future is already finished, so reading its result does not wait.
QFuture<std::optional<QString>> failureOf(const ZavoResponseDTO<MailBase> &envelope)
{
    return QtFuture::makeReadyFuture(
        envelope.response ? std::optional<QString>()
                          : std::optional<QString>(envelope.getErrorMessage().trimmed()));
}

} // namespace

MailAccountLinkDialog::MailAccountLinkDialog(std::optional<MailBase> account, QWidget *parent)
    : QWidget(parent)
    , m_account(std::move(account))
{
    const Scale scale = Scale::of(this);
    setObjectName(QStringLiteral("MailAccountLinkDialog"));
    setMinimumWidth(qRound(scale.sw(480)));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(qRound(scale.sh(10)));
    auto *intro
        = new QLabel(m_account ? tx("Sign in again to renew the authorization of this account.",
                                    "Reconnectez-vous pour renouveler l'autorisation de ce compte.")
                               : tx("Sign in with the mailbox that will send the documents.",
                                    "Connectez-vous avec la boîte qui enverra les documents."),
                     this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    m_senderName = new ZavoTextForm(tx("Sender name", "Nom de l'expéditeur"), this);
    m_senderName->setApplyValidators(false);
    m_replyTo = new ZavoTextForm(tx("Reply to email", "Email de réponse"), this);
    m_replyTo->setApplyValidators(true);
    m_replyTo->setValidator([](const std::optional<QString> &text) -> std::optional<QString> {
        // The reply address is optional: blank text passes. Anything else is checked trimmed, the
        // same form in which save() sends it.
        if (!text || text->trimmed().isEmpty())
            return std::nullopt;
        return ZavoValidators::isEmailValidator(text->trimmed());
    });
    if (m_account) {
        m_senderName->setText(m_account->senderName);
        m_replyTo->setText(m_account->replyTo);
    }
    layout->addWidget(m_senderName);
    layout->addWidget(m_replyTo);

    m_helper = new MailHelper(
        this,
        [this](const EmailCodeResponse &response) -> QFuture<std::optional<QString>> {
            // The sign-in has already given its code here. A reply address in error goes back as
            // the refusal and nothing is sent to the server.
            if (m_replyTo->validate())
                return QtFuture::makeReadyFuture(std::optional<QString>(m_replyTo->errorText()));
            return save(response);
        },
        this);
    auto *buttons = new QHBoxLayout;
    const QList<QAbstractButton *> all = m_helper->generateSignInButtons(this);
    for (QAbstractButton *button : all) {
        // A renewal signs in again with the account's own provider.
        const bool offered = !m_account || !m_account->oAuth2MailData
                             || button->objectName()
                                    == QStringLiteral("signIn")
                                           + m_account->oAuth2MailData->provider;
        button->setVisible(offered);
        // Signing in saves the account the dialog shows.
        TypedDataGuard::markSaves(button);
        // Only offered buttons are kept, as setSaving() works on this list.
        if (offered)
            m_buttons.append(button);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
}

// Leaving meanwhile waits for the answer: a linked account closes the
// dialog, a refusal is told before the question. The sign-in is not offered
// again until then. The answer handed back is the sign-in's to continue on;
// the way out waits on a promise of its own, kept once the sign-in has told
// the refusal it was handed.
QFuture<std::optional<QString>> MailAccountLinkDialog::save(const EmailCodeResponse &response)
{
    const QString sender = m_senderName->text().trimmed();
    const QString replyTo = m_replyTo->text().trimmed();
    QFuture<ZavoResponseDTO<MailBase>> saved;
    // An existing account is updated under its id, so that a renewal does not create a second one.
    if (m_account) {
        MailBaseCodeUpdate body;
        body.senderName = sender;
        body.replyTo = replyTo;
        body.oAuth2CodeData = response.toOAuth2MailCodeUpdate();
        saved = MailService::updateWithCode(m_account->id, body);
    } else {
        saved = MailService::createWithCode(
            MailBaseCodeCreate{sender, replyTo, response.toOAuth2MailCodeCreate()});
    }
    setSaving(true);
    auto held = std::make_shared<QPromise<void>>();
    held->start();
    TypedDataGuard::holdUntilAnswered(this, held->future());
    // With the dialog as context, the answer is handled in its thread, and not at all once the
    // dialog is destroyed.
    return saved.then(this, [this, held](const ZavoResponseDTO<MailBase> &envelope) {
        // The buttons come back before the answer is applied, so a refused sign-in can be tried
        // again in the same dialog.
        setSaving(false);
        // Finishing the promise right here would let a waiting way out go on before the text
        // returned below has reached the sign-in; the zero timer puts it off to a later turn of
        // the event loop.
        QTimer::singleShot(0, this, [held] { held->finish(); });
        return applySaved(envelope);
    });
}

// An account in the answer counts as success even if an error came with it. An error alone returns
// its trimmed text and leaves the dialog open.
std::optional<QString> MailAccountLinkDialog::applySaved(const ZavoResponseDTO<MailBase> &envelope)
{
    // An answer without the account and without an error has no message of
    // its own: it is told as not made, the dialog kept.
    if (!envelope.response && !envelope.error) {
        tellChangeNotMade(this);
        return std::nullopt;
    }
    if (envelope.response) {
        // The notification is opened on the window, not on the dialog, which is closed just below.
        DialogHelper::showNotification(window(),
                                       tx("Success", "Succès"),
                                       ToastKind::success,
                                       tx("The mail account is linked.", "Le compte mail est lié."));
        // Listeners hear of the account before the dialog closes.
        emit linked(*envelope.response);
        DialogHelper::closeWith(this, *envelope.response);
    }
    // After a success this gives an empty optional. It reads the envelope alone, so it does not
    // depend on the dialog still being open.
    return failureOf(envelope).result();
}

void MailAccountLinkDialog::setSaving(bool saving)
{
    m_saving = saving;
    for (QAbstractButton *button : std::as_const(m_buttons))
        button->setEnabled(!saving);
}

QFuture<std::optional<MailBase>> MailAccountLinkDialog::display(QWidget *context,
                                                                std::optional<MailBase> account)
{
    // Read before the account is moved into the dialog below, since the title depends on it.
    const bool renewal = account.has_value();
    auto *header = new ZavoDialogModalHeader(
        renewal ? tx("Renew mail account", "Renouveler le compte mail")
                : tx("Link a mail account", "Lier un compte mail"));
    CustomDialogOptions options;
    // Passed as a function, so each call reads the theme then in force instead of a colour fixed
    // at opening.
    options.background = [] { return ZavoTheme::current().background; };
    return DialogHelper::custom<MailBase>(context,
                                          header,
                                          new MailAccountLinkDialog(std::move(account)),
                                          options);
}

} // namespace zavo

#include "moc_mail_account_link_dialog.cpp"
