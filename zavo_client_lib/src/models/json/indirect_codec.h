#pragma once

// Reading and writing an Indirect<T> field: the held record with its own codec.
// Include in a codecs file after models/json/codec.h.
#include "models/json/codec.h"
#include "models/json/indirect.h"

namespace zavo::json {

template<class V>
struct ValueCodec<Indirect<V>>
{
    template<class J>
    static void read(const J &j, Indirect<V> &out, const Opt &o)
    {
        V value{};
        ValueCodec<V>::read(j, value, o);
        out = Indirect<V>(std::move(value));
    }
    static nlohmann::ordered_json write(const Indirect<V> &v, const Opt &o)
    {
        return ValueCodec<V>::write(*v, o);
    }
};

} // namespace zavo::json
