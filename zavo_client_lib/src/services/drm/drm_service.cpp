/*
 * Builds the requests for the monthly declarations and passes them to serviceCall, which delivers
 * the decoded envelope. Operations on a month share periodQuery, those on one record put its id in
 * the query, and search, create and update send a JSON body. getNextPeriod alone has a second
 * stage: nextPeriodText reads the payload as text, then withPeriodDate turns it into a date.
 */
#include "services/drm/drm_service.h"

#include "helpers/service_call.h"

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

constexpr const char *kDRMService = "DRMService";

// The month is passed on as given, with no range check or shift to a zero base: for March 2024 the
// caller passes 2024 and 3.
QueryItems periodQuery(int year, int month)
{
    return {{QStringLiteral("year"), queryValue(year)}, {QStringLiteral("month"), queryValue(month)}};
}

// The next period travels as text; anything else reads as no text.
QString nextPeriodText(const nlohmann::json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

// Swaps only the payload type. The informations and the error are carried over, so a failed call
// still reads as failed after the conversion.
ZavoResponseDTO<ZavoDateTime> withPeriodDate(const ZavoResponseDTO<QString> &answer)
{
    ZavoResponseDTO<ZavoDateTime> out;
    out.informations = answer.informations;
    out.error = answer.error;
    // Both the text and the parsed date can be missing, so each is tested before it is
    // dereferenced.
    if (answer.response)
        if (const auto date = ZavoDateTime::parse(QStringView(*answer.response)))
            out.response = *date;
    return out;
}

} // namespace

QFuture<ZavoResponseDTO<DRMEntity>> DRMService::getByPeriod(int year, int month)
{
    return serviceCall<DRMEntity>(kDRMService,
                                  "getByPeriod",
                                  ServiceRequest::get("/DRM/GetByPeriod", periodQuery(year, month)));
}

QFuture<ZavoResponseDTO<ZavoDateTime>> DRMService::getNextPeriod()
{
    // The envelope is typed QString first, as the period is text in the answer. Given no context
    // object, then may run withPeriodDate in whichever thread completes the future; it touches
    // nothing but its argument.
    return serviceCall<QString>(kDRMService,
                                "getNextPeriod",
                                ServiceRequest::get("/DRM/GetNextPeriod"),
                                &nextPeriodText)
        .then(&withPeriodDate);
}

QFuture<ZavoResponseDTO<ZavoList<DRMEntity>>> DRMService::searchDRMs(const DRMFilter &filter)
{
    return serviceCall<ZavoList<DRMEntity>>(kDRMService,
                                            "searchDRMs",
                                            ServiceRequest::post("/DRM/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<DRMEntity>> DRMService::createDRM(const DRMCreate &create)
{
    return serviceCall<DRMEntity>(kDRMService,
                                  "createDRM",
                                  ServiceRequest::post("/DRM/New", jsonBody(create)));
}

QFuture<ZavoResponseDTO<DRMEntity>> DRMService::updateDRM(const DRMUpdate &update)
{
    return serviceCall<DRMEntity>(kDRMService,
                                  "updateDRM",
                                  ServiceRequest::put("/DRM/Update", jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> DRMService::deleteDRM(qint64 id)
{
    // std::nullopt fills the body's place in the argument list, so the id lands among the query
    // items.
    return serviceCall<bool>(kDRMService,
                             "deleteDRM",
                             ServiceRequest::del("/DRM/Delete", std::nullopt, {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<bool>> DRMService::validateDRM(qint64 id)
{
    return serviceCall<bool>(kDRMService,
                             "validateDRM",
                             ServiceRequest::put("/DRM/Validate", std::nullopt, {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<DRMEntity>> DRMService::recalculateDRM(int year, int month)
{
    return serviceCall<DRMEntity>(kDRMService,
                                  "recalculateDRM",
                                  ServiceRequest::put("/DRM/Recalculate", std::nullopt, periodQuery(year, month)));
}

} // namespace zavo
