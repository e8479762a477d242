#pragma once

// The suppliers tab of the product sheet: the product's supplier references,
// edited in the product and sent with the sheet's save; the default
// supplier's row is highlighted.
#include "components/data_list/zavo_data_list.h"
#include "models/product/product_sub_records.h"

#include <QWidget>

namespace zavo {

class ProductDetailChangeNotifier;

class ProductSupplierReferenceView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductSupplierReferenceView(ProductDetailChangeNotifier &notifier,
                                          QWidget *parent = nullptr);

    ZavoDataList<ProductSupplierReference> *list() const { return m_list; }
    // Opens the dialog on the reference at that position (none: a new one).
    void edit(std::optional<int> index);
    void remove(int index);

    static constexpr QRgb kDefaultRowLight = 0xFFBBF7D0;
    static constexpr QRgb kDefaultRowDark = 0xFF166534;

private:
    QList<ProductSupplierReference> references() const;
    ZavoDataTableRow row(const ProductSupplierReference &reference) const;

    ProductDetailChangeNotifier &m_notifier;
    ZavoDataList<ProductSupplierReference> *m_list = nullptr;
};

} // namespace zavo
