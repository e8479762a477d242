/*
 * Turns the facts of one request into the numbers that the shared key function takes: each text
 * becomes a sum, the instant a tick count.
 */
#include "helpers/request_access_key.h"

#include "extensions/zavo_datetime_extension.h"

#include <QTextBoundaryFinder>

#include <zavo_shared/access_key.h>

namespace zavo {

std::uint64_t graphemeFirstUnitSum(const QString &text)
{
    std::uint64_t sum = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    while (position >= 0 && position < text.size()) {
        // "AB" gives 65 + 66 = 131; an "e" followed by a combining accent is one cluster and adds
        // only 101. After the last cluster the finder returns the end or -1, and both stop the
        // loop.
        sum += text.at(position).unicode();
        position = finder.toNextBoundary();
    }
    return sum;
}

std::uint64_t requestTicks(std::chrono::system_clock::time_point instant)
{
    const auto micros
        = std::chrono::duration_cast<std::chrono::microseconds>(instant.time_since_epoch()).count();
    return static_cast<std::uint64_t>(ZavoDatetimeExtension::ticksFromEpochMicroseconds(micros));
}

QString requestAccessKey(const QString &applicationCode, const QString &zavoId, std::uint64_t ticks)
{
    return QString::fromStdString(shared::accessKey(graphemeFirstUnitSum(applicationCode),
                                                    graphemeFirstUnitSum(zavoId),
                                                    ticks));
}

} // namespace zavo
