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
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/tariff_helper.h"
#include "hosted_app_fixture.h"
#include "models/app_config_file.h"
#include "pages/tariff/tariff_base_list_modal.h"
#include "pages/tariff/tariff_conditional_list_page.h"
#include "pages/tariff/tariff_dashboard_page.h"
#include "pages/tariff/tariff_detail_page.h"
#include "pages/tariff/tariff_list_modal.h"
#include "pages/tariff/tariff_page_parts.h"
#include "pages/tariff/views/tariff_conditional_price_view.h"
#include "pages/tariff/views/tariff_edition_view.h"
#include "pages/tariff/views/tariff_view.h"
#include "printing/file_printer_backend.h"
#include "services/customer/customer_service.h"
#include "services/product/product_service.h"
#include "services/settings_service.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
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

    TopBarWidget *topBar() const
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        return shell ? shell->findChild<TopBarWidget *>() : nullptr;
    }
    ModalLayer *topLayer() const { return ModalLayer::topLayer(window.get()); }
    template<class T>
    T *page()
    {
        T *found = nullptr;
        waitUntil([&] {
            QWidget *current = router() ? router()->currentShellPage() : nullptr;
            found = current ? qobject_cast<T *>(current) : nullptr;
            if (!found && current)
                found = current->findChild<T *>();
            return found != nullptr && found->isVisible();
        });
        return found;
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
    static void typeInto(ZavoTextForm *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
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
    static QString cellText(ZavoDataListBase *list, int row, int pageColumn)
    {
        auto *model = list->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).pageColumn == pageColumn)
                return model->data(model->index(row, c), Qt::DisplayRole).toString();
        return {};
    }
    json outbox()
    {
        const HttpAnswer reply = finished(
            ApiHelpers::get(url("/_Test/Outbox"), ApiHelpers::kDefaultTimeoutSeconds, false));
        return envelope(reply)["response"];
    }

    QTemporaryDir printed;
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

    // What an order for a customer of the tariff finds: the stored line priced as shown.
    const auto storedTariff = awaited(TariffService::getTariff(88));
    ASSERT_TRUE(storedTariff.response);
    EXPECT_EQ(storedTariff.response->name, "Tarif de base");
    const auto line = awaited(TariffService::getTariffProductByProductId(88, 3));
    ASSERT_TRUE(line.response);
    EXPECT_EQ(line.response->specificCoefficient, 1.2);
    const auto customer = awaited(CustomerService::getCustomerById(1));
    ASSERT_TRUE(customer.response);
    ASSERT_EQ(customer.response->tariffId, 88);
    const auto product = awaited(ProductService::getProductById(3));
    ASSERT_TRUE(product.response);
    // The page's column leaves the customer out; the stored line, with the product it
    // carries, gives the same price.
    ASSERT_TRUE(line.response->product.has_value());
    const ComputedTariff priced = TariffHelper::computeTariff({},
                                                              *line.response->product,
                                                              &*line.response,
                                                              &*storedTariff.response);
    ASSERT_TRUE(priced.grossPrice.has_value());
    EXPECT_EQ(fixedDecimal(*priced.grossPrice, decimals), typed);
    TariffPricingOptions options;
    options.customer = &*customer.response;
    EXPECT_TRUE(TariffHelper::computeTariff({},
                                            *product.response,
                                            &*line.response,
                                            &*storedTariff.response,
                                            options)
                    .grossPrice.has_value());

    // Leaving with the unsaved name asks; saving it lets the page go.
    QTest::keyClick(detail, Qt::Key_Escape); // clears the selected line
    ASSERT_TRUE(waitUntil([&] { return !detail->selectedLine().has_value(); }));
    QTest::keyClick(detail, Qt::Key_Escape);
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(page<TariffDetailPage>(), detail);
    click(detail->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !detail->hasInfoChanges() && !detail->isBusy(); }, 10s));
    EXPECT_EQ(awaited(TariffService::getTariff(88)).response->name, "Tarif de base renomme");
    QTest::keyClick(detail, Qt::Key_Escape);
    EXPECT_NE(page<TariffListModal>(), nullptr);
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

    const Product first = bases->list()->getPageItems().at(0);
    typeInto(bases->forecastField(0), "99,5");
    QTest::keyClick(bases->forecastField(0)->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(bases->pendingForecasts().size(), 1);
    EXPECT_TRUE(bases->saveButton()->isEnabled());

    bases->controller()->goToPage(2);
    ASSERT_TRUE(waitUntil([&] {
        return bases->list()->currentPage() == 2 && !bases->list()->isLoading()
               && bases->forecastField(0) != nullptr;
    }));
    const Product second = bases->list()->getPageItems().at(0);
    typeInto(bases->forecastField(0), "12,25");
    QTest::keyClick(bases->forecastField(0)->lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(bases->pendingForecasts().size(), 2);

    // Leaving with pending forecasts asks first.
    QTest::keyClick(bases, Qt::Key_Escape);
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
    QScrollArea *failures = inDialog<QScrollArea>();
    ASSERT_NE(failures, nullptr);
    ASSERT_EQ(failures->objectName(), "editionMailFailures");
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

} // namespace
} // namespace zavo::testing
