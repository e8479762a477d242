/*
 * Puts the arrival pages in the route table and gives ArrivalFunctionHelper its dialogs for a new
 * arrival and a new credit note. The context registered last is remembered, because the table and
 * the helper are shared by the process while contexts come and go. When a context is destroyed,
 * its entries are withdrawn only if no later one has taken its place.
 */
#include "app_arrival_pages.h"

#include "app_routes.h"
#include "helpers/arrival_function_helper.h"
#include "models/arrival/arrival_header.h"
#include "notifier/app_context.h"
#include "pages/arrival/arrival_dashboard_page.h"
#include "pages/arrival/arrival_detail_page.h"
#include "pages/arrival/arrival_invoice_control_page.h"
#include "pages/arrival/arrival_invoice_import_page.h"
#include "pages/arrival/arrival_new_credit_note_view.h"
#include "pages/arrival/arrival_new_view.h"
#include "router/page_arguments.h"

#include <QObject>

namespace zavo {

namespace {

// Returned by reference, so that callers assign through it as well as read it. Null before the
// first registration and after the current context has gone.
AppContext *&arrivalPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerArrivalPages(AppContext &context)
{
    arrivalPagesContext() = &context;
    ArrivalFunctionHelper::setNewArrivalDialogs(&ArrivalNewView::show, &ArrivalNewCreditNoteView::show);
    installArrivalInformationSheets();
    // Only the header's id counts: the editor always reads the document itself.
    AppRoutes::registerPage(QStringLiteral("ArrivalDetailPage"),
                            [&context](Router &, const RouteState &, const PageArguments &arguments)
                                -> QWidget * {
                                // The pointer form of any_cast gives null, without throwing, when
                                // the value is empty or holds another type; no page is made then.
                                const auto *header = std::any_cast<ArrivalHeader>(&arguments.value);
                                if (!header)
                                    return nullptr;
                                // The capture refers to the AppContext itself, not to the
                                // parameter, so it outlives this function but not the context.
                                return new ArrivalDetailPage(context, header->id);
                            });
    AppRoutes::registerPage(QStringLiteral("ArrivalInvoiceControlPage"),
                            [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                                return new ArrivalInvoiceControlPage;
                            });
    AppRoutes::registerPage(QStringLiteral("ArrivalInvoiceImportPage"),
                            [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                                return new ArrivalInvoiceImportPage;
                            });
    AppRoutes::registerPage(QStringLiteral("ArrivalDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                                return new ArrivalDashboardPage;
                            });
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        // With A registered, then B, destroying A finds B here and leaves B's pages alone. The
        // pointer is only compared, never followed, as its object is already being destroyed.
        if (arrivalPagesContext() != gone)
            return;
        arrivalPagesContext() = nullptr;
        AppRoutes::registerPage(QStringLiteral("ArrivalDetailPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("ArrivalInvoiceControlPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("ArrivalInvoiceImportPage"), nullptr);
        AppRoutes::registerPage(QStringLiteral("ArrivalDashboardPage"), nullptr);
        // The helper is emptied along with the table, so neither keeps anything set for this
        // context.
        ArrivalFunctionHelper::setNewArrivalDialogs({}, {});
        ArrivalFunctionHelper::setInformationSheets({});
    });
}

} // namespace zavo
