/*
 * Lists the product's supplier references and writes edits back into the edited product. The table
 * reads through references() and row(), while edit() and remove() change the list held by the
 * notifier's product and then call checkState(). The notifier's change signal reloads the table,
 * so neither method touches the rows itself. Rows are addressed by their position in the product's
 * list, which therefore has to be the order in which they are shown.
 */
#include "pages/product/product_detail_view/product_supplier_reference_view.h"

#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "notifier/product/product_detail_change_notifier.h"
#include "pages/product/product_detail_view/product_record_texts.h"
#include "pages/product/product_detail_view/product_sub_list.h"
#include "pages/product/product_detail_view/sub_page/supplier_reference_view.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/zavo_theme.h"

#include <QPointer>

namespace zavo {

ProductSupplierReferenceView::ProductSupplierReferenceView(ProductDetailChangeNotifier &notifier,
                                                           QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("productSupplierReferenceView"));
    ProductSubListParams<ProductSupplierReference> params;
    params.title = tx("Supplier references", "Références fournisseurs");
    params.objectName = QStringLiteral("productSupplierReferences");
    // The order of these columns is the order of the cells in row(); a column added or moved here
    // needs the same change there.
    params.columns
        = {subListColumn(tx("Supplier code", "Code fourn."), ZavoColumnSize::small),
           subListColumn(tx("Supplier name", "Nom fourn."), ZavoColumnSize::large),
           subListColumn(tx("Supplier ref.", "Ref fourn."), ZavoColumnSize::small),
           subListColumn(tx("Label 1", "Libellé 1"), ZavoColumnSize::large),
           subListColumn(tx("Label 2", "Libellé 2"), ZavoColumnSize::large),
           subListColumn(tx("Unit", "Unité"), ZavoColumnSize::small),
           subListColumn(tx("Rate", "Tarif"), ZavoColumnSize::small, true),
           subListColumn(tx("Min purch. QTY", "Qte min achat"), ZavoColumnSize::small, true),
           subListColumn(tx("Delivery time", "Délai livraison"), ZavoColumnSize::small, true)};
    params.read = [this] { return references(); };
    params.row = [this](const ProductSupplierReference &reference) { return row(reference); };
    params.edit = [this](std::optional<int> index) { edit(index); };
    params.remove = [this](int index) { remove(index); };
    m_list = buildProductSubList(this, params);
    // The list is the connection's context, so Qt drops the connection when the list is destroyed
    // and the lambda cannot reach a dead list.
    connect(&m_notifier, &FormChangeNotifierBase::changed, m_list, [this] { m_list->loadItems(); });
}

QList<ProductSupplierReference> ProductSupplierReferenceView::references() const
{
    const auto &product = m_notifier.object();
    // No product and a product without a reference list both read as an empty table.
    return product ? product->productSupplierReferences.value_or(QList<ProductSupplierReference>())
                   : QList<ProductSupplierReference>();
}

ZavoDataTableRow ProductSupplierReferenceView::row(const ProductSupplierReference &reference) const
{
    using ProductSheetRules::shortestDecimal;
    // The supplier is kept as raw JSON, so its code and name are extracted for display; they are
    // empty when the record is missing.
    const SupplierDisplay supplier = supplierDisplay(reference.supplier);
    ZavoDataTableRow row;
    row.cells = {supplier.code,
                 supplier.companyName,
                 reference.supplierReference,
                 reference.label1,
                 reference.label2,
                 reference.buyUnit ? reference.buyUnit->name : QString(),
                 shortestDecimal(reference.buyTariff),
                 reference.minimumOrderQuantity ? shortestDecimal(*reference.minimumOrderQuantity)
                                                : QString(),
                 reference.deliveryTime ? QString::number(*reference.deliveryTime) : QString()};
    const auto &product = m_notifier.object();
    if (product && product->defaultSupplierId == reference.supplierId)
        row.color = QColor::fromRgba(ZavoTheme::isDark() ? kDefaultRowDark : kDefaultRowLight);
    return row;
}

void ProductSupplierReferenceView::edit(std::optional<int> index)
{
    const QList<ProductSupplierReference> current = references();
    std::optional<ProductSupplierReference> given;
    // A position outside the list turns the call into a new reference: with three rows, 0 to 2
    // open an existing one, while 3 or -1 opens an empty dialog. The index is reset too, so that
    // the later write does not use it.
    if (index && *index >= 0 && *index < current.size())
        given = current[*index];
    else
        index.reset();
    const auto &product = m_notifier.object();
    auto *header = new ZavoDialogModalHeader(
        given ? tx("Update supplier reference", "Mise à jour référence fournisseur")
              : tx("New supplier reference", "Nouvelle référence fournisseur"));
    auto *view = new SupplierReferenceView(given, current, product ? product->label1 : QString());
    // The dialog answers later, so the view is held by a guarded pointer.
    QPointer<ProductSupplierReferenceView> self(this);
    DialogHelper::custom<ProductSupplierReference>(this, header, view)
        .then(this, [self, index](std::optional<ProductSupplierReference> reference) {
            if (!self || !reference)
                return;
            // The product is fetched again when the dialog answers, since a pointer or reference
            // taken before it opened may no longer hold. A cancelled dialog has already returned
            // above and changes nothing.
            Product *product = self->m_notifier.editObject();
            if (!product)
                return;
            // The reference is tied to this product here, whatever product id the dialog returned.
            reference->productId = product->id;
            if (!product->productSupplierReferences)
                product->productSupplierReferences = QList<ProductSupplierReference>();
            ProductSheetRules::putSupplierReference(*product->productSupplierReferences,
                                                    index,
                                                    *reference);
            self->m_notifier.checkState();
        });
}

void ProductSupplierReferenceView::remove(int index)
{
    Product *product = m_notifier.editObject();
    if (!product || !product->productSupplierReferences || index < 0
        || index >= product->productSupplierReferences->size())
        return;
    // Removal goes by supplier, not by position. If the list holds suppliers 7, 9 and 7, removing
    // row 0 drops both entries of supplier 7 and leaves 9. The id is copied first because
    // removeIf() moves elements while it runs.
    const qint64 supplierId = (*product->productSupplierReferences)[index].supplierId;
    product->productSupplierReferences->removeIf(
        [supplierId](const ProductSupplierReference &reference) {
            return reference.supplierId == supplierId;
        });
    m_notifier.checkState();
}

} // namespace zavo

#include "moc_product_supplier_reference_view.cpp"
