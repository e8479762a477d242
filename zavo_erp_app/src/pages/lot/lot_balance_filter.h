#pragma once

// The arrival period of the lot balance page and the small dialog that edits
// it in place: the start is never after the end.
#include "pages/common/period_filter_view.h"

#include <QDateTime>

#include <optional>

namespace zavo {

struct LotBalanceFilter
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;

    bool operator==(const LotBalanceFilter &) const = default;
};

class LotBalanceFilterView : public PeriodFilterView
{
    Q_OBJECT
public:
    explicit LotBalanceFilterView(LotBalanceFilter &filter, QWidget *parent = nullptr);
};

} // namespace zavo
