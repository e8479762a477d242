#pragma once

// The editor of one stock movement: its status, the source and destination
// warehouses under the transfer rules of their types, the reference, date and
// reason, and the lots moved with their quantities. A new movement is saved
// as a draft or confirmed at once; a saved one keeps its warehouses, changes
// its lines only while a draft, and a draft can be deleted.
#include "models/stock/movement.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zavo {

class ZavoElevatedButton;
class ZavoLoader;
class ZavoWarehouseSelector;

class StockMovementDetailPage : public QWidget
{
    Q_OBJECT
public:
    // `movement` absent: a new movement.
    explicit StockMovementDetailPage(std::optional<MovementHeader> movement,
                                     QWidget *parent = nullptr);

    // The statuses the page offers for a movement in `openingStatus` (none: new).
    static QStringList offeredStatuses(const std::optional<QString> &openingStatus);
    // The destination types allowed for a source type.
    static QStringList allowedDestinationTypes(const QString &sourceType);
    // The customs warning of a pair of types, empty when there is none.
    static QString customsWarning(const QString &sourceType, const QString &destinationType);
    // "CODE - name (TYPE)", empty for none.
    static QString warehouseText(const std::optional<Warehouse> &warehouse);

    bool isLoaded() const { return m_loaded; }
    bool canSave() const;
    const QList<MovementDetail> &lines() const { return m_lines; }
    std::optional<Warehouse> source() const { return m_source; }
    std::optional<Warehouse> destination() const { return m_destination; }

    // The warehouse choices, as the two warehouse fields make them; a refused
    // destination empties its field.
    void chooseSource(const Warehouse &warehouse);
    void chooseDestination(const Warehouse &warehouse);
    // Appends lines for the lots not yet moved, in their order.
    void addLots(const QList<Lot> &lots);
    void removeSelectedLines();
    void save();
    void deleteMovement();

    QComboBox *statusBox() const { return m_status; }
    ZavoWarehouseSelector *sourceSelector() const { return m_sourceField; }
    ZavoWarehouseSelector *destinationSelector() const { return m_destinationField; }
    QTableWidget *linesTable() const { return m_table; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    QLineEdit *referenceField() const { return m_reference; }

signals:
    void loaded();
    void saveFinished(bool succeeded);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildEditor();
    void load(qint64 id);
    void apply(const MovementHeader &movement);
    void refreshWarehouseFields();
    void refresh();
    void refreshLines();
    void selectLots();
    void setQuantity(int row, int measure, double value);
    void leave();
    bool draft() const;

    std::optional<MovementHeader> m_opened;
    std::optional<QString> m_loadedStatus;
    bool m_loaded = false;
    bool m_filling = false;
    std::optional<Warehouse> m_source;
    std::optional<Warehouse> m_destination;
    QList<MovementDetail> m_lines;

    ZavoLoader *m_loader = nullptr;
    QWidget *m_editor = nullptr;
    QComboBox *m_status = nullptr;
    QLabel *m_statusNote = nullptr;
    ZavoWarehouseSelector *m_sourceField = nullptr;
    ZavoWarehouseSelector *m_destinationField = nullptr;
    QLineEdit *m_reference = nullptr;
    QDateTimeEdit *m_date = nullptr;
    QPlainTextEdit *m_reason = nullptr;
    QLabel *m_warning = nullptr;
    QLabel *m_linesTitle = nullptr;
    QLabel *m_noLines = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_addLots = nullptr;
    QPushButton *m_removeLots = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

} // namespace zavo
