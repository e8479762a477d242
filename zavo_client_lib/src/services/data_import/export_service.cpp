/*
 * Requests accounting exports and later confirms that the received file was written. Both exports
 * run through one helper that turns the options into query items, so they differ only in path and
 * method name. The confirmation comes last, since it hashes the file's own bytes; no state here
 * links it to the export before it.
 */
#include "services/data_import/export_service.h"

#include "helpers/service_call.h"

#include <QCryptographicHash>

namespace zavo {

namespace {

constexpr const char *kExportService = "ExportService";

// The local wall-clock reading to the millisecond, without a zone:
// "2026-12-01T00:00:00.000". A UTC value is first read in local time.
QString localDateText(const ZavoDateTime &value)
{
    // Converted once, before any field is read, so that date and time parts come from the same
    // local reading.
    const ZavoDateTime local = value.toLocal();
    // Pads to two digits, 7 becoming "07". The arg call that fills five places at once accepts
    // strings only and has no width setting, hence the padding beforehand.
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
        .arg(local.year(), 4, 10, QLatin1Char('0'))
        .arg(two(local.month()), two(local.day()), two(local.hour()), two(local.minute()),
             two(local.second()))
        .arg(local.millisecond(), 3, 10, QLatin1Char('0'));
}

QFuture<ZavoResponseDTO<QString>> exportBreakdowns(const char *method,
                                                   const char *path,
                                                   const BreakdownExportOptions &options)
{
    // These four items are always sent, and allowNegative is fixed to false because the options
    // offer no field for it.
    QueryItems query{{QStringLiteral("centralization"), options.centralization},
                     {QStringLiteral("allowNegative"), queryValue(false)},
                     {QStringLiteral("reexport"), queryValue(options.reexport)},
                     {QStringLiteral("format"), options.format}};
    // A missing date adds no query item at all, rather than an empty one. Each end is tested
    // separately, so a period can be open on one side.
    if (options.startDate)
        query.append({QStringLiteral("start_date"), localDateText(*options.startDate)});
    if (options.endDate)
        query.append({QStringLiteral("end_date"), localDateText(*options.endDate)});
    return serviceCall<QString>(kExportService,
                                method,
                                ServiceRequest::post(QLatin1String(path), std::nullopt,
                                                     std::move(query)));
}

} // namespace

QFuture<ZavoResponseDTO<QString>> ExportService::exportSaleBreakdowns(
    const BreakdownExportOptions &options)
{
    return exportBreakdowns("exportSaleBreakdowns", "/Export/SaleBreakdowns", options);
}

QFuture<ZavoResponseDTO<QString>> ExportService::exportArrivalBreakdowns(
    const BreakdownExportOptions &options)
{
    return exportBreakdowns("exportArrivalBreakdowns", "/Export/ArrivalBreakdowns", options);
}

QFuture<ZavoResponseDTO<bool>> ExportService::confirmBreakdownsWritten(const QByteArray &file)
{
    // Hashes exactly the bytes passed in, so `file` must be the decoded content as saved, not the
    // Base64 text, which would give a different digest. The 32 hash bytes become 64 hex
    // characters.
    const QString digest
        = QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex());
    return serviceCall<bool>(kExportService,
                             "confirmBreakdownsWritten",
                             ServiceRequest::post(QStringLiteral("/Export/Breakdowns/ConfirmWritten"),
                                                  std::nullopt,
                                                  {{QStringLiteral("digest"), digest}}));
}

} // namespace zavo
