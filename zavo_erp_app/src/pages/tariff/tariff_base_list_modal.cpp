/*
 * Lists products with their current and forecast prices and lets the forecast be typed in the
 * list. Typed text is kept by product id in m_forecastTexts; when a field is left,
 * onSubmitTariffForecast() turns it into an entry of m_pending or withdraws one. Save sends the
 * pending entries, while Submit sends the stored forecasts that differ from the current price, so
 * a forecast has to be saved before it can be submitted. Both go through sendBatch(), which
 * compares the answer with what was sent and then reloads the list. Row fills and buttons are
 * derived from these same collections.
 */
#include "pages/tariff/tariff_base_list_modal.h"

#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/record_sheet/page_back_guard.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/commit_on_press.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "models/json/codec.h"
#include "pages/tariff/tariff_page_parts.h"
#include "router/router.h"
#include "services/product/product_service.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

const QString kForecastHeader = QStringLiteral("Tarif prévisionnel");

// Prices take three decimals when the product sets none; the price cell, the forecast text and the
// input field all use this, so they agree.
int productDecimalsOf(const Product &product)
{
    return product.priceDecimal.value_or(3);
}

// The forecast column: painted by the list's own delegate, from the cell the
// row builder gives (the text and the row's fill); edited in a number field
// that the page makes for the one row being typed in.
class ForecastDelegate : public QStyledItemDelegate
{
public:
    using EditorFactory = std::function<QWidget *(QWidget *parent, int row)>;

    // The view is also the parent and so owns the delegate.
    ForecastDelegate(QAbstractItemView *view, EditorFactory factory)
        : QStyledItemDelegate(view)
        , m_view(view)
        , m_factory(std::move(factory))
    {}

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Works because this delegate is set on a single column: itemDelegate() still returns the
        // view's general one. Set as the general delegate itself, it would call itself without
        // end.
        m_view->itemDelegate()->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_view->itemDelegate()->sizeHint(option, index);
    }
    QWidget *createEditor(QWidget *parent,
                          const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        return m_factory(parent, index.row());
    }
    // The field holds its own text and the page takes it when it is left.
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void updateEditorGeometry(QWidget *editor,
                              const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        // Leaves a 2 pixel rim of the cell around the field: a cell of 100 by 30 gives a field of
        // 96 by 26.
        editor->setGeometry(option.rect.adjusted(2, 2, -2, -2));
    }

protected:
    // Keys and focus are the field's and the page's, not the view's.
    bool eventFilter(QObject *, QEvent *) override { return false; }

private:
    QAbstractItemView *m_view;
    EditorFactory m_factory;
};

} // namespace

// Wires the buttons, the list and the forecast column together. The list's configuration has to be
// complete before the list is made, since it is moved into it.
TariffBaseListModal::TariffBaseListModal(TariffBaseAlcohol alcohol, QWidget *parent)
    : QWidget(parent)
    , m_alcohol(alcohol)
    , m_controller(std::make_unique<ZavoDataListController<Product>>())
{
    setObjectName(QStringLiteral("TariffBaseListModal"));
    setFocusPolicy(Qt::StrongFocus);
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(int(Scale::of(this).sw(16)));
    m_action = new ZavoElevatedButton(QStringLiteral("Action"), buttons);
    m_action->setObjectName(QStringLiteral("tariffBaseAction"));
    m_save = new ZavoElevatedButton(tx("Save", "Enregistrer"), buttons);
    m_save->setObjectName(QStringLiteral("tariffBaseSave"));
    m_save->setIcon(kitIcon(KitIcon::add, Qt::white));
    m_validate = new ZavoElevatedButton(tx("Submit", "Valider"), buttons);
    m_validate->setObjectName(QStringLiteral("tariffBaseValidate"));
    m_validate->setIcon(kitIcon(KitIcon::add, Qt::white));
    buttonRow->addWidget(m_action);
    buttonRow->addWidget(m_save);
    buttonRow->addWidget(m_validate);
    connect(m_action, &QAbstractButton::clicked, this, &TariffBaseListModal::showActions);
    connect(m_save, &QAbstractButton::clicked, this, &TariffBaseListModal::onSaveTariffForecast);
    connect(m_validate, &QAbstractButton::clicked, this, &TariffBaseListModal::onValidateTariffs);

    // The first request: 500 products a page, sorted by code. It is encoded as a map because the
    // list works with maps; loadProducts() decodes it again.
    ProductFilter filter;
    filter.page = 1;
    filter.take = 500;
    filter.sortBy = {SortLevel{QStringLiteral("code"), QStringLiteral("ASC")}};
    filter.search = QString();

    ZavoDataListConfig<Product> config;
    config.showHeader = true;
    config.showSearch = true;
    config.trailing = buttons;
    // The list's own row keys are off because tableKey() handles Up, Down and Enter for this page.
    config.keyboardNavigation = false;
    config.reachableRows = true;
    const auto column = [](const QString &label, ZavoColumnSize size) {
        ZavoDataColumn c;
        c.label = label;
        c.size = size;
        return c;
    };
    ZavoDataColumn code = column(QStringLiteral("Code"), ZavoColumnSize::medium);
    code.fixedWidth = 150;
    config.columns = {code, column(tx("Label", "Libellé"), ZavoColumnSize::large)};
    // This optional column shifts those after it, so the forecast column has no fixed position.
    // rowBuilder() must add its cell under the same condition.
    if (m_alcohol.enabled)
        config.columns.append(column(QStringLiteral("Base tarif alcool"), ZavoColumnSize::medium));
    config.columns.append(column(tx("Unit", "Unité"), ZavoColumnSize::small));
    config.columns.append(column(tx("Decimal price", "Décimal prix"), ZavoColumnSize::small));
    config.columns.append(column(tx("Actual rate", "Tarif actuel"), ZavoColumnSize::small));
    config.columns.append(column(tx("Estimated rate", "Tarif prévisionnel"), ZavoColumnSize::medium));
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter));
    config.loadItems = [this](ZavoFilterMap filters) { return loadProducts(filters); };
    config.rowBuilder = [this](const SelectionItem<Product> &item, int row) {
        return rowBuilder(item, row);
    };
    // An Escape caught by the list is replayed as a key press on the page, so it meets the same
    // question about unsaved prices.
    config.onEscape = [this] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        keyPressEvent(&escape);
    };
    config.controller = m_controller.get();
    m_list = new ZavoDataList<Product>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("tariffBaseList"));
    m_forecastDelegate = new ForecastDelegate(m_list->table(), [this](QWidget *parent, int row) {
        return createForecastEditor(parent, row);
    });
    // A reload or a page change closes the open field; what it held is kept.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this, [this] {
        // The row number refers to the rows before the reset and must not outlive them.
        m_editingRow.reset();
        bindForecastDelegate();
    });
    bindForecastDelegate();
    // A click elsewhere in the row opens nothing; the column is compared as a model column, which
    // is what forecastColumn() returns.
    connect(m_list->table(), &ZavoDataListView::cellClicked, this, [this](int row, int column) {
        if (column == forecastColumn())
            editForecast(row);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    refreshButtons();
    // The back button asks as Escape does.
    new PageBackGuard(this, [this] { return confirmLeave(); });
    QTimer::singleShot(0, this, [this] { m_controller->focusSearch(); });
}

TariffBaseListModal::~TariffBaseListModal() = default;

QStringList TariffBaseListModal::columnHeaders() const
{
    QStringList headers;
    for (const ZavoDataColumn &column : m_list->columns())
        headers << column.label;
    return headers;
}

// True when the stored forecast is not yet the current price: 10 with a forecast of 12 is, 12 with
// 12 is not. A product without a base tariff has nothing to submit. Typed text plays no part here.
bool TariffBaseListModal::isUnvalidated(const Product &product)
{
    return product.tariffBase && product.tariffBase->tariffForecast != product.tariffBase->tariff;
}

// Fetches one page and prepares the forecast texts before the list gets its rows, since
// rowBuilder() reads them from the map.
QFuture<std::optional<ZavoList<Product>>> TariffBaseListModal::loadProducts(
    const ZavoFilterMap &filters)
{
    ProductFilter filter;
    try {
        filter = decodeFilterMap<ProductFilter>(*filters);
    } catch (const json::DecodeError &) {
        // Filters that cannot be decoded fall back to the first page of 500 instead of failing the
        // load.
        filter.page = 1;
        filter.take = 500;
    }
    QPointer<TariffBaseListModal> self(this);
    return ProductService::getProducts(filter).then(
        this,
        [self](const ZavoResponseDTO<ZavoList<Product>> &reply) -> std::optional<ZavoList<Product>> {
            const auto page = ApiHelpers::readResponse(reply, self.data(), false, false).result();
            if (self && page) {
                // Products already in the map keep their text, so unsaved typing survives a reload
                // or a visit to another page. To show a fresh server value, the id must first be
                // removed, as takeBatchAnswer() does.
                for (const Product &product : page->dataList)
                    if (!self->m_forecastTexts.contains(product.id)) {
                        auto formatter = ZavoNumberTextInputFormatter(productDecimalsOf(product));
                        self->m_forecastTexts.insert(
                            product.id,
                            product.tariffBase ? ZavoDoubleExtension::toStringFromFormatter(
                                product.tariffBase->tariffForecast, formatter)
                                               : QString());
                    }
                // The buttons depend on the list's items, and the list receives this page after
                // the function returns; hence the wait for the next turn of the event loop.
                QTimer::singleShot(0, self.data(), [self] {
                    if (self)
                        self->refreshButtons();
                });
            }
            return page;
        });
}

// Builds the cells in the order of the columns set up in the constructor; the two must change
// together.
ZavoDataRow TariffBaseListModal::rowBuilder(const SelectionItem<Product> &item, int) const
{
    const Product &product = item.item;
    const auto bold = [](const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        ZavoDataCell cell(text);
        cell.bold = true;
        cell.alignment = alignment;
        return cell;
    };
    ZavoDataRow row;
    QList<ZavoDataCell> &cells = row.row.cells;
    cells << bold(product.code) << bold(product.label1);
    // With the column shown, products that are not alcohol still get an empty cell, which keeps
    // the later cells under their headers.
    if (m_alcohol.enabled)
        cells << bold(product.productDefinitionCode == QStringLiteral("ALCOHOL")
                          ? (m_alcohol.taxIncluded ? QStringLiteral("Toutes taxes comprises")
                                                   : QStringLiteral("Hors toutes taxes"))
                          : QString());
    cells << bold(product.defaultSellUnit ? product.defaultSellUnit->name : QString());
    cells << bold(product.priceDecimal ? QString::number(*product.priceDecimal) : QString());
    cells << bold(product.tariffBase ? fixedDecimal(product.tariffBase->tariff, productDecimalsOf(product))
                                     : QString(),
                  Qt::AlignRight | Qt::AlignVCenter);
    // Takes the typed text and not the stored forecast, so a price still to be saved stays visible
    // once its field is closed.
    ZavoDataCell forecast(m_forecastTexts.value(product.id));
    forecast.alignment = Qt::AlignRight | Qt::AlignVCenter;
    if (const QColor fill = fillOf(product); fill.isValid()) {
        forecast.background = fill;
        forecast.foreground = QColor(Qt::black); // the light fills keep dark text in both themes
    }
    cells << forecast;
    return row;
}

// Finds the forecast's model column through its label, or gives -1. Among the page's columns it is
// number 5, or 6 with the alcohol column; the model also has columns of other kinds, so the page
// number is then translated into a model column. The label must match the one given in the
// constructor.
int TariffBaseListModal::forecastColumn() const
{
    const int pageColumn = int(columnHeaders().indexOf(tx("Estimated rate", "Tarif prévisionnel")));
    const auto *model = m_list->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->column(c).kind == ZavoDataListModel::ColumnKind::page
            && model->column(c).pageColumn == pageColumn)
            return c;
    return -1;
}

// Puts the delegate on the column wherever it now stands. It runs again after each model reset and
// does nothing when the delegate is already in place.
void TariffBaseListModal::bindForecastDelegate()
{
    const int column = forecastColumn();
    if (column >= 0 && m_list->table()->itemDelegateForColumn(column) != m_forecastDelegate)
        m_list->table()->setItemDelegateForColumn(column, m_forecastDelegate);
}

// Turns an item's position into a model index. The display row is looked up because it need not
// equal the item's position; an invalid index means that the row or column is not shown, and
// callers use that as their range test.
QModelIndex TariffBaseListModal::forecastIndex(int row) const
{
    const int column = forecastColumn();
    const int displayRow = m_list->model()->displayRowOfItem(row);
    if (column < 0 || displayRow < 0)
        return {};
    return m_list->model()->index(displayRow, column);
}

// Returns the open field of the row, or null. One row is edited at a time, so any row other than
// m_editingRow has none.
ZavoNumberForm *TariffBaseListModal::forecastField(int row) const
{
    const QModelIndex index = forecastIndex(row);
    if (!index.isValid() || m_editingRow != row)
        return nullptr;
    return qobject_cast<ZavoNumberForm *>(m_list->table()->indexWidget(index));
}

QString TariffBaseListModal::forecastText(int row) const
{
    if (row < 0 || row >= m_list->items().size())
        return {};
    return m_forecastTexts.value(m_list->items()[row].item.id);
}

QColor TariffBaseListModal::forecastFill(int row) const
{
    if (row < 0 || row >= m_list->items().size())
        return {};
    return fillOf(m_list->items()[row].item);
}

// Opens the row's field, or focuses it again if it is already open, and closes the field of the
// row left. Null when the row is not shown or no field could be made.
ZavoNumberForm *TariffBaseListModal::editForecast(int row)
{
    const QModelIndex index = forecastIndex(row);
    if (!index.isValid())
        return nullptr;
    const std::optional<int> previous = m_editingRow;
    if (previous != row) {
        // Must be set before the focus moves: forecastField() checks it, and the submit of the
        // field being left reads it to learn that another row has taken over.
        m_editingRow = row;
        m_list->table()->openPersistentEditor(index);
    }
    ZavoNumberForm *field = forecastField(row);
    if (field) {
        field->lineEdit()->setFocus(Qt::TabFocusReason);
        // With all the text selected, the first key typed replaces the old price.
        field->lineEdit()->selectAll();
    }
    // Its focus loss has taken what it held.
    if (previous && *previous != row)
        closeForecastEditor(*previous);
    return field;
}

// Closes the row's field if it is open. Going from row 3 to row 4, m_editingRow is already 4 when
// row 3 is closed, so the test below keeps it.
void TariffBaseListModal::closeForecastEditor(int row)
{
    const QModelIndex index = forecastIndex(row);
    if (index.isValid() && m_list->table()->isPersistentEditorOpen(index))
        m_list->table()->closePersistentEditor(index);
    if (m_editingRow == row)
        m_editingRow.reset();
}

// Enter and Tab go to the next row's field, Shift+Tab to the previous one; past
// the page's ends the field is just left.
void TariffBaseListModal::moveForecastFocus(int row, int step)
{
    if (forecastIndex(row + step).isValid()) {
        editForecast(row + step);
        return;
    }
    // Giving up the focus submits the field, so the last price typed is taken.
    if (ZavoNumberForm *current = forecastField(row))
        current->lineEdit()->clearFocus();
    // Past the first or last row the keys go back to the table, where Tab goes on.
    m_list->setHighlight(row);
    m_list->table()->setFocus(Qt::OtherFocusReason);
}

// The table's keys: Up and Down move the row, Enter opens its forecast field.
bool TariffBaseListModal::tableKey(QKeyEvent *event)
{
    const int rows = int(m_list->items().size());
    if (rows == 0)
        return false;
    // No highlighted row counts as -1, so Down, Up and Enter all start at row 0. At the ends the
    // row stays put: with 10 rows, Down on row 9 gives 9 again.
    const int at = m_list->highlightedIndex().value_or(-1);
    switch (event->key()) {
    case Qt::Key_Down:
        m_list->setHighlight(std::min(at + 1, rows - 1));
        return true;
    case Qt::Key_Up:
        m_list->setHighlight(std::max(at - 1, 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Enter opens nothing more, but still counts as handled so that it goes no further.
        if (!event->isAutoRepeat())
            editForecast(std::max(at, 0));
        return true;
    default:
        return false;
    }
}

// Makes the number field for one row and ties it to the page: each edit updates the text map,
// leaving it submits the price, and Enter or Tab moves on. An invalid row gives no field.
QWidget *TariffBaseListModal::createForecastEditor(QWidget *parent, int row)
{
    if (row < 0 || row >= m_list->items().size())
        return nullptr;
    const Product product = m_list->items()[row].item;
    auto *field = new ZavoNumberForm(QString(), parent);
    field->setObjectName(QStringLiteral("tariffForecast%1").arg(row));
    field->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(productDecimalsOf(product)));
    field->setApplyValidators(false);
    // Makes loss of focus a submit; moving to another row, saving and leaving the page all rely on
    // it.
    field->setSubmitOnFocusChange(true);
    field->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
    field->setText(m_forecastTexts.value(product.id));
    field->setBackgroundColor(fillOf(product));
    // Saves the text at each edit, so a reload in the middle of typing loses nothing although the
    // field is destroyed.
    connect(field, &ZavoTextForm::textEdited, this, [this, id = product.id](const QString &text) {
        m_forecastTexts.insert(id, text);
    });
    // The product is kept: the field may be left after the page changed.
    connect(field, &ZavoTextForm::submitted, this, [this, product, field](const QString &) {
        m_forecastTexts.insert(product.id, field->text());
        onSubmitTariffForecast(product, field->text());
        // When the focus goes from row 3 to row 4, this is already 4. The field of row 4 is not
        // the one submitted, so the delayed check closes nothing. When the focus goes elsewhere it
        // is still 3, the field matches and is closed.
        const int at = m_editingRow.value_or(-1);
        QPointer<ZavoNumberForm> shown(field);
        // Left for good (not for the next row's field): close it after this event.
        QTimer::singleShot(0, this, [this, at, shown] {
            if (shown && !shown->lineEdit()->hasFocus() && m_editingRow == at
                && forecastField(at) == shown.data())
                closeForecastEditor(at);
        });
    });
    connect(field, &ZavoTextForm::enterPressed, this, [this, row] { moveForecastFocus(row, 1); });
    connect(field, &ZavoTextForm::tabPressed, this, [this, row] {
        moveForecastFocus(row, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier ? -1 : 1);
    });
    return field;
}

// Position of the product's entry in m_pending, or -1. onSubmitTariffForecast() looks here before
// it adds, so a product has at most one entry.
int TariffBaseListModal::pendingIndex(qint64 productId) const
{
    for (int i = 0; i < m_pending.size(); ++i)
        if (m_pending[i].productId == productId)
            return i;
    return -1;
}

// A price still to be saved gives light red, a saved one still to be submitted light green. Red is
// tested first and wins when both hold. An invalid colour stands for no fill.
QColor TariffBaseListModal::fillOf(const Product &product) const
{
    if (pendingIndex(product.id) >= 0)
        return QColor(255, 138, 128);
    if (isUnvalidated(product))
        return QColor(185, 246, 202);
    return QColor();
}

// Brings m_pending in line with the text of a field just left. With a stored forecast of 12,
// typing 12.5 adds an entry, 13 then changes that entry, and 12 or an empty text removes it.
void TariffBaseListModal::onSubmitTariffForecast(const Product &product, const QString &text)
{
    const ZavoNumberTextInputFormatter formatter(productDecimalsOf(product));
    const double value = formatter.formatToDouble(text).value_or(0);
    const int at = pendingIndex(product.id);
    const bool same = product.tariffBase && value == product.tariffBase->tariffForecast;
    if (same || text.trimmed().isEmpty()) {
        if (at >= 0)
            m_pending.removeAt(at);
    } else if (at >= 0) {
        m_pending[at].tariffForecast = value;
    } else {
        TariffBaseSet set = TariffBaseSet::create();
        set.productId = product.id;
        set.tariffForecast = value;
        // The current price is sent along unchanged, so saving a forecast does not alter it; a
        // product without a base tariff sends 0.
        set.tariff = product.tariffBase ? product.tariffBase->tariff : 0;
        m_pending.append(set);
    }
    refreshColours();
    refreshButtons();
}

void TariffBaseListModal::refreshColours()
{
    // Row by row: a reset of the model would close the open field.
    ZavoDataListModel *model = m_list->model();
    for (int item = 0; item < m_list->items().size(); ++item) {
        const int displayRow = model->displayRowOfItem(item);
        if (displayRow < 0)
            continue;
        // Starts from the model's own row and replaces just the cell data, so whatever else the
        // row holds is kept.
        ZavoDataListModel::Row row = model->row(displayRow);
        row.data = rowBuilder(m_list->items()[item], item).row;
        model->updateMainRow(item, row);
    }
    // The open field covers its cell, so it needs the new fill as well.
    if (m_editingRow)
        if (ZavoNumberForm *field = forecastField(*m_editingRow))
            field->setBackgroundColor(fillOf(m_list->items()[*m_editingRow].item));
}

// Collects the submittable rows among the items now in the list. A product with a price still to
// be saved is left out, because its stored forecast is no longer what the screen shows.
QList<TariffBaseSet> TariffBaseListModal::getTariffsToValidate() const
{
    QList<TariffBaseSet> sets;
    for (const SelectionItem<Product> &item : m_list->items()) {
        const Product &product = item.item;
        if (!isUnvalidated(product) || pendingIndex(product.id) >= 0)
            continue;
        TariffBaseSet set = TariffBaseSet::create();
        set.productId = product.id;
        // Submitting makes the forecast the current price: 10 with a forecast of 12 is sent as 12
        // and 12. isUnvalidated() has ensured that tariffBase is present.
        set.tariff = product.tariffBase->tariffForecast;
        set.tariffForecast = product.tariffBase->tariffForecast;
        sets.append(set);
    }
    return sets;
}

// Has to be called after each change to m_pending or to the list's items, since the buttons do not
// watch either.
void TariffBaseListModal::refreshButtons()
{
    m_save->setEnabled(!m_pending.isEmpty());
    m_validate->setEnabled(!getTariffsToValidate().isEmpty());
}

void TariffBaseListModal::onSaveTariffForecast()
{
    // A field being typed in counts as left.
    commitFocusedField(this);
    if (m_pending.isEmpty())
        return;
    // A copy fixes what is asked and what is sent: the number in the question is the number of
    // prices in the batch.
    const QList<TariffBaseSet> sets = m_pending;
    QPointer<TariffBaseListModal> self(this);
    DialogHelper::confirm(this,
                          tx("Do you want to save %1 estimated rates?",
                             "Voulez-vous enregistrer les %1 tarifs prévisionnels ?")
                              .arg(sets.size()),
                          tx("Save estimated rates?", "Enregistrer tarifs prévisionnels ?"),
                          ConfirmOptions{.autofocusConfirm = true})
        .then(this, [self, sets](std::optional<bool> answer) {
            // A dialog closed without an answer gives no value and counts as a no.
            if (self && answer == true)
                self->sendBatch(sets, true);
        });
}

void TariffBaseListModal::onValidateTariffs()
{
    // Taken once, before the question, so the number shown is the number sent.
    const QList<TariffBaseSet> sets = getTariffsToValidate();
    QPointer<TariffBaseListModal> self(this);
    DialogHelper::confirm(this,
                          tx("Do you want to submit %1 rates?", "Voulez-vous valider les %1 tarifs ?")
                              .arg(sets.size()),
                          tx("Submit rates?", "Valider les tarifs ?"))
        .then(this, [self, sets](std::optional<bool> answer) {
            if (self && answer == true)
                self->sendBatch(sets, false);
        });
}

// Sends a batch for either button; saving just selects the texts and the way the answer is
// handled. The loading dialog is tied to a ticket, which is handed back when the outcome has been
// told.
void TariffBaseListModal::sendBatch(const QList<TariffBaseSet> &sets, bool saving)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(
        this,
        saving ? tx("Saving estimated rates...", "Enregistrement des tarifs prévisionnels...")
               : tx("Submitting rates...", "Validation des tarifs..."));
    QPointer<TariffBaseListModal> self(this);
    TariffService::setBaseTariffs(sets).then(
        this, [self, ticket, saving, sets](const ZavoResponseDTO<ZavoList<TariffBase>> &reply) {
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                return;
            }
            const auto answered
                = ApiHelpers::readResponse(reply, self.data(), false, false).result();
            // With no usable answer, every price sent counts as not stored.
            const QList<TariffBaseSet> unstored = answered
                                                      ? setsNotAnswered(sets, answered->dataList)
                                                      : sets;
            QFuture<void> shown = answered ? self->takeBatchAnswer(sets, unstored, saving)
                                           : self->tellBatchRefused(saving);
            // Emitted after the pending list has been updated and without waiting for the message
            // to be closed. It carries true when nothing was left unstored.
            emit self->batchAnswered(unstored.isEmpty());
            shown.then(self.data(), [self, ticket] {
                DialogHelper::hideLoadingDialog(ticket);
                if (self)
                    self->refreshButtons();
            });
        });
}

// The sets the answer does not list as stored, with the prices sent: the
// server took only those it lists.
QList<TariffBaseSet> TariffBaseListModal::setsNotAnswered(const QList<TariffBaseSet> &sets,
                                                          const QList<TariffBase> &answered)
{
    // Prices are compared with a tolerance, as doubles may come back slightly off: 12.5 and
    // 12.5000001 are equal here, 12.5 and 12.4 are not.
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    QList<TariffBaseSet> unstored;
    for (const TariffBaseSet &sent : sets) {
        // Product, price and forecast must all match; an answer that names the product with
        // another price does not count as stored.
        const bool stored
            = std::any_of(answered.cbegin(), answered.cend(), [&](const TariffBase &base) {
                  return base.productId == sent.productId && same(base.tariff, sent.tariff)
                         && same(base.tariffForecast, sent.tariffForecast);
              });
        if (!stored)
            unstored.append(sent);
    }
    return unstored;
}

// Leaves m_pending as it is, so prices that could not be saved can be sent again.
QFuture<void> TariffBaseListModal::tellBatchRefused(bool saving)
{
    return DialogHelper::error(this,
                               saving ? tx("Error while saving estimated rates.",
                                           "Erreur lors de l'enregistrement des "
                                           "tarifs prévisionnels.")
                                      : tx("Error while submitting rates.",
                                           "Erreur lors de la validation des tarifs."),
                               tx("Error", "Erreur"));
}

// Settles an answered batch: updates the pending list when saving, reloads, then reports full or
// partial success. The returned future ends with that message.
QFuture<void> TariffBaseListModal::takeBatchAnswer(const QList<TariffBaseSet> &sets,
                                                   const QList<TariffBaseSet> &unstored,
                                                   bool saving)
{
    if (saving) {
        // Only what was sent and stored leaves the pending list.
        for (const TariffBaseSet &sent : sets) {
            if (unstored.contains(sent))
                continue;
            // The entry must still equal what was sent; one changed since then stays to be saved.
            if (const int at = pendingIndex(sent.productId); at >= 0 && m_pending[at] == sent)
                m_pending.removeAt(at);
            // Lets the reload below fill in the stored forecast, as loadProducts() leaves known
            // ids alone.
            m_forecastTexts.remove(sent.productId);
        }
    }
    // Must follow the removals above, or the old texts would be kept. After a submit it brings in
    // the new current prices.
    m_controller->reload();
    refreshButtons();
    // A partial result names both numbers: with 5 sent and 2 missing from the answer, it reports 2
    // of the 5.
    if (!unstored.isEmpty())
        return DialogHelper::error(
            this,
            saving ? tx("%1 of the %2 estimated rates were not saved: they are still to be saved.",
                        "%1 des %2 tarifs prévisionnels n'ont pas été enregistrés : ils restent à "
                        "enregistrer.")
                         .arg(unstored.size())
                         .arg(sets.size())
                   : tx("%1 of the %2 rates were not submitted.",
                        "%1 des %2 tarifs n'ont pas été validés.")
                         .arg(unstored.size())
                         .arg(sets.size()),
            tx("Error", "Erreur"));
    return DialogHelper::success(this,
                                 saving ? tx("Estimated rates saved.",
                                             "Tarifs prévisionnels enregistrés.")
                                        : tx("Rates submitted.", "Tarifs validé."),
                                 tx("Success", "Succès"));
}

// Opens the menu under the Action button. The entry runs at some later time, hence the guarded
// pointer to the page.
void TariffBaseListModal::showActions()
{
    QPointer<TariffBaseListModal> self(this);
    Utils::showActionsMenu(m_action,
                           {ActionItem{tx("Tariff history", "Historique tarif"), std::nullopt, [self] {
                               if (self)
                                   RecordSheetFrame::showHistory(self.data(),
                                                                 tx("Tariff history",
                                                                    "Historique tarif"),
                                                                 std::nullopt,
                                                                 AuditScopes::baseTariff());
                           }}});
}

// Gives true when the page may be left. It is shared by the back button and Escape, so both ask in
// the same way.
QFuture<bool> TariffBaseListModal::confirmLeave()
{
    // Takes the focus away first, so that a price still being typed is submitted and counted among
    // the unsaved ones.
    if (QWidget *focused = focusWidget(); focused && focused != this)
        focused->clearFocus();
    if (m_pending.isEmpty())
        return QtFuture::makeReadyFuture(true);
    return DialogHelper::confirm(this,
                                 tx("%1 estimated rates are not saved. Quit without saving ?",
                                    "%1 tarifs prévisionnels ne sont pas enregistrés. Quitter sans "
                                    "sauvegarder ?")
                                     .arg(m_pending.size()),
                                 tx("Editing in progress", "Modification en cours"))
        .then([](std::optional<bool> answer) { return answer.value_or(false); });
}

// Offers the key to the table first, then keeps Escape for leaving; other keys go to the base
// class. A repeated Escape from a held key is passed on too, so it does not ask again.
void TariffBaseListModal::keyPressEvent(QKeyEvent *event)
{
    if (m_list->table()->hasFocus() && tableKey(event)) {
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Escape || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Once leaving has been agreed, further Escapes are swallowed.
    if (m_leaving)
        return;
    QPointer<TariffBaseListModal> self(this);
    confirmLeave().then(this, [self](bool leave) {
        // Tests m_leaving again, because two questions may have been opened before either was
        // answered; the router then goes back a single time.
        if (!self || !leave || self->m_leaving)
            return;
        self->m_leaving = true;
        if (Router *router = Router::of(self.data()))
            router->pop();
    });
}

} // namespace zavo

#include "moc_tariff_base_list_modal.cpp"
