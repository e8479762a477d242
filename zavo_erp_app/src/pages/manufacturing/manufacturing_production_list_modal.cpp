/*
 * Lists production orders and leads from the list to the page of one order. The list asks for its
 * rows through load, which turns the filter map back into a typed filter and calls the service,
 * and rowTexts turns an order into the cells of its row. A new order runs through newProduction,
 * createFrom and openProduction, so it ends on the same route as a tapped one and the list is
 * reloaded afterwards too. The asynchronous steps hold a QPointer to the widget, because it can be
 * destroyed while a dialog or an answer is pending.
 */
#include "pages/manufacturing/manufacturing_production_list_modal.h"

#include "components/data_list/columns/list_cells.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/manufacturing_function_helper.h"
#include "helpers/product_sheet_rules.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/common/list_card.h"
#include "pages/manufacturing/manufacturing_recipe_dialog.h"
#include "router/router.h"
#include "services/manufacturing/manufacturing_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

ZavoDataColumn productionColumn(const QString &label)
{
    ZavoDataColumn column;
    column.label = label;
    column.size = ZavoColumnSize::medium;
    return column;
}

// An absent date gives an empty text and not a missing cell, so the cells after it stay under
// their own headings.
QString dayText(const std::optional<ZavoDateTime> &date)
{
    return date ? list_cells::dayMonthYear(*date) : QString();
}

QString timeText(const std::optional<ZavoDateTime> &date)
{
    return date ? list_cells::dayMonthYearTime(*date) : QString();
}

const char *const kDetailRoute = "/manufacturing/detail";

} // namespace

// The controller has to exist before the body runs, because config() hands its raw pointer to the
// list that is built there.
ManufacturingProductionListModal::ManufacturingProductionListModal(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<ManufacturingProduction>>())
{
    setObjectName(QStringLiteral("ManufacturingProductionListModal"));
    setFocusPolicy(Qt::StrongFocus);
    const ListCard parts = makeListCard(this, tx("Add", "Ajouter"), QStringLiteral("productionAddButton"));
    connect(parts.add, &ZavoElevatedButton::clicked, this, &ManufacturingProductionListModal::newProduction);
    // Without the create right the button is hidden, while the list itself is still built and
    // filled.
    parts.add->setVisible(UserRights::holds(UserRights::kManufacturing, UserRights::Grant::create));
    m_list = new ZavoDataList<ManufacturingProduction>(config(), parts.content);
    m_list->setObjectName(QStringLiteral("productionList"));
    parts.column->addWidget(m_list, 1);
    // Takes the focus so that Escape can reach keyPressEvent without a click in the page first.
    setFocus();
}

ManufacturingProductionListModal::~ManufacturingProductionListModal() = default;

ZavoDataListConfig<ManufacturingProduction> ManufacturingProductionListModal::config()
{
    ZavoDataListConfig<ManufacturingProduction> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = false;
    config.showCheckbox = false;
    config.keyboardNavigation = true;
    // The order of these headings must match rowTexts, since the row builder appends the cells by
    // position: the third heading, the recipe, stands over the code of order.bom. A column added
    // here needs a text at the same place there.
    config.columns = {productionColumn(QStringLiteral("Production")),
                      productionColumn(QStringLiteral("Status")),
                      productionColumn(tx("Recipe", "Recette")),
                      productionColumn(tx("Scheduled for", "Prévu le")),
                      productionColumn(tx("Started on", "Commencé le")),
                      productionColumn(tx("Finished on", "Fini le")),
                      productionColumn(tx("Total amount", "Montant total"))};
    // The first request asks for page 1 with 10 rows. The filter is typed here, travels through
    // the list as a map and becomes typed again in load.
    ManufacturingProductionFilter filter;
    filter.page = 1;
    filter.take = kPageSize;
    filter.sortBy = SortBy{};
    config.filters = std::make_shared<QVariantMap>(encodeFilterMap(filter, true));
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    config.rowBuilder = [](const SelectionItem<ManufacturingProduction> &item, int) {
        ZavoDataRow row;
        for (const QString &text : rowTexts(item.item))
            row.row.cells.append(ZavoDataCell(text));
        row.row.selected = item.isSelected;
        return row;
    };
    config.onTap = [this](const ManufacturingProduction &order, int) { openProduction(order); };
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    config.controller = m_controller.get();
    return config;
}

QStringList ManufacturingProductionListModal::rowTexts(const ManufacturingProduction &order)
{
    // Optional values that are absent become empty texts, so an order without an amount shows a
    // blank and not 0. The planned date is shown as a day, while start and completion carry the
    // time as well.
    return {order.production,
            ManufacturingFunctionHelper::getProductionStatusLabel(order.status),
            order.bom ? order.bom->code : QString(),
            dayText(order.plannedDate),
            timeText(order.startDate),
            timeText(order.completionDate),
            order.totalAmount ? ProductSheetRules::shortestDecimal(*order.totalAmount) : QString()};
}

QFuture<std::optional<ZavoList<ManufacturingProduction>>> ManufacturingProductionListModal::load(
    const ZavoFilterMap &filters)
{
    // Only the paging keys are read: the list has no search of its own.
    const auto filter = decodeFilterMap<ManufacturingProductionFilter>(*filters);
    QPointer<ManufacturingProductionListModal> self(this);
    // The continuation runs in the thread of this widget, and result() waits on the future that
    // readResponse returns, so that the list gets a plain optional.
    return ManufacturingService::getProductions(filter).then(
        this, [self](const ZavoResponseDTO<ZavoList<ManufacturingProduction>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

void ManufacturingProductionListModal::openProduction(const ManufacturingProduction &order)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<ManufacturingProductionListModal> self(this);
    // The std::any holds its own copy of the order, so the page that opens does not depend on a
    // list row that a reload may replace. What that page answers is ignored: the list reloads
    // whether or not something was changed.
    router->push(QString::fromLatin1(kDetailRoute), std::any(order))
        .then(this, [self](const std::any &) {
            if (self)
                self->m_controller->reload();
        });
}

void ManufacturingProductionListModal::newProduction()
{
    QPointer<ManufacturingProductionListModal> self(this);
    // No value means the dialog was dismissed, and nothing is created. An item of identifier 0 is
    // a value, so it passes this test and starts an order without a recipe.
    chooseProductionRecipe(this).then(this, [self](std::optional<ValueItem> recipe) {
        if (self && recipe)
            self->createFrom(*recipe);
    });
}

void ManufacturingProductionListModal::createFrom(const ValueItem &recipe)
{
    ManufacturingProductionCreate body = ManufacturingProductionCreate::create();
    // Identifier 0 is turned into an absent recipe here, while 42 would be sent as 42.
    body.manufacturingBomId = recipe.id != 0 ? std::optional<qint64>(recipe.id) : std::nullopt;
    body.plannedDate = ZavoDateTime::currentLocal();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ManufacturingProductionListModal> self(this);
    ManufacturingService::createProduction(body).then(
        this, [self, ticket](const ZavoResponseDTO<ManufacturingProduction> &envelope) {
            // The loading dialog goes first, whatever the answer, so that it is closed before the
            // order's page opens.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // The response is dereferenced only after changeMade has answered true; a refused
            // creation stays on the list.
            if (changeMade(envelope, self.data()))
                self->openProduction(*envelope.response);
        });
}

// Does the same as onEscape in config(), for the case where the key arrives at this widget and not
// at the list. Returning without the base call leaves the event accepted, so it does not travel on
// to the parent.
void ManufacturingProductionListModal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (Router *router = Router::of(this))
            router->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_manufacturing_production_list_modal.cpp"
