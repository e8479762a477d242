/*
 * Lets the user choose a purchasing team or a supply status in a dialog. Each open() builds a
 * picker, hands it to the dialog and returns a future; a tapped row or tile closes the dialog with
 * its value, and a dismissal gives an empty optional. The team rows are built again at each edit
 * of the search, while the status tiles are built once in the constructor. In both pickers
 * restyle() applies the colours that depend on the theme, so it has to run after the widgets are
 * made and again after a palette change.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_pickers.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/supply_status_style_helper.h"
#include "l10n/tx.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tap_frame.h"
#include "theme/components/zavo_circle.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

constexpr QRgb kPickerSelection = 0xFF3F609D;

QString pickerColour(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

// fromRgba() keeps the alpha byte, which the plain QColor(QRgb) constructor would drop.
QString pickerColour(QRgb rgb)
{
    return pickerColour(QColor::fromRgba(rgb));
}

ZavoDialogModalHeader *pickerHeader(const QString &title)
{
    auto *header = new ZavoDialogModalHeader(title);
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

// The dialog adds no padding because each picker sets margins on its own column.
CustomDialogOptions pickerOptions(QWidget *focus = nullptr)
{
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    options.initialFocus = focus;
    return options;
}

// The style sheet selects the box by the name given here, so both are set together. Many boxes may
// share a name, since each carries its own sheet.
void styleBox(QFrame *box, const QString &name, const QString &background, const QString &border)
{
    box->setObjectName(name);
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 6px; }"
                                      " QLabel { background: transparent; border: none; }")
                           .arg(name, background, border));
}

// The content must already have its layout, as QScrollArea expects before setWidget(), which also
// takes ownership of it. The height is rounded to whole pixels and fixed; taller content scrolls
// inside.
QScrollArea *pickerScroll(QWidget *content, double height)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->setFixedHeight(int(std::lround(height)));
    return scroll;
}

} // namespace

namespace supply_pickers {

// An empty search matches each active team, and an inactive one is left out whatever the search.
// For example " Ach " becomes "ach" and finds a team with the code "ACH1".
QList<PurchasingTeam> matchingTeams(const QList<PurchasingTeam> &teams, const QString &search)
{
    const QString needle = search.trimmed().toLower();
    QList<PurchasingTeam> results;
    for (const PurchasingTeam &team : teams) {
        if (!team.actif)
            continue;
        if (needle.isEmpty() || team.code.toLower().contains(needle) || team.name.toLower().contains(needle))
            results.append(team);
    }
    return results;
}

double teamListHeight(const Scale &scale, qsizetype results)
{
    // The extra row is "Non affectée", which is not counted in the results. Before scaling, 3
    // results need 4 × 53 = 212; 5 need 318 and still fit, while 6 would need 371 and are held at
    // 320.
    return std::min(scale.sh(double(results + 1) * 53), scale.sh(320));
}

double statusGridHeight(const Scale &scale, qsizetype statuses)
{
    // Five statuses fill three rows, which at a scale of 1 take 3 × 58 + 2 × 8 = 190. Without the
    // minimum of one row, an empty list would give 0 − 8, a negative height.
    const double rows = std::max(1.0, std::ceil(double(statuses) / 2.0));
    return std::min(rows * scale.sf(58) + (rows - 1) * scale.sh(8), scale.sh(420));
}

} // namespace supply_pickers

// ---- purchasing team ---------------------------------------------------------------------

SupplyTeamPicker::SupplyTeamPicker(QList<PurchasingTeam> teams, std::optional<qint64> currentTeamId, QWidget *parent)
    : QWidget(parent)
    , m_teams(std::move(teams))
    , m_currentTeamId(currentTeamId)
{
    setObjectName(QStringLiteral("supplyTeamPicker"));
    // The scale is read from the parent, which is why open() passes the context here and detaches
    // the picker only afterwards.
    const Scale scale = Scale::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(int(scale.sf(16)), int(scale.sf(8)), int(scale.sf(16)), int(scale.sf(16)));
    m_search = new ZavoTextForm(tx("Search", "Recherche"));
    m_search->setObjectName(QStringLiteral("supplyTeamSearch"));
    m_search->setApplyValidators(false);
    connect(m_search, &ZavoTextForm::textEdited, this, [this] { rebuild(); });
    column->addWidget(m_search);
    auto *content = new QWidget;
    m_list = new QVBoxLayout(content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // The height of 0 is a placeholder; rebuild() sets the real one from the number of results.
    auto *scroll = pickerScroll(content, 0);
    m_box = scroll;
    column->addWidget(scroll);
    setMinimumWidth(int(scale.sw(420)));
    // Must come last: rebuild() reads m_search, fills m_list and resizes m_box.
    rebuild();
}

// Takes the selection from the property stored on each row, so a theme change recolours the list
// without building it again or losing the search.
void SupplyTeamPicker::restyle()
{
    const ThemeSpec &theme = ZavoTheme::current();
    const QColor tint = QColor::fromRgba(kPickerSelection);
    QColor fill = tint;
    fill.setAlphaF(0.08f);
    for (QWidget *row : rows()) {
        const bool selected = row->property("selected").toBool();
        // The cast holds because rows() yields widgets made by makeRow(), which are SupplyTapFrame
        // and so QFrame.
        styleBox(static_cast<QFrame *>(row), QStringLiteral("supplyTeamRow"),
                 selected ? pickerColour(fill) : pickerColour(theme.dialogBackground),
                 selected ? pickerColour(tint) : pickerColour(theme.divider));
    }
}

// The restyle is queued so that it runs after the handling of the palette change, not in the
// middle of it. The test of m_list skips events that arrive before the constructor has made the
// list.
void SupplyTeamPicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_list)
        QMetaObject::invokeMethod(this, [this] { restyle(); }, Qt::QueuedConnection);
}

QList<QWidget *> SupplyTeamPicker::rows() const
{
    QList<QWidget *> shown;
    // The stretch at the end of the layout is an item without a widget and is passed over.
    for (int i = 0; i < m_list->count(); ++i)
        if (QWidget *row = m_list->itemAt(i)->widget())
            shown.append(row);
    return shown;
}

void SupplyTeamPicker::rebuild()
{
    // takeAt() hands over the layout item but leaves its widget alive, so both are deleted. For
    // the stretch widget() is null, which delete accepts, and an empty layout returns null and
    // ends the loop.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<PurchasingTeam> results = supply_pickers::matchingTeams(m_teams, m_search->text());
    // Added outside the search results, so the team can be cleared whatever is typed. It is the
    // selected row when the line has no team.
    m_list->addWidget(makeRow(tx("Unassigned", "Non affectée"), QString(), !m_currentTeamId, std::nullopt));
    for (const PurchasingTeam &team : results)
        m_list->addWidget(makeRow(team.name.isEmpty() ? team.code : team.name, team.code,
                                  m_currentTeamId == team.id, team));
    // Takes up spare height so that the rows stay together at the top.
    m_list->addStretch(1);
    m_box->setFixedHeight(int(std::lround(supply_pickers::teamListHeight(Scale::of(this), results.size()))));
    // The new rows have no box colours until this call.
    restyle();
}

QWidget *SupplyTeamPicker::makeRow(const QString &title, const QString &code, bool selected,
                                   std::optional<PurchasingTeam> team)
{
    auto *row = new SupplyTapFrame;
    row->setTappable(true);
    // teamListHeight() counts 53 for each row; change both together or the box no longer fits its
    // rows.
    row->setFixedHeight(int(std::lround(Scale::of(this).sh(53))));
    const QColor tint = QColor::fromRgba(kPickerSelection);
    row->setObjectName(QStringLiteral("supplyTeamRow"));
    // restyle() reads this property back to choose the row's colours.
    row->setProperty("selected", selected);
    auto *line = new QHBoxLayout(row);
    auto *name = new QLabel(title);
    name->setObjectName(QStringLiteral("supplyTeamRowTitle"));
    line->addWidget(name, 1);
    if (!code.isEmpty()) {
        auto *codeLabel = new QLabel(code);
        codeLabel->setStyleSheet(QStringLiteral("color: grey;"));
        line->addWidget(codeLabel);
    }
    if (selected) {
        auto *check = new KitIconWidget(KitIcon::check, tint, std::max(12.0, Scale::of(this).sf(18)));
        check->setObjectName(QStringLiteral("supplyPickerCheck"));
        line->addWidget(check, 0, Qt::AlignVCenter);
    }
    // The team is captured by value, because the result list in rebuild() is gone by the time of
    // the tap. An empty team still makes a SupplyTeamChoice, which keeps "Non affectée" apart from
    // a dismissed dialog.
    connect(row, &SupplyTapFrame::tapped, this,
            [this, team] { DialogHelper::closeWith(this, SupplyTeamChoice{team}); });
    return row;
}

QFuture<std::optional<SupplyTeamChoice>> SupplyTeamPicker::open(QWidget *context,
                                                                std::optional<qint64> currentTeamId,
                                                                const QList<PurchasingTeam> &teams)
{
    auto *picker = new SupplyTeamPicker(teams, currentTeamId, context);
    // The context served as parent only for the constructor's scale; the dialog gets a picker
    // without a parent.
    picker->setParent(nullptr);
    // The search field's inner editor is given as the initial focus, so the user can type at once.
    return DialogHelper::custom<SupplyTeamChoice>(context,
                                                  pickerHeader(tx("Pick a purchasing team", "Choisir une équipe d'achat")),
                                                  picker, pickerOptions(picker->searchField()->lineEdit()));
}

// ---- status --------------------------------------------------------------------------------

SupplyStatusPicker::SupplyStatusPicker(const QList<SupplyStatus> &statuses, std::optional<qint64> currentStatusId,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("supplyStatusPicker"));
    const Scale scale = Scale::of(parent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(int(scale.sf(16)), int(scale.sf(8)), int(scale.sf(16)), int(scale.sf(16)));
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(int(std::lround(scale.sw(8))));
    grid->setVerticalSpacing(int(std::lround(scale.sh(8))));
    // Keeps the rows at the top instead of spreading them when the area is taller than the grid.
    grid->setAlignment(Qt::AlignTop);
    for (qsizetype i = 0; i < statuses.size(); ++i) {
        // Without a current status the comparison is false for each tile, so none is marked.
        Tile tile{statuses[i], currentStatusId == statuses[i].id};
        auto *frame = new SupplyTapFrame;
        tile.frame = frame;
        frame->setTappable(true);
        // statusGridHeight() uses the same sf(58) for tiles and sh(8) for gaps, and has to follow
        // any change here.
        frame->setFixedHeight(int(std::lround(scale.sf(58))));
        frame->setProperty("statusCode", tile.status.code);
        frame->setProperty("selected", tile.current);
        auto *line = new QHBoxLayout(frame);
        // The grey is a placeholder until restyle() gives the dot its status colour.
        tile.dot = new ZavoCircle(Qt::gray, std::max(6.0, scale.sf(10)));
        line->addWidget(tile.dot, 0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        tile.label = new QLabel(tile.status.label());
        texts->addWidget(tile.label);
        if (tile.status.complements && !tile.status.complements->isEmpty()) {
            auto *complements = new QLabel(*tile.status.complements);
            complements->setStyleSheet(QStringLiteral("color: grey;"));
            texts->addWidget(complements);
        }
        line->addLayout(texts, 1);
        if (tile.current) {
            tile.check = new KitIconWidget(KitIcon::check, Qt::gray, std::max(12.0, scale.sf(18)));
            tile.check->setObjectName(QStringLiteral("supplyPickerCheck"));
            line->addWidget(tile.check, 0, Qt::AlignVCenter);
        }
        // The lambda needs its own copy, as `tile` ends with this pass of the loop.
        const SupplyStatus status = tile.status;
        connect(frame, &SupplyTapFrame::tapped, this, [this, status] { DialogHelper::closeWith(this, status); });
        // Fills the grid row by row: the fourth status, with i = 3, goes to row 1, column 1.
        grid->addWidget(frame, int(i / 2), int(i % 2));
        // Stored last because the list keeps a copy: pointers set on `tile` after this would not
        // reach restyle().
        m_tiles.append(tile);
    }
    column->addWidget(pickerScroll(content, supply_pickers::statusGridHeight(scale, statuses.size())));
    setMinimumWidth(int(scale.sw(520)));
    restyle();
}

// Only the current tile wears its status's background, border and text colour; the others take the
// dialog's colours and show their status by the dot alone.
void SupplyStatusPicker::restyle()
{
    const ThemeSpec &theme = ZavoTheme::current();
    const auto brightness = theme.isDark() ? SupplyStatusBrightness::dark : SupplyStatusBrightness::light;
    for (const Tile &tile : m_tiles) {
        const SupplyStatusStyle style = supplyStatusStyle(tile.status, brightness);
        styleBox(tile.frame, QStringLiteral("supplyStatusTile"),
                 tile.current ? pickerColour(style.background) : pickerColour(theme.dialogBackground),
                 tile.current ? pickerColour(style.base) : pickerColour(theme.divider));
        tile.dot->setColor(QColor::fromRgba(style.base));
        const QString text = tile.current ? pickerColour(style.foreground) : pickerColour(theme.onSurface);
        tile.label->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(text));
        // The check mark exists only on the current tile and is null on the others.
        if (tile.check)
            tile.check->setColour(QColor::fromRgba(style.foreground));
    }
}

void SupplyStatusPicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Later: the theme restyles every widget first.
    if (event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(this, [this] { restyle(); }, Qt::QueuedConnection);
}

// The future holds the chosen status itself, with no wrapper like the team's, since the grid has
// no tile for "no status".
QFuture<std::optional<SupplyStatus>> SupplyStatusPicker::open(QWidget *context,
                                                              std::optional<qint64> currentStatusId,
                                                              const QList<SupplyStatus> &statuses)
{
    auto *picker = new SupplyStatusPicker(statuses, currentStatusId, context);
    picker->setParent(nullptr);
    return DialogHelper::custom<SupplyStatus>(context, pickerHeader(tx("Pick a status", "Choisir un statut")), picker,
                                              pickerOptions());
}

} // namespace zavo
