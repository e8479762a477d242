#pragma once

#include "models/mail/email_code_response.h"
#include "oauth2_provider.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QAbstractButton;
class QWidget;

namespace zavo {

// Links a mail account to Google or Microsoft: the sign-in buttons, the
// provider settings, the sign-in in the system browser and the hand-off of
// its code to the screen that asked. Failures end in an error notification.
class MailHelper : public QObject
{
    Q_OBJECT
public:
    // Takes a successful sign-in; finishes with the failure's text, if any.
    using CodeCallback = std::function<QFuture<std::optional<QString>>(const EmailCodeResponse &)>;

    // Settings of the providers in the preferences store, under
    // "mailAuthorization/<PROVIDER>/<authorizationEndpoint|clientId|redirectUri>".
    static constexpr const char *kSettingsGroup = "mailAuthorization";

    MailHelper(QWidget *context, CodeCallback callback, QObject *parent = nullptr);

    // "Sign in google" then "Sign in microsoft"; each runs getAuthCode.
    QList<QAbstractButton *> generateSignInButtons(QWidget *parent);
    // One sign-in; finishes when it and the callback are done (never fails).
    QFuture<void> getAuthCode(const QString &provider);

    // The provider's configuration with the settings applied; none for a
    // code other than "GOOGLE" and "MICROSOFT".
    static std::optional<authentication::OAuth2ProviderConfig> providerConfig(
        const QString &provider);

private:
    void showFailure(const QString &message);

    QPointer<QWidget> m_context;
    CodeCallback m_callback;
};

} // namespace zavo
