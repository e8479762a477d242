// The tariff pages against the local server, as a new user meets them: the
// dashboard and the tariff list; a coefficient line changed in the detail
// page, its computed price shown before saving and then found by pricing a
// customer of that tariff through the services; forecasts typed on two pages
// of the base tariffs saved in one batch; a conditional price created,
// changed and deleted; a discount kept within a hundred as it is typed. With
// ZAVO_SCREENSHOT_DIR set, every page and dialog is saved in both themes.
#include "tariff_pages_walk.h"

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitFor;
using zavo::test::waitUntil;

TEST_F(TariffPagesWalk, ACoefficientLineShowsItsComputedPriceBeforeSavingAndPricesTheCustomer)
{
    router()->go("/tariff");
    TariffDashboardPage *dashboard = page<TariffDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EQ(dashboard->tiles().size(), 4);
    bothThemesByToggler("tariff_dashboard");

    dashboard->tiles()[1]->setFocus();
    QTest::keyClick(dashboard->tiles()[1], Qt::Key_Return);
    TariffListModal *list = page<TariffListModal>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settled(list->list()));
    ASSERT_EQ(list->list()->getPageItems().size(), 3);
    EXPECT_EQ(list->list()->footerDisplayText(), "Showing 1 to 3 of 3 entries");
    bothThemesByToggler("tariff_list");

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
    bothThemesByToggler("tariff_form");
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
    const int row = rowOfProduct(detail->linesList(), 3);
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
    bothThemesByToggler("tariff_detail");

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
    bothThemesByToggler("tariff_base_list");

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

// A fixed tariff's prices are typed in the rows. A search sent, then a click
// in the first price and a price typed before the search answers: the price
// is stored for the product whose row it was typed in, and the product the
// search brings into that row keeps its own.
TEST_F(TariffPagesWalk, APriceTypedWhileASearchIsAnsweredIsStoredForItsOwnProduct)
{
    constexpr qint64 kPromo = 90; // fixed prices: SAUM02 2,75, CREV01 11,90...
    TariffDetailPage *detail = openDetail(kPromo);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detail->fixedField(0) != nullptr; }));
    ASSERT_EQ(detail->linesList()->getPageItems().at(0).productId, 2);

    admin("/_Test/Fault", R"({"path": "/Tariff/TariffProduct/Search", "delayMs": 400, "count": 1})");
    QLineEdit *search = detail->linesList()->searchBox()->lineEdit();
    click(search);
    QTest::keyClicks(search, "CREV", Qt::NoModifier, 20);
    QTest::keyClick(search, Qt::Key_Return);
    QLineEdit *price = detail->fixedField(0)->lineEdit();
    click(price);
    price->selectAll();
    QSignalSpy saved(detail, &TariffDetailPage::inlineSaveAnswered);
    QTest::keyClicks(price, "3,1", Qt::NoModifier, 20);
    ASSERT_TRUE(waitUntil([&] {
        const QList<TariffProduct> shown = detail->linesList()->getPageItems();
        return !detail->linesList()->isLoading() && shown.size() == 1 && shown[0].productId == 11;
    }, 10s));
    ASSERT_TRUE(waitUntil([&] { return saved.count() == 1; }, 10s));
    EXPECT_EQ(saved.first().first().toLongLong(), 2) << "saved for another product";

    const QMap<qint64, TariffProduct> stored = storedLines(kPromo);
    EXPECT_EQ(stored.value(2).fixedTariff, 3.1);
    EXPECT_EQ(stored.value(11).fixedTariff, 11.9);
    EXPECT_EQ(detail->fixedField(0)->text(), "11,90");
}

// A line's specific rate typed in the panel, then a search that shows other
// rows: the back arrow still asks, "no" keeps the page and the rate, "yes"
// leaves, and the line keeps its stored rate.
TEST_F(TariffPagesWalk, ASpecificRateTypedThenSearchedAwayStillAsksBeforeTheBackArrowLeaves)
{
    constexpr qint64 kBase = 88; // with a coefficient line of CABI01
    TariffDetailPage *detail = openDetail(kBase);
    ASSERT_NE(detail, nullptr);
    const QList<TariffProduct> lines = detail->linesList()->getPageItems();
    const int row = rowOfProduct(detail->linesList(), 3);
    ASSERT_GE(row, 0);
    const std::optional<double> coefficient = lines[row].specificCoefficient;
    ASSERT_TRUE(coefficient.has_value());
    clickRow(detail->linesList(), row);
    ASSERT_TRUE(waitUntil([&] { return detail->selectedLine().has_value(); }));
    typeInto(detail->specificValueField(), "1,3");
    QLineEdit *search = detail->linesList()->searchBox()->lineEdit();
    click(search);
    QTest::keyClicks(search, "SAUM", Qt::NoModifier, 20);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] {
        const QList<TariffProduct> shown = detail->linesList()->getPageItems();
        return !detail->linesList()->isLoading() && shown.size() == 1 && shown[0].productId == 1;
    }, 10s));

    click(topBar()->backButton());
    ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 5s)) << "left without a question";
    ASSERT_TRUE(answer(false));
    EXPECT_EQ(page<TariffDetailPage>(), detail);
    EXPECT_TRUE(detail->specificValueField()->text().startsWith("1,3"));
    click(topBar()->backButton());
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([this] { return page<TariffListModal>() != nullptr; }, 5s));

    EXPECT_EQ(storedLines(kBase).value(3).specificCoefficient, coefficient);
}

TEST_F(TariffPagesWalk, AConditionalPriceIsCreatedChangedAndDeleted)
{
    router()->go("/tariff/conditional");
    TariffConditionalListModal *conditions = page<TariffConditionalListModal>();
    ASSERT_NE(conditions, nullptr);
    ASSERT_TRUE(settled(conditions->list()));
    const int before = conditions->list()->totalItems();
    ASSERT_GT(before, 0);
    bothThemesByToggler("tariff_conditional_list");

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
    bothThemesByToggler("tariff_conditional_form");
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

    const TariffConditionalPriceFilter filter = conditionalPricesFound("WALK-1");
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
// The session ends as a conditional price is saved: the expiry is told, the
// form goes with the session it belonged to, and the sign-in page shows bare,
// where the user signs in again by the keys; nothing was stored.
TEST_F(TariffPagesWalk, ASessionEndingAsAFormSavesLeavesTheSignInPageFreeToSignInAgain)
{
    router()->go("/tariff/conditional");
    TariffConditionalListModal *conditions = page<TariffConditionalListModal>();
    ASSERT_NE(conditions, nullptr);
    ASSERT_TRUE(settled(conditions->list()));
    click(conditions->addButton());
    TariffConditionalPriceView *form = inDialog<TariffConditionalPriceView>();
    ASSERT_NE(form, nullptr);
    typeInto(form->codeField(), "EXPIRED-1");
    typeInto(form->nameField(), "Prix expire");
    form->setType(QStringLiteral("BASE"));
    form->setPriceType(QStringLiteral("FIX"));
    typeInto(form->valueField(), "9");
    form->setCustomerType(QStringLiteral("ALL"));
    form->setProductType(QStringLiteral("ALL"));
    admin("/_Test/Fault",
          R"({"path": "/Tariff/ConditionalPrice/New", "status": 401, "count": 1, "body": "{\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\"TOKEN_INVALID\",\"errorMessage\":\"Token expired.\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}}"})");
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([this] {
        ModalLayer *top = topLayer();
        if (top)
            for (QLabel *label : top->findChildren<QLabel *>())
                if (label->text() == tx("Token expired, returning to the login page.",
                                        "Token expiré, retour à la page de connexion."))
                    return true;
        return false;
    }, 10s));
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/login"; }, 10s));
    EXPECT_TRUE(noDialog()) << "a dialog of the ended session covers the sign-in page";

    LoginPage *signIn = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        signIn = qobject_cast<LoginPage *>(router()->currentPage());
        return signIn && !signIn->isStartUpRunning()
               && signIn->folderPart() == LoginPage::FolderPart::signInForm;
    }, 10s));
    typeInto(signIn->form()->loginField(), "admin");
    typeInto(signIn->form()->passwordField(), "admin");
    QTest::keyClick(signIn->form()->passwordField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }, 10s))
        << router()->location().toStdString();
    EXPECT_FALSE(AppConfig::token().isEmpty());

    const auto stored = awaited(TariffService::getConditionalPrices(conditionalPricesFound("EXPIRED-1")));
    ASSERT_TRUE(stored.response);
    EXPECT_TRUE(stored.response->dataList.isEmpty());
}

TEST_F(TariffPagesWalk, ADiscountPercentageStaysWithinAHundredAsTyped)
{
    router()->go("/tariff/conditional");
    TariffConditionalListModal *conditions = page<TariffConditionalListModal>();
    ASSERT_NE(conditions, nullptr);
    ASSERT_TRUE(settled(conditions->list()));
    const auto stored = [] {
        const auto found = awaited(TariffService::getConditionalPrices(conditionalPricesFound("CHR-5")));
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

// Cost units that cannot be read are told under the unit, not asked for as
// if there were some to choose, and ticking the fees again reads them.
TEST_F(TariffPagesWalk, CostUnitsThatCannotBeReadAreToldAndReadAgain)
{
    const auto keep = keepToastsUp();
    router()->go("/tariff/list");
    TariffListModal *list = page<TariffListModal>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settled(list->list()));
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/ValueList/GetListByCode", failure);
        dismissToasts();
        click(list->addButton());
        TariffView *form = inDialog<TariffView>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !toasts(ToastKind::error).isEmpty(); }, 10s));
        click(form->feesBox());
        click(form->addButton());
        EXPECT_EQ(form->unitField()->errorText().toStdString(), "The cost units could not be read.");
        EXPECT_TRUE(form->units().isEmpty());

        deleteFaults();
        click(form->feesBox());
        click(form->feesBox());
        ASSERT_TRUE(waitUntil([&] { return !form->units().isEmpty(); }, 10s));
        EXPECT_EQ(form->unitField()->errorText().toStdString(), "");
        click(form->feesBox());
        closeTopDialog();
        if (!noDialog())
            ASSERT_TRUE(answer(true));
        ASSERT_TRUE(noDialog());
    }
}

} // namespace
} // namespace zavo::testing
