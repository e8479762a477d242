#pragma once

// The preparation route of one warehouse: its aisles in walking order, the
// locations of the selected aisle in theirs, and a preview of the whole
// route. Aisles and locations are created, edited and deleted at once through
// their value lists (a deletion asks first); their order changes on the page
// by dragging, by Ctrl and an arrow on a row, or by "Trier A → Z", and is
// stored by "Sauvegarder". The stored route is exported as the server's PDF.
#include "models/stock/warehouse.h"
#include "models/value_list/value_item.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

namespace zavo {

class RouteStepList;
class ZavoElevatedButton;
class ZavoShadowContainer;

class WarehouseDetailPage : public QWidget
{
    Q_OBJECT
public:
    // `warehouse`: the route's record; its id is the one of every request.
    explicit WarehouseDetailPage(Warehouse warehouse, QWidget *parent = nullptr);

    // Moves the item at `from` to `dropSlot`, a slot counted in the list
    // before the item is taken out (0 to size).
    template<class T>
    static void moveToSlot(QList<T> &items, int from, int dropSlot)
    {
        if (from < 0 || from >= items.size() || dropSlot < 0 || dropSlot > items.size())
            return;
        if (from < dropSlot)
            --dropSlot;
        items.move(from, dropSlot);
    }
    // Aisles by code, then each aisle's locations by code, codes compared in
    // lower case by character codes.
    static void sortByCode(QList<WarehouseAisle> &aisles);

    const std::optional<Warehouse> &loadedWarehouse() const { return m_loaded; }
    const QList<WarehouseAisle> &aisles() const { return m_aisles; }
    std::optional<WarehouseAisle> selectedAisle() const;
    bool hasUnsavedChanges() const { return m_unsaved; }
    bool isBusy() const { return m_busy > 0; }

    void selectAisle(qint64 aisleId);
    void moveAisle(int from, int dropSlot);
    void moveLocation(int from, int dropSlot);
    void sortAll();
    void save();
    void exportRoute();
    void addAisle();
    void editAisle(const WarehouseAisle &aisle);
    void deleteAisle(const WarehouseAisle &aisle);
    void addLocation();
    void editLocation(const WarehouseLocation &location);
    void deleteLocation(const WarehouseLocation &location);

    QLabel *titleLabel() const { return m_title; }
    ZavoElevatedButton *sortButton() const { return m_sort; }
    ZavoElevatedButton *exportButton() const { return m_export; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *addAisleButton() const { return m_addAisle; }
    ZavoElevatedButton *addLocationButton() const { return m_addLocation; }
    RouteStepList *aisleList() const { return m_aisleList; }
    RouteStepList *locationList() const { return m_locationList; }
    ZavoShadowContainer *locationPanel() const { return m_locationPanel; }
    ZavoShadowContainer *previewPanel() const { return m_previewPanel; }

signals:
    // After every answer of a read of the warehouse, good or bad.
    void warehouseRead(bool succeeded);
    void saveFinished(bool succeeded);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadWarehouse();
    void fetchWarehouse(std::function<void()> then);
    void applyWarehouse(const Warehouse &warehouse);
    void showUnread();
    void openValueItemDialog(const QString &list,
                             qint64 parentId,
                             const QString &title,
                             std::optional<ValueItem> item);
    void deleteItem(const QString &list, qint64 id, const QString &question);
    void refresh();
    void rebuildAisles();
    void rebuildLocations();
    void rebuildPreview();
    void setBodyOf(QScrollArea *area, QWidget *body);
    void chainRouteStops();

    Warehouse m_route;
    std::optional<Warehouse> m_loaded;
    QList<WarehouseAisle> m_aisles;
    std::optional<qint64> m_selectedId;
    bool m_unsaved = false;
    bool m_readFailed = false; // the first read failed
    int m_busy = 0;

    QLabel *m_title = nullptr;
    ZavoElevatedButton *m_sort = nullptr;
    ZavoElevatedButton *m_export = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_addAisle = nullptr;
    ZavoElevatedButton *m_addLocation = nullptr;
    ZavoShadowContainer *m_aislePanel = nullptr;
    ZavoShadowContainer *m_locationPanel = nullptr;
    ZavoShadowContainer *m_previewPanel = nullptr;
    QScrollArea *m_aisleArea = nullptr;
    QScrollArea *m_locationArea = nullptr;
    QScrollArea *m_previewArea = nullptr;
    RouteStepList *m_aisleList = nullptr;
    RouteStepList *m_locationList = nullptr;
};

} // namespace zavo
