/*
 * Describes the three remainder type records to Boost.Describe and attaches a JSON codec to each;
 * only the full record carries field policies, so that a null name or complements reads as ""
 * instead of failing.
 */
#include "models/json/codec.h"
#include "models/remainder_type/remainder_type.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(
    RemainderType,
    (),
    (id, createDate, createUser, code, name, complements, actif, daysToAdd, isFinal))
BOOST_DESCRIBE_STRUCT(RemainderTypeCreate, (), (code, name, complements, actif, daysToAdd, isFinal))
BOOST_DESCRIBE_STRUCT(RemainderTypeUpdate, (), (name, complements, actif, daysToAdd, isFinal))
} // namespace zavo

ZAVO_JSON_CODEC(
    zavo::RemainderType,
    on(Truncate, &RemainderType::id, &RemainderType::createUser, &RemainderType::daysToAdd),
    on(Default, &RemainderType::name, &RemainderType::complements))
ZAVO_JSON_CODEC(zavo::RemainderTypeCreate)
ZAVO_JSON_CODEC(zavo::RemainderTypeUpdate)
