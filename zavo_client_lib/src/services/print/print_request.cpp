/*
 * Formats query and path values for the print operations and sends their requests. An operation
 * first builds its query, with the append helpers where values are optional, then hands it to get,
 * or hands a JSON body to post. Both set the timeout and expect a FileResponse in the envelope.
 */
#include "services/print/print_request.h"

#include <QUrl>

#include <charconv>

namespace zavo::print_request {

QString realText(double value)
{
    char buffer[64];
    // to_chars picks the shorter of fixed and exponent notation, ignores the locale and writes no
    // terminating zero, so the length comes from result.ptr. 64 characters are ample for a double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // Only plain digits get the suffix: 62 becomes "62.0", while 62.5 and 1e+05 (from 100000) stay
    // as they are. The letters n and i keep "nan" and "inf" unchanged.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

QString dateText(const ZavoDateTime &value)
{
    return value.toString();
}

QString pathSegment(const QString &value)
{
    // A slash becomes %2F, so a value cannot add a segment to the path. The encoded bytes are pure
    // ASCII, so reading them as Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

void appendLabelSize(QueryItems &query,
                     std::optional<double> widthMm,
                     std::optional<double> heightMm)
{
    // A lone width or height is dropped without an error, and the request goes out with no size at
    // all.
    if (!widthMm || !heightMm)
        return;
    query.append({QStringLiteral("width"), realText(*widthMm)});
    query.append({QStringLiteral("height"), realText(*heightMm)});
}

void appendDate(QueryItems &query, const char *key, const std::optional<ZavoDateTime> &date)
{
    // A missing date leaves the key out entirely instead of sending an empty value.
    if (date)
        query.append({QString::fromLatin1(key), dateText(*date)});
}

QFuture<ZavoResponseDTO<FileResponse>> get(const char *operation,
                                           QString path,
                                           QueryItems query,
                                           int timeout)
{
    ServiceRequest request = ServiceRequest::get(std::move(path), std::move(query));
    request.timeout = timeout;
    return serviceCall<FileResponse>(kService, operation, request);
}

// Unlike get, the declaration gives no default timeout, so a caller of post has to choose one, in
// seconds.
QFuture<ZavoResponseDTO<FileResponse>> post(const char *operation,
                                            QString path,
                                            QByteArray body,
                                            int timeout)
{
    ServiceRequest request = ServiceRequest::post(std::move(path), std::move(body));
    request.timeout = timeout;
    return serviceCall<FileResponse>(kService, operation, request);
}

} // namespace zavo::print_request
