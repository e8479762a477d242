#pragma once
// Counts the answers that came to the reads sent while it is alive, path by
// path, so that a walk waits for a late answer to arrive, not for a while it
// hopes is long enough. Reads go out on the installed network client.
#include "helpers/api_helpers.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QString>

namespace zavo::testing {

class AnsweredReads
{
public:
    AnsweredReads()
        : m_connection(QObject::connect(ApiHelpers::client(),
                                        &QNetworkAccessManager::finished,
                                        [this](QNetworkReply *reply) { ++m_answers[reply->url().path()]; }))
    {
    }
    ~AnsweredReads() { QObject::disconnect(m_connection); }
    AnsweredReads(const AnsweredReads &) = delete;
    AnsweredReads &operator=(const AnsweredReads &) = delete;

    int to(const QString &path) const { return m_answers.value(path); }

private:
    QHash<QString, int> m_answers;
    QMetaObject::Connection m_connection;
};

} // namespace zavo::testing
