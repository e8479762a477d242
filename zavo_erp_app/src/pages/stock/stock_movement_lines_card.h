#pragma once

// The lower card of the stock movement editor: the lots the movement moves,
// each lot's stock in the source warehouse beside the boxes, pieces, weight
// and volume to move, typed in place and converted through the lot's
// packaging; lots of the source warehouse are added from the lot list and
// ticked lines removed. The card edits the editor's list of lines in place.
#include "components/data_list/zavo_data_list.h"
#include "models/stock/movement.h"
#include "models/stock/warehouse.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace zavo {

// A movement holds one line per lot: the lot is the line's identity, so a
// ticked line stays ticked while its quantities change.
template<>
struct ZavoRecordIdentity<MovementDetail>
{
    static bool same(const MovementDetail &a, const MovementDetail &b) { return a.lotId == b.lotId; }
};

class FastGridCellEditing;
class ZavoElevatedButton;
class ZavoNumberForm;

enum class MovementMeasure { box, unit, weight, volume };

class StockMovementLinesCard : public QWidget
{
    Q_OBJECT
public:
    // `lines` is the editor's list; it outlives the card.
    explicit StockMovementLinesCard(QList<MovementDetail> &lines, QWidget *parent = nullptr);
    ~StockMovementLinesCard() override;

    // Draft movements only: lines may be added, removed and changed.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    // "Ajouter des lots" and "Retirer sélection" are left out for a profile
    // that may not write the movement at all.
    void setLotButtonsOffered(bool offered);
    void setSource(std::optional<Warehouse> source);
    // The lines changed outside the card (loaded, emptied by a warehouse choice).
    void reload();

    // What committing a typed quantity does to a line: the figure itself, and
    // for boxes and pieces what follows from the lot's packaging.
    static void applyQuantity(MovementDetail &line, MovementMeasure measure, double value);
    static int decimalsOf(MovementMeasure measure);
    // The text of a quantity cell and of its field.
    static QString quantityText(double value, MovementMeasure measure);

    void addLots(const QList<Lot> &lots);
    // "Ajouter des lots": the source warehouse's lots in a dialog.
    void selectLots();
    // "Retirer sélection".
    void removeSelectedLots();
    bool canRemoveSelectedLots() const;

    // Opens the in-place field of a quantity, as a click on its cell does;
    // null when the line is locked or absent.
    ZavoNumberForm *editQuantity(int line, MovementMeasure measure);
    ZavoNumberForm *openQuantityField() const;
    // Closes the open field, committing what it holds.
    void finishEditing();
    // Where the quantity cell is drawn, in the table's viewport.
    QRect quantityCellRect(int line, MovementMeasure measure) const;

    ZavoDataList<MovementDetail> *table() const { return m_table; }
    ZavoElevatedButton *addLotsButton() const { return m_add; }
    ZavoElevatedButton *removeLotsButton() const { return m_remove; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *emptyText() const { return m_empty; }

signals:
    // A line was added, removed or changed, or the ticks changed.
    void linesChanged();

private:
    ZavoDataListConfig<MovementDetail> tableConfig();
    QList<ZavoDataColumn> columns() const;
    ZavoDataRow rowOf(const SelectionItem<MovementDetail> &item, int index) const;
    ZavoDataCell quantityCell(const MovementDetail &line, int index, MovementMeasure measure) const;
    QWidget *quantityEditor(QWidget *parent, int line, MovementMeasure measure);
    void onCellClicked(int row, int column);
    void commit(int line, MovementMeasure measure, const QString &text);
    void editAfterReload(int line, MovementMeasure measure);
    void moveOn(int line, MovementMeasure measure, bool forward);
    void scheduleReload();
    void reloadTable();
    void refreshChrome();
    int modelColumnOf(MovementMeasure measure) const;

    QList<MovementDetail> &m_lines;
    bool m_editable = true;
    bool m_lotButtonsOffered = true;
    std::optional<Warehouse> m_source;
    std::unique_ptr<ZavoDataListController<MovementDetail>> m_controller;
    ZavoDataList<MovementDetail> *m_table = nullptr;
    FastGridCellEditing *m_editing = nullptr;
    QStackedLayout *m_body = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_empty = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    ZavoElevatedButton *m_remove = nullptr;
    bool m_reloadPending = false;
    std::optional<std::pair<int, MovementMeasure>> m_editAfterReload;
};

} // namespace zavo
