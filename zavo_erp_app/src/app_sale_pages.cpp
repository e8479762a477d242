#include "app_sale_pages.h"

#include "app_routes.h"
#include "helpers/sale_function_helper.h"
#include "models/sale/sale_header.h"
#include "notifier/app_context.h"
#include "pages/sale/sale_dashboard_page.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "pages/sale/sale_new_view.h"
#include "pages/sale/sale_panel/sale_panel_page.h"
#include "pages/sale/sale_remainder_generation_page.h"
#include "router/page_arguments.h"

#include <QObject>

namespace zavo {

namespace {

AppContext *&salePagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerSalePages(AppContext &context)
{
    salePagesContext() = &context;
    SaleFunctionHelper::setNewSaleDialogs(&SaleNewView::show, &SaleNewCreditNoteView::showBlank);
    installSaleLineSheets();
    // Only the header's id counts: the editor always reads the document itself.
    AppRoutes::registerPage(QStringLiteral("SaleDetailPage"),
                            [&context](Router &, const RouteState &, const PageArguments &arguments)
                                -> QWidget * {
                                const auto *header = std::any_cast<SaleHeader>(&arguments.value);
                                if (!header)
                                    return nullptr;
                                return new SaleDetailPage(context, header->id);
                            });
    AppRoutes::registerPage(QStringLiteral("SalePanelPage"),
                            [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                                return new SalePanelPage;
                            });
    AppRoutes::registerPage(QStringLiteral("SaleRemainderGenerationPage"),
                            [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                                return new SaleRemainderGenerationPage;
                            });
    AppRoutes::registerPage(QStringLiteral("SaleDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                                return new SaleDashboardPage;
                            });
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (salePagesContext() != gone)
            return;
        salePagesContext() = nullptr;
        AppRoutes::registerPage(QStringLiteral("SaleDetailPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("SalePanelPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("SaleRemainderGenerationPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("SaleDashboardPage"), nullptr);
        SaleFunctionHelper::setNewSaleDialogs({}, {});
        SaleFunctionHelper::setLineSheets({});
    });
}

} // namespace zavo
