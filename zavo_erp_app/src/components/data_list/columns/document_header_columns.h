#pragma once

// The columns the sales and purchase document lists share (number, dates,
// delivery address, invoice, totals, status, type, origin, analysis), each
// under the key its domain gives. Defined and instantiated for both header
// types in document_header_columns.cpp.
#include "components/data_list/columns/zavo_table_column_config.h"

#include <QString>

#include <functional>
#include <optional>

namespace zavo {

template<class Header>
class DocumentHeaderColumnSet
{
public:
    using Column = ZavoTableColumnConfig<Header>;
    using Cell = std::function<ZavoDataCell(const Header &)>;
    using Amount = std::function<std::optional<double>(const Header &)>;

    static Column column(const QString &key,
                         const QString &label,
                         std::optional<ZavoColumnSize> size,
                         std::optional<double> width,
                         std::optional<const char *> sortKey,
                         Cell cell);
    // The field in semi-bold.
    static Column text(const QString &key,
                       const char *label,
                       ZavoColumnSize size,
                       std::optional<const char *> sortKey,
                       std::optional<QString> Header::*field);
    static Column text(const QString &key,
                       const char *label,
                       ZavoColumnSize size,
                       std::optional<const char *> sortKey,
                       QString Header::*field);
    // Right-aligned; empty when the value is missing.
    static Column amount(const QString &key, const char *label, const char *sortKey, Amount value);

    static Column code(const QString &key, QWidget *context);
    static Column orderReference(const QString &key, std::optional<const char *> sortKey);
    static Column deliveryDate(const QString &key, QWidget *context);
    static Column deliveryAddress1(const QString &key);
    static Column deliveryCity(const QString &key);
    static Column deliveryZipCode(const QString &key);
    static Column invoice(const QString &key,
                          std::optional<ZavoColumnSize> size,
                          std::optional<double> width);
    static Column invoiceDate(const QString &key);
    static Column totalTTC(const QString &key);
    static Column invoiceTotalTTC(const QString &key);
    static Column status(const QString &key, QWidget *context);
    static Column type(const QString &key, QWidget *context);
    static Column source(const QString &key, QWidget *context);
    static Column aiAnalysis(const QString &key, QWidget *context);
};

} // namespace zavo
