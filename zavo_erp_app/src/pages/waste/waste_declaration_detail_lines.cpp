// The lines card of the waste declaration page: the table of the lines held
// in memory, the line editor's dialogs and the removal of a line.
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "pages/waste/waste_add_or_update_line_page.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

using WasteLine = WasteDeclarationDetail;
using WasteLineColumn = ZavoTableColumnConfig<WasteLine>;

constexpr const char *kDeleteColumnKey = "waste-line-delete";

// Adapts a function that knows only the line to the builder signature of the table, which also
// passes a widget and wraps the line in a SelectionItem. The label is read as UTF-8 because of its
// accents, whereas keys are plain ASCII. An empty width leaves the column without a fixed one.
WasteLineColumn lineColumn(const char *key,
                           const char *label,
                           ZavoColumnSize size,
                           std::optional<double> width,
                           std::function<ZavoDataCell(const WasteLine &)> cell)
{
    WasteLineColumn column;
    column.key = QString::fromLatin1(key);
    column.label = QString::fromUtf8(label);
    column.size = size;
    column.fixedWidth = width;
    column.cellBuilder = [cell = std::move(cell)](QWidget *, const SelectionItem<WasteLine> &row) {
        return cell(row.item);
    };
    return column;
}

// The dash marks a missing value, which differs from zero: 12.5 with two decimals shows "12.50"
// and 0 shows "0.00". A line from the editor always has a value, so its value column shows "0.00"
// where its cost price may show a dash.
QString fixedOrDash(const std::optional<double> &value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals) : QStringLiteral("—");
}

// Falls back on the code when the unit has no name, as can happen with a unit built from a lot
// that gives only a code.
QString buyUnitText(const WasteLine &line)
{
    if (!line.buyUnit)
        return QStringLiteral("—");
    return line.buyUnit->name.isEmpty() ? line.buyUnit->code : line.buyUnit->name;
}

} // namespace

// The lines controller must exist before this runs, since the list is given its pointer here. Rows
// come from loadDetails(), which ignores the filters because the lines are already in memory.
QWidget *WasteDeclarationDetailPage::buildDetailLines()
{
    m_addLine = new ZavoElevatedButton(QStringLiteral("Ajouter une ligne"));
    m_addLine->setObjectName(QStringLiteral("wasteAddLineButton"));
    m_addLine->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_addLine, &ZavoElevatedButton::clicked, this, &WasteDeclarationDetailPage::addLine);

    ZavoDataListConfig<Line> config;
    config.showHeader = true;
    config.showSearch = false;
    config.showActions = false;
    config.showCheckbox = false;
    config.keyboardNavigation = true;
    config.showFooter = true;
    config.showPaginator = false;
    // On the right of the tool bar, at its own width.
    auto *trailing = new QWidget;
    auto *row = new QHBoxLayout(trailing);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(m_addLine);
    config.trailing = trailing;
    config.filters = makeFilterMap(-1,
                                   {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    // The columns are kept in a member because the row builder and the click handler need the same
    // list the table shows.
    m_detailColumns = buildDetailColumns();
    config.columns = ZavoDataListFunctionHelper::buildColumns<Line>(this, m_detailColumns);
    config.loadItems = [this](ZavoFilterMap) { return loadDetails(); };
    config.rowBuilder = [this](const SelectionItem<Line> &item, int) { return buildDetailRow(item); };
    config.onTap = [this](const Line &, int index) {
        if (!isEditable())
            return;
        // The edit is only noted here and runs on the next pass of the event loop. That gives
        // lineCellClicked() time to note a removal for the same click, whichever of the two
        // handlers is called first.
        m_pendingEdit = index;
        QTimer::singleShot(0, this, [this] { runPendingRowAction(); });
    };
    config.onEscape = [this] { requestLeave(); };
    config.controller = m_linesController.get();
    m_lines = new ZavoDataList<Line>(std::move(config));
    m_lines->setObjectName(QStringLiteral("wasteLinesList"));
    connect(m_lines->table(), &ZavoDataListView::cellClicked, this,
            &WasteDeclarationDetailPage::lineCellClicked);
    return new ZavoCard(m_lines, m_body);
}

QList<WasteDeclarationDetailPage::Column> WasteDeclarationDetailPage::buildDetailColumns()
{
    const Scale scale = Scale::of(this);
    QList<Column> columns{
        lineColumn("waste-line-product", "Article", ZavoColumnSize::large, std::nullopt,
                   [](const WasteLine &line) {
                       // Two rows of text in one cell, with the code above the label; the label is
                       // repeated as the tooltip.
                       ZavoDataCell cell(line.productCode + QLatin1Char('\n') + line.label1);
                       cell.bold = true;
                       cell.tooltip = line.label1;
                       return cell;
                   }),
        lineColumn("waste-line-lot", "Lot", ZavoColumnSize::medium, std::nullopt,
                   [](const WasteLine &line) {
                       return ZavoDataCell(line.lotCode.value_or(QStringLiteral("—")));
                   }),
        lineColumn("waste-line-type", "Type déchet", ZavoColumnSize::medium, std::nullopt,
                   [](const WasteLine &line) {
                       return ZavoDataCell(line.wasteTypeName.value_or(line.wasteTypeCode));
                   }),
        lineColumn("waste-line-box", "Colis", ZavoColumnSize::small, scale.sw(75),
                   [](const WasteLine &line) {
                       return ZavoDataCell(QString::number(line.qtyBox, 'f', 2));
                   }),
        lineColumn("waste-line-unit", "Unités", ZavoColumnSize::small, scale.sw(75),
                   [](const WasteLine &line) {
                       return ZavoDataCell(QString::number(line.qtyUnit, 'f', 2));
                   }),
        lineColumn("waste-line-weight", "Poids (kg)", ZavoColumnSize::small, scale.sw(95),
                   [](const WasteLine &line) {
                       return ZavoDataCell(QString::number(line.qtyWeight, 'f', 3));
                   }),
        lineColumn("waste-line-buy-unit", "Unité achat", ZavoColumnSize::small, scale.sw(90),
                   [](const WasteLine &line) { return ZavoDataCell(buyUnitText(line)); }),
        lineColumn("waste-line-cost", "Prix rev. (€)", ZavoColumnSize::small, scale.sw(95),
                   [](const WasteLine &line) {
                       return ZavoDataCell(fixedOrDash(line.costPrice, 2));
                   }),
        lineColumn("waste-line-value", "Valeur (€)", ZavoColumnSize::small, scale.sw(95),
                   [](const WasteLine &line) {
                       return ZavoDataCell(fixedOrDash(line.wasteValue, 2));
                   })};
    // The bin must stay the last column, because lineCellClicked() recognises it by position. The
    // table has nine columns when read-only and ten when editable, so the bin sits at index 9.
    if (isEditable()) {
        // Drawn once for every row: the icon is shared, not painted again per line.
        const QIcon bin = kitIcon(KitIcon::bin, QColor(0xFFE53935));
        columns.append(lineColumn(kDeleteColumnKey, "", ZavoColumnSize::small, scale.sw(52),
                                  [bin](const WasteLine &) {
                                      ZavoDataCell cell;
                                      cell.icon = bin;
                                      cell.tooltip = QStringLiteral("Supprimer");
                                      cell.alignment = Qt::AlignCenter;
                                      cell.payload = QStringLiteral("delete");
                                      cell.button = true;
                                      return cell;
                                  }));
    }
    return columns;
}

// Works on a copy with the selection cleared, so that a row selected in the list is still drawn
// like the others.
ZavoDataRow WasteDeclarationDetailPage::buildDetailRow(const SelectionItem<Line> &item)
{
    SelectionItem<Line> shown = item;
    shown.isSelected = false;
    ZavoDataRow row = ZavoDataListFunctionHelper::buildRow(this, shown, m_detailColumns);
    row.row.color = QColor(Qt::transparent);
    return row;
}

// The future is already finished when returned. Without a declaration the page is empty but still
// present, not a missing result. It holds its own list value, so later changes to the details show
// only after reloadLines().
QFuture<std::optional<ZavoList<WasteDeclarationDetail>>> WasteDeclarationDetailPage::loadDetails() const
{
    ZavoList<Line> page;
    if (m_current) {
        page.dataList = m_current->details;
        page.totalListCount = m_current->details.size();
    }
    return QtFuture::makeReadyFuture(std::optional<ZavoList<Line>>(std::move(page)));
}

// Does nothing until buildDetailLines() has created the list. The columns are rebuilt along with
// the rows because the bin column comes and goes with isEditable().
void WasteDeclarationDetailPage::reloadLines()
{
    if (!m_lines)
        return;
    m_detailColumns = buildDetailColumns();
    m_lines->setColumns(ZavoDataListFunctionHelper::buildColumns<Line>(this, m_detailColumns));
    m_linesController->reload();
}

// A click on the bin removes its line; the row's own action (the editor)
// then does not run for the same click.
void WasteDeclarationDetailPage::lineCellClicked(int row, int column)
{
    const ZavoDataListModel *model = m_lines->model();
    // The editable test is vital: in a read-only table the last column is the value, and a click
    // there would otherwise pass for one on the bin. Rows that are not main rows are refused as
    // well.
    if (!isEditable() || row < 0 || row >= model->rowCount() || !model->row(row).isMain())
        return;
    if (model->column(column).kind != ZavoDataListModel::ColumnKind::page
        || model->column(column).pageColumn != m_detailColumns.size() - 1)
        return;
    // Takes the line's index from the model's row, as the position on screen need not be the same
    // number.
    m_pendingDelete = model->row(row).item;
    QTimer::singleShot(0, this, [this] { runPendingRowAction(); });
}

void WasteDeclarationDetailPage::runPendingRowAction()
{
    const auto remove = std::exchange(m_pendingDelete, std::nullopt);
    const auto edit = std::exchange(m_pendingEdit, std::nullopt);
    if (remove)
        deleteLine(*remove);
    else if (edit)
        editLine(*edit);
}

void WasteDeclarationDetailPage::addLine()
{
    openLineEditor(std::nullopt);
}

// The index was noted at the time of the click, so it is checked again against the current list.
void WasteDeclarationDetailPage::editLine(int index)
{
    if (m_current && index >= 0 && index < m_current->details.size())
        openLineEditor(index);
}

// isEditable() has to be tested first, since the bounds check after it reads m_current directly.
void WasteDeclarationDetailPage::deleteLine(int index)
{
    if (!isEditable() || index < 0 || index >= m_current->details.size())
        return;
    // Removal shifts every later line down by one index, so the table is reloaded at once to keep
    // the next click on the right line.
    m_current->details.removeAt(index);
    refresh();
    reloadLines();
}

void WasteDeclarationDetailPage::openLineEditor(std::optional<int> index)
{
    // The flag stops a second click from opening another editor over the first one.
    if (!isEditable() || m_lineDialogOpen)
        return;
    m_lineDialogOpen = true;
    // The editor gets a copy, so the declaration stays untouched until the dialog gives a result.
    const std::optional<Line> line = index ? std::optional<Line>(m_current->details[*index])
                                           : std::nullopt;
    auto *editor = new WasteAddOrUpdateLinePage(m_current->warehouseId, line);
    auto *header = new ZavoDialogModalHeader(index ? QStringLiteral("Modifier la ligne")
                                                   : QStringLiteral("Nouvelle ligne de déchet"));
    CustomDialogOptions options;
    options.initialFocus = editor->initialFocus();
    // The answer arrives later, when the page may already be gone, so the continuation goes
    // through a guarded pointer.
    QPointer<WasteDeclarationDetailPage> self(this);
    DialogHelper::custom<Line>(this, header, editor, options)
        .then(this, [self, index](const std::optional<Line> &result) {
            if (!self)
                return;
            // Reset before the early return below; otherwise a cancelled dialog would keep the
            // editor from ever opening again.
            self->m_lineDialogOpen = false;
            // No result means the dialog closed without confirming. The state is tested again
            // because it may have changed while the dialog was open.
            if (!result || !self->isEditable())
                return;
            // An edited line replaces the one at its index if that index still exists. With index
            // 4 and only three lines left, the result is appended instead, by the same branch that
            // adds a new line.
            if (index && *index < self->m_current->details.size())
                self->m_current->details[*index] = *result;
            else
                self->m_current->details.append(*result);
            self->refresh();
            self->reloadLines();
        });
}

} // namespace zavo
