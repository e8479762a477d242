/*
 * Opens and closes a user's session and brings ZavoConfig and the device cookies in line with the
 * answers. signIn and logOut talk to the server and leave the configuration alone; openSession and
 * closeSession wrap them and change it. The steps that follow an answer have the application
 * object as context, so they run in its thread, and they pass the answer on unchanged to whatever
 * is chained next.
 */
#include "services/login/login_service.h"

#include "helpers/service_call.h"
#include "models/user/password_rules.h"
#include "services/login/device_cookies.h"

namespace zavo {

namespace {
constexpr const char *kLoginService = "LoginService";
}

// The token of the answer is not stored here; openSession does that.
QFuture<ZavoResponseDTO<LoginToken>> LoginService::signIn(const QString &login,
                                                          const QString &encryptedPassword)
{
    // The cookie is kept for the server and folder it was asked of, even if
    // the configuration moved on meanwhile.
    const ZavoConfig &config = ZavoConfig::instance();
    const QString apiUrl = config.apiUrl;
    const QString folder = config.zavoId;
    const LoginRequest body{login,
                            encryptedPassword,
                            config.applicationCode,
                            DeviceCookies::of(apiUrl, folder, login)};
    ServiceRequest request = ServiceRequest::post("/Login", jsonBody(body));
    request.withToken = false;
    return serviceCall<LoginToken>(kLoginService, "signIn", request)
        .then(QCoreApplication::instance(),
              [apiUrl, folder, login](const ZavoResponseDTO<LoginToken> &answer) {
                  // An answer with an empty cookie leaves the earlier one in place, because keep
                  // ignores it.
                  if (answer.response && !answer.error)
                      DeviceCookies::keep(apiUrl, folder, login, answer.response->deviceCookie);
                  return answer;
              });
}

// Leaves the local token as it is; closeSession is the one that clears it.
QFuture<ZavoResponseDTO<bool>> LoginService::logOut()
{
    // The token header names the session to end; without it the server
    // cannot tell which session of the user closes.
    return serviceCall<bool>(kLoginService, "logOut", ServiceRequest::del("/LogOut", std::nullopt));
}

QFuture<ZavoResponseDTO<LoginToken>> LoginService::openSession(const QString &apiUrl,
                                                               const QString &login,
                                                               const QString &password)
{
    // Must come before signIn, which reads the address from ZavoConfig at once. After a failed
    // sign-in the new address and the empty token stay.
    ZavoConfig::setInstance(ZavoConfig::instance().copyWith(apiUrl, std::nullopt, QString()));
    return signIn(login, passwordDigest(password))
        .then(QCoreApplication::instance(), [](const ZavoResponseDTO<LoginToken> &answer) {
            if (answer.response && !answer.error)
                ZavoConfig::setInstance(ZavoConfig::instance().copyWith(std::nullopt,
                                                                        std::nullopt,
                                                                        answer.response->token));
            return answer;
        });
}

QFuture<ZavoResponseDTO<bool>> LoginService::closeSession()
{
    // A session opened while the sign-out was under way keeps its token.
    const QString ending = ZavoConfig::instance().zavoTokenValue;
    return logOut().then(QCoreApplication::instance(), [ending](const ZavoResponseDTO<bool> &answer) {
        // If the token was "A" at the start and still is, it is cleared. If openSession has
        // meanwhile emptied it or stored "B", the comparison fails and the configuration is left
        // alone.
        if (ZavoConfig::instance().zavoTokenValue == ending)
            ZavoConfig::setInstance(
                ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, QString()));
        return answer;
    });
}

} // namespace zavo
