#pragma once
// What the sale editor page hands to its line views: re-reading the document,
// printing it and billing it directly. Each completes when its work is over.
#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

namespace zavo {

struct SaleDocumentCallbacks
{
    std::function<QFuture<void>()> reload;
    // The optional status letter chooses the document kind ("Q", "C", "O", "P").
    std::function<QFuture<void>(std::optional<QString> status)> print;
    std::function<QFuture<void>()> invoiceAndPrint;
};

} // namespace zavo
