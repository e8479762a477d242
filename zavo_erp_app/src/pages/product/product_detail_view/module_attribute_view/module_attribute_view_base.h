#pragma once

// What the spirits and seafood module views share: the model they edit (the
// product's own, given as an access, when embedded in the sheet; a copy in
// the creation dialog), the value records found by attribute code, the
// report of each change, and the dialog frame: a card titled with the
// module's label above an "Ok" button that closes with the edited copy once
// the fields are valid.
#include "helpers/product_attribute_helper.h"
#include "models/product/product_attribute_model.h"

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

class ModuleAttributeViewBase : public QWidget
{
    Q_OBJECT
public:
    // The working model (the copy in dialog use).
    const ProductAttributeModel *model() const;
    bool isEmbedded() const { return !m_copy.has_value(); }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    // The fields the form checks (required ones, value-list codes).
    const QList<ZavoTextForm *> &checkedFields() const { return m_checked; }
    // Dialog use: closes with the copy when every enabled checked field is valid.
    void confirm();

protected:
    ModuleAttributeViewBase(const ProductAttributeModel &model, QWidget *parent);
    ModuleAttributeViewBase(ProductAttributeHelper::ModelAccess access,
                            std::function<void()> onChanged,
                            QWidget *parent);

    // The value record of the first attribute with that code; none when the
    // attribute or its record is missing.
    ProductAttributeValue *valueOf(const QString &code) const;
    bool hasAttribute(const QString &code) const;
    void checkField(ZavoTextForm *field) { m_checked.append(field); }
    // Lays the fields out: alone when embedded, in the dialog frame otherwise.
    void install(QWidget *fields, const QString &moduleCode);
    // Enter on "Ok" confirms; Escape runs `escape` (back to the last field).
    void setConfirmEscape(std::function<void()> escape);
    void notifyChanged();

private:
    ProductAttributeHelper::ModelAccess m_access;
    std::optional<ProductAttributeModel> m_copy;
    std::function<void()> m_onChanged;
    QList<ZavoTextForm *> m_checked;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::ProductAttributeModel)
