#pragma once

// The body of the question asked before the fast entry deletes the selected
// lines: one row per line with its code, designation and buy quantity.
#include "models/arrival/arrival_detail.h"

#include <QList>

class QWidget;

namespace zavo::arrival_fast_dialogs {

QWidget *deletionList(QWidget *context, const QList<ArrivalDetail> &lines);

} // namespace zavo::arrival_fast_dialogs
