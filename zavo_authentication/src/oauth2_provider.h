#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace zavo::authentication {

using QueryParameters = QList<QPair<QString, QString>>;

// One identity provider as the sign-in uses it. No client secret: the ERP
// server holds it and exchanges the code.
struct OAuth2ProviderConfig
{
    QString provider; // "GOOGLE" or "MICROSOFT"
    QUrl authorizationEndpoint;
    QStringList scopes;
    QueryParameters extraQueryParameters; // after the standard ones
    QString clientId;
    QUrl redirectUri; // the loopback address the listener answers on
};

// Settings that replace the defaults: a lookup of a key ("authorizationEndpoint",
// "clientId", "redirectUri") for a provider code; none keeps the default.
using ProviderSettingLookup
    = std::function<std::optional<QString>(const QString &provider, const QString &key)>;

class OAuth2Providers
{
public:
    OAuth2Providers() = delete;

    static constexpr const char *kGoogle = "GOOGLE";
    static constexpr const char *kMicrosoft = "MICROSOFT";
    // The loopback redirect address registered with both providers.
    static constexpr const char *kDefaultRedirectUri = "http://127.0.0.1:9004";

    // The configuration of a provider code, or none for any other code.
    static std::optional<OAuth2ProviderConfig> configFor(const QString &provider,
                                                         const ProviderSettingLookup &settings = {});
};

// The address with its own query parameters followed by `parameters`; a given
// parameter replaces a same-named one of the address.
QUrl addQueryParameters(const QUrl &address, const QueryParameters &parameters);

// The authorization request: the endpoint's own query, then response_type,
// client_id, redirect_uri, code_challenge, code_challenge_method, scope (when
// there is one), state, then the provider's extra parameters.
QUrl authorizationUrl(const OAuth2ProviderConfig &config,
                      const QString &codeChallenge,
                      const QString &state);

} // namespace zavo::authentication
