#pragma once

#include <string>
#include <vector>

namespace zavo::test {

// The keys of a JSON object in the order it holds them.
template<class Json>
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

} // namespace zavo::test
