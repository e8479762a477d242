#include "app_stock_pages.h"

#include "app_routes.h"
#include "components/selectors/list_pickers.h"
#include "extensions/scale.h"
#include "models/module/module_code.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/stock/stock_movement_detail_page.h"
#include "pages/stock/stock_movement_list_page.h"
#include "pages/warehouse/warehouse_detail_page.h"
#include "pages/warehouse/warehouse_list_page.h"
#include "router/page_arguments.h"

#include <QObject>
#include <QPointer>

namespace zavo {

namespace {

const char *const kStockPages[] = {"WarehouseListPage",
                                   "StockMovementListPage",
                                   "StockMovementDetailPage",
                                   "WarehouseDetailPage"};

AppContext *&stockPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerStockPages(AppContext &context)
{
    stockPagesContext() = &context;
    // The pages go with the context that registered them (a later one's stay).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (stockPagesContext() != gone)
            return;
        stockPagesContext() = nullptr;
        for (const char *page : kStockPages)
            AppRoutes::registerPage(QString::fromLatin1(page), nullptr);
        ListPickers::install(PickerKind::warehouse, nullptr);
    });
    // The factory reads the context's modules while the context lives.
    QPointer<AppContext> guard(&context);
    AppRoutes::registerPage(QStringLiteral("WarehouseListPage"),
                            [guard](Router &, const RouteState &, const PageArguments &arguments) {
                                const bool customs = guard
                                                     && guard->modules().isActive(
                                                         ModuleCode::customs);
                                return new WarehouseListPage(arguments.list.value_or(
                                                                 ListPageArguments()),
                                                             customs);
                            });
    AppRoutes::registerPage(QStringLiteral("StockMovementListPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new StockMovementListPage;
                            });
    AppRoutes::registerPage(QStringLiteral("StockMovementDetailPage"),
                            [](Router &,
                               const RouteState &,
                               const PageArguments &arguments) -> QWidget * {
                                const auto *movement = std::any_cast<MovementHeader>(
                                    &arguments.value);
                                if (!movement && !arguments.isNew)
                                    return nullptr;
                                return new StockMovementDetailPage(
                                    movement ? std::optional(*movement) : std::nullopt);
                            });
    // The warehouse fields' list: the warehouse list page, choosing a row
    // instead of opening it, without deletion.
    ListPickers::install(PickerKind::warehouse,
                         [guard](const PickerRequest &request, PickerCallbacks callbacks) {
                             ListPageArguments arguments;
                             arguments.openAction = callbacks.onPick;
                             arguments.escapeAction = callbacks.onCancel;
                             arguments.searchText = request.initialSearch.trimmed();
                             arguments.focusSearch = true;
                             arguments.picker = true;
                             arguments.showAddButton = request.showAddButton;
                             arguments.showDeleteAction = false;
                             WarehouseFilter restriction;
                             restriction.warehouseTypes = request.warehouseTypes;
                             restriction.lots = request.lots;
                             const bool customs = guard
                                                  && guard->modules().isActive(ModuleCode::customs);
                             auto *page = new WarehouseListPage(arguments, customs, restriction);
                             const Scale scale = Scale::of(page);
                             page->setFixedSize(int(scale.sw(900)), int(scale.sh(700)));
                             return static_cast<QWidget *>(page);
                         });
    AppRoutes::registerPage(QStringLiteral("WarehouseDetailPage"),
                            [](Router &,
                               const RouteState &,
                               const PageArguments &arguments) -> QWidget * {
                                const auto *warehouse = std::any_cast<Warehouse>(&arguments.value);
                                if (!warehouse)
                                    return nullptr;
                                return new WarehouseDetailPage(*warehouse);
                            });
}

} // namespace zavo
