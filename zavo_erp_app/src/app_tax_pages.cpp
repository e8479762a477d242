#include "app_tax_pages.h"

#include "app_routes.h"
#include "models/module/module_code.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/tax/tax_dashboard_page.h"
#include "pages/tax/tax_tax_detail_page.h"
#include "pages/tax/tax_tax_list_page.h"
#include "pages/tax/tax_tax_profile_page.h"
#include "router/page_arguments.h"

#include <QObject>
#include <QPointer>

namespace zavo {

namespace {

const char *const kTaxPages[] = {"TaxTaxPage", "TaxTaxDetailPage", "TaxTaxProfilePage", "TaxDashboardPage"};

AppContext *&taxPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerTaxPages(AppContext &context)
{
    taxPagesContext() = &context;
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (taxPagesContext() != gone)
            return;
        taxPagesContext() = nullptr;
        for (const char *page : kTaxPages)
            AppRoutes::registerPage(QString::fromLatin1(page), nullptr);
    });
    // The customs module is read once, as the list opens.
    QPointer<AppContext> guard(&context);
    AppRoutes::registerPage(QStringLiteral("TaxTaxPage"),
                            [guard](Router &, const RouteState &, const PageArguments &) {
                                return new TaxTaxPage(
                                    guard && guard->modules().isActive(ModuleCode::customs));
                            });
    AppRoutes::registerPage(QStringLiteral("TaxTaxDetailPage"),
                            [](Router &,
                               const RouteState &,
                               const PageArguments &arguments) -> QWidget * {
                                const auto *tax = std::any_cast<TaxTax>(&arguments.value);
                                return tax ? new TaxTaxDetailPage(*tax) : nullptr;
                            });
    // The alcohol module is read once, a frame after the dashboard shows.
    AppRoutes::registerPage(QStringLiteral("TaxDashboardPage"),
                            [guard](Router &, const RouteState &, const PageArguments &) {
                                return new TaxDashboardPage([guard] {
                                    return guard && guard->modules().isActive(ModuleCode::alcohol);
                                });
                            });
    AppRoutes::registerPage(QStringLiteral("TaxTaxProfilePage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                return new TaxTaxProfilePage(arguments.kind.value_or(QString()));
                            });
}

} // namespace zavo
