/*
 * Describes the payment condition and its create and update bodies field by field, then declares a
 * JSON codec for each from which only the full record gets reading policies.
 */
#include "models/json/codec.h"
#include "models/payment_condition/payment_condition.h"

namespace zavo {
// The three lists differ on purpose: the create body has no row fields, and the update body also
// lacks code.
BOOST_DESCRIBE_STRUCT(PaymentCondition,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       name,
                       complements,
                       daysToAddBefore,
                       type,
                       daysToAddAfter,
                       valueItemTrads))
BOOST_DESCRIBE_STRUCT(
    PaymentConditionCreate,
    (),
    (code, name, complements, daysToAddBefore, type, daysToAddAfter, valueItemTrads))
BOOST_DESCRIBE_STRUCT(PaymentConditionUpdate,
                      (),
                      (name, complements, daysToAddBefore, type, daysToAddAfter, valueItemTrads))
} // namespace zavo

// createUser is optional and takes Truncate alone, without Default; code, createDate and
// valueItemTrads are under no policy.
ZAVO_JSON_CODEC(
    zavo::PaymentCondition,
    on(Default | Truncate,
       &PaymentCondition::id,
       &PaymentCondition::daysToAddBefore,
       &PaymentCondition::daysToAddAfter),
    on(Truncate, &PaymentCondition::createUser),
    on(Default, &PaymentCondition::name, &PaymentCondition::complements, &PaymentCondition::type))
ZAVO_JSON_CODEC(zavo::PaymentConditionCreate)
ZAVO_JSON_CODEC(zavo::PaymentConditionUpdate)
