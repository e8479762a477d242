#pragma once

// Every line of one inventory, read once after the view is first shown: the
// product, its lot, and for boxes, pieces and weight the counted quantity
// (the sum of the line's count entries) against the theoretical stock, green
// when more was counted, red when less, grey when equal; then the number of
// count entries. A row opens on its count entries. Nothing in it changes data.
#include "components/data_list/paginator/zavo_expansion_data_list.h"
#include "helpers/queued_read.h"
#include "models/inventory/inventory.h"
#include "models/inventory/inventory_detail.h"

#include <QWidget>

class QLabel;
class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoLoader;

class InventoryDetailsView : public QWidget
{
    Q_OBJECT
public:
    explicit InventoryDetailsView(Inventory inventory, QWidget *parent = nullptr);
    ~InventoryDetailsView() override;

    struct Counted
    {
        double box = 0;
        double unit = 0;
        double weight = 0;
    };
    static Counted countedOf(const InventoryDetail &line);
    // The control dialog ("Articles de l'inventaire"): the inventory's lines
    // as counted at this moment, over `context`'s window.
    static void showControl(QWidget *context, const Inventory &inventory);
    // "12.00 / 10.00" in the colour of the gap.
    static ZavoDataCell compareCell(double theoretical, double counted);

    // From its opening (the lines are asked on the next turn) until they are shown.
    bool isLoading() const { return m_loading || m_firstRead.pending(); }
    const QList<InventoryDetail> &lines() const { return m_lines; }
    ZavoExpansionDataList<InventoryDetail> *list() const { return m_list; }
    // Shows `lines` as a load answers them.
    void showLines(const QList<InventoryDetail> &lines);
    // Says the lines could not be read, with "Réessayer" to read them again.
    void showUnread();
    // The body under an open row: its count entries, or "No movement".
    static QWidget *movementsBody(QWidget *parent, const InventoryDetail &line);
    QLabel *emptyLabel() const { return m_empty; }

signals:
    void loaded();

protected:
    void changeEvent(QEvent *event) override;

private:
    void reload();

    Inventory m_inventory;
    QList<InventoryDetail> m_lines;
    bool m_loading = false;
    QueuedRead m_firstRead;
    QStackedLayout *m_stack = nullptr;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_card = nullptr;
    QLabel *m_empty = nullptr;
    ZavoElevatedButton *m_retry = nullptr;
    ZavoExpansionDataList<InventoryDetail> *m_list = nullptr;
};

} // namespace zavo
