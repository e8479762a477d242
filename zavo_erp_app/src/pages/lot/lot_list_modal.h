#pragma once

// The one view that lists lots for finding and picking them: the page
// "/lot/list", the picker of the lot fields, the product sheet's lot tab and
// the movement editor's lot choice. A paged search of lots (10 a page) with
// an active-only box and, for a product's lots, the substitution switches of
// sales. It opens no dialog itself: its host learns the choice through its
// callbacks and its controller.
#include "components/data_list/columns/lot_columns.h"
#include "components/data_list/zavo_data_list.h"
#include "components/selectors/lot_list_modal_controller.h"
#include "models/stock/lot_filter.h"
#include "router/list_modal_controller.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace zavo {

class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoSwitch;

struct LotListModalParams
{
    std::function<void(const Lot &, int)> onSelect;
    std::function<void()> onClose;
    std::optional<qint64> productId;
    std::optional<qint64> warehouseId;
    bool multiSelection = false;
    LotListModalController *controller = nullptr;
    bool autofocus = false;
    QString initialSearch;
    bool distinctWarehouse = true;
    // The "Lot d'un autre article" switch, and with it "Remplacer l'article";
    // both need a product.
    bool showSubstitution = false;
    // Only the first switch, without the replace choice.
    bool allowOtherProduct = false;
    // With multiSelection: a confirm button handing over the ticked lots.
    std::function<void(const QList<Lot> &)> onConfirm;
    // A route that keeps the list's position reads it through this one.
    ListModalController *positionController = nullptr;
    // A picker's rows follow the search as it is typed; Enter takes a single hit.
    bool picker = false;
};

class LotListModal
    : public QWidget
    , public LotListView
    , public ListPosition
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 10;

    explicit LotListModal(LotListModalParams params, QWidget *parent = nullptr);
    ~LotListModal() override;

    // LotListView and ListPosition.
    QList<Lot> selectedLots() const override;
    bool replaceProduct() const override { return m_replaceProduct; }
    void reload() override;
    int currentPage() const override;
    QString searchQuery() const override;
    QList<SearchFilter> filters() const override { return {}; }

    bool activeOnly() const { return m_activeOnly; }
    bool otherProduct() const { return m_otherProduct; }
    void setActiveOnly(std::optional<bool> value);
    void setOtherProduct(bool value);
    void setReplaceProduct(bool value);

    const LotFilter &filter() const { return m_filter; }
    ZavoFilterMap filterMap() const { return m_filters; }
    ZavoDataList<Lot> *dataList() const { return m_list; }
    ZavoDataListController<Lot> &listController() const { return *m_listController; }
    QList<ZavoTableColumnConfig<Lot>> columns() const { return m_columns; }
    ZavoCheckbox *activeOnlyBox() const { return m_activeBox; }
    ZavoSwitch *otherProductSwitch() const { return m_otherSwitch; }
    ZavoSwitch *replaceProductSwitch() const { return m_replaceSwitch; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    bool showsSubstitution() const;

    // The search body the list starts from.
    static LotFilter initialFilter(const LotListModalParams &params);

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildList();
    QWidget *buildLeading();
    QWidget *buildTrailing();
    QList<ZavoDataColumn> headerCells();
    void onSort();
    // Reads the list's map back, lets `change` edit the body, writes it back
    // into the same map and loads the first page.
    void restartWith(const std::function<void(LotFilter &)> &change);
    void refreshSwitches();
    void retranslate();

    LotListModalParams m_params;
    bool m_activeOnly = true;
    bool m_otherProduct = false;
    bool m_replaceProduct = false;
    LotFilter m_filter;
    ZavoFilterMap m_filters;
    std::unique_ptr<ZavoDataListController<Lot>> m_listController;
    QList<ZavoTableColumnConfig<Lot>> m_columns;
    ZavoDataList<Lot> *m_list = nullptr;
    ZavoCheckbox *m_activeBox = nullptr;
    ZavoSwitch *m_otherSwitch = nullptr;
    ZavoSwitch *m_replaceSwitch = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
