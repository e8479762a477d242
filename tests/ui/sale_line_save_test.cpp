// What the sale line editor sends when it saves (compared byte for byte with
// the fixtures under fixtures/sale_line), how it takes the answer, and the
// lot resolution with its loading overlay.
#include "api_test_fixture.h"
#include "helpers/change_answer.h"
#include "helpers/sale_function_helper.h"
#include "models/json/json_fwd.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_lot_resolution.h"
#include "pages/sale/sale_detail_view/line_editing/sale_product_selector.h"
#include "sale_line_fixture.h"
#include "zavo_source_paths.h"

#include <QFile>
#include <QPromise>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

using namespace zavo;
using namespace zavo::test;
using namespace zavo::test::sale_lines;

namespace {

// Reads the expected body. A file that can't be opened yields a sentence with its name, so the
// comparison fails showing which fixture is absent. Only whitespace at the two ends is trimmed,
// such as a final newline; the bytes between are compared as they stand.
QByteArray saleLineFixture(const char *name)
{
    QFile file(QStringLiteral(ZAVO_SALE_LINE_FIXTURE_DIR "/%1.json").arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return "missing fixture " + QByteArray(name);
    return file.readAll().trimmed();
}

// Wraps a value as a successful server answer. The ordered JSON type keeps keys in the order they
// are inserted, so "response" comes before "error"; the plain nlohmann type would sort them.
template<class T>
QByteArray saleLineEnvelope(const T &value)
{
    nlohmann::ordered_json envelope;
    envelope["response"] = json::encode(value);
    envelope["error"] = nullptr;
    return QByteArray::fromStdString(envelope.dump());
}

// Builds a refusal with the same cause object under both "error" and "errorCause". The message is
// pasted in unescaped, so a quote or backslash in it would break the JSON.
QByteArray saleLineError(const char *message)
{
    const QByteArray cause = QByteArray(R"({"errorCode":"INVALID","errorMessage":")") + message
                             + R"(","errorDescription":"detail","errorDebugMessage":""})";
    return R"({"response":null,"error":{"error":)" + cause + R"(,"errorCause":)" + cause
           + R"(,"errorDebugMessage":""}})";
}

// Holds what the editors are given by reference. A test's own editor is a local of the test body,
// so it is destroyed before the fields and the notifier declared here.
class SaleLineSave : public ApiTestFixture
{
protected:
    // The notifier is null until this has run, and newEditor, savedEditor and storedFishLine all
    // dereference it, so none of them can be used from a constructor.
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        notifier = notifierFor("O");
    }

    std::unique_ptr<SaleLineEditor> newEditor(bool confirmation = false, bool tare = false)
    {
        return SaleLineEditor::forNew(confirmation, fields, *notifier, tare);
    }

    std::unique_ptr<SaleLineEditor> savedEditor(const SaleDetail &line,
                                                bool confirmation = false,
                                                bool tare = false)
    {
        return SaleLineEditor::forExisting(confirmation, fields, line, *notifier, tare);
    }

    // Saves, answered with the working line as stored; gives the body sent.
    QByteArray sentBody(SaleLineEditor &editor, LineSaveStatus expected)
    {
        SaleDetail stored = editor.detail();
        stored.id = stored.id == 0 ? 77 : stored.id;
        // Queued before save() is called, so that the request finds its answer waiting.
        server.enqueueJson(200, saleLineEnvelope(stored));
        const LineSaveResult result = finished(editor.save());
        EXPECT_EQ(result.status, expected);
        EXPECT_FALSE(editor.isDirty());
        EXPECT_EQ(editor.savedDetail().id, stored.id);
        // last() on an empty list is not allowed. If nothing was sent, the empty body returned
        // here makes the caller's fixture comparison fail instead.
        if (server.requests().isEmpty())
            return {};
        return server.requests().last().body;
    }

    // A saved ordered fish line: 2 boxes, 8 pieces, 10 kg net, 1 kg of tare, 12 €/kg.
    SaleDetail storedFishLine(const char *status = "N")
    {
        // Starting from the product fills the fields a bare SaleDetail would lack, such as the
        // extension copied into the order below. The quantities and the price are then overwritten
        // with fixed figures, so the fixtures don't hang on the product's defaults.
        SaleDetail line = *SaleFunctionHelper::saleDetailFromProduct(*notifier, fishProduct(), std::nullopt);
        line.id = 55;
        line.headerId = 3;
        line.status = QString::fromLatin1(status);
        line.box = 2;
        line.unit = 8;
        line.weight = 10;
        line.tare = 1;
        line.priceEntry = 12;
        // The product object goes once it has filled the line; what was copied from it stays.
        line.product.reset();
        // The order layer is copied out, given the same figures as the line and put back, so the
        // two layers agree at the start. A change to one layer only would make the tests start
        // from a line at odds with itself.
        SaleOrderDetail order = *line.orderDetail;
        order.box = 2;
        order.unit = 8;
        order.weight = 10;
        order.tare = 1;
        order.priceEntry = 12;
        order.detailExtension = line.detailExtension;
        line.orderDetail = order;
        return line;
    }

    SaleLineFields fields;
    std::unique_ptr<SaleDetailChangeNotifier> notifier;
};

TEST_F(SaleLineSave, aNewLineIsPostedAsTheFixture)
{
    auto editor = newEditor();
    // Everything after this depends on the product, so the test stops here if attachProduct
    // returns anything other than an empty optional.
    ASSERT_EQ(editor->attachProduct(fishProduct(), std::nullopt), std::nullopt);
    editor->onBoxSubmitted("2");
    // Entries are typed with a decimal comma, as the clerk would: "12,5" stands for 12.5.
    editor->onPriceEntrySubmitted("12,5");
    editor->onLabel2Submitted("Atlantique, calibre 3");
    EXPECT_EQ(sentBody(*editor, LineSaveStatus::created).toStdString(), saleLineFixture("new_line").toStdString());
    EXPECT_EQ(server.requests().last().method, "POST");
    EXPECT_EQ(server.requests().last().path, "/Sale/Detail/New");
}

TEST_F(SaleLineSave, anExistingLineIsPutAsTheFixture)
{
    // The stored line already has the id 55, which is why the save is expected as updated and sent
    // by PUT, where a line with id 0 is created by POST.
    auto editor = savedEditor(storedFishLine());
    editor->onDiscountSubmitted("5");
    EXPECT_EQ(sentBody(*editor, LineSaveStatus::updated).toStdString(), saleLineFixture("existing_line").toStdString());
    EXPECT_EQ(server.requests().last().method, "PUT");
    EXPECT_EQ(server.requests().last().path, "/Sale/Detail/Update");
}

TEST_F(SaleLineSave, aConfirmedLineGoesWithItsLotAsTheFixture)
{
    auto editor = savedEditor(storedFishLine(), true);
    editor->applyLot(fishLot(), std::nullopt, false);
    editor->setTargetQuantity("9,8");
    // Checked apart from the save, so that a line refused by the rules shows up here and not as a
    // puzzling difference between two bodies.
    EXPECT_TRUE(editor->validate().isEmpty());
    EXPECT_EQ(sentBody(*editor, LineSaveStatus::updated).toStdString(), saleLineFixture("confirmation_line").toStdString());
}

TEST_F(SaleLineSave, aTareModeLineSendsTheNetWeightAsTheFixture)
{
    // The second flag turns the tare mode on. From the 11 kg gross, 1 kg of tare is taken off,
    // which leaves 10 kg net.
    auto editor = newEditor(false, true);
    editor->attachProduct(fishProduct(), std::nullopt);
    editor->onBoxSubmitted("2"); // 11 kg gross, 1 kg of tare
    editor->onPriceEntrySubmitted("12");
    EXPECT_EQ(sentBody(*editor, LineSaveStatus::created).toStdString(), saleLineFixture("tare_line").toStdString());
}

TEST_F(SaleLineSave, aFreeLineAsTheFixture)
{
    auto editor = newEditor();
    editor->attachProduct(lemonProduct(), std::nullopt);
    editor->onBoxSubmitted("3");
    editor->onPriceEntrySubmitted("0,25");
    // The line is made free after a price of 0,25 was typed. The empty validation that follows
    // shows that a free line is not refused.
    editor->toggleIsFree();
    EXPECT_TRUE(editor->validate().isEmpty());
    EXPECT_EQ(sentBody(*editor, LineSaveStatus::created).toStdString(), saleLineFixture("free_line").toStdString());
}

TEST_F(SaleLineSave, aCommentLineAsTheFixture)
{
    auto editor = newEditor();
    // No product, quantity or price is entered: the text alone is enough for the line to be saved.
    editor->startComment("*Livrer avant 8h");
    EXPECT_EQ(sentBody(*editor, LineSaveStatus::created).toStdString(), saleLineFixture("comment_line").toStdString());
}

TEST_F(SaleLineSave, aTotalBackOrderAsTheFixture)
{
    auto editor = savedEditor(storedFishLine(), true);
    editor->applyLot(fishLot(), std::nullopt, false);
    // The back-order takes the stored line's whole quantity, 2 boxes and 10 kg, and names that
    // line by its id 55. isTotal is set by hand, not worked out from these figures.
    SaleRemainder remainder;
    remainder.action = "CREATE";
    remainder.detailId = 55;
    remainder.remainderTypeId = 4;
    remainder.motif = "Rupture";
    remainder.box = 2;
    remainder.weight = 10;
    remainder.isTotal = true;
    editor->pendingRemainder = remainder;
    // Both questions are asked while the back-order is still pending, before the save and its
    // answer can change the line.
    EXPECT_TRUE(editor->isRemainderLine());
    EXPECT_TRUE(editor->needsResetBeforeTotal());
    EXPECT_EQ(sentBody(*editor, LineSaveStatus::updated).toStdString(), saleLineFixture("remainder_line").toStdString());
}

TEST_F(SaleLineSave, aRefusedSaveKeepsTheWorkAndTheServerText)
{
    auto editor = savedEditor(storedFishLine());
    editor->onPriceEntrySubmitted("13");
    server.enqueueJson(400, saleLineError("Prix refusé"));
    const LineSaveResult result = finished(editor->save());
    EXPECT_EQ(result.status, LineSaveStatus::failed);
    // An assertion and not an expectation, because the next line dereferences the message.
    ASSERT_TRUE(result.message);
    EXPECT_TRUE(result.message->contains("Prix refusé")) << result.message->toStdString();
    EXPECT_TRUE(editor->isDirty());
    // The two copies must differ after a refusal: the working line keeps the typed 13, while the
    // saved one still holds 12, the price to go back to.
    EXPECT_EQ(editor->detail().priceEntry, 13.0);
    EXPECT_EQ(editor->savedDetail().priceEntry, 12.0);
}

// A save answered with another line than the one edited is told, and the
// editor keeps its own line and work, which it goes back to when reverted.
TEST_F(SaleLineSave, aSaveAnsweredWithAnotherLineIsToldAndNotTaken)
{
    const SaleDetail own = storedFishLine();
    auto editor = savedEditor(own);
    editor->onPriceEntrySubmitted("13");
    SaleDetail other = storedFishLine();
    // Only the id makes this answer foreign; the price of 99 is there to be noticed if any of the
    // answer leaks into the editor.
    other.id = 56;
    other.priceEntry = 99;
    server.enqueueJson(200, saleLineEnvelope(other));
    const LineSaveResult result = finished(editor->save());
    EXPECT_EQ(result.status, LineSaveStatus::failed);
    // With value_or, a save that gives no message fails as a readable mismatch on "saved" and does
    // not read an empty optional.
    EXPECT_EQ(result.message.value_or("saved").toStdString(),
              otherRecordAnsweredText().toStdString());
    EXPECT_TRUE(editor->isDirty());
    EXPECT_EQ(editor->detail().id, own.id);
    EXPECT_EQ(editor->detail().priceEntry, 13.0);
    EXPECT_EQ(editor->savedDetail().id, own.id);
    // Reverting brings back 12, not the 99 of the foreign answer, which proves that the saved copy
    // was left alone as well.
    editor->revert();
    EXPECT_EQ(editor->detail().id, own.id);
    EXPECT_EQ(editor->detail().priceEntry, 12.0);
}

// The overlay's shows and hides, as a view would see them.
struct CountingOverlay : LineLoadingOverlay
{
    // Calls are counted rather than kept as a flag, so that a second hide, or a hide without its
    // show, is caught too.
    void show() override { ++shown; }
    void hide() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

class SaleLotResolutionTest : public SaleLineSave
{
protected:
    // Shared with the resolution, which gets its own reference; the test keeps this one to read
    // the counts after the work has ended.
    std::shared_ptr<CountingOverlay> overlay = std::make_shared<CountingOverlay>();
    QWidget view;
};

TEST_F(SaleLotResolutionTest, appliesAnActiveLotAndReadsItsTariffLine)
{
    Tariff tariff;
    tariff.id = 9;
    tariff.type = "FIX";
    notifier->tariff = tariff;
    auto editor = savedEditor(storedFishLine(), true);
    // Answers are given in the order they are queued: the lot first, then its line in the tariff.
    // Swapping the two would hand the lot request an empty payload.
    server.enqueueJson(200, saleLineEnvelope(fishLot()));
    // The product has no line in the tariff: the server answers no payload and no error.
    server.enqueueJson(200, R"({"response":null,"error":null})");
    const bool applied = finished(
        resolveLotSelection(&view, editor.get(), "L-SAU-01", false, 2, overlay));
    EXPECT_TRUE(applied);
    EXPECT_EQ(editor->detail().lotId, 900);
    EXPECT_EQ(fields.lotCode.text(), "L-SAU-01");
    EXPECT_TRUE(editor->isDirty());
    // The size is asserted first because the checks below index into the list.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path, "/Stock/Lot/GetByCode");
    EXPECT_EQ(server.requests()[0].queryValue("lot_code"), "L-SAU-01");
    EXPECT_EQ(server.requests()[0].queryValue("warehouse_id"), "2");
    EXPECT_EQ(server.requests()[1].queryValue("product_id"), "101");
    EXPECT_EQ(overlay->shown, 1);
    EXPECT_EQ(overlay->hidden, 1);
}

TEST_F(SaleLotResolutionTest, aLotWithoutStockRowsIsAppliedWithOneRequestWithoutTariff)
{
    // The notifier is given no tariff here, so there is no tariff line to ask for and a single
    // answer is queued.
    auto editor = savedEditor(storedFishLine(), true);
    Lot lot = fishLot();
    lot.stocks.reset();
    server.enqueueJson(200, saleLineEnvelope(lot));
    EXPECT_TRUE(finished(resolveLotSelection(&view, editor.get(), "L-SAU-01", false, 2, overlay)));
    EXPECT_EQ(server.requests().size(), 1);
    // Warehouse 2 was passed for the search, yet the line gets no warehouse, since the lot has no
    // stock row to take one from.
    EXPECT_EQ(editor->detail().warehouseId, std::nullopt);
    EXPECT_EQ(overlay->hidden, 1);
}

TEST_F(SaleLotResolutionTest, refusesASettledLotAndClearsTheLineLot)
{
    auto editor = savedEditor(storedFishLine(), true);
    // A lot is applied beforehand so that the refusal has something to clear, both in the line and
    // in the code field.
    editor->applyLot(fishLot(), std::nullopt, false);
    Lot settled = fishLot();
    settled.stocks = QList<Stock>{stockIn(2, "0"), stockIn(1, "1")};
    server.enqueueJson(200, saleLineEnvelope(settled));
    EXPECT_FALSE(finished(resolveLotSelection(&view, editor.get(), "L-SAU-01", false, 2, overlay)));
    EXPECT_EQ(editor->detail().lotId, std::nullopt);
    EXPECT_EQ(fields.lotCode.text(), "");
    EXPECT_EQ(overlay->shown, 1);
    EXPECT_EQ(overlay->hidden, 1);
}

TEST_F(SaleLotResolutionTest, aLotNotFoundLeavesTheLineAndHidesTheOverlay)
{
    auto editor = savedEditor(storedFishLine(), true);
    server.enqueueJson(404, saleLineError("Lot inconnu"));
    EXPECT_FALSE(finished(resolveLotSelection(&view, editor.get(), "XX", false, 2, overlay)));
    // A lot that isn't found differs from a settled one: the line isn't touched at all, and the
    // user is told by exactly one notification.
    EXPECT_FALSE(editor->isDirty());
    EXPECT_EQ(overlay->hidden, 1);
    EXPECT_EQ(spy.notifications.size(), 1);
}

TEST_F(SaleLotResolutionTest, aViewClosedMeanwhileLeavesTheLineButHidesTheOverlay)
{
    auto editor = savedEditor(storedFishLine(), true);
    auto *closing = new QWidget;
    // The 100 ms delay keeps the answer away until the view has been deleted; without it the lot
    // might be applied first and the test would prove nothing.
    server.enqueueJson(200, saleLineEnvelope(fishLot()), std::chrono::milliseconds(100));
    QFuture<bool> resolution = resolveLotSelection(closing, editor.get(), "L-SAU-01", false, 2, overlay);
    delete closing;
    EXPECT_FALSE(finished(resolution));
    EXPECT_EQ(editor->detail().lotId, std::nullopt);
    EXPECT_EQ(overlay->shown, 1);
    EXPECT_EQ(overlay->hidden, 1);
}

TEST(SaleProductPick, theOverlayIsHiddenHoweverTheAttachEnds)
{
    // The three endings are 0 for a normal finish, 1 for a view destroyed meanwhile and 2 for an
    // attach that throws.
    for (int ending = 0; ending < 3; ++ending) {
        auto overlay = std::make_shared<CountingOverlay>();
        auto view = std::make_unique<QWidget>();
        int closed = 0;
        QPromise<void> attach;
        QFuture<void> pick = SaleProductSelector::runPick(
            view.get(),
            fishProduct(),
            [&attach](const Product &) { return attach.future(); },
            overlay,
            [&closed] { ++closed; });
        // runPick must have shown the overlay by the time it returns, while the attach is still
        // pending.
        EXPECT_EQ(overlay->shown, 1);
        EXPECT_EQ(overlay->hidden, 0);
        attach.start();
        if (ending == 0) {
            attach.finish();
        } else if (ending == 1) {
            view.reset(); // the view goes while the product is attached
            attach.finish();
        } else {
            attach.setException(std::make_exception_ptr(std::runtime_error("attach failed")));
            attach.finish();
        }
        EXPECT_TRUE(waitFor(pick)) << "the answer, not come within 5 s";
        EXPECT_EQ(overlay->hidden, 1) << ending;
        // The last callback runs after a normal finish only. After a failure or with the view gone
        // it must stay uncalled, though the overlay is hidden in all three cases.
        EXPECT_EQ(closed, ending == 0 ? 1 : 0) << ending;
    }
}

TEST(SaleProductPick, startsFromTheTypedCodeOrTheRememberedSearch)
{
    SaleProductSelector selector;
    SearchFilter family;
    family.fieldName = "family";
    const QList<SearchFilter> defaults{family};
    SearchFilter chip;
    chip.fieldName = "brand";
    // Nothing is remembered yet, so an empty code starts from an empty text and the default
    // filters.
    EXPECT_EQ(selector.startOf("", true, defaults).text, "");
    EXPECT_EQ(selector.startOf("", true, defaults).filters, defaults);
    selector.memorize("saumon", {chip});
    // A code of blanks counts as empty and brings back the remembered search with its filters. A
    // real code wins over it and is trimmed, " CIT " giving "CIT".
    EXPECT_EQ(selector.startOf("  ", true, defaults).text, "saumon");
    EXPECT_EQ(selector.startOf("", true, defaults).filters, QList<SearchFilter>{chip});
    EXPECT_EQ(selector.startOf(" CIT ", true, defaults).text, "CIT");
    // With the flag false the remembered "saumon" is passed over, although it is still stored.
    EXPECT_EQ(selector.startOf("", false, defaults).text, "");
    EXPECT_EQ(selector.startOf("", false, defaults).filters, defaults);
    EXPECT_FALSE(selector.isOpen());
}

} // namespace
