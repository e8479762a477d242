#pragma once

// The attributes of one product-definition module for a new product, with
// the generic inputs: works on a copy of the module's model whose values all
// start empty; "Ok" closes with the copy (when its form is valid), "Annuler"
// with nothing, so the caller's model never changes.
#include "models/product/product_attribute_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

class ProductModuleView : public QWidget
{
    Q_OBJECT
public:
    explicit ProductModuleView(const ProductAttributeModel &module, QWidget *parent = nullptr);

    const ProductAttributeModel &model() const { return m_model; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

    void confirm();

private:
    ProductAttributeModel m_model;
    QList<QPointer<ZavoTextForm>> m_checked;
    ZavoElevatedButton *m_ok = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
};

} // namespace zavo
