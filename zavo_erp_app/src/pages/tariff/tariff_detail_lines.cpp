// The lines table, the inline fixed prices and the specific-rate panel of the
// tariff detail page.
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tariff/tariff_page_parts.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Used both to label the column and to find it again through columnOf, so the two places have to
// share this constant.
const QString kFixedPriceHeader = QStringLiteral("Prix fixe");
const QString kComputedHeader = QStringLiteral("Tarif calculé");
// Each code here needs its button in m_kindButtons: refreshPanel looks them up one by one and uses
// the pointer without a check.
const QList<QString> kSpecificKinds{QStringLiteral("FIX"), QStringLiteral("COEF"), QStringLiteral("AMOUNT")};

// Three decimals are used when the line has no product or the product sets none. A product set to
// 0 decimals keeps its 0.
int lineDecimalsOf(const TariffProduct &line)
{
    return line.product && line.product->priceDecimal ? *line.product->priceDecimal : 3;
}

// A line has a separate field for each kind of value, and its kind tells which one counts. No
// kind, or a code outside the three, gives no value.
std::optional<double> lineValueForKind(const TariffProduct &line)
{
    if (!line.specificType)
        return std::nullopt;
    if (*line.specificType == QLatin1String("COEF"))
        return line.specificCoefficient;
    if (*line.specificType == QLatin1String("FIX"))
        return line.fixedTariff;
    if (*line.specificType == QLatin1String("AMOUNT"))
        return line.addedAmount;
    return std::nullopt;
}

// The writing side of lineValueForKind: only the field of the line's own kind is changed and the
// other two stay as they were. Without a known kind nothing is written.
void setLineValueForKind(TariffProduct &line, double value)
{
    const QString kind = line.specificType.value_or(QString());
    if (kind == QLatin1String("COEF"))
        line.specificCoefficient = value;
    else if (kind == QLatin1String("FIX"))
        line.fixedTariff = value;
    else if (kind == QLatin1String("AMOUNT"))
        line.addedAmount = value;
}

// The line's specific kind as the lines table writes it, shorter than the
// panel's toggle labels.
QString specificKindText(const std::optional<QString> &kind)
{
    if (!kind || kind->isEmpty())
        return tx("NO", "NON");
    if (*kind == QLatin1String("COEF"))
        return QStringLiteral("COEF");
    if (*kind == QLatin1String("FIX"))
        return tx("FIX", "FIXE");
    if (*kind == QLatin1String("AMOUNT"))
        return tx("ADDED", "AJOUTÉ");
    // An unknown code is shown as it came, so it is not mistaken for a line without a specific
    // rate.
    return *kind;
}

// No opacity removes the effect altogether, and Qt deletes it. Otherwise an effect already in
// place is reused, so repeated refreshes only change its value.
void setOpacity(QWidget *widget, std::optional<double> opacity)
{
    if (!opacity) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(*opacity);
}

// The whole panel fades while no line is selected, its content row while the
// specific mode is off. Qt draws nothing of a widget whose effect lies inside
// another widget's effect, so only one of the two carries one at a time: the
// faded panel already fades its row.
void fadeSpecificPanel(QWidget *panel, QWidget *content, bool panelFaded, bool contentFaded)
{
    constexpr double kFaded = 0.2;
    // With no line selected and the mode off, both flags are true: the row gets no effect and the
    // panel gets 0.2. With a line selected and the mode off, the row gets 0.2 and the panel none.
    setOpacity(content, !panelFaded && contentFaded ? std::optional<double>(kFaded) : std::nullopt);
    setOpacity(panel, panelFaded ? std::optional<double>(kFaded) : std::nullopt);
}

} // namespace

// Gives 5 columns for a fixed tariff, 6 for another one, and 8 when its reference is BASE.
// rowBuilder tests the same conditions and has to append its cells in the same order. The tariff
// must have been read before, as its reference is looked up without a check.
QList<ZavoDataColumn> TariffDetailPage::lineColumns() const
{
    const auto column = [](const QString &label, ZavoColumnSize size = ZavoColumnSize::medium) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        return c;
    };
    QList<ZavoDataColumn> columns{column(QStringLiteral("Code")),
                                  column(QStringLiteral("Label"), ZavoColumnSize::large),
                                  column(QStringLiteral("Unité"), ZavoColumnSize::small),
                                  column(QStringLiteral("Décimal"), ZavoColumnSize::small)};
    if (isFixed()) {
        columns.append(column(kFixedPriceHeader));
        return columns;
    }
    columns.append(column(QStringLiteral("Tarif Spécifique")));
    columns.append(column(QStringLiteral("Valeur Spécifique")));
    if (m_tariff->reference == QStringLiteral("BASE")) {
        columns.append(column(QStringLiteral("Tarif base")));
        columns.append(column(kComputedHeader));
    }
    return columns;
}

// Empty until the table is built; columnOf then answers -1, as it does for a header the tariff's
// kind does not have.
QStringList TariffDetailPage::columnHeaders() const
{
    QStringList headers;
    if (m_lines)
        for (const ZavoDataColumn &column : m_lines->columns())
            headers << column.label;
    return headers;
}

int TariffDetailPage::columnOf(const QString &header) const
{
    return int(columnHeaders().indexOf(header));
}

// To be called once the tariff is known, since the columns, the tap handler and the inline fields
// are all chosen here by its kind.
void TariffDetailPage::buildLinesTable()
{
    m_add = new ZavoElevatedButton(tx("Add", "Ajouter"));
    m_add->setObjectName(QStringLiteral("tariffLinesAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &QAbstractButton::clicked, this, &TariffDetailPage::onShowAddMenu);
    ZavoDataListConfig<TariffProduct> config;
    config.showHeader = true;
    config.showSearch = true;
    config.trailing = m_add;
    config.keyboardNavigation = false;
    config.reachableRows = true;
    config.columns = lineColumns();
    config.filters = m_filters;
    config.loadItems = [this](ZavoFilterMap filters) { return loadTariffProducts(filters); };
    config.rowBuilder = [this](const SelectionItem<TariffProduct> &item, int row) {
        return rowBuilder(item, row);
    };
    // Lines of a fixed tariff are edited in their own row, so a tap selects a line for the panel
    // only on the other tariffs.
    if (!isFixed())
        config.onTap = [this](const TariffProduct &, int row) { keyboardSelectTariffProduct(row); };
    config.controller = m_controller.get();
    m_lines = new ZavoDataList<TariffProduct>(std::move(config), this);
    m_lines->setObjectName(QStringLiteral("tariffLines"));
    m_lines->setFocusPolicy(Qt::NoFocus);
    // A model reset makes the table drop the widgets set on its cells, so the price fields have to
    // be put in again after each one.
    if (isFixed())
        connect(m_lines->model(), &QAbstractItemModel::modelReset, this, [this] {
            installFixedFields();
        });
}

QFuture<std::optional<ZavoList<TariffProduct>>> TariffDetailPage::loadTariffProducts(
    const ZavoFilterMap &filters)
{
    TariffProductFilter filter;
    // Without values in the filter map, page 1 with 14 lines is asked for. An empty search text
    // leaves the search unset rather than sending an empty one.
    filter.page = filters->value(QStringLiteral("_Page"), 1).toInt();
    filter.take = filters->value(QStringLiteral("_Take"), 14).toInt();
    const QString search = filters->value(QStringLiteral("search")).toString();
    if (!search.isEmpty())
        filter.search = search;
    filter.tariffId = m_tariffId;
    QPointer<TariffDetailPage> self(this);
    return TariffService::getProductTariff(filter).then(
        this,
        [self](const ZavoResponseDTO<ZavoList<TariffProduct>> &reply)
            -> std::optional<ZavoList<TariffProduct>> {
            const auto page = ApiHelpers::readResponse(reply, self.data(), false, true).result();
            // The tariff in memory carries the lines of the page last read. After a failed read it
            // carries none, so lines from an earlier page do not pass for the current ones.
            if (self && self->m_tariff) {
                if (page)
                    self->m_tariff->productTariffs = page->dataList;
                else
                    self->m_tariff->productTariffs.reset();
            }
            return page;
        });
}

// A copy of the selected line with the value now in the field, submitted or not. With a
// coefficient of 1.2 stored and 1.5 typed, the copy holds 1.5 while m_selected keeps 1.2. An empty
// field leaves the line's own value, and text that is not a number counts as 0.
std::optional<TariffProduct> TariffDetailPage::previewSelectedLine() const
{
    if (!m_selected)
        return std::nullopt;
    TariffProduct line = *m_selected;
    if (line.specificType && m_specificValue && !m_specificValue->text().isEmpty())
        setLineValueForKind(line, m_numbers->formatToDouble(m_specificValue->text()).value_or(0));
    return line;
}

std::optional<double> TariffDetailPage::computedPrice(const TariffProduct &line) const
{
    if (!line.product)
        return std::nullopt;
    const Tariff tariff = previewTariff();
    TariffProduct priced = line;
    // The selected line is priced as the panel shows it, so its computed price follows the typing.
    // The others are priced as loaded.
    if (m_selected && m_selected->id == line.id)
        priced = *previewSelectedLine();
    return TariffHelper::computeTariff({}, *line.product, &priced, &tariff).grossPrice;
}

// A price typed on this page wins over the stored one, so it is still shown after the rows reload,
// even when it is waiting to be sent or was refused. A line with neither shows 0.
double TariffDetailPage::shownFixed(const TariffProduct &line) const
{
    return m_fixedTyped.value(line.productId, line.fixedTariff.value_or(0));
}

// Turns a line into the cells of lineColumns, in that order. It is also run again on lines already
// loaded, through refreshLines, to show what the panel holds.
ZavoDataRow TariffDetailPage::rowBuilder(const SelectionItem<TariffProduct> &item, int) const
{
    const TariffProduct &line = item.item;
    const int decimals = lineDecimalsOf(line);
    ZavoDataRow row;
    QList<ZavoDataCell> &cells = row.row.cells;
    cells.append(ZavoDataCell(line.product ? line.product->code : QString()));
    cells.append(ZavoDataCell(line.product ? line.product->label1 : QString()));
    cells.append(ZavoDataCell(line.product && line.product->defaultSellUnit
                                  ? line.product->defaultSellUnit->name
                                  : QString()));
    cells.append(ZavoDataCell(QString::number(decimals)));
    if (isFixed()) {
        cells.append(ZavoDataCell()); // the inline field covers it
        return row;
    }
    // The panel's copy stands for the selected line.
    const TariffProduct shown = m_selected && m_selected->id == line.id ? *m_selected : line;
    cells.append(ZavoDataCell(specificKindText(shown.specificType)));
    QString value;
    // An added amount gets a plus sign in front, which sets it apart from a fixed price or a
    // coefficient.
    if (const auto v = lineValueForKind(shown))
        value = shown.specificType == QStringLiteral("AMOUNT") ? QStringLiteral("+ ") + plainDecimal(v)
                                                               : plainDecimal(v);
    cells.append(ZavoDataCell(value));
    if (m_tariff->reference == QStringLiteral("BASE")) {
        const double base = line.product && line.product->tariffBase ? line.product->tariffBase->tariff
                                                                     : 0;
        cells.append(ZavoDataCell(fixedDecimal(base, decimals)));
        // Takes the loaded line and not the panel's copy, because computedPrice swaps in the
        // panel's state itself, including a value still being typed.
        const auto computed = computedPrice(line);
        ZavoDataCell cell(computed ? fixedDecimal(*computed, decimals) : QStringLiteral("N/A"));
        cell.bold = true;
        cells.append(cell);
    }
    // The mark goes by the line's id and not by its row, so it stays with the line when the rows
    // are loaded again in another order.
    row.row.color = m_selected && m_selected->id == line.id ? QColor(33, 150, 243, 128)
                                                            : QColor(Qt::transparent);
    return row;
}

// Does nothing on a fixed tariff, which has no selected line to follow and whose prices stand in
// their own fields.
void TariffDetailPage::refreshLines()
{
    if (m_lines && !isFixed())
        m_lines->refreshRows();
}

// Gives nothing before the table exists or for a row outside the loaded page, so a row number kept
// from an earlier page can be passed in.
std::optional<TariffProduct> TariffDetailPage::lineAt(int row) const
{
    if (!m_lines || row < 0 || row >= m_lines->items().size())
        return std::nullopt;
    return m_lines->items()[row].item;
}

// ---- inline fixed prices ----------------------------------------------------------

ZavoNumberForm *TariffDetailPage::fixedField(int row) const
{
    // Null for a row without a field, and also once the table has deleted the field, as the map
    // holds guarded pointers.
    return m_fixedFields.value(row).data();
}

// Puts a number field over the price cell of each loaded row. It runs after each reset of the
// model and forgets the former fields first.
void TariffDetailPage::installFixedFields()
{
    m_fixedFields.clear();
    auto *model = m_lines->model();
    int modelColumn = -1;
    const int pageColumn = columnOf(kFixedPriceHeader);
    // The model may have columns of its own beside those of the page, so the page's position has
    // to be turned into the model's. The fixed price is page column 4, counted from 0; with one
    // extra column in front it would be model column 5.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).kind == ZavoDataListModel::ColumnKind::page
            && model->column(c).pageColumn == pageColumn)
            modelColumn = c;
    if (modelColumn < 0)
        return;
    for (int row = 0; row < m_lines->items().size(); ++row) {
        const TariffProduct &line = m_lines->items()[row].item;
        // One formatter for each row, as the number of decimals depends on the product.
        auto formatter = std::make_shared<ZavoNumberTextInputFormatter>(lineDecimalsOf(line));
        auto *field = new ZavoNumberForm;
        field->setObjectName(QStringLiteral("tariffFixedPrice%1").arg(row));
        field->setFormatter(formatter);
        field->setApplyValidators(false);
        field->setSubmitOnFocusChange(true);
        field->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
        field->setText(field->completedText(
            ZavoDoubleExtension::toStringFromFormatter(shownFixed(line), *formatter)));
        // The fields are new at each load, so the mark of a refused price has to be set again from
        // m_fixedFailed.
        if (m_fixedFailed.contains(line.productId))
            field->setBackgroundColor(QColor(255, 205, 210));
        // Enter only moves on to the next row here; saving is left to the submitted handler below,
        // which also answers when a field loses the focus.
        connect(field, &ZavoTextForm::enterPressed, this, [this, row] { focusNextFixedRow(row); });
        // Bound to its product, not its row: a field left as the rows reload
        // (its focus lost as it goes) saves the price for the product it showed.
        connect(field, &ZavoTextForm::submitted, this, [this, line, field](const QString &text) {
            saveFixedTariffInline(line, field, text);
        });
        // The table takes ownership of the field, and m_fixedFields merely points to it.
        m_lines->table()->setIndexWidget(model->index(row, modelColumn), field);
        m_fixedFields.insert(row, field);
    }
}

// On a page of 14 lines, Enter in row 12 goes to row 13. From row 13 there is no next field, so
// the focus leaves the field, which submits its price, and goes back to the page.
void TariffDetailPage::focusNextFixedRow(int row)
{
    if (ZavoNumberForm *next = fixedField(row + 1)) {
        next->lineEdit()->setFocus(Qt::TabFocusReason);
        return;
    }
    if (ZavoNumberForm *current = fixedField(row))
        current->lineEdit()->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

void TariffDetailPage::saveFixedTariffInline(const TariffProduct &line,
                                             ZavoNumberForm *field,
                                             const QString &text)
{
    if (!m_tariff)
        return;
    // An empty or unreadable text counts as 0.
    const double value = field->formatter().formatToDouble(text).value_or(0);
    // A line without a fixed price shows 0 as well. Submitting that 0 is still sent, because
    // nothing is stored yet and hasFixed is false.
    const bool hasFixed = m_fixedTyped.contains(line.productId) || line.fixedTariff.has_value();
    // A price refused before goes again as it stands, changed or not.
    if (hasFixed && value == shownFixed(line) && !m_fixedFailed.contains(line.productId))
        return;
    InlineSave save;
    save.productId = line.productId;
    save.value = value;
    // Has to come after the comparison above: shownFixed reads this map, so a value put in first
    // would equal itself and not be sent. From here on the row shows the typed price without
    // waiting for the answer.
    m_fixedTyped.insert(line.productId, value);
    m_fixedFailed.remove(line.productId);
    field->setBackgroundColor(QColor());
    m_inlineQueue.append(save);
    runNextInlineSave();
}

// One inline save at a time, in the order typed; a refused one keeps the
// typed price in its row, marked, until it is sent again or the tariff is
// read again.
void TariffDetailPage::runNextInlineSave()
{
    // Called after each new entry and after each answer. The running flag keeps a second request
    // from starting while one is out.
    if (m_inlineRunning || m_inlineQueue.isEmpty() || !m_tariff)
        return;
    m_inlineRunning = true;
    // Taken off the queue before it is sent, so that what the answer finds in the queue are later
    // entries only.
    const InlineSave save = m_inlineQueue.takeFirst();
    TariffProductUpdate update = TariffProductUpdate::create();
    update.productId = save.productId;
    update.specificType = QStringLiteral("FIX");
    update.fixedTariff = save.value;
    update.action = QStringLiteral("UPDATE");
    QPointer<TariffDetailPage> self(this);
    TariffService::updateTariff(lineUpdate({update}))
        .then(this, [self, save](const ZavoResponseDTO<Tariff> &reply) {
            if (!self)
                return;
            // Lowered before the next save is started below; left up, it would stop the queue for
            // good.
            self->m_inlineRunning = false;
            const bool ok = changeMade(reply, self.data());
            if (!ok) {
                // Later saves of the product were typed over this one; they still run.
                bool overtaken = false;
                for (const InlineSave &queued : std::as_const(self->m_inlineQueue))
                    overtaken = overtaken || queued.productId == save.productId;
                // If 10 and then 12 were typed for one product and the 10 is refused while the 12
                // still waits, the row is not marked; the answer to the 12 decides.
                if (!overtaken) {
                    self->m_fixedFailed.insert(save.productId);
                    // The row is looked up among the lines shown now, which may have changed since
                    // the price was typed. If the product is not among them, m_fixedFailed keeps
                    // the mark for the next time its field is made.
                    for (int row = 0; row < self->m_lines->items().size(); ++row) {
                        ZavoNumberForm *field = self->fixedField(row);
                        if (self->m_lines->items()[row].item.productId == save.productId && field)
                            field->setBackgroundColor(QColor(255, 205, 210));
                    }
                }
            }
            emit self->inlineSaveAnswered(save.productId, ok);
            self->runNextInlineSave();
            // With nothing left to send, the call above starts no request and the flag stays down,
            // which is how the end of a series of saves is known.
            if (self && !self->m_inlineRunning)
                emit self->inlineSavesSettled();
        });
}

// ---- specific-rate panel ----------------------------------------------------------------

QWidget *TariffDetailPage::buildSpecificTariffPart()
{
    auto *panel = new ZavoShadowContainer(this);
    panel->setObjectName(QStringLiteral("tariffSpecificPanel"));
    panel->setTitle(tx("Specific rate", "Tarif spécifique"));
    m_specificBox = new ZavoCheckbox(QString(), false, panel);
    m_specificBox->setObjectName(QStringLiteral("tariffSpecificBox"));
    panel->setHeaderLeading(m_specificBox);
    connect(m_specificBox, &ZavoCheckbox::toggled, this, [this](bool on) { setSpecificMode(on); });

    m_specificContent = new QWidget(panel);
    auto *row = new QHBoxLayout(m_specificContent);
    row->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<QString, QString>> labels{{QStringLiteral("FIX"), tx("Fix", "Fixe")},
                                                    {QStringLiteral("COEF"),
                                                     QStringLiteral("Coefficient")},
                                                    {QStringLiteral("AMOUNT"),
                                                     tx("Amount", "Montant")}};
    // The buttons are kept under the code of their kind, which stays the same whatever language
    // the label is in.
    for (const auto &[kind, label] : labels) {
        auto *button = new ZavoElevatedButton(label, m_specificContent);
        button->setObjectName(QStringLiteral("tariffKind") + kind);
        connect(button, &QAbstractButton::clicked, this, [this, kind] { toggleSpecificType(kind); });
        m_kindButtons.insert(kind, button);
        row->addWidget(button);
    }
    m_specificValue = tariffNumberField(m_numbers, m_specificContent);
    m_specificValue->setObjectName(QStringLiteral("tariffSpecificValue"));
    row->addWidget(new TextFieldLabelWrapper(tx("Value", "Valeur"), m_specificValue, m_specificContent),
                   1);
    // Submit becomes available through this handler, once the field has handed in its text, and
    // not while the user is still typing.
    connect(m_specificValue, &ZavoTextForm::submitted, this, [this] {
        m_specificValueFilled = !m_specificValue->text().isEmpty();
        refreshPanel();
        refreshLines();
    });
    // Typing refreshes the rows only, so the computed price moves with each keystroke while the
    // panel's buttons stay as they are.
    connect(m_specificValue, &ZavoTextForm::textEdited, this, [this] { refreshLines(); });
    connect(m_specificValue, &ZavoTextForm::enterPressed, this, [] {});
    connect(m_specificValue, &ZavoTextForm::escapePressed, this, [this] {
        // The field reports Escape as a signal, so a new key event is made for the page's own
        // handler, and Escape acts in the field as it does on the page.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        keyPressEvent(&escape);
    });
    m_specificSubmit = new ZavoElevatedButton(tx("Submit", "Valider"), m_specificContent);
    m_specificSubmit->setObjectName(QStringLiteral("tariffSpecificSubmit"));
    m_specificSubmit->setBackgroundColor(QColor(DialogHelper::kSuccessColour));
    m_specificSubmit->setForegroundColor(QColor(Qt::white));
    connect(m_specificSubmit, &QAbstractButton::clicked, this, &TariffDetailPage::updateTariffProduct);
    row->addWidget(m_specificSubmit);
    panel->setContent(m_specificContent);
    m_specificPanel = panel;
    return panel;
}

ZavoElevatedButton *TariffDetailPage::kindButton(const QString &kind) const
{
    return m_kindButtons.value(kind);
}

// Redraws the panel from three pieces of state: the selected line, the specific mode and whether a
// value is filled in. It has to be called after a change to any of them.
void TariffDetailPage::refreshPanel()
{
    if (!m_specificPanel)
        return;
    const bool hasKind = m_selected && m_selected->specificType.has_value();
    // The box is also ticked when the mode is on but no kind has been picked yet.
    m_specificBox->setValue(hasKind || m_specificMode);
    fadeSpecificPanel(m_specificPanel, m_specificContent, !m_selected, !m_specificMode);
    for (const QString &kind : kSpecificKinds) {
        ZavoElevatedButton *button = m_kindButtons.value(kind);
        const bool on = m_selected && m_selected->specificType == kind;
        button->setBackgroundColor(on ? std::optional<QColor>(QColor(0x2196F3)) : std::nullopt);
        button->setForegroundColor(on ? std::optional<QColor>(QColor(Qt::white)) : std::nullopt);
        // The kinds react only while the mode is on: faded, they are inactive.
        button->setEnabled(m_selected && m_specificMode);
    }
    // The kind decides which field of the line a value goes to, so without one there is nothing to
    // type a value for.
    m_specificValue->setEnabled(hasKind);
    // Picking or clearing a kind empties the value, so Submit stays off until a new value has been
    // handed in.
    m_specificSubmit->setEnabled(m_specificMode && m_specificValueFilled);
}

// The text the value field shows for a line as stored.
QString TariffDetailPage::specificValueText(const TariffProduct &line) const
{
    // The plain number is written with a point and the field uses a comma, so 1.5 becomes "1,5"
    // before the field completes it. hasPanelEdits compares against this text, so the field has to
    // be filled through this method when a line is chosen.
    const auto value = lineValueForKind(line);
    return value ? m_specificValue->completedText(plainDecimal(value).replace('.', ','))
                 : QString();
}

bool TariffDetailPage::hasPanelEdits() const
{
    // Against the line as it was chosen: the rows may show other lines since.
    if (!m_selected || !m_selectedStored || !m_specificValue)
        return false;
    if (m_selectedStored->specificType != m_selected->specificType)
        return true;
    // The kinds are equal at this point, so an untouched field holds exactly the text made from
    // the stored line. Without a kind there is no value that could have been edited.
    return m_selected->specificType && m_specificValue->text() != specificValueText(*m_selectedStored);
}

// Makes the line of that row the selected one and fills the panel from it. A row outside the page
// leaves the selection alone, but the focus still goes to the page.
void TariffDetailPage::keyboardSelectTariffProduct(int row)
{
    if (const auto line = lineAt(row)) {
        m_selectedRow = row;
        // Two copies are kept: this one stays as stored, for hasPanelEdits to compare with, while
        // m_selected is the one the panel changes.
        m_selectedStored = line;
        m_selected = line->clone();
        m_specificValue->setText(specificValueText(*m_selected));
        m_specificValueFilled = !m_specificValue->text().isEmpty();
        // A line that already has a kind opens with the mode on, so its kind buttons can be used
        // at once.
        m_specificMode = m_selected->specificType.has_value();
        refreshPanel();
        refreshLines();
    }
    setFocus(Qt::OtherFocusReason);
}

// Pressing the active kind clears it and pressing another one replaces it. Nothing is sent from
// here.
void TariffDetailPage::toggleSpecificType(const QString &kind)
{
    if (!m_specificMode || !m_selected)
        return;
    if (m_selected->specificType == kind)
        m_selected->specificType.reset();
    else
        m_selected->specificType = kind;
    // The value is emptied each time, as a number typed as a coefficient means something else as a
    // price or an amount.
    m_specificValue->setText(QString());
    m_specificValueFilled = false;
    refreshPanel();
    refreshLines();
}

// Unticking a line that has a kind clears the kind and sends it at once: the
// line then follows the tariff's own rule.
void TariffDetailPage::setSpecificMode(bool on)
{
    m_specificMode = on;
    if (!on && m_selected && m_selected->specificType) {
        // Cleared before the call below, because updateTariffProduct builds its request from
        // m_selected: without a kind there, the update goes out with none.
        m_selected->specificType.reset();
        m_specificValue->setText(QString());
        m_specificValueFilled = false;
        refreshPanel();
        refreshLines();
        updateTariffProduct();
        return;
    }
    // Ticking the box, or unticking it on a line without a kind, changes the display only and
    // sends nothing.
    refreshPanel();
}

// Sends the kind and value of the panel for the selected line. While another update is under way
// it returns without sending or signalling anything.
void TariffDetailPage::updateTariffProduct()
{
    if (!m_selected || m_busy)
        return;
    TariffProductUpdate update = TariffProductUpdate::create();
    update.productId = m_selected->productId;
    update.action = QStringLiteral("UPDATE");
    if (!m_selected->specificType) {
        // Nothing to clear when the stored line has no kind either.
        const auto stored = m_selectedRow ? lineAt(*m_selectedRow) : std::nullopt;
        // The ids are compared because the row may by now hold another line, after a search or a
        // change of page. In that case the stored state is not known here and the update is sent.
        if (stored && stored->id == m_selected->id && !stored->specificType)
            return;
    } else {
        update.specificType = m_selected->specificType;
        // The number is read from the field and not from m_selected, which typing does not change.
        // Text that cannot be read is sent as 0.
        const double value = m_numbers->formatToDouble(m_specificValue->text()).value_or(0);
        const QString kind = *m_selected->specificType;
        if (kind == QLatin1String("COEF"))
            update.specificCoefficient = value;
        else if (kind == QLatin1String("FIX"))
            update.fixedTariff = value;
        else
            update.addedAmount = value;
    }
    QPointer<TariffDetailPage> self(this);
    updateTariff(update).then(this, [self](bool ok) {
        if (!self)
            return;
        emit self->lineUpdateAnswered(ok);
        self->reloadTariff().then(self.data(), [self, ok](bool) {
            // The selected line follows what is stored now; a refused one
            // keeps its kind and value in the panel, to be sent again.
            if (self && ok && self->m_selectedRow)
                QObject::connect(
                    self->m_lines,
                    &ZavoDataListBase::loaded,
                    self.data(),
                    [self] {
                        // Checked a second time because the page may be gone, or its selection
                        // cleared, by the time the lines have arrived.
                        if (self && self->m_selectedRow)
                            self->keyboardSelectTariffProduct(*self->m_selectedRow);
                    },
                    Qt::SingleShotConnection);
        });
    });
}

// Sends a single line and tells whether the change was made. False also stands for a request that
// was not sent, because the page was busy or has no tariff, so the callers test m_busy themselves
// beforehand.
QFuture<bool> TariffDetailPage::updateTariff(const TariffProductUpdate &update)
{
    if (m_busy || !m_tariff)
        return QtFuture::makeReadyFuture(false);
    setBusy(true);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<TariffDetailPage> self(this);
    return TariffService::updateTariff(lineUpdate({update}))
        .then(this, [self, ticket](const ZavoResponseDTO<Tariff> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return false;
            // Lowered before the answer is passed on, so the callers' continuations find the page
            // free for another request.
            self->setBusy(false);
            return changeMade(reply, self.data());
        });
}

} // namespace zavo
