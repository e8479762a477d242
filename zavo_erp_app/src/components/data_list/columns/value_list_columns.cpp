/*
 * Builds the value-list columns and picks the text they show for a language. The name and
 * complements cells go through shownName and shownComplements, which use the base text without a
 * language and otherwise look the translation up with translationOf. The language is fixed when a
 * column is built, so showing another one means building the columns again.
 */
#include "components/data_list/columns/value_list_columns.h"

#include "extensions/scale.h"

namespace zavo {

namespace {

ZavoDataCell semiBold(const QString &text)
{
    ZavoDataCell cell(text);
    cell.bold = true;
    return cell;
}

// An id of 0 counts as no language, the same as an unset one.
bool hasLanguage(std::optional<qint64> langIdentifier)
{
    return langIdentifier && *langIdentifier != 0;
}

} // namespace

// Empty in three cases: no language, no translation list, or no entry for that language. With
// duplicates the first entry wins.
std::optional<ValueItemTrad> ValueListColumns::translationOf(const ValueItem &item,
                                                             std::optional<qint64> langIdentifier)
{
    if (!hasLanguage(langIdentifier) || !item.valueItemTrads)
        return std::nullopt;
    for (const ValueItemTrad &trad : *item.valueItemTrads)
        if (trad.langIdentifier == langIdentifier)
            return trad;
    return std::nullopt;
}

QString ValueListColumns::shownName(const ValueItem &item, std::optional<qint64> langIdentifier)
{
    // Has to be tested before the lookup, which returns nothing both without a language and
    // without a translation. For an item "Rouge" translated as "Red" in language 2: unset or 0
    // shows "Rouge", 2 shows "Red", and 3 shows an empty cell, not the base name.
    if (!hasLanguage(langIdentifier))
        return item.name;
    const auto trad = translationOf(item, langIdentifier);
    return trad ? trad->name : QString();
}

QString ValueListColumns::shownComplements(const ValueItem &item,
                                           std::optional<qint64> langIdentifier)
{
    if (!hasLanguage(langIdentifier))
        return item.complements;
    const auto trad = translationOf(item, langIdentifier);
    return trad ? trad->complements : QString();
}

ZavoTableColumnConfig<ValueItem> ValueListColumns::code(QWidget *context)
{
    ZavoTableColumnConfig<ValueItem> column;
    // The key carries the "vl-" prefix, but the sort key is the bare field name.
    column.key = QStringLiteral("vl-code");
    column.label = QStringLiteral("Code");
    column.size = ZavoColumnSize::small;
    column.fixedWidth = Scale::of(context).sw(110);
    column.sortKey = QStringLiteral("code");
    column.cellBuilder = [](QWidget *, const SelectionItem<ValueItem> &row) {
        return semiBold(row.item.code);
    };
    return column;
}

ZavoTableColumnConfig<ValueItem> ValueListColumns::name(std::optional<qint64> langIdentifier)
{
    ZavoTableColumnConfig<ValueItem> column;
    column.key = QStringLiteral("vl-name");
    column.label = QStringLiteral("Nom");
    column.size = ZavoColumnSize::large;
    column.sortKey = QStringLiteral("name");
    // Captured by value, as the cell is built long after this function has returned.
    column.cellBuilder = [langIdentifier](QWidget *, const SelectionItem<ValueItem> &row) {
        return semiBold(shownName(row.item, langIdentifier));
    };
    return column;
}

ZavoTableColumnConfig<ValueItem> ValueListColumns::complements(std::optional<qint64> langIdentifier)
{
    ZavoTableColumnConfig<ValueItem> column;
    column.key = QStringLiteral("vl-complements");
    column.label = QStringLiteral("Complément");
    column.size = ZavoColumnSize::medium;
    // No sort key is set for this column, unlike code and name.
    column.cellBuilder = [langIdentifier](QWidget *, const SelectionItem<ValueItem> &row) {
        return semiBold(shownComplements(row.item, langIdentifier));
    };
    return column;
}

QList<ZavoTableColumnConfig<ValueItem>> ValueListColumns::getDefaultColumns(
    QWidget *context, std::optional<qint64> langIdentifier)
{
    return {code(context), name(langIdentifier), complements(langIdentifier)};
}

} // namespace zavo
