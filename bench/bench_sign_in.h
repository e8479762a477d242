#pragma once

// Signing a benchmark in to the local server on loopback, as the client does:
// the HTTP client, the configuration of the demo folder, then the session's
// token and its user, whose profile's rights the pages read.

#include "bench_wait.h"
#include "core/http_helper.h"
#include "core/zavo_config.h"
#include "helpers/api_helpers.h"
#include "services/app_config.h"
#include "services/login/login_service.h"

#include <cstdio>
#include <cstdlib>

namespace zavo::bench {

inline void signInOnLoopback(const QString &baseUrl,
                             const QString &deviceIdentifier,
                             const QString &login,
                             const QString &password)
{
    ApiHelpers::setClient(HttpHelper::createClient().result());
    ZavoConfig config;
    config.apiUrl = baseUrl;
    config.applicationCode = QStringLiteral("ZAVO_ERP");
    config.zavoApplicationVersion = QStringLiteral("1.0.0");
    config.zavoId = QStringLiteral("DEMO");
    config.deviceIdentifier = deviceIdentifier;
    ZavoConfig::setInstance(config);
    auto session = LoginService::openSession(baseUrl, login, password);
    spinUntil([&session] { return session.isFinished(); });
    const auto answer = session.result();
    if (!answer.response) {
        std::fprintf(stderr, "sign-in failed\n");
        std::abort();
    }
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, answer.response->token));
    AppConfig::setUser(answer.response->user);
}

} // namespace zavo::bench
