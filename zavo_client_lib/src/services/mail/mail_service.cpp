/*
 * Manages the sending accounts and has the server propose and send mails, with one request per
 * method. Accounts are created and changed in two ways, with or without a code, each with its own
 * endpoint and body type. For sending, the client either passes a finished mail, alone or together
 * with a document's type and record, or lets the server compose it. The calls that propose or send
 * set their own timeout, while the account calls keep the request's default.
 */
#include "services/mail/mail_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kMailService = "MailService";
}

QFuture<ZavoResponseDTO<ZavoList<MailBase>>> MailService::getAll()
{
    return serviceCall<ZavoList<MailBase>>(kMailService,
                                           "getAll",
                                           ServiceRequest::get("/Mail/Settings/GetAll"));
}

// Gives a MailBaseNoSettings, not the MailBase of getAll, create and update, and names its
// parameter mail_id where update and del use id.
QFuture<ZavoResponseDTO<MailBaseNoSettings>> MailService::get(qint64 id)
{
    return serviceCall<MailBaseNoSettings>(kMailService,
                                           "get",
                                           ServiceRequest::get("/Mail/Get",
                                                               {{"mail_id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<MailBase>> MailService::create(const MailBaseCreate &body)
{
    return serviceCall<MailBase>(kMailService,
                                 "create",
                                 ServiceRequest::post("/Mail/Settings/New", jsonBody(body)));
}

// Answers a MailBase just as create does, so callers can treat both results alike.
QFuture<ZavoResponseDTO<MailBase>> MailService::createWithCode(const MailBaseCodeCreate &body)
{
    return serviceCall<MailBase>(kMailService,
                                 "createWithCode",
                                 ServiceRequest::post("/Mail/Settings/NewWithCode", jsonBody(body)));
}

// The id travels in the query, apart from the values in the body, so the caller must pair the body
// with the account it was made for.
QFuture<ZavoResponseDTO<MailBase>> MailService::update(qint64 id, const MailBaseUpdate &body)
{
    return serviceCall<MailBase>(kMailService,
                                 "update",
                                 ServiceRequest::put("/Mail/Settings/Update",
                                                     jsonBody(body),
                                                     {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<MailBase>> MailService::updateWithCode(qint64 id,
                                                               const MailBaseCodeUpdate &body)
{
    return serviceCall<MailBase>(kMailService,
                                 "updateWithCode",
                                 ServiceRequest::put("/Mail/Settings/UpdateWithCode",
                                                     jsonBody(body),
                                                     {{"id", queryValue(id)}}));
}

// The id goes both as the JSON body and in the query. serviceCall gets the name "delete", so the
// C++ name is not the one to look for where calls are reported by name.
QFuture<ZavoResponseDTO<bool>> MailService::del(qint64 id)
{
    return serviceCall<bool>(kMailService,
                             "delete",
                             ServiceRequest::del("/Mail/Settings/Delete",
                                                 jsonBody(id),
                                                 {{"id", queryValue(id)}}));
}

// Its result has the type that sendMail and sendMailWithContext take, so a caller can change the
// proposed mail and pass it on to either. The parameters go in the query and the POST has no body.
QFuture<ZavoResponseDTO<SendMailParameter>> MailService::getMailDefault(const QString &typeDoc,
                                                                        qint64 dataId,
                                                                        bool withDocument)
{
    ServiceRequest request = ServiceRequest::post("/Mail/GetMailDefault",
                                                  std::nullopt,
                                                  {{"type_doc", typeDoc},
                                                   {"data_id", queryValue(dataId)},
                                                   {"with_document", queryValue(withDocument)}});
    request.timeout = kProposedMailTimeoutSeconds;
    return serviceCall<SendMailParameter>(kMailService, "getMailDefault", request);
}

// Carries the mail alone, without a document type or record; sendMailWithContext adds these in the
// query.
QFuture<ZavoResponseDTO<bool>> MailService::sendMail(const SendMailParameter &mail)
{
    ServiceRequest request = ServiceRequest::post("/Mail/SendMail", jsonBody(mail));
    // Counted in seconds. When the wait runs out the server may still have sent the mail, so
    // sending again can deliver it twice.
    request.timeout = kSendTimeoutSeconds;
    return serviceCall<bool>(kMailService, "sendMail", request);
}

QFuture<ZavoResponseDTO<bool>> MailService::sendMailWithContext(const QString &typeDoc,
                                                                qint64 dataId,
                                                                const SendMailParameter &mail)
{
    ServiceRequest request = ServiceRequest::post("/Mail/SendMailWithContext",
                                                  jsonBody(mail),
                                                  {{"type_doc", typeDoc},
                                                   {"data_id", queryValue(dataId)}});
    request.timeout = kSendTimeoutSeconds;
    return serviceCall<bool>(kMailService, "sendMailWithContext", request);
}

QFuture<ZavoResponseDTO<bool>> MailService::directSendMailWithContext(
    const QString &typeDoc, qint64 dataId, const std::optional<QMap<QString, QString>> &parameters)
{
    JsonBody body;
    // Without this test an empty map would go out as the body {} instead of no body.
    if (parameters && !parameters->isEmpty()) {
        // QMap walks its keys in ascending order and ordered_json keeps the order of insertion, so
        // b = 2 and a = 1 go out as {"a":"1","b":"2"}. Values stay JSON strings, numbers included.
        // toStdString gives UTF-8, the encoding nlohmann::json expects.
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (auto it = parameters->cbegin(); it != parameters->cend(); ++it)
            object[it.key().toStdString()] = it.value().toStdString();
        body = jsonBody(object);
    }
    ServiceRequest request = ServiceRequest::post("/Mail/DirectSendMail",
                                                  body,
                                                  {{"type_doc", typeDoc},
                                                   {"data_id", queryValue(dataId)}});
    // The same limit as for a finished mail, although here the server also has to compose it
    // within that time.
    request.timeout = kSendTimeoutSeconds;
    return serviceCall<bool>(kMailService, "directSendMailWithContext", request);
}

} // namespace zavo
