/*
 * Turns each operation on the monthly declarations into one HTTP request and hands it to
 * serviceCall, which gives back a future of the typed answer. A declaration is addressed by year,
 * month and flow when it is read or recalculated, and by id when it is deleted, validated or
 * exported. Two small helpers build these queries, so the parameter names stay the same across the
 * calls that share them. Nothing is kept between calls.
 */
#include "services/intrastat/intrastat_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

constexpr const char *kIntrastatService = "IntrastatService";

// Year 2025 and month 3 give year=2025 and month=3, without a leading zero.
QueryItems periodQuery(int year, int month, const QString &flow)
{
    return {{"year", queryValue(year)}, {"month", queryValue(month)}, {"flow", flow}};
}

QueryItems idQuery(qint64 id)
{
    return {{"id", queryValue(id)}};
}

} // namespace

QFuture<ZavoResponseDTO<IntrastatEntity>> IntrastatService::getByPeriod(int year, int month, const QString &flow)
{
    return serviceCall<IntrastatEntity>(kIntrastatService,
                                        "getByPeriod",
                                        ServiceRequest::get("/Intrastat/GetByPeriod",
                                                            periodQuery(year, month, flow)));
}

QFuture<ZavoResponseDTO<ZavoList<IntrastatEntity>>> IntrastatService::searchIntrastats(
    const IntrastatFilter &filter)
{
    return serviceCall<ZavoList<IntrastatEntity>>(kIntrastatService,
                                                  "searchIntrastats",
                                                  ServiceRequest::post("/Intrastat/Search",
                                                                       jsonBody(filter)));
}

QFuture<ZavoResponseDTO<IntrastatEntity>> IntrastatService::createIntrastat(const IntrastatCreate &create)
{
    return serviceCall<IntrastatEntity>(kIntrastatService,
                                        "createIntrastat",
                                        ServiceRequest::post("/Intrastat/New", jsonBody(create)));
}

QFuture<ZavoResponseDTO<IntrastatEntity>> IntrastatService::updateIntrastat(const IntrastatUpdate &update)
{
    return serviceCall<IntrastatEntity>(kIntrastatService,
                                        "updateIntrastat",
                                        ServiceRequest::put("/Intrastat/Update", jsonBody(update)));
}

// The query is the third argument; the empty second one stands for the body, and dropping it would
// put the query in the body's place.
QFuture<ZavoResponseDTO<bool>> IntrastatService::deleteIntrastat(qint64 id)
{
    return serviceCall<bool>(kIntrastatService,
                             "deleteIntrastat",
                             ServiceRequest::del("/Intrastat/Delete", {}, idQuery(id)));
}

// The answer is only a bool, so a caller that shows the declaration has to read it again to see
// what the server now holds.
QFuture<ZavoResponseDTO<bool>> IntrastatService::validateIntrastat(qint64 id)
{
    return serviceCall<bool>(kIntrastatService,
                             "validateIntrastat",
                             ServiceRequest::put("/Intrastat/Validate", {}, idQuery(id)));
}

// Addresses the declaration by its period, so no id is needed, and gives the declaration back,
// which spares a second read.
QFuture<ZavoResponseDTO<IntrastatEntity>> IntrastatService::recalculateIntrastat(int year,
                                                                                int month,
                                                                                const QString &flow)
{
    return serviceCall<IntrastatEntity>(kIntrastatService,
                                        "recalculateIntrastat",
                                        ServiceRequest::put("/Intrastat/Recalculate",
                                                            {},
                                                            periodQuery(year, month, flow)));
}

// The text is handed on still encoded; the caller must decode it before writing a file.
QFuture<ZavoResponseDTO<QString>> IntrastatService::exportXml(qint64 id)
{
    return serviceCall<QString>(kIntrastatService,
                                "exportXml",
                                ServiceRequest::get("/Intrastat/ExportXml", idQuery(id)));
}

} // namespace zavo
