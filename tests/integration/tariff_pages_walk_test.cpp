// The tariff pages against the local server, as a new user meets them: the
// dashboard and the tariff list; a coefficient line changed in the detail
// page, its computed price shown before saving and then found by pricing a
// customer of that tariff through the services; forecasts typed on two pages
// of the base tariffs saved in one batch; a conditional price created,
// changed and deleted; a mass edition for three customers. With
// ZAVO_SCREENSHOT_DIR set, every page and dialog is saved in both themes.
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
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using zavo::test::waitFor;
using zavo::test::waitUntil;

QWidget *tariffWalkHome(Router &, const RouteState &, const PageArguments &)
{
    return new QWidget;
}

class TariffPagesWalk : public HostedAppTest
{
protected:
    void SetUp() override
    {
        HostedAppTest::SetUp();
        if (IsSkipped())
            return;
        AppConfigFile file;
        file.folders = {Folder{m_server->baseUrl(), true, "DEMO", AppConfig::byteForm("Démo")}};
        SettingsService::saveAppConfig(file, AppConfig::kProduction);
        AppRoutes::registerPage("HomePage", tariffWalkHome);
        AppRoutes::registerPage("HomeOperatorPage", tariffWalkHome);
        ASSERT_TRUE(printed.isValid());
        auto backend = std::make_unique<FilePrinterBackend>(printed.path());
        printer = backend.get();
        previousPrinter = PrinterBackend::setInstance(std::move(backend));
        startWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([] { return ApiHelpers::client() != nullptr; }));
        keepSession("admin", "admin");
        ASSERT_FALSE(HasFatalFailure());
    }
    void TearDown() override
    {
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        TariffEditionView::setPrinterPicker(nullptr);
        Utils::setSavePathPicker(nullptr);
        HostedAppTest::TearDown();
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
        QList<ModalLayer *> layers = ModalLayer::layers(window.get());
        for (auto it = layers.crbegin(); it != layers.crend(); ++it)
            for (T *found : (*it)->findChildren<T *>())
                if ((!name || found->objectName() == QLatin1String(name)) && found->isVisible())
                    return found;
        return nullptr;
    }
    template<class T>
    T *inDialog()
    {
        T *found = nullptr;
        waitUntil([&] { return (found = inLayers<T>()) != nullptr; });
        return found;
    }
    // The top dialog's confirm (yes) or cancel button.
    bool answer(bool yes)
    {
        QPushButton *button = nullptr;
        const char *name = yes ? "zavoDialogFilledButton" : "zavoDialogTextButton";
        waitUntil([&] { return (button = inLayers<QPushButton>(name)) != nullptr; });
        if (!button)
            return false;
        click(button);
        // The next answer must not find this very button.
        QPointer<QPushButton> gone(button);
        waitUntil([&] { return !gone || !gone->isVisible(); });
        return true;
    }
    bool noDialog() { return waitUntil([this] { return topLayer() == nullptr; }, 10s); }
    void bothThemes(const QString &name)
    {
        screenshot(name + QStringLiteral("_light.png"));
        click(topBar()->themeToggler());
        screenshot(name + QStringLiteral("_dark.png"));
        click(topBar()->themeToggler());
    }
    static bool settled(ZavoDataListBase *list)
    {
        return waitUntil([list] { return list->isInitialized() && !list->isLoading(); }, 10s);
    }
    // A click on the first cell of a row of a list.
    static void clickRow(ZavoDataListBase *list, int row)
    {
        QTableView *table = list->table();
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A click in the middle of the cell of a row and a page column.
    static void clickCell(ZavoDataListBase *list, int row, int pageColumn)
    {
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
        if (!created.response || !customer.response || !product.response)
            return {};
        EXPECT_EQ(customer.response->tariffId, tariff.id);
        SaleDetailChangeNotifier notifier;
        notifier.updateBaseObject(*created.response);
        notifier.customer = *customer.response;
        notifier.tariff = tariff;
        TariffConditionalPriceFilter filter;
        filter.page = 1;
        filter.take = -1;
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
        m_orderGross = TariffHelper::computeTariff(conditional,
                                                   *product.response,
                                                   &line,
                                                   &tariff,
                                                   options)
                           .grossPrice;

        SaleLineFields fields;
        auto editor = SaleLineEditor::forNew(false, fields, notifier, false);
        EXPECT_EQ(editor->attachProduct(*product.response, line), std::nullopt);
        editor->setTargetQuantity(QStringLiteral("1"));
        EXPECT_TRUE(editor->validate().isEmpty());
        QFuture<LineSaveResult> save = editor->save();
        EXPECT_TRUE(waitFor(save, std::chrono::seconds(10)));
        EXPECT_EQ(save.result().status, LineSaveStatus::created);

        SaleDetailFilter lines;
        lines.page = 1;
        lines.take = -1;
        lines.headerId = notifier.headerId();
        const auto read = awaited(SaleService::getSaleDetails(lines));
        EXPECT_TRUE(read.response);
        for (const SaleDetail &detail : read.response ? read.response->dataList : QList<SaleDetail>())
            if (detail.productId == productId)
                return detail;
        ADD_FAILURE() << "the order has no line of product " << productId;
        return {};
    }
    // The detail page of a tariff, pushed from the list as its rows do.
    TariffDetailPage *openDetail(qint64 tariffId)
    {
        router()->go("/tariff/list");
        if (!page<TariffListModal>())
            return nullptr;
        router()->push("/tariff/detail", std::any(tariffId));
        TariffDetailPage *detail = page<TariffDetailPage>();
        if (!detail || !waitUntil([&] { return detail->isLoaded(); }, 10s)
            || !settled(detail->linesList()))
            return nullptr;
        return detail;
    }
    json outbox()
    {
        const HttpAnswer reply = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(reply)["response"];
    }

    QTemporaryDir printed;
    std::optional<double> m_orderGross; // the order's price before the customer's conditions
    FilePrinterBackend *printer = nullptr;
    std::unique_ptr<PrinterBackend> previousPrinter;
};

TEST_F(TariffPagesWalk, ACoefficientLineShowsItsComputedPriceBeforeSavingAndPricesTheCustomer)
{
    router()->go("/tariff");
    TariffDashboardPage *dashboard = page<TariffDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EQ(dashboard->tiles().size(), 4);
    bothThemes("tariff_dashboard");

    dashboard->tiles()[1]->setFocus();
    QTest::keyClick(dashboard->tiles()[1], Qt::Key_Return);
    TariffListModal *list = page<TariffListModal>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settled(list->list()));
    ASSERT_EQ(list->list()->getPageItems().size(), 3);
    EXPECT_EQ(list->list()->footerDisplayText(), "Showing 1 to 3 of 3 entries");
    bothThemes("tariff_list");

    // A new tariff whose code the server refuses keeps its form and says why.
    click(list->addButton());
    TariffView *form = inDialog<TariffView>();
    ASSERT_NE(form, nullptr);
    typeInto(form->codeField(), "ab-1 x");
    EXPECT_EQ(form->codeField()->text(), "AB-1X");
    typeInto(form->codeField(), "BASE");
    typeInto(form->nameField(), "Tarif walk");
    form->typeField()->button()->choose(1); // COEF
    form->referenceField()->button()->choose(0);
    typeInto(form->coefficientField(), "1,25");
    bothThemes("tariff_form");
    QSignalSpy answered(form, &TariffView::createAnswered);
    click(form->addButton());
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }, 10s));
    EXPECT_FALSE(answered.first().first().toBool());
    ASSERT_TRUE(answer(true)); // closes the error dialog
    ASSERT_TRUE(waitUntil([&] { return inDialog<TariffView>() == form; }));
    typeInto(form->codeField(), "WALK");
    click(form->addButton());
    ASSERT_TRUE(noDialog());
    ASSERT_TRUE(waitUntil([&] { return list->list()->getPageItems().size() == 4; }, 10s));

    // Tariff BASE: a coefficient tariff on the base price.
    int baseRow = -1;
    const QList<Tariff> tariffs = list->list()->getPageItems();
    for (int i = 0; i < tariffs.size(); ++i)
        if (tariffs[i].code == "BASE")
            baseRow = i;
    ASSERT_GE(baseRow, 0);
    clickRow(list->list(), baseRow);
    TariffDetailPage *detail = page<TariffDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->isLoaded(); }, 10s));
    ASSERT_TRUE(settled(detail->linesList()));
    EXPECT_TRUE(detail->columnHeaders().contains("Tarif calculé"));
    // The demo tariff has a line of every specific kind, and one without.
    QStringList kinds;
    const int kindColumn = detail->columnOf("Tarif Spécifique");
    for (int i = 0; i < detail->linesList()->getPageItems().size(); ++i)
        kinds << cellText(detail->linesList(), i, kindColumn);
    for (const QString &kind :
         {QStringLiteral("COEF"), tx("FIX", "FIXE"), tx("ADDED", "AJOUTÉ"), tx("NO", "NON")})
        EXPECT_TRUE(kinds.contains(kind))
            << kind.toStdString() << " in " << kinds.join('|').toStdString();

    // A line without a kind: the specific row shows faded, the mode being
    // off (an effect inside the faded panel's drew nothing of it).
    const int plainRow = int(kinds.indexOf(tx("NO", "NON")));
    clickRow(detail->linesList(), plainRow);
    ASSERT_TRUE(waitUntil([&] { return detail->selectedLine().has_value(); }));
    ASSERT_NE(detail->specificBox()->value(), std::optional<bool>(true));
    QWidget *specificRow = detail->kindButton(QStringLiteral("FIX"))->parentWidget();
    QApplication::processEvents();
    const QImage drawn = detail->grab(QRect(specificRow->mapTo(detail, QPoint(0, 0)), specificRow->size())).toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            colours.insert(drawn.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the specific row of a line without a kind is drawn";

    // An unsaved name must not travel with a line change.
    typeInto(detail->nameField(), "Tarif de base renomme");
    QTest::keyClick(detail->nameField()->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return detail->saveButton()->isEnabled(); }));

    const QList<TariffProduct> lines = detail->linesList()->getPageItems();
    int row = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].productId == 3)
            row = i;
    ASSERT_GE(row, 0);
    clickRow(detail->linesList(), row);
    ASSERT_TRUE(waitUntil([&] { return detail->selectedLine().has_value(); }));
    const int computedColumn = detail->columnOf("Tarif calculé");
    const QString before = cellText(detail->linesList(), row, computedColumn);
    typeInto(detail->specificValueField(), "1,2");
    const QString typed = cellText(detail->linesList(), row, computedColumn);
    EXPECT_NE(typed, before);
    TariffProduct expectedLine = lines[row];
    expectedLine.specificType = "COEF";
    expectedLine.specificCoefficient = 1.2;
    const auto expected = detail->computedPrice(expectedLine);
    ASSERT_TRUE(expected.has_value());
    const int decimals = lines[row].product->priceDecimal.value_or(3);
    EXPECT_EQ(typed, fixedDecimal(*expected, decimals));
    bothThemes("tariff_detail");

    QSignalSpy lineSaved(detail, &TariffDetailPage::lineUpdateAnswered);
    QSignalSpy reloaded(detail, &TariffDetailPage::tariffReloaded);
    click(detail->specificSubmit());
    ASSERT_TRUE(waitUntil([&] { return lineSaved.count() == 1 && reloaded.count() == 1; }, 10s));
    EXPECT_TRUE(lineSaved.first().first().toBool());

    // 1.2 x 18.50 on the base price, and the tariff's transport and brokerage
    // (0.15 + 0.05) for a product sold in the tariff's cost unit.
    EXPECT_EQ(typed, "22.40");

    // A new order for a customer of the tariff prices the product at the saved line.
    const auto storedTariff = awaited(TariffService::getTariff(88));
    ASSERT_TRUE(storedTariff.response);
    EXPECT_EQ(storedTariff.response->name, "Tarif de base");
    const auto line = awaited(TariffService::getTariffProductByProductId(88, 3));
    ASSERT_TRUE(line.response);
    EXPECT_EQ(line.response->specificCoefficient, 1.2);
    const SaleDetail ordered = orderedLine(2, 3, *storedTariff.response, *line.response);
    // C0002 then has 0.10 off every product outside the meat family.
    EXPECT_EQ(SaleFunctionHelper::getSaleDetailPriceEntry(ordered), 22.30);
    EXPECT_EQ(SaleFunctionHelper::getSaleDetailAmountExcludingTax(ordered), 111.50); // one box of 5 kg
    EXPECT_EQ(fixedDecimal(m_orderGross.value_or(0), decimals), typed);

    // The server keeps a tariff that prices customers: the reason shows and the page stays.
    click(detail->deleteButton());
    ASSERT_TRUE(answer(true));
    QLabel *reason = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reason = inLayers<QLabel>("zavoDialogMessage")) != nullptr; }, 10s));
    // In the language the interface shows.
    EXPECT_TRUE(reason->text().startsWith(
        tx("Customers are priced by this tariff", "Des clients sont tarifés par ce tarif")))
        << reason->text().toStdString();
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(page<TariffDetailPage>(), detail);

    // Leaving with the unsaved name asks; saving it lets the page go.
    QTest::keyClick(detail, Qt::Key_Escape); // clears the selected line
    ASSERT_TRUE(waitUntil([&] { return !detail->selectedLine().has_value(); }));
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(page<TariffDetailPage>(), detail);
    ASSERT_TRUE(topBar()->backButtonShown());
    click(topBar()->backButton());
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(page<TariffDetailPage>(), detail);
    click(detail->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !detail->hasInfoChanges() && !detail->isBusy(); }, 10s));
    EXPECT_EQ(awaited(TariffService::getTariff(88)).response->name, "Tarif de base renomme");
    click(topBar()->backButton()); // nothing left to save: no question
    EXPECT_NE(page<TariffListModal>(), nullptr);
    EXPECT_EQ(topLayer(), nullptr);
}

TEST_F(TariffPagesWalk, ForecastsTypedOnTwoPagesAreSavedInOneBatch)
{
    router()->go("/tariff/base");
    TariffBaseListModal *bases = page<TariffBaseListModal>();
    ASSERT_NE(bases, nullptr);
    ASSERT_TRUE(settled(bases->list()));
    // Pages of 10 rows, so that the demo products fill several of them.
    bases->controller()->getFilterMap()->insert("_Take", 10);
    bases->controller()->reload();
    ASSERT_TRUE(settled(bases->list()));
    ASSERT_GT(bases->list()->pageCount(), 1);
    EXPECT_FALSE(bases->saveButton()->isEnabled());
    bothThemes("tariff_base_list");

    // A click on a forecast cell opens its field; Enter goes on to the next row's.
    const int forecastColumn = int(bases->columnHeaders().indexOf("Estimated rate"));
    ASSERT_GE(forecastColumn, 0);
    const Product first = bases->list()->getPageItems().at(0);
    clickCell(bases->list(), 0, forecastColumn);
    ASSERT_NE(bases->forecastField(0), nullptr);
    ASSERT_TRUE(bases->forecastField(0)->lineEdit()->hasFocus());
    QTest::keyClicks(bases->forecastField(0)->lineEdit(), "99,5");
    QTest::keyClick(bases->forecastField(0)->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(bases->pendingForecasts().size(), 1);
    EXPECT_TRUE(bases->saveButton()->isEnabled());
    ASSERT_NE(bases->forecastField(1), nullptr);
    EXPECT_TRUE(bases->forecastField(1)->lineEdit()->hasFocus());
    ASSERT_TRUE(waitUntil([&] { return bases->forecastField(0) == nullptr; }));
    EXPECT_EQ(bases->forecastText(0), "99,5");
    EXPECT_EQ(bases->forecastFill(0), QColor(255, 138, 128));
    EXPECT_EQ(cellText(bases->list(), 0, forecastColumn), "99,5");

    bases->controller()->goToPage(2);
    ASSERT_TRUE(waitUntil([&] {
        return bases->list()->currentPage() == 2 && !bases->list()->isLoading();
    }));
    const Product second = bases->list()->getPageItems().at(0);
    clickCell(bases->list(), 0, forecastColumn);
    ASSERT_NE(bases->forecastField(0), nullptr);
    QTest::keyClicks(bases->forecastField(0)->lineEdit(), "12,25");
    QTest::keyClick(bases->forecastField(0)->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(bases->pendingForecasts().size(), 2);

    // Leaving with pending forecasts asks first.
    QTest::keyClick(bases, Qt::Key_Escape);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(page<TariffBaseListModal>(), bases);
    click(topBar()->backButton());
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(page<TariffBaseListModal>(), bases);

    QSignalSpy batch(bases, &TariffBaseListModal::batchAnswered);
    click(bases->saveButton());
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return batch.count() == 1; }, 10s));
    EXPECT_TRUE(batch.first().first().toBool());
    ASSERT_TRUE(answer(true)); // the success dialog
    EXPECT_TRUE(bases->pendingForecasts().isEmpty());

    const auto one = awaited(ProductService::getProductById(first.id));
    const auto two = awaited(ProductService::getProductById(second.id));
    ASSERT_TRUE(one.response && one.response->tariffBase);
    ASSERT_TRUE(two.response && two.response->tariffBase);
    EXPECT_EQ(one.response->tariffBase->tariffForecast, 99.5);
    EXPECT_EQ(two.response->tariffBase->tariffForecast, 12.25);
    EXPECT_EQ(one.response->tariffBase->tariff,
              first.tariffBase ? first.tariffBase->tariff : 0.0);
}

TEST_F(TariffPagesWalk, AConditionalPriceIsCreatedChangedAndDeleted)
{
    router()->go("/tariff/conditional");
    TariffConditionalListModal *conditions = page<TariffConditionalListModal>();
    ASSERT_NE(conditions, nullptr);
    ASSERT_TRUE(settled(conditions->list()));
    const int before = conditions->list()->totalItems();
    ASSERT_GT(before, 0);
    bothThemes("tariff_conditional_list");

    click(conditions->addButton());
    TariffConditionalPriceView *form = inDialog<TariffConditionalPriceView>();
    ASSERT_NE(form, nullptr);
    typeInto(form->codeField(), "CHR-5"); // already used
    typeInto(form->nameField(), "Prix walk");
    form->setType(QStringLiteral("BASE"));
    form->setPriceType(QStringLiteral("FIX"));
    typeInto(form->valueField(), "12,5");
    QTest::keyClick(form->valueField()->lineEdit(), Qt::Key_Tab);
    form->setCustomerType(QStringLiteral("ALL"));
    form->setProductType(QStringLiteral("ALL"));
    bothThemes("tariff_conditional_form");
    QSignalSpy answered(form, &TariffConditionalPriceView::answered);
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return answered.count() == 1; }, 10s));
    EXPECT_FALSE(answered.last().first().toBool());
    ASSERT_TRUE(answer(true));
    ASSERT_EQ(inDialog<TariffConditionalPriceView>(), form);
    typeInto(form->codeField(), "WALK-1");
    click(form->saveButton());
    ASSERT_TRUE(noDialog());
    ASSERT_TRUE(waitUntil([&] { return conditions->list()->totalItems() == before + 1; }, 10s));

    TariffConditionalPriceFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.search = "WALK-1";
    const auto created = awaited(TariffService::getConditionalPrices(filter));
    ASSERT_TRUE(created.response);
    ASSERT_EQ(created.response->dataList.size(), 1);
    const TariffConditionalPrice record = created.response->dataList.first();
    EXPECT_EQ(record.fixedPrice, 12.5);
    EXPECT_EQ(record.customerApplicationType, "ALL");

    conditions->onNewOrUpdateTariffConditionalPrice(record);
    TariffConditionalPriceView *edit = inDialog<TariffConditionalPriceView>();
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->codeField()->isEnabled());
    typeInto(edit->nameField(), "Prix walk modifie");
    click(edit->saveButton());
    ASSERT_TRUE(noDialog());
    EXPECT_EQ(awaited(TariffService::getConditionalPrices(filter)).response->dataList.first().name,
              "Prix walk modifie");

    conditions->onNewOrUpdateTariffConditionalPrice(record);
    edit = inDialog<TariffConditionalPriceView>();
    ASSERT_NE(edit, nullptr);
    click(edit->deleteButton());
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(noDialog());
    ASSERT_TRUE(waitUntil([&] { return conditions->list()->totalItems() == before; }, 10s));
}

// CHR-5 takes 5 % off: a clerk who types 150 over it, then clicks "Modifier",
// stores 15, since a percentage of discount never goes past 100 as it is
// typed; and the server refuses 150 sent all the same.
TEST_F(TariffPagesWalk, ADiscountPercentageStaysWithinAHundredAsTyped)
{
    router()->go("/tariff/conditional");
    TariffConditionalListModal *conditions = page<TariffConditionalListModal>();
    ASSERT_NE(conditions, nullptr);
    ASSERT_TRUE(settled(conditions->list()));
    TariffConditionalPriceFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.search = "CHR-5";
    const auto stored = [&] {
        const auto found = awaited(TariffService::getConditionalPrices(filter));
        return found.response && found.response->dataList.size() == 1
                   ? found.response->dataList.first()
                   : TariffConditionalPrice{};
    };
    const TariffConditionalPrice chr5 = stored();
    ASSERT_EQ(chr5.priceType, "DISCOUNT_PERCENT");
    ASSERT_EQ(chr5.discountPercent, 5);

    conditions->onNewOrUpdateTariffConditionalPrice(chr5);
    TariffConditionalPriceView *edit = inDialog<TariffConditionalPriceView>();
    ASSERT_NE(edit, nullptr);
    QLineEdit *value = edit->valueField()->lineEdit();
    value->setFocus();
    zavo::test::ClerkTypist clerk(*window);
    clerk.key(Qt::Key_A, Qt::ControlModifier).type("150").key(Qt::Key_Tab).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(value->text(), "15,00");
    click(edit->saveButton());
    ASSERT_TRUE(noDialog());
    EXPECT_EQ(stored().discountPercent, 15);

    TariffConditionalPriceUpdate body = TariffConditionalPriceUpdate::create();
    body.conditionalPriceId = chr5.id;
    body.name = chr5.name;
    body.customerApplicationType = chr5.customerApplicationType;
    body.customerApplicationId = chr5.customerGroupId;
    body.productApplicationType = chr5.productApplicationType;
    body.priceType = "DISCOUNT_PERCENT";
    body.priceValue = 150;
    const auto refused = awaited(TariffService::updateConditionalPrice(body));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->errorCause->errorCode, "DISCOUNT_OUT_OF_RANGE");
    EXPECT_EQ(stored().discountPercent, 15);
    // The suite's other walks price with the demo's 5 %.
    body.priceValue = 5;
    body.priority = chr5.priority;
    ASSERT_TRUE(awaited(TariffService::updateConditionalPrice(body)).response);
}

TEST_F(TariffPagesWalk, AMassEditionMailsOnePrintsTwoInOrderAndReportsTheFailure)
{
    // C0002 loses its tariff contact; C0003's takes an address no mail can go to.
    const auto change = [](qint64 id, auto edit) {
        auto read = awaited(CustomerService::getCustomerById(id));
        ASSERT_TRUE(read.response);
        Customer customer = *read.response;
        for (auto &contact : *customer.contacts) {
            contact.action = "UPDATE";
            edit(contact);
        }
        const auto saved = awaited(
            CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false)));
        ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    };
    change(2, [](CustomerContact &contact) { contact.emailTariff = false; });
    change(3, [](CustomerContact &contact) { contact.email = "hugo.martin@@restaurant.fr"; });
    TariffEditionView::setPrinterPicker([](QWidget *, const QString &) {
        return QtFuture::makeReadyFuture(std::optional<QString>("Fichier A4"));
    });
    const std::size_t sentBefore = outbox().size();

    router()->go("/tariff");
    TariffDashboardPage *dashboard = page<TariffDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    click(dashboard->tiles()[2]);
    TariffEditionView *edition = inDialog<TariffEditionView>();
    ASSERT_NE(edition, nullptr);
    QSignalSpy ready(edition, &TariffEditionView::ready);
    ASSERT_TRUE(waitUntil([&] { return ready.count() == 1; }, 10s));
    ASSERT_TRUE(settled(edition->customerList()));
    EXPECT_TRUE(edition->sendByMail());
    EXPECT_EQ(edition->printOption(), PrintOption::printUnique);

    const QList<Customer> rows = edition->customerList()->getPageItems();
    ASSERT_GE(rows.size(), 3);
    for (int i = 0; i < 3; ++i)
        edition->customerList()->toggleSelection(i, true);
    EXPECT_EQ(edition->selection().size(), 3);
    EXPECT_EQ(edition->counter()->text(), "3 selected");
    click(edition->findChild<ZavoElevatedButton *>("editionChoosePrinter"));
    ASSERT_EQ(edition->printer(), std::optional<QString>("Fichier A4"));
    bothThemes("tariff_edition");

    // "See" keeps the check marks of the selection.
    click(edition->findChild<ZavoElevatedButton *>("editionSee"));
    ASSERT_TRUE(settled(edition->customerList()));
    EXPECT_EQ(edition->selection().size(), 3);
    EXPECT_TRUE(edition->customerList()->items().at(0).isSelected);

    QSignalSpy finished(edition, &TariffEditionView::runFinished);
    click(edition->editButton());
    ASSERT_TRUE(answer(true));
    QScrollArea *failures = nullptr;
    waitUntil([&] { return (failures = inLayers<QScrollArea>("editionMailFailures")) != nullptr; });
    ASSERT_NE(failures, nullptr) << "the list of the mails that failed";
    const QList<QLabel *> failureLines = failures->widget()->findChildren<QLabel *>();
    ASSERT_EQ(failureLines.size(), 1);
    EXPECT_TRUE(failureLines.first()->text().startsWith(QString::number(rows[2].id) + ": "));
    DialogHelper::close(failures);
    ASSERT_TRUE(answer(true)); // "Tariff(s) printed successfully."
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }, 15s));

    const json sent = outbox();
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back()["dataId"], rows[0].id);
    ASSERT_EQ(printer->jobs().size(), 2);
    EXPECT_TRUE(printer->jobs()[0].jobName.contains(rows[1].code)) << printer->jobs()[0].jobName.toStdString();
    EXPECT_TRUE(printer->jobs()[1].jobName.contains(rows[2].code)) << printer->jobs()[1].jobName.toStdString();
}

TEST_F(TariffPagesWalk, BulkAdditionsFillAFixedTariffByCategoryThenWithEveryProduct)
{
    TariffDetailPage *detail = openDetail(90); // PROMO, fixed prices, 4 lines
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->linesList()->totalItems(), 4);

    // By category: Add stays disabled until a category is chosen.
    click(detail->addButton());
    ASSERT_NE(inDialog<QWidget>(), nullptr);
    auto *byCategory = inLayers<ZavoElevatedButton>("tariffAddEntry2");
    ASSERT_NE(byCategory, nullptr);
    click(byCategory);
    QWidget *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = inLayers<QWidget>("tariffAddByCategory")) != nullptr; }));
    auto *add = view->findChild<ZavoElevatedButton *>("tariffAddConfirm");
    EXPECT_FALSE(add->isEnabled());
    auto *category = view->findChild<ZavoTextFormSelector *>("tariffAddCategory");
    pick(category, "FROZEN");
    ASSERT_TRUE(waitUntil([&] { return add->isEnabled(); }, 10s));
    QSignalSpy added(detail, &TariffDetailPage::lineUpdateAnswered);
    click(add);
    ASSERT_TRUE(waitUntil([&] { return added.count() == 1; }, 10s));
    EXPECT_TRUE(added.first().first().toBool());
    // The frozen tuna joins; the frozen prawns were already there.
    ASSERT_TRUE(waitUntil([&] { return detail->linesList()->totalItems() == 5; }, 10s));
    ASSERT_TRUE(settled(detail->linesList()));
    const auto tuna = awaited(TariffService::getTariffProductByProductId(90, 7));
    ASSERT_TRUE(tuna.response);
    EXPECT_EQ(tuna.response->specificType, "FIX");

    // Every product, once the question is answered.
    click(detail->addButton());
    ZavoElevatedButton *all = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (all = inLayers<ZavoElevatedButton>("tariffAddEntry1")) != nullptr; }));
    click(all);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(added.count(), 1);
    click(detail->addButton());
    ASSERT_TRUE(waitUntil([&] { return (all = inLayers<ZavoElevatedButton>("tariffAddEntry1")) != nullptr; }));
    click(all);
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([&] { return added.count() == 2; }, 15s));
    ASSERT_TRUE(waitUntil([&] { return detail->linesList()->totalItems() == 41; }, 10s));
    EXPECT_TRUE(noDialog());
}

TEST_F(TariffPagesWalk, TheTariffIsSavedAsASpreadsheetOrPreviewedAsAPdf)
{
    QStringList proposed;
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &name, const QStringList &) {
        proposed << name;
        return QtFuture::makeReadyFuture(std::optional<QString>(printed.filePath(name)));
    });
    TariffDetailPage *detail = openDetail(88);
    ASSERT_NE(detail, nullptr);
    click(detail->actionButton());
    ZavoActionMenu *menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = window->findChild<ZavoActionMenu *>()) != nullptr; }));
    menu->choose(0); // "Print"
    TariffPrintView *print = inDialog<TariffPrintView>();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->format(), "PDF");

    click(print->findChildren<QRadioButton *>().at(1)); // "Excel"
    EXPECT_EQ(print->format(), "XLSX");
    QSignalSpy done(print, &TariffPrintView::printed);
    click(print->printButton());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }, 10s));
    EXPECT_TRUE(done.first().first().toBool());
    ASSERT_TRUE(waitUntil([&] { return proposed.size() == 1; }));
    EXPECT_TRUE(proposed.first().endsWith(".xlsx")) << proposed.first().toStdString();
    EXPECT_FALSE(proposed.first().contains('/'));
    QFile sheet(printed.filePath(proposed.first()));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sheet.read(2) == "PK"); // a zipped workbook
    EXPECT_EQ(inDialog<TariffPrintView>(), print); // the dialog stays

    click(print->findChildren<QRadioButton *>().at(0)); // "Pdf"
    click(print->printButton());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 2; }, 10s));
    QWidget *preview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (preview = inLayers<QWidget>("pdfPreview")) != nullptr; }, 10s));
    EXPECT_EQ(proposed.size(), 1); // nothing written
    DialogHelper::close(preview);
    ASSERT_TRUE(waitUntil([&] { return inLayers<QWidget>("pdfPreview") == nullptr; }));
    click(print->cancelButton());
    EXPECT_TRUE(noDialog());
    EXPECT_EQ(page<TariffDetailPage>(), detail);
}

TEST_F(TariffPagesWalk, EachDashboardTileOpensItsToolWithEnterOrSpaceButNotTheKeypadEnter)
{
    router()->go("/tariff");
    TariffDashboardPage *dashboard = page<TariffDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    struct Case
    {
        int tile;
        Qt::Key key;
        std::function<bool()> opened;
    };
    const Case cases[] = {
        {0, Qt::Key_Space, [this] { return page<TariffBaseListModal>() != nullptr; }},
        {1, Qt::Key_Space, [this] { return page<TariffListModal>() != nullptr; }},
        {2, Qt::Key_Return, [this] { return inDialog<TariffEditionView>() != nullptr; }},
        {3, Qt::Key_Return, [this] { return page<TariffConditionalListModal>() != nullptr; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tile);
        ASSERT_EQ(page<TariffDashboardPage>(), dashboard);
        dashboard->tiles()[c.tile]->setFocus();
        // The keypad's Enter is not the main Enter key: nothing opens.
        QTest::keyClick(dashboard->tiles()[c.tile], Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_FALSE(c.opened());
        QTest::keyClick(dashboard->tiles()[c.tile], c.key);
        ASSERT_TRUE(c.opened());
        if (TariffEditionView *edition = inLayers<TariffEditionView>()) {
            DialogHelper::close(edition);
            ASSERT_TRUE(noDialog());
        } else {
            click(topBar()->backButton());
        }
    }
    EXPECT_EQ(page<TariffDashboardPage>(), dashboard);
}

} // namespace
} // namespace zavo::testing
