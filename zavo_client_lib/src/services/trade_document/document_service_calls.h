/*
 * Builds the requests that two kinds of trade document have in common, so that a service supplies
 * only its log name, its resource prefix and its record types. Each method joins the prefix to an
 * action, encodes the body and the query, and passes the finished request to serviceCall() with
 * the type to decode. Long operations first go through withTimeout(), which replaces the waiting
 * time on the request. An object holds two constant pointers and its methods are const, so one
 * instance can serve many calls in any order.
 */
#pragma once

// The operations sales and purchase documents share, each on its own server
// resource ("/Sale", "/Arrival"): the same call shapes on other paths. For
// service sources only: it pulls in service_call.h.
#include "helpers/service_call.h"
#include "models/json/zavo_date_time.h"
#include "models/trade_document/document_costs.h"
#include "models/trade_document/document_requests.h"
#include "models/trade_document/document_synthesis.h"

#include <QList>
#include <QString>

namespace zavo {

// The request with its own time-out, for server-side batch work.
inline ServiceRequest withTimeout(ServiceRequest request, int seconds)
{
    // The parameter is a copy, so the change stays with the returned request; a caller that drops
    // the result keeps the old time-out.
    request.timeout = seconds;
    return request;
}

// A bare JSON date-time text answer, e.g. "2025-03-03T00:00:00".
ZavoDateTime readServiceDateTime(const nlohmann::json &value);

// `Header` is the resource's document record, `Line` its line record; each
// call takes the service's own method name for its log lines.
template<class Header, class Line>
class DocumentServiceCalls
{
public:
    // These limits are in seconds, the unit withTimeout() stores; confirm() applies this one.
    static constexpr int kConfirmTimeout = 60;
    // Ten minutes. reventilateByPeriod() falls back to the standard time-out, so a service that
    // wants this limit has to pass it as `timeout`.
    static constexpr int kReallocationTimeout = 600;
    // One hour, applied to the whole request by both duplicate() and duplicateList().
    static constexpr int kDuplicationTimeout = 3600;

    // Keeps the pointers without copying the text, so both strings must outlive the object; string
    // literals do. Being constexpr, it lets a service hold its instance as a compile-time
    // constant.
    constexpr DocumentServiceCalls(const char *service, const char *resource)
        : m_service(service)
        , m_resource(resource)
    {}

    // POST "<resource><action>" with a body, e.g. "/Invoice/Search".
    template<class Answer, class Body>
    QFuture<ZavoResponseDTO<Answer>> post(const char *method,
                                          const char *action,
                                          const Body &body,
                                          QueryItems query = {}) const
    {
        // Answer has to be named by the caller, as it shows only in the return type, while Body is
        // deduced. `query` is this method's own copy, so it can be moved into the request.
        return serviceCall<Answer>(m_service,
                                   method,
                                   ServiceRequest::post(path(action),
                                                        jsonBody(body),
                                                        std::move(query)));
    }

    // GET "<resource><action>", e.g. "/GetByLotId".
    template<class Answer>
    QFuture<ZavoResponseDTO<Answer>> get(const char *method,
                                         const char *action,
                                         QueryItems query = {}) const
    {
        // Without a `query` argument the list is empty and the path is requested as it stands.
        return serviceCall<Answer>(m_service,
                                   method,
                                   ServiceRequest::get(path(action), std::move(query)));
    }

    // ---- documents ----

    QFuture<ZavoResponseDTO<Header>> getById(const char *method, qint64 documentId) const
    {
        // With the resource "/Sale" and document 42, path() gives "/Sale/GetById" and byId() adds
        // the query id=42.
        return serviceCall<Header>(m_service,
                                   method,
                                   ServiceRequest::get(path("/GetById"), byId(documentId)));
    }

    // The answer type is fixed to DocumentSynthesis and does not follow Header, so callers on
    // either resource read the same structure.
    QFuture<ZavoResponseDTO<DocumentSynthesis>> getSynthesis(const char *method,
                                                             qint64 documentId) const
    {
        return serviceCall<DocumentSynthesis>(m_service,
                                              method,
                                              ServiceRequest::get(path("/GetSynthesisById"),
                                                                  byId(documentId)));
    }

    // Body is a template parameter so that each resource can use its own creation type; it only
    // has to be accepted by jsonBody(). The answer is decoded as the class's Header.
    template<class Body>
    QFuture<ZavoResponseDTO<Header>> create(const char *method, const Body &body) const
    {
        return serviceCall<Header>(m_service,
                                   method,
                                   ServiceRequest::post(path("/New"), jsonBody(body)));
    }

    // No query is sent, so the body itself must say which document is changed.
    template<class Body>
    QFuture<ZavoResponseDTO<Header>> update(const char *method, const Body &body) const
    {
        return serviceCall<Header>(m_service,
                                   method,
                                   ServiceRequest::put(path("/Update"), jsonBody(body)));
    }

    QFuture<ZavoResponseDTO<Header>> updateCosts(const char *method,
                                                 qint64 headerId,
                                                 const QList<DocumentTotalCost> &totalCosts,
                                                 const QList<DocumentUnitCost> &unitCosts) const
    {
        // The braces fill by position, so these three values must stay in the order
        // DocumentCostsUpdate expects. Both cost lists leave in the same request, which spares the
        // caller two separate updates.
        const DocumentCostsUpdate body{headerId, totalCosts, unitCosts};
        return serviceCall<Header>(m_service,
                                   method,
                                   ServiceRequest::put(path("/UpdateCosts"), jsonBody(body)));
    }

    // POST "<resource><action>?documentId=" without a body, e.g. "/QuoteToSaleOrder".
    QFuture<ZavoResponseDTO<Header>> quoteToOrder(const char *method,
                                                  const char *action,
                                                  qint64 documentId) const
    {
        // std::nullopt stands for "no body" and is written out because the query is the third
        // argument. The key is "documentId" here, so byId(), which writes "id", cannot replace the
        // literal list.
        return serviceCall<Header>(m_service,
                                   method,
                                   ServiceRequest::post(path(action),
                                                        std::nullopt,
                                                        {{"documentId", queryValue(documentId)}}));
    }

    // POST "<resource><action>?id=" with the id as body too, e.g. "/Confirm".
    QFuture<ZavoResponseDTO<bool>> postById(const char *method,
                                            const char *action,
                                            qint64 documentId,
                                            int timeout = ApiHelpers::kDefaultTimeoutSeconds) const
    {
        // The request is completed first and then given its time-out. For confirm() on document 42
        // of "/Sale", this yields POST "/Sale/Confirm" with the query id=42, the body 42 and a
        // limit of 60 seconds; a caller that omits `timeout` gets the standard one.
        return serviceCall<bool>(m_service,
                                 method,
                                 withTimeout(ServiceRequest::post(path(action),
                                                                  jsonBody(documentId),
                                                                  byId(documentId)),
                                             timeout));
    }

    // Only the action and the limit differ from a plain postById(), so a change to how that method
    // sends the identifier also changes confirmation.
    QFuture<ZavoResponseDTO<bool>> confirm(const char *method, qint64 documentId) const
    {
        return postById(method, "/Confirm", documentId, kConfirmTimeout);
    }

    // Sends the identifier in the same double form as postById(), but with DELETE and without
    // touching the request's time-out.
    QFuture<ZavoResponseDTO<bool>> remove(const char *method, qint64 documentId) const
    {
        return serviceCall<bool>(m_service,
                                 method,
                                 ServiceRequest::del(path("/Delete"),
                                                     jsonBody(documentId),
                                                     byId(documentId)));
    }

    // Which of `documentIds` have no e-mail recipient.
    QFuture<ZavoResponseDTO<QList<qint64>>> withoutMailDestination(
        const char *method, const QList<qint64> &documentIds) const
    {
        // The list is the whole body, with no named field around it, and the answer is again a
        // plain list of identifiers. An empty answer therefore means that no document was reported
        // as lacking a recipient.
        return serviceCall<QList<qint64>>(m_service,
                                          method,
                                          ServiceRequest::post(path("/GetIdWithoutMailDestination"),
                                                               jsonBody(documentIds)));
    }

    // POST "<resource><action>" with a body, answering the new document, e.g. "/NewCreditNote".
    template<class Body>
    QFuture<ZavoResponseDTO<Header>> postForDocument(const char *method,
                                                     const char *action,
                                                     const Body &body) const
    {
        // Forwards to post() with the answer fixed to Header, so the caller need not name a type.
        // The action is passed on unjoined, since post() adds the resource itself; calling path()
        // here as well would put the prefix in twice.
        return post<Header>(method, action, body);
    }

    // Answers with one Header. The limit is an hour because the copy is made within the request,
    // so the future may stay unfinished for that long and a caller should not block on it.
    template<class Body>
    QFuture<ZavoResponseDTO<Header>> duplicate(const char *method, const Body &parameters) const
    {
        return serviceCall<Header>(m_service,
                                   method,
                                   withTimeout(ServiceRequest::post(path("/Duplicate"),
                                                                    jsonBody(parameters)),
                                               kDuplicationTimeout));
    }

    // One request carries the parameters for the whole batch, so the hour covers all the copies
    // together and is not counted per document. The answer is a QList of headers, not the ZavoList
    // that other services use for their lists.
    QFuture<ZavoResponseDTO<QList<Header>>> duplicateList(
        const char *method, const DocumentDuplicateListParameters &parameters) const
    {
        return serviceCall<QList<Header>>(m_service,
                                          method,
                                          withTimeout(ServiceRequest::post(path("/DuplicateList"),
                                                                           jsonBody(parameters)),
                                                      kDuplicationTimeout));
    }

    // The number of invoices re-allocated; sales wait longer than the
    // standard time-out (`timeout` seconds).
    QFuture<ZavoResponseDTO<qint64>> reventilateByPeriod(
        const char *method,
        const DocumentReventilateByPeriodRequest &request,
        int timeout = ApiHelpers::kDefaultTimeoutSeconds) const
    {
        // The default value of `timeout` rewrites the standard limit onto the request, so one code
        // path serves both the short and the long wait.
        return serviceCall<qint64>(
            m_service,
            method,
            withTimeout(ServiceRequest::post(path("/Invoice/Reventilate/ByPeriod"),
                                             jsonBody(request)),
                        timeout));
    }

    // ---- lines ----

    QFuture<ZavoResponseDTO<Line>> getLine(const char *method, qint64 lineId) const
    {
        // From here on the identifier is that of a line, under "/Detail", and not that of its
        // document. Both are qint64, so passing a document identifier compiles and asks for
        // another record.
        return serviceCall<Line>(m_service,
                                 method,
                                 ServiceRequest::get(path("/Detail/GetById"), byId(lineId)));
    }

    // The method adds nothing to the body, so whatever ties the new line to its document must
    // already be in it.
    template<class Body>
    QFuture<ZavoResponseDTO<Line>> createLine(const char *method, const Body &body) const
    {
        return serviceCall<Line>(m_service,
                                 method,
                                 ServiceRequest::post(path("/Detail/New"), jsonBody(body)));
    }

    // As with update(), the target is named by the body alone; the answer is decoded as a Line,
    // not as the document around it.
    template<class Body>
    QFuture<ZavoResponseDTO<Line>> updateLine(const char *method, const Body &body) const
    {
        return serviceCall<Line>(m_service,
                                 method,
                                 ServiceRequest::put(path("/Detail/Update"), jsonBody(body)));
    }

    // `position` counts from 1.
    QFuture<ZavoResponseDTO<Line>> updateLinePosition(const char *method,
                                                      qint64 lineId,
                                                      qint64 position) const
    {
        nlohmann::ordered_json body = nlohmann::ordered_json::object();
        body["detailId"] = lineId;
        body["position"] = position;
        return serviceCall<Line>(m_service,
                                 method,
                                 ServiceRequest::put(path("/Detail/UpdatePosition"),
                                                     jsonBody(body)));
    }

    QFuture<ZavoResponseDTO<bool>> removeLine(const char *method, qint64 lineId) const
    {
        return serviceCall<bool>(m_service,
                                 method,
                                 ServiceRequest::del(path("/Detail/Delete"),
                                                     jsonBody(lineId),
                                                     byId(lineId)));
    }

private:
    // Joins the two parts with nothing between them, so `tail` has to start with a slash: "/Sale"
    // and "/GetById" give "/Sale/GetById". The bytes are read as Latin-1, which suits ASCII paths;
    // UTF-8 text beyond ASCII would come out garbled.
    QString path(const char *tail) const { return QLatin1String(m_resource) + QLatin1String(tail); }
    // Static because the query does not depend on the resource. Changing the key here would change
    // it for documents and lines alike.
    static QueryItems byId(qint64 id) { return {{QStringLiteral("id"), queryValue(id)}}; }

    // Passed to serviceCall() with each method name and never made part of the path.
    const char *m_service;
    // Put in front of every path by path(), so this is what separates sales from purchases on the
    // server.
    const char *m_resource;
};

} // namespace zavo
