#include "app_supplier_pages.h"

#include "app_routes.h"
#include "helpers/dialog_helper.h"
#include "helpers/supplier_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_detail_page.h"
#include "pages/supplier/supplier_attribute_view/supplier_attribute_list_modal.h"
#include "pages/supplier/supplier_dashboard_page.h"
#include "pages/supplier/supplier_detail_page.h"
#include "pages/supplier/supplier_new_page.h"
#include "router/page_arguments.h"
#include "router/router.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QObject>
#include <QPointer>

namespace zavo {

namespace {

AppContext *&supplierPagesContext()
{
    static AppContext *context = nullptr;
    return context;
}

// The wizard in a dialog titled "New supplier", flush with its edges.
QFuture<std::optional<Supplier>> openSupplierWizard(QWidget *context)
{
    auto *header = new ZavoDialogModalHeader(tx("New supplier", "Nouveau fournisseur"));
    header->setTitleAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    return DialogHelper::custom<Supplier>(context, header, new SupplierNewPage, options);
}

} // namespace

void registerSupplierPages(AppContext &context)
{
    SupplierFunctionHelper::setNewSupplierDialog(openSupplierWizard);
    AppRoutes::registerPage(QStringLiteral("SupplierDashboardPage"),
                            [](Router &, const RouteState &, const PageArguments &) -> QWidget * {
                                return new SupplierDashboardPage;
                            });
    AppRoutes::registerPage(
        QStringLiteral("SupplierAttributeListModal"),
        [](Router &, const RouteState &, const PageArguments &arguments) -> QWidget * {
            const ListPageArguments list = arguments.list.value_or(ListPageArguments());
            auto *page = new SupplierAttributeListModal(
                [open = list.openAction](const SupplierAttributeModel &model, QWidget *) {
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
    AppRoutes::registerPage(QStringLiteral("SupplierAttributeDetailPage"),
                            [](Router &, const RouteState &, const PageArguments &arguments)
                                -> QWidget * {
                                const auto *model = std::any_cast<SupplierAttributeModel>(
                                    &arguments.value);
                                return new SupplierAttributeDetailPage(
                                    model ? *model : SupplierAttributeModel{});
                            });
    supplierPagesContext() = &context;
    AppRoutes::registerPage(QStringLiteral("SupplierDetailPage"),
                            [&context](Router &,
                                       const RouteState &,
                                       const PageArguments &arguments) -> QWidget * {
                                return new SupplierDetailPage(context, arguments.valueText);
                            });
    // The factory holds the context: it goes with it (a later context's stays).
    QObject::connect(&context, &QObject::destroyed, [gone = &context] {
        if (supplierPagesContext() != gone)
            return;
        supplierPagesContext() = nullptr;
        SupplierFunctionHelper::setNewSupplierDialog({});
        AppRoutes::registerPage(QStringLiteral("SupplierDetailPage"), nullptr);
    });
}

} // namespace zavo
