#pragma once

#include <QString>

namespace zavo {

// Version of the client package, sent with every request.
QString packageVersion();

} // namespace zavo
