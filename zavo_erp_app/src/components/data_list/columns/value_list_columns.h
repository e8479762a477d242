#pragma once

#include "components/data_list/columns/zavo_table_column_config.h"
#include "models/value_list/value_item.h"

#include <QList>

#include <optional>

class QWidget;

namespace zavo {

// The columns of value-list tables: code, name and complements; name and
// complements show the translation of a language when one is given.
class ValueListColumns
{
public:
    ValueListColumns() = delete;

    static QList<ZavoTableColumnConfig<ValueItem>> getDefaultColumns(
        QWidget *context, std::optional<qint64> langIdentifier);
    static ZavoTableColumnConfig<ValueItem> code(QWidget *context);
    static ZavoTableColumnConfig<ValueItem> name(std::optional<qint64> langIdentifier);
    static ZavoTableColumnConfig<ValueItem> complements(std::optional<qint64> langIdentifier);

    // The item's translation in that language (0 or none: no language).
    static std::optional<ValueItemTrad> translationOf(const ValueItem &item,
                                                      std::optional<qint64> langIdentifier);
    // The name shown for a language: the translation's, "" without one; the
    // base name when no language is given.
    static QString shownName(const ValueItem &item, std::optional<qint64> langIdentifier);
    static QString shownComplements(const ValueItem &item, std::optional<qint64> langIdentifier);
};

} // namespace zavo
