#pragma once

// The text of a page of `count` units as the server sends it, for the tests and
// benchmarks of pages decoded on several threads (about 105 bytes a unit).
#include <QByteArray>

namespace zavo::testing {

inline QByteArray pageOfUnits(int count)
{
    QByteArray list;
    for (int i = 1; i <= count; ++i) {
        if (i > 1)
            list += ",\n  ";
        list += R"({"id": )" + QByteArray::number(i) + R"(, "code": "U)" + QByteArray::number(i)
                + R"(", "name": "Kilogramme de la caisse )" + QByteArray::number(i)
                + R"(", "actif": true, "baseUnit": "W"})";
    }
    return R"({"response": {"totalListCount": )" + QByteArray::number(count) + R"(, "dataList": [)"
           + list + R"(]}, "information": null, "error": null})";
}

} // namespace zavo::testing
