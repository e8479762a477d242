// Waste declarations as a user reaches them from the product dashboard's
// "Déchet" tile, against the local server: the demo list newest code first,
// a declaration created, a line entered with its packaging conversions and
// valued by the server on save, validation that freezes the page, history,
// deletion after the question; and the faults: a lot outside the warehouse
// refused with the edits kept, a save that times out, Escape with changes,
// a failed creation that keeps its dialog. With ZAVO_SCREENSHOT_DIR set the
// list, the creation dialog, a draft, a validated one and the line editor
// are saved in both themes.
#include "components/audit/audit_view.h"
#include "components/data_list/columns/waste_declaration_columns.h"
#include "components/data_list/zavo_data_list.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/loading_overlay.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/selectors/zavo_product_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/change_answer.h"
#include "hosted_app_fixture.h"
#include "l10n/db_translation_service.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "models/json/json_fwd.h"
#include "pages/product/product_dashboard_page.h"
#include "pages/waste/waste_add_or_update_line_page.h"
#include "pages/waste/waste_declaration_detail_page.h"
#include "pages/waste/waste_declaration_list_page.h"
#include "pages/waste/waste_declaration_new_view.h"
#include "services/stock/stock_service.h"
#include "services/waste/waste_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "typed_ahead_rest.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <iostream>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Ids the demo data is expected to hold. A dialog picks its warehouse by code, so MAIN must be id
// 1, as the creation test checks, and COLD must be id 2 for a lot found through kColdStore to be
// accepted on save.
constexpr qint64 kMainWarehouse = 1;
constexpr qint64 kColdStore = 2;
// The conversions asked of the line editor rest on these figures: 2 boxes typed give 2 x 12 = 24
// units and 2 x 6 = 12.000 kg. Changing the demo product breaks those expectations.
constexpr qint64 kTwelveUnitsSixKilos = 13; // "BOEU02": 12 units and 6 kg per box, by lot

// The first lot of the product held in the warehouse (or, with `inside`
// false, one of it that is not).
std::optional<Lot> lotOf(qint64 productId, qint64 warehouseId, bool inside = true)
{
    // The warehouse is not part of the filter: lots of the product are fetched wherever they are,
    // since the `inside` false case needs those held elsewhere.
    LotFilter filter;
    filter.page = 1;
    filter.take = -1;
    filter.productId = productId;
    const auto lots = awaited(StockService::getLots(filter));
    // EXPECT and not ASSERT, because a gtest ASSERT needs a function returning void. The failure
    // is recorded here and the empty answer stops the caller at its own ASSERT.
    EXPECT_TRUE(lots.response) << lots.getErrorMessage().toStdString();
    if (!lots.response)
        return std::nullopt;
    for (const Lot &lot : lots.response->dataList) {
        bool held = false;
        // One stock row in the warehouse is enough, and its quantity is not looked at. A lot that
        // comes without stocks counts as not held, so it can be returned when `inside` is false.
        for (const Stock &row : lot.stocks.value_or(QList<Stock>()))
            held = held || row.warehouseId == warehouseId;
        // Either both true (held, and wanted inside) or both false (not held, and wanted outside).
        if (held == inside)
            return lot;
    }
    return std::nullopt;
}

// Shared steps for the walks below. The helpers that open something poll until it is on screen,
// record a failure on timeout and return a pointer, which a test checks before going on. Clicks,
// dialogs, the router and the server faults come from the base fixture. What a save did is read in
// two places: on the page, and through WasteService when the server's own record matters.
class WasteDeclarationWalk : public SignedInShellTest
{
protected:
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be looked at
        // again here before going on.
        if (IsSkipped())
            return;
        // The walks find tiles and compare labels by their French text ("Déchet", "1 ligne",
        // "Validé"), so the language is fixed whatever the machine's own is.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
    }
    // Runs after a skipped or failed test too. The timeout scale, the locale and the theme are set
    // through static or free functions and outlive the fixture, so they are put back here or the
    // next test would inherit them.
    void TearDown() override
    {
        // Without a server, as when the set-up stopped early, there are no faults to delete and
        // nobody to ask.
        if (m_server)
            deleteFaults();
        ApiHelpers::setTimeoutScale(1.0);
        applyUiLocale(std::nullopt);
        ZavoTheme::apply(ThemeMode::light);
        SignedInShellTest::TearDown();
    }

    // Both conditions count: a list that has not begun its first read is not loading either, and
    // would pass for an empty one. A null page is simply not loaded yet, which lets the callers
    // poll with it.
    static bool loaded(WasteDeclarationListPage *list)
    {
        return list && list->list()->isInitialized() && !list->list()->isLoading();
    }

    WasteDeclarationListPage *openList()
    {
        auto *shell = window->findChild<ShellRouteWrapper *>();
        EXPECT_TRUE(shell && shell->sideBar()->activate(QStringLiteral("Articles")));
        ProductDashboardPage *dashboard = nullptr;
        // The assignment inside the condition is intended: each poll looks the page up again, and
        // the pointer is still null if the dashboard did not come.
        EXPECT_TRUE(waitUntil([&] { return (dashboard = shownPage<ProductDashboardPage>()); }));
        if (!dashboard)
            return nullptr;
        click(dashboard->tile(QStringLiteral("Déchet")));
        return listShown();
    }

    // Also used after leaving a declaration, when the list may be reading again. The page is
    // looked up on each poll and not kept from before, since navigation may have replaced it.
    WasteDeclarationListPage *listShown()
    {
        WasteDeclarationListPage *list = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return loaded(list = shownPage<WasteDeclarationListPage>()); }, 10s));
        return list;
    }

    WasteDeclarationDetailPage *detailShown()
    {
        WasteDeclarationDetailPage *page = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                page = shownPage<WasteDeclarationDetailPage>();
                // The page shows before its record has arrived. Waiting for the declaration as
                // well lets callers dereference the optional straight away.
                return page && !page->isLoading() && page->declaration().has_value();
            },
            10s));
        return page;
    }

    // "Ajouter", a warehouse, "Créer": the new declaration's page.
    WasteDeclarationDetailPage *createIn(WasteDeclarationListPage *list, const QString &warehouse,
                                         bool shots = false)
    {
        click(list->addButton());
        WasteDeclarationNewView *view = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (view = dialog<WasteDeclarationNewView>()); }, 10s));
        if (!view)
            return nullptr;
        // The warehouse has no default, so the dialog must refuse creation until one is picked;
        // the same button is checked again just after the pick.
        EXPECT_FALSE(view->createButton()->isEnabled()) << "no warehouse yet";
        pick(view->warehouseField(), warehouse);
        EXPECT_TRUE(view->createButton()->isEnabled());
        if (shots)
            bothThemes("waste_declaration_new");
        click(view->createButton());
        return detailShown();
    }

    WasteAddOrUpdateLinePage *openLineEditor(WasteDeclarationDetailPage *page)
    {
        click(page->addLineButton());
        WasteAddOrUpdateLinePage *editor = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (editor = dialog<WasteAddOrUpdateLinePage>()); }, 10s));
        return editor;
    }

    // The code is resolved asynchronously, so the wait is for the product and not for the text. A
    // failing ASSERT here leaves this helper only: the test itself carries on with the failure
    // recorded.
    void chooseProduct(WasteAddOrUpdateLinePage *editor, const QString &code)
    {
        typeAndEnter(editor->productField()->field(), code);
        ASSERT_TRUE(waitUntil([&] { return editor->productField()->product().has_value(); }, 10s));
    }

    // Looks at the kind alone, not at the text. No toast host in the window means no toast has to
    // be searched, hence false.
    bool toastOf(ToastKind kind) const
    {
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                if (toast->kind() == kind)
                    return true;
        return false;
    }

    // Tiles go by position: 0 lines, 1 boxes, 2 units, 3 weight in kg, 4 waste value in euros.
    static QString tileText(WasteDeclarationDetailPage *page, int tile)
    {
        return page->summaryTiles().at(tile)->text();
    }

    // Saves through the button and checks the outcome carried by saveFinished: true when the save
    // was taken, false when it was refused, timed out or answered with something unusable.
    void saveAndWait(WasteDeclarationDetailPage *page, bool expected)
    {
        // The spy is set before the click, otherwise a save that finishes during the click would
        // be missed and the wait would run out.
        QSignalSpy finished(page, &WasteDeclarationDetailPage::saveFinished);
        click(page->saveButton());
        ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, 15s));
        EXPECT_EQ(finished[0][0].toBool(), expected);
    }
};

TEST_F(WasteDeclarationWalk, ADeclarationIsCreatedFilledValuedValidatedAndListed)
{
    WasteDeclarationListPage *list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(router()->location(), "/waste/declaration/list");
    const auto &demo = list->list()->items();
    // The demo's three, and those the suite's other walks made before this one.
    const qsizetype listed = demo.size();
    ASSERT_GE(listed, 3);
    EXPECT_GT(demo[0].item.declarationCode, demo[1].item.declarationCode) << "newest code first";
    bothThemes("waste_declaration_list");

    WasteDeclarationDetailPage *page = createIn(list, QStringLiteral("COLD"), true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->declaration()->status, "DRAFT");
    EXPECT_TRUE(page->titleLabel()->text().startsWith("Déclaration " + page->declaration()->declarationCode));
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "nothing changed yet";
    // French keeps the singular for zero; the plural is checked by the 500-line test.
    EXPECT_EQ(tileText(page, 0), "0 ligne");

    // The lot has to be in the warehouse the declaration was just created for, or the server would
    // refuse the save.
    const auto lot = lotOf(kTwelveUnitsSixKilos, kColdStore);
    ASSERT_TRUE(lot.has_value()) << "a demo lot of BOEU02 in the cold store";
    WasteAddOrUpdateLinePage *editor = openLineEditor(page);
    ASSERT_NE(editor, nullptr);
    chooseProduct(editor, "BOEU02");
    typeInto(editor->boxField(), "2");
    // Leaving the field with Tab hands over the typed box count; the units and weight are then
    // filled from it, so the test waits for them.
    QTest::keyClick(editor->boxField()->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return WasteAddOrUpdateLinePage::quantityOf(editor->unitField()->text()) == 24; }));
    EXPECT_EQ(editor->unitField()->text(), "24");
    EXPECT_DOUBLE_EQ(WasteAddOrUpdateLinePage::quantityOf(editor->weightField()->text()), 12.0);
    // Compares the length and not the text: the decimal separator depends on the locale, "12,000"
    // and "12.000" are both six characters, while "12" or "12.0" would fail.
    EXPECT_EQ(editor->weightField()->text().size(), QStringLiteral("12.000").size()) << "3 decimals";
    typeAndEnter(editor->lotField()->field(), lot->lotCode);
    ASSERT_TRUE(waitUntil([&] { return editor->outlinedField() != nullptr; }, 10s))
        << "the lot's buy unit base outlines its field";
    pick(editor->wasteTypeField(), "C3");
    bothThemes("waste_line_editor");
    // Confirming only puts the line in the page's own declaration; it goes to the server with the
    // page's save. The tiles must therefore follow, and Save become available, before any request
    // to update.
    click(editor->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return page->declaration()->details.size() == 1; }, 10s));
    EXPECT_EQ(tileText(page, 0), "1 ligne");
    EXPECT_EQ(tileText(page, 1), "2.00 col.");
    EXPECT_EQ(tileText(page, 2), "24.00 u.");
    EXPECT_EQ(tileText(page, 3), "12.000 kg");
    EXPECT_TRUE(page->saveButton()->isEnabled());

    saveAndWait(page, true);
    // A copy, because it is compared again once this page has been left and the declaration opened
    // anew.
    const WasteDeclarationDetail saved = page->declaration()->details[0];
    EXPECT_EQ(saved.lotId, lot->id);
    EXPECT_EQ(saved.wasteTypeCode, "C3");
    // The price and the value are optional and come from the server: nothing in this test typed
    // them. Both must be there before they are dereferenced below.
    ASSERT_TRUE(saved.costPrice && saved.wasteValue);
    // With a lot price above zero the cost must equal it. Otherwise the value is compared with
    // itself, and only its presence, checked above, counts.
    EXPECT_DOUBLE_EQ(*saved.costPrice, lot->priceExcludingVat > 0 ? lot->priceExcludingVat : *saved.costPrice);
    EXPECT_EQ(tileText(page, 4), QString::number(*saved.wasteValue, 'f', 2) + " €");
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "saved: nothing left";
    const auto &rows = page->linesList()->items();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].item.wasteValue, saved.wasteValue) << "the table shows the server's answer";
    bothThemes("waste_declaration_draft");

    // Reopened: all there.
    const qint64 chrono = page->declaration()->declarationChrono;
    // Nothing is left to save, so Escape must go back without a question; a question would keep
    // the list from showing and fail the wait.
    QTest::keyClick(page, Qt::Key_Escape);
    list = listShown();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list()->items().size(), listed + 1);
    // One more row than before, and at the top, as the newest code comes first.
    EXPECT_EQ(list->list()->items()[0].item.declarationChrono, chrono);
    list->openDeclaration(list->list()->items()[0].item);
    page = detailShown();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->declaration()->details.size(), 1);
    EXPECT_DOUBLE_EQ(page->declaration()->details[0].qtyUnit, 24);
    EXPECT_EQ(page->declaration()->details[0].wasteValue, saved.wasteValue);

    // "Validé" and Save: read-only.
    page->statusField()->setValue(QStringLiteral("VALIDATED"));
    page->chooseStatus(QStringLiteral("VALIDATED"));
    EXPECT_FALSE(page->addLineButton()->isVisible());
    EXPECT_FALSE(page->deleteButton()->isEnabled());
    saveAndWait(page, true);
    EXPECT_EQ(page->declaration()->status, "VALIDATED");
    EXPECT_FALSE(page->statusField()->isEnabled());
    EXPECT_EQ(page->allowedStatusItems(), QStringList{"VALIDATED"});
    EXPECT_TRUE(page->remarkField()->lineEdit()->isReadOnly());
    EXPECT_FALSE(page->addLineButton()->isVisible());
    EXPECT_FALSE(page->deleteButton()->isEnabled());
    bothThemes("waste_declaration_validated");

    click(page->historyButton());
    ASSERT_TRUE(waitUntil([&] { return topLayer() != nullptr; }, 10s));
    AuditView *history = topLayer()->findChild<AuditView *>();
    ASSERT_NE(history, nullptr);
    // The expected headers are built with the translation service the view itself resolves, in
    // upper case as the view shows them, so that a reworded table name does not break the test.
    const DbTranslationService &names = DbTranslationService::of(history);
    // The history's sections come with its answer, which a loaded machine gives late.
    QStringList headers;
    // The labels are collected afresh on each poll, as they appear with the answer. The last
    // collection stays in `headers` for the two checks below, and is printed if one of them fails.
    EXPECT_TRUE(waitUntil(
        [&] {
            headers.clear();
            for (QLabel *label :
                 history->findChildren<QLabel *>(QStringLiteral("auditSectionHeader")))
                headers << label->text();
            const QString details = names.getTableName(QStringLiteral("wst_declaration_detail"));
            return headers.contains(details.toUpper());
        },
        10s))
        << "not so within 10 s";
    EXPECT_TRUE(headers.contains(names.getTableName(QStringLiteral("wst_declaration")).toUpper()))
        << headers.join(", ").toStdString();
    EXPECT_TRUE(headers.contains(names.getTableName(QStringLiteral("wst_declaration_detail")).toUpper()))
        << headers.join(", ").toStdString();
    closeTopDialog();

    QTest::keyClick(page, Qt::Key_Escape);
    list = listShown();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list()->items()[0].item.status, "VALIDATED");
    EXPECT_EQ(WasteDeclarationColumns::statusLabel(list->list()->items()[0].item.status), "Validé");
}

// A save answered without the declaration is told as a change the server did
// not make; the typed remark stays to save and the server keeps none.
TEST_F(WasteDeclarationWalk, ASaveAnsweredWithoutTheDeclarationIsToldAndStaysToSave)
{
    WasteDeclarationListPage *list = openList();
    ASSERT_NE(list, nullptr);
    WasteDeclarationDetailPage *page = createIn(list, QStringLiteral("COLD"));
    ASSERT_NE(page, nullptr);
    typeInto(page->remarkField(), QStringLiteral("Casse au déchargement"));
    ASSERT_TRUE(page->saveButton()->isEnabled());
    const auto keep = keepToastsUp();
    // Set after the creation and just before the save, so that the single false answer goes to
    // this update.
    answerUnmadeOnce("/Waste/Declaration/Update", "null");
    saveAndWait(page, false);
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(page->saveButton()->isEnabled());
    EXPECT_EQ(page->remarkField()->text(), QStringLiteral("Casse au déchargement"));
    // Read from the server and not from the page, which still shows the typed text. A null remark
    // and an empty one both count as none.
    const auto stored = awaited(WasteService::getDeclarationById(page->declaration()->declarationChrono)).response;
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->remark.value_or(QString()).isEmpty());
}

// A save answered with another declaration is told, and the page keeps its
// own declaration with what was typed, still to save.
TEST_F(WasteDeclarationWalk, ASaveAnsweredWithAnotherDeclarationIsToldAndNotTaken)
{
    WasteDeclarationListPage *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->list()->items().isEmpty()) << "a declaration of the demo";
    // Picked before the creation, so it is a declaration that already existed; the check on `own`
    // below makes sure that the two differ, without which the test would prove nothing.
    const qint64 other = list->list()->items().first().item.declarationChrono;
    const auto answered = awaited(WasteService::getDeclarationById(other)).response;
    ASSERT_TRUE(answered);
    WasteDeclarationDetailPage *page = createIn(list, QStringLiteral("COLD"));
    ASSERT_NE(page, nullptr);
    const qint64 own = page->declaration()->declarationChrono;
    ASSERT_NE(own, other);
    typeInto(page->remarkField(), QStringLiteral("Casse au quai"));
    const auto keep = keepToastsUp();
    // The whole record of the other declaration is served as the answer: well formed, successful,
    // and wrong only by its identity. Encoding to text and parsing again gives it the type that
    // answerOnceWith is passed here.
    answerOnceWith("/Waste/Declaration/Update",
                   nlohmann::json::parse(zavo::json::encode(*answered).dump()));
    saveAndWait(page, false);
    bool told = false;
    for (ZavoToast *toast : window->findChildren<ZavoToast *>())
        told = told || toast->title() == otherRecordAnsweredText();
    EXPECT_TRUE(told);
    EXPECT_EQ(page->declaration()->declarationChrono, own);
    EXPECT_EQ(page->remarkField()->text(), QStringLiteral("Casse au quai"));
    EXPECT_TRUE(page->saveButton()->isEnabled()) << "still to save";
}

// The line editor's "Confirmer" hands the line back: Escape on a line typed
// but not confirmed asks first, and "no" keeps the editor with what is typed.
TEST_F(WasteDeclarationWalk, EscapeAsksBeforeDroppingALineTypedInItsEditor)
{
    WasteDeclarationListPage *list = openList();
    ASSERT_NE(list, nullptr);
    WasteDeclarationDetailPage *page = createIn(list, QStringLiteral("COLD"));
    ASSERT_NE(page, nullptr);
    // A QPointer, since the Escape tested here could destroy the editor: it then turns null, where
    // a plain pointer would dangle.
    QPointer<WasteAddOrUpdateLinePage> editor = openLineEditor(page);
    ASSERT_NE(editor, nullptr);
    chooseProduct(editor, "BOEU02");
    typeInto(editor->boxField(), "2");
    // Sent to whichever widget has the focus, as a real key press would be, so the path from the
    // field up to the dialog is tested too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 5s)) << "closed without a question";
    click(topLayer()->findChild<QAbstractButton *>("zavoDialogTextButton"));
    // The question must be gone before the editor is looked for, as `dialog` is asked for what is
    // on top.
    ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }, 5s));
    ASSERT_FALSE(editor.isNull());
    EXPECT_EQ(dialog<WasteAddOrUpdateLinePage>(), editor.data());
    EXPECT_EQ(WasteAddOrUpdateLinePage::quantityOf(editor->boxField()->text()), 2);
    // The line typed was not confirmed, so the declaration must not have gained it, even though
    // the editor still holds it.
    EXPECT_TRUE(page->declaration()->details.isEmpty());
}

TEST_F(WasteDeclarationWalk, ADraftIsDeletedAfterTheQuestion)
{
    WasteDeclarationListPage *list = openList();
    ASSERT_NE(list, nullptr);
    WasteDeclarationDetailPage *page = createIn(list, QStringLiteral("COLD"));
    ASSERT_NE(page, nullptr);
    const qint64 chrono = page->declaration()->declarationChrono;
    click(page->deleteButton());
    answerQuestion(false);
    EXPECT_EQ(shownPage<WasteDeclarationDetailPage>(), page) << "no: the page stays";
    // Answered false, or without its result, it deleted nothing: told, the page stays.
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        // Each false answer serves one request. Both are used up when the loop ends, so the
        // deletion after it reaches the real server.
        answerUnmadeOnce("/Waste/Declaration/Delete", unmade);
        click(page->deleteButton());
        answerQuestion(true);
        EXPECT_TRUE(toldNotMade());
        // The next click needs the button enabled again, which comes once the page is done with
        // the failed deletion.
        EXPECT_TRUE(waitUntil([page] { return page->deleteButton()->isEnabled(); }));
        EXPECT_EQ(shownPage<WasteDeclarationDetailPage>(), page);
        EXPECT_TRUE(awaited(WasteService::getDeclarationById(chrono)).response.has_value());
    }
    click(page->deleteButton());
    answerQuestion(true);
    list = listShown();
    ASSERT_NE(list, nullptr);
    for (const auto &row : list->list()->items())
        EXPECT_NE(row.item.declarationChrono, chrono);
    // The list could merely have dropped the row, so the server is asked as well: the read must
    // now bring no declaration.
    EXPECT_FALSE(awaited(WasteService::getDeclarationById(chrono)).response.has_value());
}

TEST_F(WasteDeclarationWalk, RefusalsAndFaultsKeepTheEdits)
{
    WasteDeclarationListPage *list = openList();
    ASSERT_NE(list, nullptr);

    // A failed creation keeps the dialog, its date and warehouse; "Créer" again succeeds.
    admin("/_Test/Fault", R"({"path": "/Waste/Declaration/New", "status": 500, "count": 1})");
    click(list->addButton());
    WasteDeclarationNewView *view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = dialog<WasteDeclarationNewView>()); }, 10s));
    pick(view->warehouseField(), QStringLiteral("MAIN"));
    click(view->createButton());
    // The toast and the end of the creation are awaited together; checking the button while the
    // request is still running would be too early.
    ASSERT_TRUE(waitUntil([&] { return toastOf(ToastKind::error) && !view->isCreating(); }, 10s));
    EXPECT_EQ(dialog<WasteDeclarationNewView>(), view) << "the dialog stays open";
    EXPECT_EQ(view->warehouseId(), kMainWarehouse);
    EXPECT_TRUE(view->createButton()->isEnabled());
    click(view->createButton());
    WasteDeclarationDetailPage *page = detailShown();
    ASSERT_NE(page, nullptr);

    // A lot that is not in the declaration's warehouse: refused, the line kept.
    const auto outside = lotOf(kTwelveUnitsSixKilos, kMainWarehouse, false);
    ASSERT_TRUE(outside.has_value());
    WasteAddOrUpdateLinePage *editor = openLineEditor(page);
    ASSERT_NE(editor, nullptr);
    chooseProduct(editor, "BOEU02");
    editor->takeLot(outside); // as a selector without the warehouse check would report it
    pick(editor->wasteTypeField(), "C3");
    // Typed with a decimal comma, as the French locale set in SetUp writes it.
    typeInto(editor->weightField(), "1,5");
    click(editor->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return page->declaration()->details.size() == 1; }, 10s));
    saveAndWait(page, false);
    EXPECT_TRUE(toastOf(ToastKind::error));
    ASSERT_EQ(page->declaration()->details.size(), 1) << "the edit is kept";
    EXPECT_TRUE(page->saveButton()->isEnabled());

    // Replaced by a product without lots, then a save that times out keeps everything.
    page->deleteLine(0);
    EXPECT_FALSE(page->saveButton()->isEnabled()) << "back to the saved lines";
    editor = openLineEditor(page);
    ASSERT_NE(editor, nullptr);
    chooseProduct(editor, "FRUI01");
    EXPECT_FALSE(editor->lotEnabled());
    pick(editor->wasteTypeField(), "C3");
    typeInto(editor->weightField(), "2");
    click(editor->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return page->declaration()->details.size() == 1; }, 10s));
    page->remarkField()->lineEdit()->setText(QStringLiteral("Panne"));
    // No count here, so the fault stays until deleteFaults. The answer is held back for 3 s, while
    // the scale of 0.02 cuts the client's timeout to a fiftieth; the save therefore ends on the
    // timeout and not on the 503.
    admin("/_Test/Fault", R"({"path": "/Waste/Declaration/Update", "delayMs": 3000, "status": 503})");
    ApiHelpers::setTimeoutScale(0.02);
    saveAndWait(page, false);
    // Put back at once, or the reads that follow would time out as well.
    ApiHelpers::setTimeoutScale(1.0);
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_EQ(page->declaration()->details.size(), 1);
    EXPECT_EQ(page->remarkField()->text(), "Panne");
    EXPECT_TRUE(page->saveButton()->isEnabled());
    // Longer than the 3000 ms delay, so that the held request is over before the server's record
    // is read; reading earlier could miss a late write.
    QTest::qWait(3200); // the server has given up its delayed answer
    deleteFaults();
    EXPECT_TRUE(awaited(WasteService::getDeclarationById(page->declaration()->declarationChrono))
                    .response->details.isEmpty())
        << "nothing reached the server";

    // Escape with changes asks: no keeps the page, yes leaves it.
    QTest::keyClick(page, Qt::Key_Escape);
    answerQuestion(false);
    EXPECT_EQ(shownPage<WasteDeclarationDetailPage>(), page);
    QTest::keyClick(page, Qt::Key_Escape);
    answerQuestion(true);
    ASSERT_NE(listShown(), nullptr);
}

// A line's product typed by a clerk as its editor opens on the line: the new
// code replaces the one it holds, and the declaration is stored with it.
TEST_F(WasteDeclarationWalk, AProductCodeTypedAsALinesEditorOpensReplacesTheLinesOwn)
{
    WasteDeclarationListPage *list = openList();
    ASSERT_NE(list, nullptr);
    WasteDeclarationDetailPage *page = createIn(list, QStringLiteral("COLD"));
    ASSERT_NE(page, nullptr);
    WasteAddOrUpdateLinePage *editor = openLineEditor(page);
    ASSERT_NE(editor, nullptr);
    chooseProduct(editor, "FRUI01");
    pick(editor->wasteTypeField(), "C3");
    typeInto(editor->weightField(), "2");
    click(editor->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return page->declaration()->details.size() == 1; }, 10s));
    // Saved first, so that the editor reopens on a line the server knows, with a product code
    // already in its field.
    saveAndWait(page, true);

    // The typist plays its steps in order: opening the line, then the code at once, with no wait
    // for the editor in between. Keys typed ahead must neither be lost nor be added to the old
    // code, which would leave something like "FRUI01FRUI02".
    zavo::test::ClerkTypist clerk(*window);
    clerk.act(QStringLiteral("opens the line"), [&] { page->editLine(0); });
    clerk.type(QStringLiteral("FRUI02")).key(Qt::Key_Return).pause();
    ASSERT_TRUE(played(clerk));
    // Searched in the whole window first, so that a failure can print the typist's journal; being
    // the top dialog is checked separately below.
    editor = window->findChild<WasteAddOrUpdateLinePage *>();
    ASSERT_NE(editor, nullptr) << clerk.journal().join('\n').toStdString();
    ASSERT_EQ(editor->productField()->field()->text().toStdString(), "FRUI02")
        << clerk.journal().join('\n').toStdString();
    ASSERT_EQ(dialog<WasteAddOrUpdateLinePage>(), editor) << "the editor is on top";
    ASSERT_TRUE(waitUntil([&] { return editor->productField()->product().has_value(); }, 10s));
    click(editor->confirmButton());
    // The editor has to be closed before Save is clicked on the page beneath it.
    ASSERT_TRUE(waitUntil([&] { return !dialog<WasteAddOrUpdateLinePage>(); }, 10s));
    saveAndWait(page, true);
    const auto stored = awaited(
        WasteService::getDeclarationById(page->declaration()->declarationChrono));
    ASSERT_TRUE(stored.response);
    // Still one line: the edit replaced the product of the existing line and did not add a second
    // one.
    ASSERT_EQ(stored.response->details.size(), 1);
    EXPECT_EQ(stored.response->details[0].productCode, "FRUI02");
}

// A 500-line declaration opens to its painted page from one read; the
// figure is reported against the 150 ms target.
TEST_F(WasteDeclarationWalk, AFiveHundredLineDeclarationOpensQuickly)
{
    const auto lot = lotOf(kTwelveUnitsSixKilos, kColdStore);
    ASSERT_TRUE(lot.has_value());
    // Created and filled through the service and not the pages, as only the opening is measured.
    WasteDeclarationCreate create;
    create.declarationDate = ZavoDateTime::currentLocal();
    create.warehouseId = kColdStore;
    const auto created = awaited(WasteService::createDeclaration(create));
    ASSERT_TRUE(created.response);
    WasteDeclarationUpdate update;
    update.declarationId = created.response->declarationChrono;
    update.status = QStringLiteral("DRAFT");
    update.declarationDate = created.response->declarationDate;
    for (int i = 0; i < 500; ++i) {
        WasteDeclarationDetailUpdate line;
        line.productId = kTwelveUnitsSixKilos;
        line.lotId = lot->id;
        line.wasteTypeId = 135;
        line.qtyWeight = 0.5 + i % 7;
        update.details.append(line);
    }
    ASSERT_TRUE(awaited(WasteService::updateDeclaration(update)).response);

    QElapsedTimer clock;
    clock.start();
    // The same read, timed alone, shows how much of the later figure is the request and how much
    // the page.
    ASSERT_TRUE(awaited(WasteService::getDeclarationById(created.response->declarationChrono)).response);
    // restart() returns the time so far and sets the clock back to zero, so `elapsed` below leaves
    // this first read out.
    const qint64 fetched = clock.restart();
    QStringList requests;
    // Installed after the read above, so that only what the page itself requests is recorded.
    const auto previous = ApiHelpers::setRequestListener(
        [&requests](const QByteArray &verb, const QUrl &uri, const QByteArray &, int) {
            requests << QString::fromLatin1(verb) + QLatin1Char(' ') + uri.path();
        });
    // The listener holds a reference to `requests`. Declared after it, the guard runs before it is
    // destroyed, also when an ASSERT below leaves the test early.
    const auto restore = qScopeGuard([&] { ApiHelpers::setRequestListener(previous); });
    router()->push(QStringLiteral("/waste/declaration/detail"),
                   std::any(created.response->declarationChrono));
    WasteDeclarationDetailPage *page = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            page = shownPage<WasteDeclarationDetailPage>();
            return page && page->declaration() && page->linesList()->items().size() == 500;
        },
        20s));
    // repaint() paints before it returns, where update() would only schedule it, so the painting
    // is inside the measured time.
    page->repaint();
    const qint64 elapsed = clock.elapsed();
    // Only printed: a slow machine goes over the target without failing the test. What can fail is
    // the number of lines and the list of requests.
    std::cout << "[ BENCH    ] 500-line waste declaration opened and painted in " << elapsed
              << " ms (target 150 ms); its read alone took " << fetched << " ms" << std::endl;
    EXPECT_EQ(page->summaryTiles().at(0)->text(), "500 lignes");
    // The whole list is compared, so a second read, or any other request made while opening, fails
    // the test.
    EXPECT_EQ(requests, QStringList{QStringLiteral("GET /Waste/Declaration/GetById")})
        << "the declaration is read once with its lines, none read on its own";
}

} // namespace
} // namespace zavo::testing
