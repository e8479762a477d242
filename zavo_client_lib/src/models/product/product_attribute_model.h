#pragma once

#include "models/json/raw_json.h"
#include "models/json/zavo_date_time.h"

#include <QString>

#include <optional>

namespace zavo {

// One product attribute module (a group of dynamic product attributes).
struct ProductAttributeModel
{
    qint64 id = 0;
    std::optional<ZavoDateTime> createDate;
    std::optional<qint64> createUser;
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<bool> internal;
    std::optional<bool> isProductDefinition;
    // The module's attribute definitions, kept as sent until they get a record.
    std::optional<RawJson> productAttributes;

    bool operator==(const ProductAttributeModel &) const = default;
};

QString toString(const ProductAttributeModel &value);

} // namespace zavo
