#include "app_sale_pages.h"

#include "app_routes.h"
#include "helpers/sale_function_helper.h"
#include "models/sale/sale_header.h"
#include "notifier/app_context.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_credit_note_view.h"
#include "pages/sale/sale_new_view.h"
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
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (salePagesContext() != gone)
            return;
        salePagesContext() = nullptr;
        AppRoutes::registerPage(QStringLiteral("SaleDetailPage"), nullptr);
        SaleFunctionHelper::setNewSaleDialogs({}, {});
        SaleFunctionHelper::setLineSheets({});
    });
}

} // namespace zavo
