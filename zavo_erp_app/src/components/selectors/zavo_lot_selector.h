#pragma once

// A lot code field ("Lot"): a submitted code is searched among the lots (of a
// product, in a warehouse) and taken when exactly one lot matches; F4, a
// double click or the magnifier open the lot list ("Sélection lot"). In its
// lot-with-warehouse form it also settles the warehouse the lot is taken
// from, asking the user when the lot lies in several.
#include "components/selectors/entity_selector.h"
#include "components/selectors/lot_list_modal_controller.h"
#include "models/stock/lot.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace zavo {

class ZavoLotSelector;

// Lets a page open the lot selection of its field from outside.
class ZavoLotSelectorController
{
public:
    // Runs the field's selection and completes when it ends; does nothing when
    // no field is attached.
    QFuture<void> openSelection();
    bool isAttached() const { return m_selector != nullptr; }

private:
    friend class ZavoLotSelector;
    ZavoLotSelector *m_selector = nullptr;
};

struct LotSelectorOptions
{
    std::optional<qint64> productId = {};   // only this product's lots
    std::optional<qint64> warehouseId = {}; // the lot must be stocked there
    bool allowOtherProduct = false;
    bool withWarehouse = false;
    bool distinctWarehouse = false; // lot-with-warehouse form: one row per lot and warehouse
    std::optional<QString> currentLotCode = {};
    ZavoLotSelectorController *selectorController = nullptr;
    bool applyValidators = false;
    ZavoFieldValidator validator = {};
};

class ZavoLotSelector : public EntitySelector
{
    Q_OBJECT
public:
    using OnLotChanged = std::function<void(const std::optional<Lot> &)>;
    using OnLotAndWarehouse
        = std::function<void(const Lot &, qint64 warehouseId, bool replaceProduct)>;

    explicit ZavoLotSelector(LotSelectorOptions options, QWidget *parent = nullptr);
    ~ZavoLotSelector() override;

    void setOnLotChanged(OnLotChanged handler) { m_onLotChanged = std::move(handler); }
    void setOnLotAndWarehouseSelected(OnLotAndWarehouse handler)
    {
        m_onLotAndWarehouse = std::move(handler);
    }
    // The page rebuilt its line: a new current code replaces the last resolved one.
    void setCurrentLotCode(const std::optional<QString> &code);
    void setProductId(std::optional<qint64> id) { m_options.productId = id; }
    void setWarehouseId(std::optional<qint64> id) { m_options.warehouseId = id; }

    std::optional<QString> lastResolvedCode() const { return m_lastCode; }
    LotListModalController &listController() { return m_listController; }

    // The page could not read the lot this field reported: the code stays,
    // marked, and Enter or leaving the field looks it up again.
    void reportedLotUnread();

    // Opens the lot list; completes when the choice (or its absence) is applied.
    QFuture<void> runSelection();

protected:
    void resolve(const QString &text) override;
    void showSelection() override { runSelection(); }

private:
    void takeLot(const std::optional<Lot> &lot);
    void settleWarehouse(const Lot &lot, bool replaceProduct);
    void finishWithWarehouse(const Lot &lot, qint64 warehouseId, bool replaceProduct);

    LotSelectorOptions m_options;
    OnLotChanged m_onLotChanged;
    OnLotAndWarehouse m_onLotAndWarehouse;
    std::optional<QString> m_lastCode;
    LotListModalController m_listController;
};

} // namespace zavo
