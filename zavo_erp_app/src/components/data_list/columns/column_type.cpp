/*
 * Maps each configurable list to its settings key and to its display texts. The key is a fixed
 * string, while the label and the title go through tx with an English and a French text. A new
 * list type needs a case in each of the three switches as well as an entry in kColumnTypes.
 */
#include "components/data_list/columns/column_type.h"

#include "l10n/tx.h"

namespace zavo {

// Stored configurations are found by these strings, so they must not be translated or renamed.
QString configurationKey(ColumnType type)
{
    switch (type) {
    case ColumnType::product:
        return QStringLiteral("product.columns");
    case ColumnType::customer:
        return QStringLiteral("customer.columns");
    case ColumnType::supplier:
        return QStringLiteral("supplier.columns");
    case ColumnType::lot:
        return QStringLiteral("lot.columns");
    case ColumnType::arrivalHeader:
        return QStringLiteral("arrival_header.columns");
    case ColumnType::arrivalDetail:
        return QStringLiteral("arrival_detail.columns");
    case ColumnType::saleHeader:
        return QStringLiteral("sale_header.columns");
    case ColumnType::saleDetail:
        return QStringLiteral("sale_detail.columns");
    }
    // Reached only by a value outside the enumerators. Having no default case lets the compiler
    // warn when one is not handled.
    return {};
}

// Worded separately from columnTypeTitle: products are "Produits" here but "Articles" there, so
// the two are not interchangeable.
QString columnTypeLabel(ColumnType type)
{
    switch (type) {
    case ColumnType::product:
        return tx("Products", "Produits");
    case ColumnType::customer:
        return tx("Customers", "Clients");
    case ColumnType::supplier:
        return tx("Suppliers", "Fournisseurs");
    case ColumnType::lot:
        return tx("Lots", "Lots");
    case ColumnType::arrivalHeader:
        return tx("Arrivals", "Arrivages");
    case ColumnType::arrivalDetail:
        return tx("Arrival lines", "Lignes d'arrivage");
    case ColumnType::saleHeader:
        return tx("Sales", "Ventes");
    case ColumnType::saleDetail:
        return tx("Sale lines", "Lignes de vente");
    }
    return {};
}

QString columnTypeTitle(ColumnType type)
{
    switch (type) {
    case ColumnType::product:
        return tx("Products", "Articles");
    case ColumnType::customer:
        return tx("Customers", "Clients");
    case ColumnType::supplier:
        return tx("Suppliers", "Fournisseurs");
    case ColumnType::lot:
        return tx("Lots", "Lots");
    case ColumnType::arrivalHeader:
        return tx("Arrival Headers", "En-têtes Arrivage");
    case ColumnType::arrivalDetail:
        return tx("Arrival Details", "Détails Arrivage");
    case ColumnType::saleHeader:
        return tx("Sale Headers", "En-têtes Vente");
    case ColumnType::saleDetail:
        return tx("Sale Details", "Détails Vente");
    }
    // The fallback is visible text here, while the other two switches return an empty string.
    return QStringLiteral("N/A");
}

QString columnsSavedMessage(ColumnType type)
{
    // Both prefixes end in a space because the label is appended directly: product gives
    // "Configuration saved for Products".
    return tx("Configuration saved for ", "Configuration sauvegardée pour ")
           + columnTypeLabel(type);
}

} // namespace zavo
