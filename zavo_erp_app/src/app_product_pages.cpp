/*
 * Fills the registry with the builders of the product pages and installs the dialog that creates a
 * product. Each builder turns the PageArguments of its route into a page, or returns null when the
 * value does not fit, which makes placeholder() fall back. The context registered last is
 * remembered, and its destruction withdraws the builders and the dialog together.
 */
#include "app_product_pages.h"

#include "app_routes.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "pages/product/product_attribute_detail_page.h"
#include "pages/product/product_attribute_list_modal.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/product/product_detail_page.h"
#include "pages/product/product_new_view.h"
#include "pages/product/product_translation_page.h"
#include "router/page_arguments.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QObject>

#include <any>

namespace zavo {

namespace {

// The names withdrawn when the context goes. A page registered below must be listed here too, or
// its builder would stay in the registry after the context is destroyed.
const char *const kProductPages[] = {"ProductDetailPage",
                                     "ProductDashboardPage",
                                     "ProductAttributeListModal",
                                     "ProductAttributeDetailPage",
                                     "ProductTranslationPage"};

// One slot for the whole process, null until registerProductPages() runs and again once the
// context it names is destroyed.
AppContext *&productPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

// Makes a new header and form at each call and hands the product back through the future.
QFuture<std::optional<Product>> openProductNewView(QWidget *context)
{
    CustomDialogOptions options;
    options.barrierDismissible = true;
    return DialogHelper::custom<Product>(context,
                                         new ZavoDialogModalHeader(
                                             tx("New product", "Nouvel article")),
                                         new ProductNewView,
                                         options);
}

} // namespace

void registerProductPages(AppContext &context)
{
    // Replaces an earlier context, whose own destruction then no longer touches the registrations
    // made here.
    productPagesContext() = &context;
    ProductFunctionHelper::setNewProductDialog(openProductNewView);
    AppRoutes::registerPage(QStringLiteral("ProductDetailPage"),
                            [&context](Router &,
                                       const RouteState &,
                                       const PageArguments &arguments) -> QWidget * {
                                // A new product is the creation form's, not the sheet's.
                                if (!arguments.value.has_value())
                                    return nullptr;
                                // codePage() stores a QString, so the cast asks for exactly that.
                                // Another type gives null and ends in a PlaceholderPage.
                                const QString *code = std::any_cast<QString>(&arguments.value);
                                return code ? new ProductDetailPage(context, *code) : nullptr;
                            });
    AppRoutes::registerPage(QStringLiteral("ProductDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new ProductDashboardPage;
                            });
    AppRoutes::registerPage(
        QStringLiteral("ProductAttributeListModal"),
        [](Router &, const RouteState &, const PageArguments &arguments) -> QWidget * {
            // A route that brings no list arguments gives default ones, whose actions are unset.
            // The lambdas below therefore test each action before calling it.
            const ListPageArguments list = arguments.list.value_or(ListPageArguments());
            auto *page = new ProductAttributeListModal(
                [open = list.openAction](const ProductAttributeModel &model, QWidget *) {
                    // The model is wrapped as its own type, so that
                    // recordOf<ProductAttributeModel>() finds it again when the detail route
                    // opens.
                    if (open)
                        open(std::any(model));
                },
                [escape = list.escapeAction](QWidget *) {
                    if (escape)
                        escape();
                });
            page->guardWaysOut();
            return page;
        });
    AppRoutes::registerPage(QStringLiteral("ProductAttributeDetailPage"),
                            [](Router &,
                               const RouteState &,
                               const PageArguments &arguments) -> QWidget * {
                                const auto *model = std::any_cast<ProductAttributeModel>(
                                    &arguments.value);
                                return model ? new ProductAttributeDetailPage(*model) : nullptr;
                            });
    AppRoutes::registerPage(QStringLiteral("ProductTranslationPage"),
                            [](Router &, const RouteState &, const PageArguments &) {
                                return new ProductTranslationPage;
                            });
    // The factories hold the context: they go with it (a later context's stay).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        // With contexts A then B registered, A's destruction stops here because the slot holds B.
        if (productPagesContext() != gone)
            return;
        productPagesContext() = nullptr;
        // An empty function uninstalls the dialog, as a null factory uninstalls a page.
        ProductFunctionHelper::setNewProductDialog({});
        for (const char *page : kProductPages)
            AppRoutes::registerPage(QString::fromLatin1(page), nullptr);
    });
}

} // namespace zavo
