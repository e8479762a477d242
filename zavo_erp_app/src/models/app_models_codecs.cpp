/*
 * Maps the parameter struct to and from JSON text. The description lists the members, the codec
 * declaration gives each its key and reading rules, and fromText and toText run the codec on a
 * whole document.
 */
#include "models/dynamic_value_list_attribute_parameter.h"
#include "models/json/codec.h"

#include <QDebug>

namespace zavo {
BOOST_DESCRIBE_STRUCT(DynamicValueListAttributeParameter,
                      (),
                      (valueList, parentLink, parentDependant, requiredParentCodes))
} // namespace zavo

// Keys and members are paired by hand here, so a new member needs an entry both in the description
// above and in this list.
ZAVO_JSON_CODEC(zavo::DynamicValueListAttributeParameter,
                on(key("value_list"), &DynamicValueListAttributeParameter::valueList),
                on(key("parent_link") | Truncate, &DynamicValueListAttributeParameter::parentLink),
                on(key("parent_dependant"), &DynamicValueListAttributeParameter::parentDependant),
                on(key("required_parent_codes") | Default,
                   &DynamicValueListAttributeParameter::requiredParentCodes))

namespace zavo {

std::optional<DynamicValueListAttributeParameter> DynamicValueListAttributeParameter::fromText(
    const QString &jsonText)
{
    try {
        // Parsing and decoding both report failure by throwing, so malformed JSON and a value of
        // the wrong shape end in the same nullopt.
        return json::decode<DynamicValueListAttributeParameter>(
            nlohmann::json::parse(jsonText.toStdString()));
    } catch (const std::exception &error) {
        qDebug().noquote() << "DynamicValueListAttributeParameter does not decode:" << error.what();
        return std::nullopt;
    }
}

QString DynamicValueListAttributeParameter::toText() const
{
    return QString::fromStdString(json::encode(*this).dump());
}

} // namespace zavo
