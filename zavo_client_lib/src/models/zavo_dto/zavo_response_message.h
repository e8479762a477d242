#pragma once

#include <QString>

namespace zavo {

// One informational message of an envelope.
struct ZavoResponseMessage
{
    QString message;

    bool operator==(const ZavoResponseMessage &) const = default;
};

QString toString(const ZavoResponseMessage &value);

} // namespace zavo
