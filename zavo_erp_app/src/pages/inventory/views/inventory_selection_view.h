#pragma once

// The body of an inventory in selection: on the left the criteria (category,
// family, sub-family, main supplier, brand) and the products to add, with
// "Ajouter" / "Retirer" for them and the buttons that add or remove every
// product; on the right the products already selected, 200 a page, whose
// ticked rows "Retirer la sélection" takes out. Every change is the server's;
// the list is read again after each.
#include "components/data_list/zavo_data_list.h"
#include "models/inventory/inventory.h"
#include "models/inventory/inventory_selection.h"
#include "models/product/product.h"
#include "models/value_list/e_type_list.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoProductSelector;
class ZavoSupplierSelector;
class ZavoTextFormSelector;

class InventorySelectionView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;

    explicit InventorySelectionView(Inventory inventory, QWidget *parent = nullptr);
    ~InventorySelectionView() override;

    // The body of "Ajouter" (true) or "Retirer" (false): the criteria as they
    // stand and the products to add, none rather than an empty list.
    SelectionInventory criteriaBody(bool isSelection) const;
    bool hasNoCriteria() const;
    bool isBusy() const { return m_busy; }
    const QList<Product> &productsToAdd() const { return m_productsToAdd; }
    std::optional<qint64> categoryId() const { return m_categoryId; }
    std::optional<qint64> familyId() const { return m_familyId; }
    std::optional<qint64> subFamilyId() const { return m_subFamilyId; }

    // A product validated in the product field or chosen in its dialog.
    void addProductToAdd(const Product &product);
    void removeProductToAdd(qint64 productId);
    void clearProductsToAdd();

    void selectProducts(bool isSelection);
    void selectAll();
    void removeAll();
    void removeSelected();

    ZavoTextFormSelector *categorySelector() const { return m_category; }
    ZavoTextFormSelector *familySelector() const { return m_family; }
    ZavoTextFormSelector *subFamilySelector() const { return m_subFamily; }
    ZavoTextFormSelector *brandSelector() const { return m_brand; }
    ZavoSupplierSelector *supplierSelector() const { return m_supplier; }
    ZavoProductSelector *productSelector() const { return m_product; }
    ZavoElevatedButton *addButton() const { return m_add; }
    ZavoElevatedButton *removeButton() const { return m_remove; }
    ZavoElevatedButton *addAllButton() const { return m_addAll; }
    ZavoElevatedButton *removeAllButton() const { return m_removeAll; }
    ZavoElevatedButton *removeSelectedButton() const { return m_removeSelected; }
    ZavoDataList<InventorySelectedProduct> *list() const { return m_list; }
    ZavoDataListController<InventorySelectedProduct> &controller() const { return *m_controller; }

signals:
    // A selection request answered and the list asked again.
    void selectionSent();

private:
    QWidget *buildCriteria();
    QWidget *buildProductsBox();
    QWidget *buildSelected();
    ZavoTextFormSelector *criterion(ETypeList kind, const QString &label, QLineEdit *&id,
                                    const char *name);
    void onCategoryChanged();
    void onFamilyChanged();
    void send(const SelectionInventory &body, bool emptyProductsToAdd);
    QFuture<std::optional<ZavoList<InventorySelectedProduct>>> load(const ZavoFilterMap &filters);
    void refresh();
    void refreshProductsBox();

    Inventory m_inventory;
    std::optional<qint64> m_categoryId;
    std::optional<qint64> m_familyId;
    std::optional<qint64> m_subFamilyId;
    std::optional<qint64> m_supplierId;
    std::optional<qint64> m_brandId;
    QList<Product> m_productsToAdd;
    bool m_busy = false;

    QLineEdit *m_categoryIdText = nullptr;
    QLineEdit *m_familyIdText = nullptr;
    QLineEdit *m_subFamilyIdText = nullptr;
    QLineEdit *m_brandIdText = nullptr;
    ZavoTextFormSelector *m_category = nullptr;
    ZavoTextFormSelector *m_family = nullptr;
    ZavoTextFormSelector *m_subFamily = nullptr;
    ZavoTextFormSelector *m_brand = nullptr;
    ZavoSupplierSelector *m_supplier = nullptr;
    ZavoProductSelector *m_product = nullptr;
    QWidget *m_productsBox = nullptr;
    QLabel *m_productsCount = nullptr;
    QVBoxLayout *m_productsLines = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    ZavoElevatedButton *m_remove = nullptr;
    ZavoElevatedButton *m_addAll = nullptr;
    ZavoElevatedButton *m_removeAll = nullptr;
    ZavoElevatedButton *m_removeSelected = nullptr;
    std::unique_ptr<ZavoDataListController<InventorySelectedProduct>> m_controller;
    ZavoDataList<InventorySelectedProduct> *m_list = nullptr;
};

} // namespace zavo
