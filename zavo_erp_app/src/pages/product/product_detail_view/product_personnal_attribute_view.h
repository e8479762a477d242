#pragma once

// The personal attributes tab of the product sheet: one card per
// user-defined attribute model attached to the product, with its inputs, and
// "Ajouter un modèle d'attribut", which picks a model in the attribute-model
// list, reads it from the server and attaches it with empty values. A model
// already attached to the product (user-defined or built in) is not attached
// again.
#include "pages/product/product_detail_view/product_attribute_tab.h"

#include <functional>

namespace zavo {

class ZavoElevatedButton;

class ProductPersonnalAttributeView : public ProductAttributeTab
{
    Q_OBJECT
public:
    explicit ProductPersonnalAttributeView(ProductDetailChangeNotifier &notifier,
                                           QWidget *parent = nullptr);

    ZavoElevatedButton *addButton() const { return m_add; }
    // Whether the product already holds a model of that code.
    static bool isAttached(const Product &product, const QString &code);

    void openModelPicker();
    // The picker's choice: false (and nothing done) for a model already attached.
    bool chooseModel(const ProductAttributeModel &model);
    void loadModel(qint64 id);

signals:
    void modelAttached();

protected:
    void fill(QVBoxLayout *content) override;

private:
    ZavoElevatedButton *m_add = nullptr;
    bool m_loading = false;
};

} // namespace zavo
