#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

namespace zavo {

// Sum of the first UTF-16 code unit of each grapheme cluster (0 for "").
std::uint64_t graphemeFirstUnitSum(const QString &text);

// 100-ns intervals since 0001-01-01 00:00 UTC.
std::uint64_t requestTicks(std::chrono::system_clock::time_point instant);

// The "ZAVO-Zavo-Access-Key" value for these facts of one request.
QString requestAccessKey(const QString &applicationCode, const QString &zavoId, std::uint64_t ticks);

} // namespace zavo
