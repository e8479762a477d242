#pragma once

// What the arrival lines tab asks of the shared arrival line rules: a line
// made from a product, the traceability questions before a line is received,
// and the confirmation and deletion of several lines in one batch.
#include "models/arrival/arrival_detail.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

class ArrivalDetailChangeNotifier;
struct Product;
struct Warehouse;

namespace arrival_line_actions {

// A new line (id 0) of the open document for the product: its labels,
// decimals and packaging, status "Q" on a quote and "N" otherwise, and the
// only warehouse when there is one.
ArrivalDetail lineFromProduct(const ArrivalDetailChangeNotifier &notifier,
                              const Product &product,
                              qint64 defaultWarehouseId = 0);

// The warehouse a new line goes to when its product names none: the user's
// own warehouse, else the first one; 0 without any.
qint64 defaultWarehouseId(const QList<Warehouse> &warehouses);

// Before a line is saved with `status`: false when the user gave up.
QFuture<bool> checkBeforeSave(QWidget *context, ArrivalDetail &line, const QString &status);

// One request per line in turn behind the progress dialog; true when every
// line went through. Each confirmed line keeps its stored net weight, its
// tare and its free flag.
QFuture<bool> confirmLines(QWidget *context, const QList<ArrivalDetail> &lines);
QFuture<bool> deleteLines(QWidget *context, const QList<ArrivalDetail> &lines);

// The product list in a dialog titled `title`, searched for `query` from its
// first page and restricted to the document's supplier; completes with the
// chosen product, or none when the dialog was left.
QFuture<std::optional<Product>> pickProduct(QWidget *context,
                                            const ArrivalDetailChangeNotifier &notifier,
                                            const QString &query,
                                            const QString &title);

} // namespace arrival_line_actions

} // namespace zavo
