#pragma once

// The barcodes tab of the product sheet: the product's barcodes, edited in the
// product and sent with the sheet's save.
#include "components/data_list/zavo_data_list.h"
#include "models/product/product_sub_records.h"

#include <QWidget>

namespace zavo {

class ProductDetailChangeNotifier;

class ProductBarcodeView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductBarcodeView(ProductDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    ZavoDataList<ProductBarcode> *list() const { return m_list; }
    // Opens the dialog on the barcode at that position (none: a new one).
    void edit(std::optional<int> index);
    void remove(int index);

private:
    QList<ProductBarcode> barcodes() const;

    ProductDetailChangeNotifier &m_notifier;
    ZavoDataList<ProductBarcode> *m_list = nullptr;
};

} // namespace zavo
