/*
 * Ties the value item structs to JSON in two layers: a Boost.Describe list of each struct's
 * members, then a codec declaration that attaches rules to single members by pointer. A new field
 * belongs in its struct's list, and also in a Truncate rule if it is a whole number that may
 * arrive as a real. ValueItem::empty stands apart and builds an item in memory without any JSON.
 */
#include "models/json/codec.h"
#include "models/json/indirect_codec.h"
#include "models/value_list/value_item.h"

namespace zavo {
// Boost.Describe needs these lists in the namespace of the structs, hence their place before the
// codecs, which stand at global scope. The empty parentheses mean no described base. A field left
// out of its list still compiles but stays invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(
    ValueItemTrad,
    (),
    (id, createDate, createUser, itemId, langIdentifier, langName, name, complements))
BOOST_DESCRIBE_STRUCT(ValueItem,
                      (),
                      (id,
                       createDate,
                       createUser,
                       code,
                       name,
                       complements,
                       actif,
                       valueItemTrads,
                       dependance,
                       dependanceId))
BOOST_DESCRIBE_STRUCT(ValueItemTradUpdate, (), (langIdentifier, name, complements, action))
BOOST_DESCRIBE_STRUCT(ValueItemCreate,
                      (),
                      (code, name, complements, dependanceId, actif, valueItemTrads))
BOOST_DESCRIBE_STRUCT(ValueItemUpdate,
                      (),
                      (valueItemId, name, complements, dependanceId, actif, valueItemTrads))
BOOST_DESCRIBE_STRUCT(ValueItemTranslationRow,
                      (),
                      (itemId, code, name, complements, tradName, tradComplements))
BOOST_DESCRIBE_STRUCT(ValueItemTranslationEntry, (), (itemId, name, complements))
BOOST_DESCRIBE_STRUCT(ValueItemTranslationSave, (), (langIdentifier, entries))

ValueItem ValueItem::empty(const QString &code, const QString &name)
{
    ValueItem item;
    item.code = code;
    item.name = name;
    // Set here so that the result does not depend on the struct's own initial value; fields other
    // than code, name and actif stay as a new ValueItem has them.
    item.actif = true;
    return item;
}
} // namespace zavo

ZAVO_JSON_CODEC(zavo::ValueItemTrad,
                on(Default | Truncate, &ValueItemTrad::id),
                on(Truncate,
                   &ValueItemTrad::createUser,
                   &ValueItemTrad::itemId,
                   &ValueItemTrad::langIdentifier),
                on(Default, &ValueItemTrad::complements))
ZAVO_JSON_CODEC(zavo::ValueItem,
                on(Default | Truncate, &ValueItem::id),
                on(Truncate, &ValueItem::createUser, &ValueItem::dependanceId),
                on(Default, &ValueItem::name, &ValueItem::complements))
ZAVO_JSON_CODEC(zavo::ValueItemTradUpdate, on(Truncate, &ValueItemTradUpdate::langIdentifier))
ZAVO_JSON_CODEC(zavo::ValueItemCreate, on(Truncate, &ValueItemCreate::dependanceId))
ZAVO_JSON_CODEC(zavo::ValueItemUpdate,
                on(Truncate, &ValueItemUpdate::valueItemId, &ValueItemUpdate::dependanceId))
ZAVO_JSON_CODEC(zavo::ValueItemTranslationRow, on(Truncate, &ValueItemTranslationRow::itemId))
ZAVO_JSON_CODEC(zavo::ValueItemTranslationEntry, on(Truncate, &ValueItemTranslationEntry::itemId))
ZAVO_JSON_CODEC(zavo::ValueItemTranslationSave,
                on(Truncate, &ValueItemTranslationSave::langIdentifier))
