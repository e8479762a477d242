#pragma once

// The report of a generation run with failed lines: how many, then one row
// per failed line with the server's reason.
#include "models/sale/sale_remainder.h"

#include <QWidget>

namespace zavo {

class RemainderGenerationFailuresView : public QWidget
{
    Q_OBJECT
public:
    explicit RemainderGenerationFailuresView(const QList<RemainderGenerationResult> &failures,
                                             QWidget *parent = nullptr);
};

} // namespace zavo
