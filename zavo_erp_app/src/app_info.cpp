#include "app_info.h"

namespace zavo::app {

QString applicationTitle() { return QStringLiteral("Zavo ERP"); }

} // namespace zavo::app
