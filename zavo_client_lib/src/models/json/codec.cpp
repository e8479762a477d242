#include "models/json/codec.h"

namespace zavo::json::detail {

QString shortTypeName(const char *qualified)
{
    const QString name = QString::fromLatin1(qualified).trimmed();
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? name : name.mid(colon + 2);
}

} // namespace zavo::json::detail
