#include "components/data_list/entity_filter_maps.h"

#include "models/json/json_fwd.h"

#include <QDebug>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zavo {

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson jsonOfVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QStringList: {
        OrderedJson list = OrderedJson::array();
        for (const QString &text : value.toStringList())
            list.push_back(text.toStdString());
        return list;
    }
    case QMetaType::QVariantList: {
        OrderedJson list = OrderedJson::array();
        for (const QVariant &item : value.toList())
            list.push_back(jsonOfVariant(item));
        return list;
    }
    case QMetaType::QVariantMap: {
        OrderedJson object = OrderedJson::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            object[it.key().toStdString()] = jsonOfVariant(it.value());
        return object;
    }
    default:
        return value.toString().toStdString();
    }
}

QVariant variantOfJson(const OrderedJson &value)
{
    if (value.is_null())
        return QVariant();
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return QVariant::fromValue<qint64>(value.get<qint64>());
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_array()) {
        bool texts = true;
        for (const auto &item : value)
            texts = texts && item.is_string();
        if (texts) {
            QStringList list;
            for (const auto &item : value)
                list.append(QString::fromStdString(item.get<std::string>()));
            return list;
        }
        QVariantList list;
        for (const auto &item : value)
            list.append(variantOfJson(item));
        return list;
    }
    QVariantMap map;
    for (const auto &[key, item] : value.items())
        map.insert(QString::fromStdString(key), variantOfJson(item));
    return map;
}

QVariantMap mapOfJson(const OrderedJson &object)
{
    return variantOfJson(object).toMap();
}

template<class F>
std::optional<F> filterOfMap(const QVariantMap &map, const char *name)
{
    OrderedJson object = OrderedJson::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[it.key().toStdString()] = jsonOfVariant(it.value());
    try {
        return json::decodeOrdered<F>(object);
    } catch (const std::exception &error) {
        qDebug().noquote() << "[APP] list request map for" << name << "not used:\n\t"
                           << error.what();
        return std::nullopt;
    }
}

} // namespace

QVariantMap filterMapOf(const ProductFilter &filter)
{
    return mapOfJson(json::encode(filter));
}
QVariantMap filterMapOf(const CustomerFilter &filter)
{
    return mapOfJson(json::encode(filter));
}
QVariantMap filterMapOf(const SupplierFilter &filter)
{
    return mapOfJson(json::encode(filter));
}

std::optional<ProductFilter> productFilterOf(const QVariantMap &map)
{
    return filterOfMap<ProductFilter>(map, "ProductFilter");
}
std::optional<CustomerFilter> customerFilterOf(const QVariantMap &map)
{
    return filterOfMap<CustomerFilter>(map, "CustomerFilter");
}
std::optional<SupplierFilter> supplierFilterOf(const QVariantMap &map)
{
    return filterOfMap<SupplierFilter>(map, "SupplierFilter");
}

} // namespace zavo
