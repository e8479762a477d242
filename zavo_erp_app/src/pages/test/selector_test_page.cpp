/*
 * Builds a form in which each row holds a title, a record field and a label with what that field
 * last reported. The constructor creates the fields with callbacks that turn the chosen record
 * into a short text and pass it to report() under the row's name. addRow() files the field and its
 * label under that same name, so the name in a callback must match the one given to addRow(), or
 * the text reaches no label. report() also counts the calls, which tells a field that reported the
 * same record twice from one that reported once.
 */
#include "pages/test/selector_test_page.h"

#include "components/selectors/zavo_customer_selector.h"
#include "components/selectors/zavo_document_selectors.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/zavo_warehouse_selector.h"
#include "l10n/tx.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Stands for "no record": a label starts with it, and goes back to it when a field reports an
// empty choice.
const QString kNone = QStringLiteral("—");

// Callers name T explicitly, as in shownOr<Product>(...), because a lambda is not a std::function
// and T could not be deduced from it. `text` runs only when there is a record, so the lambdas may
// read its members without a check.
template<class T>
QString shownOr(const std::optional<T> &record, const std::function<QString(const T &)> &text)
{
    return record ? text(*record) : kNone;
}

} // namespace

// The callbacks capture `this` and run later, when a field reports, so they find their label by
// name through report() instead of holding a pointer to it. The grid is created without a parent
// and gets its owner when it is set on `form`.
SelectorTestPage::SelectorTestPage(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("SelectorTestPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    auto *title = new QLabel(tx("Record fields", "Champs d'enregistrement"), this);
    title->setObjectName(QStringLiteral("selectorTestTitle"));
    QFont big = title->font();
    // Scales whatever size the label's own font has: 10 points become 14.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setWeight(QFont::DemiBold);
    title->setFont(big);
    column->addWidget(title);
    auto *form = new QWidget(this);
    form->setMaximumWidth(1200);
    form->setLayout(m_grid);
    column->addWidget(form);
    // The stretch takes the spare height, so the form stays at the top and its rows are not pulled
    // apart.
    column->addStretch(1);
    // Columns 1 and 2 share the spare width two to three, so the reported text gets more room than
    // the field. Column 0 has no stretch and keeps to the width its titles need.
    m_grid->setColumnStretch(1, 2);
    m_grid->setColumnStretch(2, 3);
    m_grid->setHorizontalSpacing(16);

    // Reports one optional record: code "P1" with label "Bolt" shows as "P1 – Bolt", and an empty
    // choice shows as the dash.
    auto *product = new ZavoProductSelector({.showLabel = true},
                                            [this](const std::optional<Product> &p) {
                                                report("product",
                                                       shownOr<Product>(p, [](const Product &r) {
                                                           return r.code + " – " + r.label1;
                                                       }));
                                            });
    addRow("product", tx("Product", "Article"), product);

    // With multiple selection the answer is a list, so the single-record callback is left empty
    // and the one for several is set afterwards.
    auto *products = new ZavoProductSelector({.showTitle = false, .multipleSelection = true}, {});
    products->setOnMultipleSelect([this](const QList<Product> &list) {
        QStringList codes;
        for (const Product &p : list)
            codes << p.code;
        // Two products with codes A1 and B2 show as "A1, B2". An empty list would join to an empty
        // text and leave the label blank, hence the dash.
        report("products", codes.isEmpty() ? kNone : codes.join(", "));
    });
    addRow("products", tx("Products (several)", "Articles (plusieurs)"), products);

    addRow("supplier",
           tx("Supplier", "Fournisseur"),
           new ZavoSupplierSelector({.showLabel = true}, [this](const std::optional<Supplier> &s) {
               report("supplier", shownOr<Supplier>(s, [](const Supplier &r) {
                          return r.code + " – " + r.companyName;
                      }));
           }));
    addRow("customer",
           tx("Customer", "Client"),
           new ZavoCustomerSelector({}, [this](const std::optional<Customer> &c) {
               report("customer", shownOr<Customer>(c, [](const Customer &r) {
                          return r.code + " – " + r.companyName;
                      }));
           }));
    addRow("sale",
           tx("Sales document", "Document de vente"),
           new ZavoSaleSelector({}, [this](const std::optional<SaleHeader> &d) {
               report("sale", shownOr<SaleHeader>(d, [](const SaleHeader &r) { return r.header; }));
           }));
    addRow("saleInvoice",
           tx("Sales invoice", "Facture de vente"),
           new ZavoSaleInvoiceSelector({}, [this](const std::optional<SaleInvoice> &d) {
               report("saleInvoice", shownOr<SaleInvoice>(d, [](const SaleInvoice &r) {
                          return r.invoiceReference;
                      }));
           }));
    addRow("arrival",
           tx("Purchase document", "Document d'achat"),
           new ZavoArrivalSelector({}, [this](const std::optional<ArrivalHeader> &d) {
               report("arrival",
                      shownOr<ArrivalHeader>(d, [](const ArrivalHeader &r) { return r.header; }));
           }));
    addRow("arrivalInvoice",
           tx("Supplier invoice", "Facture fournisseur"),
           new ZavoArrivalInvoiceSelector({}, [this](const std::optional<ArrivalInvoice> &d) {
               report("arrivalInvoice", shownOr<ArrivalInvoice>(d, [](const ArrivalInvoice &r) {
                          return r.invoiceReference;
                      }));
           }));

    // The lot field gets its callback through a setter after it is built, so the pointer is needed
    // here before addRow() takes the field.
    auto *lot = new ZavoLotSelector({});
    lot->setOnLotChanged([this](const std::optional<Lot> &l) {
        report("lot", shownOr<Lot>(l, [](const Lot &r) { return r.lotCode + " – " + r.label1; }));
    });
    addRow("lot", QStringLiteral("Lot"), lot);

    auto *lotWithWarehouse = new ZavoLotSelector(
        {.withWarehouse = true, .distinctWarehouse = false});
    // This callback gets a lot itself and not an optional, so there is no dash case. Lot L1 with
    // warehouse 3 reads "L1 in warehouse 3", followed by ", replacing the product" when `replace`
    // is set.
    lotWithWarehouse->setOnLotAndWarehouseSelected(
        [this](const Lot &l, qint64 warehouse, bool replace) {
            report("lotWithWarehouse",
                   l.lotCode + tx(" in warehouse ", " dans l'entrepôt ") + QString::number(warehouse)
                       + (replace ? tx(", replacing the product", ", en remplaçant l'article")
                                  : QString()));
        });
    addRow("lotWithWarehouse", tx("Lot and warehouse", "Lot et entrepôt"), lotWithWarehouse);

    // The callback receives a plain Warehouse, so this row goes back to the dash by no path of its
    // own once it has shown a warehouse.
    addRow("warehouse",
           tx("Warehouse", "Entrepôt"),
           new ZavoWarehouseSelector(
               [this](const Warehouse &w) { report("warehouse", w.code + " – " + w.name); }, {}));
}

// Adds one row at the bottom of the grid and files its field and label under `name`. The name must
// be new: a second row with the same one would take over both hash entries, and the first row's
// label would no longer be updated.
void SelectorTestPage::addRow(const QString &name, const QString &title, QWidget *selector)
{
    // An empty QGridLayout already counts one row, so the first field lands in row 1 and row 0
    // stays empty without taking height.
    const int row = m_grid->rowCount();
    auto *label = new QLabel(title, this);
    auto *result = new QLabel(kNone, this);
    // The prefixes keep the two object names of a row apart: "lot" gives "result_lot" and
    // "selector_lot", so either widget can be found by name.
    result->setObjectName(QStringLiteral("result_") + name);
    // The fields were created without a parent. The grid belongs to `form`, so adding them below
    // moves them, like the two labels, from the page to `form`.
    selector->setParent(this);
    selector->setObjectName(QStringLiteral("selector_") + name);
    m_grid->addWidget(label, row, 0);
    m_grid->addWidget(selector, row, 1);
    m_grid->addWidget(result, row, 2);
    m_selectors.insert(name, selector);
    m_results.insert(name, result);
}

void SelectorTestPage::report(const QString &name, const QString &text)
{
    // operator[] creates a missing entry with 0, so the first report makes the count 1. The count
    // goes up even when no label is found.
    m_reports[name] += 1;
    // A field that reports while it is still being built does so before addRow() has filed its
    // label. value() then gives null, and the text is dropped.
    if (QLabel *result = m_results.value(name))
        result->setText(text);
}

} // namespace zavo

#include "moc_selector_test_page.cpp"
