#pragma once

#include <QByteArray>
#include <QString>

namespace zavo {

// A JSON value kept as its compact text, for parts of a record whose shape
// this client does not interpret. Written back as the same JSON value.
struct RawJson
{
    QByteArray text; // compact JSON text; empty is never stored by the reader

    bool operator==(const RawJson &) const = default;
};

inline QString toString(const RawJson &value)
{
    return QString::fromUtf8(value.text);
}

} // namespace zavo
