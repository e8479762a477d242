// The cost referential's pages against the local server, as the office works
// them: the dashboard's tile and the list of demo costs; a sales fee per box
// with its franco, scoped to one customer and to everybody, reopened with its
// saved scopes and its history, then carried by a new order of that customer
// and named with its franco when the order is left; one save removing a saved
// scope and adding a family; a new cost switched to a charge; and the saves and deletions that
// fail, which keep the form and the server as they were.
//
// With ZAVO_SCREENSHOT_DIR set, every page and dialog is saved in both themes.
#include "../ui/text_walk.h"
#include "audit_rows_shown.h"
#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_toggle_header.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "hosted_app_fixture.h"
#include "l10n/db_translation_service.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/locale_provider.h"
#include "pages/cost/cost_dashboard_page.h"
#include "pages/cost/cost_list_modal.h"
#include "pages/cost/views/cost_details_tab.h"
#include "pages/cost/views/cost_scopes_tab.h"
#include "pages/cost/views/cost_view.h"
#include "pages/document_editor/quit/document_quit_content.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/product_view/sale_product_view.h"
#include "pages/sale/sale_detail_view/sale_detail_page.h"
#include "pages/sale/sale_new_view.h"
#include "recording_client.h"
#include "services/accounting/cost_service.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kRetailFamily = 17;

struct CostFault
{
    const char *name;
    QByteArray rest; // the fault's body after its path
    bool timeOut;
    bool endsSession;
};

QByteArray costErrorBody(const char *code, const char *message)
{
    return QByteArray(R"({\"response\":null,\"information\":null,\"error\":{\"error\":{\"errorCode\":\")") + code
           + R"(\",\"errorMessage\":\")" + message
           + R"(\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorCause\":{\"errorCode\":\")" + code
           + R"(\",\"errorMessage\":\")" + message
           + R"(\",\"errorDescription\":\"\",\"errorDebugMessage\":\"\"},\"errorDebugMessage\":\"\"}})";
}

QList<CostFault> costFaults()
{
    return {
        {"refusal", R"("status": 409, "body": ")" + costErrorBody("ALREADY_EXISTS", "Refused.") + R"(")", false, false},
        {"time-out", R"("delayMs": 3000, "status": 503)", true, false},
        {"server error", R"("status": 500)", false, false},
        {"expired session", R"("status": 401, "body": ")" + costErrorBody("TOKEN_INVALID", "Token expired.") + R"(")",
         false, true},
    };
}

class CostPagesWalk : public SignedInShellTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped()) {
            ApiHelpers::setTimeoutScale(1.0);
            deleteFaults();
            if (ZavoTheme::isDark() && topBar())
                click(topBar()->themeToggler());
        }
        SignedInShellTest::TearDown();
    }

    void expectOneMessage(const QList<ZavoToast *> &before, int dialogsBefore)
    {
        EXPECT_TRUE(waitUntil([&] { return messagesSince(before, dialogsBefore) >= 1; }, 10s));
        zavo::test::processEventsFor(300ms);
        EXPECT_EQ(messagesSince(before, dialogsBefore), 1);
    }
    void arm(const CostFault &fault, const QString &path)
    {
        admin("/_Test/Fault", "{\"path\": \"" + path.toUtf8() + "\", " + fault.rest + "}");
        if (fault.timeOut)
            ApiHelpers::setTimeoutScale(0.02);
    }

    // Saves `form` once under each fault: one message each time and the form
    // left open; `prepare` runs before each save, `kept` checks the form and
    // the server after it. The expired session ends the round.
    void saveUnderEachFault(CostView *form,
                            const char *path,
                            const std::function<void(const CostFault &)> &prepare,
                            const std::function<void(const CostFault &)> &kept)
    {
        for (const CostFault &fault : costFaults()) {
            SCOPED_TRACE(fault.name);
            if (prepare)
                prepare(fault);
            arm(fault, QString::fromLatin1(path));
            const QList<ZavoToast *> before = toasts();
            const int dialogs = dialogCount();
            click(form->saveButton());
            expectOneMessage(before, dialogs);
            ASSERT_TRUE(waitUntil([&] { return !form->isSaving(); }, 10s));
            ApiHelpers::setTimeoutScale(1.0);
            if (fault.timeOut)
                zavo::test::processEventsFor(3200ms); // the late answer changes nothing either
            deleteFaults();
            if (fault.endsSession)
                return;
            ASSERT_EQ(window->findChild<CostView *>(), form) << "the form stays open";
            kept(fault);
        }
    }

    CostListModal *openList()
    {
        router()->go("/cost/list");
        CostListModal *list = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            list = current<CostListModal>();
            return list && !list->list()->isLoading() && !list->list()->items().isEmpty();
        }, 10s));
        return list;
    }
    static std::optional<Cost> rowOf(CostListModal *list, const QString &code)
    {
        for (const auto &item : list->list()->items())
            if (item.item.code == code)
                return item.item;
        return std::nullopt;
    }
    CostView *openForm(CostListModal *list, const std::optional<Cost> &cost)
    {
        if (cost)
            list->openEditor(cost);
        else
            click(list->addButton());
        CostView *form = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            form = dialog<CostView>();
            return form && form->scopes()->rowsLoaded() && !form->details()->units().isEmpty();
        }, 10s));
        return form;
    }
    static void showScopes(CostView *form)
    {
        ZavoToggleHeader *tabs = form->tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center().toPoint());
        ASSERT_EQ(form->currentTab(), CostView::scopesTabName());
    }
    // Chooses the row of the list in the picker on top whose record `matches`.
    template<class T>
    void chooseInPicker(const std::function<bool(const T &)> &matches)
    {
        ZavoDataList<T> *list = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            list = topLayer() ? topLayer()->findChild<ZavoDataList<T> *>() : nullptr;
            return list && !list->isLoading() && !list->items().isEmpty();
        }, 10s));
        int row = -1;
        for (int i = 0; i < list->items().size(); ++i)
            if (matches(list->items().at(i).item))
                row = i;
        ASSERT_GE(row, 0);
        ASSERT_TRUE(list->keyboardSelect(row));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    static CostCreate feeBody(const QString &code, QList<CostScopeUpdate> scopes)
    {
        CostCreate body;
        body.code = code;
        body.name = QStringLiteral("Frais de test");
        body.costType = QStringLiteral("FEE");
        body.costScope = QStringLiteral("SALE");
        body.costMethod = QStringLiteral("UNIT");
        body.unitId = 9101;
        body.value = 0.035;
        body.waiverThreshold = 300;
        body.scopes = std::move(scopes);
        return body;
    }
    static Cost created(const CostCreate &body)
    {
        const auto answer = awaited(CostService::createCost(body));
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(Cost{});
    }
    static std::optional<Cost> stored(const Cost &cost)
    {
        return awaited(CostService::getCost(costKeyOf(cost))).response;
    }
    // The stored cost of that code, from the whole referential.
    static std::optional<Cost> storedWithCode(const QString &code)
    {
        const auto all = awaited(CostService::getCosts(CostFilter{})).response;
        for (const Cost &cost : all ? all->dataList : QList<Cost>())
            if (cost.code == code)
                return cost;
        return std::nullopt;
    }

    // A new order of the customer `customerCode`, made from the new-order
    // dialog, opened in its editor.
    SaleDetailPage *newOrderOf(const QString &customerCode)
    {
        SaleFunctionHelper::newOrder(router()->currentPage(), OrderStatusEnum::ordered);
        EXPECT_TRUE(waitUntil([this] { return dialog<SaleNewView>() != nullptr; }, 10s));
        chooseInPicker<Customer>([&](const Customer &c) { return c.code == customerCode; });
        SaleDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = window->findChild<SaleDetailPage *>();
            return page && !page->isLoading() && dialogCount() == 0;
        }, 10s));
        return page;
    }
    // Types a line of `boxes` boxes of `productCode` in the editor's lines and saves it with F10.
    void typeLine(SaleDetailPage *page, const QString &productCode, const QString &boxes)
    {
        const auto key = [](int code) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(code));
            QApplication::processEvents();
        };
        const auto focusIn = [](QWidget *field) {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == field || field->isAncestorOf(focus));
        };
        page->setFocus();
        key(Qt::Key_F6);
        SaleProductView *lines = page->productView();
        SaleLinePanel *panel = lines->panel();
        ASSERT_TRUE(waitUntil([&] { return focusIn(panel->codeInput()); }, 5s));
        QTest::keyClicks(QApplication::focusWidget(), productCode);
        key(Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return lines->editor() != nullptr; }, 10s));
        ASSERT_TRUE(waitUntil([&] { return focusIn(panel->inputOf(SaleLinePanelInput::label1)); }, 5s));
        for (int i = 0; i < 8 && !focusIn(panel->boxInput()); ++i) {
            key(Qt::Key_Return);
            QTest::qWait(50);
        }
        ASSERT_TRUE(focusIn(panel->boxInput()));
        QTest::keyClicks(QApplication::focusWidget(), boxes);
        key(Qt::Key_Return);
        key(Qt::Key_F10);
        ASSERT_TRUE(waitUntil([&] { return !lines->isSaving() && lines->editor() == nullptr; }, 10s));
        ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }, 10s));
    }
    // Escape on the editor; the warnings of the quit dialog it opens.
    QStringList quitWarnings(SaleDetailPage *page)
    {
        page->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        DocumentQuitContent *content = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (content = dialog<DocumentQuitContent>()) != nullptr; }, 10s));
        return content ? content->warningLines() : QStringList();
    }
};

TEST_F(CostPagesWalk, TheDashboardTileOpensTheListOfDemoCostsAndEscapeComesBack)
{
    router()->go("/cost");
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/cost/dashboard"; }));
    CostDashboardPage *dashboard = page<CostDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->listTile()->title(), tx("List", "Liste"));
    screenshots("cost_dashboard");
    dashboard->listTile()->run();
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/cost/list"; }));
    CostListModal *list = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        list = current<CostListModal>();
        return list && list->list()->items().size() >= 8;
    }, 10s));
    const auto storage = rowOf(list, "STOCKAGE");
    ASSERT_TRUE(storage);
    EXPECT_EQ(CostListModal::rowTexts(*storage),
              (QStringList{"STOCKAGE", "Stockage en chambre froide", "Charge", tx("Arrival", "Achat"), "Total",
                           "Volume", "2.50000"}));
    const auto delivery = rowOf(list, "LIV");
    ASSERT_TRUE(delivery);
    EXPECT_EQ(CostListModal::rowTexts(*delivery).at(5), "") << "a cost without unit shows an empty cell";
    EXPECT_EQ(CostListModal::rowTexts(*delivery).at(6), "15.00000");
    screenshots("cost_list");
    list->list()->focusTable();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/cost/dashboard"; }));
}

TEST_F(CostPagesWalk, AFeePerBoxWithItsFrancoIsScopedSavedAndReopenedWithItsHistory)
{
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    CostView *form = openForm(list, std::nullopt);
    ASSERT_NE(form, nullptr);
    CostDetailsTab *details = form->details();
    EXPECT_EQ(form->currentTab(), CostView::detailsTabName());
    EXPECT_EQ(details->costType(), "FEE");
    EXPECT_EQ(details->costScope(), "SALE");
    EXPECT_EQ(details->costMethod(), "UNIT");
    EXPECT_FALSE(details->valueField()->isEnabled()) << "no unit chosen yet";
    EXPECT_EQ(details->valueField()->label(), tx("Value ", "Valeur "));

    // Add from the scopes tab with nothing typed: back to the details and their messages.
    showScopes(form);
    click(form->saveButton());
    EXPECT_EQ(form->currentTab(), CostView::detailsTabName());
    EXPECT_TRUE(details->codeField()->hasError());
    EXPECT_TRUE(details->nameField()->hasError());
    EXPECT_TRUE(details->unitError()->isVisible());

    typeInto(details->codeField(), "trb");
    EXPECT_EQ(details->codeField()->text(), "TRB");
    typeInto(details->nameField(), "Transport par caisse");
    details->chooseUnit("B");
    EXPECT_TRUE(details->valueField()->isEnabled());
    EXPECT_EQ(details->valueField()->label(), tx("Value in $ per box", "Valeur en € par colis"));
    typeInto(details->valueField(), "0.5");
    typeInto(details->waiverField(), "400");
    pick(details->vatField(), "NORMAL");
    pick(details->accountField(), "707200");
    screenshots("cost_form_details");

    showScopes(form);
    CostScopesTab *scopes = form->scopes();
    EXPECT_EQ(scopes->allButton()->text(), tx("Apply to all customers", "Appliquer à tous les clients"));
    click(scopes->partnerButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() && topLayer()->findChild<ZavoDataList<Customer> *>(); }, 10s));
    screenshots("cost_customer_picker");
    chooseInPicker<Customer>([](const Customer &c) { return c.code == "C0002"; });
    ASSERT_TRUE(waitUntil([&] { return dialog<CostView>() == form; }, 10s)) << "the picker closes";
    click(scopes->allButton());
    click(scopes->allButton());
    ASSERT_EQ(scopes->rowButtons().size(), 2) << "everybody once";
    EXPECT_EQ(scopes->rowButtons().at(0)->objectName(), "costScopePending");
    EXPECT_EQ(scopes->rowButtons().at(1)->text(), tx("ALL CUSTOMERS", "TOUS LES CLIENTS"));
    click(scopes->familyButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() && topLayer()->findChild<ZavoDataList<ValueItem> *>(); }, 10s));
    screenshots("cost_family_picker");
    closeTopDialog();
    screenshots("cost_form_scopes");

    const auto body = form->createBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->value, 0.5);
    EXPECT_EQ(body->waiverThreshold, 400.0);
    EXPECT_EQ(body->vatApplianceId, 87);
    EXPECT_EQ(body->scopes,
              (QList<CostScopeUpdate>{{2, "C", "CREATE"}, {0, "*", "CREATE"}}));
    const qint64 listedBefore = list->list()->totalCount();
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
    ASSERT_TRUE(waitUntil([&] {
        return !list->list()->isLoading() && list->list()->totalCount() == listedBefore + 1;
    }, 10s)) << "the list reloads";
    // Its row may be on a later page once other walks of the folder added costs.
    const std::optional<Cost> newFee = storedWithCode("TRB");
    ASSERT_TRUE(newFee);
    const Cost fee = *newFee;
    EXPECT_EQ(CostListModal::rowTexts(fee).at(6), "0.50000");

    form = openForm(list, fee);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->details()->codeField()->isEnabled()) << "the code is set once";
    showScopes(form);
    ASSERT_EQ(form->scopes()->rowButtons().size(), 2);
    for (QPushButton *button : form->scopes()->rowButtons())
        EXPECT_EQ(button->objectName(), "costScopeSaved") << "saved rows are blue";
    EXPECT_EQ(form->scopes()->rowButtons().at(0)->toolTip(), tx("Customer: ", "Client : ") + "Epicerie du Marche");
    screenshots("cost_form_saved_scopes");
    // The history in each language: its unit and its VAT regime by their
    // names, not by the ids filed; its codes and its flag by the words of the form.
    const QLocale started = QLocale();
    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "fr" : "en");
        app()->context().locale().setLocale(french
                                                ? QLocale(QLocale::French, QLocale::France)
                                                : QLocale(QLocale::English, QLocale::UnitedStates));
        click(form->historyButton());
        AuditView *history = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                history = dialog<AuditView>();
                return history && !history->isLoading() && !history->entries().isEmpty();
            },
            10s));
        EXPECT_EQ(history->filter().tables, (std::optional<QList<QString>>{{"cos_sales_fee_unit"}}));
        const AuditTableChange &creation = history->entries().last().tables.first();
        EXPECT_EQ(creation.tableName, "cos_sales_fee_unit");
        EXPECT_EQ(creation.entityId, fee.id);
        const DbTranslationService names = DbTranslationService::of(history);
        EXPECT_EQ(names.getTableName("cos_sales_fee_unit"),
                  tx("Sales fees per unit", "Frais de vente unitaires"));
        EXPECT_EQ(names.get("cos_sales_fee_unit", "waiverThreshold"),
                  tx("Minimum amount (free of charge)", "Montant minimum (franco)"));
        const QMultiHash<QString, QString> rows = auditRowsShown(history);
        const auto shown = [&](const char *column) {
            return rows.values(names.get("cos_sales_fee_unit", column));
        };
        EXPECT_EQ(shown("unitId"), QStringList{tx("Box", "Colis")});
        EXPECT_EQ(shown("vatApplianceId"), QStringList{tx("Standard rate", "Taux normal")});
        EXPECT_EQ(shown("costType"), QStringList{tx("Fee", "Frais")});
        EXPECT_EQ(shown("costScope"), QStringList{tx("Sale", "Vente")});
        EXPECT_EQ(shown("costMethod"), QStringList{tx("Unit", "Unitaire")});
        EXPECT_EQ(shown("actif"), QStringList{tx("Yes", "Oui")});
        screenshots(french ? "cost_history_fr" : "cost_history_en");
        closeTopDialog();
    }
    app()->context().locale().setLocale(started);
    closeTopDialog();

    // A new order of that customer, under the franco: the fee is on it and
    // leaving it names the fee with its franco, in each theme.
    SaleDetailPage *order = newOrderOf("C0002");
    ASSERT_NE(order, nullptr);
    const SaleHeader opened = *order->provider().object();
    ASSERT_TRUE(opened.unitCosts.has_value());
    ASSERT_EQ(opened.unitCosts->size(), 1) << "the fee of that customer and of everybody, taken once";
    EXPECT_EQ(opened.unitCosts->at(0).code, "TRB");
    EXPECT_EQ(opened.unitCosts->at(0).costValue, 0.5);
    typeLine(order, "CABI01", "2");
    const SaleHeader saved = *awaited(SaleService::getSale(opened.id)).response;
    ASSERT_LT(saved.totalAmountLines.value_or(0), 400.0);
    FeeWaiverWarning expected;
    expected.name = QStringLiteral("Transport par caisse");
    expected.billedAmount = 1.0; // 2 boxes at 0.50
    expected.waiverThreshold = 400.0;
    for (const bool dark : {false, true}) {
        if (dark)
            click(topBar()->themeToggler());
        EXPECT_EQ(quitWarnings(order), QStringList{DocumentQuitContent::warningText(expected)});
        screenshot(dark ? "cost_fee_order_quit_dark.png" : "cost_fee_order_quit_light.png", 600);
        closeTopDialog();
    }
}

// Each toggle of a new cost shows both of its choices, the one not chosen as
// readable as the chosen one, in each theme and language; a type that hides
// the franco leaves the form as high as it was.
TEST_F(CostPagesWalk, EveryToggleShowsBothChoicesReadablyAndTheFormKeepsItsHeight)
{
    const QStringList codes{"FEE", "CHARGE", "ARRIVAL", "SALE", "UNIT", "TOTAL"};
    for (const QLocale &locale : {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English)}) {
        SCOPED_TRACE(locale.name().toStdString());
        app()->context().locale().setLocale(locale);
        CostListModal *list = openList();
        ASSERT_NE(list, nullptr);
        CostView *form = openForm(list, std::nullopt);
        ASSERT_NE(form, nullptr);
        CostDetailsTab *details = form->details();
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(dark ? "dark" : "light");
            if (dark)
                click(topBar()->themeToggler());
            QTest::qWait(200);
            const QList<ShownText> shown = shownTexts(window.get());
            for (const QString &code : codes) {
                const auto found = std::find_if(shown.cbegin(), shown.cend(), [&](const ShownText &text) {
                    return text.where.endsWith("#costToggle_" + code);
                });
                ASSERT_NE(found, shown.cend()) << code.toStdString() << " is not shown";
                EXPECT_GE(found->contrast, 4.5) << describe(*found).toStdString();
            }
            screenshot(QStringLiteral("cost_form_toggles_%1_%2.png")
                           .arg(locale.language() == QLocale::French ? "fr" : "en", dark ? "dark" : "light"));
            if (dark)
                click(topBar()->themeToggler());
        }
        const int height = form->height();
        click(details->typeToggle()->button("CHARGE"));
        QTest::qWait(100);
        EXPECT_FALSE(details->waiverField()->isVisible());
        EXPECT_EQ(form->height(), height) << "hiding the franco moves the form";
        click(details->typeToggle()->button("FEE"));
        QTest::qWait(100);
        EXPECT_EQ(form->height(), height);
        closeTopDialog();
    }
    app()->context().locale().setLocale(QLocale(QLocale::French, QLocale::France));
}

// The arrival side: the scope buttons and rows name suppliers, the supplier
// picker adds one supplier, and the stored row carries that supplier.
TEST_F(CostPagesWalk, AnArrivalChargeIsScopedToOneSupplier)
{
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    CostView *form = openForm(list, std::nullopt);
    ASSERT_NE(form, nullptr);
    CostDetailsTab *details = form->details();
    click(details->typeToggle()->button("CHARGE"));
    click(details->scopeToggle()->button("ARRIVAL"));
    click(details->methodToggle()->button("TOTAL"));
    typeInto(details->codeField(), "MAREE/T");
    typeInto(details->nameField(), "Transport de criée");
    details->chooseUnit("W");
    EXPECT_EQ(details->valueField()->label(), tx("Value in $ distributed per Kg", "Valeur en € répartie par Kg"));
    typeInto(details->valueField(), "0.12");
    showScopes(form);
    CostScopesTab *scopes = form->scopes();
    EXPECT_EQ(scopes->allButton()->text(), tx("Apply to all suppliers", "Appliquer à tous les fournisseurs"));
    EXPECT_EQ(scopes->familyButton()->text(), tx("Apply to a suppliers family", "Appliquer à une famille fournisseurs"));
    click(scopes->partnerButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() && topLayer()->findChild<ZavoDataList<Supplier> *>(); }, 10s));
    screenshots("cost_supplier_picker");
    chooseInPicker<Supplier>([](const Supplier &s) { return s.code == "F0001"; });
    ASSERT_TRUE(waitUntil([&] { return dialog<CostView>() == form; }, 10s)) << "the picker closes";
    ASSERT_EQ(scopes->rowButtons().size(), 1);
    EXPECT_EQ(scopes->rowButtons().at(0)->toolTip(), tx("Supplier: ", "Fournisseur : ") + "Criée de Lorient");
    ASSERT_EQ(scopes->edits().pending().size(), 1);
    EXPECT_EQ(scopes->edits().pending().at(0).scopeTo, "S");
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
    const auto charge = storedWithCode("MAREE/T");
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->costScope, "ARRIVAL");
    EXPECT_EQ(charge->costMethod, "TOTAL");
    const auto full = stored(*charge);
    ASSERT_TRUE(full && full->scopes);
    ASSERT_EQ(full->scopes->size(), 1);
    EXPECT_EQ(full->scopes->at(0).scopeTo, "S");
    ASSERT_TRUE(full->scopes->at(0).supplier.has_value());
    EXPECT_EQ(full->scopes->at(0).supplier->code, "F0001");
}

TEST_F(CostPagesWalk, OneSaveRemovesASavedScopeAndAddsAFamily)
{
    const Cost cost = created(feeBody("FAM", {{3, "C", "CREATE"}}));
    // Scoped to the retail family, the fee would land on the orders other walks make.
    const auto removed = qScopeGuard([&cost] { awaited(CostService::deleteCost(costKeyOf(cost))); });
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    CostView *form = openForm(list, cost);
    ASSERT_NE(form, nullptr);
    showScopes(form);
    CostScopesTab *scopes = form->scopes();
    ASSERT_EQ(scopes->rowButtons().size(), 1);
    const qint64 rowId = scopes->edits().rows().at(0).id;
    ASSERT_NE(rowId, 0);
    click(scopes->rowButtons().at(0));
    click(scopes->familyButton());
    chooseInPicker<ValueItem>([](const ValueItem &family) { return family.id == kRetailFamily; });
    ASSERT_TRUE(waitUntil([&] { return dialog<CostView>() == form; }, 10s));
    ASSERT_EQ(scopes->rowButtons().size(), 1);
    EXPECT_EQ(scopes->rowButtons().at(0)->toolTip(), tx("Family: ", "Famille : ") + "Détail");
    EXPECT_EQ(scopes->edits().pending(),
              (QList<CostScopeUpdate>{{rowId, "C", "DELETE"}, {kRetailFamily, "F", "CREATE"}}));
    RecordingClient sent;
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
    const QList<RecordedRequest> updates = sent.to(QStringLiteral("/Cost/Update"));
    ASSERT_EQ(updates.size(), 1) << "one save";
    EXPECT_EQ(updates.first().verb, "PUT");
    EXPECT_EQ(updates.first().json().value("scopes").toArray(),
              (QJsonArray{QJsonObject{{"scopeId", rowId}, {"scopeTo", "C"}, {"action", "DELETE"}},
                          QJsonObject{{"scopeId", kRetailFamily}, {"scopeTo", "F"}, {"action", "CREATE"}}}));
    const auto after = stored(cost);
    ASSERT_TRUE(after && after->scopes);
    ASSERT_EQ(after->scopes->size(), 1);
    EXPECT_EQ(after->scopes->at(0).thirdPartyFamilyId, kRetailFamily);
    EXPECT_EQ(after->value, 0.035) << "an untouched value is saved as it was";
}

TEST_F(CostPagesWalk, ANewCostSwitchedToAChargeSendsNoVatAccountOrFranco)
{
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    CostView *form = openForm(list, std::nullopt);
    ASSERT_NE(form, nullptr);
    CostDetailsTab *details = form->details();
    pick(details->vatField(), "NORMAL");
    pick(details->accountField(), "707200");
    typeInto(details->waiverField(), "250");
    click(details->typeToggle()->button("CHARGE"));
    EXPECT_EQ(details->costType(), "CHARGE");
    EXPECT_TRUE(waitUntil([&] { return details->vatField()->codeText().isEmpty(); }));
    EXPECT_FALSE(details->vatField()->isFieldEnabled());
    EXPECT_FALSE(details->accountField()->isFieldEnabled());
    EXPECT_TRUE(details->accountField()->codeText().isEmpty());
    EXPECT_FALSE(details->waiverField()->isVisible());
    typeInto(details->codeField(), "PREP");
    typeInto(details->nameField(), "Préparation");
    details->chooseUnit("%");
    EXPECT_EQ(details->valueField()->label(), tx("Value in % of ex tax amount", "Valeur en % sur montant HT"));
    const auto body = form->createBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->vatApplianceId, std::nullopt);
    EXPECT_EQ(body->accountingNumberId, std::nullopt);
    EXPECT_EQ(body->waiverThreshold, std::nullopt);
    EXPECT_EQ(body->value, 0.0) << "an empty value counts as 0";
    {
        RecordingClient sent;
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
        const QList<RecordedRequest> creations = sent.to(QStringLiteral("/Cost/New"));
        ASSERT_EQ(creations.size(), 1);
        const QJsonObject json = creations.first().json();
        for (const char *key : {"vatApplianceId", "accountingNumberId", "waiverThreshold"})
            EXPECT_TRUE(json.contains(key) && json.value(key).isNull()) << key;
        EXPECT_EQ(json.value("costType").toString(), "CHARGE");
    }
    const auto charge = storedWithCode("PREP");
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->costType, "CHARGE");
    EXPECT_EQ(charge->vatApplianceId, std::nullopt);
    EXPECT_EQ(charge->waiverThreshold, std::nullopt);

    // An existing cost's toggles show its values and ignore presses.
    form = openForm(list, rowOf(list, "EMB"));
    ASSERT_NE(form, nullptr);
    click(form->details()->typeToggle()->button("FEE"));
    EXPECT_EQ(form->details()->costType(), "CHARGE");
    EXPECT_TRUE(form->details()->typeToggle()->button("CHARGE")->isChecked());
}

// A scope added or removed waits for the save outside every field: Escape
// asks before dropping it, "no" keeps the form with its change, "yes" drops
// it and the stored cost keeps its scopes.
TEST_F(CostPagesWalk, EscapeAsksBeforeDroppingAScopeChangeNotYetSaved)
{
    struct ScopeChange
    {
        const char *what;
        QString code;
        QList<CostScopeUpdate> stored;
        std::function<void(CostScopesTab *)> make;
    };
    const QList<ScopeChange> changes = {
        {"everybody added", "FEA", {}, [](CostScopesTab *scopes) { click(scopes->allButton()); }},
        {"a saved scope removed", "FER", {{3, "C", "CREATE"}},
         [](CostScopesTab *scopes) { click(scopes->rowButtons().at(0)); }},
    };
    const auto question = [this]() -> QString {
        QStringList texts;
        if (ModalLayer *layer = topLayer())
            for (QLabel *label : layer->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char('|'));
    };
    for (const ScopeChange &change : changes) {
        SCOPED_TRACE(change.what);
        const Cost cost = created(feeBody(change.code, change.stored));
        CostListModal *list = openList();
        ASSERT_NE(list, nullptr);
        QPointer<CostView> form = openForm(list, cost);
        ASSERT_NE(form, nullptr);
        showScopes(form);
        const int layers = dialogCount();
        change.make(form->scopes());
        ASSERT_EQ(form->scopes()->edits().pending().size(), 1);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == layers + 1; }, 5s)) << "no question";
        EXPECT_TRUE(question().contains(tx("Quit without saving ?", "Quitter sans sauvegarder ?")))
            << question().toStdString();
        click(topLayer()->findChild<QAbstractButton *>("zavoDialogTextButton"));
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == layers; }, 5s));
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(dialog<CostView>(), form.data());
        EXPECT_EQ(form->scopes()->edits().pending().size(), 1) << "the change is kept";

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return dialogCount() == layers + 1; }, 5s));
        click(topLayer()->findChild<QAbstractButton *>("zavoDialogFilledButton"));
        ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
        const auto kept = stored(cost);
        ASSERT_TRUE(kept && kept->scopes);
        EXPECT_EQ(kept->scopes->size(), change.stored.size()) << "nothing saved";
    }
}

TEST_F(CostPagesWalk, ASaveThatFailsKeepsTheFormItsEditsAndTheStoredCost)
{
    const Cost cost = created(feeBody("FLT", {}));
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    CostView *form = openForm(list, cost);
    ASSERT_NE(form, nullptr);
    showScopes(form);
    click(form->scopes()->allButton());
    saveUnderEachFault(
        form, "/Cost/Update",
        [&](const CostFault &fault) { typeInto(form->details()->nameField(), QStringLiteral("Nom ") + fault.name); },
        [&](const CostFault &fault) {
            EXPECT_EQ(form->details()->nameField()->text(), QStringLiteral("Nom ") + fault.name);
            EXPECT_EQ(form->scopes()->edits().pending().size(), 1) << "the pending scope is kept";
            const auto kept = stored(cost);
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->name, QStringLiteral("Frais de test"));
            EXPECT_TRUE(kept->scopes && kept->scopes->isEmpty()) << "nothing half-saved";
        });
}

// Units that cannot be read: a stored cost keeps and shows its own unit, saved
// as stored, where the unit field stood blank among no unit; a new cost says
// "The cost units could not be read." under it rather than asking to choose
// one among none, and its save reads them again.
TEST_F(CostPagesWalk, CostUnitsThatCannotBeReadAreToldAndAStoredUnitIsKept)
{
    const Cost cost = created(feeBody("UNI", {}));
    ASSERT_TRUE(cost.unit);
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    const QString unread = tx("The cost units could not be read.",
                              "Les unités du coût n'ont pas pu être lues.");
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/Cost/Unit/GetAll", failure);
        RecordingClient sent;
        list->openEditor(cost);
        CostView *form = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                form = dialog<CostView>();
                return form && form->scopes()->rowsLoaded()
                       && sent.to(QStringLiteral("/Cost/Unit/GetAll")).size() >= 1
                       && form->details()->unitsUnread();
            },
            10s));
        CostDetailsTab *details = form->details();
        EXPECT_EQ(details->unitBox()->value().toLongLong(), cost.unit->id)
            << "the stored unit is shown";
        EXPECT_TRUE(details->valueField()->isEnabled());
        EXPECT_FALSE(details->unitError()->isVisible());
        typeInto(details->nameField(), QStringLiteral("Frais relu ") + failureName(failure));
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return !dialog<CostView>(); }, 10s))
            << "the stored cost is saved";
        const auto kept = stored(cost);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->name, QStringLiteral("Frais relu ") + failureName(failure));
        ASSERT_TRUE(kept->unit) << "the save keeps the unit";
        EXPECT_EQ(kept->unit->id, cost.unit->id);

        click(list->addButton());
        ASSERT_TRUE(waitUntil(
            [&] {
                form = dialog<CostView>();
                return form && form->details()->unitsUnread();
            },
            10s));
        EXPECT_TRUE(form->details()->unitError()->isVisible());
        EXPECT_EQ(form->details()->unitError()->text().toStdString(), unread.toStdString());
        deleteFaults();
        typeInto(form->details()->codeField(), "NEUF");
        typeInto(form->details()->nameField(), "Frais neuf");
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return !form->details()->units().isEmpty(); }, 10s))
            << "the save reads them again";
        EXPECT_FALSE(form->details()->unitsUnread());
        EXPECT_FALSE(storedWithCode("NEUF"));
        closeTopDialog();
        ASSERT_TRUE(waitUntil([&] { return !dialog<CostView>(); }, 10s));
    }
}

TEST_F(CostPagesWalk, ACreationThatFailsKeepsTheFormAndStoresNothing)
{
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    {
        // Closed without a save, the form still has the list read again.
        ASSERT_NE(openForm(list, std::nullopt), nullptr);
        RecordingClient sent;
        closeTopDialog();
        EXPECT_TRUE(waitUntil([&] { return sent.to(QStringLiteral("/Cost/Search")).size() == 1; }, 10s));
    }
    CostView *form = openForm(list, std::nullopt);
    ASSERT_NE(form, nullptr);
    CostDetailsTab *details = form->details();
    typeInto(details->codeField(), "NEUF");
    typeInto(details->nameField(), "Frais neuf");
    details->chooseUnit("B");
    typeInto(details->valueField(), "1.25");
    showScopes(form);
    click(form->scopes()->allButton());
    saveUnderEachFault(form, "/Cost/New", {}, [&](const CostFault &) {
        EXPECT_EQ(details->codeField()->text(), "NEUF");
        EXPECT_EQ(details->value(), 1.25);
        EXPECT_EQ(form->scopes()->edits().pending(), (QList<CostScopeUpdate>{{0, "*", "CREATE"}}));
        EXPECT_FALSE(storedWithCode("NEUF")) << "nothing half-saved";
    });
}

TEST_F(CostPagesWalk, DeleteAsksFirstAndADeletionThatFailsKeepsTheCost)
{
    const Cost cost = created(feeBody("DEL", {}));
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    list->deleteCost(cost);
    ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
    screenshots("cost_delete_question");
    answerQuestion(false);
    zavo::test::processEventsFor(300ms);
    EXPECT_TRUE(stored(cost)) << "no answer, no deletion";

    // Answered false, without an error: the error dialog says it was not made.
    answerUnmadeOnce("/Cost/Delete");
    list->deleteCost(cost);
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade(true));
    EXPECT_TRUE(stored(cost)) << "the cost is still there";
    closeTopDialog();

    for (const CostFault &fault : costFaults()) {
        SCOPED_TRACE(fault.name);
        arm(fault, "/Cost/Delete");
        list->deleteCost(cost);
        answerQuestion(true);
        const QList<ZavoToast *> before = toasts();
        expectOneMessage(before, 0);
        ApiHelpers::setTimeoutScale(1.0);
        deleteFaults();
        if (fault.endsSession)
            break;
        EXPECT_TRUE(stored(cost)) << "the cost is still there";
        closeTopDialog();
    }
}

TEST_F(CostPagesWalk, DeleteAskedAndConfirmedRemovesTheCost)
{
    const Cost cost = created(feeBody("GONE", {{0, "*", "CREATE"}}));
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    list->deleteCost(cost);
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return !stored(cost); }, 10s));
    ASSERT_TRUE(waitUntil([&] { return !list->list()->isLoading(); }, 10s));
    EXPECT_FALSE(rowOf(list, "GONE"));
    EXPECT_EQ(topLayer(), nullptr) << "a deletion that worked shows no message";
}

} // namespace
} // namespace zavo::testing
