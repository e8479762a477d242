#pragma once

// The arrival period of the lot balance page and the small dialog that edits
// it in place: the start is never after the end.
#include <QDateTime>
#include <QWidget>

#include <optional>

namespace zavo {

class ZavoDateFormField;

struct LotBalanceFilter
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;

    bool operator==(const LotBalanceFilter &) const = default;
};

class LotBalanceFilterView : public QWidget
{
    Q_OBJECT
public:
    explicit LotBalanceFilterView(LotBalanceFilter &filter, QWidget *parent = nullptr);

    void onStartDateSelected(const std::optional<QDateTime> &date);
    void onEndDateSelected(const std::optional<QDateTime> &date);
    ZavoDateFormField *startField() const { return m_start; }
    ZavoDateFormField *endField() const { return m_end; }

private:
    void showDates();

    LotBalanceFilter &m_filter;
    ZavoDateFormField *m_start = nullptr;
    ZavoDateFormField *m_end = nullptr;
};

} // namespace zavo
