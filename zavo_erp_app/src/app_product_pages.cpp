#include "app_product_pages.h"

#include "app_routes.h"
#include "notifier/app_context.h"
#include "pages/product/product_detail_page.h"
#include "router/page_arguments.h"

#include <QObject>

#include <any>

namespace zavo {

namespace {

AppContext *&productPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

} // namespace

void registerProductPages(AppContext &context)
{
    productPagesContext() = &context;
    AppRoutes::registerPage(QStringLiteral("ProductDetailPage"),
                            [&context](Router &,
                                       const RouteState &,
                                       const PageArguments &arguments) -> QWidget * {
                                // A new product is the creation form's, not the sheet's.
                                if (arguments.isNew || !arguments.value.has_value())
                                    return nullptr;
                                const QString *code = std::any_cast<QString>(&arguments.value);
                                return code ? new ProductDetailPage(context, *code) : nullptr;
                            });
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (productPagesContext() != gone)
            return;
        productPagesContext() = nullptr;
        AppRoutes::registerPage(QStringLiteral("ProductDetailPage"), nullptr);
    });
}

} // namespace zavo
