/*
 * Turns each settings operation into one HTTP request and hands it to serviceCall, whose template
 * argument fixes the payload type the caller gets back inside a ZavoResponseDTO. The settings
 * areas share one helper and differ only in path and method name, while single rows, languages,
 * CRM settings and product modules build their own requests. Reads are GETs, changes are PUT, POST
 * or DELETE. No state is kept here between calls, so none of these methods has to run before
 * another.
 */
#include "services/configuration/configuration_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

// Passed as the first argument of each serviceCall below, so that the calls of this class carry
// the same service name.
constexpr const char *kConfigurationService = "ConfigurationService";

// Shared body of the nine area getters. The payload type is fixed to a QList of Configuration, so
// an endpoint that answers another shape cannot go through it. `method` should be the public
// method's own name, since it is what identifies the call to serviceCall. `path` is read as
// Latin-1, one character per byte, so it must stay plain ASCII.
QFuture<ZavoResponseDTO<QList<Configuration>>> area(const char *method, const char *path)
{
    return serviceCall<QList<Configuration>>(kConfigurationService,
                                             method,
                                             ServiceRequest::get(QString::fromLatin1(path)));
}

} // namespace

QFuture<ZavoResponseDTO<Configuration>> ConfigurationService::getConfigurationByKey(
    const QString &key)
{
    // The key goes out exactly as given: an empty or unknown key is not caught here and is left
    // for the server to answer.
    return serviceCall<Configuration>(kConfigurationService,
                                      "getConfigurationByKey",
                                      ServiceRequest::get("/Configuration/GetByKey",
                                                          {{"key", key}}));
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getInputsConfigs()
{
    return area("getInputsConfigs", "/Configuration/Get/Input");
}

// The path nests below the one of getInputsConfigs, yet it is a separate request: neither getter
// calls the other or merges its rows.
QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getInputsTypeConfigs()
{
    return area("getInputsTypeConfigs", "/Configuration/Get/Input/Type");
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getSaleConfigs()
{
    return area("getSaleConfigs", "/Configuration/Get/Sale");
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getArrivalConfigs()
{
    return area("getArrivalConfigs", "/Configuration/Get/Arrival");
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getAccountingConfigs()
{
    return area("getAccountingConfigs", "/Configuration/Get/Accounting");
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getAiConfigs()
{
    return area("getAiConfigs", "/Configuration/Get/Ai");
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getColumnsConfigs()
{
    return area("getColumnsConfigs", "/Configuration/Get/Columns");
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getDeliveryConfigs()
{
    return area("getDeliveryConfigs", "/Configuration/Get/Delivery");
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::getSecurityConfigs()
{
    return area("getSecurityConfigs", "/Configuration/Get/Security");
}

QFuture<ZavoResponseDTO<ZavoList<Language>>> ConfigurationService::getLanguages()
{
    // Goes straight to serviceCall because the payload is a ZavoList of Language, which area()
    // cannot return.
    return serviceCall<ZavoList<Language>>(kConfigurationService,
                                           "getLanguages",
                                           ServiceRequest::get("/Configuration/Language/GetAll"));
}

QFuture<ZavoResponseDTO<CRMConfiguration>> ConfigurationService::getCrmConfiguration()
{
    return serviceCall<CRMConfiguration>(kConfigurationService,
                                         "getCrmConfiguration",
                                         ServiceRequest::get("/Configuration/Crm/Get"));
}

QFuture<ZavoResponseDTO<ZavoList<ProductAttributeModel>>>
ConfigurationService::getActivatedProductModuleList()
{
    // The filter is fixed to "true", so callers of this method cannot ask for modules outside the
    // product definition; that would take a parameter or a second method.
    return serviceCall<ZavoList<ProductAttributeModel>>(
        kConfigurationService,
        "getActivatedProductModuleList",
        ServiceRequest::get("/Configuration/Module/Product/GetList",
                            {{"only_product_definition", "true"}}));
}

// Sends the whole update object as the JSON body, unlike updateConfiguration, which puts its data
// in the query.
QFuture<ZavoResponseDTO<CRMConfiguration>> ConfigurationService::updateCrmConfiguration(
    const CRMConfigurationUpdate &update)
{
    return serviceCall<CRMConfiguration>(kConfigurationService,
                                         "updateCrmConfiguration",
                                         ServiceRequest::put("/Configuration/Crm/Update",
                                                             jsonBody(update)));
}

QFuture<ZavoResponseDTO<Configuration>> ConfigurationService::updateConfiguration(
    const QString &key, const QString &value)
{
    // The PUT has no body: std::nullopt fills the body argument, and both key and value travel as
    // query items. Swapping the last two arguments would change what the server receives.
    return serviceCall<Configuration>(kConfigurationService,
                                      "updateConfiguration",
                                      ServiceRequest::put("/Configuration/Update",
                                                          std::nullopt,
                                                          {{"key", key}, {"value", value}}));
}

QFuture<ZavoResponseDTO<QList<Configuration>>> ConfigurationService::updateConfigurations(
    const QMap<QString, QString> &values)
{
    // Starting from an explicit object matters for an empty map: the body is then "{}", whereas a
    // default-constructed JSON value would be sent as null.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // QMap iterates in ascending key order and ordered_json keeps insertion order, so the same
    // settings give the same body whatever order the caller added them in: inserting b=2 and then
    // a=1 yields {"a":"1","b":"2"}. Values stay JSON strings, even when they look like numbers.
    // Map keys are unique, so no assignment overwrites an earlier one. toStdString gives UTF-8,
    // the encoding the JSON library expects.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        body[it.key().toStdString()] = it.value().toStdString();
    return serviceCall<QList<Configuration>>(kConfigurationService,
                                             "updateConfigurations",
                                             ServiceRequest::put("/Configuration/Update/Bulk",
                                                                 jsonBody(body)));
}

QFuture<ZavoResponseDTO<Language>> ConfigurationService::createLanguage(const LanguageCreate &create)
{
    return serviceCall<Language>(kConfigurationService,
                                 "createLanguage",
                                 ServiceRequest::post("/Configuration/Language/New",
                                                      jsonBody(create)));
}

QFuture<ZavoResponseDTO<Language>> ConfigurationService::updateLanguage(const LanguageUpdate &update)
{
    return serviceCall<Language>(kConfigurationService,
                                 "updateLanguage",
                                 ServiceRequest::put("/Configuration/Language/Update",
                                                     jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> ConfigurationService::deleteLanguage(qint64 id)
{
    // The id is sent in the query alone, with no body, unlike CustomerService::deleteCustomer,
    // which sends it in both places.
    return serviceCall<bool>(kConfigurationService,
                             "deleteLanguage",
                             ServiceRequest::del("/Configuration/Language/Delete",
                                                 std::nullopt,
                                                 {{"id", queryValue(id)}}));
}

} // namespace zavo
