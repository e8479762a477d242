// The lines table of the declaration page: a line row opens its product
// rows; while a draft, a product of a line with a supplementary unit takes
// its quantity in a cell input that Enter and Tab move to the next product
// and Escape and Shift+Tab to the previous one, wrapping around.
#include "pages/intrastat/intrastat_detail_page.h"

#include "components/data_list/columns/zavo_cell_editor.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/country_flag.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/num_extensions.h"
#include "l10n/tx.h"
#include "pages/document_editor/fast_grid/fast_grid_cell_editing.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Builds the table rows from m_draft and carries typed quantities back into it. The list asks for
// lines through the callbacks set in buildList, and rowOf, productRow and quantityCell turn each
// line into cells. An open input records its text in m_quantityTexts by product id; commitQuantity
// parses that text into the draft, and the rows are then rebuilt from both. Open lines are
// remembered by id in m_expandedLineIds and translated to row positions when the table needs them.
// Changing a quantity follows a fixed order: commit, rebuild the rows, then open the next input.
constexpr int kQuantityColumn = 8;
// columns(), rowOf and productRow each give ten entries in the same order, with the supplementary
// unit at index 8, counted from 0. Adding or moving a column means changing all three, and
// kQuantityColumn with them.
constexpr int kColumnCount = 10;

// A column with no fixed width passes nullopt and is left to its size class. The right flag sets
// both numeric and the alignment; without it the alignment keeps its default.
ZavoDataColumn lineColumn(const QString &label, std::optional<double> width, bool right = false,
                          ZavoColumnSize size = ZavoColumnSize::medium)
{
    ZavoDataColumn column;
    column.label = label;
    column.fixedWidth = width;
    column.size = size;
    column.numeric = right;
    if (right)
        column.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return column;
}

ZavoDataCell numberCell(double value, bool bold, bool blankWhenZero = false)
{
    ZavoDataCell cell(NumExtensions::formatToString(value, blankWhenZero));
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cell.bold = bold;
    return cell;
}

// The partner's flag (26 by 20) before its country code.
ZavoDataCell countryCell(const QString &country)
{
    ZavoDataCell cell(country);
    if (country.isEmpty())
        return cell;
    // The code moves from text to payload because paint draws it itself, beside the flag.
    cell.text = QString();
    cell.payload = country;
    cell.paint = [country](QPainter *painter, const QRect &rect, const QStyleOptionViewItem &option) {
        // QRect::center() rounds down, hence the + 1. In a row 40 pixels high starting at 0 the
        // centre is 19, so the flag starts at 19 - 10 + 1 = 10 and leaves 10 pixels above and
        // below.
        const QRectF flag(rect.left() + 8, rect.center().y() - 10 + 1, 26, 20);
        paintCountryFlag(*painter, flag, country);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(QRectF(flag.right() + 8, rect.top(), rect.width(), rect.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, country);
        painter->restore();
    };
    // The flag and the 8 pixels before and after it.
    cell.paintedWidth = [country](const QFont &font) {
        // Must match the painting above: the text starts 8 + 26 + 8 = 42 pixels into the cell, so
        // a change to the flag or its gaps has to be made in both places.
        return 8 + 26 + 8 + QFontMetricsF(font).horizontalAdvance(country);
    };
    return cell;
}

} // namespace

QList<ZavoDataColumn> IntrastatDetailPage::columns() const
{
    return {lineColumn(tx("No.", "N°"), 70),
            lineColumn(tx("CN8 code / Product", "Code NC8 / Produit"), std::nullopt, false, ZavoColumnSize::large),
            lineColumn(tx("Country", "Pays"), 130),
            lineColumn(tx("Partner VAT", "TVA partenaire"), std::nullopt),
            lineColumn(tx("Boxes", "Colis"), 100, true),
            lineColumn(tx("Units", "Unités"), 100, true),
            lineColumn(tx("Net mass (kg)", "Masse nette (kg)"), std::nullopt, true),
            lineColumn(tx("Amount excl. VAT", "Montant HT"), std::nullopt, true),
            lineColumn(tx("Suppl. unit", "Unité supp."), std::nullopt, true),
            lineColumn(QStringLiteral("Docs"), 70, true)};
}

void IntrastatDetailPage::buildList(QVBoxLayout *column)
{
    ZavoDataListConfig<IntrastatLine> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showPaginator = false;
    config.keyboardNavigation = true;
    config.expandable = true;
    config.footerText = tx("(click) => expand products · declaration quantity in EMEBI unit entered per product",
                           "(clic) => déplier les produits · quantité de déclaration en unité EMEBI saisie par produit")
                        + QStringLiteral(" | ");
    config.columns = columns();
    config.filters = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("_SortBy"), QVariantMap()}});
    // Nothing is fetched here: the list gets the lines already held by the draft. After a failed
    // read it gets nullopt instead of a list, which keeps a failure distinct from a declaration
    // without lines; before any load the list is empty.
    config.loadItems = [this](ZavoFilterMap) {
        if (m_unread)
            return QtFuture::makeReadyFuture(std::optional<ZavoList<IntrastatLine>>());
        const QList<IntrastatLine> lines = m_draft.declaration() ? m_draft.declaration()->lines : QList<IntrastatLine>();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<IntrastatLine>>(ZavoList<IntrastatLine>{lines.size(), lines}));
    };
    // Running loadItems again would only return the same held state, so a retry reads the
    // declaration anew.
    config.onRetry = [this] { loadIntrastat(); };
    config.rowBuilder = [this](const SelectionItem<IntrastatLine> &item, int) { return rowOf(item.item, item.isSelected); };
    config.onTap = [this](const IntrastatLine &line, int index) { onLineTapped(line, index); };
    config.onSubRowTap = [this](int item, int subRow) { onProductTapped(item, subRow); };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<IntrastatLine>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("intrastatLines"));
    // The table knows open rows by position, and a load can move, add or drop lines, so the
    // positions are worked out again from the ids after each one.
    connect(m_list, &ZavoDataListBase::loaded, this, &IntrastatDetailPage::syncExpansion);
    m_editing = new FastGridCellEditing(m_list, m_list->table());
    column->addWidget(m_list, 1);
}

// The product rows are built along with the line, whether it is open or not. The supplementary
// quantity comes from the draft through lineQuantity, so a rebuild after a commit shows the new
// figure.
ZavoDataRow IntrastatDetailPage::rowOf(const IntrastatLine &line, bool selected) const
{
    ZavoDataRow row;
    QList<ZavoDataCell> &cells = row.row.cells;
    cells.reserve(kColumnCount);
    ZavoDataCell number(QString::number(line.itemNumber));
    number.bold = true;
    cells.append(number);
    ZavoDataCell code(line.cn8Code);
    code.bold = true;
    cells.append(code);
    cells.append(countryCell(line.partnerCountryCode));
    cells.append(ZavoDataCell(line.partnerVat));
    // Boxes and units are shown per product only. These two blank cells hold their columns;
    // without them the net mass and all that follows would slip two columns to the left.
    cells.append(ZavoDataCell());
    cells.append(ZavoDataCell());
    cells.append(numberCell(line.netMass, true));
    cells.append(numberCell(line.invoicedAmount, true));
    ZavoDataCell quantity = line.supplementaryUnit.isEmpty()
                                ? ZavoDataCell()
                                : numberCell(m_draft.lineQuantity(line), true);
    if (!line.supplementaryUnit.isEmpty())
        quantity.text += QLatin1Char(' ') + line.supplementaryUnit;
    cells.append(quantity);
    ZavoDataCell documents(QString::number(line.documentCount));
    documents.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cells.append(documents);
    row.row.selected = selected;
    QList<ZavoDataTableRow> products;
    products.reserve(line.products.size());
    for (const IntrastatLineProduct &product : line.products)
        products.append(productRow(line, product));
    row.subRows = std::move(products);
    return row;
}

ZavoDataTableRow IntrastatDetailPage::productRow(const IntrastatLine &line, const IntrastatLineProduct &product) const
{
    ZavoDataTableRow row;
    row.cells.reserve(kColumnCount + 1); // the list adds the opener's cell in front
    row.cells.append(ZavoDataCell());
    ZavoDataCell name(product.productCode + QStringLiteral(" — ") + product.productLabel);
    name.tooltip = name.text;
    row.cells.append(name);
    row.cells.append(ZavoDataCell());
    row.cells.append(ZavoDataCell());
    row.cells.append(numberCell(product.box, false, true));
    row.cells.append(numberCell(product.unit, false, true));
    row.cells.append(numberCell(product.weight, false));
    row.cells.append(numberCell(product.invoicedAmount, false));
    row.cells.append(quantityCell(line, product));
    ZavoDataCell documents(QString::number(product.documentCount));
    documents.alignment = Qt::AlignRight | Qt::AlignVCenter;
    row.cells.append(documents);
    // Done after the last append, so that the text colour reaches every cell of the changed row.
    if (m_draft.quantityChanged(product)) {
        row.color = QColor(kIntrastatDraftRow);
        for (ZavoDataCell &cell : row.cells)
            cell.foreground = QColor(kIntrastatRowText);
    }
    return row;
}

// Has three outcomes: blank when the line has no supplementary unit, plain text when the
// declaration is not editable, and otherwise text plus an editor factory in the payload.
ZavoDataCell IntrastatDetailPage::quantityCell(const IntrastatLine &line, const IntrastatLineProduct &product) const
{
    if (line.supplementaryUnit.isEmpty())
        return ZavoDataCell();
    ZavoDataCell cell;
    cell.alignment = Qt::AlignRight | Qt::AlignVCenter;
    const double quantity = m_draft.currentQuantity(product);
    if (!m_draft.isEditable()) {
        cell.text = NumExtensions::formatToString(quantity, false) + QLatin1Char(' ') + line.supplementaryUnit;
        return cell;
    }
    // A text typed for this product wins over the draft's value, so a rebuilt row shows what the
    // user entered. The input is filled by the same rule, so the cell reads alike open and closed.
    cell.text = m_quantityTexts.value(product.id, ZavoDoubleExtension::toStringFromFormatter(quantity, *m_quantityFormatter))
                + QLatin1Char(' ') + line.supplementaryUnit;
    ZavoCellEditor editor;
    // Building rows is const, but opening an input sets m_editedProduct, hence the cast. The
    // product is captured by value because the factory can run after the line it came from has
    // been replaced.
    auto *self = const_cast<IntrastatDetailPage *>(this);
    editor.createEditor = [self, product](QWidget *parent) { return self->createQuantityEditor(product, parent); };
    cell.payload = QVariant::fromValue(editor);
    return cell;
}

QWidget *IntrastatDetailPage::createQuantityEditor(const IntrastatLineProduct &product, QWidget *parent)
{
    auto *field = new ZavoNumberForm(QString(), parent);
    field->setObjectName(QStringLiteral("intrastatQuantity"));
    field->setFormatter(m_quantityFormatter);
    field->setApplyValidators(false);
    field->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
    field->setText(m_quantityTexts.value(product.id,
                                         ZavoDoubleExtension::toStringFromFormatter(m_draft.currentQuantity(product), *m_quantityFormatter)));
    // The handlers keep only the id, and commitQuantity looks the product up again in the draft
    // when they run.
    const qint64 id = product.id;
    m_editedProduct = id;
    connect(field, &ZavoTextForm::textEdited, this, [this, id](const QString &text) { m_quantityTexts.insert(id, text); });
    connect(field, &ZavoTextForm::enterPressed, this, [this, id] { commitAndMove(id, +1); });
    // Escape commits as Enter does and only the direction differs; the typed text is not
    // discarded.
    connect(field, &ZavoTextForm::escapePressed, this, [this, id] { commitAndMove(id, -1); });
    connect(field, &ZavoTextForm::tabPressed, this, [this, id] {
        commitAndMove(id, QApplication::keyboardModifiers() & Qt::ShiftModifier ? -1 : +1);
    });
    return field;
}

ZavoNumberForm *IntrastatDetailPage::quantityEditor() const
{
    return m_editing ? qobject_cast<ZavoNumberForm *>(m_editing->editor()) : nullptr;
}

// Text from an input open on this product is taken first, even if unedited; otherwise the stored
// text is used, and with neither the current quantity is committed again. An id the draft doesn't
// know changes nothing in the draft.
void IntrastatDetailPage::commitQuantity(qint64 productId)
{
    // The open input holds the latest text of its product.
    if (ZavoNumberForm *editor = quantityEditor(); editor && m_editedProduct == productId)
        m_quantityTexts.insert(productId, editor->text());
    const QString text = m_quantityTexts.value(productId);
    const bool typed = m_quantityTexts.contains(productId);
    const auto product = m_draft.findProduct(productId);
    if (!product)
        return;
    // An empty or unreadable text is 0; an untouched field keeps its value.
    const double value = typed ? m_quantityFormatter->formatToDouble(text).value_or(0) : m_draft.currentQuantity(*product);
    m_draft.commitQuantity(productId, value);
}

// Runs from a signal of the open input, and refreshRows closes that input, so the rebuild waits
// for the next turn of the event loop. The target is found beforehand and held by value. The focus
// must come last, since refreshRows would close an input opened earlier. With no target the rows
// are still refreshed.
void IntrastatDetailPage::commitAndMove(qint64 productId, int step)
{
    commitQuantity(productId);
    const auto target = m_draft.siblingOf(productId, step);
    QTimer::singleShot(0, this, [this, target] {
        refreshRows();
        refreshChrome();
        if (target)
            focusQuantityInput(*target);
    });
}

void IntrastatDetailPage::refreshRows()
{
    // The input sits on a row about to be rebuilt, so it is closed first.
    if (m_editing)
        m_editing->close();
    m_list->refreshRows();
}

// The result also serves as the table's item number, because loadItems hands over the lines in the
// draft's order. It is -1 when no declaration is loaded or the id is absent.
int IntrastatDetailPage::lineIndexOf(qint64 lineId) const
{
    if (!m_draft.declaration())
        return -1;
    const auto &lines = m_draft.declaration()->lines;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].id == lineId)
            return i;
    return -1;
}

// The table opens the lines the page keeps open, across reloads.
void IntrastatDetailPage::syncExpansion()
{
    const QSet<int> items = expandedItems();
    const QList<int> open = m_list->expandedRows();
    // Compared as sets, so order doesn't matter: open rows [2, 0] equal items {0, 2} and the table
    // is left alone.
    if (QSet<int>(open.begin(), open.end()) != items)
        m_list->setExpandedRows(items);
}

QSet<int> IntrastatDetailPage::expandedItems() const
{
    QSet<int> items;
    if (!m_draft.declaration() || m_expandedLineIds.isEmpty())
        return items;
    const auto &lines = m_draft.declaration()->lines;
    for (int i = 0; i < lines.size(); ++i)
        if (m_expandedLineIds.contains(lines[i].id))
            items.insert(i);
    return items;
}

// Only adds to the open lines and closes none. Called before a load, it just records the ids, and
// the loaded signal applies them later.
void IntrastatDetailPage::expandLines(const QSet<qint64> &lineIds)
{
    m_expandedLineIds.unite(lineIds);
    syncExpansion();
}

void IntrastatDetailPage::onLineTapped(const IntrastatLine &line, int)
{
    // remove() returns true when the id was there, so one tap records the line as open and the
    // next as closed. Only the page's record changes here; the table's open rows are not set.
    if (!m_expandedLineIds.remove(line.id))
        m_expandedLineIds.insert(line.id);
}

void IntrastatDetailPage::onProductTapped(int item, int subRow)
{
    if (!m_draft.declaration() || !m_draft.isEditable())
        return;
    const auto &lines = m_draft.declaration()->lines;
    // The range is tested before lines[item] is read. Lines without a supplementary unit are left
    // out because their quantity cells carry no editor.
    if (item < 0 || item >= lines.size() || lines[item].supplementaryUnit.isEmpty())
        return;
    if (subRow >= 0 && subRow < lines[item].products.size())
        focusQuantityInput(lines[item].products[subRow]);
}

void IntrastatDetailPage::focusQuantityByProductCode(const QString &productCode)
{
    if (const auto target = m_draft.quantityTargetByCode(productCode))
        focusQuantityInput(*target);
}

void IntrastatDetailPage::focusQuantityInput(const IntrastatLineProduct &product)
{
    const auto line = m_draft.lineOfProduct(product.id);
    if (!line)
        return;
    const int item = lineIndexOf(line->id);
    int subRow = -1;
    for (int i = 0; i < line->products.size(); ++i)
        if (line->products[i].id == product.id)
            subRow = i;
    // The id must be recorded before syncExpansion, which works out the open rows from this set.
    if (!m_expandedLineIds.contains(line->id)) {
        m_expandedLineIds.insert(line->id);
        syncExpansion();
    }
    // The edit waits one turn of the event loop so that a line just opened can show its product
    // rows first. Scrolling follows only if the input opened, and needs displayRowOfSubRow because
    // open product rows shift the display rows away from the item numbers.
    QTimer::singleShot(0, this, [this, item, subRow] {
        if (m_editing && m_editing->edit(item, kQuantityColumn, subRow))
            m_list->table()->scrollTo(m_list->model()->index(m_list->model()->displayRowOfSubRow(item, subRow), 0));
    });
}

} // namespace zavo
