#pragma once

// The column editor of a fast-entry grid: the list's column editor (when a
// listed line's cell is an input, and how the input is made) plus what the
// grid's focus rules need: the line field the input edits, and whether the
// input takes entries now (a disabled input is passed over).
#include "components/data_list/columns/zavo_table_column_config.h"

#include <QHash>
#include <QString>

#include <any>
#include <functional>
#include <memory>

namespace zavo {

class LineField;

template<class T>
struct FastGridColumnEditor : ZavoColumnEditor<T>
{
    std::function<LineField *(const std::any &lineEditorState)> field;
    // Absent: always.
    std::function<bool(const std::any &lineEditorState)> enabled;
};

// The grid's editors by column key.
template<class T>
using FastGridColumnEditors = QHash<QString, std::shared_ptr<const FastGridColumnEditor<T>>>;

// The columns, each whose key has an editor carrying it.
template<class T>
QList<ZavoTableColumnConfig<T>> withFastGridEditors(QList<ZavoTableColumnConfig<T>> columns,
                                                    const FastGridColumnEditors<T> &editors)
{
    for (auto &column : columns)
        if (const auto editor = editors.value(column.key))
            column.editor = editor;
    return columns;
}

} // namespace zavo
