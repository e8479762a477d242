#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace zavo {

class AnchoredOverlay;
class ZavoCard;
class ZavoTextForm;

// One entry of a multi-select: its identity and the record it shows. Entries
// compare (and hash) by value only, so a chosen list made of other objects
// still ticks the right rows.
template<class V, class D>
struct ZavoMultiSelectItem
{
    V value;
    D data;

    bool operator==(const ZavoMultiSelectItem &other) const { return value == other.value; }
};

template<class V, class D>
size_t qHash(const ZavoMultiSelectItem<V, D> &item, size_t seed = 0)
{
    using ::qHash;
    return qHash(item.value, seed);
}

// The untyped drop-down: a trigger showing the chosen entries as chips and an
// overlay with a search box, a counter, "all"/"none" and the check list. The
// typed side (ZavoMultiSelect) answers the questions about entries.
class ZavoMultiSelectBase : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoMultiSelectBase(std::optional<QString> label,
                                 std::optional<QString> emptyText,
                                 bool matchTriggerWidth,
                                 QWidget *parent = nullptr);
    ~ZavoMultiSelectBase() override;

    bool isOverlayShown() const;
    void openOverlay();
    void closeOverlay(bool clearSearch);
    QString searchText() const { return m_search; }
    // The empty text once resolved ("Tous"/"All" by default).
    QString emptyText() const;

    // Parts, for tests and the gallery.
    QWidget *trigger() const { return m_trigger; }
    QWidget *overlay() const;
    ZavoTextForm *searchField() const { return m_searchField; }
    QList<QString> chipLabels() const;
    QToolButton *clearButton() const { return m_clear; }
    QString counterText() const;
    // Labels of the rows shown in the overlay list, in order, and whether each is ticked.
    QList<QPair<QString, bool>> shownRows() const;
    bool showsNoResult() const;
    void toggleShownRow(int row);
    void pressSelectAll();
    void pressClearAll();

protected:
    virtual int entryCount() const = 0;
    virtual QString entryLabel(int index) const = 0;
    virtual bool entryChosen(int index) const = 0;
    virtual int chosenCount() const = 0;
    virtual QString chosenLabel(int chosenIndex) const = 0;
    virtual void toggleEntry(int index) = 0;
    virtual void toggleChosen(int chosenIndex) = 0;
    virtual void selectAllEntries() = 0;
    virtual void clearAllEntries() = 0;

    // Rebuilds the trigger and, when shown, the overlay.
    void refresh();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTrigger();
    void buildOverlayList();
    QList<int> filteredEntries() const;
    // What Tab goes round while the list is open: its search, "all", "none", the rows.
    QList<QWidget *> overlayStops() const;

    std::optional<QString> m_label;
    std::optional<QString> m_emptyTextGiven;
    bool m_matchTriggerWidth = false;
    QString m_search;
    QWidget *m_trigger = nullptr;
    QHBoxLayout *m_triggerRow = nullptr;
    QToolButton *m_clear = nullptr;
    QList<QString> m_chipLabels;
    ZavoCard *m_card = nullptr;
    ZavoTextForm *m_searchField = nullptr;
    QLabel *m_counter = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QPair<QString, bool>> m_shownRows;
    QList<QWidget *> m_boxes; // the rows' check boxes, in order
    QList<int> m_shownEntries;
    bool m_noResult = false;
    AnchoredOverlay *m_overlay = nullptr;
};

template<class V, class D>
class ZavoMultiSelect : public ZavoMultiSelectBase
{
public:
    using Item = ZavoMultiSelectItem<V, D>;
    struct Params
    {
        std::optional<QString> label;
        QList<Item> items;
        QList<Item> selectedItems;
        std::function<void(const QList<Item> &)> onChanged;
        std::function<QString(const Item &)> itemLabel;
        std::optional<QString> emptyText;
        bool matchTriggerWidth = false;
    };

    explicit ZavoMultiSelect(Params params, QWidget *parent = nullptr)
        : ZavoMultiSelectBase(params.label, params.emptyText, params.matchTriggerWidth, parent)
        , m_params(std::move(params))
    {
        refresh();
    }

    // The owner hands in the new lists after each change.
    void setItems(QList<Item> items)
    {
        m_params.items = std::move(items);
        refresh();
    }
    void setSelectedItems(QList<Item> selected)
    {
        m_params.selectedItems = std::move(selected);
        refresh();
    }
    const QList<Item> &items() const { return m_params.items; }
    const QList<Item> &selectedItems() const { return m_params.selectedItems; }

protected:
    int entryCount() const override { return int(m_params.items.size()); }
    QString entryLabel(int index) const override { return labelOf(m_params.items[index]); }
    bool entryChosen(int index) const override
    {
        return m_params.selectedItems.contains(m_params.items[index]);
    }
    int chosenCount() const override { return int(m_params.selectedItems.size()); }
    QString chosenLabel(int chosenIndex) const override
    {
        return labelOf(m_params.selectedItems[chosenIndex]);
    }
    void toggleEntry(int index) override { toggle(m_params.items[index]); }
    void toggleChosen(int chosenIndex) override { toggle(m_params.selectedItems[chosenIndex]); }
    void selectAllEntries() override { changed(m_params.items); }
    void clearAllEntries() override { changed({}); }

private:
    QString labelOf(const Item &item) const
    {
        return m_params.itemLabel ? m_params.itemLabel(item) : QString();
    }
    void toggle(const Item &item)
    {
        QList<Item> copy = m_params.selectedItems;
        const qsizetype at = copy.indexOf(item);
        if (at >= 0)
            copy.removeAt(at);
        else
            copy.append(item);
        changed(copy);
    }
    void changed(const QList<Item> &list)
    {
        // The owner rebuilds with the new list; the overlay stays open.
        if (m_params.onChanged)
            m_params.onChanged(list);
    }

    Params m_params;
};

} // namespace zavo
