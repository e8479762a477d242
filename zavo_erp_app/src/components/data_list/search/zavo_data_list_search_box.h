#pragma once

#include "components/data_list/search/search_filter_field.h"
#include "components/data_list/zavo_data_row.h"
#include "models/common/search_filter.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace zavo {

class SearchDropdown;
class SelectedItemButton;
class ZavoCalendarOverlay;

// The search box of a data list's header, with the "Filtres" button in front of
// it when the page offers filter fields. Free text goes into the request map
// under "search"; field filters are chosen as a field, then a value, and become
// chips whose values go into the map under the field names.
//
// Three modes: plain search; picking a field ("/" or the button; the field
// drop-down); entering a value (the value drop-down, with a "Contient" entry
// for the typed text). The drop-downs are child widgets of the window and never
// take the focus. The box never loads: it writes the map and tells the list
// through its signals.
class ZavoDataListSearchBox : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { plain, pickingField, enteringValue };

    ZavoDataListSearchBox(ZavoFilterMap filters,
                          QList<SearchFilterField> searchFields = {},
                          QWidget *parent = nullptr);
    ~ZavoDataListSearchBox() override;

    // --- configuration -----------------------------------------------------
    // The list's request map; the list replaces it with changeFilters.
    void setFilterMap(ZavoFilterMap filters);
    const ZavoFilterMap &filterMap() const { return m_filters; }
    const QList<SearchFilterField> &searchFields() const { return m_fields; }
    // Offers other fields (a page that loads them once the list is shown); a
    // field entry under way ends, the chips stay.
    void setSearchFields(QList<SearchFilterField> fields);
    // The table handles the list keys: Escape runs the list's cascade, Down and
    // Tab go into the table, Escape is then always consumed.
    void setKeyboardNavigation(bool enabled) { m_keyboardNavigation = enabled; }
    bool keyboardNavigation() const { return m_keyboardNavigation; }
    // The list's key handler, given the keys the box passes on to the table:
    // Escape (with keyboard navigation), Down without an open drop-down, Tab and
    // F1-F3. Answers whether it handled the key. Without one, Escape leaves field
    // entry or else emits escapePressed, and the other keys do nothing.
    using ListKeyHandler = std::function<bool(QKeyEvent *)>;
    void setListKeyHandler(ListKeyHandler handler) { m_listKeys = std::move(handler); }
    // Puts a non-empty text in the box and applies it as the search text.
    void applyInitialSearch(const QString &text);
    // Empties the box and applies the empty search, as typing it away and
    // pressing Enter would.
    void clearSearch();

    // --- what the list and its controller read ------------------------------
    QString searchQuery() const; // the text of the box
    // The active chips, in the order they were added (the live list).
    const QList<SearchFilter> &filters() const { return m_chips; }
    bool hasFocusInSearch() const;
    void focusSearch();
    Mode mode() const;
    bool isFieldEntryActive() const { return mode() != Mode::plain; }
    bool hasActiveSearch() const;

    // --- edits ----------------------------------------------------------------
    // Adds the chip of `field` and `query` (see filterChanged); `displayQuery`
    // is the text shown when it differs from the value.
    void addFilter(const SearchFilterField &field,
                   const QString &query,
                   const std::optional<QString> &displayQuery = std::nullopt);
    void removeFilterAt(int index);
    void removeFilter(const SearchFilter &chip); // the first equal chip
    // What the "Filtres" button does: empties the box, starts picking a field.
    void startFieldPicking();
    // Leaves picking a field or entering a value; false when neither was active.
    bool leaveFieldEntry();
    // Enter while a field is picked or selected.
    void submit();

    // --- inside state, for the list's keys and for tests ----------------------
    QLineEdit *lineEdit() const { return m_edit; }
    QPushButton *filtersButton() const { return m_filtersButton; }
    QList<SelectedItemButton *> chipButtons() const;
    SelectedItemButton *selectedFieldChip() const { return m_selectedChip; }
    const QList<SearchFilterField> &visibleFields() const { return m_visibleFields; }
    int highlightedFieldIndex() const { return m_highlightedField; }
    const std::optional<SearchFilterField> &selectedField() const { return m_selectedField; }
    const QList<SearchFilterValue> &visibleValues() const { return m_visibleValues; }
    std::optional<int> highlightedValueIndex() const { return m_highlightedValue; }
    SearchDropdown *dropdown() const;
    ZavoCalendarOverlay *datePicker() const;
    // The search key handler; true when the key was handled (and consumed).
    bool handleKey(QKeyEvent *event);

signals:
    // "search" was written and "_Page" set to 1: the list's current page is 1.
    void searchQueryChanged(const QString &text);
    // Enter ran the search: the list calls onSearch(search), then loads its
    // current page.
    void searchApplied(const QString &search);
    // After the frame that added or removed a chip: the list calls
    // onFilterChanged(chip, added), then loads its current page (kept as it is).
    void filterChanged(const SearchFilter &chip, bool added);
    // Enter in a box with nothing to submit: the list highlights its first row
    // and takes the focus, when it can.
    void firstRowRequested();
    // The box lost the focus (not to its own date picker): the table may ask for it.
    void searchFocusLost();
    // Escape reached the end of the cascade: the list calls onEscape.
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onTextEdited(const QString &text);
    void setSearchQuery(const QString &text);
    void setFieldSearchQuery(const QString &text);
    void setFieldValueSearchQuery(const QString &text);
    void selectFieldByIndex(int index);
    void selectField(const SearchFilterField &field);
    void selectFieldValue(const SearchFilterValue &value, const SearchFilterField &field);
    void addCurrentFieldValueFilter(const QString &value, const SearchFilterField &field);
    void openDatePickerForField(const SearchFilterField &field);
    void resetFieldFilterSearch();
    void leavePicking();
    void moveFieldHighlight(int step);
    void moveValueHighlight(int step);
    void backspaceInEmptyBox();
    void enterKey();
    void announceAfterFrame(const SearchFilter &chip, bool added);

    void showFieldDropdown();
    void showValuesDropdown();
    void removeOverlay();
    void refreshChips();
    void fitChipRow();
    void retranslate();
    bool forwardToList(QKeyEvent *event);

    ZavoFilterMap m_filters;
    QList<SearchFilterField> m_fields;
    bool m_keyboardNavigation = true;
    ListKeyHandler m_listKeys;

    QList<SearchFilter> m_chips;
    QList<QString> m_chipValues; // what each chip wrote (a date chip shows another text)

    QList<SearchFilterField> m_visibleFields;
    bool m_pickingField = false;
    int m_highlightedField = 0;
    std::optional<QString> m_fieldSearchQuery;
    std::optional<SearchFilterField> m_selectedField;
    QList<SearchFilterValue> m_visibleValues;
    std::optional<int> m_highlightedValue;
    QList<SearchFilterValue> m_lastValues;

    QPushButton *m_filtersButton = nullptr;
    QWidget *m_field = nullptr; // the framed box the drop-downs hang under
    QLabel *m_icon = nullptr;
    QScrollArea *m_chipScroll = nullptr;
    QWidget *m_chipRow = nullptr;
    QHBoxLayout *m_chipLayout = nullptr;
    SelectedItemButton *m_selectedChip = nullptr;
    QLineEdit *m_edit = nullptr;
    QPointer<SearchDropdown> m_dropdown;
    QPointer<ZavoCalendarOverlay> m_datePicker;
};

} // namespace zavo
