#pragma once

// What the input cells of one editable grid row call: the code cell looks a
// typed code up or opens the product search, every other cell moves to the
// next or the previous cell. The grid that builds the row fills them in.
#include <QFuture>
#include <QString>

#include <functional>
#include <optional>

namespace zavo {

struct ZavoRowCallbacks
{
    // A typed code: true when it was taken (or nothing is to be done); false
    // lets the code cell open the product search with the text as its query.
    std::function<QFuture<bool>(const QString &code)> resolveCode;
    std::function<void(std::optional<QString> query)> selectProduct;
    std::function<void()> nextCell;
    std::function<void()> previousCell;
    // Tab and Shift+Tab: the neighbouring cell in the grid's traversal order,
    // across rows, without saving anything.
    std::function<void(bool forward)> tabCell;
};

} // namespace zavo
