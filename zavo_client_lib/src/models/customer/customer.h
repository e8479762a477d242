#pragma once

#include <QString>

namespace zavo {

struct Customer
{
    QString code;

    bool operator==(const Customer &) const = default;
};

QString toString(const Customer &value);

} // namespace zavo
