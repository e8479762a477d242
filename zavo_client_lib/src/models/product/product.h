#pragma once

#include <QString>

namespace zavo {

struct Product
{
    QString code;

    bool operator==(const Product &) const = default;
};

QString toString(const Product &value);

} // namespace zavo
