#include "models/configuration/configuration.h"

namespace zavo {

std::optional<Configuration> Configuration::get(const QList<Configuration> &rows, const QString &key)
{
    for (const Configuration &row : rows)
        if (row.key == key)
            return row;
    return std::nullopt;
}

} // namespace zavo
