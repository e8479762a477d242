// The cost referential's pages against the local server, as the office works
// them: the dashboard's tile and the list of demo costs; a sales fee per box
// with its franco, scoped to one customer and to everybody, reopened with its
// saved scopes and its history, then carried by a new order of that customer
// and named with its franco when the order is left; one save removing a saved
// scope and adding a family; a new cost switched to a charge.
//
// With ZAVO_SCREENSHOT_DIR set, every page and dialog is saved in both themes.
#include "cost_pages_walk.h"

namespace zavo::testing {
namespace {

// Goes from the dashboard to the list through the tile, checks two demo rows cell by cell, then
// returns with Escape.
TEST_F(CostPagesWalk, TheDashboardTileOpensTheListOfDemoCostsAndEscapeComesBack)
{
    router()->go("/cost");
    // The short route must lead on to the dashboard's own location.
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
        // At least 8 and not exactly 8, because costs stored by other tests may be in the list
        // too.
        return list && list->list()->items().size() >= 8;
    }, 10s));
    const auto storage = rowOf(list, "STOCKAGE");
    ASSERT_TRUE(storage);
    // Fixes the order of the seven cells: code, name, type, scope, method, unit and value, the
    // value with five decimals. The checks on the next row rely on it, with the unit at index 5
    // and the value at index 6.
    EXPECT_EQ(CostListModal::rowTexts(*storage),
              (QStringList{"STOCKAGE", "Stockage en chambre froide", "Charge", tx("Arrival", "Achat"), "Total",
                           "Volume", "2.50000"}));
    const auto delivery = rowOf(list, "LIV");
    ASSERT_TRUE(delivery);
    EXPECT_EQ(CostListModal::rowTexts(*delivery).at(5), "") << "a cost without unit shows an empty cell";
    EXPECT_EQ(CostListModal::rowTexts(*delivery).at(6), "15.00000");
    screenshots("cost_list");
    // Escape is sent to the focused widget, so the table needs the focus first.
    list->list()->focusTable();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/cost/dashboard"; }));
}

// Follows one fee through its whole life: typed, scoped, saved, reopened, looked up in its
// history, then charged on an order. The later steps depend on the values typed at the start: code
// TRB, 0.5 per box and a franco of 400.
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

    // Typed in lower case to show that the field turns the code into capitals; the fee is looked
    // up as TRB from here on.
    typeInto(details->codeField(), "trb");
    EXPECT_EQ(details->codeField()->text(), "TRB");
    typeInto(details->nameField(), "Transport par caisse");
    // Choosing the unit enables the value field and changes its label, so it has to come before
    // the value is typed.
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
    // Pressed twice on purpose: the second press must not add a second row for everybody, which
    // leaves two rows, the customer and everybody.
    click(scopes->allButton());
    click(scopes->allButton());
    ASSERT_EQ(scopes->rowButtons().size(), 2) << "everybody once";
    EXPECT_EQ(scopes->rowButtons().at(0)->objectName(), "costScopePending");
    EXPECT_EQ(scopes->rowButtons().at(1)->text(), tx("ALL CUSTOMERS", "TOUS LES CLIENTS"));
    // This picker is opened for its picture and closed without a choice, so the scopes sent below
    // must not contain a family.
    click(scopes->familyButton());
    ASSERT_TRUE(waitUntil([this] { return topLayer() && topLayer()->findChild<ZavoDataList<ValueItem> *>(); }, 10s));
    screenshots("cost_family_picker");
    closeTopDialog();
    screenshots("cost_form_scopes");

    const auto body = form->createBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->value, 0.5);
    EXPECT_EQ(body->waiverThreshold, 400.0);
    // The id behind the code NORMAL picked above: the field shows the code while the body carries
    // the id.
    EXPECT_EQ(body->vatApplianceId, 87);
    // The scopes keep the order in which they were added. The customer goes by its id, 2, and
    // everybody has no record to point to, so its id is 0 with "*".
    EXPECT_EQ(body->scopes,
              (QList<CostScopeUpdate>{{2, "C", "CREATE"}, {0, "*", "CREATE"}}));
    // Read before the click, since the list may reload as soon as the save succeeds.
    const qint64 listedBefore = list->list()->totalCount();
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
    // Waiting for the total to grow by one, and not just for the loading to end, keeps the list as
    // it was before the reload from passing.
    ASSERT_TRUE(waitUntil([&] {
        return !list->list()->isLoading() && list->list()->totalCount() == listedBefore + 1;
    }, 10s)) << "the list reloads";
    // Its row may be on a later page once other walks of the folder added costs.
    const std::optional<Cost> newFee = storedWithCode("TRB");
    ASSERT_TRUE(newFee);
    const Cost fee = *newFee;
    EXPECT_EQ(CostListModal::rowTexts(fee).at(6), "0.50000");

    // The earlier form went with its dialog, so the variable must be set again before it is used;
    // details and scopes above belong to that closed form and are not used again.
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
    // The history is opened anew in each round, after the locale has changed, so its texts are
    // built in that language.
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
        // The last entry is taken as the creation, and its first table change must be that of the
        // fee itself.
        const AuditTableChange &creation = history->entries().last().tables.first();
        EXPECT_EQ(creation.tableName, "cos_sales_fee_unit");
        EXPECT_EQ(creation.entityId, fee.id);
        const DbTranslationService names = DbTranslationService::of(history);
        EXPECT_EQ(names.getTableName("cos_sales_fee_unit"),
                  tx("Sales fees per unit", "Frais de vente unitaires"));
        EXPECT_EQ(names.get("cos_sales_fee_unit", "waiverThreshold"),
                  tx("Minimum amount (free of charge)", "Montant minimum (franco)"));
        // The rows are keyed by the column names as displayed, so each lookup first translates the
        // column into the current language.
        const QMultiHash<QString, QString> rows = auditRowsShown(history);
        // Returns all values shown under one column. Comparing them with a list of one text also
        // fails if the column appears twice or not at all.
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
    // Restored before the order is made, so the texts expected from here on are in the language
    // the test started with.
    app()->context().locale().setLocale(started);
    // Closes the reopened cost form, since the new order waits until no dialog is left.
    closeTopDialog();

    // A new order of that customer, under the franco: the fee is on it and
    // leaving it names the fee with its franco, in each theme.
    SaleDetailPage *order = newOrderOf("C0002");
    ASSERT_NE(order, nullptr);
    // Copied, because typing a line reloads the page and may change the object it provides.
    const SaleHeader opened = *order->provider().object();
    ASSERT_TRUE(opened.unitCosts.has_value());
    // The customer C0002 matches both stored scopes, its own and everybody's, yet the fee must
    // appear on the order once.
    ASSERT_EQ(opened.unitCosts->size(), 1) << "the fee of that customer and of everybody, taken once";
    EXPECT_EQ(opened.unitCosts->at(0).code, "TRB");
    EXPECT_EQ(opened.unitCosts->at(0).costValue, 0.5);
    typeLine(order, "CABI01", "2");
    // Read from the server and not from the editor, so the total is the one stored with the line.
    const SaleHeader saved = *awaited(SaleService::getSale(opened.id)).response;
    // The warning expected below applies to an order under the franco, so the total must be less
    // than 400. A missing total counts as 0.
    ASSERT_LT(saved.totalAmountLines.value_or(0), 400.0);
    FeeWaiverWarning expected;
    expected.name = QStringLiteral("Transport par caisse");
    expected.billedAmount = 1.0; // 2 boxes at 0.50
    expected.waiverThreshold = 400.0;
    // The second round leaves the dark theme on; TearDown switches it back.
    for (const bool dark : {false, true}) {
        if (dark)
            click(topBar()->themeToggler());
        // Each call opens the quit dialog and closeTopDialog dismisses it at the end of the round,
        // so the same order is still open for the second theme.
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
    // These are the endings of the buttons' object names, costToggle_FEE and so on: both choices
    // of the type, scope and method toggles.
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
            // Switched on for the second round and off again at its end, so the heights are
            // measured in the light theme and the next language starts from it.
            if (dark)
                click(topBar()->themeToggler());
            // Gives the new theme time to be painted before texts and colours are read.
            QTest::qWait(200);
            const QList<ShownText> shown = shownTexts(window.get());
            for (const QString &code : codes) {
                // Finds the text by the end of its place in the window, so a button that exists
                // but is not shown is not found.
                const auto found = std::find_if(shown.cbegin(), shown.cend(), [&](const ShownText &text) {
                    return text.where.endsWith("#costToggle_" + code);
                });
                ASSERT_NE(found, shown.cend()) << code.toStdString() << " is not shown";
                // The same ratio, 4.5, is asked of both buttons of a toggle, so the one not chosen
                // may not be greyed below it.
                EXPECT_GE(found->contrast, 4.5) << describe(*found).toStdString();
            }
            screenshot(QStringLiteral("cost_form_toggles_%1_%2.png")
                           .arg(locale.language() == QLocale::French ? "fr" : "en", dark ? "dark" : "light"));
            if (dark)
                click(topBar()->themeToggler());
        }
        // Taken while the type is FEE and the franco is visible. CHARGE hides that field and FEE
        // brings it back, and the height must equal this one both times.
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
    // The loop ends in English, so French is set again for whatever runs next.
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
    // The toggles are set before the unit and the scopes, as the value's label and the scope
    // buttons' texts both depend on them.
    click(details->typeToggle()->button("CHARGE"));
    click(details->scopeToggle()->button("ARRIVAL"));
    click(details->methodToggle()->button("TOTAL"));
    typeInto(details->codeField(), "MAREE/T");
    typeInto(details->nameField(), "Transport de criée");
    details->chooseUnit("W");
    // With TOTAL the value is spread over the weight, so the label says "distributed per Kg" where
    // a unit cost says "per box".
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
    // The picker lay over the form; the form being the top dialog again shows that the choice was
    // made and the picker is gone.
    ASSERT_TRUE(waitUntil([&] { return dialog<CostView>() == form; }, 10s)) << "the picker closes";
    ASSERT_EQ(scopes->rowButtons().size(), 1);
    EXPECT_EQ(scopes->rowButtons().at(0)->toolTip(), tx("Supplier: ", "Fournisseur : ") + "Criée de Lorient");
    ASSERT_EQ(scopes->edits().pending().size(), 1);
    // A partner added on the arrival side is sent with "S"; the sales side uses "C" for a
    // customer.
    EXPECT_EQ(scopes->edits().pending().at(0).scopeTo, "S");
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
    const auto charge = storedWithCode("MAREE/T");
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->costScope, "ARRIVAL");
    EXPECT_EQ(charge->costMethod, "TOTAL");
    // The cost found by its code comes from the list of costs, so it is read again by its key to
    // check the scopes and the supplier they carry.
    const auto full = stored(*charge);
    ASSERT_TRUE(full && full->scopes);
    ASSERT_EQ(full->scopes->size(), 1);
    EXPECT_EQ(full->scopes->at(0).scopeTo, "S");
    ASSERT_TRUE(full->scopes->at(0).supplier.has_value());
    EXPECT_EQ(full->scopes->at(0).supplier->code, "F0001");
}

TEST_F(CostPagesWalk, OneSaveRemovesASavedScopeAndAddsAFamily)
{
    // The scope names the customer with id 3. The guard set up next deletes this cost however the
    // test ends, including an assertion that returns early.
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
    // The id of the stored scope row, not that of the customer. A CREATE names the partner or
    // family by its id, whereas a DELETE must name the row, so the two ids are not
    // interchangeable.
    const qint64 rowId = scopes->edits().rows().at(0).id;
    // Zero would mean that the server gave the row no id, and the DELETE expected below would
    // prove nothing.
    ASSERT_NE(rowId, 0);
    // Pressing a saved row takes it off the tab and leaves a pending DELETE.
    click(scopes->rowButtons().at(0));
    click(scopes->familyButton());
    chooseInPicker<ValueItem>([](const ValueItem &family) { return family.id == kRetailFamily; });
    ASSERT_TRUE(waitUntil([&] { return dialog<CostView>() == form; }, 10s));
    // Still one row, but another one: the customer's has gone and the family's has taken its
    // place, while two edits are pending.
    ASSERT_EQ(scopes->rowButtons().size(), 1);
    EXPECT_EQ(scopes->rowButtons().at(0)->toolTip(), tx("Family: ", "Famille : ") + "Détail");
    // The order matters in this comparison: the removal comes first because it was made first.
    EXPECT_EQ(scopes->edits().pending(),
              (QList<CostScopeUpdate>{{rowId, "C", "DELETE"}, {kRetailFamily, "F", "CREATE"}}));
    // Starts recording just before the save, so exactly one update must be seen, with both edits
    // in its body.
    RecordingClient sent;
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
    const QList<RecordedRequest> updates = sent.to(QStringLiteral("/Cost/Update"));
    ASSERT_EQ(updates.size(), 1) << "one save";
    EXPECT_EQ(updates.first().verb, "PUT");
    // Checks the names and values as sent: each edit is an object of scopeId, scopeTo and action,
    // in the same order as the pending list.
    EXPECT_EQ(updates.first().json().value("scopes").toArray(),
              (QJsonArray{QJsonObject{{"scopeId", rowId}, {"scopeTo", "C"}, {"action", "DELETE"}},
                          QJsonObject{{"scopeId", kRetailFamily}, {"scopeTo", "F"}, {"action", "CREATE"}}}));
    const auto after = stored(cost);
    ASSERT_TRUE(after && after->scopes);
    ASSERT_EQ(after->scopes->size(), 1);
    EXPECT_EQ(after->scopes->at(0).thirdPartyFamilyId, kRetailFamily);
    // The form was saved without its value being touched, so 0.035 must come back exactly, neither
    // rounded nor reset.
    EXPECT_EQ(after->value, 0.035) << "an untouched value is saved as it was";
}

// Fills in the three fields that a charge does not have, then switches the type, so that the test
// proves they are emptied and not merely hidden.
TEST_F(CostPagesWalk, ANewCostSwitchedToAChargeSendsNoVatAccountOrFranco)
{
    CostListModal *list = openList();
    ASSERT_NE(list, nullptr);
    CostView *form = openForm(list, std::nullopt);
    ASSERT_NE(form, nullptr);
    CostDetailsTab *details = form->details();
    // These come before the switch, because the VAT and account fields are disabled and the franco
    // is hidden afterwards.
    pick(details->vatField(), "NORMAL");
    pick(details->accountField(), "707200");
    typeInto(details->waiverField(), "250");
    click(details->typeToggle()->button("CHARGE"));
    EXPECT_EQ(details->costType(), "CHARGE");
    // Waited for, as the field may be emptied a moment after the type has changed.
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
    // No value was typed: the empty field is turned into a number, while the optional fields above
    // stay without one.
    EXPECT_EQ(body->value, 0.0) << "an empty value counts as 0";
    {
        RecordingClient sent;
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([this] { return dialog<CostView>() == nullptr; }, 10s));
        const QList<RecordedRequest> creations = sent.to(QStringLiteral("/Cost/New"));
        ASSERT_EQ(creations.size(), 1);
        // Looks at the JSON as sent: the three keys must be present and hold null, so a body that
        // leaves them out would fail.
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
    // If the list had no row EMB, openForm would have opened the form of a new cost. That form's
    // type does change when pressed, so the check for CHARGE below would fail.
    ASSERT_NE(form, nullptr);
    // Presses the choice that is not the stored one; the type must still be CHARGE and its button
    // still checked.
    click(form->details()->typeToggle()->button("FEE"));
    EXPECT_EQ(form->details()->costType(), "CHARGE");
    EXPECT_TRUE(form->details()->typeToggle()->button("CHARGE")->isChecked());
}

// A scope added or removed waits for the save outside every field: Escape
// asks before dropping it, "no" keeps the form with its change, "yes" drops
// it and the stored cost keeps its scopes.

} // namespace
} // namespace zavo::testing
