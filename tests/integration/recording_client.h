#pragma once
// Records the requests the client sends (verb, path and body) while it is
// alive, on whichever network client they go out, and hands each on to the
// request listener installed before it, put back when it goes.
#include "helpers/api_helpers.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

namespace zavo::testing {

struct RecordedRequest
{
    QByteArray verb;
    QString path;
    QByteArray body;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class RecordingClient
{
public:
    RecordingClient()
        : m_requests(std::make_shared<QList<RecordedRequest>>())
        , m_previous(ApiHelpers::setRequestListener({}))
    {
        ApiHelpers::setRequestListener(
            [requests = m_requests, previous = m_previous](const QByteArray &verb,
                                                            const QUrl &uri,
                                                            const QByteArray &body,
                                                            int seconds) {
                requests->append({verb, uri.path(), body});
                if (previous)
                    previous(verb, uri, body, seconds);
            });
    }
    ~RecordingClient() { ApiHelpers::setRequestListener(m_previous); }
    RecordingClient(const RecordingClient &) = delete;
    RecordingClient &operator=(const RecordingClient &) = delete;

    QList<RecordedRequest> to(const QString &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : *m_requests)
            if (request.path == path)
                found.append(request);
        return found;
    }

    qsizetype count() const { return m_requests->size(); }

private:
    std::shared_ptr<QList<RecordedRequest>> m_requests;
    ApiHelpers::RequestListener m_previous;
};

} // namespace zavo::testing
