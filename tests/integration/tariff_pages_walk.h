/*
 * Drives the tariff pages through the real window against the local server, and reads results back
 * through the services, so a walk can compare what is shown with what is stored. The fixture
 * replaces the home pages and the printer backend before the window starts, signs in, and puts the
 * process-wide settings back at the end. Its helpers look for widgets in the open modal layers,
 * click cells by page column, open a tariff's detail page or enter an order line. Many of them
 * wait and then report a non-fatal failure, so callers must still check for a null or empty
 * result.
 */
#pragma once
// The tariff walks' fixture: a signed-in shell on the local server whose
// home is an empty page, with the steps the tariff pages' walks share.
#include "app_routes.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "helpers/tariff_helper.h"
#include "clerk_typist.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/app_config_file.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/login/login_form.h"
#include "pages/login/login_page.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/tariff/tariff_base_list_modal.h"
#include "pages/tariff/tariff_conditional_list_page.h"
#include "pages/tariff/tariff_dashboard_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tariff/tariff_list_modal.h"
#include "pages/tariff/tariff_page_parts.h"
#include "pages/tariff/views/tariff_conditional_price_view.h"
#include "pages/tariff/views/tariff_edition_view.h"
#include "pages/tariff/views/tariff_print_view.h"
#include "pages/tariff/views/tariff_view.h"
#include "printing/file_printer_backend.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/sale/sale_service.h"
#include "services/settings_service.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {
namespace tariff_walk {

using namespace std::chrono_literals;
using zavo::test::waitFor;
using zavo::test::waitUntil;

// The lines of a tariff as the server holds them, by product.
inline QMap<qint64, TariffProduct> storedTariffLines(qint64 tariffId)
{
    // One page of 50 lines is read, so the map is complete only for tariffs with no more than
    // that. If the request fails, the failure is recorded and the map comes back empty; if a
    // product has several lines, the last one read stays.
    TariffProductFilter filter;
    filter.tariffId = tariffId;
    filter.page = 1;
    filter.take = 50;
    QMap<qint64, TariffProduct> lines;
    const auto stored = awaited(TariffService::getProductTariff(filter));
    EXPECT_TRUE(stored.response);
    if (stored.response)
        for (const TariffProduct &line : stored.response->dataList)
            lines.insert(line.productId, line);
    return lines;
}

inline QWidget *tariffWalkHome(Router &, const RouteState &, const PageArguments &)
{
    // The widget has no parent, so the caller has to take it over.
    return new QWidget;
}

class TariffPagesWalk : public HostedAppTest
{
protected:
    // The order matters: the server folder, the home pages and the printer are in place before
    // startWindow, so the starting app already finds them. The session is kept only once the API
    // client exists.
    void SetUp() override
    {
        HostedAppTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the rest would run for a skipped test.
        if (IsSkipped())
            return;
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        AppRoutes::registerPage("HomePage", tariffWalkHome);
        AppRoutes::registerPage("HomeOperatorPage", tariffWalkHome);
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        // The backend is about to be moved away, so the plain pointer is taken first. Tests use it
        // to reach the backend, which the PrinterBackend instance owns.
        printer = backend.get();
        previousPrinter = PrinterBackend::setInstance(std::move(backend));
        startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
        keepSession("admin", "admin");
        // keepSession is a function of its own: a fatal failure in it ends only that call and has
        // to be picked up here.
        ASSERT_FALSE(HasFatalFailure());
    }
    void TearDown() override
    {
        // The theme is switched back by clicking the toggler, so this has to come before the base
        // TearDown, while the window is still there. The top bar may be missing when SetUp stopped
        // early.
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        // Both pickers are static and would otherwise carry one test's choice into the next.
        TariffEditionView::setPrinterPicker(nullptr);
        Utils::setSavePathPicker(nullptr);
        HostedAppTest::TearDown();
        // Empty when SetUp was skipped or failed before the swap; then there is nothing to put
        // back. Restoring destroys the file backend, so `printer` must not be used after this.
        if (previousPrinter)
            PrinterBackend::setInstance(std::move(previousPrinter));
        AppRoutes::registerPage("HomePage", nullptr);
        AppRoutes::registerPage("HomeOperatorPage", nullptr);
    }

    // The first match in the open layers, the top one first (the loading
    // overlay of a run may lie above its dialogs).
    template<class T>
    T *inLayers(const char *name = nullptr) const
    {
        // Without a name, any visible T matches. Hidden widgets are passed over, so a closed
        // dialog that still exists does not hide the one below it.
        QList<ModalLayer *> layers = ModalLayer::layers(window.get());
        for (auto it = layers.crbegin(); it != layers.crend(); ++it)
            for (T *found : (*it)->findChildren<T *>())
                if ((!name || found->objectName() == QLatin1String(name)) && found->isVisible())
                    return found;
        return nullptr;
    }
    // Waits until a layer shows a T, since dialogs often open only after a request has ended.
    // After a timeout it records a failure and returns null.
    template<class T>
    T *inDialog()
    {
        T *found = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (found = inLayers<T>()) != nullptr; }))
            << "not so within 5 s";
        return found;
    }
    // The top dialog's confirm (yes) or cancel button.
    bool answer(bool yes)
    {
        // False means that no such button appeared. A dialog that stays open after the click
        // records a failure but still returns true.
        QPushButton *button = nullptr;
        const char *name = yes ? "zavoDialogFilledButton" : "zavoDialogTextButton";
        EXPECT_TRUE(waitUntil([&] { return (button = inLayers<QPushButton>(name)) != nullptr; }))
            << "not so within 5 s";
        if (!button)
            return false;
        click(button);
        // The next answer must not find this very button.
        QPointer<QPushButton> gone(button);
        EXPECT_TRUE(waitUntil([&] { return !gone || !gone->isVisible(); })) << "not so within 5 s";
        return true;
    }
    static bool settled(ZavoDataListBase *list)
    {
        // Both conditions are needed: a list that has not begun its first load may not be loading
        // either, yet has no rows to click.
        return waitUntil([list] { return list->isInitialized() && !list->isLoading(); }, 10s);
    }
    // A click on the first cell of a row of a list.
    static void clickRow(ZavoDataListBase *list, int row)
    {
        QTableView *table = list->table();
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the table. The row has to be scrolled into view, or its rectangle lies outside.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A click in the middle of the cell of a row and a page column.
    static void clickCell(ZavoDataListBase *list, int row, int pageColumn)
    {
        // The position in the model and the page's own column number can differ, so the column is
        // looked up: if page column 2 stands at position 3, the click lands on index (row, 3). An
        // unknown page column is a test failure.
        auto *model = list->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).pageColumn == pageColumn) {
                QTableView *table = list->table();
                const QRect cell = table->visualRect(model->index(row, c));
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        ADD_FAILURE() << "no page column " << pageColumn;
    }
    static QString cellText(ZavoDataListBase *list, int row, int pageColumn)
    {
        // An empty text can mean an empty cell or a page column that does not exist; unlike
        // clickCell, this records no failure for the latter.
        auto *model = list->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).pageColumn == pageColumn)
                return model->data(model->index(row, c), Qt::DisplayRole).toString();
        return {};
    }
    // A new order for the customer, one line of the product entered through the
    // line editor as the sale page does (customer, tariff, conditional prices),
    // saved and read back through the sale service.
    SaleDetail orderedLine(qint64 customerId, qint64 productId, const Tariff &tariff, const TariffProduct &line)
    {
        SaleHeaderCreate header = SaleHeaderCreate::create(OrderStatusEnum::ordered);
        header.customerId = customerId;
        header.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 16);
        const auto created = awaited(SaleService::createSale(header));
        EXPECT_TRUE(created.response) << created.getErrorMessage().toStdString();
        const auto customer = awaited(CustomerService::getCustomerById(customerId));
        const auto product = awaited(ProductService::getProductById(productId));
        // Nothing below works without all three answers, so an empty SaleDetail is returned.
        // Callers should check the product id before using the rest.
        if (!created.response || !customer.response || !product.response)
            return {};
        // The tariff passed in has to be the customer's own, or the line would be priced with one
        // the sale page would not use for that customer.
        EXPECT_EQ(customer.response->tariffId, tariff.id);
        SaleDetailChangeNotifier notifier;
        notifier.updateBaseObject(*created.response);
        notifier.customer = *customer.response;
        notifier.tariff = tariff;
        TariffConditionalPriceFilter filter;
        filter.page = 1;
        filter.take = -1;
        // The customer's id and each of its groupings are sent, so conditions aimed at a group, a
        // family or a segment are found along with those for the customer alone.
        filter.customerId = customer.response->id;
        filter.customerGroupId = customer.response->groupId;
        filter.customerFamilyId = customer.response->familyId;
        filter.customerSubFamilyId = customer.response->subFamilyId;
        filter.customerTariffSegmentId = customer.response->tariffSegmentId;
        const auto conditions = awaited(TariffService::getConditionalPrices(filter));
        EXPECT_TRUE(conditions.response);
        if (conditions.response)
            notifier.conditionalPrices = conditions.response->dataList;
        const QList<TariffConditionalPrice> conditional
            = notifier.conditionalPrices.value_or(QList<TariffConditionalPrice>());
        notifier.setUseLastEnteredPrice(QStringLiteral("false"));
        TariffPricingOptions options;
        options.customer = &*customer.response;
        // Computed apart from the editor with the same line, tariff and conditions, so a test can
        // hold the saved line against it. It is set on every call, so it belongs to the latest
        // order.
        m_orderGross = TariffHelper::computeTariff(conditional,
                                                   *product.response,
                                                   &line,
                                                   &tariff,
                                                   options)
                           .grossPrice;

        // Declared before the editor and so destroyed after it, as is the notifier; the editor is
        // built on both.
        SaleLineFields fields;
        auto editor = SaleLineEditor::forNew(false, fields, notifier, false);
        EXPECT_EQ(editor->attachProduct(*product.response, line), std::nullopt);
        editor->setTargetQuantity(QStringLiteral("1"));
        EXPECT_TRUE(editor->validate().isEmpty());
        QFuture<LineSaveResult> save = editor->save();
        EXPECT_TRUE(waitFor(save, std::chrono::seconds(10)));
        // A future's result() blocks until it is done, so the timed wait above reports a slow save
        // before this line waits for it.
        EXPECT_EQ(save.result().status, LineSaveStatus::created);

        // The lines are fetched from the server again rather than taken from the notifier, so the
        // returned detail holds what was really stored.
        SaleDetailFilter lines;
        lines.page = 1;
        lines.take = -1;
        lines.headerId = notifier.headerId();
        const auto read = awaited(SaleService::getSaleDetails(lines));
        EXPECT_TRUE(read.response);
        // The conditional yields a list of its own, which the loop keeps alive to its end, and a
        // failed read simply gives no rounds. The first line of the product is returned.
        for (const SaleDetail &detail : read.response ? read.response->dataList : QList<SaleDetail>())
            if (detail.productId == productId)
                return detail;
        ADD_FAILURE() << "the order has no line of product " << productId;
        return {};
    }
    // The row of `productId`'s line among the lines shown; -1 when not shown.
    static int rowOfProduct(ZavoDataList<TariffProduct> *lines, qint64 productId)
    {
        // Only the items of the current page are searched, and the position holds until the list
        // is sorted, filtered or loaded again.
        const QList<TariffProduct> shown = lines->getPageItems();
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i].productId == productId)
                return i;
        return -1;
    }
    // The stored lines of the tariff `tariffId`, by product.
    static QMap<qint64, TariffProduct> storedLines(qint64 tariffId) { return storedTariffLines(tariffId); }
    // The search of every conditional price `search` finds.
    static TariffConditionalPriceFilter conditionalPricesFound(const QString &search)
    {
        // No customer fields are set, so the search text alone narrows the result.
        TariffConditionalPriceFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.search = search;
        return filter;
    }
    // The detail page of a tariff, pushed from the list as its rows do.
    TariffDetailPage *openDetail(qint64 tariffId)
    {
        // Going to the list first puts it beneath the detail page, which is pushed on top of it.
        router()->go("/tariff/list");
        if (!page<TariffListModal>())
            return nullptr;
        // std::any keeps the exact type, here qint64, and any_cast succeeds only for that type.
        // Passing a plain int would not match.
        router()->push("/tariff/detail", std::any(tariffId));
        TariffDetailPage *detail = page<TariffDetailPage>();
        // The page's own data and its list of lines load separately, so both are awaited before a
        // test may click. Null is returned if either takes too long.
        if (!detail || !waitUntil([&] { return detail->isLoaded(); }, 10s)
            || !settled(detail->linesList()))
            return nullptr;
        return detail;
    }
    json outbox()
    {
        // Asks the test server for its outbox and hands back the `response` part of the answer,
        // without the envelope around it.
        const HttpAnswer reply = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(reply)["response"];
    }

    // The directory is deleted together with the fixture, so printed files have to be read before
    // the test ends.
    QTemporaryDir printed;
    std::optional<double> m_orderGross; // the order's price before the customer's conditions
    // Not owned, and valid from SetUp until the earlier backend is restored in TearDown.
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previousPrinter;
};

} // namespace tariff_walk

using tariff_walk::TariffPagesWalk;

} // namespace zavo::testing
