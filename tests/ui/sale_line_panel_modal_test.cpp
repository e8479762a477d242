// The line panel in its dialog: it checks the line as the standard line view
// does before anything is sent, saves it and answers whether it changed.
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_modal.h"

#include "api_test_fixture.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "models/json/json_fwd.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"
#include "sale_line_fixture.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::sale_lines;

namespace {

// The line goes under "response" beside a null "error", which a save takes as accepted. The test
// of the refused save queues the opposite: a null response with a filled error.
QByteArray modalLineEnvelope(const SaleDetail &line)
{
    nlohmann::ordered_json envelope;
    envelope["response"] = json::encode(line);
    envelope["error"] = nullptr;
    return QByteArray::fromStdString(envelope.dump());
}

class SaleLinePanelModalTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        notifier = notifierFor("C");
        // The window must be shown and active before a dialog opens, because the tests type into
        // fields and ask which widget has the focus. A fatal failure here keeps the test body from
        // running.
        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // The window goes first, and the events it leaves behind are run before the base fixture
        // takes down its own part.
        window.reset();
        QApplication::processEvents();
        ApiTestFixture::TearDown();
    }

    // A saved, confirmed salmon line: managed by lot, 1 box of 5 kg at 12 €.
    SaleDetail salmonLine(bool withLot)
    {
        SaleDetail line = *SaleFunctionHelper::saleDetailFromProduct(*notifier,
                                                                     fishProduct(),
                                                                     std::nullopt);
        line.id = 55;
        line.headerId = 3;
        line.status = "C";
        line.statusOrigin = "O";
        line.box = 1;
        line.weight = 5;
        line.priceEntry = 12;
        line.warehouseId = 1;
        line.warehouse = warehouseOf(1, "Central");
        // With the product dropped, the test of the line without a lot also shows that lot
        // management is known without the product object.
        line.product.reset();
        // The lot, its id and its code are set together or cleared together, so a line never names
        // half a lot.
        if (withLot) {
            line.lot = fishLot();
            line.lotId = fishLot().id;
            line.lotCode = fishLot().lotCode;
        } else {
            line.lot.reset();
            line.lotId.reset();
            line.lotCode.reset();
        }
        return line;
    }

    // Opens the dialog as showSaleLinePanelModal does, the warehouses given.
    void open(const SaleDetail &line, bool readOnly = false)
    {
        modal = new SaleLinePanelModal(*notifier,
                                       line,
                                       false,
                                       {warehouseOf(1, "Central"), warehouseOf(2, "Froid")},
                                       true,
                                       readOnly);
        modal->resize(1500, 320);
        // The future finishes when the dialog gives its answer, so the tests read an unfinished
        // result as a dialog that is still open.
        result = DialogHelper::custom<bool>(window.get(), nullptr, modal);
        QApplication::processEvents();
    }

    // Gives null while the line dialog is itself the top layer, so a label found here proves that
    // a second dialog lies over it. The match is on a French fragment: a message in another
    // language would also give null.
    QLabel *errorDialogMessage() const
    {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        if (!layer || layer->findChild<SaleLinePanelModal *>())
            return nullptr;
        for (QLabel *label : layer->findChildren<QLabel *>())
            if (label->text().contains("prix unitaire"))
                return label;
        return nullptr;
    }

    std::unique_ptr<SaleDetailChangeNotifier> notifier;
    std::unique_ptr<QWidget> window;
    SaleLinePanelModal *modal = nullptr;
    QFuture<std::optional<bool>> result;
};

TEST_F(SaleLinePanelModalTest, aConfirmedBatchManagedLineWithoutItsLotIsNotSent)
{
    open(salmonLine(false));
    modal->save();
    // The events are run before the checks, so a request sent from a posted event would be counted
    // too.
    QApplication::processEvents();
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing goes to the server";
    EXPECT_TRUE(modal->panel()->inputOf(SaleLinePanelInput::lot)->hasError());
    EXPECT_FALSE(result.isFinished()) << "the dialog stays open with the entered values";
}

TEST_F(SaleLinePanelModalTest, aLineWithoutPriceThatIsNotFreeIsNotSent)
{
    // The lot is present, so the zero price is what stops this line and not the lot check of the
    // test above.
    SaleDetail line = salmonLine(true);
    line.priceEntry = 0;
    open(line);
    modal->save();
    ASSERT_TRUE(waitUntil([&] { return errorDialogMessage() != nullptr; }));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_FALSE(result.isFinished());
    // Clicks the first button the error dialog holds; a button added ahead of it there would be
    // clicked instead. The focus is then waited for, since it may come back only after further
    // events.
    ModalLayer::topLayer(window.get())->findChild<QPushButton *>()->click();
    ASSERT_TRUE(waitUntil([&] {
        return QApplication::focusWidget()
               == modal->panel()->inputOf(SaleLinePanelInput::priceEntry)->lineEdit();
    })) << "the focus goes to the price to type";
}

// A 150 % discount would make the line pay the customer: the field refuses
// the key that makes it, so no line total shows what cannot be saved. 100 %
// is a discount a user can mean.
TEST_F(SaleLinePanelModalTest, aDiscountOverAHundredPercentIsRefusedAsItIsTyped)
{
    open(salmonLine(true));
    ZavoTextForm *discount = modal->panel()->inputOf(SaleLinePanelInput::discount);
    // Each key is judged on the text it would give: 1 and 15 are taken, 150 is refused, so "15"
    // stays. For 1000 the fourth key is refused and "100" stays. Selecting all first makes each
    // value replace the one before.
    for (const auto &[typed, kept] : {std::pair{"150", "15"}, {"100", "100"}, {"1000", "100"}}) {
        SCOPED_TRACE(typed);
        discount->lineEdit()->setFocus();
        QApplication::processEvents();
        discount->lineEdit()->selectAll();
        QTest::keyClicks(discount->lineEdit(), QString::fromLatin1(typed));
        QApplication::processEvents();
        EXPECT_EQ(discount->lineEdit()->text(), QString::fromLatin1(kept));
    }
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing goes to the server";
}

TEST_F(SaleLinePanelModalTest, aValidLineIsSavedAndTheDialogAnswersThatItChanged)
{
    SaleDetail line = salmonLine(true);
    open(line);
    ZavoTextForm *price = modal->panel()->inputOf(SaleLinePanelInput::priceEntry);
    price->lineEdit()->setFocus();
    QApplication::processEvents();
    price->lineEdit()->selectAll();
    QTest::keyClicks(price->lineEdit(), "13,5");
    QApplication::processEvents();

    SaleDetail stored = line;
    stored.priceEntry = 13.5;
    // The answer is queued before save() so that it is ready when the request arrives.
    server.enqueueJson(200, modalLineEnvelope(stored));
    modal->save(); // the value typed in the focused price is taken
    // Waiting comes first because result() on an unfinished future would block the test.
    ASSERT_TRUE(waitFor(result));
    EXPECT_EQ(result.result(), std::optional<bool>(true));
    // A fatal check, since first() below needs a list that is not empty.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().path, "/Sale/Detail/Update");
    const auto body = nlohmann::json::parse(server.requests().first().body.toStdString());
    // The price was typed with a comma, "13,5", and must be sent as the number 13.5.
    EXPECT_DOUBLE_EQ(body.at("priceEntry").get<double>(), 13.5);
}

TEST_F(SaleLinePanelModalTest, aRefusedSaveKeepsTheDialogOpenWithItsMessage)
{
    open(salmonLine(true));
    // The status is 200, so the refusal can be told only from the body.
    server.enqueueJson(
        200,
        R"({"response":null,"error":{"error":{"errorCode":"INVALID","errorMessage":"Stock insuffisant","errorDescription":"","errorDebugMessage":""},"errorCause":{"errorCode":"INVALID","errorMessage":"Stock insuffisant","errorDescription":"","errorDebugMessage":""},"errorDebugMessage":""}})");
    modal->save();
    ASSERT_TRUE(waitUntil([&] {
        ModalLayer *layer = ModalLayer::topLayer(window.get());
        if (!layer || layer->findChild<SaleLinePanelModal *>())
            return false;
        for (QLabel *label : layer->findChildren<QLabel *>())
            if (label->text().contains("Stock insuffisant"))
                return true;
        return false;
    }));
    EXPECT_FALSE(result.isFinished());
}

TEST_F(SaleLinePanelModalTest, readOnlyOpensWithNothingToSave)
{
    open(salmonLine(true), true);
    EXPECT_FALSE(modal->panel()->inputs().isEditing);
    EXPECT_FALSE(modal->panel()->saveButton()->isEnabled());
    EXPECT_FALSE(modal->panel()->inputOf(SaleLinePanelInput::priceEntry)->isEnabled());
    // Called directly, past the disabled button, to show that save() itself sends nothing for a
    // read-only line.
    modal->save();
    QApplication::processEvents();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(SaleLinePanelModalTest, theHeaderNamesTheLine)
{
    SaleDetail line;
    line.productCode = "SAUMON";
    line.label1 = "Saumon entier";
    EXPECT_EQ(SaleLinePanelModal::headerText(line), "SAUMON — Saumon entier");
    // Without a designation the separator and its trailing space stay in the text.
    line.label1.reset();
    EXPECT_EQ(SaleLinePanelModal::headerText(line), "SAUMON — ");
}

} // namespace
