/*
 * Builds the requests for the fixed statistic reports and runs them through serviceCall, which
 * reads each answer into the report type named as its template argument. The two sales reports
 * share periodRequest, which formats the dates and adjusts how the query is escaped. The rankings,
 * comparison and fidelity report put simple values in the query, while the product histories send
 * their criteria as a JSON body. No method depends on an earlier call.
 */
#include "services/stat/stat_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// Names the service on each call; the ad-hoc queries of the same class use an equal text, so both
// halves go by one name.
constexpr const char *kStatService = "StatService";

// "2024-03-01 00:00:00.000"; an absent date leaves the value empty.
QString statQueryDate(const std::optional<ZavoDateTime> &date)
{
    // Uses the blank-separated form of toString, not the ISO form that the ad-hoc queries put in
    // their JSON bodies.
    return date ? date->toString() : QString();
}

// The period of the two sales reports: the blank of a date travels as %20,
// its colons as they are.
ServiceRequest periodRequest(const char *path,
                             const std::optional<ZavoDateTime> &startDate,
                             const std::optional<ZavoDateTime> &endDate)
{
    // Both parameters are listed even when a date is absent, so an open start gives an empty
    // startDate next to a filled endDate. The path is plain ASCII, which fromLatin1 converts
    // unchanged.
    ServiceRequest request = ServiceRequest::get(
        QString::fromLatin1(path),
        {{"startDate", statQueryDate(startDate)}, {"endDate", statQueryDate(endDate)}});
    // Must be set before the request is handed to serviceCall. With it, "2024-03-01 00:00:00.000"
    // goes out as 2024-03-01%2000:00:00.000; without it, the colons would be open to escaping as
    // %3A.
    request.queryKeptCharacters = ":";
    return request;
}
} // namespace

QFuture<ZavoResponseDTO<StatCustomerSellsByFamily>> StatService::getCustomerSellsByFamilies(
    const std::optional<ZavoDateTime> &startDate, const std::optional<ZavoDateTime> &endDate)
{
    return serviceCall<StatCustomerSellsByFamily>(
        kStatService,
        "getCustomerSellsByFamilies",
        periodRequest("/Stat/Customer/SellsByFamilies", startDate, endDate));
}

QFuture<ZavoResponseDTO<StatProductSellsByCategory>> StatService::getProductSellsByFamily(
    const std::optional<ZavoDateTime> &startDate, const std::optional<ZavoDateTime> &endDate)
{
    return serviceCall<StatProductSellsByCategory>(
        kStatService,
        "getProductSellsByFamily",
        periodRequest("/Stat/Product/SellsByFamilies", startDate, endDate));
}

// The number is sent as given, with no range check here, so zero or a negative value also reaches
// the server.
QFuture<ZavoResponseDTO<StatProductPalmares>> StatService::getProductPalmares(qint64 number)
{
    return serviceCall<StatProductPalmares>(
        kStatService,
        "getProductPalmares",
        ServiceRequest::get("/Stat/Product/Palmares", {{"number", queryValue(number)}}));
}

// The criteria are a JSON body although nothing is changed, hence postRead and not the post used
// for dashboard changes.
QFuture<ZavoResponseDTO<StatProductSaleHistory>> StatService::getProductSaleHistory(const StatSaleHistory &body)
{
    return serviceCall<StatProductSaleHistory>(kStatService,
                                               "getProductSaleHistory",
                                               ServiceRequest::postRead("/Stat/Product/History/Sale", jsonBody(body)));
}

QFuture<ZavoResponseDTO<StatProductArrivalHistory>> StatService::getProductArrivalHistory(
    const StatArrivalHistory &body)
{
    return serviceCall<StatProductArrivalHistory>(
        kStatService,
        "getProductArrivalHistory",
        ServiceRequest::postRead("/Stat/Product/History/Arrival", jsonBody(body)));
}

// The party type goes out unchanged as third_party_type, so "C" asks for customers and "S" for
// suppliers; no other text is turned away here.
QFuture<ZavoResponseDTO<StatThirdPartyPalmares>> StatService::getThirdPartyPalmares(const QString &thirdPartyType,
                                                                                     qint64 number)
{
    return serviceCall<StatThirdPartyPalmares>(
        kStatService,
        "getThirdPartyPalmares",
        ServiceRequest::get("/Stat/ThirdParty/Palmares",
                            {{"third_party_type", thirdPartyType}, {"number", queryValue(number)}}));
}

QFuture<ZavoResponseDTO<StatThirdPartyComparativeNN1>> StatService::getThirdPartyComparativeNN1(
    const QString &thirdPartyType)
{
    return serviceCall<StatThirdPartyComparativeNN1>(
        kStatService,
        "getThirdPartyComparativeNN1",
        ServiceRequest::get("/Stat/ThirdParty/ComparativeNN1", {{"third_party_type", thirdPartyType}}));
}

// Month precedes year and both are int, so swapping them compiles. The numbers and the flag go
// through queryValue to become query text, while the party type is already text.
QFuture<ZavoResponseDTO<StatThirdPartyFidelity>> StatService::getThirdPartyFidelity(const QString &thirdPartyType,
                                                                                     int month,
                                                                                     int year,
                                                                                     bool invoiced)
{
    return serviceCall<StatThirdPartyFidelity>(kStatService,
                                               "getThirdPartyFidelity",
                                               ServiceRequest::get("/Stat/ThirdParty/Fidelity",
                                                                   {{"third_party_type", thirdPartyType},
                                                                    {"month", queryValue(month)},
                                                                    {"year", queryValue(year)},
                                                                    {"invoiced", queryValue(invoiced)}}));
}

} // namespace zavo
