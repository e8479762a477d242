#pragma once

// The dialog that defines one new attribute of a model: its title, its type
// ("text", "number", "date", "checkbox") and whether it is required. Closes
// with the new attribute once its store (the detail page's save of the model)
// took it: a refused save keeps the form as typed, to be sent again.
#include "models/product/product_attribute_model.h"

#include <QFuture>
#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace zavo {

class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextForm;

class ProductAttributeAttributeView : public QWidget
{
    Q_OBJECT
public:
    // True once the attribute is stored.
    using Store = std::function<QFuture<bool>(const ProductAttribute &)>;

    explicit ProductAttributeAttributeView(Store store, QWidget *parent = nullptr);

    ZavoTextForm *titleField() const { return m_title; }
    QComboBox *typeChoice() const { return m_type; }
    ZavoSwitch *requiredSwitch() const { return m_required; }
    ZavoElevatedButton *addButton() const { return m_add; }

    // The attribute the form describes, or none while it is incomplete.
    std::optional<ProductAttribute> attribute();
    void submit();

private:
    Store m_store;
    bool m_storing = false;
    ZavoTextForm *m_title = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_typeError = nullptr;
    ZavoSwitch *m_required = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::ProductAttribute)
