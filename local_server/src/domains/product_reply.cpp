#include "domains/product_reply.h"

namespace zavo::server {

namespace {

// A named record with its own fields only.
void dropLists(json &record)
{
    for (auto &[key, value] : record.items())
        if (value.is_array())
            value = nullptr;
}

} // namespace

json lineProductReply(ServerState &state, const json &stored)
{
    json product = productReply(state, stored);
    for (auto &[key, value] : product.items()) {
        if (value.is_object())
            dropLists(value);
        else if (value.is_array())
            for (json &element : value)
                if (element.is_object())
                    for (auto &[member, named] : element.items())
                        if (named.is_object())
                            dropLists(named);
    }
    return product;
}

} // namespace zavo::server
