#pragma once

#include <QString>

#include <array>

namespace zavo {

// The lists whose columns the user chooses, in the order of the column settings.
enum class ColumnType {
    product,
    customer,
    supplier,
    lot,
    arrivalHeader,
    arrivalDetail,
    saleHeader,
    saleDetail,
};

inline constexpr std::array<ColumnType, 8> kColumnTypes{
    ColumnType::product,
    ColumnType::customer,
    ColumnType::supplier,
    ColumnType::lot,
    ColumnType::arrivalHeader,
    ColumnType::arrivalDetail,
    ColumnType::saleHeader,
    ColumnType::saleDetail,
};

// The server's configuration key of the list, e.g. "product.columns".
QString configurationKey(ColumnType type);
// The list's title in the current language, as the column settings list it.
QString columnTypeTitle(ColumnType type);
// The list's name in the current language, as the settings page's save notice shows it.
QString columnTypeLabel(ColumnType type);
// The settings page's notice after saving one list's columns.
QString columnsSavedMessage(ColumnType type);

} // namespace zavo
