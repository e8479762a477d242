#include "app_tariff_pages.h"

#include "app_routes.h"
#include "models/module/module_code.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/tariff/tariff_base_list_modal.h"
#include "pages/tariff/tariff_conditional_list_page.h"
#include "pages/tariff/tariff_dashboard_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tariff/tariff_list_modal.h"
#include "router/page_arguments.h"
#include "router/router.h"

#include <QObject>
#include <QPointer>

namespace zavo {

namespace {

const char *const kTariffPages[] = {"TariffDashboardPage",
                                    "TariffListModal",
                                    "TariffDetailPage",
                                    "TariffBaseListModal",
                                    "TariffConditionalListModal"};

AppContext *&tariffPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerTariffPages(AppContext &context)
{
    tariffPagesContext() = &context;
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (tariffPagesContext() != gone)
            return;
        tariffPagesContext() = nullptr;
        for (const char *page : kTariffPages)
            AppRoutes::registerPage(QString::fromLatin1(page), nullptr);
    });
    AppRoutes::registerPage(QStringLiteral("TariffDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new TariffDashboardPage;
                            });
    AppRoutes::registerPage(
        QStringLiteral("TariffListModal"),
        [](Router &, const RouteState &, const PageArguments &arguments) -> QWidget * {
            const auto open = arguments.list ? arguments.list->openAction
                                             : std::function<void(const std::any &)>();
            return new TariffListModal([open](const Tariff &tariff, int) {
                // The detail route takes the tariff's identifier.
                if (open)
                    open(std::any(tariff.id));
            });
        });
    AppRoutes::registerPage(QStringLiteral("TariffDetailPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments) {
                                return new TariffDetailPage(std::any_cast<qint64>(arguments.value));
                            });
    QPointer<AppContext> guard(&context);
    AppRoutes::registerPage(QStringLiteral("TariffBaseListModal"),
                            [guard](Router &, const RouteState &, const PageArguments &) {
                                TariffBaseAlcohol alcohol;
                                if (guard) {
                                    const auto &modules = guard->modules();
                                    alcohol.enabled = modules.isActive(ModuleCode::alcohol);
                                    alcohol.taxIncluded = modules.alcoholBaseTariffTaxIncluded();
                                }
                                return new TariffBaseListModal(alcohol);
                            });
    AppRoutes::registerPage(
        QStringLiteral("TariffConditionalListModal"),
        [](Router &, const RouteState &, const PageArguments &arguments) {
            const auto escape = arguments.list ? arguments.list->escapeAction
                                               : std::function<void()>();
            return new TariffConditionalListModal(escape);
        });
}

} // namespace zavo
