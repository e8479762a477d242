/*
 * Lets the user choose and order the columns of one kind of list, with a preview below.
 * ColumnsProvider holds the applied columns; m_selection is a working copy for the kind in m_type,
 * changed by clicks, drags and keys and sent by saveConfiguration. Nearly every action ends in
 * rebuild(), which throws the body away and builds it again from these two members, so no widget
 * state has to be kept in step. Reads and saves answer later on this view and then rebuild too.
 * While the stored choice is unread, an error panel replaces the editor so that defaults cannot be
 * saved.
 */
#include "pages/settings/configuration/column_settings_view.h"

#include "components/data_list/zavo_data_list.h"
#include "components/key_tap.h"
#include "components/small/read_failure_panel.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/focus_return.h"
#include "l10n/tx.h"
#include "notifier/providers/columns_provider.h"
#include "pages/settings/common/setting_provider.h"
#include "services/configuration/configuration_service.h"
#include "styles/zavo_palette.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// Marks a drag as coming from a column card. The payload is the card's position as decimal text,
// and drags without this format are not accepted.
const QString kColumnIndexMime = QStringLiteral("application/x-zavo-column-position");

// A selected column: dragged by its position, and the place where another
// card dropped on it goes.
class DraggableColumnCard : public QFrame
{
public:
    DraggableColumnCard(int index, std::function<void(int from, int to)> onDrop, QWidget *parent)
        : QFrame(parent)
        , m_index(index)
        , m_onDrop(std::move(onDrop))
    {
        setAcceptDrops(true);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    // Keeps where the press began, so that mouseMoveEvent can tell a drag from a shaky click.
    void mousePressEvent(QMouseEvent *event) override { m_pressAt = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        // A drag needs the left button and enough distance from the press. With a start distance
        // of 10, a move of 6 across and 3 down gives 9 and does nothing, while 6 and 4 give 10 and
        // start it.
        if (!(event->buttons() & Qt::LeftButton)
            || (event->position().toPoint() - m_pressAt).manhattanLength()
                   < QApplication::startDragDistance())
            return;
        auto *mime = new QMimeData;
        mime->setData(kColumnIndexMime, QByteArray::number(m_index));
        // The drag object takes over the mime data, and Qt disposes of the drag itself once it is
        // over, so neither is deleted here.
        auto *drag = new QDrag(this);
        drag->setMimeData(mime);
        // The picture is taken before the fading effect is set; the other way round, the card
        // under the pointer would be drawn faint as well.
        drag->setPixmap(grab());
        auto *faded = new QGraphicsOpacityEffect(this);
        faded->setOpacity(0.3);
        setGraphicsEffect(faded);
        // Blocks in an event loop of its own until the card is released, so the fading lasts as
        // long as the drag.
        drag->exec(Qt::MoveAction);
        if (!m_dropped)
            setGraphicsEffect(nullptr);
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // An enter event that is not accepted means that no drop event follows, so foreign drags
        // end here.
        if (event->mimeData()->hasFormat(kColumnIndexMime))
            event->acceptProposedAction();
    }

    void dropEvent(QDropEvent *event) override
    {
        bool ok = false;
        // Position 2 arrives as the text "2". A payload that is not a number leaves the event
        // unaccepted and the order untouched.
        const int from = event->mimeData()->data(kColumnIndexMime).toInt(&ok);
        if (!ok)
            return;
        event->acceptProposedAction();
        m_dropped = true;
        // The drop rebuilds the cards, this one included.
        QMetaObject::invokeMethod(parentWidget(), [onDrop = m_onDrop, from, to = m_index] {
            // Works on copies of the callback and of this card's position, since the card may be
            // gone when the queued call runs. Here `from` is the dragged card and `to` the one it
            // was dropped on.
            onDrop(from, to);
        }, Qt::QueuedConnection);
    }

private:
    int m_index;
    std::function<void(int, int)> m_onDrop;
    QPoint m_pressAt;
    bool m_dropped = false;
};

QLabel *columnCaption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *greyCentredText(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    followReadableInk(label, QColor(0xFF9E9E9E));
    return label;
}

// Wraps a title, an optional header widget and the content in a shadowed card. Content and header
// may come without a parent, as the layouts give them one; the parent argument is also used for
// the font scale, so it has to be a real widget.
QWidget *framedPanel(const QString &title, QWidget *content, QWidget *header, QWidget *parent)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(title, body);
    caption->setFont(ZavoTheme::font(TextStyle::titleMedium, Scale::of(parent)));
    top->addWidget(caption, 1);
    if (header)
        top->addWidget(header);
    column->addLayout(top);
    column->addWidget(content, 1);
    auto *card = new ZavoCard(body, parent);
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    return card;
}

} // namespace

ColumnSettingsView::ColumnSettingsView(ColumnsProvider &columns, QWidget *parent)
    : QWidget(parent)
    , m_columns(columns)
{
    setObjectName(QStringLiteral("ColumnSettingsView"));
    m_layout = new QVBoxLayout(this);
    // Builds the body from what the provider holds now, so the page is not blank while the read is
    // under way. m_layout has to exist by then, because rebuild adds the body to it.
    rebuild();
    loadFromServer();
}

// Reads the stored columns and applies them to the provider. It serves the first load, the refresh
// button and the retry of the error panel.
void ColumnSettingsView::loadFromServer()
{
    // Counts the requests under way; the continuation takes this one off again, whether or not the
    // read succeeded.
    ++m_pending;
    ConfigurationService::getColumnsConfigs().then(
        this, [this](const ZavoResponseDTO<QList<Configuration>> &envelope) {
            // A failed read is told and changes nothing: the lists keep the
            // columns they had, and no default is offered as the stored choice
            // for a save to write over it.
            const bool wasUnread = m_columns.storedChoiceUnread();
            if (const auto rows = ApiHelpers::readResponse(envelope, this, false, true).result())
                m_columns.applyColumnsConfigurations(this, *rows);
            --m_pending;
            ++m_loads;
            // The cards picked while the stored choice was unread were the
            // defaults: the kind's stored columns take their place.
            if (wasUnread && !m_columns.storedChoiceUnread() && m_type)
                selectType(*m_type);
            else
                rebuild();
        });
}

// The configuration as the provider holds it, with the row a save stored.
QList<Configuration> ColumnSettingsView::heldRowsWith(const Configuration &stored) const
{
    // Builds one row per key the provider knows, so applying the result leaves the other kinds as
    // they are. Names are joined with commas, the same form saveConfiguration sends: the names a
    // and b become "a,b".
    QList<Configuration> rows;
    for (const QString &key : m_columns.keys()) {
        Configuration row;
        row.key = key;
        row.value = key == stored.key ? stored.value : m_columns.getColumnNames(key).join(',');
        rows.append(row);
    }
    return rows;
}

void ColumnSettingsView::selectType(ColumnType type)
{
    // The type is set before the rebuild, which reads it. The working lists are taken afresh from
    // the provider, so changes not yet saved for the kind shown before are dropped.
    m_type = type;
    m_selection = ColumnSelection::of(m_columns.getColumnNames(configurationKey(type)),
                                      m_columns.allColumnNames(this, type));
    rebuild();
}

void ColumnSettingsView::addColumn(const QString &name)
{
    // Changes the working copy alone; the provider and the server learn of it when the user saves.
    // The same holds for removing and moving.
    m_selection.add(name);
    rebuild();
}

void ColumnSettingsView::removeColumn(const QString &name)
{
    m_selection.remove(name);
    rebuild();
}

void ColumnSettingsView::dropCard(int from, int to)
{
    // Positions outside the list, or twice the same one, leave the order as it is; the rebuild
    // that follows gives the cards their new numbers.
    m_selection.move(from, to);
    rebuild();
}

// Has the provider go back to the default for this kind, then selects the kind again, which
// replaces the working lists with what the provider now holds.
void ColumnSettingsView::resetToDefault()
{
    if (!m_type)
        return;
    m_columns.resetToDefault(this, configurationKey(*m_type));
    selectType(*m_type);
}

void ColumnSettingsView::saveConfiguration()
{
    if (!m_type)
        return;
    // The type and key are copied now, because the user may pick another kind before the answer
    // comes; the message and the check of the answer must still concern the kind that was sent.
    const ColumnType type = *m_type;
    const QString key = configurationKey(type);
    ++m_pending;
    // Leaving the tab or the page meanwhile waits, so that a refusal is told.
    const auto answered = ConfigurationService::updateConfiguration(key, m_selection.selected.join(','))
        .then(this, [this, type, key](const ZavoResponseDTO<Configuration> &envelope) {
            --m_pending;
            // The row answered stands for the stored choice when the read
            // back fails: another kind's row is never taken for this one.
            const auto isTheOneSent = [&key](const Configuration &row) { return row.key == key; };
            if (!changeMadeOnRecord(envelope, this, isTheOneSent)) {
                // After a refusal the working lists are still those the user made, so they can be
                // sent again without redoing the choice.
                rebuild();
                return;
            }
            // The response is dereferenced without a further check, so this has to stay behind the
            // refusal branch above. The copy outlives the envelope, for use in the second
            // continuation.
            const Configuration stored = *envelope.response;
            // The read back counts as a request of its own, so m_pending returns to its former
            // value when that read has been dealt with and not when the save is answered.
            ++m_pending;
            ConfigurationService::getColumnsConfigs().then(
                this, [this, type, stored](const ZavoResponseDTO<QList<Configuration>> &rows) {
                    // Without the read, the lists take the row the save stored.
                    const auto read = ApiHelpers::readResponse(rows, this, false, true).result();
                    m_columns.applyColumnsConfigurations(this, read ? *read : heldRowsWith(stored));
                    --m_pending;
                    ++m_loads;
                    DialogHelper::showNotification(this, tx("Success", "Succès"), ToastKind::success,
                                                   columnsSavedMessage(type));
                    rebuild();
                });
        });
    // The future held here ends with the handling of the save's answer. The read back is started
    // inside that continuation but not returned from it, so the page does not wait for it.
    SettingProvider::holdOnPageOf(this, answered);
}

// Every choice builds the view again: the keys stay where they were.
void ColumnSettingsView::rebuild()
{
    // Taken before the old body is hidden, since hiding a widget takes the focus away from it. On
    // the first call there is no body yet.
    const KeysInPart keys = KeysInPart::of(m_body);
    if (m_body) {
        m_body->hide();
        // Deleted later and not at once: a rebuild often runs inside the click of a button that
        // belongs to this very body. Hiding it first keeps the old and new bodies from showing
        // together.
        m_body->deleteLater();
    }
    // Replaced before the builders below run, because several of them use m_body as parent or as a
    // source of the scale.
    m_body = new QWidget(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *upper = new QHBoxLayout;
    upper->addWidget(buildTypeList(), 1);
    upper->addWidget(buildEditor(), 4);
    column->addLayout(upper, 3);
    QWidget *overview = framedPanel(tx("Overview", "Aperçu visuel"), buildPreview(), nullptr, m_body);
    overview->setMinimumHeight(int(Scale::of(this).sh(220)));
    column->addWidget(overview, 1);
    m_layout->addWidget(m_body);
    // Shown before the focus is given back, as a hidden widget cannot take it.
    m_body->show();
    keys.giveBackIn(m_body, this);
}

QWidget *ColumnSettingsView::buildTypeList()
{
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    for (ColumnType type : kColumnTypes) {
        // m_type is optional: before the first choice it equals none of the types, so no card is
        // highlighted.
        const bool selected = m_type == type;
        auto *card = new ZavoElevatedButton(columnTypeTitle(type), list);
        card->setObjectName(QStringLiteral("columnType_") + configurationKey(type));
        card->setBoldLabel(selected);
        // Scaled like the rest of the page, with width and height each following their own factor.
        card->setFixedButtonSize(QSizeF(Scale::of(this).sw(200), Scale::of(this).sh(34)));
        card->setBackgroundColor(selected ? QColor(Palette::kBlueFaint) : QColor(Qt::transparent));
        card->setForegroundColor(selected ? QColor(Palette::kBlueStrong)
                                          : ZavoTheme::current().onSurface);
        if (selected)
            card->setIcon(kitIcon(KitIcon::chevronRight, QColor(Palette::kBlueStrong)));
        connect(card, &QAbstractButton::clicked, this, [this, type] { selectType(type); });
        rows->addWidget(card);
    }
    rows->addStretch(1);
    return framedPanel(tx("Columns type", "Type de colonnes"), list, nullptr, m_body);
}

// Picks one of three contents, in this order: the error panel while the stored choice is unread, a
// hint while no type is chosen, and otherwise the buttons and lists. The unread test comes first,
// so a type picked in the meantime does not bring up a Save button over default columns.
QWidget *ColumnSettingsView::buildEditor()
{
    if (m_columns.storedChoiceUnread())
        return buildUnreadPanel();
    if (!m_type)
        return greyCentredText(tx("Select a column type to configure",
                                  "Sélectionnez un type de colonnes à configurer"),
                               QStringLiteral("columnSettingsNoType"), m_body);
    auto *editor = new QWidget(m_body);
    auto *column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *reset = new ZavoElevatedButton(tx("Reset", "Réinitialiser"), editor);
    reset->setObjectName(QStringLiteral("columnSettingsReset"));
    connect(reset, &QAbstractButton::clicked, this, &ColumnSettingsView::resetToDefault);
    buttons->addWidget(reset);
    auto *save = new ZavoElevatedButton(tx("Save", "Sauvegarder"), editor);
    save->setObjectName(QStringLiteral("columnSettingsSave"));
    connect(save, &QAbstractButton::clicked, this, &ColumnSettingsView::saveConfiguration);
    buttons->addWidget(save);
    column->addLayout(buttons);

    auto *content = new QWidget;
    auto *lists = new QVBoxLayout(content);
    // With the whole catalogue chosen there is nothing to add, and the block is left out together
    // with its caption and divider.
    if (!m_selection.available.isEmpty())
        lists->addWidget(buildAvailable(content));
    lists->addWidget(columnCaption(tx("Selected columns (drag to rearrange)",
                                      "Colonnes sélectionnées (glissez pour réorganiser)"),
                                   content));
    lists->addWidget(buildSelected(content), 1);
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("columnSettingsRefresh"));
    refresh->setIcon(kitIcon(KitIcon::sync, QColor(Palette::kBrandButton), 18));
    refresh->setAutoRaise(true);
    refresh->setToolTip(tx("Reload from the server", "Recharger depuis le serveur"));
    connect(refresh, &QToolButton::clicked, this, &ColumnSettingsView::loadFromServer);
    column->addWidget(framedPanel(QStringLiteral("Configuration - ") + columnTypeTitle(*m_type),
                                  content, refresh, editor),
                      1);
    return editor;
}

// Neither the sign-in nor this view could read the stored columns: the
// defaults the lists show are not offered as the stored choice, nor saved over it.
QWidget *ColumnSettingsView::buildUnreadPanel()
{
    auto *panel = new ReadFailurePanel({"The stored columns could not be read.",
                                        "Les colonnes enregistrées n'ont pas pu être lues."},
                                       m_body);
    panel->setObjectName(QStringLiteral("columnSettingsUnread"));
    // A successful retry selects the current type again, replacing the defaults picked meanwhile
    // with the stored columns.
    connect(panel, &ReadFailurePanel::retryClicked, this, &ColumnSettingsView::loadFromServer);
    return panel;
}

// Shows the names not yet chosen as buttons, followed by a line that separates them from the
// selected cards.
QWidget *ColumnSettingsView::buildAvailable(QWidget *parent)
{
    auto *block = new QWidget(parent);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(columnCaption(tx("Available columns (click to add)",
                                       "Colonnes disponibles (cliquez pour ajouter)"),
                                    block));
    auto *chips = new QWidget(block);
    auto *flow = new ChipFlowLayout(chips);
    for (const QString &name : m_selection.available) {
        auto *chip = new ZavoElevatedButton(labelOf(name), chips);
        chip->setObjectName(QStringLiteral("columnChip_") + name);
        chip->setIcon(kitIcon(KitIcon::add, Qt::white, 16));
        // The name is captured by value: adding it removes the entry from the very list this loop
        // reads, and a reference into that list would no longer be valid.
        connect(chip, &QAbstractButton::clicked, this, [this, name] { addColumn(name); });
        flow->addWidget(chip);
    }
    column->addWidget(chips);
    auto *divider = new QFrame(block);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    return block;
}

QWidget *ColumnSettingsView::buildSelected(QWidget *parent)
{
    if (m_selection.selected.isEmpty())
        return greyCentredText(tx("No columns selected", "Aucune colonne sélectionnée"),
                               QStringLiteral("columnSettingsNoneSelected"), parent);
    auto *cards = new QWidget(parent);
    auto *flow = new ChipFlowLayout(cards);
    // The index is both the place in the working list and the identity of the card for drag and
    // drop, so the cards are made in list order.
    for (int index = 0; index < m_selection.selected.size(); ++index)
        flow->addWidget(buildColumnCard(index, m_selection.selected.at(index), cards));
    return cards;
}

// Makes one card with its label, remove button and position badge. Its index stays right because
// each change of order rebuilds the cards. A key step off either end, such as from 0 to -1, is
// ignored by ColumnSelection::move, so the step needs no bound here.
QWidget *ColumnSettingsView::buildColumnCard(int index, const QString &name, QWidget *parent)
{
    auto *card = new DraggableColumnCard(index, [this](int from, int to) { dropCard(from, to); },
                                         parent);
    card->setObjectName(QStringLiteral("columnCard_") + name);
    card->setFrameShape(QFrame::StyledPanel);
    // Without the mouse: the card beside takes its place.
    moveByKeys(card, [this, index](int step) { dropCard(index, index + step); });
    const Scale scale = Scale::of(parent);
    // Follows the scale but stays at 150 pixels or more: a scaled width of 120 becomes 150.
    const int width = std::max(int(scale.sw(220)), 150);
    card->setFixedWidth(width);
    auto *column = new QVBoxLayout(card);
    auto *line = new QHBoxLayout;
    line->addWidget(new KitIconWidget(KitIcon::unfoldMore, QColor(Palette::kNeutral500), 16, card));
    auto *label = new QLabel(card);
    // Leaves 70 pixels of the card for the icon, the remove button and the margins: a card of 220
    // gives the text 150. A label that is cut can still be read in full in the tooltip.
    label->setText(label->fontMetrics().elidedText(labelOf(name), Qt::ElideRight,
                                                   width - 70));
    label->setToolTip(labelOf(name));
    line->addWidget(label, 1);
    auto *close = new QToolButton(card);
    close->setObjectName(QStringLiteral("columnCardRemove"));
    close->setIcon(kitIcon(KitIcon::cross, QColor(Palette::kError), 14));
    close->setAutoRaise(true);
    // Removes by name and not by position, with its own copy of the name, since the card's
    // reference points to an entry that the removal takes out.
    connect(close, &QToolButton::clicked, this, [this, name] { removeColumn(name); });
    line->addWidget(close);
    column->addLayout(line);
    // Positions are shown from one: index 0 bears "#1".
    auto *badge = new QLabel(QStringLiteral("#") + QString::number(index + 1), card);
    badge->setObjectName(QStringLiteral("columnCardPosition"));
    column->addWidget(badge);
    return card;
}

QStringList ColumnSettingsView::configuredNames() const
{
    QStringList names;
    if (!m_type)
        return names;
    // The provider asks for a non-const widget, hence the cast in a const method; the view is not
    // changed here.
    const QStringList offered = m_columns.allColumnNames(const_cast<ColumnSettingsView *>(this),
                                                         *m_type);
    // Keeps the user's order and leaves out names the catalogue does not offer: a, x, b against a
    // catalogue of a, b, c gives a, b.
    for (const QString &name : m_selection.selected)
        if (offered.contains(name))
            names.append(name);
    return names;
}

QString ColumnSettingsView::labelOf(const QString &name) const
{
    // Without a type there is no kind to look the label up for, and the raw name is shown.
    return m_type ? m_columns.columnLabel(const_cast<ColumnSettingsView *>(this), *m_type, name)
                  : name;
}

// Returns a hint when nothing is chosen, a red message when none of the chosen names is in the
// catalogue, and otherwise an empty table with the chosen headings. The widget has no parent yet;
// framedPanel places it in the card.
QWidget *ColumnSettingsView::buildPreview()
{
    // Both are reset first because they describe the preview of the former body, and just one of
    // them is set again below.
    m_previewLabels.clear();
    m_previewText = nullptr;
    if (!m_type || m_selection.selected.isEmpty()) {
        m_previewText = greyCentredText(tx("No column to preview", "Aucune colonne à prévisualiser"),
                                        QStringLiteral("columnSettingsPreviewText"), nullptr);
        return m_previewText;
    }
    const QStringList names = configuredNames();
    // Reached with a selection that is not empty but holds only names unknown to the catalogue.
    if (names.isEmpty()) {
        m_previewText = new QLabel(tx("Invalid configuration", "Configuration invalide"));
        m_previewText->setObjectName(QStringLiteral("columnSettingsPreviewText"));
        m_previewText->setAlignment(Qt::AlignCenter);
        m_previewText->setStyleSheet(QStringLiteral("color: #E40F0F;"));
        return m_previewText;
    }
    ZavoDataList<QString>::Config config;
    for (const QString &name : names) {
        m_previewLabels.append(labelOf(name));
        config.columns.append(ZavoDataColumn{labelOf(name)});
    }
    config.showSearch = false;
    config.showPaginator = false;
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}});
    config.rowBuilder = [](const SelectionItem<QString> &, int) { return ZavoDataRow{}; };
    // Answers at once with an empty list, so the table shows its headings without a request to the
    // server, and the row builder above has no item to draw.
    config.loadItems = [](ZavoFilterMap) {
        return QtFuture::makeReadyFuture(std::optional<ZavoList<QString>>(ZavoList<QString>{}));
    };
    auto *list = new ZavoDataList<QString>(std::move(config));
    list->setObjectName(configurationKey(*m_type) + QStringLiteral("_preview"));
    return list;
}

QStringList ColumnSettingsView::previewLabels() const
{
    return m_previewLabels;
}

QString ColumnSettingsView::previewText() const
{
    // Empty while the table is shown, as the text label exists just for the hint and the error
    // message.
    return m_previewText ? m_previewText->text() : QString();
}

} // namespace zavo
