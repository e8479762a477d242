#pragma once

// The editor of one stock movement: its status, the source and destination
// warehouses under the transfer rules of their types, the reference, date and
// reason, and the lots moved with their quantities (the lines card). A new
// movement is saved as a draft or confirmed at once; a saved one keeps its
// warehouses, changes its lines only while a draft, and a draft can be deleted.
#include "models/stock/movement.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;

namespace zavo {

class StockMovementLinesCard;
class ZavoDateFormField;
class ZavoDropdownButton;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoLoader;
class ZavoTextForm;
class ZavoWarehouseSelector;
class MovementNotice;

class StockMovementDetailPage : public QWidget
{
    Q_OBJECT
public:
    // `movement` absent: a new movement.
    explicit StockMovementDetailPage(std::optional<MovementHeader> movement,
                                     QWidget *parent = nullptr);
    ~StockMovementDetailPage() override;

    // The statuses the page offers for a movement in `openingStatus` (none: new).
    static QStringList offeredStatuses(const std::optional<QString> &openingStatus);
    // The destination types allowed for a source type.
    static QStringList allowedDestinationTypes(const QString &sourceType);
    // The customs warning of a pair of types, empty when there is none.
    static QString customsWarning(const QString &sourceType, const QString &destinationType);
    // "CODE - name (TYPE)", empty for none.
    static QString warehouseText(const std::optional<Warehouse> &warehouse);
    static QString statusLabel(const QString &status);

    bool isLoaded() const { return m_loaded; }
    bool canSave() const;
    // Whether leaving now drops something entered since the page opened or
    // last read the movement.
    bool hasChanges() const;
    const QList<MovementDetail> &lines() const { return m_lines; }
    std::optional<Warehouse> source() const { return m_source; }
    std::optional<Warehouse> destination() const { return m_destination; }
    QString status() const { return m_status; }
    std::optional<QDateTime> date() const { return m_date; }

    // The warehouse choices, as the two warehouse fields make them; a refused
    // destination empties its field.
    void chooseSource(const Warehouse &warehouse);
    void chooseDestination(const Warehouse &warehouse);
    // The status drop-down's choice.
    void chooseStatus(const QString &status);
    void save();
    void deleteMovement();

    ZavoDropdownButton *statusField() const;
    QLabel *statusNote() const;
    QLabel *customsNote() const;
    ZavoWarehouseSelector *sourceSelector() const { return m_sourceField; }
    ZavoWarehouseSelector *destinationSelector() const { return m_destinationField; }
    ZavoTextForm *referenceField() const { return m_reference; }
    ZavoTextForm *reasonField() const { return m_reason; }
    ZavoDateFormField *dateField() const { return m_dateField; }
    StockMovementLinesCard *linesCard() const { return m_linesCard; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *historyButton() const { return m_history; }

signals:
    void loaded();
    void saveFinished(bool succeeded);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildActions();
    QWidget *buildHeaderCard();
    ZavoWarehouseSelector *warehouseField(bool asSource, const QString &label);
    void load(qint64 id);
    void apply(const MovementHeader &movement);
    void offerStatuses();
    void refreshWarehouseFields();
    void refresh();
    void linesEmptied();
    // What the page held when it opened or read the movement, to tell edits by.
    struct Entered
    {
        QString status;
        std::optional<QDateTime> date;
        std::optional<qint64> sourceId;
        std::optional<qint64> destinationId;
        QList<MovementDetail> lines;
        QString reason;
        QString reference;
        bool operator==(const Entered &) const = default;
    };
    Entered entered() const;
    QFuture<bool> confirmLeave();
    // Escape: leaves once the question, if any, agrees.
    void requestLeave();
    // Leaves at once (after a save, a deletion or a failed read).
    void leave();
    bool draft() const;
    bool mayWrite() const;
    static bool mayDelete();

    std::optional<MovementHeader> m_opened;
    std::optional<QString> m_loadedStatus;
    bool m_loaded = false;
    QString m_status;
    std::optional<QDateTime> m_date;
    std::optional<Warehouse> m_source;
    std::optional<Warehouse> m_destination;
    QList<MovementDetail> m_lines;
    Entered m_baseline;
    bool m_leaving = false;

    QStackedLayout *m_stack = nullptr;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_editor = nullptr;
    ZavoDropdownButtonFormField *m_statusField = nullptr;
    MovementNotice *m_statusNote = nullptr;
    ZavoWarehouseSelector *m_sourceField = nullptr;
    ZavoWarehouseSelector *m_destinationField = nullptr;
    ZavoTextForm *m_reference = nullptr;
    ZavoDateFormField *m_dateField = nullptr;
    ZavoTextForm *m_reason = nullptr;
    MovementNotice *m_customsNote = nullptr;
    StockMovementLinesCard *m_linesCard = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_history = nullptr;
};

} // namespace zavo
