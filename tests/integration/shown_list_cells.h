#pragma once

// Every cell of the painted lists shown under a widget, with the list's
// model and delegate, for the walks that measure what a cell draws.
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"

#include <QObject>

#include <functional>

namespace zavo::testing {

struct ShownListCell
{
    ZavoDataListView *view = nullptr;
    const ZavoDataListModel *model = nullptr;
    const ZavoDataListDelegate *delegate = nullptr;
    int row = 0;
    int column = 0;

    const ZavoDataCell *cell() const { return model->cell(row, column); }
    QRect rect() const { return view->visualRect(model->index(row, column)); }
    // Whether the cell lies in the part of the list scrolled into view.
    bool inView() const { return rect().intersects(view->viewport()->rect()); }
};

// Calls `visit` for each cell of each visible list under `root`, row by row.
inline void forEachShownListCell(const QObject *root,
                                 const std::function<void(const ShownListCell &)> &visit)
{
    for (ZavoDataListView *view : root->findChildren<ZavoDataListView *>()) {
        const auto *model = qobject_cast<const ZavoDataListModel *>(view->model());
        const auto *delegate = qobject_cast<const ZavoDataListDelegate *>(view->itemDelegate());
        if (!model || !delegate || !view->isVisible())
            continue;
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                visit({view, model, delegate, r, c});
    }
}

} // namespace zavo::testing
