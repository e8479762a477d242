/*
 * Runs one OAuth2 sign-in from the button click to the end of the callback. A click brings the
 * provider's code to getAuthCode, which builds a client from the stored settings, shows a waiting
 * dialog and starts the authorization. A failed outcome ends in a notification; a successful one
 * goes to the callback, whose failure text is shown the same way. The returned future finishes on
 * both paths, so a caller learns that the sign-in is over, not whether it succeeded.
 */
#include "components/mail/mail_helper.h"

#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "oauth2_client.h"
#include "services/preferences_store.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>
#include <QPromise>
#include <QVBoxLayout>

namespace zavo {

using authentication::AuthorizationOutcome;
using authentication::OAuth2Client;
using authentication::OAuth2ProviderConfig;
using authentication::OAuth2Providers;

MailHelper::MailHelper(QWidget *context, CodeCallback callback, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_callback(std::move(callback))
{}

std::optional<OAuth2ProviderConfig> MailHelper::providerConfig(const QString &provider)
{
    // The settings are looked up anew for each sign-in, so a changed preference counts from the
    // next click without rebuilding the helper.
    return OAuth2Providers::configFor(provider, [](const QString &code, const QString &key) {
        return PreferencesStore::instance().read(QString::fromLatin1(kSettingsGroup) + '/' + code
                                                 + '/' + key);
    });
}

QList<QAbstractButton *> MailHelper::generateSignInButtons(QWidget *parent)
{
    QList<QAbstractButton *> buttons;
    for (const char *provider : {OAuth2Providers::kGoogle, OAuth2Providers::kMicrosoft}) {
        const QString code = QString::fromLatin1(provider);
        auto *button = new ZavoElevatedButton(QStringLiteral("Sign in ") + code.toLower(), parent);
        button->setObjectName(QStringLiteral("signIn") + code);
        // The helper is the receiver, so the buttons, which belong to the given parent, stop
        // reacting once it is destroyed.
        connect(button, &QAbstractButton::clicked, this, [this, code] { getAuthCode(code); });
        buttons.append(button);
    }
    return buttons;
}

void MailHelper::showFailure(const QString &message)
{
    // The context is a guarded pointer: once that widget is destroyed there is nowhere to show the
    // text, and the message is dropped.
    if (m_context)
        DialogHelper::showNotification(m_context,
                                       tx("Error", "Erreur"),
                                       ToastKind::error,
                                       QStringLiteral("Exception: ") + message);
}

QFuture<void> MailHelper::getAuthCode(const QString &provider)
{
    // Shared because a promise cannot be copied and must outlive this call: the nested
    // continuations below finish it at different exits.
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> future = done->future();
    const auto config = providerConfig(provider);
    if (!config || !m_context) {
        showFailure(QStringLiteral("Invalid provider"));
        done->finish();
        return future;
    }
    auto *client = new OAuth2Client(*config, this);

    // While the browser is out, a small dialog says so; closing it gives up.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("mailSignInWaiting"));
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(
        new QLabel(tx("Continue the sign-in in your web browser, then come back here.",
                      "Poursuivez la connexion dans votre navigateur, puis revenez ici."),
                   content));
    QPointer<QWidget> waiting(content);
    // With the client as the continuation's context, a dialog that closes after the client is gone
    // cancels nothing.
    DialogHelper::customDialog(m_context,
                               new ZavoDialogModalHeader(QStringLiteral("Authenticate")),
                               content)
        .then(client, [client](std::optional<QVariant>) { client->cancel(); });

    client->getAuthorizationCode()
        .then(this, [this, client, done, waiting, provider](AuthorizationOutcome outcome) {
            // Null when the user closed the dialog first and its content is already destroyed.
            if (waiting)
                DialogHelper::close(waiting);
            // Deferred, because this code runs as a continuation of the client's own future.
            client->deleteLater();
            if (!outcome.authorization) {
                showFailure(outcome.error);
                done->finish();
                return;
            }
            const EmailCodeResponse response{provider,
                                             outcome.authorization->code,
                                             outcome.authorization->codeVerifier,
                                             outcome.authorization->redirectUri};
            if (!m_callback) {
                done->finish();
                return;
            }
            m_callback(response).then(this, [this, done](std::optional<QString> failure) {
                if (failure)
                    showFailure(*failure);
                done->finish();
            });
        });
    return future;
}

} // namespace zavo

#include "moc_mail_helper.cpp"
