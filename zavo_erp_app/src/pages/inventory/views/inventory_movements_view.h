#pragma once

// The count entry of an inventory in progress: the operator names a line by
// product code (and lot for a lot-managed product), types the counted boxes,
// pieces and weight, the pieces and weight following from the packaging, and
// validates: one count entry is posted. Below, the inventory's entries, newest
// first, each deletable; above, a zero entry for every uncounted line and the
// control dialog. The server holds the lines and entries; a refused or failed
// post keeps what was typed. A user whose profile does not update stock sees
// the entries and the control dialog only: no entry row, zero entries or
// deletion.
#include "components/data_list/zavo_data_list.h"
#include "models/inventory/inventory.h"
#include "models/inventory/inventory_detail.h"
#include "models/product/product.h"
#include "models/stock/lot.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace zavo {

class ZavoElevatedButton;
class ZavoLotSelector;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoProductSelector;

class InventoryMovementsView : public QWidget
{
    Q_OBJECT
public:
    InventoryMovementsView(Inventory inventory, std::function<void()> onEscape,
                           QWidget *parent = nullptr);
    ~InventoryMovementsView() override;

    ZavoProductSelector *productField() const { return m_product; }
    ZavoLotSelector *lotField() const { return m_lot; }
    ZavoNumberForm *boxField() const { return m_box; }
    ZavoNumberForm *unitField() const { return m_unit; }
    ZavoNumberForm *weightField() const { return m_weight; }
    ZavoElevatedButton *validateButton() const { return m_validate; }
    ZavoElevatedButton *zeroButton() const { return m_zero; }
    ZavoElevatedButton *controlButton() const { return m_control; }
    QLabel *productLabel() const { return m_label; }
    ZavoDataList<InventoryMovement> *list() const { return m_list; }
    const std::optional<InventoryDetail> &resolvedLine() const { return m_line; }
    bool isResolving() const { return m_resolving; }
    bool canSubmit() const;
    // A product code or a quantity typed and not yet posted.
    bool holdsEntry() const;

    void submit();
    // The product code takes the keys, for a user who may count.
    void focusEntry();
    void deleteMovement(const InventoryMovement &movement);
    void addZeroMovements();
    void showControl();

signals:
    // A post was refused or failed: the inventory may have changed meanwhile.
    void postFailed();

private:
    QWidget *buildHeader();
    QWidget *buildEntry();
    ZavoNumberForm *addQuantity(QWidget *parent, const QString &label, const char *name);
    void connectKeys();
    void onProduct(const std::optional<Product> &product);
    void onLot(const std::optional<Lot> &lot);
    void resolveLine(std::optional<qint64> lotId, std::optional<qint64> productId, QWidget *next);
    void convertFromBoxes();
    void convertFromUnits();
    void resetEntry();
    void refresh();
    void focusLater(QWidget *target);
    bool lotManaged() const;
    std::optional<qint64> currentProductId() const;
    QFuture<std::optional<ZavoList<InventoryMovement>>> loadMovements(const ZavoFilterMap &map);

    Inventory m_inventory;
    std::function<void()> m_onEscape;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_number;
    std::optional<Product> m_selectedProduct;
    std::optional<Lot> m_selectedLot;
    std::optional<InventoryDetail> m_line;
    bool m_resolving = false;
    bool m_submitting = false;
    bool m_mayCount = false;

    ZavoProductSelector *m_product = nullptr;
    QLabel *m_label = nullptr;
    ZavoLotSelector *m_lot = nullptr;
    ZavoNumberForm *m_box = nullptr;
    ZavoNumberForm *m_unit = nullptr;
    ZavoNumberForm *m_weight = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
    ZavoElevatedButton *m_zero = nullptr;
    ZavoElevatedButton *m_control = nullptr;
    std::unique_ptr<ZavoDataListController<InventoryMovement>> m_controller;
    ZavoDataList<InventoryMovement> *m_list = nullptr;
};

} // namespace zavo
