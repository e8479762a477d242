/*
 * Shows a multiple choice as a box of chips that opens a searchable list of checkboxes. The class
 * keeps no choice of its own: it reads entries and chosen items through entryCount(),
 * entryLabel(), entryChosen(), chosenCount() and chosenLabel(), and hands changes to
 * toggleEntry(), toggleChosen(), selectAllEntries() and clearAllEntries(). refresh() then rebuilds
 * the chips, and the rows if the list is open. The constructor leaves the trigger row empty, so
 * refresh() has to run once before the box shows anything. m_search filters the rows, and
 * m_shownEntries maps each shown row back to its entry.
 */
#include "theme/components/zavo_multi_select.h"

#include "components/key_tap.h"

#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "styles/picture_icon.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "theme/components/anchored_overlay.h"
#include "theme/components/box_shadow.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Chosen items beyond this number are summed up in one last chip.
constexpr int kChipsShown = 3;

QColor iconColor()
{
    // Read each time an icon is drawn. The icons hold the colour as pixels, so a theme change
    // shows only once buildTrigger() draws them again.
    return ZavoTheme::current().onSurface;
}

QIcon lineIcon(bool chevron, double size)
{
    // Drawn at twice the asked size so that it stays sharp when scaled down, and never under 8
    // pixels. A size of 16 gives a 32 pixel square with strokes about 2.7 wide, running between
    // 9.6 and 22.4.
    const int side = std::max(8, int(size * 2));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(iconColor(), side / 12.0, Qt::SolidLine, Qt::RoundCap));
    const double a = side * 0.3, b = side * 0.7;
    // The chevron is two strokes meeting at the lower middle; otherwise two diagonals make the
    // cross of the clear button.
    if (chevron) {
        painter.drawLine(QPointF(a, side * 0.4), QPointF(side * 0.5, side * 0.6));
        painter.drawLine(QPointF(side * 0.5, side * 0.6), QPointF(b, side * 0.4));
    } else {
        painter.drawLine(QPointF(a, a), QPointF(b, b));
        painter.drawLine(QPointF(b, a), QPointF(a, b));
    }
    return pictureIcon(pixmap);
}

ZavoChip *flatChip(const QString &label, QWidget *parent)
{
    const QColor ink = ZavoTheme::isDark() ? ZavoTheme::current().onSurface : QColor(Palette::kNeutral700);
    auto *chip = new ZavoChip(label, ink, ZavoChipStyle::flat, parent);
    QColor background(Palette::kNeutral400);
    background.setAlphaF(0.2);
    chip->setBackgroundColor(background);
    chip->setBold(true);
    return chip;
}

// The box that looks like a text field; a press on it (not on its buttons) toggles the overlay.
class TriggerBox : public QFrame
{
public:
    explicit TriggerBox(QWidget *parent)
        : QFrame(parent)
    {
        // The style sheet set in buildTrigger() selects the box by this name, so the two have to
        // change together.
        setObjectName(QStringLiteral("multiSelectTrigger"));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground);
    }
    // A plain callback, since this local class declares no signals of its own.
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onPress)
            onPress();
        // Accepted for every mouse button, so that no press on the box goes on to the widget
        // behind it.
        event->accept();
    }
};

} // namespace

ZavoMultiSelectBase::ZavoMultiSelectBase(std::optional<QString> label,
                                         std::optional<QString> emptyText,
                                         bool matchTriggerWidth,
                                         QWidget *parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_emptyTextGiven(std::move(emptyText))
    , m_matchTriggerWidth(matchTriggerWidth)
{
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (m_label) {
        auto *caption = new QLabel(*m_label, this);
        caption->setObjectName(QStringLiteral("multiSelectLabel"));
        caption->setFont(ZavoTheme::font(TextStyle::bodySmall, scale, QFont::Bold));
        column->addWidget(caption);
    }
    auto *trigger = new TriggerBox(this);
    // Closing by the box keeps the search text for the next opening, while Escape and a press
    // outside clear it. The callback reads m_overlay, which is created further down; that holds
    // because it runs only on a later press or key.
    trigger->onPress = [this] {
        if (isOverlayShown())
            closeOverlay(false);
        else
            openOverlay();
    };
    m_trigger = trigger;
    // Enter or Space opens the list as a click does (Down too, as on a drop-down).
    tapByKeys(m_trigger, trigger->onPress);
    // The filter on the box adds the Down key; the filters on the search field, the two buttons
    // and the rows drive the keys inside the list.
    m_trigger->installEventFilter(this);
    m_triggerRow = new QHBoxLayout(m_trigger);
    m_triggerRow->setContentsMargins(10, 4, 6, 4);
    m_triggerRow->setSpacing(0);
    column->addWidget(m_trigger);
    // Chips, icons and the box's style sheet carry theme colours from when they were built, so a
    // change of theme builds them anew.
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &ZavoMultiSelectBase::refresh);

    // The overlay: a card with the search field, the counter row and the list.
    auto *content = new QWidget();
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(6);
    m_searchField = new ZavoTextForm(QString(), content);
    m_searchField->setObjectName(QStringLiteral("multiSelectSearch"));
    m_searchField->setPlaceholder(tx("Search", "Recherche"));
    m_searchField->setShowSearch(true);
    m_searchField->setApplyValidators(false);
    m_searchField->setTextInputAction(ZavoTextInputAction::None);
    connect(m_searchField, &ZavoTextForm::textEdited, this, [this](const QString &text) {
        // Stored in lower case once, so that filteredEntries() has only the labels to convert.
        m_search = text.toLower();
        buildOverlayList();
    });
    inner->addWidget(m_searchField);
    m_searchField->lineEdit()->installEventFilter(this);
    auto *counterRow = new QHBoxLayout();
    m_counter = new QLabel(content);
    m_counter->setObjectName(QStringLiteral("multiSelectCounter"));
    m_counter->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
    counterRow->addWidget(m_counter, 1);
    // Builds both buttons in one loop; each click handler keeps its own copy of the flag.
    for (bool all : {true, false}) {
        auto *button = new QPushButton(all ? tx("All", "Tous") : tx("None", "Aucun"), content);
        button->setObjectName(all ? QStringLiteral("multiSelectAll")
                                  : QStringLiteral("multiSelectNone"));
        button->setFlat(true);
        button->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
        // Reached by Tab but not focused by a click, so a mouse press on it leaves the keys in the
        // search field or on a row.
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        button->setStyleSheet(QStringLiteral("QPushButton { padding: %1px %2px; min-width: 0; }")
                                  .arg(int(scale.sh(4)))
                                  .arg(int(scale.sw(8))));
        connect(button, &QPushButton::clicked, this, [this, all] {
            all ? pressSelectAll() : pressClearAll();
        });
        counterRow->addWidget(button);
    }
    inner->addLayout(counterRow);
    auto *divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    inner->addWidget(divider);
    m_scroll = new QScrollArea(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget();
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // The rows live in a widget of their own, which the scroll area owns and widens to its view;
    // buildOverlayList() refills its layout.
    m_scroll->setWidget(rows);
    inner->addWidget(m_scroll, 1);

    m_card = new ZavoCard(content, this);
    m_card->setObjectName(QStringLiteral("multiSelectOverlay"));
    m_card->setShadowStyle(BoxShadowStyleEnum::style1);
    m_card->setPadding(QMarginsF(scale.sf(8), scale.sf(8), scale.sf(8), scale.sf(8)));
    m_overlay = new AnchoredOverlay(m_trigger, m_card, this);
    // Gap, width and maximum height are given as functions that look up the scale when called, not
    // as numbers fixed at construction.
    m_overlay->setGap([this] { return Scale::of(this).sh(4); });
    if (!m_matchTriggerWidth)
        m_overlay->setWidth([this] { return Scale::of(this).sw(450); });
    m_overlay->setMaxHeight([this] { return Scale::of(this).sh(350); });
    connect(m_overlay, &AnchoredOverlay::outsideTapped, this, [this] { closeOverlay(true); });
}

ZavoMultiSelectBase::~ZavoMultiSelectBase() = default;

QString ZavoMultiSelectBase::emptyText() const
{
    // An empty string that was given counts as given and stays empty; the translated default
    // applies only when none was.
    return m_emptyTextGiven.value_or(tx("All", "Tous"));
}

QWidget *ZavoMultiSelectBase::overlay() const
{
    return m_card;
}

bool ZavoMultiSelectBase::isOverlayShown() const
{
    return m_overlay->isShown();
}

void ZavoMultiSelectBase::openOverlay()
{
    // Rows are built before the overlay shows, since they are not kept up to date while it is
    // closed. The focus comes last, when the search field is visible.
    buildOverlayList();
    m_overlay->show();
    m_searchField->setFocus(Qt::OtherFocusReason);
}

void ZavoMultiSelectBase::closeOverlay(bool clearSearch)
{
    // The keys were in the list: they go back to the field it opened from.
    const bool hadKeys = m_card->isAncestorOf(QApplication::focusWidget());
    // Hiding takes the focus out of the card, so where it was had to be read first. If it was
    // already elsewhere, as after a click into another field, it is left there.
    m_overlay->hide();
    if (clearSearch) {
        // The stored filter and the field's text are cleared together so that they agree. The rows
        // need no rebuild here because the next opening makes them.
        m_search.clear();
        m_searchField->setText(QString());
    }
    if (hadKeys)
        m_trigger->setFocus(Qt::OtherFocusReason);
}

QList<QWidget *> ZavoMultiSelectBase::overlayStops() const
{
    QList<QWidget *> stops{m_searchField->lineEdit()};
    // Searches the whole card, so a QPushButton added anywhere in it becomes a stop between the
    // search field and the rows. It also needs this object as its event filter, or its keys would
    // not arrive here.
    for (QPushButton *button : m_card->findChildren<QPushButton *>())
        stops << button;
    stops << m_boxes;
    return stops;
}

bool ZavoMultiSelectBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_trigger) {
        if (key->key() == Qt::Key_Down && !isOverlayShown()) {
            openOverlay();
            return true;
        }
        // Other keys go on to the box, where Enter and Space open the list.
        return false;
    }
    // Inside the open list: Tab goes round its own controls, the arrows walk
    // the search and the rows, Escape closes it; Space ticks a row.
    const QList<QWidget *> stops = overlayStops();
    const int at = int(stops.indexOf(static_cast<QWidget *>(watched)));
    // Not a current stop, for example a row already replaced and waiting for deletion.
    if (at < 0)
        return false;
    // The rows close the list of stops, so this is the index of the first one: with a search
    // field, two buttons and four rows, 7 - 4 = 3.
    const int firstBox = int(stops.size() - m_boxes.size());
    switch (key->key()) {
    case Qt::Key_Escape:
        closeOverlay(true);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; both go backwards.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        const int n = int(stops.size());
        // The remainder of a negative number is negative in C++, hence the added n. With five
        // stops, going back from 0 gives (-1 + 5) % 5 = 4, and going forward from 4 gives 0.
        stops[((at + (back ? -1 : 1)) % n + n) % n]->setFocus(back ? Qt::BacktabFocusReason
                                                                   : Qt::TabFocusReason);
        return true;
    }
    case Qt::Key_Down:
        if (m_boxes.isEmpty())
            return true;
        // From the search field or a button, Down enters the rows at the top. On the last row it
        // stays put, and the key is still consumed.
        if (at < firstBox)
            m_boxes.first()->setFocus(Qt::TabFocusReason);
        else if (at + 1 < stops.size())
            stops[at + 1]->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Up:
        // The first row leads straight to the search field, past the two buttons. Above the rows
        // Up has no use here and goes on to the widget.
        if (at == firstBox)
            m_searchField->lineEdit()->setFocus(Qt::BacktabFocusReason);
        else if (at > firstBox)
            stops[at - 1]->setFocus(Qt::BacktabFocusReason);
        return at >= firstBox;
    default:
        return false;
    }
}

QList<QString> ZavoMultiSelectBase::chipLabels() const
{
    return m_chipLabels;
}

QString ZavoMultiSelectBase::counterText() const
{
    return m_counter->text();
}

QList<QPair<QString, bool>> ZavoMultiSelectBase::shownRows() const
{
    return m_shownRows;
}

bool ZavoMultiSelectBase::showsNoResult() const
{
    return m_noResult;
}

void ZavoMultiSelectBase::toggleShownRow(int row)
{
    // A row number counts the filtered rows, so it is translated first: with entries 1 and 3
    // shown, row 1 toggles entry 3. Numbers outside the list are ignored.
    if (row >= 0 && row < m_shownEntries.size())
        toggleEntry(m_shownEntries[row]);
}

void ZavoMultiSelectBase::pressSelectAll()
{
    selectAllEntries();
}

void ZavoMultiSelectBase::pressClearAll()
{
    clearAllEntries();
}

void ZavoMultiSelectBase::refresh()
{
    buildTrigger();
    // A closed list is left stale, since openOverlay() builds it again.
    if (isOverlayShown())
        buildOverlayList();
}

void ZavoMultiSelectBase::buildTrigger()
{
    // The rebuild may be started by a click on a chip or on the clear button in this very row.
    // deleteLater() lets that widget finish its signal, while the layout item, owned by the caller
    // after takeAt(), is deleted at once.
    while (QLayoutItem *item = m_triggerRow->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // Its button was just handed to deletion; the pointer stays null when nothing is chosen.
    m_clear = nullptr;
    m_chipLabels.clear();
    const Scale scale = Scale::of(this);
    const ZavoFieldBorder border = ZavoInputStyles::themedBorder();
    // The id selector keeps the outline and fill on the box itself, so that the labels and chips
    // inside do not inherit them.
    m_trigger->setStyleSheet(QStringLiteral("#multiSelectTrigger { %1 background-color: %2; }")
                                 .arg(ZavoInputStyles::outlineStyleSheet(border),
                                      ZavoTheme::current().textFieldFill.name()));
    m_trigger->setMinimumHeight(int(std::max(36.0, scale.sh(40))));

    const int chosen = chosenCount();
    if (chosen == 0) {
        auto *empty = new QLabel(emptyText(), m_trigger);
        empty->setObjectName(QStringLiteral("multiSelectEmpty"));
        empty->setFont(ZavoTheme::font(TextStyle::bodyLarge, scale));
        const QColor ink = readableOnThemeFill(ZavoTheme::current(),
                                               QColor(Palette::kNeutral500),
                                               ZavoTheme::current().textFieldFill);
        empty->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ink.name()));
        // Lets the box become narrower than its text.
        empty->setMinimumWidth(1);
        // Presses pass through the label to the box, which opens the list.
        empty->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_triggerRow->addWidget(empty, 1);
    } else {
        auto *chips = new QWidget();
        chips->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        auto *chipRow = new QHBoxLayout(chips);
        chipRow->setContentsMargins(0, 0, 0, 0);
        chipRow->setSpacing(int(scale.sw(4)));
        for (int i = 0; i < std::min(chosen, kChipsShown); ++i) {
            const QString label = chosenLabel(i);
            auto *chip = flatChip(label, chips);
            chip->setDeletable(true);
            // The index is a position among the chosen items and not an entry number. It holds for
            // this build only, as removing one shifts those after it.
            connect(chip, &ZavoChip::deleteClicked, this, [this, i] { toggleChosen(i); });
            chipRow->addWidget(chip);
            m_chipLabels.append(label);
        }
        // Five chosen items give three chips and "+2"; with exactly three there is no summary
        // chip. The summary has no delete button but does appear in chipLabels().
        if (chosen > kChipsShown) {
            const QString more = QStringLiteral("+%1").arg(chosen - kChipsShown);
            chipRow->addWidget(flatChip(more, chips));
            m_chipLabels.append(more);
        }
        chipRow->addStretch();
        auto *scroll = new QScrollArea(m_trigger);
        scroll->setWidget(chips);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(QStringLiteral("background: transparent;"));
        // Taken after all chips are in the row, so that the height fits them. Without it the
        // scroll area would ask for its own, taller default and stretch the box.
        scroll->setFixedHeight(chips->sizeHint().height());
        m_triggerRow->addWidget(scroll, 1);
    }
    m_triggerRow->addSpacing(int(scale.sw(8)));
    if (chosen > 0) {
        m_clear = new QToolButton(m_trigger);
        m_clear->setObjectName(QStringLiteral("multiSelectClear"));
        m_clear->setIcon(lineIcon(false, scale.sf(16)));
        m_clear->setIconSize(QSize(int(scale.sf(16)), int(scale.sf(16))));
        m_clear->setAutoRaise(true);
        // The button is replaced at each rebuild, so it must not hold the keys.
        m_clear->setFocusPolicy(Qt::NoFocus);
        const int pad = int(scale.sf(4));
        m_clear->setStyleSheet(
            QStringLiteral("QToolButton { padding: %1px; border: none; }").arg(pad));
        connect(m_clear, &QToolButton::clicked, this, [this] { clearAllEntries(); });
        m_triggerRow->addWidget(m_clear);
        m_triggerRow->addSpacing(int(scale.sw(8)));
    }
    auto *chevron = new QLabel(m_trigger);
    const int chevronSide = int(scale.sf(24));
    chevron->setPixmap(lineIcon(true, scale.sf(24)).pixmap(chevronSide, chevronSide));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_triggerRow->addWidget(chevron);
}

QList<int> ZavoMultiSelectBase::filteredEntries() const
{
    QList<int> kept;
    // Keeps the entries' own order and matches anywhere in the label, whatever the case: "an"
    // finds "Banane". An empty search keeps every entry.
    for (int i = 0; i < entryCount(); ++i)
        if (m_search.isEmpty() || entryLabel(i).toLower().contains(m_search))
            kept.append(i);
    return kept;
}

void ZavoMultiSelectBase::buildOverlayList()
{
    const Scale scale = Scale::of(this);
    // A row ticked by the keys is made again: the keys stay on its place.
    const int focusedRow = int(m_boxes.indexOf(QApplication::focusWidget()));
    // Cleared only after the focused row was looked up in it. The old boxes are about to go, and
    // eventFilter() must not find them among the stops.
    m_boxes.clear();
    m_counter->setText(tx("%1 selected", "%1 selectionné(s)").arg(chosenCount()));
    // Deletion is deferred here too, because a rebuild can come from the toggled signal of one of
    // these boxes.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // From here m_shownEntries, m_shownRows and m_boxes run in step: the same index means the same
    // row in all three.
    m_shownEntries = filteredEntries();
    m_shownRows.clear();
    m_noResult = m_shownEntries.isEmpty();
    if (m_noResult) {
        auto *none = new QLabel(tx("No result", "Aucun résultat"));
        none->setObjectName(QStringLiteral("multiSelectNoResult"));
        none->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
        const int pad = int(scale.sf(16));
        none->setContentsMargins(pad, pad, pad, pad);
        m_rows->addWidget(none);
    }
    for (int row = 0; row < m_shownEntries.size(); ++row) {
        const int entry = m_shownEntries[row];
        const QString label = entryLabel(entry);
        const bool ticked = entryChosen(entry);
        // The tick is given at construction, before the signal is connected, so building a row
        // never toggles its entry.
        auto *box = new ZavoCheckbox(label, ticked);
        box->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale));
        // Captures the entry and not the row, whose number changes with the search. The new state
        // is ignored because toggleEntry() flips the entry itself.
        connect(box, &ZavoCheckbox::toggled, this, [this, entry](bool) { toggleEntry(entry); });
        box->installEventFilter(this);
        m_rows->addWidget(box);
        box->show(); // at once: the keys may come to it before the next frame
        m_boxes.append(box);
        m_shownRows.append({label, ticked});
    }
    // Takes up the spare height, so that a few rows stay together at the top.
    m_rows->addStretch();
    // When the list became shorter the index is capped: the fifth row's focus goes to index 2 if
    // three rows remain. With no focus in the rows the index is -1 and nothing moves.
    if (focusedRow >= 0 && !m_boxes.isEmpty())
        m_boxes[std::min(focusedRow, int(m_boxes.size()) - 1)]->setFocus(Qt::OtherFocusReason);
    // Waits for the event loop so that the layout has taken in the new rows before the overlay is
    // placed. With this object as context, the call is dropped if the widget is destroyed first.
    if (isOverlayShown())
        QTimer::singleShot(0, this, [this] { m_overlay->reposition(); });
}

} // namespace zavo

#include "moc_zavo_multi_select.cpp"
