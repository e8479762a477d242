#pragma once

// The meat module's attributes: origin, the countries where the animal was
// born, raised and slaughtered, the slaughterhouse, the cutting workshop and
// the storage temperature, each a value-list choice stored as the item's id.
// A chosen origin is copied into the three countries, which are then locked.
//
// Embedded in the product sheet it edits the product's own model (given as an
// access) and reports each change; in the creation dialog it edits a copy and
// closes with it on "Ok".
#include "helpers/product_attribute_helper.h"
#include "pages/product/product_detail_view/module_attribute_view/module_attribute_view_base.h"
#include "models/product/product_attribute_model.h"

#include <QHash>
#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;

class MeatModuleSpecificAttributeView : public QWidget
{
    Q_OBJECT
public:
    // The seven attribute codes, in display order.
    static const QStringList &codes();

    // Dialog use: works on a copy of `model`.
    explicit MeatModuleSpecificAttributeView(const ProductAttributeModel &model,
                                             QWidget *parent = nullptr);
    // Embedded use: works on the model `access` gives, reports to `onChanged`.
    MeatModuleSpecificAttributeView(ProductAttributeHelper::ModelAccess access,
                                    std::function<void()> onChanged,
                                    QWidget *parent = nullptr);

    ZavoTextFormSelector *field(const QString &code) const { return m_fields.value(code); }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    // The fields that can be invalid (a typed code naming no item).
    QList<ZavoTextForm *> checkedFields() const;
    // The working model (the copy in dialog use).
    const ProductAttributeModel *model() const;

    bool isOriginSet() const;
    // Applies a choice (or a clearing) to the field of `code`, as the selector does.
    void choose(const QString &code, std::optional<qint64> itemId);
    void confirm();

private:
    void build();
    ProductAttributeValue *valueOf(const QString &code) const;
    void syncBornRaisedSlaughtered(std::optional<qint64> itemId);
    void updateLocks();
    void moveFocus(const QString &code);
    void onEnter(const QString &code);
    void onEscape(const QString &code);
    void notifyChanged();

    ProductAttributeHelper::ModelAccess m_access;
    std::optional<ProductAttributeModel> m_copy;
    std::function<void()> m_onChanged;
    QHash<QString, ZavoTextFormSelector *> m_fields;
    QHash<QString, QLineEdit *> m_ids;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
