#include "components/text_form_selector/value_list_filtering.h"

#include "extensions/zavo_diacritics.h"

#include <algorithm>

namespace zavo {

LocalSearchKeys makeLocalSearchKeys(const QString &code,
                                    const QString &name,
                                    const QStringList &searched)
{
    LocalSearchKeys keys;
    keys.folded.reserve(searched.size());
    for (const QString &text : searched)
        keys.folded.append(foldForSearch(text));
    keys.code = code.toLower();
    keys.name = name.toLower();
    return keys;
}

QList<int> filterAndSortIndexes(const QList<LocalSearchKeys> &keys,
                                const QString &search,
                                const SortMap &sortBy)
{
    const QString folded = foldForSearch(search);
    QList<int> kept;
    kept.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        const QStringList &texts = keys[i].folded;
        if (folded.isEmpty()
            || std::any_of(texts.begin(), texts.end(), [&folded](const QString &text) {
                   return text.contains(folded);
               }))
            kept.append(i);
    }
    if (sortBy.isEmpty())
        return kept;
    const bool byName = sortBy.firstKey() == QLatin1String("name");
    const bool descending = sortBy.first() == QLatin1String("DESC");
    std::stable_sort(kept.begin(), kept.end(), [&](int a, int b) {
        const QString &left = byName ? keys[a].name : keys[a].code;
        const QString &right = byName ? keys[b].name : keys[b].code;
        return descending ? QString::compare(right, left) < 0 : QString::compare(left, right) < 0;
    });
    return kept;
}

QList<ValueItem> filterAndSortValueItems(const QList<ValueItem> &items,
                                         const QString &search,
                                         const SortMap &sortBy)
{
    QList<LocalSearchKeys> keys;
    keys.reserve(items.size());
    for (const ValueItem &item : items)
        keys.append(makeLocalSearchKeys(item.code, item.name, {item.code, item.name, item.complements}));
    QList<ValueItem> kept;
    for (int index : filterAndSortIndexes(keys, search, sortBy))
        kept.append(items[index]);
    return kept;
}

} // namespace zavo
