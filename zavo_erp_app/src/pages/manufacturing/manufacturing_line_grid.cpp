/*
 * Drives the focus, the cell inputs and the in-place refresh of a grid of production order lines,
 * with an entry row below the lines while they are editable. Cells are painted, and
 * FastGridCellEditing opens an input over one when focusField is given its address. A number typed
 * there goes through commit, then changeLines and moveAfterChange queue the costing and the focus
 * move, which flush runs in that order on a later turn of the event loop. Rebuilding the rows can
 * take the open input with them, so the place to return to is kept as a line and a field, not as a
 * widget. setList has to come first, since it provides both the list and the editing helper.
 */
#include "pages/manufacturing/manufacturing_line_grid.h"
#include "pages/manufacturing/manufacturing_field_cells.h"

#include "components/data_list/columns/zavo_cell_editor.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_warehouse_selector.h"
#include "extensions/visible_text.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/manufacturing_costing.h"
#include "helpers/product_sheet_rules.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/document_editor/fast_grid/fast_grid_cell_editing.h"
#include "pages/tariff/tariff_page_parts.h"
#include "services/product/product_service.h"
#include "styles/zavo_palette.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <algorithm>

namespace zavo {

using manufacturing_fields::LabelledCellInput;
using manufacturing_fields::paintField;

namespace {

constexpr QRgb kMissingRed = 0xFFEF4444;
constexpr QRgb kReadOnlyGrey = 0xFFA3A3A3;
// Shared by the typing formatter and the painted text, so that a field keeps the same digit limits
// whether it is open or not.
constexpr int kDecimals = 2;
constexpr int kIntegerDigits = 7;

// Also true when the focus is on a descendant, as with a labelled cell whose input sits inside it;
// false for a null widget or when nothing in the application has the focus.
bool focusInside(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

} // namespace

// What the rows were last built from besides the lines themselves.
struct ManufacturingLineGrid::ShownRows
{
    // A difference here makes refreshInPlace give up for a full load, while the two values below
    // concern the entry row alone.
    ManufacturingRowContext context;
    QList<double> totals;
    QString entryCode;
};

int ManufacturingLineGrid::focusOrder(ManufacturingFieldAddress address)
{
    switch (address.field) {
    case ManufacturingField::code:
        return kEntryFocusOrder;
    case ManufacturingField::lot:
    case ManufacturingField::warehouse:
        return 10 * address.line;
    case ManufacturingField::box:
        return 10 * address.line + 1;
    case ManufacturingField::unit:
        return 10 * address.line + 2;
    case ManufacturingField::weight:
        return 10 * address.line + 3;
    case ManufacturingField::last:
        return 10 * address.line + 4;
    case ManufacturingField::bin:
        return 10 * address.line + 5;
    }
    return kEntryFocusOrder;
}

// The outputs flag decides the warehouse's column, the prefix of the inputs' object names and
// which grid's entry row MoveKind::otherEntry goes to.
ManufacturingLineGrid::ManufacturingLineGrid(ManufacturingGridHost &host, bool outputs, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_outputs(outputs)
    , m_numbers(std::make_shared<ZavoNumberTextInputFormatter>(
          kDecimals, ZavoNumberFormatterOptions{}.integerDigits(kIntegerDigits)))
{}

ManufacturingLineGrid::~ManufacturingLineGrid() = default;

// The list must already have its table, as the editing helper, the event filters and the click
// handling are attached to it here.
void ManufacturingLineGrid::setList(ZavoDataListBase *list)
{
    m_list = list;
    m_editing = new FastGridCellEditing(list, list->table());
    // Tab reaches the table, which opens the grid's first field (Shift+Tab
    // its last); the fields then walk each other, and Tab past the last one
    // goes on from the table. So the open fields are no stops of their own:
    // made after the page, they would sit at the end of the chain.
    list->table()->installEventFilter(this);
    // The viewport is watched for added children, so that an input made there later loses its Tab
    // stop.
    list->table()->viewport()->installEventFilter(this);
    connect(list->table(), &ZavoDataListView::cellClicked, this, &ManufacturingLineGrid::onCellClicked);
    connect(m_editing,
            &FastGridCellEditing::editorDropped,
            this,
            [this](int item, int pageColumn, bool hadFocus) {
                // An input dropped while it had the focus is noted for reopening after the load. A
                // pending move takes precedence, since flush is about to place the focus itself,
                // and the address has to match the dropped cell because m_openAddress may name
                // another field by then.
                if (hadFocus && !m_pendingMove && m_openAddress
                    && m_openAddress->line == item && pageColumnOf(*m_openAddress) == pageColumn)
                    m_reopen = m_openAddress;
            });
    connect(list, &ZavoDataListBase::loaded, this, [this] {
        // Every row was just built from the order as it is.
        m_shown = std::make_unique<ShownRows>(ShownRows{rowContext(), entryTotals(), m_entryCode});
        // m_reopen is emptied before the field is focused, so one request serves one load; if
        // focusField refuses the address, it is not tried again.
        if (const auto again = std::exchange(m_reopen, std::nullopt))
            focusField(*again);
    });
}

// Worked out afresh on each call, so a change of status or of rights needs no reset here. It also
// decides whether refreshInPlace counts the entry row.
bool ManufacturingLineGrid::linesEditable() const
{
    return m_host.workingOrder().status == ManufacturingStatus::draft
           && UserRights::holds(UserRights::kManufacturing, UserRights::Grant::update);
}

// Last and lot both answer 4, so a column alone does not name a field: subRowOf tells the two
// apart. The bin follows deleteColumn, which is 6 in the inputs grid.
int ManufacturingLineGrid::pageColumnOf(ManufacturingFieldAddress address) const
{
    switch (address.field) {
    case ManufacturingField::code:
        return 0;
    case ManufacturingField::box:
        return 1;
    case ManufacturingField::unit:
        return 2;
    case ManufacturingField::weight:
        return 3;
    case ManufacturingField::last:
    case ManufacturingField::lot:
        return 4;
    case ManufacturingField::warehouse:
        return m_outputs ? 6 : 5;
    case ManufacturingField::bin:
        return deleteColumn();
    }
    return -1;
}

// 0 is the row of quantities below a line's main row, and -1 stands for the main row itself, which
// holds the code, the lot and the warehouse.
int ManufacturingLineGrid::subRowOf(ManufacturingFieldAddress address) const
{
    switch (address.field) {
    case ManufacturingField::box:
    case ManufacturingField::unit:
    case ManufacturingField::weight:
    case ManufacturingField::last:
    case ManufacturingField::bin:
        return 0;
    default:
        return -1;
    }
}

// Opens the input at an address, or rings the bin, which has no input of its own. False tells that
// the field could not be opened, which finishLookup uses to fall back to the entry code.
bool ManufacturingLineGrid::focusField(ManufacturingFieldAddress address)
{
    if (!m_editing || !takesInput(address))
        return false;
    if (address.field == ManufacturingField::bin)
        return ringBin(address.line);
    // The ring goes before an input opens, because focusedField reports the bin first as long as
    // m_binLine is set and the table has the focus.
    dropBinRing();
    if (!m_editing->edit(address.line, pageColumnOf(address), subRowOf(address)))
        return false;
    // The address is not cleared when the editor closes, so focusedField and openEditorOf test for
    // an editor before they use it.
    m_openAddress = address;
    // A lot's selector would send Tab to its neighbour in the chain: the grid walks it on.
    if (address.field == ManufacturingField::lot && m_editing->editor())
        for (QLineEdit *edit : m_editing->editor()->findChildren<QLineEdit *>())
            edit->installEventFilter(this);
    return true;
}

bool ManufacturingLineGrid::focusEntryCode()
{
    return focusField({lineCount(), ManufacturingField::code});
}

bool ManufacturingLineGrid::hasEntryCodeFocus() const
{
    const auto focused = focusedField();
    return focused && focused->field == ManufacturingField::code;
}

std::optional<ManufacturingFieldAddress> ManufacturingLineGrid::focusedField() const
{
    // The bin has no widget to hold the focus, so a ringed line counts while the table itself has
    // it.
    if (m_binLine && m_list->table()->hasFocus())
        return ManufacturingFieldAddress{*m_binLine, ManufacturingField::bin};
    if (!m_editing || !m_editing->editor() || !focusInside(m_editing->editor()))
        return std::nullopt;
    return m_openAddress;
}

// Gives the input inside the labelled frame, whose text or type a caller can then test. An editor
// without such a frame is returned as it is, and null when none is open.
QWidget *ManufacturingLineGrid::openEditor() const
{
    QWidget *cell = m_editing ? m_editing->editor() : nullptr;
    if (const auto *labelled = dynamic_cast<const LabelledCellInput *>(cell))
        return labelled->input();
    return cell;
}

QWidget *ManufacturingLineGrid::openEditorOf(ManufacturingFieldAddress address) const
{
    return m_editing && m_editing->editor() && m_openAddress == address ? openEditor() : nullptr;
}

// The full load is the fallback, since an in-place refresh can leave the input being typed in
// open. Before setList this does nothing.
void ManufacturingLineGrid::reload()
{
    if (m_list && !refreshInPlace())
        m_list->loadItems();
}

// The rows of the lines that changed, and the entry row when its totals or
// code did, built again in place. An input left open without the focus goes
// as a reload would take it; one with the focus stays unless its own line
// changed, which loads the whole list again (false).
bool ManufacturingLineGrid::refreshInPlace()
{
    // An added or deleted line shifts the items after it, which rebuilding single items does not
    // cover, so the counts are compared too: three editable lines must show four items.
    const int items = lineCount() + (linesEditable() ? 1 : 0);
    if (!m_shown || m_shown->context != rowContext() || m_list->pageRowCount() != items)
        return false;
    QList<int> changed = changedLines();
    const QList<double> totals = entryTotals();
    if (linesEditable() && (m_shown->totals != totals || m_shown->entryCode != m_entryCode))
        changed.append(lineCount());
    // Closed before editedItem is asked, so that an input left behind does not count as the edited
    // line and force a full load.
    if (m_editing->editor() && !focusInside(m_editing->editor()))
        m_editing->close();
    // Tested before the first rebuild, so a false answer leaves the rows and m_shown as they were
    // for the full load.
    if (const auto edited = m_editing->editedItem(); edited && changed.contains(*edited))
        return false;
    for (int index : changed)
        rebuildItem(index);
    m_shown->totals = totals;
    m_shown->entryCode = m_entryCode;
    return true;
}

// Null makes createEditor delete its frame and open nothing, so a grid needs an override just for
// the lot and warehouse fields it lets the user open.
QWidget *ManufacturingLineGrid::ownEditor(QWidget *, ManufacturingFieldAddress)
{
    return nullptr;
}

// Builds the selector of a line's warehouse; the caller's apply writes the choice to the line. A
// lot code, when there is one, is handed to the selector as a list of one.
QWidget *ManufacturingLineGrid::warehouseEditor(QWidget *parent,
                                                int index,
                                                const QString &shown,
                                                const std::optional<QString> &lotCode,
                                                std::function<void(const Warehouse &)> apply)
{
    QPointer<ManufacturingLineGrid> self(this);
    auto *field = new ZavoWarehouseSelector(
        [self, apply = std::move(apply)](const Warehouse &warehouse) {
            // The selector's callback may come after the grid is gone, hence the guarded pointer.
            if (!self)
                return;
            // The line takes the warehouse before the host is told, so that the host finds the new
            // value in it.
            apply(warehouse);
            self->m_host.linesEdited();
        },
        [](const Warehouse &warehouse) { return warehouse.name; },
        parent);
    field->setObjectName(QStringLiteral("%1Warehouse_%2")
                             .arg(m_outputs ? QStringLiteral("output") : QStringLiteral("input"))
                             .arg(index));
    field->setText(shown);
    if (lotCode)
        field->setLots(QStringList{*lotCode});
    return field;
}

// Makes a painted cell and, if it is editable and has an address, stores in its payload how to
// create the input. The widget itself is made when createEditor is called, so a row costs no
// widget until one of its fields is opened.
ZavoDataCell ManufacturingLineGrid::fieldCell(const QString &label,
                                              const QString &text,
                                              FieldLook look,
                                              std::optional<ManufacturingFieldAddress> address) const
{
    ZavoDataCell cell(text);
    cell.paint = [label, text, look](QPainter *painter,
                                     const QRect &rect,
                                     const QStyleOptionViewItem &option) {
        paintField(painter, rect, option, label, text, look.editable, look.base, look.missing);
    };
    // The width is worked out from the label as well as the text, which cell.text alone would
    // leave out.
    cell.paintedWidth = [label, text](const QFont &font) {
        return manufacturing_fields::fieldWidth(font, label, text);
    };
    if (!address || !look.editable)
        return cell;
    ZavoCellEditor editor;
    // The stored editor can outlive the grid, so it holds a guarded pointer. The cast is needed
    // because the cell is built in a const method, while the input it opens later changes the
    // grid.
    QPointer<ManufacturingLineGrid> self(const_cast<ManufacturingLineGrid *>(this));
    const ManufacturingFieldAddress target = *address;
    editor.createEditor = [self, target, label](QWidget *parent) -> QWidget * {
        if (!self)
            return nullptr;
        auto *cell = new LabelledCellInput(label, parent);
        QWidget *input = nullptr;
        switch (target.field) {
        case ManufacturingField::code:
            input = self->codeEditor(cell);
            break;
        case ManufacturingField::lot:
        case ManufacturingField::warehouse:
            input = self->ownEditor(cell, target);
            break;
        default:
            input = self->numberEditor(cell, target);
            break;
        }
        // The frame already belongs to the parent, so it is deleted here or it would stay there
        // empty.
        if (!input) {
            delete cell;
            return nullptr;
        }
        cell->setInput(input);
        return cell;
    };
    cell.payload = QVariant::fromValue(editor);
    return cell;
}

ZavoDataCell ManufacturingLineGrid::entryCodeCell() const
{
    return fieldCell(QStringLiteral("Code"),
                     m_entryCode,
                     {.editable = true},
                     ManufacturingFieldAddress{lineCount(), ManufacturingField::code});
}

// Without an address no input can open on the cell, whatever its look.
ZavoDataCell ManufacturingLineGrid::totalCell(const QString &label, double value) const
{
    ZavoDataCell cell = fieldCell(label, shownTotal(value), {}, std::nullopt);
    cell.bold = true;
    return cell;
}

// Puts the same frame on the main row and on the row below it, so that both read as one block. The
// row below replaces any sub-rows already set, and it is decorated before it is moved into the
// list.
void ManufacturingLineGrid::frameBlock(ZavoDataRow &row, ZavoDataTableRow below, bool red)
{
    const ZavoRowDecoration frame{std::nullopt,
                                  red ? QColor::fromRgba(kMissingRed) : QColor(Palette::kNeutral300),
                                  red ? 2.0 : 1.0};
    row.row.decoration = frame;
    below.decoration = frame;
    row.subRows = QList<ZavoDataTableRow>{std::move(below)};
}

// An inactive bin is still drawn, in grey. The flag covers the look and the payload, while
// onCellClicked and pressBin test linesEditable themselves before a line is deleted.
ZavoDataCell ManufacturingLineGrid::deleteCell(bool active) const
{
    ZavoDataCell cell;
    cell.alignment = Qt::AlignCenter;
    cell.icon = kitIcon(KitIcon::bin, QColor::fromRgba(active ? kMissingRed : kReadOnlyGrey), 20);
    cell.tooltip = tx("Delete", "Supprimer");
    cell.payload = active;
    cell.button = active;
    return cell;
}

// Formats a value as typing would and pads it with zeros: with a comma as separator, 12 becomes
// "12," and then "12,00". An absent value is formatted as 0.
QString ManufacturingLineGrid::shownNumber(const std::optional<double> &value)
{
    static const ZavoNumberTextInputFormatter shown(kDecimals,
                                                    ZavoNumberFormatterOptions{}.integerDigits(
                                                        kIntegerDigits));
    // The plain decimal text, cut to the field's decimals and completed.
    QString text = shown
                       .formatEditUpdate(ZavoTextEditValue::withoutSelection(QString()),
                                         ZavoTextEditValue::withoutSelection(
                                             ProductSheetRules::shortestDecimal(value.value_or(0))))
                       .text;
    // A text the formatter left empty stays empty, instead of becoming a bare separator with
    // zeros.
    if (text.isEmpty())
        return text;
    const QString separator = ZavoNumberTextInputFormatter::shownSeparator();
    if (!text.contains(separator))
        text += separator;
    // The full length is the separator's position plus the decimals plus one: in "12,5" the
    // separator is at 2, so 5 characters are wanted and one zero is added.
    const qsizetype wanted = text.indexOf(separator) + kDecimals + 1;
    while (text.size() < wanted)
        text += QLatin1Char('0');
    return text;
}

// The value goes through the costing's own text first, so the formatter starts from the figure the
// costing gives and not from the raw double.
QString ManufacturingLineGrid::shownTotal(double value)
{
    return shownNumber(ManufacturingCosting::totalText(value).toDouble());
}

// Makes the input of a quantity field. A key commits its text, and the loss of focus that follows
// can submit the same text again, so commit has to cope with a repeated value.
QWidget *ManufacturingLineGrid::numberEditor(QWidget *parent, ManufacturingFieldAddress address)
{
    auto *field = new ZavoNumberForm(QString(), parent);
    field->setObjectName(QStringLiteral("%1_%2_%3")
                             .arg(m_outputs ? QStringLiteral("output") : QStringLiteral("input"))
                             .arg(address.line)
                             .arg(int(address.field)));
    field->setFormatter(m_numbers);
    field->setApplyValidators(false);
    field->setSubmitOnFocusChange(true);
    // The painted cell's text is the line's value as shown.
    const ZavoDataListModel *model = m_list->model();
    const int row = model->displayRowOfSubRow(address.line, 0);
    // When the model has no such cell, the field starts empty.
    if (const ZavoDataCell *cell = model->cell(row, pageColumnOf(address)))
        field->setText(cell->text);
    const auto commitText = [this, address](const QString &text) {
        // Text that gives no number is committed as 0. The costing is queued when commit answers
        // true.
        if (commit(address, m_numbers->formatToDouble(text).value_or(0)))
            changeLines();
    };
    connect(field, &ZavoTextForm::submitted, this, commitText);
    QPointer<ZavoNumberForm> guard(field);
    const auto leaveBy = [this, guard, address, commitText](int key) {
        // The commit comes before the move, so that the flush finds both and costs the lines
        // first. If the field is already gone there is no text to commit, but the move is still
        // made.
        if (guard)
            commitText(guard->text());
        keyFrom(address, key);
    };
    connect(field, &ZavoTextForm::enterPressed, this, [leaveBy] { leaveBy(Qt::Key_Enter); });
    connect(field, &ZavoTextForm::escapePressed, this, [leaveBy] { leaveBy(Qt::Key_Escape); });
    connect(field, &ZavoTextForm::tabPressed, this, [leaveBy] { leaveBy(Qt::Key_Tab); });
    connect(field, &ZavoNumberForm::shiftTabPressed, this, [leaveBy] { leaveBy(Qt::Key_Backtab); });
    return field;
}

// The typed code is copied to m_entryCode as it changes, so a rebuilt entry row paints it and the
// next input starts from it. The keys here run their moves at once instead of through flush, as
// the code itself changes no line.
QWidget *ManufacturingLineGrid::codeEditor(QWidget *parent)
{
    auto *field = new ZavoTextForm(QString(), parent);
    field->setObjectName(m_outputs ? QStringLiteral("output_product") : QStringLiteral("input_product"));
    field->setFormatters({std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    field->setSubmitOnFocusChange(true);
    field->setText(m_entryCode);
    QAction *search = field->lineEdit()->addAction(magnifierIcon(QColor(Palette::kGrey500)),
                                                   QLineEdit::TrailingPosition);
    search->setObjectName(QStringLiteral("productSearch"));
    connect(search, &QAction::triggered, this, &ManufacturingLineGrid::selectProduct);
    connect(field, &ZavoTextForm::textEdited, this, [this](const QString &text) { m_entryCode = text; });
    connect(field, &ZavoTextForm::submitted, this, &ManufacturingLineGrid::lookUpCode);
    // Enter on an empty code goes to the other grid's entry row. With a code it starts the lookup,
    // and the submit that may follow on losing the focus is ignored while the busy flag is up.
    connect(field, &ZavoTextForm::enterPressed, this, [this, field] {
        if (field->text().trimmed().isEmpty())
            run({MoveKind::otherEntry});
        else
            lookUpCode(field->text());
    });
    connect(field, &ZavoTextForm::escapePressed, this, [this] {
        run(escapeMove({lineCount(), ManufacturingField::code}));
    });
    // This signal is used for both directions, so the Shift key is read from the keyboard; the
    // number input has a separate signal for Shift+Tab.
    connect(field, &ZavoTextForm::tabPressed, this, [this] {
        const bool back = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        run(tabMove({lineCount(), ManufacturingField::code}, !back));
    });
    return field;
}

// The target is worked out now, from the rows as they stand, but the focus moves in flush. Keys
// without a case queue nothing.
void ManufacturingLineGrid::keyFrom(ManufacturingFieldAddress from, int key)
{
    switch (key) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        moveAfterChange(enterMove(from));
        break;
    case Qt::Key_Escape:
        moveAfterChange(escapeMove(from));
        break;
    case Qt::Key_Tab:
        moveAfterChange(tabMove(from, true));
        break;
    case Qt::Key_Backtab:
        moveAfterChange(tabMove(from, false));
        break;
    default:
        break;
    }
}

ManufacturingLineGrid::Move ManufacturingLineGrid::tabMove(ManufacturingFieldAddress from, bool forward) const
{
    const QList<ManufacturingFieldAddress> order = tabOrder();
    const auto here = std::find(order.begin(), order.end(), from);
    if (here == order.end())
        return {};
    if (forward && here + 1 != order.end())
        return {MoveKind::field, *(here + 1)};
    if (!forward && here != order.begin())
        return {MoveKind::field, *(here - 1)};
    // Past the last field (before the first) the grid is left.
    return {forward ? MoveKind::onward : MoveKind::back};
}

// Changes and moves queued before the timer fires share one flush, as the exchange lets just the
// first request start it.
void ManufacturingLineGrid::changeLines()
{
    m_changePending = true;
    if (!std::exchange(m_flushScheduled, true))
        QTimer::singleShot(0, this, &ManufacturingLineGrid::flush);
}

void ManufacturingLineGrid::moveAfterChange(Move move)
{
    // A later move replaces the one still waiting, so the last key decides where the focus goes.
    m_pendingMove = move;
    if (!std::exchange(m_flushScheduled, true))
        QTimer::singleShot(0, this, &ManufacturingLineGrid::flush);
}

// Costs a queued change at once, for a caller that cannot wait for the timer. The flush then finds
// no change left and goes straight to the pending move.
void ManufacturingLineGrid::costPendingChange()
{
    if (std::exchange(m_changePending, false))
        m_host.linesChanged();
}

// After the field's own events: the costing reloads the rows, and with them
// the open input, before the focus moves on.
void ManufacturingLineGrid::flush()
{
    // Cleared before the host is called, so that a change queued during the costing schedules a
    // flush of its own.
    m_flushScheduled = false;
    if (std::exchange(m_changePending, false))
        m_host.linesChanged();
    if (const auto move = std::exchange(m_pendingMove, std::nullopt))
        run(*move);
}

void ManufacturingLineGrid::run(Move move)
{
    switch (move.kind) {
    case MoveKind::none:
        break;
    case MoveKind::field:
        focusField(move.target);
        break;
    // From the inputs this goes to the outputs' entry row, and the other way round.
    case MoveKind::otherEntry:
        m_host.focusEntryOf(!m_outputs);
        break;
    case MoveKind::page:
        m_host.focusPage();
        break;
    case MoveKind::onward:
    case MoveKind::back:
        leaveGrid(move.kind == MoveKind::onward);
        break;
    }
}

bool ManufacturingLineGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Line edits are filtered for the lot field alone, where Tab is taken from the selector; other
    // keys and other fields pass through untouched.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto open = focusedField();
        if (open && open->field == ManufacturingField::lot
            && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            // Shift+Tab can arrive as Backtab or as Tab with Shift held, so both count as going
            // back.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            keyFrom(*open, back ? Qt::Key_Backtab : Qt::Key_Tab);
            return true;
        }
        return false;
    }
    // While a bin is ringed the table has the focus, so its keys go to binKey first; those it does
    // not take are left to the table.
    if (m_list && watched == m_list->table() && event->type() == QEvent::KeyPress && m_binLine)
        return binKey(*static_cast<QKeyEvent *>(event));
    if (m_list && watched == m_list->table() && event->type() == QEvent::FocusOut)
        dropBinRing();
    if (m_list && watched == m_list->table() && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // ringBin and leaveGrid give the table the focus with OtherFocusReason. Opening a field
        // for that reason too would undo what they just did.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            enterByTab(reason == Qt::TabFocusReason);
    } else if (m_list && watched == m_list->table()->viewport() && event->type() == QEvent::ChildAdded) {
        // Qt sends ChildAdded while the child may still be under construction, so its focus policy
        // is read a turn later.
        QTimer::singleShot(0, this, &ManufacturingLineGrid::keepFieldsOffTheChain);
    }
    return QWidget::eventFilter(watched, event);
}

// Turns widgets with a Tab stop into click-only ones, including those nested inside an input.
// focusField can still reach them, since setting the focus from code does not depend on the
// policy.
void ManufacturingLineGrid::keepFieldsOffTheChain()
{
    if (!m_list)
        return;
    for (QWidget *w : m_list->table()->viewport()->findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::ClickFocus);
}

// When no field takes input, the focus stays on the table.
void ManufacturingLineGrid::enterByTab(bool forward)
{
    const QList<ManufacturingFieldAddress> order = tabOrder();
    if (!order.isEmpty())
        focusField(forward ? order.first() : order.last());
}

// Lists the fields that take input, line by line, with each line's bin after its quantities and
// the entry code last. It is built again on each call, so it follows lines added or deleted since.
// Warehouses are left out and are opened by a click.
QList<ManufacturingFieldAddress> ManufacturingLineGrid::tabOrder() const
{
    QList<ManufacturingFieldAddress> order;
    for (int line = 0; line < lineCount(); ++line) {
        for (ManufacturingField field : {ManufacturingField::lot,
                                         ManufacturingField::box,
                                         ManufacturingField::unit,
                                         ManufacturingField::weight,
                                         ManufacturingField::last})
            if (takesInput({line, field}))
                order.append({line, field});
        if (takesInput({line, ManufacturingField::bin}))
            order.append({line, ManufacturingField::bin});
    }
    if (takesInput({lineCount(), ManufacturingField::code}))
        order.append({lineCount(), ManufacturingField::code});
    return order;
}

void ManufacturingLineGrid::leaveGrid(bool forward)
{
    // From the list, which the field's own Tab stops would bring back to the grid.
    QWidget *table = m_list->table();
    QWidget *focused = QApplication::focusWidget();
    if (focused && table->isAncestorOf(focused))
        table->setFocus(Qt::OtherFocusReason);
    moveFocusToNeighbour(table, forward);
}

// Translates a click into a field address. On a main row the model maps the shown column to its
// page column, while on a sub-row the column is used as it comes.
void ManufacturingLineGrid::onCellClicked(int row, int column)
{
    const ZavoDataListModel *model = m_list->model();
    if (row < 0 || row >= model->rowCount() || column < 0 || column >= model->columnCount())
        return;
    const auto &shown = model->row(row);
    const int pageColumn = shown.isMain() ? model->column(column).pageColumn : column;
    if (!shown.isMain()) {
        if (pageColumn == deleteColumn()) {
            if (linesEditable())
                deleteLine(shown.item);
            return;
        }
        // Going through pageColumnOf keeps the columns defined in one place: a click in column 3
        // opens the weight. focusField still refuses a field that takes no input.
        for (ManufacturingField field : {ManufacturingField::box,
                                         ManufacturingField::unit,
                                         ManufacturingField::weight,
                                         ManufacturingField::last})
            if (pageColumnOf({shown.item, field}) == pageColumn)
                focusField({shown.item, field});
        return;
    }
    // The item after the last line is the entry row, where a click counts in the code's column
    // alone.
    if (shown.item == lineCount()) {
        if (pageColumn == 0)
            focusEntryCode();
        return;
    }
    // Lot and warehouse have different columns, 4 and then 5 or 6, so at most one of them matches.
    for (ManufacturingField field : {ManufacturingField::lot, ManufacturingField::warehouse})
        if (pageColumnOf({shown.item, field}) == pageColumn)
            focusField({shown.item, field});
}

// The bin is a painted cell: the table holds the keys, the ring shows where.
bool ManufacturingLineGrid::ringBin(int line)
{
    ZavoDataListModel *model = m_list->model();
    const int row = model->displayRowOfSubRow(line, 0);
    // Checked before anything is changed, so a line that is not shown leaves the open input and
    // the ring alone.
    if (row < 0)
        return false;
    // The table is about to take the keys, so no input may stay open.
    m_editing->close();
    m_binLine = line;
    const int column = pageColumnOf({line, ManufacturingField::bin});
    model->setHighlightedItem(line);
    model->setRing({0, column});
    // The table's current cell follows the ring: it is scrolled into view.
    m_list->table()->setCurrentIndex(model->index(row, column));
    m_list->table()->setFocus(Qt::OtherFocusReason);
    return true;
}

// The exchange empties m_binLine first and tells whether a bin was ringed, so calls from
// focusField and from the table's loss of focus can follow each other.
void ManufacturingLineGrid::dropBinRing()
{
    if (!std::exchange(m_binLine, std::nullopt))
        return;
    m_list->model()->setHighlightedItem(std::nullopt);
}

// Needs m_binLine to be set, which eventFilter tests. The address is copied at the start because
// the moves and the deletion below may drop the ring. True means the key was used.
bool ManufacturingLineGrid::binKey(const QKeyEvent &key)
{
    const ManufacturingFieldAddress bin{*m_binLine, ManufacturingField::bin};
    switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressBin(bin.line);
        return true;
    case Qt::Key_Escape:
        run(escapeMove(bin));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
        run(tabMove(bin, !back));
        return true;
    }
    default:
        return false;
    }
}

// The keys stay on the bins: the line that takes the deleted one's place,
// else the entry row's code, once the rows are built again.
void ManufacturingLineGrid::pressBin(int line)
{
    if (!linesEditable())
        return;
    m_reopen = line + 1 < lineCount() ? ManufacturingFieldAddress{line, ManufacturingField::bin}
                                      : ManufacturingFieldAddress{lineCount() - 1,
                                                                  ManufacturingField::code};
    deleteLine(line);
}

// Asks the server for the product of a code and adds it as a line. An empty code, a busy host or
// lines that cannot be edited end it before the busy flag is raised; once raised, finishLookup
// lowers it.
void ManufacturingLineGrid::lookUpCode(const QString &typed)
{
    const QString code = typed.trimmed();
    if (code.isEmpty() || m_host.busyFlag() || !linesEditable())
        return;
    m_host.setBusyFlag(true);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ManufacturingLineGrid> self(this);
    ProductService::getProduct(code).then(this, [self, ticket](const ZavoResponseDTO<Product> &answer) {
        if (!self) {
            DialogHelper::hideLoadingDialog(ticket);
            return;
        }
        // A code the server could not look up stays typed for Enter to ask again.
        const bool unread = ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed;
        ApiHelpers::readResponse(answer, self.data(), false, true)
            .then(self.data(), [self, ticket, unread](std::optional<Product> product) {
                // The dialog is closed before the grid is tested, so that it does not stay up if
                // the grid has gone in the meantime.
                DialogHelper::hideLoadingDialog(ticket);
                if (!self)
                    return;
                if (unread) {
                    self->finishLookup(false, ManufacturingFieldAddress{self->lineCount(),
                                                                        ManufacturingField::code});
                    return;
                }
                self->m_entryCode.clear();
                // An open input holds its own copy of the text, so emptying m_entryCode is not
                // enough: the old code would be submitted again when the input loses the focus.
                // The item is tested because the open input may belong to a line.
                if (auto *code = qobject_cast<ZavoTextForm *>(self->openEditor());
                    code && self->m_editing->editedItem() == self->lineCount())
                    code->setText(QString());
                if (!product) {
                    self->finishLookup(false,
                                       ManufacturingFieldAddress{self->lineCount(),
                                                                 ManufacturingField::code});
                    return;
                }
                self->appendProduct(*product);
                // The count is read after the append, so the last index is that of the new line,
                // and its box gets the focus.
                self->finishLookup(true,
                                   ManufacturingFieldAddress{self->lineCount() - 1,
                                                             ManufacturingField::box});
            });
    });
}

// Lowers the busy flag first, so that a new lookup can start. The focus waits for the next turn of
// the event loop, and if the wanted field takes no input it goes to the entry code instead.
void ManufacturingLineGrid::finishLookup(bool added, std::optional<ManufacturingFieldAddress> focus)
{
    m_host.setBusyFlag(false);
    QPointer<ManufacturingLineGrid> self(this);
    QTimer::singleShot(0, this, [self, focus] {
        if (self && focus && !self->focusField(*focus))
            self->focusEntryCode();
    });
    // Sent at once, so listeners hear of the result before the focus has moved.
    emit productLookupFinished(added);
}

// A picked product goes back through lookUpCode by its code, so picking and typing share the same
// checks and the same way of adding the line.
void ManufacturingLineGrid::selectProduct()
{
    if (!linesEditable() || m_host.busyFlag())
        return;
    QPointer<ManufacturingLineGrid> self(this);
    pickRecord(this,
               PickerKind::product,
               tx("Product selection", "Sélection article"),
               [self](const std::any &record) {
                   if (const auto *product = std::any_cast<Product>(&record); product && self)
                       self->lookUpCode(product->code);
               });
}

} // namespace zavo

#include "moc_manufacturing_line_grid.cpp"
