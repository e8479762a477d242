/*
 * Builds the columns a product list can show and registers them by name, with a default selection,
 * in the catalogue's constructor. Each builder goes through productColumn, then adds a fixed width
 * or alignment where the column has one. Cell functions run later with the row's product and the
 * widget the table passes in, which the yes/no cells need. Optional values become empty text on
 * the way, and two helpers do the less direct work: one reads the supplier's name out of JSON, the
 * other maps a state code to a chip.
 */
#include "components/data_list/columns/product_columns.h"

#include "components/data_list/columns/entity_column_cells.h"
#include "extensions/scale.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zavo {

namespace {

using Column = ProductColumns::Column;

// Fills the parts common to the product columns. Fixed width and alignment are not parameters, so
// builders that need them set them on the result.
Column productColumn(const char *key,
                     const char *label,
                     ZavoColumnSize size,
                     std::optional<QString> sortKey,
                     std::function<ZavoDataCell(QWidget *, const Product &)> cell)
{
    Column column;
    column.key = QString::fromLatin1(key);
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.sortKey = std::move(sortKey);
    // Passes the widget on to the cell function, since some cells are built from it. The function
    // is moved in, so the column does not depend on this call's arguments staying alive.
    column.cellBuilder = [cell = std::move(cell)](QWidget *context,
                                                  const SelectionItem<Product> &row) {
        return cell(context, row.item);
    };
    return column;
}

// Gives an empty string for a product without the item, so the column lambdas need no test of
// their own.
QString itemName(const std::optional<ValueItem> &item)
{
    return item ? item->name : QString();
}

QString unitName(const std::optional<Unit> &unit)
{
    return unit ? unit->name : QString();
}

ZavoDataCell textOf(QString value)
{
    return entity_cells::text(value);
}

// Scales a width given in design units for the widget. It runs while the column is built, so the
// result is fixed until the column is built again.
double designWidth(QWidget *context, double units)
{
    return Scale::of(context).sw(units);
}

} // namespace

Column ProductColumns::code(QWidget *context)
{
    Column column = productColumn("prd-code",
                                  "Code",
                                  ZavoColumnSize::small,
                                  QStringLiteral("code"),
                                  [](QWidget *, const Product &p) { return textOf(p.code); });
    // Set after the common part and alongside the small size class, which stays on the column.
    column.fixedWidth = designWidth(context, 100);
    return column;
}

// The widget is unused, but keeping the parameter gives all builders one signature, so the
// constructor can list them by address.
Column ProductColumns::label1(QWidget *)
{
    return productColumn("prd-label1",
                         "Désignation",
                         ZavoColumnSize::large,
                         QStringLiteral("label1"),
                         [](QWidget *, const Product &p) { return textOf(p.label1); });
}

Column ProductColumns::label2(QWidget *)
{
    return productColumn("prd-label2",
                         "Sous-désignation",
                         ZavoColumnSize::large,
                         QStringLiteral("label2"),
                         [](QWidget *, const Product &p) { return textOf(p.label2); });
}

Column ProductColumns::category(QWidget *)
{
    return productColumn("prd-category",
                         "Catégorie",
                         ZavoColumnSize::medium,
                         QStringLiteral("category_name"),
                         [](QWidget *, const Product &p) { return textOf(itemName(p.category)); });
}

Column ProductColumns::family(QWidget *)
{
    return productColumn("prd-family",
                         "Famille",
                         ZavoColumnSize::medium,
                         QStringLiteral("family_name"),
                         [](QWidget *, const Product &p) { return textOf(itemName(p.family)); });
}

// Has no sort key, unlike the category and family columns, which otherwise follow the same
// pattern.
Column ProductColumns::subFamily(QWidget *)
{
    return productColumn("prd-sub_family",
                         "Sous-famille",
                         ZavoColumnSize::medium,
                         std::nullopt,
                         [](QWidget *, const Product &p) { return textOf(itemName(p.subFamily)); });
}

Column ProductColumns::brand(QWidget *)
{
    return productColumn("prd-brand",
                         "Marque",
                         ZavoColumnSize::medium,
                         QStringLiteral("brand_name"),
                         [](QWidget *, const Product &p) { return textOf(itemName(p.brand)); });
}

Column ProductColumns::origin(QWidget *)
{
    return productColumn("prd-origin",
                         "Origine",
                         ZavoColumnSize::medium,
                         QStringLiteral("origin_name"),
                         [](QWidget *, const Product &p) { return textOf(itemName(p.origin)); });
}

Column ProductColumns::defaultBuyUnit(QWidget *)
{
    return productColumn("prd-default_buy_unit",
                         "Unité Achat",
                         ZavoColumnSize::small,
                         std::nullopt,
                         [](QWidget *, const Product &p) {
                             // The unit is optional, and a product without one gets an empty cell.
                             return textOf(unitName(p.defaultBuyUnit));
                         });
}

Column ProductColumns::defaultSellUnit(QWidget *context)
{
    Column column = productColumn("prd-default_sell_unit",
                                  "Un Vente",
                                  ZavoColumnSize::small,
                                  std::nullopt,
                                  [](QWidget *, const Product &p) {
                                      return textOf(unitName(p.defaultSellUnit));
                                  });
    column.fixedWidth = designWidth(context, 100);
    return column;
}

Column ProductColumns::defaultSupplier(QWidget *)
{
    // Sorted by the supplier's code while it shows the company name.
    return productColumn("prd-default_supplier",
                         "Four. Principal",
                         ZavoColumnSize::medium,
                         QStringLiteral("default_supplier_code"),
                         [](QWidget *, const Product &p) { return textOf(defaultSupplierName(p)); });
}

// Has no sort key, whereas the matching column for buyable products has one.
Column ProductColumns::sellable(QWidget *)
{
    return productColumn("prd-sellable",
                         "Vendable",
                         ZavoColumnSize::small,
                         std::nullopt,
                         [](QWidget *context, const Product &p) {
                             // This context is the widget passed when the cell is built, not the
                             // one given to the builder, which is left unnamed and unused.
                             return entity_cells::yesNo(context, p.sellable);
                         });
}

Column ProductColumns::buyable(QWidget *)
{
    return productColumn("prd-buyable",
                         "Achetable",
                         ZavoColumnSize::small,
                         QStringLiteral("buyable"),
                         [](QWidget *context, const Product &p) {
                             return entity_cells::yesNo(context, p.buyable);
                         });
}

Column ProductColumns::stockReal(QWidget *context)
{
    Column column = productColumn("prd-stock_real",
                                  "Stock Réel",
                                  ZavoColumnSize::small,
                                  std::nullopt,
                                  [](QWidget *, const Product &p) {
                                      // An absent stock gives an empty cell, while a stock of zero
                                      // shows "0.00", so unknown and none remain distinct.
                                      ZavoDataCell cell = textOf(
                                          p.stockReal ? QString::number(*p.stockReal, 'f', 2)
                                                      : QString());
                                      cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
                                      return cell;
                                  });
    column.fixedWidth = designWidth(context, 100);
    // The column gets the same alignment as its cells; a change to one should be made to the other
    // to keep them in line.
    column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

Column ProductColumns::state(QWidget *context)
{
    Column column = productColumn("prd-state",
                                  "État",
                                  ZavoColumnSize::small,
                                  std::nullopt,
                                  [](QWidget *, const Product &p) {
                                      ZavoDataCell cell;
                                      // The cell carries a chip and no text of its own. The chip
                                      // is set for any state, even one that is not recognised.
                                      cell.chip = stateChip(p.state);
                                      return cell;
                                  });
    column.fixedWidth = designWidth(context, 75);
    return column;
}

// Reads the company name from the supplier, which the product holds as JSON text:
// {"companyName":"Exemple"} gives "Exemple". The text is parsed on each call, so each cell built
// for this column costs one parse.
QString ProductColumns::defaultSupplierName(const Product &product)
{
    if (!product.defaultSupplier)
        return QString();
    const QJsonDocument document = QJsonDocument::fromJson(product.defaultSupplier->text);
    // Text that is not valid JSON yields a null document, for which isObject() is false. A missing
    // key or a value that is not a string makes toString() return an empty string. Every such case
    // therefore ends in an empty cell, with no error raised.
    return document.isObject() ? document.object().value(QStringLiteral("companyName")).toString()
                               : QString();
}

// Maps the state code to a label and a colour. Codes are compared as whole strings, so "01" does
// not match "1". The style is tinted in every case.
ZavoCellChip ProductColumns::stateChip(const QString &state)
{
    ZavoCellChip chip;
    chip.style = ZavoChipStyle::tinted;
    if (state == QLatin1String("1")) {
        chip.text = QStringLiteral("Actif");
        chip.color = QColor::fromRgba(0xFF00B243);
    } else if (state == QLatin1String("2")) {
        chip.text = QStringLiteral("Desactivé");
        chip.color = QColor::fromRgba(0xFFFECACA);
    } else if (state == QLatin1String("0")) {
        chip.text = QStringLiteral("Supprimé");
        chip.color = QColor::fromRgba(0xFFE40F0F);
    } else {
        // An unknown code leaves the label empty and makes the colour transparent, so nothing of
        // the code itself is shown. The lot list does the opposite and prints an unknown state as
        // it is.
        chip.color = Qt::transparent;
    }
    return chip;
}

// The first list pairs each catalogue name with its builder, and the second names the columns of
// the default selection. Both use catalogue names, not column keys: "subFamily" stands for the key
// "prd-sub_family". Each default name also appears in the first list, so renaming an entry means
// changing both.
ProductColumns::ProductColumns()
    : ZavoTableColumnCatalogue<Product>(
        {
            {QStringLiteral("code"), &ProductColumns::code},
            {QStringLiteral("label1"), &ProductColumns::label1},
            {QStringLiteral("label2"), &ProductColumns::label2},
            {QStringLiteral("category"), &ProductColumns::category},
            {QStringLiteral("family"), &ProductColumns::family},
            {QStringLiteral("subFamily"), &ProductColumns::subFamily},
            {QStringLiteral("brand"), &ProductColumns::brand},
            {QStringLiteral("origin"), &ProductColumns::origin},
            {QStringLiteral("defaultBuyUnit"), &ProductColumns::defaultBuyUnit},
            {QStringLiteral("defaultSellUnit"), &ProductColumns::defaultSellUnit},
            {QStringLiteral("defaultSupplier"), &ProductColumns::defaultSupplier},
            {QStringLiteral("sellable"), &ProductColumns::sellable},
            {QStringLiteral("buyable"), &ProductColumns::buyable},
            {QStringLiteral("stockReal"), &ProductColumns::stockReal},
            {QStringLiteral("state"), &ProductColumns::state},
        },
        {QStringLiteral("code"),
         QStringLiteral("label1"),
         QStringLiteral("category"),
         QStringLiteral("family"),
         QStringLiteral("defaultSellUnit"),
         QStringLiteral("sellable"),
         QStringLiteral("stockReal"),
         QStringLiteral("state")})
{}

} // namespace zavo
