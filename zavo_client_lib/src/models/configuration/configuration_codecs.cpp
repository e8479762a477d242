/*
 * Lists the members of the setting and language records and attaches JSON codecs to them.
 */
#include "models/configuration/configuration.h"
#include "models/configuration/language.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(Configuration,
                      (),
                      (id, createDate, createUser, key, comment, valueComment, defaultValue, value))
BOOST_DESCRIBE_STRUCT(Language, (), (id, createDate, createUser, identifier, name))
BOOST_DESCRIBE_STRUCT(LanguageCreate, (), (name))
BOOST_DESCRIBE_STRUCT(LanguageUpdate, (), (id, name))

} // namespace zavo

// Truncate accepts a fractional id, so 12.0 is read as 12, and Default reads an absent or null
// language name as "".
ZAVO_JSON_CODEC(zavo::Configuration, on(Truncate, &zavo::Configuration::id))
ZAVO_JSON_CODEC(zavo::Language, on(Default, &zavo::Language::name))
ZAVO_JSON_CODEC(zavo::LanguageCreate)
ZAVO_JSON_CODEC(zavo::LanguageUpdate)
