#pragma once

// The sales list a shell page shows: the page itself, or the list inside it.

#include "pages/sale/sale_list_modal.h"

#include <QWidget>

namespace zavo::testing {

inline SaleListModal *salesListIn(QWidget *page)
{
    if (!page)
        return nullptr;
    if (auto *list = dynamic_cast<SaleListModal *>(page))
        return list;
    return dynamic_cast<SaleListModal *>(page->findChild<QWidget *>(QStringLiteral("saleList")));
}

} // namespace zavo::testing
