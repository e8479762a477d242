// The tax list and the tax sheet against the local server, as the
// administrator works them: a tax created from "Gestion taxes", the wine
// excise opened, its rates narrowed by ticking a regime of each kind, a rate
// added and changed, a used regime kept, and the history of the changes.
// Refusals keep the dialogs and what was typed: a duplicate code, the
// operator's writes, and each failure of the fault matrix on the rate save.
// With ZAVO_SCREENSHOT_DIR set, the list, the sheet and each dialog are saved
// in both themes.
#include "audit_rows_shown.h"
#include "components/audit/audit_view.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_number_form.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/db_translation_service.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "pages/tax/tax_tax_detail_page.h"
#include "pages/tax/tax_tax_list_page.h"
#include "pages/tax/tax_tax_view/tax_appliance_view.h"
#include "pages/tax/tax_tax_view/tax_rate_view.h"
#include "pages/tax/tax_tax_view/tax_tax_view.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/theme_toggler.h"

#include <QPushButton>
#include <QTest>

#include <functional>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

constexpr qint64 kWineExcise = 3;

class TaxPagesWalk : public SignedInModulesShellTest
{
protected:
    void TearDown() override
    {
        applyUiLocale(std::nullopt);
        SignedInModulesShellTest::TearDown();
    }

    void dismissToasts()
    {
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                click(toast->closeButton());
        EXPECT_TRUE(waitUntil([this] { return toastCount() == 0; }, 5s)) << "not so within 5 s";
    }

    TaxTaxPage *openTaxList()
    {
        router()->go("/tax/tax");
        TaxTaxPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = current<TaxTaxPage>();
            return page && !page->list()->isLoading() && page->list()->items().size() >= 6;
        }));
        return page;
    }
    // The wine excise opened from the list, its three lists loaded.
    TaxTaxDetailPage *openWineExcise()
    {
        TaxTaxPage *list = openTaxList();
        if (!list)
            return nullptr;
        int row = -1;
        for (int i = 0; i < list->list()->items().size(); ++i)
            if (list->list()->items()[i].item.code == "ACC-VIN")
                row = i;
        EXPECT_GE(row, 0);
        list->list()->config().onTap(list->list()->items()[row].item, row);
        TaxTaxDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = current<TaxTaxDetailPage>();
            return page && !page->rateList()->isLoading() && page->rateList()->items().size() >= 5
                   && page->thirdPartyList()->items().size() == 3
                   && page->productList()->items().size() == 4;
        }));
        return page;
    }
    static int rowOf(ZavoDataList<TaxAppliance> *list, const QString &code)
    {
        for (int i = 0; i < list->items().size(); ++i)
            if (list->items()[i].item.code == code)
                return i;
        return -1;
    }
    static int entryOf(ZavoDropdownButton *box, const QString &label)
    {
        for (int i = 0; i < box->entries().size(); ++i)
            if (box->entries()[i].label == label)
                return i;
        return -1;
    }
    // The new-rate dialog of the sheet, filled for the pair and unit named.
    TaxRateView *fillNewRate(TaxTaxDetailPage *page,
                             const QString &thirdParty,
                             const QString &product,
                             const QString &value)
    {
        click(page->addRateButton());
        TaxRateView *view = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (view = dialog<TaxRateView>()) && view->unitsLoaded(); }));
        if (!view)
            return nullptr;
        EXPECT_FALSE(view->valueField()->isEnabled()) << "the rate waits for both regimes";
        EXPECT_TRUE(view->startDateField()->isLocked());
        EXPECT_TRUE(view->thirdPartyBox()->choose(entryOf(view->thirdPartyBox(), thirdParty)));
        EXPECT_TRUE(view->productBox()->choose(entryOf(view->productBox(), product)));
        EXPECT_TRUE(view->valueField()->isEnabled());
        EXPECT_FALSE(view->startDateField()->isLocked());
        EXPECT_TRUE(view->unitBox()->choose(entryOf(view->unitBox(), "Hectolitre")));
        typeInto(view->valueField(), value);
        return view;
    }
    // Each field of a rate, under its readable label, shows the name given.
    static void expectNamed(AuditView *audit,
                            const QList<std::pair<const char *, const char *>> &fields)
    {
        const QMultiHash<QString, QString> rows = auditRowsShown(audit);
        const DbTranslationService names = DbTranslationService::of(audit);
        for (const auto &[field, name] : fields) {
            const QString label = names.get(QStringLiteral("tax_entry"), QString::fromLatin1(field));
            EXPECT_NE(label, QString::fromLatin1(field)) << "a readable label";
            EXPECT_TRUE(rows.values(label).contains(QString::fromUtf8(name)))
                << label.toStdString() << ": " << rows.values(label).join(", ").toStdString();
        }
    }
    static qint64 rateCount(std::optional<qint64> thirdParty = std::nullopt)
    {
        TaxRateFilter filter;
        filter.page = 1;
        filter.taxId = kWineExcise;
        filter.thirdPartyApplianceId = thirdParty;
        const auto answer = awaited(TaxService::getRates(filter));
        return answer.response ? answer.response->totalListCount : -1;
    }
};

TEST_F(TaxPagesWalk, ATaxIsCreatedFromTheListAndADuplicateCodeKeepsTheDialog)
{
    TaxTaxPage *page = openTaxList();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->customs()) << "the demo folder has the customs module";
    ASSERT_EQ(page->list()->items().size(), 6);
    screenshots("tax_list");

    click(page->addButton());
    TaxTaxView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxTaxView>()) != nullptr; }));
    ASSERT_NE(view->typeBox(), nullptr);
    QStringList types;
    for (const DropdownEntry &entry : view->typeBox()->entries())
        types << entry.label;
    EXPECT_EQ(types, (QStringList{"STANDARD", "FISCAL", "CUSTOMS"}));
    EXPECT_EQ(view->chosenType(), TaxTypeEnum::standard);

    // Typed in lower case, shown in upper case; an accent, a space and a
    // sixteenth character are refused.
    typeInto(view->codeField(), "eco-1");
    EXPECT_EQ(view->codeField()->text(), "ECO-1");
    view->codeField()->lineEdit()->insert(QStringLiteral("É"));
    QTest::keyClick(view->codeField()->lineEdit(), Qt::Key_Space);
    EXPECT_EQ(view->codeField()->text(), "ECO-1");
    typeInto(view->codeField(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(view->codeField()->text(), "ABCDEFGHIJKLMNO");
    typeInto(view->codeField(), "eco-1");

    // Without a name nothing is sent.
    click(view->saveButton());
    EXPECT_EQ(view->nameField()->errorText(),
              tx("Please enter a value", "Veuillez rentrer une valeur"));
    typeInto(view->nameField(), "Eco contribution");
    ASSERT_TRUE(view->typeBox()->choose(1));
    EXPECT_EQ(view->createBody(), (TaxTaxCreate{"ECO-1", "Eco contribution", "FISCAL"}));
    screenshots("tax_dialog");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return dialog<TaxTaxView>() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return page->list()->items().size() == 7; }));
    EXPECT_EQ(page->list()->items().last().item.taxType, "FISCAL");

    // The same code again: the server's message, the dialog and its input stay.
    dismissToasts();
    click(page->addButton());
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxTaxView>()) != nullptr; }));
    typeInto(view->codeField(), "ECO-1");
    typeInto(view->nameField(), "Again");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastCount() == 1; }));
    EXPECT_EQ(dialog<TaxTaxView>(), view);
    EXPECT_EQ(view->nameField()->text(), "Again");
    closeTopDialog();
    ASSERT_TRUE(waitUntil([&] { return !page->list()->isLoading(); }));
    EXPECT_EQ(page->list()->items().size(), 7);

    // Editing: the code is fixed and the update names the tax.
    page->openTax(page->list()->items().last().item);
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxTaxView>()) != nullptr; }));
    EXPECT_FALSE(view->codeField()->isEnabled());
    EXPECT_EQ(view->chosenType(), TaxTypeEnum::fiscal);
    EXPECT_EQ(view->updateBody().taxId, page->list()->items().last().item.id);
    closeTopDialog();
}

TEST_F(TaxPagesWalk, TheSheetNarrowsAddsAndChangesRatesAndKeepsAUsedRegime)
{
    TaxTaxDetailPage *page = openWineExcise();
    ASSERT_NE(page, nullptr);

    // One regime of each kind ticked: the rates of that pair only.
    page->thirdPartyList()->toggleSelection(rowOf(page->thirdPartyList(), "ENTREPOSITAIRE"), true);
    ASSERT_TRUE(waitUntil([&] { return page->rateList()->items().size() == 4; }));
    page->productList()->toggleSelection(rowOf(page->productList(), "VIN-TRANQ"), true);
    ASSERT_TRUE(waitUntil([&] { return page->rateList()->items().size() == 2; }));
    EXPECT_EQ(page->rateFilters().thirdPartyApplianceId, 1);
    EXPECT_EQ(page->rateFilters().productApplianceId, 1);
    const ZavoDataRow shown = page->rateList()->config().rowBuilder(page->rateList()->items()[0], 0);
    EXPECT_EQ(shown.row.cells[0].text, "Entrepositaire agréé");
    EXPECT_EQ(shown.row.cells[2].text, "01/01/2026");
    EXPECT_EQ(shown.row.cells[3].text, "4.20000");
    EXPECT_EQ(shown.row.cells[4].text, "Hectolitre");
    screenshots("tax_sheet");

    // A rate from today in hectolitres for the ticked pair.
    TaxRateView *view = fillNewRate(page, "Entrepositaire agréé", "Vins tranquilles", "4,35");
    ASSERT_NE(view, nullptr);
    const auto body = view->createBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->value, 4.35);
    EXPECT_FALSE(body->startDate.isUtc());
    EXPECT_EQ(body->startDate.toQDateTime().date(), ClientClock::today());
    EXPECT_FALSE(body->vatApplianceId);
    screenshots("tax_rate_dialog_new");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return dialog<TaxRateView>() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return page->rateList()->items().size() == 3; }));

    // Its value changed; the regimes are shown, not chosen.
    const TaxRate added = page->rateList()->items()[0].item;
    EXPECT_EQ(added.value, 4.35);
    page->openRate(added);
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxRateView>()) && view->unitsLoaded(); }));
    EXPECT_EQ(view->thirdPartyBox(), nullptr);
    EXPECT_EQ(view->thirdPartyName()->text(), "Entrepositaire agréé");
    EXPECT_TRUE(view->startDateField()->isLocked());
    EXPECT_NE(view->breakdownsButton(), nullptr);
    EXPECT_EQ(view->unitBox()->shownText(), "Hectolitre");
    typeInto(view->valueField(), "4,4");
    pick(view->findChild<ZavoTextFormSelector *>(QStringLiteral("taxRateVat")),
         QStringLiteral("NORMAL"));
    screenshots("tax_rate_dialog_update");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return dialog<TaxRateView>() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] {
        return !page->rateList()->items().isEmpty()
               && page->rateList()->items()[0].item.value == 4.4;
    }));

    // A regime dialog, then the deletion of a regime a rate uses: asked,
    // refused, kept.
    page->openAppliance(kThirdPartyApplianceKind, page->thirdPartyList()->items()[0].item);
    TaxApplianceView *regime = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (regime = dialog<TaxApplianceView>()) != nullptr; }));
    EXPECT_FALSE(regime->codeField()->isEnabled());
    screenshots("tax_regime_dialog");
    closeTopDialog();
    dismissToasts();
    page->deleteAppliance(kThirdPartyApplianceKind, page->thirdPartyList()->items()[0].item);
    answerQuestion(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] {
        return topLayer() && topLayer()->findChild<QPushButton *>("zavoDialogFilledButton");
    }));
    screenshots("tax_regime_refused");
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return !page->thirdPartyList()->isLoading(); }));
    EXPECT_EQ(page->thirdPartyList()->items().size(), 3);

    // The history lists the changes.
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    applyUiLocale(QLocale(QLocale::French, QLocale::France));
    click(page->historyButton());
    AuditView *audit = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (audit = dialog<AuditView>()) && !audit->isLoading(); }));
    EXPECT_EQ(audit->filter().region, QString("tax"));
    EXPECT_TRUE(waitUntil([&] { return audit->entries().size() >= 2; }))
        << audit->entries().size() << " entries";
    // The new rate's regime, unit and VAT regime read as their names.
    expectNamed(audit,
                {{"thirdPartyApplianceId", "Entrepositaire agréé"},
                 {"unitId", "Hectolitre"},
                 {"vatApplianceId", "Taux normal"}});
    screenshots("tax_history");
    closeTopDialog();
    // In English, the VAT regime by its English label.
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    click(page->historyButton());
    ASSERT_TRUE(
        waitUntil([&] { return (audit = dialog<AuditView>()) && !audit->entries().isEmpty(); }));
    expectNamed(audit, {{"vatApplianceId", "Standard rate"}});
    screenshots("tax_history_en");
    closeTopDialog();
    applyUiLocale(QLocale(QLocale::French, QLocale::France));

    // Unticking both shows every rate again.
    page->thirdPartyList()->toggleSelection(rowOf(page->thirdPartyList(), "ENTREPOSITAIRE"), false);
    page->productList()->toggleSelection(rowOf(page->productList(), "VIN-TRANQ"), false);
    const qint64 all = rateCount();
    ASSERT_TRUE(waitUntil([&] { return page->rateList()->items().size() == all; }));
}

// A rate's or a regime's deletion the server answers with false, without an
// error, deleted nothing: the error dialog says so, and the row is still
// listed and stored.
TEST_F(TaxPagesWalk, ADeletionAnsweredFalseIsToldInADialogAndTheRowStays)
{
    TaxTaxDetailPage *page = openWineExcise();
    ASSERT_NE(page, nullptr);
    const qint64 rates = rateCount();
    const qint64 regimes = page->productList()->items().size();
    struct Case
    {
        const char *what;
        const char *path;
        std::function<void()> remove;
        std::function<bool()> kept;
    };
    const Case cases[] = {
        {"rate", "/Tax/Rate/Delete",
         [&] { page->deleteRate(page->rateList()->items()[0].item); },
         [&] { return rateCount() == rates && page->rateList()->items().size() == rates; }},
        {"product regime", "/Tax/Appliance/Product/Delete",
         [&] {
             page->deleteAppliance(kProductApplianceKind,
                                   page->productList()->items().last().item);
         },
         [&] { return page->productList()->items().size() == regimes; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        answerUnmadeOnce(c.path);
        c.remove();
        answerQuestion(true);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(toldNotMade(true));
        closeTopDialog();
        ASSERT_TRUE(waitUntil([&] {
            return !page->rateList()->isLoading() && !page->productList()->isLoading();
        }));
        EXPECT_TRUE(c.kept());
        deleteFaults();
    }
    // The regime is stored still: the page reads it again.
    page = openWineExcise();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->productList()->items().size(), regimes);
}

// The calendar of the rate's start date works by keys inside the dialog:
// the arrows move the day, Enter takes it, Escape closes the calendar alone.
TEST_F(TaxPagesWalk, TheStartDatesCalendarTakesTheKeysInsideTheRateDialog)
{
    TaxTaxDetailPage *page = openWineExcise();
    ASSERT_NE(page, nullptr);
    TaxRateView *view = fillNewRate(page, "Entrepositaire agréé", "Vins tranquilles", "4,35");
    ASSERT_NE(view, nullptr);
    ZavoDateFormField *field = view->startDateField();
    ASSERT_TRUE(field->date());
    const QDate start = field->date()->date();
    const auto keyInCalendar = [&](Qt::Key key) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(field->calendarOverlay(), nullptr);
        ASSERT_TRUE(focused && field->calendarOverlay()->isAncestorOf(focused))
            << "the keys go to the calendar, not to " << (focused ? focused->metaObject()->className() : "nothing");
        QTest::keyClick(focused, key);
        QApplication::processEvents();
    };

    field->openCalendar();
    QApplication::processEvents();
    bothThemes("tax_rate_calendar");
    keyInCalendar(Qt::Key_Right);
    keyInCalendar(Qt::Key_Down);
    keyInCalendar(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return field->calendarOverlay() == nullptr; }));
    ASSERT_TRUE(field->date());
    EXPECT_EQ(field->date()->date(), start.addDays(8)) << "a day on, then a week down";
    EXPECT_EQ(dialog<TaxRateView>(), view);

    field->openCalendar();
    QApplication::processEvents();
    keyInCalendar(Qt::Key_Left);
    keyInCalendar(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return field->calendarOverlay() == nullptr; }));
    EXPECT_EQ(field->date()->date(), start.addDays(8)) << "Escape chooses nothing";
    EXPECT_EQ(dialog<TaxRateView>(), view) << "and leaves the dialog open";
}

TEST_F(TaxPagesWalk, EachFailureOfTheRateSaveKeepsTheDialogAndStoresNothing)
{
    TaxTaxDetailPage *page = openWineExcise();
    ASSERT_NE(page, nullptr);
    const qint64 before = rateCount(2);
    TaxRateView *view = fillNewRate(page, "Destinataire enregistré", "Vins mousseux", "9,5");
    ASSERT_NE(view, nullptr);
    ApiHelpers::setTimeoutScale(0.02); // 15 s -> 300 ms
    struct Failure
    {
        const char *name;
        QByteArray fault;
    };
    const std::vector<Failure> failures{
        {"time-out", R"({"path": "/Tax/Rate/New", "delayMs": 1500, "status": 504, "count": 1})"},
        {"status 500", R"({"path": "/Tax/Rate/New", "status": 500, "count": 1})"},
        {"HTML body",
         R"({"path": "/Tax/Rate/New", "status": 500, "body": "<html><body>Proxy error</body></html>", "count": 1})"},
        // Qt sends a request again once when the connection drops unanswered:
        // the connection stays closed until the fault is lifted.
        {"closed connection", R"({"path": "/Tax/Rate/New", "closeConnection": true})"},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.name);
        dismissToasts();
        admin("/_Test/Fault", failure.fault);
        click(view->saveButton());
        ASSERT_TRUE(waitUntil([&] { return toastCount() >= 1; }, 10s));
        QTest::qWait(200);
        EXPECT_EQ(toastCount(), 1);
        EXPECT_EQ(dialog<TaxRateView>(), view);
        EXPECT_EQ(view->valueField()->text(), "9,50000");
        EXPECT_EQ(rateCount(2), before);
        deleteFaults();
    }
    ApiHelpers::setTimeoutScale(1.0);
    QTest::qWait(1500); // the delayed request has ended on the server
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return dialog<TaxRateView>() == nullptr; }));
    EXPECT_EQ(rateCount(2), before + 1);
}

TEST_F(TaxPagesWalk, TheOperatorSeesTheRefusalOfATaxWrite)
{
    TaxTaxPage *page = openTaxList();
    ASSERT_NE(page, nullptr);
    const auto taxes = page->list()->items().size();
    // The requests now go with the operator's session, which lacks the settings right.
    ASSERT_TRUE(signIn("operator", "operator"));
    dismissToasts();
    click(page->addButton());
    TaxTaxView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<TaxTaxView>()) != nullptr; }));
    typeInto(view->codeField(), "OPS");
    typeInto(view->nameField(), "Operator tax");
    click(view->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastCount() == 1; }));
    EXPECT_EQ(dialog<TaxTaxView>(), view);
    closeTopDialog();
    ASSERT_TRUE(waitUntil([&] { return !page->list()->isLoading(); }));
    EXPECT_EQ(page->list()->items().size(), taxes);
}

} // namespace
} // namespace zavo::testing
