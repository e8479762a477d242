/*
 * Builds the "/ValueList" requests and hands them to serviceCall with the expected payload type.
 * Every request names its list through the query pair made by list(), even when a JSON body is
 * sent as well; the body then holds only what the caller passed. Items and translations are read
 * with GET, items are created with POST, and item updates and translation saves use PUT. No state
 * is shared between calls.
 */
#include "services/value_list/value_list_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kValueListService = "ValueListService";

// The one place that spells the query key for the list code. All the methods below go through it,
// so a change of key here reaches each request.
QPair<QString, QString> list(const QString &code)
{
    return {QStringLiteral("list_identifier"), code};
}
} // namespace

QFuture<ZavoResponseDTO<QList<ValueItem>>> ValueListService::getValueList(
    const QString &listCode, std::optional<qint64> parentId)
{
    // Starts with one pair, the list; the parent is appended only when given.
    QueryItems query{list(listCode)};
    // Tests whether a parent was given, not its value: a parentId of 0 is still sent, while
    // std::nullopt leaves the parameter out and so does not restrict the request to one parent.
    if (parentId)
        query.append({QStringLiteral("parentId"), queryValue(*parentId)});
    return serviceCall<QList<ValueItem>>(kValueListService,
                                         "getValueList",
                                         ServiceRequest::get("/ValueList/GetListByCode", query));
}

QFuture<ZavoResponseDTO<ValueItem>> ValueListService::getValueItemByCode(const QString &listCode)
{
    // The item code is fixed, so the caller chooses only the list to look in.
    return serviceCall<ValueItem>(kValueListService,
                                  "getValueItemByCode",
                                  ServiceRequest::get("/ValueList/GetItemByCode",
                                                      {list(listCode),
                                                       {QStringLiteral("code"),
                                                        QStringLiteral("P")}}));
}

QFuture<ZavoResponseDTO<ValueItem>> ValueListService::createValueItem(const ValueItemCreate &body,
                                                                      const QString &listCode)
{
    // post takes the body first and the query second: the new item is the body, the list it goes
    // into is in the query.
    return serviceCall<ValueItem>(kValueListService,
                                  "createValueItem",
                                  ServiceRequest::post("/ValueList/New",
                                                       jsonBody(body),
                                                       {list(listCode)}));
}

QFuture<ZavoResponseDTO<ValueItem>> ValueListService::updateValueItem(const ValueItemUpdate &body,
                                                                      const QString &listCode)
{
    return serviceCall<ValueItem>(kValueListService,
                                  "updateValueItem",
                                  ServiceRequest::put("/ValueList/Update",
                                                      jsonBody(body),
                                                      {list(listCode)}));
}

QFuture<ZavoResponseDTO<bool>> ValueListService::deleteValueItem(qint64 id, const QString &listCode)
{
    // Both the item's id and its list go in the query; the body is left out with std::nullopt.
    return serviceCall<bool>(kValueListService,
                             "deleteValueItem",
                             ServiceRequest::del("/ValueList/Delete",
                                                 std::nullopt,
                                                 {{QStringLiteral("id"), queryValue(id)},
                                                  list(listCode)}));
}

QFuture<ZavoResponseDTO<QList<ValueItemTranslationRow>>> ValueListService::getTranslations(
    const QString &listCode, qint64 langIdentifier)
{
    return serviceCall<QList<ValueItemTranslationRow>>(
        kValueListService,
        "getTranslations",
        ServiceRequest::get("/ValueList/Translation/GetList",
                            {list(listCode),
                             {QStringLiteral("lang_identifier"), queryValue(langIdentifier)}}));
}

QFuture<ZavoResponseDTO<int>> ValueListService::saveTranslations(
    const QString &listCode, const ValueItemTranslationSave &body)
{
    // Unlike getTranslations, the query carries no language here, so whatever the server needs
    // beyond the list code has to be in the body.
    return serviceCall<int>(kValueListService,
                            "saveTranslations",
                            ServiceRequest::put("/ValueList/Translation/Save",
                                                jsonBody(body),
                                                {list(listCode)}));
}

} // namespace zavo
