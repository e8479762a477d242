/*
 * Builds and runs the dialog that creates or edits one dashboard widget. The constructor lays out
 * the controls around m_state, the definition being edited. Handlers write to m_state first, then
 * call changed() where the tiles, panel, pills and preview must follow. loadPreview() asks
 * StatService for the figures on m_range and keeps the reply in m_previewState, from which
 * rebuildPreview() draws. A serial number drops replies that a later request has overtaken.
 * submit() turns m_state into a StatWidget, hands it to the add or edit handler and closes.
 */
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"

#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_metrics.h"
#include "pages/stat/stat_dashboards/widget_builder_kit.h"
#include "pages/stat/stat_widget_content.h"
#include "services/stat/stat_service.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

using widget_builder_kit::sectionTitle;
using widget_builder_kit::smallButton;

namespace {

// Caps the rows drawn, not the rows fetched: m_previewState keeps the full reply.
constexpr qsizetype kRawPreviewRows = 15;

// The message sits two levels down, and either level may be absent; a missing level or an empty
// message gives the generic text, so a failed request never shows a blank error.
template<class T>
QString builderErrorText(const ZavoResponseDTO<T> &reply)
{
    if (reply.error && reply.error->error && !reply.error->error->errorMessage.isEmpty())
        return reply.error->error->errorMessage;
    return QStringLiteral("Erreur inconnue");
}

} // namespace

// The initialiser order matters: m_state reads m_existing, and m_opened copies the finished
// m_state. That copy is what holdsEdits() compares against, so anything that alters m_state before
// the user acts would count as an edit.
WidgetBuilderDialog::WidgetBuilderDialog(Handler onAdd,
                                         std::optional<StatWidget> existingWidget,
                                         Handler onEdit,
                                         StatDateRange range,
                                         QWidget *parent)
    : QWidget(parent)
    , m_onAdd(std::move(onAdd))
    , m_existing(std::move(existingWidget))
    , m_onEdit(std::move(onEdit))
    , m_range(std::move(range))
    , m_state(m_existing ? WidgetBuilderState::forWidget(*m_existing) : WidgetBuilderState::forNew())
    , m_opened(m_state)
{
    setObjectName(QStringLiteral("widgetBuilderDialog"));
    setMinimumSize(740, 560); // open() sets the design size, within the window
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *heading = new QLabel(m_existing ? QStringLiteral("Modifier le widget") : QStringLiteral("Nouveau widget"), this);
    heading->setObjectName(QStringLiteral("widgetBuilderTitle"));
    heading->setFont(ZavoTheme::fontOfPixels(18, QFont::Bold));
    header->addWidget(heading, 1);
    auto *close = smallButton(QStringLiteral("×"), QStringLiteral("Fermer"), this);
    connect(close, &QToolButton::clicked, this, [this] { DialogHelper::dismiss(this); });
    header->addWidget(close);
    column->addLayout(header);

    auto *body = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(buildTypeTiles());
    left->addWidget(sectionTitle(QStringLiteral("Source de données"), this));
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("widgetBuilderSource"));
    for (const QString &slug : stat_fields::sourceTables())
        m_source->addItem(stat_fields::sourceLabel(slug), slug);
    m_source->setCurrentIndex(m_source->findData(m_state.source));
    // activated fires for a user's choice only, so the setCurrentIndex() in changed() does not
    // come back here and start another load.
    connect(m_source, &QComboBox::activated, this, [this](int index) {
        m_state.changeSource(m_source->itemData(index).toString());
        // The held result belongs to the former source, so it goes before the redraw.
        m_previewState.reset();
        changed(true);
    });
    left->addWidget(m_source);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setObjectName(QStringLiteral("widgetBuilderPanelScroll"));
    scroll->setStyleSheet(QStringLiteral("#widgetBuilderPanelScroll, #widgetBuilderPanelScroll > QWidget > QWidget"
                                         " { background: transparent; }"));
    m_panel = new QWidget(scroll);
    m_panelColumn = new QVBoxLayout(m_panel);
    scroll->setWidget(m_panel);
    left->addWidget(scroll, 1);
    body->addLayout(left, 1);
    body->addWidget(buildRightColumn(), 1);
    column->addLayout(body, 1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("widgetBuilderCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
    footer->addWidget(cancel);
    m_main = new ZavoElevatedButton(m_existing ? QStringLiteral("Enregistrer") : QStringLiteral("Ajouter au tableau"), this);
    m_main->setObjectName(QStringLiteral("widgetBuilderSubmit"));
    connect(m_main, &QAbstractButton::clicked, this, &WidgetBuilderDialog::submit);
    footer->addWidget(m_main);
    column->addLayout(footer);
    // Must come after the tiles, source list, panel, right column and main button exist, since
    // changed() uses them without a null check. It passes false, so nothing is requested from
    // inside the constructor.
    changed(false);
    QPointer<WidgetBuilderDialog> self(this);
    // The first request waits for the next turn of the event loop, when the constructor has
    // returned. With the dialog as the timer's context, the call is dropped if the dialog is
    // destroyed before then.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->loadPreview();
    });
}

void WidgetBuilderDialog::open(QWidget *context,
                               Handler onAdd,
                               std::optional<StatWidget> existingWidget,
                               Handler onEdit,
                               StatDateRange range)
{
    auto *dialog = new WidgetBuilderDialog(std::move(onAdd), std::move(existingWidget), std::move(onEdit),
                                           std::move(range));
    // A QPointer, because the sizing function below outlives this call's locals and may find the
    // window gone; it then uses the design size alone.
    const QPointer<QWidget> window = context ? context->window() : nullptr;
    Scale::keep(dialog, [dialog, window] {
        const int width = dialog_metrics::isw(dialog, 1500);
        const int height = dialog_metrics::ish(dialog, 850);
        // Takes the smaller of the scaled design size and the window less 48 pixels. In a window
        // 1280 wide the width is at most 1232. This replaces the constructor's 740 by 560 minimum,
        // so a window 700 wide gives 652.
        dialog->setMinimumSize(window ? qMin(width, window->width() - 48) : width,
                               window ? qMin(height, window->height() - 48) : height);
    });
    CustomDialogOptions options;
    options.contentPadding = QMargins(16, 16, 16, 16);
    DialogHelper::customDialog(context, nullptr, dialog, options);
}

// Appends the tiles to m_tiles in the order of widgetTypes(). changed() pairs the two by index, so
// both must keep the same order.
QWidget *WidgetBuilderDialog::buildTypeTiles()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (WidgetType type : widgetTypes()) {
        auto *tile = new QToolButton(row);
        tile->setObjectName(QStringLiteral("widgetType_") + widgetTypeName(type));
        tile->setText(widgetTypeLabel(type));
        // A click toggles a checkable button by itself, so a tap on the active tile would uncheck
        // it; chooseType() ends in changed(), which sets the checks again from m_state.type.
        tile->setCheckable(true);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tile->setMinimumHeight(40);
        connect(tile, &QToolButton::clicked, this, [this, type] { chooseType(type); });
        layout->addWidget(tile);
        m_tiles.append(tile);
    }
    return row;
}

QWidget *WidgetBuilderDialog::buildRightColumn()
{
    auto *right = new QWidget(this);
    auto *column = new QVBoxLayout(right);
    column->addWidget(sectionTitle(QStringLiteral("Titre du widget"), right));
    m_title = new ZavoTextForm(QString(), right);
    m_title->setObjectName(QStringLiteral("widgetBuilderTitleField"));
    m_title->setPlaceholder(QStringLiteral("Ex : Évolution du CA mensuel"));
    m_title->setText(m_state.title);
    // Typing only stores the title. Calling changed() here would rebuild the panel and the preview
    // at each keystroke.
    connect(m_title, &ZavoTextForm::textEdited, this, [this](const QString &text) { m_state.title = text; });
    column->addWidget(m_title);
    auto *head = new QHBoxLayout;
    head->addWidget(sectionTitle(QStringLiteral("APERÇU"), right), 1);
    m_refresh = smallButton(QStringLiteral("⟳"), QStringLiteral("Actualiser l'aperçu"), right);
    m_refresh->setObjectName(QStringLiteral("widgetBuilderRefresh"));
    connect(m_refresh, &QToolButton::clicked, this, &WidgetBuilderDialog::loadPreview);
    head->addWidget(m_refresh);
    column->addLayout(head);
    m_previewBox = new QWidget(right);
    m_previewColumn = new QVBoxLayout(m_previewBox);
    m_previewColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_previewBox, 1);
    m_pillRow = new QWidget(right);
    // The layout installs itself on m_pillRow, which owns it; changed() reaches it again through
    // m_pillRow->layout().
    new ChipFlowLayout(m_pillRow);
    column->addWidget(m_pillRow);
    return right;
}

// Raw rows can only be listed in a table, so other kinds are refused in raw mode, also when the
// call does not come from a tile. The held result is dropped and no request is made: the preview
// goes idle until the next load.
void WidgetBuilderDialog::chooseType(WidgetType type)
{
    if (m_state.rawMode && type != WidgetType::table)
        return;
    m_state.type = type;
    m_previewState.reset();
    changed(false);
}

// Brings the controls in line with m_state, and is to be called after a change to it. Pass true
// when the change alters which figures are needed, false when the held result can be drawn again
// or no request is wanted yet.
void WidgetBuilderDialog::changed(bool reloadPreview)
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        const WidgetType type = widgetTypes()[i];
        m_tiles[i]->setChecked(type == m_state.type);
        m_tiles[i]->setEnabled(!m_state.rawMode || type == WidgetType::table);
        m_tiles[i]->setToolTip(m_state.rawMode && type != WidgetType::table
                                   ? QStringLiteral("Non disponible en mode sans regroupement")
                                   : widgetTypeDescription(type));
    }
    m_source->setCurrentIndex(m_source->findData(m_state.source));
    m_main->setEnabled(m_state.isValid());
    rebuildPanel();
    // takeAt() hands over the layout item but not the chip it wraps, so both are deleted. The
    // chips have no handlers here and can go at once, unlike the panel's rows, which may be in the
    // middle of a click.
    while (QLayoutItem *item = m_pillRow->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const WidgetBuilderState::SummaryPill &pill : m_state.summaryPillList()) {
        const ThemeSpec &theme = ZavoTheme::current();
        const QColor tone = pill.tone == WidgetBuilderState::PillTone::primary ? theme.primary
                                                                               : theme.secondary;
        auto *chip = new ZavoChip(pill.text, tone, ZavoChipStyle::tinted, m_pillRow);
        chip->setObjectName(QStringLiteral("widgetBuilderPill"));
        m_pillRow->layout()->addWidget(chip);
    }
    // Both branches redraw the preview, because loadPreview() calls rebuildPreview() itself.
    if (reloadPreview)
        loadPreview();
    else
        rebuildPreview();
}

QStringList WidgetBuilderDialog::pills() const
{
    return m_state.summaryPills();
}

void WidgetBuilderDialog::rebuildPreview()
{
    // The old preview leaves the layout now, so it takes no room beside its successor, and is
    // destroyed later from the event loop.
    if (m_preview) {
        m_previewColumn->removeWidget(m_preview);
        m_preview->deleteLater();
    }
    // The id 0 serves the drawing only; submit() builds the widget again with its real id.
    const StatWidget widget = m_state.toWidget(m_existing, 0);
    WidgetDataState shown = m_previewState.value_or(WidgetDataState::idle());
    // Trims the local copy: of 40 rows fetched, 15 are drawn and m_previewState still holds 40.
    if (shown.rawRows && shown.rawRows->size() > kRawPreviewRows)
        shown.rawRows->resize(kRawPreviewRows);
    m_refresh->setEnabled(!shown.loading);
    // Tested first, so that once the last raw field is removed the hint replaces any rows still
    // held. An empty raw result falls through to the general content below.
    if (m_state.rawMode && m_state.rawFields.isEmpty()) {
        auto *hint = new QLabel(QStringLiteral("Ajoutez des champs pour voir l'aperçu"), m_previewBox);
        hint->setAlignment(Qt::AlignCenter);
        m_preview = hint;
    } else if (shown.rawRows && !shown.rawRows->isEmpty()) {
        m_preview = rawPreviewTable(*shown.rawRows);
    } else {
        m_preview = buildStatWidgetContent(widget, &shown, m_previewBox,
                                           StatContentStyle::builderPreview);
    }
    m_preview->setObjectName(QStringLiteral("widgetBuilderPreview"));
    m_previewColumn->addWidget(m_preview, 1);
}

// The first row's columns, each headed by its field's label with its joins
// ("lot › product › Code"), in compact rows that scroll both ways.
QWidget *WidgetBuilderDialog::rawPreviewTable(const QList<StatRawRow> &rows)
{
    // rows.first() needs at least one row; rebuildPreview() checks that before calling.
    QStringList columns;
    for (const StatRawCell &cell : rows.first().cells)
        columns.append(cell.column);
    QTableView *table = buildStatRawTable(
        columns, rows, [](const QString &column) { return stat_fields::fieldLabel(column, false); }, m_previewBox);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(26);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    return table;
}

void WidgetBuilderDialog::loadPreview()
{
    // Taken before anything else, so even a call that sends no request invalidates the ones under
    // way. If two quick calls take 4 and 5, the reply to 4 finds m_previewSerial at 5 and is
    // ignored, whichever arrives first.
    const quint64 serial = ++m_previewSerial;
    QPointer<WidgetBuilderDialog> self(this);
    if (m_state.rawMode) {
        const std::optional<StatRawQuery> query = m_state.previewRaw(m_range);
        // No query can be made from the present state, so the preview returns to idle instead of
        // staying on loading.
        if (!query) {
            m_previewState.reset();
            rebuildPreview();
            return;
        }
        m_previewState = WidgetDataState::loadingState();
        rebuildPreview();
        StatService::customRaw(*query).then(this, [self, serial](ZavoResponseDTO<QList<StatRawRow>> reply) {
            if (!self || serial != self->m_previewSerial)
                return;
            WidgetDataState state;
            if (reply.error)
                state.error = builderErrorText(reply);
            else
                state.rawRows = reply.response.value_or(QList<StatRawRow>{});
            self->m_previewState = state;
            self->rebuildPreview();
        });
        return;
    }
    const StatCustomQuery query = m_state.previewGroupBy(m_range);
    // The field count and the shape of the result are fixed now and captured, as m_state may have
    // changed by the time the reply arrives.
    const qsizetype count = query.fields.size();
    const bool multi = m_state.usesMeasureList();
    m_previewState = WidgetDataState::loadingState();
    rebuildPreview();
    StatService::customGroupBy(query).then(this, [self, serial, count, multi](ZavoResponseDTO<QList<StatGroup>> reply) {
        if (!self || serial != self->m_previewSerial)
            return;
        // Starts from a fresh state, so an error, a list of several measures or a single series is
        // set without remains of the last result.
        WidgetDataState state;
        if (reply.error) {
            state.error = builderErrorText(reply);
        } else if (multi) {
            QList<StatGroupValues> groups;
            for (const StatGroup &group : reply.response.value_or(QList<StatGroup>{})) {
                QList<double> values;
                // Figures are read by position under "f0", "f1" and so on: a query of three fields
                // reads f0, f1 and f2 for each group.
                for (qsizetype m = 0; m < count; ++m)
                    values.append(group.value(QStringLiteral("f%1").arg(m)));
                groups.append({group.key, values});
            }
            state.multiData = groups;
        } else {
            QList<StatGroupValue> groups;
            for (const StatGroup &group : reply.response.value_or(QList<StatGroup>{}))
                groups.append({group.key, group.value(QStringLiteral("f0"))});
            state.data = groups;
        }
        self->m_previewState = state;
        self->rebuildPreview();
    });
}

// Does nothing while the state is invalid, whoever calls it. The handler runs before the dialog
// closes, and an unset handler is skipped because calling an empty std::function throws.
void WidgetBuilderDialog::submit()
{
    if (!m_state.isValid())
        return;
    if (m_state.title.trimmed().isEmpty())
        m_state.title = m_title->text();
    if (m_existing) {
        const StatWidget widget = m_state.toWidget(m_existing, m_existing->id);
        if (m_onEdit)
            m_onEdit(widget);
    } else {
        // A new widget gets a negative id made from the clock, which keeps it apart from positive
        // ids: 1,700,000,000,000 ms gives -1,700,000,000,000,000, well within 64 bits.
        const qint64 id = -std::abs(QDateTime::currentMSecsSinceEpoch() * 1000);
        const StatWidget widget = m_state.toWidget(std::nullopt, id);
        if (m_onAdd)
            m_onAdd(widget);
    }
    DialogHelper::close(this);
}

} // namespace zavo
