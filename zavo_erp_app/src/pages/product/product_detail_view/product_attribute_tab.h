#pragma once

// What the two attribute tabs of the product sheet share: the binding to the
// sheet's notifier, access to one attribute model of the edited product by
// position (the product may be rebuilt between two edits), the check of the
// inputs a tab marks as checked, and a rebuild when the sheet reloads the
// product from the server.
#include "helpers/product_attribute_helper.h"
#include "models/_general/form_view_page_state.h"
#include "notifier/product/product_detail_change_notifier.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace zavo {

class ZavoShadowContainer;
class ZavoTextForm;

class ProductAttributeTab
    : public QWidget
    , public FormViewPageState<ProductDetailChangeNotifier>
{
    Q_OBJECT
public:
    explicit ProductAttributeTab(ProductDetailChangeNotifier &notifier, QWidget *parent = nullptr);
    ~ProductAttributeTab() override;

    // Validates every checked input and marks the invalid ones; true when all are valid.
    bool validateForm();
    QWidget *firstInvalidField() const { return m_firstInvalid; }

signals:
    void rebuilt();

protected:
    void updateControllersValue() override;
    // Fills `content` (emptied before each call) from the edited product.
    virtual void fill(QVBoxLayout *content) = 0;

    // Rebuilds the inputs after the current event (not while one reports).
    void scheduleRebuild();
    void rebuild();
    // Position-stable access to the product's model at `index`.
    ProductAttributeHelper::ModelAccess modelAccess(qsizetype index);
    // Refreshes the sheet's edit state; rebuilds when a dependant was emptied.
    ProductAttributeHelper::OnChanged changeReporter();
    void checkField(ZavoTextForm *field) { m_checked.append(field); }
    ZavoShadowContainer *card(const QString &title, QWidget *content, QWidget *trailing = nullptr);

    Product *editedProduct() { return m_notifier.editObject(); }
    const QList<ProductAttributeModel> &models() const;

    ProductDetailChangeNotifier &m_notifier;
    QWidget *m_holder = nullptr;

private:
    QList<QPointer<ZavoTextForm>> m_checked;
    QPointer<QWidget> m_firstInvalid;
    QWidget *m_content = nullptr;
    // The product's models as last loaded: a new load rebuilds the tab.
    std::optional<QList<ProductAttributeModel>> m_builtFrom;
    bool m_built = false;
    bool m_rebuildScheduled = false;
};

} // namespace zavo
