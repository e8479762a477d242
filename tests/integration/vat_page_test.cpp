// The VAT page against the local server: reached from the taxes area, it
// narrows the rates by regime, creates and changes regimes and rates in its
// dialogs, asks before deleting, keeps a refused dialog open with its input,
// and the lookups take the rate in force today.
#include "pages/tax/vat_page.h"

#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/vat_function_helper.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "pages/arrival/arrival_invoice_control/invoice_control_rules.h"
#include "pages/tax/tax_vat_view/vat_appliance_view.h"
#include "pages/tax/tax_vat_view/vat_rate_view.h"
#include "pages/tax/tax_dashboard_page.h"
#include "services/tax/vat_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

using namespace zavo;
using namespace zavo::testing;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

namespace {

// Drives the VAT page in a signed-in window and checks each change twice: in what the page lists
// and in what VatService returns. The helpers open the page through the taxes area, find rows by
// their content, fill the rate dialog and work the modal layers. Answers arrive asynchronously, so
// steps poll with waitUntil before reading a list or a dialog. The literal ids and row counts are
// those of the server's data, which is why a test that stores a rate also deletes it before it
// ends.
class VatPageTest : public SignedInShellTest
{
protected:
    void TearDown() override
    {
        // The theme is set by a static call and not on the window, so it outlives the window
        // unless it is put back here, whatever point the test stopped at.
        ZavoTheme::apply(ThemeMode::light);
        SignedInShellTest::TearDown();
    }

    // Taxes, then the dashboard's "Gestion TVA".
    VatPage *openFromTaxes()
    {
        // This helper returns a value, so it can only use EXPECT: the ASSERT macros return void.
        // Callers check the pointer themselves before going on.
        router()->go("/tax");
        TaxDashboardPage *dashboard = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            dashboard = window->findChild<TaxDashboardPage *>();
            return dashboard && dashboard->isVisible();
        }));
        if (!dashboard)
            return nullptr;
        // Titles are compared through tx(), so the tile is found in whichever language the
        // interface runs.
        for (OverviewTileWidget *tile : dashboard->tiles())
            if (tile->title() == tx("VAT management", "Gestion TVA"))
                click(tile);
        VatPage *page = nullptr;
        // Visible is not enough: the three lists load on their own, and the tests index into their
        // rows right after this returns. The wait therefore ends only when rates, third-party
        // regimes and product regimes each have a row.
        EXPECT_TRUE(waitUntil([&] {
            page = window->findChild<VatPage *>();
            return page && page->isVisible() && page->rateList()->items().size() > 0
                   && page->thirdPartyList()->items().size() > 0
                   && page->productList()->items().size() > 0;
        }));
        return page;
    }

    // Counts only visible layers, because a layer can still be a child of the window while it is
    // not shown. The refused-save test compares this count before and after a save to prove that
    // exactly one message opened.
    QList<ModalLayer *> layers() const
    {
        QList<ModalLayer *> shown;
        for (ModalLayer *layer : window->findChildren<ModalLayer *>())
            if (layer->isVisible())
                shown.append(layer);
        return shown;
    }
    // Presses the last filled button of the top layer, or its last text button when it has no
    // filled one. It then waits for the top layer to differ from the one pressed, not for there to
    // be none: a message may lie over the rate dialog, which has to stay.
    void closeTopLayer()
    {
        ModalLayer *top = ModalLayer::topLayer(window.get());
        ASSERT_NE(top, nullptr);
        auto buttons = top->findChildren<QAbstractButton *>("zavoDialogFilledButton");
        if (buttons.isEmpty())
            buttons = top->findChildren<QAbstractButton *>("zavoDialogTextButton");
        ASSERT_FALSE(buttons.isEmpty());
        click(buttons.last());
        ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != top; }));
    }
    // Answers yes to a question, waiting first for it to appear. It returns right after the click,
    // so the caller has to wait for the effect of the answer.
    void confirmTopLayer()
    {
        ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != nullptr; }));
        auto *yes = ModalLayer::topLayer(window.get())
                        ->findChild<QAbstractButton *>("zavoDialogFilledButton");
        ASSERT_NE(yes, nullptr);
        click(yes);
    }

    // Runs the list's own row builder on one item, so the texts are those the table is configured
    // to show. For a rate, cell 2 is the start date, 3 the rate, 4 the purchase account and 5 the
    // sales account.
    template<class T>
    static QStringList cells(ZavoDataList<T> *list, int index)
    {
        QStringList texts;
        for (const ZavoDataCell &cell :
             list->config().rowBuilder(list->items().at(index), index).row.cells)
            texts.append(cell.text);
        return texts;
    }
    // Gives the first row whose item matches, or -1. The position holds only for the rows now in
    // the list; look it up again once the list has been reloaded.
    template<class T, class P>
    static int indexOf(ZavoDataList<T> *list, P matches)
    {
        for (int i = 0; i < list->items().size(); ++i)
            if (matches(list->items().at(i).item))
                return i;
        return -1;
    }
    // Also true before a reload has begun, so it proves nothing alone. The waits pair it with the
    // expected number of rows.
    static bool idle(ZavoDataListBase *list) { return !list->isLoading(); }

    // Asks the service and not the page, so a test can tell what is stored from what is listed.
    // Without a product regime it returns all rates; a failed answer gives an empty list, just as
    // having no rates does.
    QList<VatRate> storedRates(std::optional<qint64> product = std::nullopt)
    {
        VatRateFilter filter;
        filter.productApplianceId = product;
        const auto answer = awaited(VatService::getVATRates(filter));
        return answer.response ? answer.response->dataList : QList<VatRate>();
    }

    // Finds the first view of the type in the window. When a dialog is opened twice in a test,
    // wait until the first one is gone, or this may return the old one.
    template<class V>
    V *waitForView()
    {
        V *view = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            view = window->findChild<V *>();
            return view && view->isVisible();
        }));
        return view;
    }

    // A new rate France / `product`, 2,1, with both accounts.
    VatRateView *fillNewRate(VatPage *page, const QString &productName)
    {
        click(page->findChild<QAbstractButton *>("vatRateAddButton"));
        auto *form = waitForView<VatRateView>();
        if (!form)
            return nullptr;
        EXPECT_FALSE(form->rateField()->isEnabled()) << "the rate waits for both regimes";
        EXPECT_TRUE(form->startDateField()->isLocked());
        // Entries are chosen by label, so the helper does not depend on their order in the box; a
        // label that is not there gives -1.
        const auto entryOf = [](ZavoDropdownButton *box, const QString &label) {
            for (int i = 0; i < box->entries().size(); ++i)
                if (box->entries().at(i).label == label)
                    return i;
            return -1;
        };
        // Both regimes have to be chosen before the rate is typed, since the rate field stays
        // disabled and the start date locked until then.
        EXPECT_TRUE(form->thirdPartyBox()->choose(entryOf(form->thirdPartyBox(), "France")));
        EXPECT_TRUE(form->productBox()->choose(entryOf(form->productBox(), productName)));
        EXPECT_TRUE(form->rateField()->isEnabled());
        EXPECT_FALSE(form->startDateField()->isLocked());
        typeInto(form->rateField(), "2,1");
        pick(form->purchaseAccount(), "445660");
        pick(form->salesAccount(), "445710");
        return form;
    }

    // Saves the window in both themes, "vat_page" giving vat_page_light.png and vat_page_dark.png,
    // and ends in light so that the steps after it run in the usual theme.
    void shoot(const QString &name)
    {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            ZavoTheme::apply(mode);
            screenshot(name + (mode == ThemeMode::light ? "_light.png" : "_dark.png"));
        }
        ZavoTheme::apply(ThemeMode::light);
    }
};

TEST_F(VatPageTest, AUserNarrowsTheRatesAndKeepsARateWithItsAccounts)
{
    VatPage *page = openFromTaxes();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->rateList()->items().size(), 8);
    const int eu = indexOf(page->thirdPartyList(),
                           [](const VatThirdPartyAppliance &r) { return r.code == "EU"; });
    ASSERT_GE(eu, 0);
    EXPECT_EQ(cells(page->thirdPartyList(), eu).at(2), tx("Yes", "Oui"));
    EXPECT_EQ(cells(page->rateList(), 0).at(3), "5.5")
        << "France / reduced first, the rate in force";
    // One regime at a time: no select-all box over the regimes.
    for (auto *header : {page->thirdPartyList()->table()->header(), page->productList()->table()->header()})
        EXPECT_FALSE(header->selectAllShown());
    shoot("vat_page");

    // France and the reduced rate: only that pair's three dated rates stay.
    const int france = indexOf(page->thirdPartyList(),
                               [](const VatThirdPartyAppliance &r) { return r.code == "FR"; });
    const int reduced = indexOf(page->productList(),
                                [](const VatProductAppliance &r) { return r.code == "REDUCED"; });
    // The ticks in the two regime lists act together as a filter: France with the reduced rate
    // leaves 3 of the 8 rates, the reduced rate alone 5, and no tick brings back all 8.
    page->thirdPartyList()->toggleSelection(france, true);
    page->productList()->toggleSelection(reduced, true);
    ASSERT_TRUE(
        waitUntil([&] { return idle(page->rateList()) && page->rateList()->items().size() == 3; }));
    for (const auto &item : page->rateList()->items())
        EXPECT_EQ(item.item.productApplianceId, 86);
    // Unticking the third party keeps every rate of the product regime.
    page->thirdPartyList()->toggleSelection(france, false);
    ASSERT_TRUE(
        waitUntil([&] { return idle(page->rateList()) && page->rateList()->items().size() == 5; }));
    page->productList()->toggleSelection(reduced, false);
    ASSERT_TRUE(
        waitUntil([&] { return idle(page->rateList()) && page->rateList()->items().size() == 8; }));

    // A product regime "SUPER".
    click(page->findChild<QAbstractButton *>("vatProductAddButton"));
    auto *regime = waitForView<VatProductApplianceView>();
    ASSERT_NE(regime, nullptr);
    // Typed in lower case on purpose: the field itself turns the code into capitals.
    typeInto(regime->codeField(), "super");
    EXPECT_EQ(regime->codeField()->text(), "SUPER");
    typeInto(regime->nameField(), "Super réduit");
    // A missing or hidden counter reads as an empty string, so the comparisons below fail for it
    // as well as for a wrong count. "SUPER" has 5 characters of 15 and "Super réduit", its space
    // included, 12 of 50.
    const auto counter = [&](const char *name) {
        auto *label = regime->findChild<QLabel *>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QString();
    };
    EXPECT_EQ(counter("vatApplianceCodeCounter"), "5/15");
    EXPECT_EQ(counter("vatApplianceNameCounter"), "12/50");
    shoot("vat_product_regime_dialog");
    click(regime->saveButton());
    // The dialog closing and the list reloading are separate events, so both are awaited. The
    // third row is the new regime, beside the two already there.
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<VatProductApplianceView *>(); }));
    ASSERT_TRUE(waitUntil(
        [&] { return idle(page->productList()) && page->productList()->items().size() == 3; }));

    // A rate of 2,1 for France / SUPER from today with both accounts.
    VatRateView *form = fillNewRate(page, "Super réduit");
    ASSERT_NE(form, nullptr);
    shoot("vat_rate_dialog");
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<VatRateView *>(); }));
    ASSERT_TRUE(
        waitUntil([&] { return idle(page->rateList()) && page->rateList()->items().size() == 9; }));
    const int created = indexOf(page->rateList(), [](const VatRate &r) { return r.rate == 2.1; });
    ASSERT_GE(created, 0);
    const QStringList shown = cells(page->rateList(), created);
    EXPECT_EQ(shown.at(3), "2.1");
    EXPECT_EQ(shown.at(4), "445660");
    EXPECT_EQ(shown.at(5), "445710");
    // The test left the start date alone, so this is the date the form proposes by itself.
    EXPECT_EQ(shown.at(2), ClientClock::today().toString("dd/MM/yyyy"));

    // Its sale account changes; the regimes and the start date cannot.
    const VatRate rate = page->rateList()->items().at(created).item;
    page->openRate(rate);
    form = waitForView<VatRateView>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->saveButton()->text(), tx("Update", "Modifier"));
    EXPECT_TRUE(form->startDateField()->isLocked());
    EXPECT_EQ(form->productName()->text(), "Super réduit");
    EXPECT_EQ(form->rateField()->text(), "2,10");
    // The sale account goes from 445710 to 445660, the code the purchase account already has, so
    // the check below has to read salesAccounting and no other field.
    pick(form->salesAccount(), "445660");
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<VatRateView *>(); }));
    const auto stored = storedRates(rate.productApplianceId);
    // One rate under the new regime shows that the update changed the stored rate and did not add
    // a second one beside it.
    ASSERT_EQ(stored.size(), 1);
    ASSERT_TRUE(stored.first().salesAccounting);
    EXPECT_EQ(stored.first().salesAccounting->code, "445660");
    EXPECT_EQ(stored.first().startDate, rate.startDate);

    // Deleted after the question.
    page->deleteRate(rate);
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != nullptr; }));
    EXPECT_EQ(storedRates(rate.productApplianceId).size(), 1u) << "nothing goes before the answer";
    confirmTopLayer();
    ASSERT_TRUE(waitUntil([&] { return storedRates(rate.productApplianceId).isEmpty(); }));
    ASSERT_TRUE(
        waitUntil([&] { return idle(page->rateList()) && page->rateList()->items().size() == 8; }));

    // The third-party dialog of the intra-EU regime, then the history.
    const int euRow = indexOf(page->thirdPartyList(),
                              [](const VatThirdPartyAppliance &r) { return r.code == "EU"; });
    page->openThirdPartyAppliance(page->thirdPartyList()->items().at(euRow).item);
    auto *thirdParty = waitForView<VatThirdPartyApplianceView>();
    ASSERT_NE(thirdParty, nullptr);
    EXPECT_FALSE(thirdParty->codeField()->isEnabled());
    shoot("vat_third_party_regime_dialog");
    // Saved with nothing typed. The update takes the reverse charge flag along with the name, so a
    // dialog that failed to send the flag back would clear it, which the loop below would catch.
    click(thirdParty->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<VatThirdPartyApplianceView *>(); }));
    const auto regimes = awaited(VatService::getVATThirdPartyAppliances());
    ASSERT_TRUE(regimes.response);
    for (const auto &r : regimes.response->dataList)
        if (r.code == "EU")
            EXPECT_TRUE(r.vatSelfLiquidation) << "renaming keeps the reverse charge";
    page->showVatAudit();
    AuditView *history = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        history = window->findChild<AuditView *>();
        return history && !history->isLoading() && !history->entries().isEmpty();
    }));
    // A filter without a region becomes an empty string here and fails the comparison, where
    // reading the empty optional directly would be undefined.
    EXPECT_EQ(history->filter().region.value_or(QString()), "tax");
    // A lower bound, since the history may also hold entries this test did not make.
    EXPECT_GE(history->totalCount(), 4) << "the regime, the rate made, changed and deleted";
    ModalLayer *historyLayer = ModalLayer::topLayer(window.get());
    ASSERT_NE(historyLayer, nullptr);
    historyLayer->closeWith(std::nullopt); // a click outside closes the history
    ASSERT_TRUE(waitUntil([&] { return ModalLayer::topLayer(window.get()) != historyLayer; }));
}

TEST_F(VatPageTest, RefusalsLeaveTheDataAsItWas)
{
    VatPage *page = openFromTaxes();
    ASSERT_NE(page, nullptr);
    const int france = indexOf(page->thirdPartyList(),
                               [](const VatThirdPartyAppliance &r) { return r.code == "FR"; });
    // France has rates that refer to it, so the server refuses to delete it even after the yes.
    page->deleteThirdPartyAppliance(page->thirdPartyList()->items().at(france).item);
    confirmTopLayer();
    // The question is itself a top layer and may still be there at the first polls, so the wait
    // looks for the text of the refusal and not merely for a layer.
    ASSERT_TRUE(waitUntil([&] {
        ModalLayer *top = ModalLayer::topLayer(window.get());
        return top && top->findChild<QLabel *>("zavoDialogMessage")
               && top->findChild<QLabel *>("zavoDialogMessage")
                      ->text()
                      .contains(tx("still in use", "encore utilisé"));
    })) << "the server's message, not "
        << [&] {
               // Evaluated only when the assertion fails, so it reports the message on screen at
               // the end of the wait, or "no message" when there is none.
               ModalLayer *top = ModalLayer::topLayer(window.get());
               auto *label = top ? top->findChild<QLabel *>("zavoDialogMessage") : nullptr;
               return label ? label->text().toStdString() : std::string("no message");
           }();
    closeTopLayer();
    ASSERT_TRUE(waitUntil([&] { return idle(page->thirdPartyList()); }));
    EXPECT_EQ(page->thirdPartyList()->items().size(), 3);

    // A double click on "Ajouter" stores one rate.
    VatRateView *form = fillNewRate(page, "Taux normal");
    ASSERT_NE(form, nullptr);
    typeInto(form->rateField(), "3");
    click(form->saveButton());
    // Nothing is awaited between the two clicks, so the second falls while the first save may
    // still be under way. The count of rates at 3 below has to be exactly one.
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<VatRateView *>(); }));
    QList<VatRate> made;
    // 87 is the regime listed as "Taux normal", the one chosen in the dialog.
    for (const VatRate &rate : storedRates(87))
        if (rate.rate == 3.0)
            made.append(rate);
    ASSERT_EQ(made.size(), 1);
    awaited(VatService::deleteRate(made.first().id));
}

// A rate's deletion the server answers with false, without an error, deleted
// nothing: the error dialog says so, and the rate is still listed and stored.
TEST_F(VatPageTest, ARateDeletionAnsweredFalseIsToldAndTheRateStays)
{
    VatPage *page = openFromTaxes();
    ASSERT_NE(page, nullptr);
    const VatRate rate = page->rateList()->items().first().item;
    // Both counts are taken before the deletion, so the test compares with what was there and
    // needs no fixed number.
    const qsizetype listed = page->rateList()->items().size();
    const qsizetype stored = storedRates().size();
    // Has to be set before the deletion is confirmed, as the request goes out on the yes.
    answerUnmadeOnce("/Vat/Rate/Delete");
    page->deleteRate(rate);
    confirmTopLayer();
    EXPECT_TRUE(toldNotMade(true));
    closeTopLayer();
    ASSERT_TRUE(waitUntil([&] { return idle(page->rateList()); }));
    EXPECT_EQ(page->rateList()->items().size(), listed);
    // Looked up by id as well, because an equal number of rows would not prove that this rate is
    // among them.
    EXPECT_GE(indexOf(page->rateList(), [&](const VatRate &r) { return r.id == rate.id; }), 0);
    EXPECT_EQ(storedRates().size(), stored);
}

TEST_F(VatPageTest, ARefusedRateSaveKeepsTheDialogAndItsInputAndARetryStores)
{
    VatPage *page = openFromTaxes();
    ASSERT_NE(page, nullptr);
    // Four ways for the creation of a rate to go wrong. The faults name only the path that creates
    // rates, so the reads made by storedRates still get through while a fault is set.
    const struct
    {
        const char *name;
        QByteArray fault;
    } faults[] = {
        {"time-out", R"({"path": "/Vat/Rate/New", "delayMs": 1500, "status": 500, "count": 1})"},
        {"server error", R"({"path": "/Vat/Rate/New", "status": 500, "count": 1})"},
        {"HTML body",
         R"({"path": "/Vat/Rate/New", "status": 200, "body": "<html>busy</html>", "count": 1})"},
        // Qt sends a request again once when the connection drops unanswered:
        // the connection stays closed until the fault is lifted.
        {"closed connection", R"({"path": "/Vat/Rate/New", "closeConnection": true})"},
    };
    for (const auto &f : faults) {
        SCOPED_TRACE(f.name);
        VatRateView *form = fillNewRate(page, "Taux normal");
        ASSERT_NE(form, nullptr);
        // Taken with the rate dialog already open, so the error message should add exactly one
        // layer to it.
        const int before = layers().size();
        // Shrinks the client's time-outs to a fiftieth for the first case, so that it gives up
        // before the answer delayed by 1500 ms. The name is a C string, hence the std::string: a
        // bare == would compare addresses.
        ApiHelpers::setTimeoutScale(std::string(f.name) == "time-out" ? 0.02 : 1.0);
        admin("/_Test/Fault", f.fault);
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return !form->isSaving(); }, 20s));
        ApiHelpers::setTimeoutScale(1.0);
        ASSERT_TRUE(waitUntil([&] { return layers().size() == before + 1; })) << "one message";
        // A second message could follow the first a little later, so the layers are counted again
        // after a pause.
        QTest::qWait(200);
        EXPECT_EQ(layers().size(), before + 1);
        EXPECT_EQ(window->findChild<VatRateView *>(), form) << "the dialog stays";
        // "2,1" was typed; the field shows it with two decimals.
        EXPECT_EQ(form->rateField()->text(), "2,10");
        EXPECT_TRUE(form->salesAccount()->currentItem());
        // 1600 ms outlasts the server's delay of 1500 ms, so the late answer has had time to
        // arrive before the check that nothing was stored and that the dialog is still usable.
        QTest::qWait(f.name == std::string("time-out") ? 1600 : 0); // the late answer is dropped
        for (const VatRate &rate : storedRates(87))
            EXPECT_NE(rate.rate, 2.1) << "nothing stored";
        closeTopLayer();
        // The fault is lifted before the retry, which sends the same form again with nothing
        // retyped.
        deleteFaults();
        click(form->saveButton());
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<VatRateView *>(); }));
        QList<VatRate> made;
        for (const VatRate &rate : storedRates(87))
            if (rate.rate == 2.1)
                made.append(rate);
        ASSERT_EQ(made.size(), 1) << "the retry stores";
        // Removes the rate so that the next round can again expect no stored rate of 2.1.
        awaited(VatService::deleteRate(made.first().id));
    }
}

TEST_F(VatPageTest, TheOperatorWritesNoVatRecord)
{
    keepSession("operator", "operator");
    // The token of the session just kept goes into the configuration before the first service call
    // below.
    ZavoConfig::setInstance(
        ZavoConfig::instance().copyWith(std::nullopt, std::nullopt, AppConfig::token()));
    VatRateCreate rate = VatRateCreate::create();
    // Regimes that exist, so the refusal comes from the user's rights and not from unknown ids.
    rate.thirdPartyApplianceId = 83;
    rate.productApplianceId = 87;
    rate.rate = 1;
    // Creation, change and deletion for rates, third-party regimes and product regimes, nine calls
    // sent straight to the service without the page. A braced list is evaluated from left to
    // right, so they run one after another in this order.
    const QList<QString> causes{causeCode(awaited(VatService::createRate(rate))),
                                causeCode(awaited(VatService::updateRate({2, 1, {}, {}}))),
                                causeCode(awaited(VatService::deleteRate(2))),
                                causeCode(awaited(
                                    VatService::createThirdPartyAppliance({"X", "X", false}))),
                                causeCode(awaited(
                                    VatService::updateThirdPartyAppliance({84, "X", true}))),
                                causeCode(awaited(VatService::deleteThirdPartyAppliance(85))),
                                causeCode(awaited(VatService::createProductAppliance({"X", "X"}))),
                                causeCode(awaited(VatService::updateProductAppliance({86, "X"}))),
                                causeCode(awaited(VatService::deleteProductAppliance(87)))};
    for (const QString &cause : causes)
        EXPECT_EQ(cause, "ACCESS_DENIED");
    // The refusals also have to leave the data alone, and the operator can still read the rates.
    EXPECT_EQ(storedRates().size(), 8);
}

TEST_F(VatPageTest, TheLookupsTakeTheRateInForce)
{
    // A bare widget is enough as the lookup's context; this test never opens the VAT page.
    QWidget screen;
    const auto rate = VatFunctionHelper::getVatRate(&screen, 83, 86);
    ASSERT_TRUE(zavo::test::waitFor(rate, 10s));
    ASSERT_TRUE(rate.result());
    EXPECT_EQ(rate.result()->id, 1) << "not the superseded 5 % nor the future 6 %";
    EXPECT_EQ(rate.result()->rate, 5.5);

    // The supplier-invoice control reads every rate and prices with the one in force.
    const QList<VatRate> all = storedRates();
    // The whole list is passed in, with the superseded and future rates of the pair, so choosing
    // by date is left to the function.
    const auto control = invoice_control::resolveVatRate(all, 83, 86, ClientClock::today());
    ASSERT_TRUE(control);
    EXPECT_EQ(control->id, 1);
    // The same list and regimes with a date in 2030 give rate 8, which shows that the date passed
    // in decides and not the current day.
    EXPECT_EQ(invoice_control::resolveVatRate(all, 83, 86, QDate(2030, 1, 1))->id, 8);
}

} // namespace
