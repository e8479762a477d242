#include "helpers/utils.h"

#include "components/data_list/columns/sortable_column_text.h"

namespace zavo {

void Utils::applySort(const QString &sortKey,
                      SortMap &sortBy,
                      const std::function<void(const QString &)> &onSort)
{
    const bool wasSorted = sortBy.contains(sortKey);
    const QString previous = sortBy.value(sortKey);
    sortBy.clear();
    if (previous == QLatin1String("ASC"))
        sortBy.insert(sortKey, QStringLiteral("DESC"));
    else if (!wasSorted)
        sortBy.insert(sortKey, QStringLiteral("ASC"));
    if (onSort)
        onSort(sortKey);
}

ZavoSortState Utils::sortStateOf(const QString &sortKey, const SortMap &sortBy)
{
    const QString direction = sortBy.value(sortKey);
    if (direction == QLatin1String("ASC"))
        return ZavoSortState::ascending;
    if (direction == QLatin1String("DESC"))
        return ZavoSortState::descending;
    return ZavoSortState::none;
}

QWidget *Utils::getSortableColumnText(QWidget *parent,
                                      const QString &label,
                                      const QString &sortKey,
                                      std::shared_ptr<SortMap> sortBy,
                                      std::function<void(const QString &)> onSort)
{
    return new SortableColumnText(label, sortKey, std::move(sortBy), std::move(onSort), parent);
}

QString Utils::generateIban(const QString &accountNumber,
                            const QString &bankCode,
                            const QString &countryCode,
                            const QString &branchCode,
                            const QString &key)
{
    const QString bban = bankCode + branchCode + accountNumber + key;
    const QString checked = (bban + countryCode + QStringLiteral("00")).toUpper();
    // The remainder of the digit string, read digit by digit: the same as reading
    // the whole (unbounded) number first.
    int remainder = 0;
    const auto feed = [&remainder](int digit) { remainder = (remainder * 10 + digit) % 97; };
    for (QChar c : checked) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            feed(c.unicode() - '0');
        } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            const int value = c.unicode() - 'A' + 10;
            feed(value / 10);
            feed(value % 10);
        }
    }
    const int check = 98 - remainder;
    return countryCode + QStringLiteral("%1").arg(check, 2, 10, QLatin1Char('0')) + bban;
}

} // namespace zavo
