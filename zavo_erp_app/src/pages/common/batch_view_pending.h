#pragma once

#include <QString>

class QWidget;

namespace zavo {

// What a home tile shows while its batch screen is not part of this build.
QWidget *pendingBatchView(const QString &name);

} // namespace zavo
