#include "models/json/codec.h"
#include "models/product/product.h"
#include "models/product/product_attribute_model.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(Product, (), (code))
BOOST_DESCRIBE_STRUCT(ProductAttributeModel, (),
                      (id, createDate, createUser, code, name, internal, isProductDefinition, productAttributes))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::Product, all(Default))
ZAVO_JSON_CODEC(zavo::ProductAttributeModel,
    on(Truncate, &ProductAttributeModel::id, &ProductAttributeModel::createUser))
