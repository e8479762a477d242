#pragma once

// The seafood module's attributes: the fishing zone and its sub-zone (a
// sub-zone of the chosen zone only; a new zone empties it), the fishing mode,
// the storage temperature (required, unless the product is sold alive, when
// it is emptied and locked) and "alive". Every list input stores the chosen
// item's id.
//
// Embedded in the product sheet it edits the product's own model and reports
// each change; in the creation dialog it edits a copy and closes with it on
// "Ok".
#include "pages/product/product_detail_view/module_attribute_view/module_attribute_view_base.h"

#include <QHash>

class QLineEdit;

namespace zavo {

class ZavoCheckbox;
class ZavoTextFormSelector;

class FishModuleSpecificAttributeView : public ModuleAttributeViewBase
{
    Q_OBJECT
public:
    // The five attribute codes, in screen order.
    static const QStringList &codes();

    // Dialog use: works on a copy of `model`.
    explicit FishModuleSpecificAttributeView(const ProductAttributeModel &model,
                                             QWidget *parent = nullptr);
    // Embedded use: works on the model `access` gives, reports to `onChanged`.
    FishModuleSpecificAttributeView(ProductAttributeHelper::ModelAccess access,
                                    std::function<void()> onChanged,
                                    QWidget *parent = nullptr);

    // The list input of `code` (none for "IS_ALIVE" or a missing attribute).
    ZavoTextFormSelector *selector(const QString &code) const { return m_selectors.value(code); }
    ZavoCheckbox *aliveBox() const { return m_alive; }
    bool isAlive() const;
    bool isZoneSet() const;

    // Applies a choice (or a clearing) to the list input of `code`, as its selector does.
    void choose(const QString &code, std::optional<qint64> itemId);
    void setAlive(bool alive);

private:
    void build();
    ZavoTextFormSelector *listInput(const QString &code, QWidget *parent);
    void setIdText(const QString &code, std::optional<qint64> itemId);
    void updateStates();
    void focusCode(const QString &code);
    void onEnter(const QString &code);
    void onEscape(const QString &code);

    QHash<QString, ZavoTextFormSelector *> m_selectors;
    QHash<QString, QLineEdit *> m_ids;
    ZavoCheckbox *m_alive = nullptr;
};

} // namespace zavo
