// The goods-trade declaration pages against the local server, as a user
// walks them: creating November's dispatches from the list, fixing the
// customer's VAT number through its sheet and recalculating, a quantity
// entered from the banner's link, Save refused without the four EMEBI codes
// then stored, Validate refused while a product lacks its CN8 code then
// accepted, the XML file saved and read back, and a refused save that keeps
// what the user typed.
#include "clerk_typist.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/loading_overlay.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/small/zavo_dropdown_button_form_field.h"
#include "components/toast.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "core/client_clock.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/leave_guard.h"
#include "helpers/utils.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "notifier/side_bar_provider.h"
#include "pages/customer/customer_detail_page.h"
#include "pages/customer/customer_detail_view/customer_accounting_view.h"
#include "pages/intrastat/intrastat_add_view.h"
#include "pages/intrastat/intrastat_detail_page.h"
#include "pages/intrastat/intrastat_list_modal.h"
#include "services/intrastat/intrastat_service.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QXmlStreamReader>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Walks the declaration pages through real widgets and checks the outcome twice: on the page, and
// through storedDeclaration, which asks the server itself. Declarations outlast the test that made
// them, so the tests keep to different ones: November's dispatches ("D") belong to the first test,
// November's arrivals ("A") are shared by the middle ones, December's arrivals belong to the last.
// Page pointers are fetched again after a navigation that can replace the page.
class IntrastatPagesWalk : public SignedInModulesShellTest
{
protected:
    void TearDown() override
    {
        // A skipped test goes straight to the base class. Otherwise the save picker is cleared,
        // because the pickers set here capture locals of the test body by reference and those are
        // gone once the body has returned.
        if (!IsSkipped()) {
            Utils::setSavePathPicker(nullptr);
            ApiHelpers::setTimeoutScale(1.0);
        }
        SignedInModulesShellTest::TearDown();
    }

    QList<ZavoToast *> toasts() const
    {
        // The host can be null, which counts as no toasts.
        ToastHost *host = ToastHost::existing(window.get());
        return host ? host->toasts() : QList<ZavoToast *>();
    }
    // Error toasts shown since `seen` was taken (toasts expire after a while).
    QSet<ZavoToast *> shownToasts() const
    {
        // One named copy supplies both iterators; calling toasts() twice would mix the begin of
        // one list with the end of another. The snapshot holds toasts of every kind, and the
        // filter on errors is in newErrorToasts.
        const QList<ZavoToast *> all = toasts();
        return QSet<ZavoToast *>(all.begin(), all.end());
    }
    // Counts the error toasts now up that are not in the snapshot, so `seen` must be taken before
    // the click under test. A toast that has expired is no longer counted, which is why tests
    // needing an exact count over time call keepToastsUp first.
    int newErrorToasts(const QSet<ZavoToast *> &seen) const
    {
        int count = 0;
        for (ZavoToast *toast : toasts())
            count += !seen.contains(toast) && toast->kind() == ToastKind::error;
        return count;
    }
    // Picks an entry by its value, so a test does not depend on the order or the language of the
    // menu. A value that is not offered fails the test without ending it. The ASSERT leaves only
    // this helper, not the test that called it.
    static void choose(ZavoDropdownButtonFormField *field, const QVariant &value)
    {
        ASSERT_NE(field, nullptr);
        const auto &entries = field->button()->entries();
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].value == value) {
                field->button()->choose(i);
                return;
            }
        ADD_FAILURE() << "no entry " << value.toString().toStdString();
    }
    // Finds a repair link by its object name, for example intrastatLink_C0026. A null root gives
    // null, so once the banner has gone altogether its links simply read as absent.
    static QLabel *link(QWidget *root, const QString &code)
    {
        return root ? root->findChild<QLabel *>(QStringLiteral("intrastatLink_") + code) : nullptr;
    }
    // Goes to the list and waits until its first load is over. It uses EXPECT because gtest's
    // ASSERT macros cannot stand in a function that returns a value, so the caller has to assert
    // that the pointer is not null.
    IntrastatListModal *openList()
    {
        router()->go("/intrastat/list");
        IntrastatListModal *list = page<IntrastatListModal>();
        EXPECT_NE(list, nullptr);
        if (list)
            EXPECT_TRUE(waitUntil([list] { return list->list()->isInitialized() && !list->list()->isLoading(); }, 10s));
        return list;
    }
    // Looks the current page up again at each poll, so it also serves when a page is being
    // replaced. Both the draft and the line list must be ready. After a time-out the result can be
    // null, hence the assertion in the callers.
    IntrastatDetailPage *loadedDetail()
    {
        IntrastatDetailPage *detail = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            detail = current<IntrastatDetailPage>();
            return detail && detail->draft().isLoaded() && detail->list()->isInitialized();
        }, 10s));
        return detail;
    }
    // The question on top asks to quit without saving; `yes` answers it.
    void answerQuitWithoutSaving(bool yes)
    {
        // The question may open a moment after the click, so the layer is awaited before its
        // labels are searched.
        ASSERT_TRUE(waitUntil([this] { return topLayer() != nullptr; }));
        bool asked = false;
        for (QLabel *label : topLayer()->findChildren<QLabel *>())
            asked = asked || label->text() == tx("Quit without saving ?", "Quitter sans sauvegarder ?");
        // Only an EXPECT: the question is answered even when its text is another, so that it does
        // not stay open over the steps that follow.
        EXPECT_TRUE(asked) << "the question shown is not the leave question";
        answerQuestion(yes);
    }
    // Confirms the question but does not wait for the result. The caller waits for the figure it
    // expects to change, such as missingVatCount reaching 0.
    void recalculate(IntrastatDetailPage *detail)
    {
        click(detail->recalculateButton());
        answerQuestion(true);
    }
    // Reads November 2026 from the server, past the page and its draft, to prove what was or was
    // not stored. Without a declaration it returns a null json, which callers test with is_null().
    // An envelope identifier not set reads as an empty string.
    static json storedDeclaration(const QString &flow)
    {
        const auto answer = awaited(IntrastatService::getByPeriod(2026, 11, flow));
        return answer.response ? json{{"id", answer.response->id},
                                      {"transport", answer.response->modeOfTransportCode.toStdString()},
                                      {"envelopeId", answer.response->envelopeId.value_or(QString()).toStdString()},
                                      {"status", answer.response->status.toStdString()}}
                               : json();
    }
    // November's arrivals, created first when no walk did yet, opened.
    IntrastatDetailPage *openNovemberArrivals()
    {
        // Created only when missing, so that a test works alone as well as after the others. What
        // an earlier test stored in the declaration is still there.
        if (storedDeclaration("A").is_null()) {
            IntrastatCreate create{2026, 11, "A", true, true, QString()};
            EXPECT_TRUE(awaited(IntrastatService::createIntrastat(create)).response);
        }
        // std::any hands a value back only under its exact type, so the object is built as
        // nlohmann::json before it is wrapped.
        nlohmann::json extra{{"year", 2026}, {"month", 11}, {"flow", "A"}};
        router()->push("/intrastat/detail", std::any(extra));
        return loadedDetail();
    }
    // The duck confit gets its CN8 code, as its product sheet would store it.
    static void giveCn8ToDuck()
    {
        // The product is read whole, changed and sent back whole, so its other fields return as
        // they were read. The record read carries its key as "id", and the same value is added
        // under "productId" for the update.
        const HttpAnswer read = finished(ApiHelpers::get(url("/Product/GetByCode?code=VOLA03")));
        json product = json::parse(read.body.toStdString())["response"];
        product["productId"] = product["id"];
        product["updateOrders"] = false;
        product["euNomenclatureId"] = 41;
        const HttpAnswer saved = finished(ApiHelpers::put(url("/Product/Update"), QByteArray::fromStdString(product.dump())));
        ASSERT_EQ(saved.statusCode, 200) << saved.body.toStdString();
    }
    // The German customer's VAT number typed in its sheet's accounting tab, saved.
    void fixCustomerThroughItsSheet(IntrastatDetailPage *detail)
    {
        // Follows the banner's link to the customer, saves the number there and comes back. The
        // declaration is read again on return, so the caller must fetch the detail page anew and
        // recalculate before the warning can go.
        QLabel *customer = link(detail->warningsBanner(), "C0026");
        ASSERT_NE(customer, nullptr);
        // Emits the signal that a click on the link text would send, without having to aim at the
        // text inside the label.
        emit customer->linkActivated(QStringLiteral("#"));
        CustomerDetailPage *sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            sheet = window->findChild<CustomerDetailPage *>();
            return sheet && !sheet->frame()->isLoading();
        }, 10s));
        auto *shell = window->findChild<ShellRouteWrapper *>();
        ASSERT_TRUE(shell && shell->sideBar()->activate("Accounting"));
        // The number is typed only once the view reports its settings loaded, so that the loading
        // is not still under way beneath the typing.
        ASSERT_TRUE(waitUntil([sheet] { return sheet->accountingView()->isSettingLoaded(); }));
        type(sheet->accountingView(), "vatIntracom", "DE811234567");
        click(sheet->frame()->saveButton());
        // This wait also acts: at each poll it presses the filled button of whatever dialog is on
        // top, and it ends when the customer page has gone. A save that asks one question, several
        // or none passes in the same way.
        ASSERT_TRUE(waitUntil([&] {
            if (auto *yes = topLayer() ? topLayer()->findChild<QAbstractButton *>("zavoDialogFilledButton") : nullptr)
                click(yes);
            return window->findChild<CustomerDetailPage *>() == nullptr;
        }, 15s));
    }
};

// The stages build on one another. The VAT number brings missingVatCount to 0, the quantity
// empties missingSuProducts, and the CN8 code brings excludedLinesCount to 0. Only then is the
// banner gone and the validation accepted, which the read-only view and the export need.
TEST_F(IntrastatPagesWalk, NovembersDispatchesAreCompletedValidatedAndExported)
{
    IntrastatListModal *list = openList();
    ASSERT_NE(list, nullptr);
    click(list->addButton());
    IntrastatAddView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<IntrastatAddView>()) != nullptr; }));
    // This test leaves the client's clock alone, so the expected proposal is computed from today.
    // Year and month are then chosen outright, which keeps the rest on November 2026 whatever day
    // it runs.
    const QDate proposed = IntrastatAddView::previousMonth(ClientClock::today());
    EXPECT_EQ(form->month(), proposed.month());
    EXPECT_EQ(form->year(), proposed.year());
    EXPECT_EQ(form->flow(), "D");
    choose(form->yearField(), 2026);
    choose(form->monthField(), 11);
    EXPECT_EQ(form->flowField()->button()->shownText(), tx("Dispatch (sales)", "Expédition (ventes)"));
    screenshots("intrastat_creation_dialog");
    click(form->addButton());

    IntrastatDetailPage *detail = loadedDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->monthField()->text(), "11");
    ASSERT_NE(detail->warningsBanner(), nullptr);
    EXPECT_NE(link(detail->warningsBanner(), "VOLA03"), nullptr) << "the product without CN8 code";
    EXPECT_NE(link(detail->warningsBanner(), "C0026"), nullptr) << "the customer without VAT number";
    bool toBelgium = false;
    for (const IntrastatLine &line : detail->draft().declaration()->lines)
        toBelgium = toBelgium || line.partnerCountryCode == "BE";
    EXPECT_TRUE(toBelgium);
    EXPECT_EQ(detail->statusChip()->label(), tx("Draft", "Brouillon"));

    fixCustomerThroughItsSheet(detail);
    // The way through the customer sheet can leave another page object, so the pointer held before
    // is not used again.
    detail = loadedDetail();
    ASSERT_NE(detail, nullptr);
    recalculate(detail);
    // The declaration is asked of the draft at each poll and not kept in a reference, since a
    // recalculation brings in a new answer. The link is checked only after the count has changed.
    ASSERT_TRUE(waitUntil([&] { return detail->draft().declaration()->missingVatCount == 0; }, 10s));
    EXPECT_EQ(link(detail->warningsBanner(), "C0026"), nullptr);

    // The quantity link opens the eggs' line and focuses their quantity.
    QLabel *eggs = link(detail->warningsBanner(), "OEUF01");
    ASSERT_NE(eggs, nullptr);
    emit eggs->linkActivated(QStringLiteral("#"));
    // Opening the line and moving the focus take a few turns of the event loop. Typing before the
    // editor has the focus would not prove that the link leads there.
    ASSERT_TRUE(waitUntil([&] {
        return detail->quantityEditor() && detail->quantityEditor()->lineEdit()->hasFocus();
    }));
    EXPECT_FALSE(detail->expandedLineIds().isEmpty());
    // A QPointer turns null when its widget is destroyed. The editor is expected to be replaced
    // once the quantity is entered, and the check further down uses this to tell the new editor
    // from the old one.
    QPointer<ZavoNumberForm> quantity = detail->quantityEditor();
    // The present text is selected first so that the typing replaces it. The decimal comma is part
    // of the test: "2,5" must reach the draft as 2.5.
    quantity->lineEdit()->selectAll();
    QTest::keyClicks(quantity->lineEdit(), "2,5");
    QTest::keyClick(quantity->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !detail->draft().quantityUpdates().isEmpty(); }));
    EXPECT_EQ(detail->draft().quantityUpdates().first().declarationQuantity, 2.5);
    // The row is coloured, Save enabled, and the one editable product leads back to itself.
    const auto colouredRow = [&] {
        // Main rows are passed over: the draft colour counts only on a row below one, where the
        // edited line is shown.
        for (const auto &row : detail->list()->model()->rows())
            if (!row.isMain() && row.data.color == QColor(kIntrastatDraftRow))
                return true;
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { return colouredRow() && detail->saveButton()->isEnabled(); }));
    // Both halves are needed: the old editor destroyed, and a new one holding the focus. A focused
    // editor alone could still be the one just typed in.
    EXPECT_TRUE(waitUntil([&] {
        return quantity.isNull() && detail->quantityEditor() && detail->quantityEditor()->lineEdit()->hasFocus();
    }));
    screenshots("intrastat_draft_expanded");

    // A repair link reads the declaration again on the way back: with a
    // quantity typed and not saved it asks first, and "no" stays here.
    QLabel *duck = link(detail->warningsBanner(), "VOLA03");
    ASSERT_NE(duck, nullptr);
    emit duck->linkActivated(QStringLiteral("#"));
    answerQuitWithoutSaving(false);
    // Lets events already queued run, so that a navigation started in spite of the "no" would show
    // before the page is compared.
    QApplication::processEvents();
    EXPECT_EQ(current<IntrastatDetailPage>(), detail);
    EXPECT_EQ(detail->draft().quantityUpdates().size(), 1) << "the typed quantity stays";

    // Save without a mode of transport sends nothing.
    choose(detail->codeField(0), QStringLiteral("1"));
    choose(detail->codeField(1), 21);
    choose(detail->codeField(2), QStringLiteral("11"));
    // Three of the four codes are chosen and the mode of transport is still empty. The snapshot
    // comes before the click, so that exactly one new error toast can be put down to this save.
    QSet<ZavoToast *> seen = shownToasts();
    click(detail->saveButton());
    ASSERT_TRUE(waitUntil([&] { return newErrorToasts(seen) == 1; }));
    EXPECT_EQ(storedDeclaration("D")["transport"], "");
    choose(detail->codeField(3), QStringLiteral("3"));
    // The customs envelope of the file to come: its identifier and the PSI number.
    for (const auto &[field, text] : {std::pair{detail->psiField(), "FR32552100554"},
                                      std::pair{detail->envelopeField(), "ENV-2611-D"}}) {
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), QString::fromLatin1(text));
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    click(detail->saveButton());
    // Waits for both effects of the save: the code is in the declaration, and the pending
    // quantities are cleared. Only then do the empty missingSuProducts and the disabled Save
    // button say something about the stored state.
    ASSERT_TRUE(waitUntil([&] {
        return detail->draft().declaration()->modeOfTransportCode == "3" && detail->draft().quantityUpdates().isEmpty();
    }, 10s));
    EXPECT_EQ(storedDeclaration("D")["envelopeId"], "ENV-2611-D");
    EXPECT_TRUE(detail->draft().declaration()->missingSuProducts.isEmpty());
    EXPECT_FALSE(detail->saveButton()->isEnabled());

    // Refused while the duck confit has no CN8 code.
    seen = shownToasts();
    click(detail->validateButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return newErrorToasts(seen) == 1; }, 10s));
    EXPECT_EQ(storedDeclaration("D")["status"], "DRAFT");
    giveCn8ToDuck();
    // The code was given to the product on the server, and the open declaration does not know of
    // it until it is recalculated. With no line excluded any more the last warning is gone, and
    // the banner with it.
    recalculate(detail);
    ASSERT_TRUE(waitUntil([&] { return detail->draft().declaration()->excludedLinesCount == 0; }, 10s));
    EXPECT_EQ(detail->warningsBanner(), nullptr);
    // A validation answered false, or without its result, validated nothing.
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        // The prepared answer serves for one call only. Each pass therefore sets its own, and the
        // validation after the loop reaches the server itself.
        answerUnmadeOnce("/Intrastat/Validate", unmade);
        seen = shownToasts();
        click(detail->validateButton());
        answerQuestion(true);
        ASSERT_TRUE(waitUntil([&] { return newErrorToasts(seen) == 1; }, 10s)) << "the validation not made is told";
        // A plain "false" needs only the one notice counted above. For "null" the left side is
        // false, so toldNotMade() must hold as well.
        EXPECT_TRUE(std::string_view(unmade) == "false" || toldNotMade());
        EXPECT_EQ(current<IntrastatDetailPage>(), detail);
        EXPECT_EQ(storedDeclaration("D")["status"], "DRAFT");
    }
    click(detail->validateButton());
    answerQuestion(true);
    ASSERT_TRUE(waitUntil([&] { return current<IntrastatDetailPage>() == nullptr && current<IntrastatListModal>(); }, 10s));
    // The list is taken anew from the current page, since the pointer from the start of the test
    // may no longer be the one shown.
    list = current<IntrastatListModal>();
    // Its row, wherever the declarations other walks of the folder made put it.
    int row = -1;
    // The row is searched from scratch at each poll, because a reload can move it. While the list
    // is loading the loop does not run and row stays -1, so the wait ends only on a loaded list
    // whose declaration is no longer a draft. Testing row >= 0 first keeps the index valid.
    ASSERT_TRUE(waitUntil([&] {
        const auto &items = list->list()->items();
        row = -1;
        for (int i = 0; i < items.size() && !list->list()->isLoading(); ++i)
            if (items[i].item.periodYear == 2026 && items[i].item.periodMonth == 11
                && items[i].item.flow == QLatin1String("D"))
                row = i;
        return row >= 0 && !items[row].item.isDraft();
    }, 10s));
    EXPECT_EQ(list->list()->model()->row(row).data.color, QColor(kIntrastatCompletedRow));
    EXPECT_EQ(list->list()->model()->row(row).data.cells[2].chip->text, tx("Completed", "Terminée"));
    // The bins of the list shown before its reload are hidden until deleted.
    const auto bins = list->findChildren<QToolButton *>(QStringLiteral("intrastatDelete%1").arg(row));
    EXPECT_TRUE(std::none_of(bins.cbegin(), bins.cend(), [list](QToolButton *bin) {
        return bin->isVisibleTo(list);
    })) << "a completed declaration has no bin";
    // The notices are left to expire so that they do not cover the list in the screenshot.
    EXPECT_TRUE(waitUntil([this] { return toasts().isEmpty(); }, 10s)) << "not so within 10 s";
    screenshots("intrastat_list");

    // The validated declaration opens read-only; its file is saved and read back.
    list->onIntrastatPressed(list->list()->items().at(row).item);
    detail = loadedDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->recalculateButton()->isVisible());
    EXPECT_EQ(detail->statusChip()->label(), tx("Completed", "Terminée"));
    screenshots("intrastat_validated");
    QString proposedName;
    const QString path = dir.filePath("export.xml");
    // Stands in for the save dialog: it notes the name proposed and answers at once with a path in
    // the test's folder.
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &name, const QStringList &) {
        proposedName = name;
        return QtFuture::makeReadyFuture(std::optional<QString>(path));
    });
    click(detail->exportButton());
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }, 10s));
    EXPECT_EQ(proposedName, "INSTAT_D_2026-11.xml");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList codes;
    // Collects the CN8 codes in the order of the file. The reader reports its end on malformed XML
    // too, so the loop stops in any case and hasError() below tells the difference. Comparing with
    // the declaration's lines as ordered lists catches a line that is missing, added or out of
    // place.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"CN8Code")
            codes << reader.readElementText();
    EXPECT_FALSE(reader.hasError());
    QStringList lineCodes;
    for (const IntrastatLine &line : detail->draft().declaration()->lines)
        lineCodes << line.cn8Code;
    EXPECT_EQ(codes, lineCodes);
}

// An export the server answers without its file, null or empty, writes no
// file as if it were the declaration: a red notice says no file came (the
// other walks export the files the server makes).
TEST_F(IntrastatPagesWalk, AnExportAnsweredWithoutItsFileWritesNothingAndSaysSo)
{
    IntrastatDetailPage *detail = openNovemberArrivals();
    ASSERT_NE(detail, nullptr);
    const auto keep = keepToastsUp();
    const QString path = dir.filePath("answered.xml");
    int picked = 0;
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &, const QStringList &) {
        ++picked;
        return QtFuture::makeReadyFuture(std::optional<QString>(path));
    });
    const QString noFile = tx("The server sent no XML file.", "Le serveur n'a renvoyé aucun fichier XML.");
    // The toast must be new, an error, and carry this very sentence as its subtitle; a general
    // failure notice does not pass.
    const auto toldNoFile = [&](const QSet<ZavoToast *> &seen) {
        for (ZavoToast *toast : toasts())
            if (!seen.contains(toast) && toast->kind() == ToastKind::error
                && toast->subtitle().value_or(QString()) == noFile)
                return true;
        return false;
    };
    // The second answer is an empty string, written with backslashes because answerUnmadeOnce puts
    // it inside a body that is itself a JSON string. Decoded once, that body reads
    // {"response":""}.
    for (const char *answer : {"null", R"(\"\")"}) {
        SCOPED_TRACE(answer);
        answerUnmadeOnce("/Intrastat/ExportXml", answer);
        const QSet<ZavoToast *> seen = shownToasts();
        click(detail->exportButton());
        EXPECT_TRUE(waitUntil([&] { return toldNoFile(seen); }, 10s)) << "the missing file is not told";
        // Checked after the notice has come, when the answer has been dealt with. The counter is
        // not reset between the passes, so it must stay at 0 through both.
        EXPECT_EQ(picked, 0) << "no save dialog for a file that did not come";
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Without the mouse: Tab to the banner's supplementary-unit link and Enter
// open the eggs' line on their quantity, where the clerk types it.
TEST_F(IntrastatPagesWalk, ARepairLinkIsFollowedByTheKeys)
{
    IntrastatDetailPage *detail = openNovemberArrivals();
    ASSERT_NE(detail, nullptr);
    QLabel *eggs = link(detail->warningsBanner(), "OEUF01");
    ASSERT_NE(eggs, nullptr);
    // The focus starts from the page itself, which gives the Tab count a fixed origin.
    detail->setFocus(Qt::OtherFocusReason);
    const int toLink = zavo::test::tabStopsTo(eggs);
    ASSERT_GT(toLink, 0) << "a repair link is a stop of Tab";
    zavo::test::ClerkTypist clerk(*window);
    // The pause after Enter leaves time for the line to open and its editor to take the focus.
    // Control+A then selects the value shown, so that "2,5" replaces it. The journal of the keys
    // is printed if a step fails.
    clerk.keys(Qt::Key_Tab, toLink).key(Qt::Key_Return).pause(400ms).key(Qt::Key_A, Qt::ControlModifier)
        .type("2,5").key(Qt::Key_Return).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return !detail->draft().quantityUpdates().isEmpty(); }))
        << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(detail->draft().quantityUpdates().first().declarationQuantity, 2.5);
}

// A deletion the server answers with a plain false, without an error, kept
// the declaration: the list says so in a red notice and still shows it.
TEST_F(IntrastatPagesWalk, ADeletionAnsweredFalseSaysTheDeclarationStays)
{
    if (storedDeclaration("A").is_null()) {
        IntrastatCreate create{2026, 11, "A", true, true, QString()};
        ASSERT_TRUE(awaited(IntrastatService::createIntrastat(create)).response);
    }
    const qint64 id = storedDeclaration("A")["id"].get<qint64>();
    IntrastatListModal *list = openList();
    ASSERT_NE(list, nullptr);
    // The test keeps its own copy of the rows, so the iterator found in it stays valid even if the
    // list loads again during the loop.
    const auto rows = list->list()->getPageItems();
    const auto row = std::find_if(rows.begin(), rows.end(), [id](const IntrastatEntity &e) { return e.id == id; });
    ASSERT_NE(row, rows.end());
    const auto keep = keepToastsUp();
    for (const char *unmade : {"false", "null"}) {
        SCOPED_TRACE(unmade);
        answerUnmadeOnce("/Intrastat/Delete", unmade);
        const QSet<ZavoToast *> seen = shownToasts();
        list->onDeletePressed(*row);
        answerQuestion(true);
        EXPECT_TRUE(waitUntil([&] { return newErrorToasts(seen) == 1; }, 10s)) << "the deletion not made is told";
        EXPECT_TRUE(std::string_view(unmade) == "false" || toldNotMade());
        // The prepared answer was given in place of the deletion, so the server must still hold
        // the declaration.
        EXPECT_FALSE(storedDeclaration("A").is_null());
    }
}

// Three kinds of failure strike the same unsaved edits in turn, so each pass also proves that the
// one before lost nothing. The test expects November's arrivals without a stored mode of
// transport; the next test stores one, so this one has to run before it.
TEST_F(IntrastatPagesWalk, ARefusedSaveKeepsTheCodesAndQuantitiesWithOneRedNotice)
{
    IntrastatDetailPage *detail = openNovemberArrivals();
    ASSERT_NE(detail, nullptr);
    const auto keep = keepToastsUp();
    // A recalculation answered without the declaration recalculated nothing.
    answerUnmadeOnce("/Intrastat/Recalculate", "null");
    click(detail->recalculateButton());
    answerQuestion(true);
    EXPECT_TRUE(toldNotMade());
    EXPECT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    dismissToasts();

    const auto editable = detail->draft().editableProducts();
    ASSERT_FALSE(editable.isEmpty()) << "the eggs received from Spain";
    detail->focusQuantityInput(editable.first());
    ASSERT_TRUE(waitUntil([&] { return detail->quantityEditor() && detail->quantityEditor()->lineEdit()->hasFocus(); }));
    detail->quantityEditor()->lineEdit()->selectAll();
    QTest::keyClicks(detail->quantityEditor()->lineEdit(), "7");
    // Tab leaves the editor, and the quantity is taken as it is with Enter in the other tests.
    QTest::keyClick(detail->quantityEditor()->lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return !detail->draft().quantityUpdates().isEmpty(); }));
    choose(detail->codeField(0), QStringLiteral("1"));
    choose(detail->codeField(1), 11);
    choose(detail->codeField(2), QStringLiteral("11"));
    choose(detail->codeField(3), QStringLiteral("3"));
    // Unlike the answers prepared for one call, these faults carry no count and stay until
    // deleteFaults() lifts them. A request that is sent again therefore meets the same fault.
    const struct
    {
        const char *name;
        const char *fault;
        bool unmade; // answered without an error, and without the declaration
    } faults[] = {
        {"server error", R"({"path": "/Intrastat/Update", "status": 500})", false},
        {"answer without the declaration",
         R"({"path": "/Intrastat/Update", "status": 200, "body": "{\"response\":null}"})",
         true},
        {"closed connection", R"({"path": "/Intrastat/Update", "closeConnection": true})", false},
    };
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.name);
        admin("/_Test/Fault", fault.fault);
        const QSet<ZavoToast *> seen = shownToasts();
        click(detail->saveButton());
        ASSERT_TRUE(waitUntil([&] { return newErrorToasts(seen) >= 1; }, 10s));
        // The first wait ends at the first notice. The extra 300 ms let a second one appear, so
        // that the exact count proves there is only one.
        QTest::qWait(300);
        EXPECT_EQ(newErrorToasts(seen), 1) << "one red notice";
        if (fault.unmade)
            EXPECT_TRUE(toldNotMade());
        // Lifted before the next pass sets its own fault, so that two never stand together.
        deleteFaults();
        EXPECT_EQ(detail->draft().quantityUpdates().size(), 1);
        EXPECT_EQ(detail->draft().edits().modeOfTransportCode, QStringLiteral("3"));
        EXPECT_TRUE(detail->saveButton()->isEnabled());
        EXPECT_EQ(storedDeclaration("A")["transport"], "");
        dismissToasts();
    }

    // The back arrow asks before the typed codes are dropped; "no" keeps them.
    const BackGuard guard = app()->context().sideBar().onBackPressed();
    ASSERT_TRUE(guard) << "the back arrow leaves without a question";
    // The future stays open until the question is answered, so it is awaited only after the "no".
    // Its result, false, means that the page may not be left.
    QFuture<bool> allowed = askBeforeLeaving(guard);
    answerQuitWithoutSaving(false);
    ASSERT_TRUE(waitUntil([&] { return allowed.isFinished(); }));
    EXPECT_FALSE(allowed.result());
    EXPECT_EQ(detail->draft().edits().modeOfTransportCode, QStringLiteral("3"));
}

// A recalculation or a save answered with another period's declaration says
// so, and the page keeps its own with the codes chosen; the next save stores
// them in it.
TEST_F(IntrastatPagesWalk, ASaveOrRecalculationAnsweredWithAnotherPeriodIsToldAndNotTaken)
{
    IntrastatDetailPage *detail = openNovemberArrivals();
    ASSERT_NE(detail, nullptr);
    const auto keep = keepToastsUp();
    // A copy that differs in both key and period: declaration 5 of month 11, say, becomes 1005 of
    // month 10. The page's own declaration is not touched by these changes.
    IntrastatEntity october = *detail->draft().declaration();
    october.id += 1000;
    october.periodMonth = 10;
    // The encoded record goes through its text form to become the nlohmann::json that
    // answerOnceWith takes.
    const nlohmann::json other = nlohmann::json::parse(zavo::json::encode(october).dump());
    const qint64 own = detail->draft().declaration()->id;

    // Recalculated, before anything is chosen: that button waits for a saved page.
    answerOnceWith("/Intrastat/Recalculate", other);
    click(detail->recalculateButton());
    answerQuestion(true);
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    EXPECT_EQ(detail->draft().declaration()->id, own);
    EXPECT_EQ(detail->draft().declaration()->periodMonth, 11);
    dismissToasts();

    choose(detail->codeField(0), QStringLiteral("1"));
    choose(detail->codeField(1), 11);
    choose(detail->codeField(2), QStringLiteral("11"));
    choose(detail->codeField(3), QStringLiteral("3"));
    answerOnceWith("/Intrastat/Update", other);
    click(detail->saveButton());
    EXPECT_TRUE(toldOtherRecord());
    ASSERT_TRUE(waitUntil([] { return !LoadingOverlay::isShown(); }));
    EXPECT_EQ(detail->draft().declaration()->id, own);
    EXPECT_EQ(detail->draft().edits().modeOfTransportCode, QStringLiteral("3"));
    EXPECT_TRUE(detail->saveButton()->isEnabled());

    // The prepared answer was used up by the first click, so this save reaches the server. The
    // codes are not chosen again: they must come from the edits the page kept.
    click(detail->saveButton());
    ASSERT_TRUE(
        waitUntil([&] { return !LoadingOverlay::isShown() && !detail->draft().hasChanged(); }, 10s));
    EXPECT_EQ(storedDeclaration("A")["transport"], "3");
}

// The creation form by keyboard alone: the month has the focus, each
// drop-down opens, moves and chooses with the arrows and Enter, and Enter in
// the notes presses "Ajouter". On the declaration, "Exporter XML" with the
// codes chosen but not saved saves them first: the file is written.
TEST_F(IntrastatPagesWalk, TheCreationFormWorksByKeyboardAndExportSavesTheCodesFirst)
{
    // The demo's day: the form proposes November 2026, next to the month wanted.
    ClientClock::setNow(demoDay());
    // The clock is put back however the test ends, including an ASSERT that returns early.
    const auto realClock = qScopeGuard([] { ClientClock::reset(); });
    IntrastatListModal *list = openList();
    ASSERT_NE(list, nullptr);
    click(list->addButton());
    IntrastatAddView *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = dialog<IntrastatAddView>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([form] { return form->monthField()->button()->hasFocus(); }))
        << "the form opens on its first field";
    // Each drop-down: Down opens it, the arrows move to the value, Enter chooses it.
    const auto chooseByKeys = [](ZavoDropdownButtonFormField *field, const QVariant &value) {
        ZavoDropdownButton *button = field->button();
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Down);
        ASSERT_TRUE(button->isMenuOpen());
        const auto &entries = button->entries();
        // Starts from the selected entry, or from the first when none is selected, and counts the
        // arrow presses to the wanted one: from entry 10 to entry 11 one Down, from 11 to 10 one
        // Up. A value not offered leaves wanted at 0, and the checks on the form afterwards would
        // show the wrong choice.
        int at = button->selectedIndex() < 0 ? 0 : button->selectedIndex();
        int wanted = 0;
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].value == value)
                wanted = i;
        // The keys go to whatever widget has the focus at that moment, as a keyboard's would, and
        // not to the button, since the open menu may have taken it.
        for (; at < wanted; ++at)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        for (; at > wanted; --at)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(button->isMenuOpen());
        EXPECT_TRUE(button->hasFocus()) << "the focus is back on the drop-down";
    };
    chooseByKeys(form->monthField(), 12);
    chooseByKeys(form->yearField(), 2026);
    chooseByKeys(form->flowField(), QStringLiteral("A"));
    EXPECT_EQ(form->month(), 12);
    EXPECT_EQ(form->year(), 2026);
    EXPECT_EQ(form->flow(), "A");
    auto *notes = form->findChild<ZavoTextForm *>("intrastatAddNotes");
    ASSERT_NE(notes, nullptr);
    notes->lineEdit()->setFocus();
    QTest::keyClicks(notes->lineEdit(), "Arrivages du mois");
    QTest::keyClick(notes->lineEdit(), Qt::Key_Return);

    IntrastatDetailPage *detail = loadedDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->monthField()->text(), "12");
    choose(detail->codeField(0), QStringLiteral("1"));
    choose(detail->codeField(1), 11);
    choose(detail->codeField(2), QStringLiteral("11"));
    choose(detail->codeField(3), QStringLiteral("3"));
    for (const auto &[field, text] : {std::pair{detail->psiField(), "FR32552100554"},
                                      std::pair{detail->envelopeField(), "ENV-2612-A"}}) {
        field->lineEdit()->setFocus();
        QTest::keyClicks(field->lineEdit(), QString::fromLatin1(text));
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    }
    // Without unsaved codes here, the export would prove nothing about saving first.
    ASSERT_TRUE(detail->saveButton()->isEnabled()) << "the codes are not saved yet";
    const QString path = dir.filePath("december.xml");
    Utils::setSavePathPicker([&](QWidget *, const QString &, const QString &, const QStringList &) {
        return QtFuture::makeReadyFuture(std::optional<QString>(path));
    });
    click(detail->exportButton());
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(path); }, 15s)) << "the file was not written";
    // storedDeclaration reads November only, so December is asked of the service directly. The
    // file alone would not show that the codes were stored as well.
    const auto stored = awaited(IntrastatService::getByPeriod(2026, 12, QStringLiteral("A")));
    ASSERT_TRUE(stored.response);
    EXPECT_EQ(stored.response->modeOfTransportCode, "3") << "the codes were saved first";
    EXPECT_EQ(stored.response->envelopeId.value_or(QString()), "ENV-2612-A");
    EXPECT_FALSE(detail->saveButton()->isEnabled());
}

} // namespace
} // namespace zavo::testing
