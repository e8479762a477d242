#pragma once

// The choices of an inventory summary: the five value-list filters, the
// product and the supplier on the left; the edition, entry and gap cards on
// the right, whose options open and close with the edition; "Générer" has
// the server produce the document and closes with it. The dialog computes
// no figure: what each edition holds is the server's.
#include "models/inventory/inventory.h"
#include "models/inventory/inventory_summary_filter.h"
#include "models/file/file_response.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace zavo {

class ZavoLoader;

class InventorySummaryModal : public QWidget
{
    Q_OBJECT
public:
    explicit InventorySummaryModal(Inventory inventory, QWidget *parent = nullptr);
    ~InventorySummaryModal() override;

    // The produced document, or none when the dialog closes without one.
    static QFuture<std::optional<FileResponse>> show(QWidget *context, const Inventory &inventory);

    // The body "Générer" sends with the current choices.
    InventorySummaryFilter filter() const;
    void chooseEdition(InventorySummaryEdition edition);
    void chooseEntry(InventoryEntryFilter entry);
    void chooseQuantity(InventoryQuantityFilter quantity);
    void setChosenIds(int listIndex, QList<qint64> ids);

    bool isLoadingLists() const { return m_loadingLists; }
    bool isGenerating() const { return m_generating; }
    const std::optional<FileResponse> &file() const { return m_file; }
    // The five value lists as loaded, in the order of their filters.
    static QStringList listIdentifiers();
    const QList<ValueItem> &listItems(int listIndex) const;

    QRadioButton *editionOption(InventorySummaryEdition edition) const;
    QRadioButton *entryOption(InventoryEntryFilter entry) const;
    QRadioButton *quantityOption(InventoryQuantityFilter quantity) const;
    QGroupBox *quantityCard() const { return m_quantityCard; }
    QCheckBox *movementDetailBox() const { return m_movementDetail; }
    QCheckBox *theoreticalStockBox() const { return m_theoretical; }
    QCheckBox *amountsBox() const { return m_amounts; }
    QPushButton *generateButton() const { return m_generate; }
    QPushButton *cancelButton() const { return m_cancel; }

    void generate();

signals:
    void listsLoaded();
    void generated();

private:
    QWidget *buildFilters();
    QWidget *buildCards();
    void loadValueLists();
    void showValueLists();
    void refresh();

    Inventory m_inventory;
    InventorySummaryFilter m_filter;
    QList<QList<ValueItem>> m_lists;
    bool m_loadingLists = false;
    bool m_generating = false;
    std::optional<FileResponse> m_file;
    QStackedLayout *m_filtersStack = nullptr;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_filtersForm = nullptr;
    QList<QRadioButton *> m_editions;
    QList<QRadioButton *> m_entries;
    QList<QRadioButton *> m_quantities;
    QGroupBox *m_quantityCard = nullptr;
    QCheckBox *m_movementDetail = nullptr;
    QCheckBox *m_theoretical = nullptr;
    QCheckBox *m_amounts = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace zavo
