/*
 * Turns a provider code into a sign-in configuration and that configuration into the address the
 * browser opens. configFor() starts from built-in defaults and lays the caller's settings over
 * them; authorizationUrl() then merges the endpoint's own query with the request's parameters.
 * Queries are handled as decoded pairs between ownQuery() and encodedQuery(), so each value is
 * escaped exactly once.
 */
#include "oauth2_provider.h"

namespace zavo::authentication {

namespace {

OAuth2ProviderConfig googleDefaults()
{
    OAuth2ProviderConfig config;
    config.provider = QString::fromLatin1(OAuth2Providers::kGoogle);
    // The access_type parameter, which asks Google for a refresh token, is part of the endpoint.
    // An authorizationEndpoint setting replaces the whole address, so it has to carry the
    // parameter itself to keep it.
    config.authorizationEndpoint = QUrl(
        QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth?access_type=offline"));
    config.scopes = {QStringLiteral("https://www.googleapis.com/auth/gmail.send"),
                     QStringLiteral("https://www.googleapis.com/auth/userinfo.email")};
    return config;
}

OAuth2ProviderConfig microsoftDefaults()
{
    OAuth2ProviderConfig config;
    config.provider = QString::fromLatin1(OAuth2Providers::kMicrosoft);
    config.authorizationEndpoint = QUrl(
        QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/authorize"));
    // Microsoft takes the request for a refresh token as the offline_access scope instead of a
    // query parameter.
    config.scopes = {QStringLiteral("Mail.Send"),
                     QStringLiteral("offline_access"),
                     QStringLiteral("User.Read")};
    // Makes the account picker appear even when the browser is already signed in.
    config.extraQueryParameters = {{QStringLiteral("prompt"), QStringLiteral("select_account")}};
    return config;
}

// Query texts encoded as form components: a space is "+", and "+", "&", "="
// and "#" inside a value are escaped.
QString formComponent(const QString &text)
{
    // Spaces are left out of the percent-encoding and turned into "+" afterwards. A real plus is
    // "%2B" by then, so the two stay distinct: "a +b" becomes "a+%2Bb".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, " "))
        .replace(QLatin1Char(' '), QLatin1Char('+'));
}

QString encodedQuery(const QueryParameters &parameters)
{
    QStringList pairs;
    for (const auto &[name, value] : parameters)
        pairs << formComponent(name) + QLatin1Char('=') + formComponent(value);
    return pairs.join(QLatin1Char('&'));
}

// The address's own query read as form data: "+" is a space.
QueryParameters ownQuery(const QUrl &address)
{
    QueryParameters parameters;
    // The fully encoded form keeps an escaped "&" or "=" from being taken for a separator;
    // decoding follows the split. Repeated names are all kept, in order, unlike in formQueryOf().
    const QString query = address.query(QUrl::FullyEncoded);
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const auto decoded = [](QString text) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(
                text.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8()));
        };
        parameters.append({decoded(pair.left(equals < 0 ? pair.size() : equals)),
                           equals < 0 ? QString() : decoded(pair.mid(equals + 1))});
    }
    return parameters;
}

} // namespace

std::optional<OAuth2ProviderConfig> OAuth2Providers::configFor(const QString &provider,
                                                               const ProviderSettingLookup &settings)
{
    OAuth2ProviderConfig config;
    // Codes are compared with case, so "google" yields no configuration.
    if (provider == QLatin1String(kGoogle))
        config = googleDefaults();
    else if (provider == QLatin1String(kMicrosoft))
        config = microsoftDefaults();
    else
        return std::nullopt;
    config.redirectUri = QUrl(QString::fromLatin1(kDefaultRedirectUri));
    // Calling an empty std::function would throw, so the defaults are returned as they are. They
    // have no client id, and getAuthorizationCode() refuses to start without one.
    if (!settings)
        return config;
    // A setting that is present replaces the default even when its text is empty; only nullopt
    // keeps it.
    if (const auto endpoint = settings(provider, QStringLiteral("authorizationEndpoint")))
        config.authorizationEndpoint = QUrl(*endpoint);
    if (const auto clientId = settings(provider, QStringLiteral("clientId")))
        config.clientId = *clientId;
    if (const auto redirect = settings(provider, QStringLiteral("redirectUri")))
        config.redirectUri = QUrl(*redirect);
    return config;
}

QUrl addQueryParameters(const QUrl &address, const QueryParameters &parameters)
{
    QueryParameters merged = ownQuery(address);
    for (const auto &parameter : parameters) {
        // Removes every earlier pair of that name, and the new one goes to the end: "a=1&b=2" with
        // a=3 becomes "b=2&a=3". A name given twice in the parameters keeps its last value.
        merged.removeIf([&](const auto &own) { return own.first == parameter.first; });
        merged.append(parameter);
    }
    QUrl result = address;
    // The text is already encoded, so StrictMode takes it without the corrections of the tolerant
    // mode.
    result.setQuery(encodedQuery(merged), QUrl::StrictMode);
    return result;
}

QUrl authorizationUrl(const OAuth2ProviderConfig &config,
                      const QString &codeChallenge,
                      const QString &state)
{
    QueryParameters parameters = ownQuery(config.authorizationEndpoint);
    parameters.append({QStringLiteral("response_type"), QStringLiteral("code")});
    parameters.append({QStringLiteral("client_id"), config.clientId});
    parameters.append({QStringLiteral("redirect_uri"), config.redirectUri.toString()});
    parameters.append({QStringLiteral("code_challenge"), codeChallenge});
    parameters.append({QStringLiteral("code_challenge_method"), QStringLiteral("S256")});
    // Without scopes the parameter is left out rather than sent empty. The joining spaces are
    // encoded later, giving "Mail.Send+offline_access+User.Read".
    if (!config.scopes.isEmpty())
        parameters.append({QStringLiteral("scope"), config.scopes.join(QLatin1Char(' '))});
    parameters.append({QStringLiteral("state"), state});
    QUrl address = config.authorizationEndpoint;
    address.setQuery(encodedQuery(parameters), QUrl::StrictMode);
    // Merged by name instead of appended, so an extra parameter overrides a standard one of the
    // same name.
    if (!config.extraQueryParameters.isEmpty())
        address = addQueryParameters(address, config.extraQueryParameters);
    return address;
}

} // namespace zavo::authentication
