/*
 * Lists the product's barcodes and turns additions, changes and removals into edits of the product
 * held by the notifier. The list pulls its rows through a callback that reads the notifier, and
 * loads them again on each changed signal. Both edit paths follow the same order: get the editable
 * product, change its barcode list, then call checkState on the notifier. The dialog answers
 * later, so its result is handled in a continuation that looks everything up again.
 */
#include "pages/product/product_detail_view/product_barcode_view.h"

#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "notifier/product/product_detail_change_notifier.h"
#include "pages/product/product_detail_view/product_sub_list.h"
#include "pages/product/product_detail_view/sub_page/barcode_view.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QPointer>

namespace zavo {

ProductBarcodeView::ProductBarcodeView(ProductDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    setObjectName(QStringLiteral("productBarcodeView"));
    ProductSubListParams<ProductBarcode> params;
    params.title = tx("Barcodes", "Codes-barres");
    params.objectName = QStringLiteral("productBarcodes");
    params.columns = {subListColumn(tx("Barcode", "Code-barres"), ZavoColumnSize::large),
                      subListColumn(tx("Label", "Libellé"), ZavoColumnSize::large),
                      subListColumn(QStringLiteral("Type"), ZavoColumnSize::small)};
    params.read = [this] { return barcodes(); };
    // Cells must stay in the order of the columns above. An absent identifier or label gives an
    // empty cell.
    params.row = [](const ProductBarcode &barcode) {
        ZavoDataTableRow row;
        row.cells = {barcode.identifier.value_or(QString()),
                     barcode.label1.value_or(QString()),
                     barcode.barcodeType};
        return row;
    };
    params.edit = [this](std::optional<int> index) { edit(index); };
    params.remove = [this](int index) { remove(index); };
    m_list = buildProductSubList(this, params);
    // The list is the context object, so the connection ends with it and the lambda cannot run on
    // a deleted list.
    connect(&m_notifier, &FormChangeNotifierBase::changed, m_list, [this] { m_list->loadItems(); });
}

// Returns a copy. No product and a product without a barcode list both read as an empty list.
QList<ProductBarcode> ProductBarcodeView::barcodes() const
{
    const auto &product = m_notifier.object();
    return product ? product->productBarcodes.value_or(QList<ProductBarcode>())
                   : QList<ProductBarcode>();
}

void ProductBarcodeView::edit(std::optional<int> index)
{
    const QList<ProductBarcode> current = barcodes();
    std::optional<ProductBarcode> given;
    // A position outside the list is dropped, so the dialog opens for a new barcode. With two
    // barcodes, index 2 fails the test 2 < 2: given stays empty and index is reset before the
    // continuation captures it.
    if (index && *index >= 0 && *index < current.size())
        given = current[*index];
    else
        index.reset();
    auto *header = new ZavoDialogModalHeader(given ? tx("Update barcode", "Mise à jour code-barres")
                                                   : tx("New barcode", "Nouveau code-barres"));
    QPointer<ProductBarcodeView> self(this);
    DialogHelper::custom<ProductBarcode>(this, header, new BarcodeView(given))
        .then(this, [self, index](std::optional<ProductBarcode> barcode) {
            if (!self || !barcode)
                return;
            // The product is fetched only now, since the one shown when the dialog opened may have
            // been replaced meanwhile.
            Product *product = self->m_notifier.editObject();
            if (!product)
                return;
            barcode->productId = product->id;
            // The list is optional and must exist before it is dereferenced below.
            if (!product->productBarcodes)
                product->productBarcodes = QList<ProductBarcode>();
            ProductSheetRules::putBarcode(*product->productBarcodes, index, *barcode);
            self->m_notifier.checkState();
        });
}

void ProductBarcodeView::remove(int index)
{
    Product *product = m_notifier.editObject();
    // The bounds test must come before removeAt, which requires a valid position.
    if (!product || !product->productBarcodes || index < 0
        || index >= product->productBarcodes->size())
        return;
    product->productBarcodes->removeAt(index);
    m_notifier.checkState();
}

} // namespace zavo

#include "moc_product_barcode_view.cpp"
