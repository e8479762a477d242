/*
 * Shows the chosen warehouse in a read-only field and opens a dialog to choose another. F4, a
 * double click and the button lead to openList(), which uses the installed picker if there is one
 * and otherwise builds a paged, searchable list fed by loadWarehouses(). Either way a picked row
 * goes through select(), which fills the field and tells the owner, and then the dialog is closed.
 * The callbacks can outlive the widgets they refer to, so they hold them through QPointer and test
 * them before use.
 */
#include "components/zavo_warehouse_selector.h"

#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/data_list/zavo_data_list.h"
#include "components/selectors/list_pickers.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/app_config.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace zavo {

namespace {

constexpr int kPageSize = 20;

// The filter arrives by value, already holding the lot and type restriction; the page, page size
// and search text of the list's filter map are laid over that copy. Without those entries the
// request is for page 1 with 20 rows.
QFuture<std::optional<ZavoList<Warehouse>>> loadWarehouses(QWidget *context,
                                                           const ZavoFilterMap &filters,
                                                           WarehouseFilter filter)
{
    filter.page = filters->value(QStringLiteral("_Page"), 1).toInt();
    filter.take = filters->value(QStringLiteral("_Take"), kPageSize).toInt();
    const QString search = filters->value(QStringLiteral("search")).toString();
    // With no search text the filter's own search stays as it came instead of being set to an
    // empty string.
    if (!search.isEmpty())
        filter.search = search;
    // The reply may arrive after the dialog has closed; the guard then yields null where a plain
    // pointer would dangle.
    QPointer<QWidget> guard(context);
    return StockService::getWarehouses(filter).then(
        [guard](const ZavoResponseDTO<ZavoList<Warehouse>> &envelope) {
            return ApiHelpers::readResponse(envelope, guard.data(), false, true).result();
        });
}

} // namespace

ZavoWarehouseSelector::ZavoWarehouseSelector(OnSelected onSelected, Label label, QWidget *parent)
    : QWidget(parent)
    , m_onSelected(std::move(onSelected))
    , m_label(std::move(label))
{
    setObjectName(QStringLiteral("ZavoWarehouseSelector"));
    m_field = new ZavoTextForm(QString(), this);
    m_field->setObjectName(QStringLiteral("warehouseSelectorField"));
    m_field->setReadOnly(true);
    m_field->setApplyValidators(false);
    connect(m_field, &ZavoTextForm::f4Pressed, this, [this] { openList(); });
    connect(m_field, &ZavoTextForm::doubleTapped, this, [this] { openList(); });
    m_search = new QToolButton(this);
    m_search->setObjectName(QStringLiteral("warehouseSelectorSearch"));
    m_search->setText(QStringLiteral("…"));
    // Bold, so that the three small dots are drawn in the text's full colour.
    QFont dots = m_search->font();
    dots.setWeight(QFont::Bold);
    m_search->setFont(dots);
    m_search->setToolTip(tx("Warehouse", "Entrepôt"));
    connect(m_search, &QToolButton::clicked, this, &ZavoWarehouseSelector::openList);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_field, 1);
    row->addWidget(m_search);
}

void ZavoWarehouseSelector::setText(const QString &text)
{
    m_field->setText(text);
}
QString ZavoWarehouseSelector::text() const
{
    return m_field->text();
}

void ZavoWarehouseSelector::setSelectorEnabled(bool enabled)
{
    m_enabled = enabled;
    m_search->setEnabled(enabled);
}

// Both kinds of list end here. The field is filled before the callback runs, so a callback that
// reads text() sees the new warehouse. Without a label callback the warehouse's name is shown.
void ZavoWarehouseSelector::select(const Warehouse &warehouse)
{
    m_field->setText(m_label ? m_label(warehouse) : warehouse.name);
    if (m_onSelected)
        m_onSelected(warehouse);
}

void ZavoWarehouseSelector::openInstalledList(const QString &search)
{
    PickerRequest request;
    request.initialSearch = search;
    request.showAddButton = m_offersCreation;
    request.warehouseTypes = m_types;
    request.lots = m_lots;
    // The callbacks have to be handed over before the list they close exists. They share this
    // holder, which is filled right after make() returns; until then, and again once the list is
    // destroyed, it is null and closing is skipped.
    auto holder = std::make_shared<QPointer<QWidget>>();
    QPointer<ZavoWarehouseSelector> self(this);
    PickerCallbacks callbacks;
    callbacks.onPick = [self, holder](const std::any &record) {
        // The pointer form of any_cast gives null for a record of another type instead of
        // throwing, so such a pick selects nothing but still closes the dialog.
        if (const auto *warehouse = std::any_cast<Warehouse>(&record); warehouse && self)
            self->select(*warehouse);
        if (*holder)
            DialogHelper::close(holder->data());
    };
    callbacks.onCancel = [holder] {
        if (*holder)
            DialogHelper::close(holder->data());
    };
    QWidget *list = ListPickers::make(PickerKind::warehouse, request, std::move(callbacks));
    *holder = list;
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(tx("Warehouse", "Entrepôt")),
                               list,
                               options);
}

void ZavoWarehouseSelector::openList()
{
    // Disabling the button does not silence the field, whose F4 and double click signals also
    // arrive here, so the flag is tested again.
    if (!m_enabled)
        return;
    if (ListPickers::isInstalled(PickerKind::warehouse)) {
        // A user without a default warehouse code gets an empty search, the same as with
        // prefilling off.
        openInstalledList(
            m_prefill ? AppConfig::userPreferences().defaultWarehouseCode.value_or(QString())
                      : QString());
        return;
    }
    const Scale scale = Scale::of(this);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("warehouseSelectorList"));
    content->setFixedSize(int(scale.sw(600)), int(scale.sh(800)));
    QPointer<QWidget> contentGuard(content);

    ZavoDataListConfig<Warehouse> config;
    ZavoDataColumn code;
    code.label = QStringLiteral("Code");
    code.fixedWidth = scale.sw(200);
    ZavoDataColumn name;
    name.label = tx("Name", "Nom");
    config.columns = {code, name};
    config.filters = makeFilterMap(kPageSize);
    // Copied into the loader below, so every page of this dialog uses the same restriction; a
    // later setLots() or setWarehouseTypes() takes effect at the next opening.
    WarehouseFilter restriction;
    restriction.lots = m_lots;
    restriction.warehouseTypes = m_types;
    config.loadItems = [contentGuard, restriction](ZavoFilterMap filters) {
        return loadWarehouses(contentGuard.data(), filters, restriction);
    };
    // The cells must keep the order of config.columns: code first, then name.
    config.rowBuilder = [](const SelectionItem<Warehouse> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code), ZavoDataCell(item.item.name)};
        return row;
    };
    QPointer<ZavoWarehouseSelector> self(this);
    // The selector and the dialog content are guarded separately, since either may be gone without
    // the other: a vanished selector still lets the dialog close.
    config.onTap = [self, contentGuard](const Warehouse &warehouse, int) {
        if (self)
            self->select(warehouse);
        if (contentGuard)
            DialogHelper::close(contentGuard.data());
    };
    // The list takes the keys at once: typing filters it, Down and Enter
    // choose a row (Enter alone the one a search finds), Escape empties the
    // search and then closes.
    config.searchPauseMs = kPickerTypingPauseMs;
    config.takeSingleHit = true;
    // The Escape handler goes into the config before the list is built from it, hence this shared
    // slot, filled once the list exists. It holds a QPointer, so the list does not keep itself
    // alive through its own handler.
    auto listRef = std::make_shared<QPointer<ZavoDataList<Warehouse>>>();
    config.onEscape = [listRef, contentGuard] {
        ZavoDataList<Warehouse> *list = listRef->data();
        // After a search for "A1", the first Escape clears the text and returns the focus to the
        // search; the next one finds it empty and closes the dialog.
        if (list && list->searchBox() && !list->searchBox()->searchQuery().isEmpty()) {
            list->searchBox()->clearSearch();
            list->focusSearch();
            return;
        }
        if (contentGuard)
            DialogHelper::close(contentGuard.data());
    };
    if (m_prefill)
        config.initialSearch = AppConfig::userPreferences().defaultWarehouseCode.value_or(QString());
    auto *list = new ZavoDataList<Warehouse>(std::move(config), content);
    *listRef = list;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    // Can be set only now that the list has been built; a list without a search box leaves the
    // initial focus unset.
    options.initialFocus = list->searchBox() ? list->searchBox()->lineEdit() : nullptr;
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(tx("Warehouse", "Entrepôt")),
                               content,
                               options);
}

} // namespace zavo

#include "moc_zavo_warehouse_selector.cpp"
