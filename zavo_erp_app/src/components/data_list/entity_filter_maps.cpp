#include "components/data_list/entity_filter_maps.h"

#include "helpers/filter_map_codec.h"

#include <QDebug>

#include <exception>

namespace zavo {

namespace {

template<class F>
std::optional<F> filterOfMap(const QVariantMap &map, const char *name)
{
    try {
        return decodeFilterMap<F>(map);
    } catch (const std::exception &error) {
        qDebug().noquote() << "[APP] list request map for" << name << "not used:\n\t"
                           << error.what();
        return std::nullopt;
    }
}

} // namespace

QVariantMap filterMapOf(const ProductFilter &filter)
{
    return encodeFilterMap(filter, true);
}
QVariantMap filterMapOf(const CustomerFilter &filter)
{
    return encodeFilterMap(filter, true);
}
QVariantMap filterMapOf(const SupplierFilter &filter)
{
    return encodeFilterMap(filter, true);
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
