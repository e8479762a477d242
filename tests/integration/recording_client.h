#pragma once
// Records the requests the client sends (verb, path and body) while it is
// installed as the network client of the request frame, and puts the previous
// client back when it goes.
#include "helpers/api_helpers.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

namespace zavo::testing {

struct RecordedRequest
{
    QByteArray verb;
    QString path;
    QByteArray body;

    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

class RecordingClient : public QNetworkAccessManager
{
public:
    explicit RecordingClient(QObject *parent = nullptr)
        : QNetworkAccessManager(parent)
        , m_previous(ApiHelpers::client())
    {
        ApiHelpers::setClient(this);
    }
    ~RecordingClient() override { ApiHelpers::setClient(m_previous); }

    QList<RecordedRequest> to(const QString &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_requests)
            if (request.path == path)
                found.append(request);
        return found;
    }
    void clear() { m_requests.clear(); }

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *body) override
    {
        QByteArray verb = request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
        if (verb.isEmpty())
            verb = op == GetOperation ? "GET" : op == PostOperation ? "POST" : op == PutOperation ? "PUT" : "OTHER";
        // Peeking leaves the body whole for the real send.
        m_requests.append({verb, request.url().path(), body ? body->peek(body->size()) : QByteArray()});
        return QNetworkAccessManager::createRequest(op, request, body);
    }

private:
    QPointer<QNetworkAccessManager> m_previous;
    QList<RecordedRequest> m_requests;
};

} // namespace zavo::testing
