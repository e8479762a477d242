/*
 * Shows a movement's lines in a table and writes typed quantities straight into the caller's list,
 * which m_lines refers to. A click or Enter leads to editQuantity, which opens a field; the field
 * hands its text to commit, which runs applyQuantity and, if the line changed, schedules a reload.
 * Because that reload removes the open field, the cell to open next is parked in m_editAfterReload
 * until the table reports that it has loaded. Fields know their line by its index in the list, so
 * a change made from outside must be followed by reload. The title, buttons and empty text are
 * derived again by refreshChrome after changes to lines, ticks, source or editability.
 */
#include "pages/stock/stock_movement_lines_card.h"

#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/selectors/list_pickers.h"
#include "components/selectors/lot_list_modal_controller.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "models/product/product_quantity_helper.h"
#include "pages/document_editor/fast_grid/fast_grid_cell_editing.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zavo {

namespace {

constexpr QRgb kRemoveRed = 0xFFEF4444;
// Passed to the formatters of both the stock figures and the quantities, so the two columns of a
// measure share one limit.
constexpr int kIntegerDigits = 7;
// The order must match the enum's values: measureOfPageColumn and moveOn index this array with
// numbers computed from int(measure).
constexpr MovementMeasure kMeasures[] = {MovementMeasure::box,
                                         MovementMeasure::unit,
                                         MovementMeasure::weight,
                                         MovementMeasure::volume};
// The page columns: lot code, product code, product name, then for each
// measure its stock and the quantity to move.
constexpr int kFirstMeasureColumn = 3;

// Counts in page columns, which leave out what the table adds itself. Boxes give 3 + 0 + 1 = 4,
// units 6, weight 8 and volume 10; measureOfPageColumn is the inverse.
int pageColumnOf(MovementMeasure measure)
{
    return kFirstMeasureColumn + 2 * int(measure) + 1;
}

std::optional<MovementMeasure> measureOfPageColumn(int pageColumn)
{
    const int offset = pageColumn - kFirstMeasureColumn;
    // Even offsets are stock columns, which cannot be edited. Column 6 has offset 3 and 3 / 2 = 1,
    // the units. The negative test is needed: column 2 has offset -1, which is not even and
    // divides to 0, so the product name would pass for the boxes. The last test keeps the index
    // inside kMeasures.
    if (offset < 0 || offset % 2 == 0 || offset / 2 >= 4)
        return std::nullopt;
    return kMeasures[offset / 2];
}

double &quantityOf(MovementDetail &line, MovementMeasure measure)
{
    switch (measure) {
    case MovementMeasure::box:
        return line.box;
    case MovementMeasure::unit:
        return line.unit;
    case MovementMeasure::weight:
        return line.weight;
    case MovementMeasure::volume:
        break;
    }
    // Volume leaves the switch by break, so that every path returns a reference to a field of the
    // line.
    return line.volume;
}

double quantityOf(const MovementDetail &line, MovementMeasure measure)
{
    // Casting const away lets both overloads share one switch. It does no harm because the field
    // is only read here and goes back by value.
    return quantityOf(const_cast<MovementDetail &>(line), measure);
}

// The lot's stock in the source warehouse: a lot chosen from the list comes
// with that row alone, a saved line's lot may carry every warehouse's row.
std::optional<double> stockOf(const MovementDetail &line,
                              MovementMeasure measure,
                              const std::optional<Warehouse> &source)
{
    if (!line.lot || !line.lot->stocks || line.lot->stocks->isEmpty())
        return std::nullopt;
    // The first row stands when there is no source or when no row belongs to it. If several rows
    // matched, the last would win.
    const Stock *row = &line.lot->stocks->first();
    for (const Stock &candidate : *line.lot->stocks)
        if (source && candidate.warehouseId == source->id)
            row = &candidate;
    // Listed in the order of MovementMeasure, whose value is the index; a reordered enum would
    // show one measure's stock under another's heading.
    const double figures[] = {row->totalBox, row->totalUnit, row->totalWeight, row->totalVolume};
    return figures[int(measure)];
}

std::shared_ptr<const ZavoNumberTextInputFormatter> quantityFormatter(MovementMeasure measure)
{
    // Has no negatives() option, unlike the formatter rowOf makes for stock. commit parses with
    // the same settings the field was given, so text is read back under the rules it was typed
    // under.
    return std::make_shared<ZavoNumberTextInputFormatter>(
        StockMovementLinesCard::decimalsOf(measure),
        ZavoNumberFormatterOptions{}.integerDigits(kIntegerDigits));
}

} // namespace

// "13,000" for 13 kg: the figure as its field shows it, decimals completed.
QString StockMovementLinesCard::quantityText(double value, MovementMeasure measure)
{
    // Whole-number measures and empty text return early, as there is nothing to pad.
    const int decimals = decimalsOf(measure);
    QString text = ZavoDoubleExtension::toStringFromFormatter(value, *quantityFormatter(measure));
    if (decimals == 0 || text.isEmpty())
        return text;
    const QString separator = ZavoNumberTextInputFormatter::shownSeparator();
    // For a weight shown as "12,5" the separator is at 2, shown is 4 - 2 - 1 = 1, and two zeros
    // follow to give "12,500". For "13" the separator is appended first, so at becomes 2, shown is
    // 0 and three zeros follow.
    int at = int(text.indexOf(separator));
    if (at < 0) {
        text += separator;
        at = int(text.size()) - 1;
    }
    const int shown = int(text.size()) - at - 1;
    // The max keeps the count from going below zero when the text already has more decimals than
    // the measure asks for.
    return text + QString(std::max(0, decimals - shown), QLatin1Char('0'));
}

namespace {

// A small busy ring where a stock figure is not known.
void paintBusy(QPainter *painter, const QRect &rect, const QStyleOptionViewItem &option)
{
    const Scale scale = Scale::of(option.widget);
    const double side = scale.sf(12);
    // Sits against the right edge, where the right-aligned stock figures end, and is centred on
    // the row's height.
    const QRectF ring(rect.right() - scale.sw(8) - side, rect.center().y() - side / 2, side, side);
    // The pen and the antialiasing hint are undone by restore, so they do not leak into whatever
    // is painted next with this painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(ZavoTheme::current().onSurface);
    pen.setWidthF(scale.sf(1.5));
    painter->setPen(pen);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock. The arc
    // starts at the top and runs 270 degrees, which leaves the upper right quarter open.
    painter->drawArc(ring, 90 * 16, 270 * 16);
    painter->restore();
}

// The lot choice's content: Escape that nothing inside took validates the
// choice, as the button does.
class LotChoiceContent : public QWidget
{
public:
    LotChoiceContent() { setObjectName(QStringLiteral("movementLotDialog")); }
    void setValidate(std::function<void()> validate) { m_validate = std::move(validate); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Without a validate function Escape takes the normal QWidget path. The event is accepted
        // before the call and nothing is touched after it, since validating closes the dialog this
        // widget is in.
        if (event->key() == Qt::Key_Escape && m_validate) {
            event->accept();
            m_validate();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_validate;
};

} // namespace

// Keeps a reference to the list, not a copy, so edits land in the caller's data. The controller is
// made in the initializer list because tableConfig puts its pointer into the table's
// configuration.
StockMovementLinesCard::StockMovementLinesCard(QList<MovementDetail> &lines, QWidget *parent)
    : QWidget(parent)
    , m_lines(lines)
    , m_controller(std::make_unique<ZavoDataListController<MovementDetail>>())
{
    setObjectName(QStringLiteral("movementLinesCard"));
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(8)));

    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("movementLinesTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    m_add = new ZavoElevatedButton(QStringLiteral("Ajouter des lots"), this);
    m_add->setObjectName(QStringLiteral("movementAddLots"));
    connect(m_add, &QAbstractButton::clicked, this, &StockMovementLinesCard::selectLots);
    titleRow->addWidget(m_add);
    m_remove = new ZavoElevatedButton(QStringLiteral("Retirer sélection"), this);
    m_remove->setObjectName(QStringLiteral("movementRemoveLots"));
    connect(m_remove, &QAbstractButton::clicked, this, &StockMovementLinesCard::removeSelectedLots);
    titleRow->addWidget(m_remove);
    column->addLayout(titleRow);

    auto *body = new QWidget(this);
    m_body = new QStackedLayout(body);
    m_empty = new QLabel(QStringLiteral("Aucun lot sélectionné.\nSélectionnez d'abord un entrepôt "
                                        "source, puis cliquez sur 'Ajouter des lots'"),
                         body);
    m_empty->setObjectName(QStringLiteral("movementNoLines"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_body->addWidget(m_empty);
    m_table = new ZavoDataList<MovementDetail>(tableConfig(), body);
    m_table->setObjectName(QStringLiteral("movementLines"));
    m_body->addWidget(m_table);
    column->addWidget(body, 1);

    m_editing = new FastGridCellEditing(m_table, m_table->table());
    connect(m_table->table(),
            &ZavoDataListView::cellClicked,
            this,
            &StockMovementLinesCard::onCellClicked);
    // A reload under an open field (the user clicked another quantity
    // meanwhile) gives that field back once the rows are rebuilt.
    connect(m_editing,
            &FastGridCellEditing::editorDropped,
            this,
            [this](int item, int pageColumn, bool hadFocus) {
                const auto measure = measureOfPageColumn(pageColumn);
                // A target already parked, for example by moveOn after Enter or Tab, wins over the
                // dropped field; otherwise the cursor would jump back to the cell just left.
                if (hadFocus && measure && !m_editAfterReload)
                    editAfterReload(item, *measure);
            });
    connect(m_table, &ZavoDataListBase::loaded, this, [this] {
        // The exchange empties the target before the field opens, so one request opens one field
        // and a later load does not open it again.
        if (const auto pending = std::exchange(m_editAfterReload, std::nullopt))
            editQuantity(pending->first, pending->second);
    });
    // Comes last because it touches the title, both buttons, the table and the stack, which must
    // exist by then.
    refreshChrome();
}

StockMovementLinesCard::~StockMovementLinesCard() = default;

// The single source for decimals: the formatters, the zero padding in quantityText and the
// conversions in applyQuantity all ask here. Boxes and units are whole numbers.
int StockMovementLinesCard::decimalsOf(MovementMeasure measure)
{
    switch (measure) {
    case MovementMeasure::weight:
        return 3;
    case MovementMeasure::volume:
        return 5;
    default:
        return 0;
    }
}

// Conversion runs one way: boxes may set units and weight, units may set weight, and nothing is
// worked back to boxes. Weight and volume change only themselves, and a line without a lot or
// packaging takes just the typed figure.
void StockMovementLinesCard::applyQuantity(MovementDetail &line, MovementMeasure measure, double value)
{
    quantityOf(line, measure) = value;
    const std::optional<LotExtension> packing = line.lot ? line.lot->lotExtension : std::nullopt;
    if (!packing)
        return;
    // Stays as constructed for weight and volume, so the two assignments at the end then have
    // nothing to copy.
    QuantityResult follows;
    if (measure == MovementMeasure::box)
        follows = ProductQuantityHelper::onBoxChanged(value,
                                                      decimalsOf(MovementMeasure::unit),
                                                      packing->unitPerBox,
                                                      decimalsOf(MovementMeasure::weight),
                                                      packing->weightPerBox);
    else if (measure == MovementMeasure::unit)
        follows = ProductQuantityHelper::onUnitChanged(value,
                                                       decimalsOf(MovementMeasure::weight),
                                                       packing->weightPerUnit);
    // What the packaging does not give stays as typed.
    if (follows.unit)
        line.unit = *follows.unit;
    if (follows.weight)
        line.weight = *follows.weight;
}

ZavoDataListConfig<MovementDetail> StockMovementLinesCard::tableConfig()
{
    ZavoDataListConfig<MovementDetail> config;
    // The rows are already in memory, so the filters are ignored and the future is finished from
    // the start. The table receives a copy of the list, which is why changes to m_lines show up
    // only after a reload.
    config.loadItems = [this](ZavoFilterMap) {
        ZavoList<MovementDetail> all;
        all.dataList = m_lines;
        all.totalListCount = m_lines.size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<MovementDetail>>(all));
    };
    config.filters = makeFilterMap(-1,
                                   {{QStringLiteral("_Page"), 1},
                                    {QStringLiteral("search"), QString()}});
    config.columns = columns();
    config.rowBuilder = [this](const SelectionItem<MovementDetail> &item, int index) {
        return rowOf(item, index);
    };
    // Read once, when the configuration is built; this is why setEditable has to hand the table a
    // new one.
    config.showCheckbox = m_editable;
    config.showHeader = false;
    config.keyboardNavigation = true;
    config.showFooter = true;
    config.showPaginator = true;
    // A click on a cell opens the quantity it is on (onCellClicked) and
    // nothing else; only the check box ticks a line. Enter on the row the
    // keys are on opens its first quantity, so a line is counted without
    // the mouse.
    config.onCellTap = [](int, int) { return true; };
    config.onTap = [this](const MovementDetail &, int line) { editQuantity(line, MovementMeasure::box); };
    // The remove button depends on the ticks, so it has to be worked out again on each change, for
    // a single line as for all of them below.
    config.onSelectionChanged = [this](const MovementDetail &, int, std::optional<bool>) {
        refreshChrome();
        emit linesChanged();
    };
    config.onSelectAll = [this](bool) {
        refreshChrome();
        emit linesChanged();
    };
    // A plain pointer: the card keeps ownership, and every configuration built here gets the same
    // controller.
    config.controller = m_controller.get();
    return config;
}

// Three text columns and four pairs make eleven. The order must agree with rowOf,
// kFirstMeasureColumn and the enum; a column added in front without raising kFirstMeasureColumn
// would make clicks open the wrong cell.
QList<ZavoDataColumn> StockMovementLinesCard::columns() const
{
    QList<ZavoDataColumn> columns{{QStringLiteral("Code lot")},
                                  {QStringLiteral("Code article")},
                                  {QStringLiteral("Nom article"), ZavoColumnSize::large}};
    const char *const headings[][2] = {{"Colis stock", "Colis à déplacer"},
                                       {"Unités stock", "Unités à déplacer"},
                                       {"Poids stock", "Poids à déplacer"},
                                       {"Volume stock", "Volume à déplacer"}};
    for (const auto &pair : headings) {
        ZavoDataColumn stock{QString::fromUtf8(pair[0])};
        stock.alignment = Qt::AlignRight | Qt::AlignVCenter;
        stock.numeric = true;
        ZavoDataColumn quantity{QString::fromUtf8(pair[1])};
        quantity.alignment = Qt::AlignCenter;
        quantity.numeric = true;
        columns << stock << quantity;
    }
    return columns;
}

// Appends cells in the order of columns(). The index is baked into the quantity editors, so rows
// must be rebuilt when lines are added or removed.
ZavoDataRow StockMovementLinesCard::rowOf(const SelectionItem<MovementDetail> &item, int index) const
{
    const MovementDetail &line = item.item;
    ZavoDataRow row;
    row.row.selected = item.isSelected;
    row.row.color = QColor(Qt::transparent);
    row.row.cells << ZavoDataCell(line.lotCode) << ZavoDataCell(line.productCode)
                  << ZavoDataCell(line.lot ? line.lot->label1 : QString());
    for (MovementMeasure measure : kMeasures) {
        ZavoDataCell stock;
        stock.alignment = Qt::AlignRight | Qt::AlignVCenter;
        stock.italic = true;
        stock.foreground = QColor(Qt::gray);
        // An unknown stock gets the ring rather than a 0, which would read as an empty warehouse.
        if (const auto figure = stockOf(line, measure, m_source)) {
            // Stock can be below zero, so this formatter accepts a sign.
            ZavoNumberTextInputFormatter shown(decimalsOf(measure),
                                               ZavoNumberFormatterOptions{}
                                                   .negatives()
                                                   .integerDigits(kIntegerDigits));
            stock.text = ZavoDoubleExtension::toStringFromFormatter(*figure, shown);
        } else {
            stock.paint = paintBusy;
        }
        row.row.cells << stock << quantityCell(line, index, measure);
    }
    return row;
}

ZavoDataCell StockMovementLinesCard::quantityCell(const MovementDetail &line,
                                                  int index,
                                                  MovementMeasure measure) const
{
    ZavoDataCell cell(quantityText(quantityOf(line, measure), measure));
    cell.alignment = Qt::AlignCenter;
    cell.bold = m_editable;
    // A locked cell goes out without the editor payload and so offers no field of its own.
    if (!m_editable)
        return cell;
    ZavoCellEditor editor;
    // The factory is stored in the cell and may be called later, so it checks that the card still
    // exists. The const_cast is needed because this method is const while opening a field leads to
    // commits.
    QPointer<StockMovementLinesCard> self(const_cast<StockMovementLinesCard *>(this));
    editor.createEditor = [self, index, measure](QWidget *parent) -> QWidget * {
        return self ? self->quantityEditor(parent, index, measure) : nullptr;
    };
    cell.payload = QVariant::fromValue(editor);
    return cell;
}

QWidget *StockMovementLinesCard::quantityEditor(QWidget *parent, int line, MovementMeasure measure)
{
    // The index was captured when the row was built and the list may have shrunk since, so it is
    // checked again.
    if (line < 0 || line >= m_lines.size())
        return nullptr;
    const auto formatter = quantityFormatter(measure);
    auto *field = new ZavoNumberForm(QString(), parent);
    field->setObjectName(QStringLiteral("movementQuantity_%1_%2").arg(line).arg(int(measure)));
    field->setFormatter(formatter);
    field->setApplyValidators(false);
    // Clicking elsewhere therefore commits too, through the submitted signal connected below.
    field->setSubmitOnFocusChange(true);
    field->setTextAlign(Qt::AlignCenter);
    field->setText(quantityText(quantityOf(m_lines[line], measure), measure));
    connect(field, &ZavoTextForm::submitted, this, [this, line, measure](const QString &text) {
        commit(line, measure, text);
    });
    // Enter and Tab commit and move on to the next quantity.
    auto moveFrom = [this, field, line, measure](bool forward) {
        // Commit has to come first: it sets m_reloadPending, by which moveOn decides whether to
        // open the next field now or after the reload. If submitted then fires for the same text,
        // commit finds the line unchanged and stops.
        commit(line, measure, field->text());
        moveOn(line, measure, forward);
    };
    connect(field, &ZavoTextForm::enterPressed, this, [moveFrom] { moveFrom(true); });
    connect(field, &ZavoTextForm::tabPressed, this, [moveFrom] { moveFrom(true); });
    connect(field, &ZavoNumberForm::shiftTabPressed, this, [moveFrom] { moveFrom(false); });
    return field;
}

void StockMovementLinesCard::onCellClicked(int row, int column)
{
    ZavoDataListModel *model = m_table->model();
    if (row < 0 || row >= model->rowCount() || column < 0 || column >= model->columnCount())
        return;
    const auto &target = model->column(column);
    // The model also holds columns that are not the page's own, so the clicked index is translated
    // to a page column before it is interpreted.
    if (target.kind != ZavoDataListModel::ColumnKind::page)
        return;
    // Clicks on stock or text columns give no measure and do nothing. The model's row supplies the
    // line index, which need not equal the displayed row.
    if (const auto measure = measureOfPageColumn(target.pageColumn))
        editQuantity(model->row(row).item, *measure);
}

// Mouse, Enter, Tab and the reopening after a reload all pass through here, so the lock and the
// bounds are checked in one place.
ZavoNumberForm *StockMovementLinesCard::editQuantity(int line, MovementMeasure measure)
{
    if (!m_editable || line < 0 || line >= m_lines.size())
        return nullptr;
    if (!m_editing->edit(line, pageColumnOf(measure)))
        return nullptr;
    return openQuantityField();
}

ZavoNumberForm *StockMovementLinesCard::openQuantityField() const
{
    // Gives null when no field is open, as qobject_cast passes a null pointer through.
    return qobject_cast<ZavoNumberForm *>(m_editing->editor());
}

void StockMovementLinesCard::finishEditing()
{
    m_editing->close();
}

QRect StockMovementLinesCard::quantityCellRect(int line, MovementMeasure measure) const
{
    ZavoDataListModel *model = m_table->model();
    // Starts from a line index, so the displayed row must be looked up first; a line or column
    // that is not shown yields an empty rectangle.
    const int row = model->displayRowOfItem(line);
    const int column = modelColumnOf(measure);
    if (row < 0 || column < 0)
        return {};
    return m_table->table()->visualRect(model->index(row, column));
}

// Searches because other columns shift the positions: with one check box column in front, the
// boxes at page column 4 would sit at model column 5. Returns -1 when the column is absent.
int StockMovementLinesCard::modelColumnOf(MovementMeasure measure) const
{
    const auto &columns = m_table->model()->columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].kind == ZavoDataListModel::ColumnKind::page
            && columns[c].pageColumn == pageColumnOf(measure))
            return c;
    return -1;
}

// Every commit writes the line and redraws the table; a text that is no
// number counts as 0.
void StockMovementLinesCard::commit(int line, MovementMeasure measure, const QString &text)
{
    if (!m_editable || line < 0 || line >= m_lines.size())
        return;
    const double value = quantityFormatter(measure)->formatToDouble(text).value_or(0);
    // The whole line is compared, not just the typed figure, because applyQuantity may also have
    // changed units and weight. An unchanged line causes neither a reload nor a signal, so
    // committing twice is harmless.
    const MovementDetail before = m_lines[line];
    applyQuantity(m_lines[line], measure, value);
    if (m_lines[line] == before)
        return;
    scheduleReload();
    emit linesChanged();
}

void StockMovementLinesCard::moveOn(int line, MovementMeasure measure, bool forward)
{
    int position = line * 4 + int(measure) + (forward ? 1 : -1);
    if (position < 0 || position >= m_lines.size() * 4) {
        m_editing->close();
        return;
    }
    const int nextLine = position / 4;
    const MovementMeasure next = kMeasures[position % 4];
    // A field opened now would be removed by the waiting reload, so the target is parked instead.
    if (m_reloadPending)
        editAfterReload(nextLine, next);
    else
        editQuantity(nextLine, next);
}

void StockMovementLinesCard::editAfterReload(int line, MovementMeasure measure)
{
    // Holds one target; a later request replaces an earlier one.
    m_editAfterReload = std::make_pair(line, measure);
}

// After the field's own events: the reload removes the open field.
void StockMovementLinesCard::scheduleReload()
{
    // Several commits in one turn of the event loop share a single reload.
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    // A zero timer fires once control is back in the event loop. With the card as context, it is
    // dropped if the card is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the reload, so a commit made while the table reloads can schedule
        // another.
        m_reloadPending = false;
        reloadTable();
    });
}

void StockMovementLinesCard::reloadTable()
{
    m_controller->reload();
    refreshChrome();
}

void StockMovementLinesCard::reload()
{
    // Ticks of lines that are gone go with them.
    if (auto selected = m_controller->getSelectedItems())
        selected->removeIf([this](const MovementDetail &ticked) {
            // Compared by lot, the identity used for ticks, so a line that came back with other
            // quantities keeps its tick.
            return std::none_of(m_lines.begin(), m_lines.end(), [&](const MovementDetail &line) {
                return line.lotId == ticked.lotId;
            });
        });
    reloadTable();
}

void StockMovementLinesCard::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    m_editing->close(); // what is typed is committed while it may still change
    m_editable = editable;
    // Locking takes the check boxes away, so ticks left behind could no longer be seen or cleared
    // by hand.
    if (!editable)
        m_controller->unselectAll();
    m_table->setConfig(tableConfig());
    reloadTable();
}

void StockMovementLinesCard::setLotButtonsOffered(bool offered)
{
    m_lotButtonsOffered = offered;
    refreshChrome();
}

void StockMovementLinesCard::setSource(std::optional<Warehouse> source)
{
    // Rows read the source when rowOf builds them, so stock figures follow at the next rebuild;
    // here only the add button is brought up to date.
    m_source = std::move(source);
    refreshChrome();
}

// Looks at the ticks alone; refreshChrome combines the answer with editability.
bool StockMovementLinesCard::canRemoveSelectedLots() const
{
    const auto selected = m_controller->getSelectedItems();
    return selected && !selected->isEmpty();
}

void StockMovementLinesCard::refreshChrome()
{
    m_title->setText(QStringLiteral("Lots sélectionnés (%1)").arg(m_lines.size()));
    m_add->setVisible(m_lotButtonsOffered);
    m_add->setEnabled(m_source.has_value() && m_editable);
    m_remove->setVisible(m_lotButtonsOffered && !m_lines.isEmpty());
    const bool canRemove = m_editable && canRemoveSelectedLots();
    m_remove->setEnabled(canRemove);
    // Red while it can run; the theme's disabled look otherwise.
    m_remove->setBackgroundColor(canRemove ? std::optional(QColor::fromRgba(kRemoveRed)) : std::nullopt);
    m_remove->setForegroundColor(canRemove ? std::optional(QColor(Qt::white)) : std::nullopt);
    // The cast gives both branches of the conditional a common type, since a label and a table
    // pointer have none.
    m_body->setCurrentWidget(m_lines.isEmpty() ? static_cast<QWidget *>(m_empty) : m_table);
}

void StockMovementLinesCard::addLots(const QList<Lot> &lots)
{
    for (const Lot &lot : lots) {
        // Checks the list as it grows, so a lot given twice in one call is also added once. Lots
        // already present keep their quantities.
        const bool present = std::any_of(m_lines.begin(), m_lines.end(), [&](const MovementDetail &line) {
            return line.lotId == lot.id;
        });
        if (present)
            continue;
        MovementDetail line;
        line.lotId = lot.id;
        line.lotCode = lot.lotCode;
        line.productId = lot.productId;
        line.productCode = lot.productCode;
        // The whole lot is kept because the row takes its stock and name from it, and
        // applyQuantity its packaging.
        line.lot = lot;
        m_lines.append(line);
    }
    reloadTable();
    emit linesChanged();
}

void StockMovementLinesCard::selectLots()
{
    if (!m_source) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Entrepôt source requis"),
                                       ToastKind::error,
                                       QStringLiteral(
                                           "Veuillez d'abord sélectionner un entrepôt source"));
        return;
    }
    // The controller lives as long as the callbacks that read it.
    auto controller = std::make_shared<LotListModalController>();
    // The dialog's callbacks may run after the card is gone; they then skip adding lots but still
    // close the dialog.
    QPointer<StockMovementLinesCard> self(this);
    auto *content = new LotChoiceContent;
    // Shared by the button and every Escape route, so each of them adds the ticked lots. With
    // nothing ticked it just closes.
    const std::function<void()> validate = [self, controller, content] {
        const QList<Lot> lots = controller->getSelectedLots();
        if (self && !lots.isEmpty())
            self->addLots(lots);
        DialogHelper::close(content);
    };
    content->setValidate(validate);

    PickerRequest request;
    request.multipleSelection = true;
    request.autofocusSearch = false;
    request.warehouseId = m_source->id;
    request.distinctWarehouse = true;
    request.showSubstitution = false;
    // The request takes a plain pointer; the copies of validate held by the content, the callbacks
    // and the connections keep the controller alive.
    request.lotController = controller.get();
    PickerCallbacks callbacks;
    callbacks.onCancel = validate; // Escape in the list, when it has nothing else to undo
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget *list = ListPickers::make(PickerKind::lot, request, callbacks))
        layout->addWidget(list, 1);
    auto *confirm = new ZavoElevatedButton(QStringLiteral("Valider la sélection"), content);
    confirm->setObjectName(QStringLiteral("movementLotConfirm"));
    connect(confirm, &QAbstractButton::clicked, content, validate);
    connect(confirm, &ZavoElevatedButton::escapePressed, content, validate);
    layout->addWidget(confirm, 0, Qt::AlignRight);

    // As wide as the window allows, 720 design pixels high.
    const Scale scale = Scale::of(this);
    const int margin = int(scale.sw(48));
    // At a scale of 1, a window 1600 wide gives 1600 - 96 = 1504, while one 640 wide would give
    // 544 and is raised to the minimum of 600.
    content->setFixedSize(std::max(int(scale.sw(600)), window()->width() - 2 * margin),
                          int(scale.sh(720)));
    CustomDialogOptions options;
    options.barrierDismissible = false; // Escape validates, it does not drop the ticks
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(QStringLiteral("Sélection des lots")),
                               content,
                               options)
        .then(this, [self](std::optional<QVariant>) {
            if (self)
                self->reload();
        });
}

void StockMovementLinesCard::removeSelectedLots()
{
    const auto selected = m_controller->getSelectedItems();
    if (!selected || selected->isEmpty()) {
        DialogHelper::showNotification(this,
                                       QStringLiteral("Aucune sélection"),
                                       ToastKind::warning,
                                       QStringLiteral("Aucun lot sélectionné à retirer"));
        return;
    }
    // The ids are gathered before anything is removed, so the removal does not depend on the
    // selection while the list changes.
    QList<qint64> lots;
    for (const MovementDetail &line : *selected)
        lots.append(line.lotId);
    m_lines.removeIf([&](const MovementDetail &line) { return lots.contains(line.lotId); });
    // Must precede reloadTable, whose refreshChrome reads the ticks: selections of removed lines
    // would leave the remove button enabled.
    m_controller->unselectAll();
    reloadTable();
    emit linesChanged();
}

} // namespace zavo
