#pragma once

// What a benchmark makes once for all its runs (the local server on loopback
// with its documents, the signed-in HTTP client) is ended by main while the
// application object still exists. Left to the end of the process, the
// server's threads and Qt's network thread went on while the static objects
// they use were being destroyed.

#include "helpers/api_helpers.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkAccessManager>

#include <functional>
#include <vector>

namespace zavo::bench {

inline std::vector<std::function<void()>> &fixtureEndings()
{
    static std::vector<std::function<void()>> endings;
    return endings;
}

// The one `T` of the process, made at its first use.
template<class T>
T &sharedFixture()
{
    static T *made = nullptr;
    if (!made) {
        made = new T;
        fixtureEndings().push_back([] {
            delete made;
            made = nullptr;
        });
    }
    return *made;
}

// Ends the HTTP clients (the installed one, and those that carried writes
// while it was busy), then the fixtures, the last made first.
inline void endSharedFixtures()
{
    if (QNetworkAccessManager *client = ApiHelpers::client()) {
        ApiHelpers::setClient(nullptr);
        delete client;
    }
    for (QNetworkAccessManager *client :
         qApp->findChildren<QNetworkAccessManager *>(Qt::FindDirectChildrenOnly))
        delete client;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto &endings = fixtureEndings();
    while (!endings.empty()) {
        const auto end = std::move(endings.back());
        endings.pop_back();
        end();
    }
}

} // namespace zavo::bench
