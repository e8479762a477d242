#pragma once

// Reading answers whose member order carries meaning (the groups and rows of
// statistics): the sorted parse of zavo_response_dto_json.h would lose it.
#include <QByteArrayView>

#include <nlohmann/json.hpp>

namespace zavo::json {

// As parse (same limits, same errors), keeping the members of every object
// in the order of the text.
nlohmann::ordered_json parseOrdered(QByteArrayView text);

} // namespace zavo::json
