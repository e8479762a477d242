#pragma once

// Role data of an editable cell: the read-only cell carries, in its payload,
// the editor the list creates when the cell is edited and the cell's place in
// the focus traversal (row index × 100 + visible column in the fast line grid).
#include "components/data_list/zavo_data_row.h"

#include <QMetaType>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace zavo {

struct ZavoCellEditor
{
    double focusOrder = 0;
    std::function<QWidget *(QWidget *parent)> createEditor;
    QVariant payload; // the read-only cell's own payload, kept for its painter
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::ZavoCellEditor)

namespace zavo {

inline std::optional<ZavoCellEditor> cellEditorOf(const ZavoDataCell &cell)
{
    if (!cell.payload.canConvert<ZavoCellEditor>()
        || cell.payload.metaType() != QMetaType::fromType<ZavoCellEditor>())
        return std::nullopt;
    return cell.payload.value<ZavoCellEditor>();
}

} // namespace zavo
