// The dialogs of the sale line panel: the remainder dialog it opens (when,
// and what it gives back to the line, by the mouse and by the keys) over a
// scripted server; a lot typed in the lot field and looked up on Enter.
#include "api_test_fixture.h"
#include "clerk_typist.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "models/json/json_fwd.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "pages/sale/sale_detail_view/remainder/sale_remainder_view.h"
#include "sale_line_fixture.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::sale_lines;

namespace {

// A bare array under "response", unlike the types below, which come as a page with a count and a
// dataList.
const QByteArray kMotifsAnswer = R"({"response":[{"id":1,"code":"RUP","name":"Rupture","actif":true},)"
                                 R"({"id":2,"code":"RET","name":"Retard","actif":true}],"error":null})";
// The order matters: the tests choose by index, so choose(0) gives id 4 with its 7 days and
// choose(1) gives id 5, the final type.
const QByteArray kTypesAnswer
    = R"({"response":{"totalListCount":2,"dataList":[)"
      R"({"id":4,"code":"J7","name":"Une semaine","actif":true,"daysToAdd":7,"isFinal":false},)"
      R"({"id":5,"code":"ABD","name":"Abandon","actif":true,"daysToAdd":0,"isFinal":true}]},"error":null})";

// Shows a real panel in an active window, with the editor, the notifier and the fields held by the
// fixture and passed to the panel as raw pointers. A test prepares a line, calls open, queues the
// server's answers, then opens the dialog and reads the outcome from the editor or from the save
// and reset counters.
class SalePanelDialogs : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        notifier = notifierFor("C");
        window = std::make_unique<QWidget>();
        window->resize(1500, 900);
        auto *layout = new QVBoxLayout(window.get());
        // The window owns the panel through the parent link, so the plain pointer needs no delete
        // and dangles once the window is reset.
        panel = new SaleLinePanel(window.get());
        layout->addWidget(panel);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Keyboard focus needs an active window, and the tests that type or read focusWidget
        // depend on it. A fatal failure here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // The window goes first because its panel points at the editor, the notifier and the
        // fields. Pending events then run while the base fixture is still up.
        window.reset();
        editor.reset();
        QApplication::processEvents();
        ApiTestFixture::TearDown();
    }

    // A saved, confirmed salmon line (managed by lot) with neither lot nor warehouse.
    SaleDetail salmonLine()
    {
        SaleDetail line = *SaleFunctionHelper::saleDetailFromProduct(*notifier, fishProduct(),
                                                                     std::nullopt);
        line.id = 55;
        line.headerId = 3;
        line.status = "C";
        line.statusOrigin = "O";
        line.box = 1;
        line.weight = 5;
        line.priceEntry = 12;
        // The product carries a default warehouse, so id and record are both cleared, and likewise
        // the lot's id, code and record. The line then starts with both inputs missing, whatever
        // the helper filled in.
        line.warehouse.reset();
        line.warehouseId.reset();
        line.lot.reset();
        line.lotId.reset();
        line.lotCode.reset();
        // Keeps an order part the helper may have made, or starts a blank one. The figures follow
        // the product's box: 3 boxes are 12 pieces and 15 kg. With 1 box and 5 kg on the line, 2
        // boxes remain.
        SaleOrderDetail ordered = line.orderDetail.value_or(SaleOrderDetail{});
        ordered.box = 3;
        ordered.unit = 12;
        ordered.weight = 15;
        line.orderDetail = ordered;
        return line;
    }

    // Meant to be called once per test, after the line is complete: assigning a second editor
    // would destroy the first while the panel still points at it.
    void open(const SaleDetail &line)
    {
        editor = SaleLineEditor::forExisting(true, fields, line, *notifier, false);
        SaleLinePanelInputs inputs;
        inputs.editor = editor.get();
        inputs.provider = notifier.get();
        inputs.fields = &fields;
        inputs.warehouses = {warehouseOf(1, "Central"), warehouseOf(2, "Froid")};
        inputs.confirmationMode = true;
        inputs.isEditing = true;
        // Counts the call and returns a finished future. Nothing goes to the scripted server, so a
        // save uses up none of the queued answers.
        inputs.onSave = [this] {
            ++saves;
            return QtFuture::makeReadyFuture();
        };
        inputs.onReset = [this] { ++resets; };
        panel->setInputs(std::move(inputs));
    }

    // Looks in the topmost layer alone: null means that no layer is open, or that another dialog,
    // such as a confirmation question, lies over the remainder dialog.
    SaleRemainderView *openedRemainderView()
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        return layer ? layer->findChild<SaleRemainderView *>() : nullptr;
    }

    SaleRemainderView *waitForLoadedRemainderView()
    {
        SaleRemainderView *view = nullptr;
        // Waits for the lists as well as for the dialog, since choosing a type needs its entries.
        // A timeout is recorded but does not stop the test, and the result may then be null, so
        // callers check it before use.
        EXPECT_TRUE(waitUntil([&] {
            view = openedRemainderView();
            return view && !view->isLoading();
        }));
        return view;
    }

    // Queue these before opening the dialog, the motifs ahead of the types. One call serves one
    // opening, so a test that opens the dialog three times calls it three times.
    void answerLists()
    {
        server.enqueueJson(200, kMotifsAnswer);
        server.enqueueJson(200, kTypesAnswer);
    }

    void confirmTopDialog()
    {
        QPushButton *confirm = nullptr;
        // The question may appear some time after the click that asks for it, hence the polling. A
        // failed assertion leaves this helper but not the calling test, whose own wait on the
        // outcome then fails.
        ASSERT_TRUE(waitUntil([&] {
            ModalLayer *layer = ModalLayer::topLayer(window.get());
            confirm = layer ? layer->findChild<QPushButton *>("zavoDialogFilledButton") : nullptr;
            return confirm != nullptr;
        }));
        confirm->click();
        QApplication::processEvents();
    }

    // Declared ahead of the editor and the window, so it is destroyed after them.
    SaleLineFields fields;
    std::unique_ptr<SaleDetailChangeNotifier> notifier;
    std::unique_ptr<SaleLineEditor> editor;
    std::unique_ptr<QWidget> window;
    SaleLinePanel *panel = nullptr;
    // GoogleTest builds a new fixture object for each test, so both counters start from zero.
    int saves = 0;
    int resets = 0;
};

// The dialog opens on the inputs that are really missing (the lot and the
// warehouse, which a remainder may leave empty), never on how many there are.
struct OpeningCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char *name;
    bool withWarehouse;
    bool withDesignation;
    bool opens;
};

class SalePanelRemainderOpening : public SalePanelDialogs,
                                  public ::testing::WithParamInterface<OpeningCase>
{};

TEST_P(SalePanelRemainderOpening, opensOnlyWhenTheLotAndWarehouseAreAllThatIsMissing)
{
    const OpeningCase &c = GetParam();
    SaleDetail line = salmonLine();
    if (c.withWarehouse) {
        line.warehouseId = 1;
        line.warehouse = warehouseOf(1, "Central");
    }
    if (!c.withDesignation)
        line.label1 = QString();
    open(line);
    // True in all four cases, even those where the dialog stays shut: the refusal comes from
    // openRemainderModal itself.
    ASSERT_TRUE(panel->canOpenRemainderModal());
    answerLists();
    panel->openRemainderModal();
    QApplication::processEvents();
    EXPECT_EQ(openedRemainderView() != nullptr, c.opens);
    if (!c.withDesignation)
        EXPECT_TRUE(panel->inputOf(SaleLinePanelInput::label1)->hasError());
}

// The first and last cases each miss two inputs. Lot and warehouse let the dialog open, while lot
// and designation keep it closed, which shows that the kind of input decides and not the number.
INSTANTIATE_TEST_SUITE_P(
    MissingInputs,
    SalePanelRemainderOpening,
    ::testing::Values(OpeningCase{"lotAndWarehouseMissing", false, true, true},
                      OpeningCase{"onlyTheLotMissing", true, true, true},
                      OpeningCase{"designationMissingToo", false, false, false},
                      OpeningCase{"designationMissingAlone", true, false, false}),
    [](const ::testing::TestParamInfo<OpeningCase> &info) { return std::string(info.param.name); });

TEST_F(SalePanelDialogs, theWarehouseAloneMissingNoLongerKeepsTheDialogClosed)
{
    SaleDetail line = salmonLine();
    line.lotId = 900;
    line.lotCode = QStringLiteral("L-SAU-01");
    // Putting the lot on the line directly chooses no warehouse, though its stock lies in
    // warehouse 2. Typing the lot in its field does, as the lookup test further down shows.
    line.lot = fishLot();
    open(line);
    EXPECT_FALSE(panel->validate());
    EXPECT_EQ(panel->invalidInputs(), QList<SaleLinePanelInput>{SaleLinePanelInput::warehouse});
    answerLists();
    panel->openRemainderModal();
    QApplication::processEvents();
    EXPECT_NE(openedRemainderView(), nullptr);
}

// Follows a partial remainder from the quantity proposed, through a save refused for want of a
// type, to the "CREATE" left pending on the editor. The refused save must leave the same dialog
// open, since the test goes on using that view.
TEST_F(SalePanelDialogs, aPartialRemainderBecomesTheLinesPendingRemainder)
{
    open(salmonLine());
    answerLists();
    panel->openRemainderModal();
    SaleRemainderView *view = waitForLoadedRemainderView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->boxInput()->text(), "2") << "3 ordered boxes, 1 delivered";
    EXPECT_EQ(view->typeList()->entries().size(), 2);
    EXPECT_TRUE(view->typeLabel()->text().endsWith(" *"));

    view->saveButton()->click(); // no type yet
    EXPECT_TRUE(view->typeErrorLabel()->isVisibleTo(view));
    EXPECT_EQ(openedRemainderView(), view);

    // The first type adds 7 days to the header's delivery date, and choosing it fills both the
    // days and the date.
    ASSERT_TRUE(view->typeList()->choose(0));
    EXPECT_EQ(view->daysField()->text(), "7");
    EXPECT_EQ(view->dateField()->text(), view->form().dateAfter(7));
    // Looks for the day alone, which leaves the rest of the date's format open.
    EXPECT_TRUE(view->dateField()->text().contains("17")) << "10 March plus 7 days";
    view->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return editor->pendingRemainder.has_value(); }));
    EXPECT_EQ(editor->pendingRemainder->action, "CREATE");
    EXPECT_EQ(editor->pendingRemainder->remainderTypeId, 4);
    EXPECT_DOUBLE_EQ(editor->pendingRemainder->box, 2);
    EXPECT_FALSE(editor->pendingRemainder->isTotal);
    EXPECT_TRUE(panel->remainderButton()->text().startsWith("●"));
    EXPECT_EQ(saves, 0) << "a partial remainder waits for the next save of the line";
    EXPECT_FALSE(editor->isLotRequired()) << "a remainder being created frees the line of its lot";
}

// In total mode the quantity goes from the 2 boxes left to all 3 ordered, and saving asks a
// question first. Once that is confirmed, the panel calls onSave itself instead of waiting for the
// line's next save.
TEST_F(SalePanelDialogs, aConfirmedTotalRemainderSavesTheLineAtOnce)
{
    open(salmonLine());
    answerLists();
    panel->openRemainderModal();
    SaleRemainderView *view = waitForLoadedRemainderView();
    ASSERT_NE(view, nullptr);
    view->totalButton()->click();
    EXPECT_TRUE(view->totalNote()->isVisibleTo(view));
    EXPECT_EQ(view->boxInput()->text(), "3") << "the whole ordered quantity";
    ASSERT_TRUE(view->typeList()->choose(1));
    EXPECT_EQ(view->daysField()->text(), "") << "a final type gives no date";
    view->saveButton()->click();
    confirmTopDialog();
    ASSERT_TRUE(waitUntil([&] { return saves == 1; }));
    ASSERT_TRUE(editor->pendingRemainder);
    EXPECT_TRUE(editor->pendingRemainder->isTotal);
    EXPECT_EQ(editor->pendingRemainder->remainderTypeId, 5);
    EXPECT_TRUE(editor->isRemainderLine());
}

// A clerk at the keyboard: the type chosen by Tab and the arrows, "Total" one
// Shift+Tab back and Space, "Valider le reliquat" one stop before "Partiel"
// round the dialog's ring, Tab past "Non" to "Oui" and Enter.
TEST_F(SalePanelDialogs, aTotalRemainderIsChosenAndConfirmedByTheKeys)
{
    open(salmonLine());
    answerLists();
    panel->openRemainderModal();
    SaleRemainderView *view = waitForLoadedRemainderView();
    ASSERT_NE(view, nullptr);
    // Created after the dialog has loaded, because the key counts below start from its first focus
    // position and rely on the tab order of its controls.
    ClerkTypist clerk(*window);
    // "Partiel", "Total", the type; its list by Enter, which opens on "J7", Down to "ABD", Enter.
    clerk.keys(Qt::Key_Tab, 3).pause().key(Qt::Key_Return).key(Qt::Key_Down).key(Qt::Key_Return).pause();
    // From the type back to "Total", which Space presses.
    clerk.key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Space).pause();
    // The first step back reaches "Partiel"; the second wraps round to the save button, which
    // Enter presses.
    clerk.key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    // The question opens with no button focused: "Non", then "Oui".
    clerk.keys(Qt::Key_Tab, 2).key(Qt::Key_Return).pause();
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return saves == 1; })) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(editor->pendingRemainder);
    EXPECT_TRUE(editor->pendingRemainder->isTotal);
    EXPECT_EQ(editor->pendingRemainder->remainderTypeId, 5);
    EXPECT_DOUBLE_EQ(editor->pendingRemainder->box, 3) << "the whole ordered quantity";
    // Some checks above carry no journal of their own, so the keys played are printed once more if
    // any of them failed.
    if (HasFailure())
        ADD_FAILURE() << clerk.journal().join('\n').toStdString();
}

// Three openings on one panel and one editor, where each stage starts from what the last one left:
// a stored remainder is marked for deletion, that mark is dropped, then a total removal resets the
// line. The stages cannot be reordered.
TEST_F(SalePanelDialogs, removingAnUnsavedRemainderLeavesNoneAndRemovingATotalResetsTheLine)
{
    SaleDetail line = salmonLine();
    line.haveRemainder = true;
    SaleRemainderDetail stored;
    stored.id = 8;
    stored.detailId = 55;
    stored.remainderTypeId = 4;
    stored.box = 2;
    stored.motif = "Retard";
    line.remainderDetail = stored;
    open(line);
    answerLists();
    panel->openRemainderModal();
    SaleRemainderView *view = waitForLoadedRemainderView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->deleteButton()->isVisibleTo(view));
    EXPECT_FALSE(view->cancelButton()->isVisibleTo(view));
    view->deleteButton()->click(); // partial mode: no question
    ASSERT_TRUE(waitUntil([&] { return editor->pendingRemainder.has_value(); }));
    EXPECT_EQ(editor->pendingRemainder->action, "DELETE");
    EXPECT_EQ(editor->pendingRemainder->remainderTypeId, 4);
    EXPECT_TRUE(panel->remainderButton()->text().contains("✕"));

    // The same line as if its remainder had never been saved.
    editor->detail().haveRemainder = false;
    answerLists();
    panel->openRemainderModal();
    view = waitForLoadedRemainderView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->form().hasPendingDelete());
    EXPECT_TRUE(view->form().isLocked());
    // Hands the form's own result to the dialog instead of clicking, and the panel receives it as
    // the dialog's answer.
    DialogHelper::closeWith(view, view->form().partialDelete());
    ASSERT_TRUE(waitUntil([&] { return !editor->pendingRemainder.has_value(); }));
    EXPECT_FALSE(panel->remainderButton()->text().contains("●"));

    // A total remainder removed goes through the line's reset.
    editor->detail().haveRemainder = true;
    answerLists();
    panel->openRemainderModal();
    view = waitForLoadedRemainderView();
    ASSERT_NE(view, nullptr);
    // Total mode changes what the delete button does: it now asks a question, and the confirmed
    // answer calls onReset, where partial mode left a pending "DELETE" without asking.
    view->totalButton()->click();
    view->deleteButton()->click();
    confirmTopDialog();
    ASSERT_TRUE(waitUntil([&] { return resets == 1; }));
}

} // namespace

namespace {

// Wraps a value in the same response and error pair as the list answers above, with a null error
// for success.
QByteArray lotEnvelope(const nlohmann::ordered_json &response)
{
    nlohmann::ordered_json envelope;
    envelope["response"] = response;
    envelope["error"] = nullptr;
    return QByteArray::fromStdString(envelope.dump());
}

// The first Enter starts two requests, a search by the typed code and then a fetch of the lot
// found. The second Enter finds the lot in place and moves the focus on.
TEST_F(SalePanelDialogs, aLotTypedInTheLotFieldIsLookedUpAndAppliedOnEnter)
{
    open(salmonLine());
    ZavoTextForm *lot = panel->inputOf(SaleLinePanelInput::lot);
    ASSERT_TRUE(lot->isEnabled());
    lot->lineEdit()->setFocus();
    QApplication::processEvents();
    // The search answers with a page, the fetch with the lot itself, so the two queued bodies
    // differ in shape and must keep this order.
    nlohmann::ordered_json page;
    page["totalListCount"] = 1;
    page["dataList"] = nlohmann::ordered_json::array({json::encode(fishLot())});
    server.enqueueJson(200, lotEnvelope(page));                    // the search of the typed code
    server.enqueueJson(200, lotEnvelope(json::encode(fishLot()))); // the lot with its stock

    QTest::keyClicks(lot->lineEdit(), "L-SAU-01");
    QTest::keyClick(lot->lineEdit(), Qt::Key_Return);
    // Checked before the event loop has waited for the answers, so the line has no lot yet and the
    // focus must not move.
    EXPECT_EQ(QApplication::focusWidget(), lot->lineEdit()) << "the lot is still missing";
    ASSERT_TRUE(waitUntil([&] { return editor->detail().lotId == 900; }));
    EXPECT_EQ(editor->detail().lotCode, "L-SAU-01");
    // Fatal, because the lines below index both requests.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path, "/Stock/Lot/Search");
    EXPECT_EQ(server.requests()[1].path, "/Stock/Lot/GetByCode");
    EXPECT_EQ(server.requests()[1].queryValue("warehouse_id"), "2") << "the lot's one warehouse";
    EXPECT_EQ(editor->detail().warehouseId, 2);

    // Found, the lot lets Enter go on to the quantity, without asking the server again.
    QTest::keyClick(lot->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), panel->weightInput()->lineEdit()) << "salmon sells by weight";
    EXPECT_EQ(server.requests().size(), 2);
}

// The panel's information buttons open the line sheets with the line's own ids.
TEST_F(SalePanelDialogs, thePriceDetailAndAdditionalInformationButtonsOpenTheLineSheets)
{
    struct Opened
    {
        qint64 productId = 0;
        std::optional<qint64> lotId;
        SaleDetailChangeNotifier *state = nullptr;
        QString productCode;
        qint64 lineId = 0;
    };
    // Shared by the test and both callbacks, so it lives as long as any copy of them.
    auto opened = std::make_shared<Opened>();
    SaleFunctionHelper::LineSheets sheets;
    sheets.priceDetail = [opened](QWidget *, qint64 productId, std::optional<qint64> lotId,
                                  SaleDetailChangeNotifier &state) {
        opened->productId = productId;
        opened->lotId = lotId;
        opened->state = &state;
        return QtFuture::makeReadyFuture();
    };
    sheets.additionalInfo = [opened](QWidget *, const QString &code, qint64 lineId) {
        opened->productCode = code;
        opened->lineId = lineId;
        return QtFuture::makeReadyFuture();
    };
    // The sheets are installed for the whole helper, not for this panel, so they are replaced by
    // an empty set after the clicks. The last check relies on that too.
    SaleFunctionHelper::setLineSheets(sheets);
    SaleDetail line = salmonLine();
    // An id without a lot record is enough: the button passes on the id.
    line.lotId = 77;
    open(line);
    auto *price = panel->findChild<QAbstractButton *>(QStringLiteral("saleLinePanelPriceDetail"));
    auto *info = panel->findChild<QAbstractButton *>(QStringLiteral("saleLinePanelAdditionalInfo"));
    ASSERT_NE(price, nullptr);
    ASSERT_NE(info, nullptr);
    price->click();
    info->click();
    SaleFunctionHelper::setLineSheets({});
    // A line without a product would compare against -1 and fail, rather than match the 0 that
    // Opened starts with.
    EXPECT_EQ(opened->productId, line.productId.value_or(-1));
    EXPECT_EQ(opened->lotId, std::optional<qint64>(77));
    EXPECT_EQ(opened->state, notifier.get());
    EXPECT_EQ(opened->productCode, line.productCode);
    EXPECT_EQ(opened->lineId, 55);
    EXPECT_TRUE(SaleFunctionHelper::displayLineDetailInfo(window.get(), 55).isFinished())
        << "a sheet not installed completes at once";
}

} // namespace
