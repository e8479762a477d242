#include "domains/product_reply.h"

#include "domains/stock_records.h"

namespace zavo::server {

namespace {

// A named record with its own fields only.
void dropLists(json &record)
{
    for (auto &[key, value] : record.items())
        if (value.is_array())
            value = nullptr;
}

// The records `record` names, in its own fields and in the elements of its
// own lists, with their own fields only; its own fields and lists are kept.
json withBareNamedRecords(json record)
{
    for (auto &[key, value] : record.items()) {
        if (value.is_object())
            dropLists(value);
        else if (value.is_array())
            for (json &element : value)
                if (element.is_object())
                    for (auto &[member, named] : element.items())
                        if (named.is_object())
                            dropLists(named);
    }
    return record;
}

} // namespace

json lineProductReply(ServerState &state, const json &stored)
{
    return withBareNamedRecords(productReply(state, stored));
}

json lineLotReply(ServerState &state, const json &stored)
{
    return withBareNamedRecords(stock::lotReply(state, stored, false));
}

} // namespace zavo::server
