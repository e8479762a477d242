/*
 * Describes the translation grid's search filter, its rows and the batch that saves it, then
 * attaches the JSON rules to each type.
 */
#include "models/json/codec.h"
#include "models/product/product_translation.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(ProductTranslationFilter,
                      (),
                      (page, take, langIdentifier, search, categoryIds, familyIds, onlyUntranslated))
BOOST_DESCRIBE_STRUCT(
    ProductTranslationRow,
    (),
    (productId, code, label1, label2, description, tradLabel1, tradLabel2, tradDescription))
BOOST_DESCRIBE_STRUCT(ProductTranslationEntry, (), (productId, label1, label2, description))
BOOST_DESCRIBE_STRUCT(ProductTranslationSave, (), (langIdentifier, entries))
} // namespace zavo

// Six members have their key fixed here, so renaming them in C++ leaves the request body
// unchanged; `search` has no key of its own. The langIdentifier of ProductTranslationSave has no
// override either, so do not assume that both bodies spell it alike.
ZAVO_JSON_CODEC(zavo::ProductTranslationFilter,
                all(Truncate),
                on(key("_Page"), &ProductTranslationFilter::page),
                on(key("_Take"), &ProductTranslationFilter::take),
                on(key("lang_identifier"), &ProductTranslationFilter::langIdentifier),
                on(key("category_ids"), &ProductTranslationFilter::categoryIds),
                on(key("family_ids"), &ProductTranslationFilter::familyIds),
                on(key("only_untranslated"), &ProductTranslationFilter::onlyUntranslated))
ZAVO_JSON_CODEC(zavo::ProductTranslationRow, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProductTranslationEntry, all(Truncate))
ZAVO_JSON_CODEC(zavo::ProductTranslationSave, all(Truncate))
