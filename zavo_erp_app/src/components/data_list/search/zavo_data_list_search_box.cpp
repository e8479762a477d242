/*
 * Runs a search box that takes free text or a field and its value, and keeps a filter map in step
 * with the chips it shows. Keys and edits reach it through eventFilter() and onTextEdited();
 * choosing a field opens a list of values or, for a date, a calendar, and both ways end in
 * addFilter(). The mode follows from m_pickingField, tested first, and m_selectedField. m_chips
 * and m_chipValues are parallel lists that must change together, and refreshChips() rebuilds the
 * buttons from them.
 */
#include "components/data_list/search/zavo_data_list_search_box.h"

#include "components/calendar_overlay.h"
#include "components/data_list/search/search_dropdown.h"
#include "components/data_list/search/search_filter_values.h"
#include "components/data_list/search/selected_item_button.h"
#include "core/client_clock.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "styles/rounded_box.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QDate>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace zavo {

namespace {

const QString kSearchKey = QStringLiteral("search");
const QString kPageKey = QStringLiteral("_Page");
constexpr QRgb kSelectedFieldChip = Palette::kRedLight;

QPixmap searchIcon(const QColor &color, int size)
{
    // Drawn at twice the size with a pixel ratio of 2, so the icon stays sharp on dense screens:
    // size 18 gives 36 by 36 pixels that still take up 18 by 18 in the layout.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, size / 10.0, Qt::SolidLine, Qt::RoundCap));
    const double r = size * 0.3;
    const QPointF centre(size * 0.42, size * 0.42);
    p.drawEllipse(centre, r, r);
    p.drawLine(centre + QPointF(r * 0.72, r * 0.72), QPointF(size * 0.88, size * 0.88));
    return pixmap;
}

QStringList fieldTexts(const QList<SearchFilterField> &fields)
{
    QStringList texts;
    for (const SearchFilterField &field : fields)
        texts.append(field.displayName);
    return texts;
}

QStringList valueTexts(const QList<SearchFilterValue> &values)
{
    QStringList texts;
    for (const SearchFilterValue &value : values)
        texts.append(value.displayText());
    return texts;
}

} // namespace

// A null map is replaced with an empty one, so the methods can use m_filters without a check. A
// map passed in is shared, not copied: what the box writes is seen by its other holders.
ZavoDataListSearchBox::ZavoDataListSearchBox(ZavoFilterMap filters,
                                             QList<SearchFilterField> searchFields,
                                             QWidget *parent)
    : QWidget(parent)
    , m_filters(filters ? std::move(filters) : std::make_shared<QVariantMap>())
    , m_fields(std::move(searchFields))
    , m_visibleFields(m_fields)
{
    setObjectName(QStringLiteral("zavoDataListSearchBox"));
    const Scale scale = Scale::of(this);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(int(std::round(scale.sw(16))));

    m_filtersButton = new QPushButton(this);
    m_filtersButton->setObjectName(QStringLiteral("zavoSearchFilters"));
    // Reached by Tab before the box; a click leaves the focus where it was.
    m_filtersButton->setFocusPolicy(Qt::TabFocus);
    m_filtersButton->setVisible(!m_fields.isEmpty());
    connect(m_filtersButton, &QPushButton::clicked, this, &ZavoDataListSearchBox::startFieldPicking);
    outer->addWidget(m_filtersButton);

    m_field = new QWidget(this);
    m_field->setObjectName(QStringLiteral("zavoSearchField"));
    m_field->setMinimumHeight(int(std::round(scale.sh(40))));
    auto *row = new QHBoxLayout(m_field);
    row->setContentsMargins(10, 2, 10, 2);
    row->setSpacing(6);
    outer->addWidget(m_field, 1);

    m_icon = new QLabel(m_field);
    followTheme(m_icon,
                [this] { m_icon->setPixmap(searchIcon(ZavoTheme::current().textFieldHint, 18)); });
    row->addWidget(m_icon);

    m_chipScroll = new QScrollArea(m_field);
    m_chipScroll->setFrameShape(QFrame::NoFrame);
    m_chipScroll->setFocusPolicy(Qt::NoFocus);
    m_chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setWidgetResizable(true);
    // Neither the viewport nor the row fills its background, so the box painted by paintEvent()
    // shows between the chips.
    m_chipScroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below gives it to the scroll area, which then
    // owns it.
    m_chipRow = new QWidget;
    m_chipRow->setAutoFillBackground(false);
    m_chipLayout = new QHBoxLayout(m_chipRow);
    m_chipLayout->setContentsMargins(0, 0, 0, 0);
    m_chipLayout->setSpacing(4);
    m_chipScroll->setWidget(m_chipRow);
    m_chipScroll->hide();
    row->addWidget(m_chipScroll);

    m_edit = new QLineEdit(m_field);
    m_edit->setObjectName(QStringLiteral("zavoSearchEdit"));
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The filter sees each key before the line edit does, which lets handleKey() take arrows,
    // Enter or Backspace away from it.
    m_edit->installEventFilter(this);
    // textEdited comes from the user's typing only, not from setText() or clear(), so the resets
    // made in code do not run back into onTextEdited().
    connect(m_edit, &QLineEdit::textEdited, this, &ZavoDataListSearchBox::onTextEdited);
    row->addWidget(m_edit, 1);

    setFocusProxy(m_edit);
    retranslate();
}

ZavoDataListSearchBox::~ZavoDataListSearchBox()
{
    // No field-entry reset while the line edit goes away with this box.
    m_edit->removeEventFilter(this);
    // The drop-down and the date picker live in the window, not in this box.
    delete m_dropdown.data();
    delete m_datePicker.data();
}

// --- configuration ---------------------------------------------------------

void ZavoDataListSearchBox::setFilterMap(ZavoFilterMap filters)
{
    // A null map is ignored, which keeps m_filters usable. Only the pointer is swapped: no signal
    // is sent and the chips stand as they are.
    if (filters)
        m_filters = std::move(filters);
}

void ZavoDataListSearchBox::applyInitialSearch(const QString &text)
{
    if (text.isEmpty())
        return;
    // setText() does not reach onTextEdited(), so the query is written to the map by the separate
    // call below.
    m_edit->setText(text);
    setSearchQuery(text);
}

// --- reading ---------------------------------------------------------------

QString ZavoDataListSearchBox::searchQuery() const
{
    // While a field or value is typed, the box holds no search text.
    return mode() == Mode::plain ? m_edit->text() : QString();
}

bool ZavoDataListSearchBox::hasFocusInSearch() const
{
    // isAncestorOf() does not count the widget itself, hence the extra comparison.
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void ZavoDataListSearchBox::focusSearch()
{
    m_edit->setFocus(Qt::OtherFocusReason);
}

ZavoDataListSearchBox::Mode ZavoDataListSearchBox::mode() const
{
    if (m_pickingField)
        return Mode::pickingField;
    if (m_selectedField)
        return Mode::enteringValue;
    return Mode::plain;
}

bool ZavoDataListSearchBox::hasActiveSearch() const
{
    // The map is read as well as the line edit because they can differ: a search that comes in
    // with a map is not put into the edit, and searchQuery() is empty during field entry.
    return !m_chips.isEmpty() || !m_filters->value(kSearchKey).toString().isEmpty()
           || !searchQuery().isEmpty();
}

SearchDropdown *ZavoDataListSearchBox::dropdown() const
{
    return m_dropdown;
}

ZavoCalendarOverlay *ZavoDataListSearchBox::datePicker() const
{
    return m_datePicker;
}

QList<SelectedItemButton *> ZavoDataListSearchBox::chipButtons() const
{
    QList<SelectedItemButton *> buttons;
    // Walks the layout rather than the children of m_chipRow, where replaced chips may still wait
    // for deletion. The chip of the field being entered is not removable and so is left out.
    for (int i = 0; i < m_chipLayout->count(); ++i)
        if (auto *button = qobject_cast<SelectedItemButton *>(m_chipLayout->itemAt(i)->widget()))
            if (button->isRemovable())
                buttons.append(button);
    return buttons;
}

// --- typing ----------------------------------------------------------------

void ZavoDataListSearchBox::setSearchQuery(const QString &text)
{
    m_filters->insert(kSearchKey, text);
    // A new query starts again at page 1, since the page reached under the old one may not exist
    // in the new results. Both keys are written before the signal, so a listener finds the map up
    // to date.
    m_filters->insert(kPageKey, 1);
    emit searchQueryChanged(text);
    update();
}

void ZavoDataListSearchBox::clearSearch()
{
    // clear() does not pass through onTextEdited(), so the empty query is written and announced
    // here, followed by the signal that Enter sends.
    m_edit->clear();
    setSearchQuery(QString());
    emit searchApplied(QString());
}

void ZavoDataListSearchBox::onTextEdited(const QString &text)
{
    if (m_fields.isEmpty()) {
        setSearchQuery(text);
        return;
    }
    // Only a "/" standing alone in plain mode starts field picking, and startFieldPicking() wipes
    // it from the edit. In "12/" it is ordinary search text, as it is in a box without fields,
    // which has returned above.
    if (text == u"/" && mode() == Mode::plain) {
        startFieldPicking();
        return;
    }
    if (m_selectedField)
        setFieldValueSearchQuery(text);
    else if (m_pickingField)
        setFieldSearchQuery(text);
    else
        setSearchQuery(text);
    update();
}

void ZavoDataListSearchBox::setFieldSearchQuery(const QString &text)
{
    // The old index belonged to the previous list, so the highlight goes back to the first match.
    // Empty text is contained in every name and brings all the fields back.
    m_highlightedField = 0;
    m_fieldSearchQuery = text;
    const QString needle = text.toLower();
    m_visibleFields.clear();
    for (const SearchFilterField &field : std::as_const(m_fields))
        if (field.displayName.toLower().contains(needle))
            m_visibleFields.append(field);
    showFieldDropdown();
}

void ZavoDataListSearchBox::setFieldValueSearchQuery(const QString &text)
{
    // Without a highlight, Enter takes the typed text itself; an arrow key must choose an entry
    // before Enter picks from the list.
    m_highlightedValue.reset();
    // The built entry goes in front of the matches: typing "12" when two values match gives three
    // entries, with index 0 filtering on the text "12" and the others on their codes.
    m_visibleValues = m_selectedField->searchValues(text);
    if (!text.isEmpty())
        m_visibleValues.prepend(SearchFilterValue{QStringLiteral("Contient"), text, true});
    showValuesDropdown();
}

// --- field entry -----------------------------------------------------------

void ZavoDataListSearchBox::startFieldPicking()
{
    if (m_fields.isEmpty())
        return;
    // Drops a half-made entry first. It has to run before m_pickingField is set below, because it
    // clears that flag too.
    resetFieldFilterSearch();
    m_edit->clear();
    // Text that leaves the box stops filtering: no search the user cannot see.
    if (!m_filters->value(kSearchKey).toString().isEmpty())
        setSearchQuery(QString());
    m_pickingField = true;
    showFieldDropdown();
    // The filter button does not take the focus on a click, so the box asks for it here; typing
    // then narrows the list just opened.
    focusSearch();
    update();
}

void ZavoDataListSearchBox::selectFieldByIndex(int index)
{
    // The highlight stays 0 even when no field matches the typed text, so Enter on an empty list
    // arrives here with index 0 and must do nothing.
    if (index < 0 || index >= m_visibleFields.size())
        return;
    selectField(m_visibleFields.at(index));
}

void ZavoDataListSearchBox::leavePicking()
{
    // Unlike resetFieldFilterSearch(), this leaves m_selectedField alone, so selectField() can
    // call it just after storing the chosen field.
    m_pickingField = false;
    m_fieldSearchQuery.reset();
    m_edit->clear();
    m_highlightedField = 0;
}

void ZavoDataListSearchBox::selectField(const SearchFilterField &field)
{
    // A date field does not become m_selectedField: its value comes from the calendar, and the box
    // is already back in plain mode while that is open.
    if (field.isDate()) {
        leavePicking();
        m_selectedField.reset();
        removeOverlay();
        refreshChips();
        retranslate();
        openDatePickerForField(field);
        return;
    }
    m_selectedField = field;
    leavePicking();
    // Nothing is typed yet, so all the field's values are offered, without the "Contient" entry.
    m_visibleValues = field.values;
    m_highlightedValue.reset();
    removeOverlay();
    showValuesDropdown();
    refreshChips();
    retranslate();
    focusSearch();
}

void ZavoDataListSearchBox::selectFieldValue(const SearchFilterValue &value,
                                             const SearchFilterField &field)
{
    addCurrentFieldValueFilter(value.filterValue(), field);
}

void ZavoDataListSearchBox::addCurrentFieldValueFilter(const QString &value,
                                                       const SearchFilterField &field)
{
    // Must come before the reset: `field` may refer to the content of m_selectedField, which
    // resetFieldFilterSearch() empties.
    addFilter(field, value);
    m_edit->clear();
    resetFieldFilterSearch();
    focusSearch();
}

void ZavoDataListSearchBox::openDatePickerForField(const SearchFilterField &field)
{
    // A picker still open from an earlier choice goes first, taking its connections with it, so
    // one pick cannot add a filter for two fields.
    delete m_datePicker.data();
    m_datePicker = new ZavoCalendarOverlay(m_field,
                                           ClientClock::today(),
                                           QDate(2000, 1, 1),
                                           QDate(2100, 1, 1),
                                           {});
    // The field is captured by value because the pick comes long after this call, when the
    // caller's reference may be gone. A pick of 5 March 2024 passes 2024-03-05T00:00:00.000 as the
    // value and 05/03/2024 as the text to show.
    connect(m_datePicker, &ZavoCalendarOverlay::chosen, this, [this, field](const QDate &date) {
        const DateFilterQuery query = dateFilterQuery(date);
        addFilter(field, query.raw, query.display);
        focusSearch();
    });
    connect(m_datePicker,
            &ZavoCalendarOverlay::cancelled,
            this,
            &ZavoDataListSearchBox::focusSearch);
}

void ZavoDataListSearchBox::setSearchFields(QList<SearchFilterField> fields)
{
    // Runs while the old fields are still in place: the reset returns at once when m_fields is
    // empty, so after a change to an empty list it would leave the current entry open.
    resetFieldFilterSearch();
    m_fields = std::move(fields);
    m_visibleFields = m_fields;
    m_filtersButton->setVisible(!m_fields.isEmpty());
    update();
}

void ZavoDataListSearchBox::resetFieldFilterSearch()
{
    if (m_fields.isEmpty())
        return;
    removeOverlay();
    // A half-typed field name or value is wiped, but plain search text stays. The test has to
    // precede the lines below, which clear both members it reads.
    if (m_selectedField || m_pickingField)
        m_edit->clear();
    m_highlightedField = 0;
    m_highlightedValue.reset();
    m_pickingField = false;
    m_selectedField.reset();
    m_fieldSearchQuery.reset();
    m_visibleFields = m_fields;
    m_lastValues = m_visibleValues;
    m_visibleValues.clear();
    refreshChips();
    retranslate();
    update();
}

bool ZavoDataListSearchBox::leaveFieldEntry()
{
    // Read before the reset, which would make it false. The result tells Escape whether there was
    // an entry to leave or whether the key is still free for something else.
    const bool active = isFieldEntryActive();
    resetFieldFilterSearch();
    return active;
}

void ZavoDataListSearchBox::submit()
{
    if (m_pickingField && m_dropdown) {
        selectFieldByIndex(m_highlightedField);
        focusSearch();
        return;
    }
    if (m_selectedField) {
        // A highlighted entry wins over the typed text. With "12" typed, Enter filters on "12";
        // after one Down it takes entry 0, which gives the same text; after two it takes the code
        // of the first matching value.
        if (m_highlightedValue) {
            if (*m_highlightedValue >= 0 && *m_highlightedValue < m_visibleValues.size())
                selectFieldValue(m_visibleValues.at(*m_highlightedValue), *m_selectedField);
            return;
        }
        const QString text = m_edit->text();
        if (!text.isEmpty()) {
            addCurrentFieldValueFilter(text, *m_selectedField);
            return;
        }
    }
    // A value entry with neither a highlight nor text falls through to here, so with keyboard
    // navigation on, Enter asks for the first row of the list.
    if (m_keyboardNavigation)
        emit firstRowRequested();
}

void ZavoDataListSearchBox::moveFieldHighlight(int step)
{
    const int count = int(m_visibleFields.size());
    if (count == 0)
        return;
    // In C++ the remainder keeps the sign, so count is added before the second one: with 5 fields,
    // Up from 0 gives (-1 % 5 + 5) % 5 = 4.
    m_highlightedField = ((m_highlightedField + step) % count + count) % count;
    showFieldDropdown();
}

void ZavoDataListSearchBox::moveValueHighlight(int step)
{
    const int count = int(m_visibleValues.size());
    if (count == 0)
        return;
    // The first arrow press, up or down, lands on entry 0; only a further Up wraps to the last
    // entry.
    if (!m_highlightedValue)
        m_highlightedValue = 0;
    else if (step > 0)
        m_highlightedValue = (*m_highlightedValue + 1) % count;
    else
        m_highlightedValue = *m_highlightedValue == 0 ? count - 1 : *m_highlightedValue - 1;
    showValuesDropdown();
}

// --- chips -----------------------------------------------------------------

void ZavoDataListSearchBox::addFilter(const SearchFilterField &field,
                                      const QString &query,
                                      const std::optional<QString> &displayQuery)
{
    QString value = query;
    QString shown = displayQuery.value_or(query);
    if (field.isDate()) {
        const DateFilterQuery date = dateFilterQuery(query);
        // The sent form goes to the map and m_chipValues, the shown form to the chip: "05/03/2024"
        // is stored as "2024-03-05T00:00:00.000".
        value = date.raw;
        shown = displayQuery.value_or(date.display);
    }
    const SearchFilter chip{field.fieldName, field.displayName, shown, field.multiField};

    if (!field.multiField) {
        const std::optional<QVariant> written = singleFilterValue(field, value);
        if (!written) {
            announceAfterFrame(chip, true);
            return;
        }
        m_filters->insert(field.fieldName, *written);
        // A single-value field has one entry in the map, just overwritten, so the chip of its
        // former value must go. Running from the end keeps the indices still to be visited valid
        // after removeAt().
        for (qsizetype i = m_chips.size() - 1; i >= 0; --i) {
            if (m_chips.at(i).fieldName == field.fieldName) {
                m_chips.removeAt(i);
                m_chipValues.removeAt(i);
            }
        }
    } else {
        // A missing key reads as an empty list, so the first value needs no special case.
        // Duplicates are kept: adding "A1" twice gives two chips and two list items, which
        // removeFilterAt() takes back one at a time.
        QStringList values = m_filters->value(field.fieldName).toStringList();
        values.append(value);
        m_filters->insert(field.fieldName, values);
    }
    m_chips.append(chip);
    m_chipValues.append(value);
    refreshChips();
    announceAfterFrame(chip, true);
}

void ZavoDataListSearchBox::removeFilterAt(int index)
{
    // removeFilter() passes -1 for a chip it does not find, and that ends here.
    if (index < 0 || index >= m_chips.size())
        return;
    // Both lists give up the same index, and the chip is kept as a local copy for the announcement
    // at the end.
    const SearchFilter chip = m_chips.takeAt(index);
    const QString value = m_chipValues.takeAt(index);
    if (chip.multiField) {
        // One chip takes back its own value: an equal chip left standing keeps filtering.
        QStringList values = m_filters->value(chip.fieldName).toStringList();
        values.removeOne(value);
        m_filters->insert(chip.fieldName, values);
    } else {
        // A single-value field loses its key altogether, while a multi-value one keeps its key
        // with whatever values remain, even none.
        m_filters->remove(chip.fieldName);
    }
    refreshChips();
    announceAfterFrame(chip, false);
}

void ZavoDataListSearchBox::removeFilter(const SearchFilter &chip)
{
    removeFilterAt(int(m_chips.indexOf(chip)));
}

void ZavoDataListSearchBox::announceAfterFrame(const SearchFilter &chip, bool added)
{
    // The signal waits for the next turn of the event loop, so listeners do not run inside the
    // press or key that changed the chip. With `this` as context, nothing is sent if the box is
    // destroyed first.
    QTimer::singleShot(0, this, [this, chip, added] { emit filterChanged(chip, added); });
}

void ZavoDataListSearchBox::refreshChips()
{
    // takeAt() detaches the layout item but not its widget, which stays a child of m_chipRow until
    // the event loop deletes it; hide() keeps it out of sight until then. The item itself belongs
    // to the caller and is deleted here.
    while (QLayoutItem *item = m_chipLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater(); // a chip may be removing itself right now
        }
        delete item;
    }
    m_selectedChip = nullptr;
    for (int i = 0; i < m_chips.size(); ++i) {
        const SearchFilter &chip = m_chips.at(i);
        // The button keeps its index, not the chip. That holds because addFilter() and
        // removeFilterAt() rebuild the row after changing m_chips, so no button in the layout has
        // an outdated number.
        auto *button = new SelectedItemButton(
            chip.displayName + QStringLiteral(": ") + chip.query,
            true,
            [this, i] { removeFilterAt(i); },
            std::nullopt,
            m_chipRow);
        m_chipLayout->addWidget(button);
        // Shown now, not at the next turn of the event loop: the row is
        // measured below with what it shows.
        button->show();
    }
    // The field being entered shows as a last chip without a close icon; Backspace in the empty
    // box or Escape gives it up.
    if (m_selectedField) {
        m_selectedChip = new SelectedItemButton(m_selectedField->displayName + QStringLiteral(" :"),
                                                false,
                                                {},
                                                QColor(kSelectedFieldChip),
                                                m_chipRow);
        m_chipLayout->addWidget(m_selectedChip);
        m_selectedChip->show();
    }
    m_chipScroll->setVisible(m_chipLayout->count() > 0);
    fitChipRow();
    // The newest chip, and the field being entered, stay in sight.
    QTimer::singleShot(0, this, [this] {
        // The scroll range grows only once the new layout has been applied, so the maximum read
        // during this call could still be the old one.
        m_chipScroll->horizontalScrollBar()->setValue(
            m_chipScroll->horizontalScrollBar()->maximum());
    });
}

void ZavoDataListSearchBox::fitChipRow()
{
    if (m_chipLayout->count() == 0)
        return;
    // The chips take what they need, up to 60 % of the box; beyond, they scroll sideways.
    const QSize hint = m_chipLayout->sizeHint();
    m_chipScroll->setFixedHeight(hint.height());
    // In a box 500 wide the limit is 300: chips needing 420 get 300 and scroll, chips needing 120
    // get 120. The floor of 80 matters in a narrow box, where 60 % of 100 would leave only 60.
    m_chipScroll->setFixedWidth(std::min(hint.width(), std::max(80, int(m_field->width() * 0.6))));
}

// --- keys ------------------------------------------------------------------

bool ZavoDataListSearchBox::forwardToList(QKeyEvent *event)
{
    // False also stands for "no handler set", so callers can treat that and a key the list
    // declined alike.
    return m_listKeys && m_listKeys(event);
}

void ZavoDataListSearchBox::backspaceInEmptyBox()
{
    // The first Backspace gives up the field being entered and touches no chip; the next one, back
    // in plain mode, removes the last chip.
    if (m_selectedField) {
        resetFieldFilterSearch();
        return;
    }
    if (!m_chips.isEmpty())
        removeFilterAt(int(m_chips.size()) - 1);
}

void ZavoDataListSearchBox::enterKey()
{
    if (isFieldEntryActive()) {
        submit();
        return;
    }
    // The query is read from the map, where each plain edit has already written it.
    emit searchApplied(m_filters->value(kSearchKey).toString());
}

bool ZavoDataListSearchBox::handleKey(QKeyEvent *event)
{
    // Repeats go to the line edit: holding Backspace empties the text but does not go on to remove
    // one chip after another.
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat())
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!m_keyboardNavigation) {
            emit escapePressed();
            return false; // the enclosing dialog sees it too
        }
        // One press undoes one thing. Without a list handler, a field entry is left first and only
        // the next Escape is signalled; with one, the list is asked first, then the entry, and a
        // key neither wants is returned to the caller as not handled.
        if (!m_listKeys) {
            if (leaveFieldEntry())
                focusSearch();
            else
                emit escapePressed();
        } else if (!forwardToList(event)) {
            // Nothing of the list's own to cancel: the page's Escape.
            if (!leaveFieldEntry())
                return false;
            focusSearch();
        }
        return true;
    case Qt::Key_Down:
        // Down is used up in every case, even when no list takes it, whereas Up in plain mode is
        // left to the line edit.
        if (!isFieldEntryActive()) {
            if (m_keyboardNavigation)
                forwardToList(event);
        } else if (m_pickingField) {
            moveFieldHighlight(1);
        } else {
            moveValueHighlight(1);
        }
        return true;
    case Qt::Key_Up:
        if (!isFieldEntryActive())
            return false;
        if (m_pickingField)
            moveFieldHighlight(-1);
        else
            moveValueHighlight(-1);
        return true;
    case Qt::Key_Backspace:
        if (!m_edit->text().isEmpty())
            return false;
        backspaceInEmptyBox();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The list takes an Enter that follows a Down still waiting for its
        // rows: it opens the row Down waits for.
        if (!isFieldEntryActive() && m_keyboardNavigation && forwardToList(event))
            return true;
        enterKey();
        return true;
    case Qt::Key_Tab:
        // With keyboard navigation, Tab counts as handled whatever the list answers, so Qt does
        // not move the focus by itself. Without it, Tab moves on in the usual way.
        if (!m_keyboardNavigation)
            return false;
        forwardToList(event);
        return true;
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
        return forwardToList(event);
    default:
        return false;
    }
}

bool ZavoDataListSearchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Returning true keeps the key from the line edit, so a handled key does not also edit
            // the text.
            if (handleKey(static_cast<QKeyEvent *>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::FocusIn:
            // Gaining and losing the focus both need a repaint, since paintEvent() picks the
            // border colour from it.
            update();
            break;
        case QEvent::FocusOut: {
            update();
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A context menu, the date picker or another window taking the
            // focus for a while is no leaving of the box.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason
                || m_datePicker)
                break;
            resetFieldFilterSearch();
            // Shift+Tab goes back to the control before the box: no table takes it.
            if (reason != Qt::BacktabFocusReason)
                emit searchFocusLost();
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- drop-downs ------------------------------------------------------------

void ZavoDataListSearchBox::showFieldDropdown()
{
    const Scale scale = Scale::of(this);
    // The property "values" tells the two kinds of list apart; it is unset, and so reads false, on
    // a list of fields. A list of the same kind is reused, so typing only changes its entries; the
    // other kind is replaced.
    if (!m_dropdown || m_dropdown->property("values").toBool()) {
        removeOverlay();
        m_dropdown = new SearchDropdown(m_field,
                                        scale.sh(40),
                                        {scale.sw(300),
                                         scale.sh(600),
                                         scale.sh(40),
                                         76,
                                         scale.sf(14),
                                         scale.sf(8)});
    }
    // Each call connects anew with the current entries. Without this, the lambdas of earlier calls
    // would run as well, and one press would select several times.
    m_dropdown->disconnect(this);
    // The press applies to the field shown under the pointer, whatever the box
    // has done meanwhile.
    connect(m_dropdown,
            &SearchDropdown::entryPressed,
            this,
            [this, fields = m_visibleFields](int index) {
                if (index >= 0 && index < fields.size())
                    selectField(fields.at(index));
            });
    m_dropdown->setEntries(fieldTexts(m_visibleFields), m_highlightedField);
    m_dropdown->scrollToHighlight();
}

void ZavoDataListSearchBox::showValuesDropdown()
{
    // Guards the uses of *m_selectedField below, which need a field to be set.
    if (!m_selectedField)
        return;
    const Scale scale = Scale::of(this);
    if (!m_dropdown || !m_dropdown->property("values").toBool()) {
        removeOverlay();
        m_dropdown = new SearchDropdown(m_field,
                                        scale.sh(40),
                                        {scale.sw(300),
                                         scale.sh(400),
                                         scale.sh(40),
                                         85,
                                         scale.sf(14),
                                         scale.sf(8)});
        m_dropdown->setProperty("values", true);
    }
    m_dropdown->disconnect(this);
    // Field and values are copied into the lambda because a press may be delivered after a focus
    // loss has emptied both members.
    connect(m_dropdown,
            &SearchDropdown::entryPressed,
            this,
            [this, field = *m_selectedField, values = m_visibleValues](int index) {
                if (index >= 0 && index < values.size())
                    selectFieldValue(values.at(index), field);
            });
    m_dropdown->setEntries(valueTexts(m_visibleValues), m_highlightedValue);
    m_dropdown->scrollToHighlight();
}

void ZavoDataListSearchBox::removeOverlay()
{
    if (m_dropdown) {
        // Stays connected until deleted: the press being delivered to it (the
        // focus may have left the box on that very press) still applies.
        m_dropdown->hide();
        m_dropdown->deleteLater();
        // Cleared at once rather than at the deletion, so the next show builds a new list instead
        // of filling the one on its way out.
        m_dropdown = nullptr;
    }
}

// --- look --------------------------------------------------------------------

void ZavoDataListSearchBox::retranslate()
{
    m_filtersButton->setText(tx("Filters", "Filtres"));
    QString hint = tx("Search", "Recherche");
    // While a value is entered the hint names the field, as in "Search Client" for one displayed
    // as "Client". Methods that change m_selectedField therefore call this again.
    if (m_selectedField)
        hint += QLatin1Char(' ') + m_selectedField->displayName;
    m_edit->setPlaceholderText(hint);
}

void ZavoDataListSearchBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ZavoDataListSearchBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The limit on the chips depends on the width of the box, so it is worked out again on each
    // resize. The drop-down lives in the window, outside this layout, and has to be placed
    // separately.
    fitChipRow();
    if (m_dropdown)
        m_dropdown->place();
}

void ZavoDataListSearchBox::paintEvent(QPaintEvent *)
{
    const ThemeSpec &theme = ZavoTheme::current();
    QPainter p(this);
    const QColor border = m_edit->hasFocus() ? ZavoInputStyles::focusColour()
                                             : theme.textFieldEnabledBorder;
    // Painted around m_field alone, so the filter button beside it stays outside the frame.
    paintRoundedBox(p,
                    m_field->geometry(),
                    {theme.textFieldFill, border, 1, 4, RoundedBoxLook::Outline::Path});
}

} // namespace zavo

#include "moc_zavo_data_list_search_box.cpp"
