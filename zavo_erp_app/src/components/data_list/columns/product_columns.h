#pragma once

#include "components/data_list/columns/zavo_column_catalogue.h"
#include "models/product/product.h"

class QWidget;

namespace zavo {

// The columns a product table can show, under the names the "product.columns"
// setting stores. Titles are the same in both languages. Columns with a fixed
// width take it in design units of the screen width.
class ProductColumns : public ZavoTableColumnCatalogue<Product>
{
public:
    using Column = ZavoTableColumnConfig<Product>;

    ProductColumns();

    static Column code(QWidget *context);
    static Column label1(QWidget *context);
    static Column label2(QWidget *context);
    static Column category(QWidget *context);
    static Column family(QWidget *context);
    static Column subFamily(QWidget *context);
    static Column brand(QWidget *context);
    static Column origin(QWidget *context);
    static Column defaultBuyUnit(QWidget *context);
    static Column defaultSellUnit(QWidget *context);
    static Column defaultSupplier(QWidget *context);
    static Column sellable(QWidget *context);
    static Column buyable(QWidget *context);
    static Column stockReal(QWidget *context);
    static Column state(QWidget *context);

    // The company name of the product's default supplier, "" without one.
    static QString defaultSupplierName(const Product &product);
    // The state chip: "Actif", "Desactivé", "Supprimé", or an empty transparent chip.
    static ZavoCellChip stateChip(const QString &state);
};

} // namespace zavo
