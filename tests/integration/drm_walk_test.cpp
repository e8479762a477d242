// The excise declarations as a user reaches them from the taxes dashboard:
// the validated demo November in the list, December proposed and opened with
// its computed lines, a regularisation typed, saved and kept, the month
// validated and printed; then the refusals and faults the page must survive
// with its typed edits.
//
// With ZAVO_SCREENSHOT_DIR set, the list, the creation dialog and the page as
// draft and validated are saved in both themes.
#include "components/audit/audit_view.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/loading_overlay.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "drm_detail_shown.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/ui_language.h"
#include "models/json/json_fwd.h"
#include "pages/drm/drm_add_view.h"
#include "pages/drm/drm_detail_page.h"
#include "pages/drm/drm_list_modal.h"
#include "pages/tax/tax_dashboard_page.h"
#include "pdf_text.h"
#include "services/drm/drm_service.h"
#include "services/module/module_service.h"
#include "theme/components/pdf/zavo_pdf_preview.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives the declaration pages through the real shell: a test opens the list from the taxes
// dashboard, opens a month from its row, edits a line in the panel and then saves, validates,
// prints or deletes. The helpers turn months and line codes into loaded items, and items into
// cells to click. They wait for a page to be loaded before handing it over and return null or -1
// when it is not found, which the tests check. The suites below inherit the server start, so the
// tests rely on a server where November alone is declared.
class DrmWalk : public SignedInShellTest
{
protected:
    // Mid-December 2026: the demo declared November, December is to declare.
    static void SetUpTestSuite() { startServerAt(QDateTime(QDate(2026, 12, 15), QTime(10, 0))); }

    // The order matters: the session comes first, then the language the expected texts are written
    // in, then the module, and last the reload that lets the signed-in application know of it.
    void SetUp() override
    {
        SignedInShellTest::SetUp();
        // A skip in the base class only returns from the base method, so it has to be looked at
        // here before the session is used.
        if (IsSkipped())
            return;
        // Tile titles, dialog questions and numbers such as "-1,5" are compared or typed in French
        // below.
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
        ASSERT_EQ(awaited(ModuleService::installModule("ALCOHOL")).response, true);
        loadFolderModules();
    }
    // Undoes what a test may leave behind when an ASSERT ends it half-way; the base class comes
    // last because the theme is put back with a click in the window.
    void TearDown() override
    {
        // After a skip SetUp changed neither the language nor the modules, and there may be no
        // window to click in.
        if (IsSkipped()) {
            SignedInShellTest::TearDown();
            return;
        }
        deleteFaults();
        // The scale is static and would outlive the test: the time-out test lowers it to 0.02 and
        // an ASSERT failing there returns before its own reset.
        ApiHelpers::setTimeoutScale(1.0);
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        applyUiLocale(std::nullopt);
        SignedInShellTest::TearDown();
    }

    // Takes null, so the result of current() can be passed straight in while polling. Until the
    // list is initialised and idle, its items may be missing or about to be replaced.
    static bool ready(DRMListModal *list)
    {
        return list && list->isVisible() && list->list()->isInitialized()
               && !list->list()->isLoading();
    }

    // Side bar's taxes dashboard, its "Gestion DRM" tile.
    DRMListModal *openList()
    {
        router()->go("/tax");
        TaxDashboardPage *dashboard = page<TaxDashboardPage>();
        // EXPECT with an explicit return, because ASSERT returns without a value and does not
        // compile in a method that returns a pointer. The callers assert on the null they get.
        EXPECT_NE(dashboard, nullptr);
        if (!dashboard)
            return nullptr;
        OverviewTileWidget *tile = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            // The tiles are read again at each poll, and one counts only once the column holding
            // it is enabled; a title alone would match a tile that cannot be used yet.
            for (OverviewTileWidget *candidate : dashboard->tiles())
                if (candidate->title() == QStringLiteral("Gestion DRM")
                    && dashboard->drmColumn()->isEnabled())
                    tile = candidate;
            return tile != nullptr;
        }));
        if (!tile)
            return nullptr;
        tile->run();
        DRMListModal *list = nullptr;
        // The lambda stores the page it polled, so the pointer is the one found ready. On a
        // time-out it may still be set, but the EXPECT has already failed the test.
        EXPECT_TRUE(waitUntil([&] { return ready(list = current<DRMListModal>()); }, 10s));
        return list;
    }

    // Goes nowhere by itself: it waits for the list to come back after the detail page is left.
    // Callers replace their old pointer with the result instead of relying on the former page
    // object.
    DRMListModal *listAgain()
    {
        DRMListModal *list = nullptr;
        EXPECT_TRUE(waitUntil([&] { return ready(list = current<DRMListModal>()); }, 10s));
        return list;
    }

    // Compares the month alone, which is enough while the tests stay within 2026. The result is an
    // index into the loaded items, not a table row; clickCell makes that conversion.
    static int itemOf(const DRMListModal *list, int month)
    {
        const auto &items = list->list()->items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].item.periodMonth == month)
                return i;
        return -1;
    }

    // A click on the page cell `pageColumn` of loaded item `item`.
    static void clickCell(ZavoDataListBase *list, int item, int pageColumn)
    {
        // The model's columns and rows are not numbered like the page's: columns of another kind
        // and rows that are not main ones take places too. Both are therefore searched for, rather
        // than computed from `item` and `pageColumn`.
        ZavoDataListModel *model = list->model();
        int column = -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c).kind == ZavoDataListModel::ColumnKind::page
                && model->column(c).pageColumn == pageColumn)
                column = c;
        int row = -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->row(r).isMain() && model->row(r).item == item)
                row = r;
        // A failure here returns from this helper only; the calling test goes on to its next
        // check.
        ASSERT_GE(column, 0);
        ASSERT_GE(row, 0);
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the table itself.
        const QRect cell = list->table()->visualRect(model->index(row, column));
        QTest::mouseClick(list->table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    DRMDetailPage *detailPage() { return shownDrmDetail(router()); }

    // Opens the month by its first cell and waits for the declaration to load. Null means either
    // that the month is not listed or that its page never got ready.
    DRMDetailPage *openMonth(DRMListModal *list, int month)
    {
        const int item = itemOf(list, month);
        EXPECT_GE(item, 0) << month;
        if (item < 0)
            return nullptr;
        clickCell(list->list(), item, 0);
        return detailPage();
    }

    // The index found in the declaration is also used as the item index in the page's table, so
    // the table must list the lines in the declaration's order.
    static int lineOf(DRMDetailPage *detail, const QString &code)
    {
        const auto &lines = detail->declaration()->lines;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].taxProductApplianceCode == code)
                return i;
        return -1;
    }

    // Chooses the wine line, types `value` and presses "Ok".
    void regularizeWine(DRMDetailPage *detail, const QString &value)
    {
        const int wine = lineOf(detail, QStringLiteral("VIN-TRANQ"));
        ASSERT_GE(wine, 0);
        clickCell(detail->lines(), wine, 0);
        // The field belongs to the panel, so nothing is typed before the click on the line has
        // brought the panel up.
        ASSERT_TRUE(waitUntil([&] { return detail->regularizationPanel()->isVisible(); }));
        typeInto(detail->regularizationField(), value);
        click(detail->okButton());
    }

    // Counts only the toasts still up, and gives 0 when the window has no host yet. Checks for
    // exactly one toast therefore need dismissToasts between two steps.
    int toastsOf(ToastKind kind) const
    {
        int count = 0;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                count += toast->kind() == kind ? 1 : 0;
        return count;
    }
    void dismissToasts()
    {
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                toast->dismiss();
        // Waits until they are really gone, otherwise a toast on its way out would be counted as
        // the answer to the next step.
        EXPECT_TRUE(waitUntil([this] { return toastCount() == 0; }, 5s)) << "not so within 5 s";
    }
};

// One pass through the life of a month. Each stage needs the one before: the edit must be stored
// before the month is validated, and the history at the end counts the actions made on the way.
TEST_F(DrmWalk, DecemberIsProposedRegularisedSavedValidatedAndPrinted)
{
    DRMListModal *list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(router()->location(), "/drm/list");
    ASSERT_EQ(list->list()->items().size(), 1) << "the demo November";
    // rowOf builds the row from the item, so text, colour, chip and icon are checked without
    // reading pixels from the table.
    const ZavoDataRow november = DRMListModal::rowOf(list->list()->items()[0].item);
    EXPECT_EQ(november.row.cells[0].text, "11-2026");
    EXPECT_EQ(november.row.color, QColor::fromRgba(DRMListModal::kValidatedColour));
    ASSERT_TRUE(november.row.cells[2].chip);
    EXPECT_EQ(november.row.cells[2].chip->text, "Alice Martin");
    EXPECT_TRUE(november.row.cells[4].icon.isNull()) << "no bin on a validated month";
    screenshots("drm_list");

    click(list->addButton());
    DrmAddView *add = nullptr;
    // The dialog may be up before its proposal is known, so both are waited for. With November
    // declared and the server's clock in mid-December, the proposal is 12/2026.
    ASSERT_TRUE(waitUntil([&] { return (add = dialog<DrmAddView>()) && add->proposedPeriod(); }, 10s));
    EXPECT_EQ(add->question()->text(), "Voulez-vous créer la DRM pour la période \"12/2026\" ?");
    screenshots("drm_add_dialog");
    click(add->yesButton());
    ASSERT_TRUE(waitUntil([&] { return router()->location() == "/drm/detail"; }, 10s));
    DRMDetailPage *detail = detailPage();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->monthField()->text(), "12");
    EXPECT_EQ(detail->yearField()->text(), "2026");
    ASSERT_EQ(detail->lines()->items().size(), 2);
    // A page without edits has nothing to save, but can be recalculated and validated. After the
    // first edit the three buttons swap over, as checked below.
    EXPECT_FALSE(detail->saveButton()->isEnabled());
    EXPECT_TRUE(detail->recalculateButton()->isEnabled());
    EXPECT_TRUE(detail->validateButton()->isEnabled());
    EXPECT_FALSE(detail->printButton()->isVisible());

    const int wine = lineOf(detail, QStringLiteral("VIN-TRANQ"));
    // A copy, not a reference: the edit changes the declaration's lines, and the old balances are
    // needed for the comparison.
    const DRMLine before = detail->declaration()->lines[wine];
    regularizeWine(detail, QStringLiteral("-1,5"));
    const DRMLine after = detail->declaration()->lines[wine];
    // The regularisation of -1,5 is added to the previous balance to give the opening one, and the
    // closing balance moves by the same amount. That one is the result of more sums, so it is
    // compared with a small tolerance.
    EXPECT_DOUBLE_EQ(after.openingBalance, before.previousBalance - 1.5);
    EXPECT_NEAR(after.closingBalance, before.closingBalance - 1.5, 1e-9);
    EXPECT_TRUE(detail->isRowChanged(after));
    EXPECT_EQ(detail->lines()->model()->rowBackground(wine), QColor::fromRgba(DRMDetailPage::kChangedRowColour));
    EXPECT_TRUE(detail->saveButton()->isEnabled());
    EXPECT_FALSE(detail->recalculateButton()->isEnabled());
    EXPECT_FALSE(detail->validateButton()->isEnabled());
    // The spirit's panel open over the changed wine row.
    clickCell(detail->lines(), lineOf(detail, QStringLiteral("SPIRITUEUX")), 0);
    ASSERT_TRUE(waitUntil([&] { return detail->regularizationPanel()->isVisible(); }));
    EXPECT_EQ(detail->panelTitle()->text(), "Modification - Spiritueux et eaux-de-vie");
    // The spirit has no regularisation yet: zero is shown with five decimals and the French comma.
    EXPECT_EQ(detail->regularizationField()->text(), "0,00000");
    screenshots("drm_detail_draft");
    click(detail->okButton());
    // Save is still enabled through the wine's pending -1,5, which confirming the other line must
    // not drop.
    EXPECT_TRUE(detail->saveButton()->isEnabled()) << "the spirit's untouched value changes nothing";

    click(detail->saveButton());
    // Waits for the end of the save as well as for the button, so that Escape is not sent while
    // the loading dialog covers the page.
    ASSERT_TRUE(waitUntil([&] { return !detail->saveButton()->isEnabled() && !LoadingOverlay::isShown(); }, 10s));
    // With everything saved, Escape leaves without a question, unlike in the fault test, where
    // edits are pending.
    QTest::keyClick(detail, Qt::Key_Escape);
    list = listAgain();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list()->items().size(), 2);
    EXPECT_EQ(DRMListModal::rowOf(list->list()->items()[itemOf(list, 12)].item).row.color,
              QColor::fromRgba(DRMListModal::kDraftColour));
    detail = openMonth(list, 12);
    ASSERT_NE(detail, nullptr);
    // The page was opened anew, so this value comes from the server. The index found earlier still
    // serves because the lines keep their order.
    EXPECT_DOUBLE_EQ(detail->declaration()->lines[wine].regularization, -1.5) << "stored";

    click(detail->validateButton());
    // A validated month cannot be changed: Enter typed by rhythm answers nothing.
    ASSERT_TRUE(waitUntil([&] { return topLayer() != nullptr; }));
    // Kept to be compared after Enter: the same layer must still be on top, not merely some
    // question.
    ModalLayer *question = topLayer();
    EXPECT_EQ(qobject_cast<QPushButton *>(QApplication::focusWidget()), nullptr) << "no button answers Enter";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Leaves time for a wrongly accepted Enter to close the question before the check.
    zavo::test::processEventsFor(100ms);
    EXPECT_EQ(topLayer(), question) << "the question waits for a chosen answer";
    screenshots("drm_validate_question");
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toastsOf(ToastKind::success) >= 1; }, 10s));
    list = listAgain();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(router()->location(), "/drm/list");
    EXPECT_EQ(DRMListModal::rowOf(list->list()->items()[itemOf(list, 12)].item).row.color,
              QColor::fromRgba(DRMListModal::kValidatedColour));

    detail = openMonth(list, 12);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->isEditable());
    EXPECT_TRUE(detail->printButton()->isVisible());
    EXPECT_FALSE(detail->validateButton()->isVisible());
    EXPECT_TRUE(detail->notesField()->isReadOnly());
    clickCell(detail->lines(), wine, 0);
    EXPECT_FALSE(detail->regularizationPanel()->isVisible()) << "a validated month takes no regularisation";
    screenshots("drm_detail_validated");

    click(detail->printButton());
    ZavoPdfPreview *preview = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return topLayer() && (preview = topLayer()->findChild<ZavoPdfPreview *>()); }, 10s));
    // The text is taken out of the PDF itself, so the check covers the printed document and not
    // the widget showing it.
    const std::string text = zavo::testing::pdfText(preview->content().toStdString());
    for (const char *expected : {"12/2026", "VIN-TRANQ - Vins tranquilles",
                                 "SPIRITUEUX - Spiritueux et eaux-de-vie", "Total des droits"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // QString::number writes a point and no thousands separator whatever the language, so 12.5
    // gives "12.50" and then "12,50", the form looked for in the PDF.
    const QString total = QString::number(detail->declaration()->totalAmount, 'f', 2).replace('.', ',');
    EXPECT_NE(text.find(total.toStdString()), std::string::npos) << total.toStdString() << "\n" << text;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return topLayer() == nullptr; }));
    // Closed, the preview leaves the focus on the page, where Escape and Tab work.
    ASSERT_TRUE(waitUntil([&] {
        // Being in the main window is not enough: the focus must be inside the page for its keys
        // to reach it.
        QWidget *focus = QApplication::focusWidget();
        return focus && focus->window() == window.get() && detail->isAncestorOf(focus);
    })) << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");

    click(detail->historyButton());
    AuditView *history = nullptr;
    // Created, saved, validated.
    ASSERT_TRUE(waitUntil(
        [&] {
            // The entries arrive after the dialog opens, so the count is polled. The failure
            // message prints -1 when the dialog itself never came.
            return (history = dialog<AuditView>()) && !history->isLoading()
                   && history->totalCount() >= 3;
        },
        10s))
        << (history ? history->totalCount() : -1);
    EXPECT_EQ(history->filter().region, std::optional<QString>("drm"));
    closeTopDialog();
}

// An empty subclass is a suite of its own for GoogleTest, which runs the inherited SetUpTestSuite
// again for it. The December created by the previous suite is then not in the way of createDRM.
class DrmFaultWalk : public DrmWalk
{};

// The refusals follow each other on one open page. Each is told, dismissed and followed by a check
// of what the page kept, so the order of the steps and the toast counts depend on each other.
TEST_F(DrmFaultWalk, RefusalsAndATimeOutKeepTheTypedEditsAndLeavingAsksFirst)
{
    DRMCreate december;
    december.month = 12;
    december.year = 2026;
    // Created through the service to spare the dialog; the identifier in the answer is used later
    // to validate the month behind the page's back.
    const auto created = awaited(DRMService::createDRM(december));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    DRMListModal *list = openList();
    ASSERT_NE(list, nullptr);
    DRMDetailPage *detail = openMonth(list, 12);
    ASSERT_NE(detail, nullptr);

    // A validation answered false is no validation.
    admin("/_Test/Fault", R"({"path": "/DRM/Validate", "status": 200, "body": "{\"response\": false}", "count": 1})");
    click(detail->validateButton());
    answerQuestion(true);
    // The fault is set for one call only, so the next validation meets its own answer and not this
    // one.
    ASSERT_TRUE(waitUntil([&] { return toastsOf(ToastKind::error) == 1; }, 10s));
    EXPECT_EQ(toastsOf(ToastKind::success), 0);
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_EQ(current<DRMDetailPage>(), detail) << "the page stays";
    dismissToasts();

    // Nor is one answered without its result.
    answerUnmadeOnce("/DRM/Validate", "null");
    click(detail->validateButton());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(toastsOf(ToastKind::success), 0);
    EXPECT_EQ(current<DRMDetailPage>(), detail) << "the page stays";
    EXPECT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    dismissToasts();

    // A recalculation answered without the declaration recalculated nothing.
    answerUnmadeOnce("/DRM/Recalculate", "null");
    // Recalculation is tried before the first edit, since the button is disabled while something
    // is unsaved.
    click(detail->recalculateButton());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(current<DRMDetailPage>(), detail);
    EXPECT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    dismissToasts();

    // A time-out on save.
    regularizeWine(detail, QStringLiteral("2,25"));
    typeAndEnter(detail->notesField(), QStringLiteral("contrôle"));
    // Shortens the client's time-outs so that the answer held back for 3000 ms comes too late: at
    // this scale 30 s would become 0.6 s.
    ApiHelpers::setTimeoutScale(0.02);
    admin("/_Test/Fault", R"({"path": "/DRM/Update", "delayMs": 3000, "status": 503, "count": 1})");
    click(detail->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastsOf(ToastKind::error) == 1 && !LoadingOverlay::isShown(); }, 10s));
    // Put back at once, or the requests that follow could time out as well and hide what they are
    // meant to show.
    ApiHelpers::setTimeoutScale(1.0);
    // One entry, for the wine: the failed save neither emptied the pending edits nor added a
    // second one for the same line.
    ASSERT_EQ(detail->pending().size(), 1);
    EXPECT_DOUBLE_EQ(detail->pending()[0].update.regularization, 2.25);
    EXPECT_EQ(detail->notesField()->text(), "contrôle");
    EXPECT_TRUE(detail->saveButton()->isEnabled());
    dismissToasts();
    // As long as the delay given to the fault, so the late answer has had its chance before the
    // edits are checked.
    QTest::qWait(3000); // the late answer, if any, changes nothing
    EXPECT_TRUE(detail->hasUnsavedEdits());

    // A save answered without the declaration saved nothing: the edits stay to be saved.
    answerUnmadeOnce("/DRM/Update", "null");
    click(detail->saveButton());
    EXPECT_TRUE(toldNotMade());
    ASSERT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    ASSERT_EQ(detail->pending().size(), 1);
    EXPECT_DOUBLE_EQ(detail->pending()[0].update.regularization, 2.25);
    EXPECT_EQ(detail->notesField()->text(), "contrôle");
    EXPECT_TRUE(detail->saveButton()->isEnabled());
    EXPECT_TRUE(detail->hasUnsavedEdits());
    dismissToasts();

    // Validated elsewhere meanwhile: the save and a second validation are refused.
    ASSERT_EQ(awaited(DRMService::validateDRM(created.response->id)).response, true);
    // The page still believes it shows a draft, so Save is enabled and the refusal has to come
    // from the server.
    click(detail->saveButton());
    ASSERT_TRUE(waitUntil([&] { return toastsOf(ToastKind::error) == 1 && !LoadingOverlay::isShown(); }, 10s));
    EXPECT_EQ(detail->pending().size(), 1);
    EXPECT_EQ(detail->notesField()->text(), "contrôle");
    dismissToasts();

    // Leaving asks first; "no" keeps the page and its edits.
    QTest::keyClick(detail, Qt::Key_Escape);
    answerQuestion(false);
    // Gives a page wrongly left after "no" the time to go before it is looked for.
    QTest::qWait(100);
    EXPECT_EQ(current<DRMDetailPage>(), detail);
    EXPECT_EQ(detail->notesField()->text(), "contrôle");
    QTest::keyClick(detail, Qt::Key_Escape);
    // "Yes" gives up the typed edits, and the list comes back.
    answerQuestion(true);
    list = listAgain();
    ASSERT_NE(list, nullptr);

    // The page of a validated month validated again: refused with a message.
    detail = openMonth(list, 12);
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->isEditable());
    // Asked through the service because the page of a validated month no longer offers the button.
    EXPECT_TRUE(awaited(DRMService::validateDRM(created.response->id)).error);
}

// A server of its own: December is still to be declared.
class DrmAnswerWalk : public DrmWalk
{};

// A recalculation or a save answered with another month's DRM says so, and
// the page keeps its own month with what was typed; the next save stores it
// in that month, the other one left as it was.
TEST_F(DrmAnswerWalk, ASaveOrRecalculationAnsweredWithAnotherMonthIsToldAndNotTaken)
{
    DRMCreate december;
    december.month = 12;
    december.year = 2026;
    ASSERT_TRUE(awaited(DRMService::createDRM(december)).response);
    // Serves twice: as the wrong answer sent for December, and as the reference showing at the end
    // that November was not written to.
    const auto november = awaited(DRMService::getByPeriod(2026, 11)).response;
    ASSERT_TRUE(november);
    DRMListModal *list = openList();
    ASSERT_NE(list, nullptr);
    DRMDetailPage *detail = openMonth(list, 12);
    ASSERT_NE(detail, nullptr);
    // Held in a named variable up to the end of the test; a discarded result would be destroyed at
    // the end of this statement.
    const auto keep = keepToastsUp();
    // Written out and parsed again to get a plain nlohmann::json, whatever JSON type encode
    // returns.
    const nlohmann::json other = nlohmann::json::parse(zavo::json::encode(*november).dump());
    // Read before the first wrong answer, so a page that took November over would show a different
    // identifier.
    const qint64 own = detail->declaration()->id;

    // Recalculated, before anything is typed: that button waits for a saved page.
    answerOnceWith("/DRM/Recalculate", other);
    click(detail->recalculateButton());
    answerQuestion(true);
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    EXPECT_EQ(detail->declaration()->id, own);
    EXPECT_EQ(detail->declaration()->periodMonth, 12);
    dismissToasts();

    regularizeWine(detail, QStringLiteral("2,25"));
    typeAndEnter(detail->notesField(), QStringLiteral("contrôle"));
    answerOnceWith("/DRM/Update", other);
    click(detail->saveButton());
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    EXPECT_EQ(toastsOf(ToastKind::success), 0);
    EXPECT_EQ(detail->declaration()->id, own);
    // The refused answer must leave the edit pending under December, ready for the save that
    // follows.
    ASSERT_EQ(detail->pending().size(), 1);
    EXPECT_DOUBLE_EQ(detail->pending()[0].update.regularization, 2.25);
    EXPECT_EQ(detail->notesField()->text(), "contrôle");
    EXPECT_TRUE(detail->hasUnsavedEdits());

    click(detail->saveButton());
    // The end of the unsaved edits is the sign of success here, and the two reads below ask the
    // server which month received the notes.
    ASSERT_TRUE(
        waitUntil([&] { return !detail->hasUnsavedEdits() && !LoadingOverlay::isShown(); }, 10s));
    EXPECT_EQ(awaited(DRMService::getByPeriod(2026, 12)).response->notes, "contrôle");
    EXPECT_EQ(awaited(DRMService::getByPeriod(2026, 11)).response->notes, november->notes);
}

// Starts again from November alone, so the created December makes two items and its deletion
// brings the list back to one.
class DrmListWalk : public DrmWalk
{};

// Deletes the same draft three times: answered false, answered without a result, then for real.
// The first two must leave it in place for the third to have something to delete.
TEST_F(DrmListWalk, ADraftIsDeletedFromItsBinAndAFalseAnswerKeepsIt)
{
    DRMCreate december;
    december.month = 12;
    december.year = 2026;
    ASSERT_TRUE(awaited(DRMService::createDRM(december)).response);
    DRMListModal *list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list()->items().size(), 2);
    const int item = itemOf(list, 12);
    // A draft has an icon in this cell, where the validated November has none.
    EXPECT_FALSE(DRMListModal::rowOf(list->list()->items()[item].item).row.cells[4].icon.isNull());

    admin("/_Test/Fault", R"({"path": "/DRM/Delete", "status": 200, "body": "{\"response\": false}", "count": 1})");
    clickCell(list->list(), item, DRMListModal::kActionColumn);
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toastsOf(ToastKind::error) == 1; }, 10s));
    EXPECT_EQ(router()->location(), "/drm/list") << "the bin opens nothing";
    EXPECT_EQ(list->list()->items().size(), 2);
    dismissToasts();

    // Nor does one answered without its result.
    answerUnmadeOnce("/DRM/Delete", "null");
    // The position is looked up again before each click, as an item index holds only for the rows
    // loaded at that moment.
    clickCell(list->list(), itemOf(list, 12), DRMListModal::kActionColumn);
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    EXPECT_EQ(toastsOf(ToastKind::success), 0);
    EXPECT_EQ(list->list()->items().size(), 2);
    // Asks the server too: the list alone could still show a month that had been deleted.
    EXPECT_TRUE(awaited(DRMService::getByPeriod(2026, 12)).response);
    dismissToasts();

    clickCell(list->list(), itemOf(list, 12), DRMListModal::kActionColumn);
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return toastsOf(ToastKind::success) == 1; }, 10s));
    // The success toast may come before the list is read again, so the reload is waited for
    // together with the new count.
    ASSERT_TRUE(waitUntil([&] { return ready(list) && list->list()->items().size() == 1; }, 10s));
    EXPECT_FALSE(awaited(DRMService::getByPeriod(2026, 12)).response);
}

} // namespace
} // namespace zavo::testing
