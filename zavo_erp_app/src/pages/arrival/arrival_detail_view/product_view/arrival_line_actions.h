#pragma once

// What the arrival lines tab asks of the shared arrival line rules: a line
// made from a product, the traceability questions before a line is received,
// and the confirmation and deletion of several lines in one batch.
#include "models/arrival/arrival_detail.h"

#include <QFuture>
#include <QList>
#include <QString>

class QWidget;

namespace zavo {

class ArrivalDetailChangeNotifier;
struct Product;

namespace arrival_line_actions {

// A new line (id 0) of the open document for the product: its labels,
// decimals and packaging, status "Q" on a quote and "N" otherwise, and the
// only warehouse when there is one.
ArrivalDetail lineFromProduct(const ArrivalDetailChangeNotifier &notifier,
                              const Product &product,
                              qint64 defaultWarehouseId = 0);

// Before a line is saved with `status`: false when the user gave up.
QFuture<bool> checkBeforeSave(QWidget *context, ArrivalDetail &line, const QString &status);

// One request per line in turn behind the progress dialog; true when every
// line went through. Each confirmed line keeps its stored net weight, its
// tare and its free flag.
QFuture<bool> confirmLines(QWidget *context, const QList<ArrivalDetail> &lines);
QFuture<bool> deleteLines(QWidget *context, const QList<ArrivalDetail> &lines);

} // namespace arrival_line_actions

} // namespace zavo
