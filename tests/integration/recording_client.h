#pragma once
// Records the requests the client sends (verb, path and body) while it is
// installed as the network client of the request frame, and puts the previous
// client back when it goes. The recording manager itself lives on with the
// previous client, so that replies still under way when the recording ends
// are answered.
#include "helpers/api_helpers.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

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
        : m_previous(ApiHelpers::client())
        , m_requests(std::make_shared<QList<RecordedRequest>>())
        , m_manager(new Manager(m_requests, m_previous))
    {
        ApiHelpers::setClient(m_manager);
    }
    ~RecordingClient() { ApiHelpers::setClient(m_previous); }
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

private:
    class Manager : public QNetworkAccessManager
    {
    public:
        Manager(std::shared_ptr<QList<RecordedRequest>> requests, QObject *parent)
            : QNetworkAccessManager(parent)
            , m_requests(std::move(requests))
        {}

    protected:
        QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *body) override
        {
            QByteArray verb = request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
            if (verb.isEmpty())
                verb = op == GetOperation ? "GET" : op == PostOperation ? "POST" : op == PutOperation ? "PUT" : "OTHER";
            // Peeking leaves the body whole for the real send.
            m_requests->append({verb, request.url().path(), body ? body->peek(body->size()) : QByteArray()});
            return QNetworkAccessManager::createRequest(op, request, body);
        }

    private:
        std::shared_ptr<QList<RecordedRequest>> m_requests;
    };

    QPointer<QNetworkAccessManager> m_previous;
    std::shared_ptr<QList<RecordedRequest>> m_requests;
    Manager *m_manager;
};

} // namespace zavo::testing
