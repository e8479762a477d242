#pragma once

// The request frame shared by the print service's operations. Print service
// sources only: it pulls in the envelope reader.
#include "helpers/service_call.h"
#include "models/file/file_response.h"
#include "models/json/zavo_date_time.h"

#include <optional>

namespace zavo::print_request {

inline constexpr const char *kService = "PrintService";

// The shortest text that reads back as the same number; a whole number keeps
// ".0" (62 -> "62.0").
QString realText(double value);
// "2025-01-31 00:00:00.000" (microseconds when not zero, "Z" for UTC).
QString dateText(const ZavoDateTime &value);
// A path segment, with everything but unreserved characters escaped.
QString pathSegment(const QString &value);

// Appends "width" then "height" only when both are known.
void appendLabelSize(QueryItems &query,
                     std::optional<double> widthMm,
                     std::optional<double> heightMm);
void appendDate(QueryItems &query, const char *key, const std::optional<ZavoDateTime> &date);

QFuture<ZavoResponseDTO<FileResponse>> get(const char *operation,
                                           QString path,
                                           QueryItems query,
                                           int timeout = ApiHelpers::kDefaultTimeoutSeconds);
QFuture<ZavoResponseDTO<FileResponse>> post(const char *operation,
                                            QString path,
                                            QByteArray body,
                                            int timeout);

} // namespace zavo::print_request
