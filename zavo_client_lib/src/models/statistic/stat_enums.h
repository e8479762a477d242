#pragma once

#include "models/json/enum_codes.h"

#include <QList>
#include <QString>

namespace zavo {

// How a sale or arrival history groups its lines: one group per product, or
// one per customer (sale) or supplier (arrival).
enum class StatHistoryGroupingModeEnum { product, partner };

// "PRODUCT" or "PARTNER", the code the history bodies carry.
QString groupingCode(StatHistoryGroupingModeEnum value);
// "StatHistoryGroupingModeEnum.product"
QString toString(StatHistoryGroupingModeEnum value);

// The default period of a dashboard, in the order the pages offer them.
enum class StatPeriodEnum { today, week, month, quarter, year, allTime };

QList<StatPeriodEnum> statPeriodValues();
// "today", "week", ..., "allTime".
QString statPeriodCode(StatPeriodEnum value);
// The period of an exact (case-sensitive) code; month for any other text or none.
StatPeriodEnum statPeriodFromValue(const QString &code);
// "StatPeriodEnum.quarter".
QString toString(StatPeriodEnum value);

} // namespace zavo

template<>
struct zavo::json::EnumCodes<zavo::StatHistoryGroupingModeEnum>
{
    static constexpr EnumCode<StatHistoryGroupingModeEnum> table[] = {
        {StatHistoryGroupingModeEnum::product, "PRODUCT"},
        {StatHistoryGroupingModeEnum::partner, "PARTNER"}};
};
