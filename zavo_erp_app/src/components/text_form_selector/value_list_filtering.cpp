#include "components/text_form_selector/value_list_filtering.h"

#include "extensions/zavo_diacritics.h"

#include <algorithm>

namespace zavo {

QList<ValueItem> filterAndSortValueItems(const QList<ValueItem> &items,
                                         const QString &search,
                                         const SortMap &sortBy)
{
    const QString folded = foldForSearch(search);
    QList<ValueItem> kept;
    for (const ValueItem &item : items) {
        if (folded.isEmpty() || foldForSearch(item.code).contains(folded)
            || foldForSearch(item.name).contains(folded)
            || foldForSearch(item.complements).contains(folded))
            kept.append(item);
    }
    if (sortBy.isEmpty())
        return kept;
    const bool byName = sortBy.firstKey() == QLatin1String("name");
    const bool descending = sortBy.first() == QLatin1String("DESC");
    auto sortText = [byName](const ValueItem &item) {
        return (byName ? item.name : item.code).toLower();
    };
    std::stable_sort(kept.begin(), kept.end(), [&](const ValueItem &a, const ValueItem &b) {
        const QString left = sortText(a), right = sortText(b);
        return descending ? QString::compare(right, left) < 0 : QString::compare(left, right) < 0;
    });
    return kept;
}

} // namespace zavo
