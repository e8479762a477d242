// Receiving purchase lines: the body that confirms a line, when a
// traceability form is asked and how its answers reach the lot, and the
// batch confirmation and deletion against a scripted server.
#include "api_test_fixture.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/json/json_fwd.h"
#include "wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test;

namespace {

using Helper = ArrivalFunctionHelper;

// Checks how purchase lines are received, first through the helper's pure functions and then
// through whole batches. The lines come from one builder whose ordered values differ from its own
// values, so an assertion shows which side was read. The batch tests replace the traceability form
// with a callback that answers 42 or dismisses, queue the server's answers in request order, and
// then read back the recorded requests. A batch with a refusal opens an error list, which the test
// has to close before it waits for the result. The callback must be installed before a batch
// starts and removed when the test ends.
LotAttribute attributeOf(const char *model, const char *code, std::optional<qint64> value = {})
{
    LotAttribute attribute;
    attribute.modelCode = QString::fromLatin1(model);
    attribute.code = QString::fromLatin1(code);
    attribute.type = QStringLiteral("value_list");
    attribute.valueInt = value;
    return attribute;
}

ArrivalDetail orderedLine(qint64 id, const char *definition = nullptr, const char *origin = nullptr)
{
    ArrivalDetail line;
    line.id = id;
    line.status = QStringLiteral("N");
    line.entryMode = QStringLiteral("UNIT");
    line.fiscalStatus = QStringLiteral("STANDARD");
    line.productId = 100 + id;
    line.productCode = QStringLiteral("P%1").arg(id);
    line.label1 = QStringLiteral("Line %1").arg(id);
    line.warehouseId = 2;
    // The line's own origin is 99 and the snapshot's is 67, so a body carrying 67 proves that the
    // snapshot was read.
    line.originId = 99;
    // The line's own weight 80 and box 9 stand against 100 and 4 on the order. The tare exists
    // only here, because the order detail below sets none.
    line.tare = 5;
    line.weight = 80;
    line.box = 9;
    ArrivalOrderDetail ordered;
    ordered.box = 4;
    ordered.unit = 8;
    ordered.weight = 100;
    ordered.volume = 0.5;
    ordered.priceEntry = 12.5;
    ordered.discount = 10;
    ordered.fiscalStatus = QStringLiteral("E1");
    line.orderDetail = ordered;
    ArrivalDetailExtension product;
    product.originId = 67;
    product.originCode = origin ? std::optional<QString>(QString::fromLatin1(origin)) : std::nullopt;
    if (definition)
        product.productDefinitionCode = QString::fromLatin1(definition);
    product.defaultBuyUnitBase = QStringLiteral("W");
    product.defaultBuyUnitName = QStringLiteral("Kilogramme");
    line.detailExtension = product;
    Lot lot;
    // The order matters to the tests that read by index: 0 is the FISH attribute, 1 and 2 are the
    // MEAT ones. A form for FISH therefore gets one attribute and a form for MEAT gets two.
    lot.lotAttributes = QList{attributeOf("FISH", "FISHING_ZONE"), attributeOf("MEAT", "ORIGIN"),
                              attributeOf("MEAT", "SLAUGHTERHOUSE")};
    line.lot = lot;
    return line;
}

TEST(ArrivalLineConfirmationBody, sendsTheStoredNetWeightWithItsTare)
{
    // An ordered line is received as ordered: the ordered values, its own tare,
    // and the ordered weight as it is stored (already net).
    const UpdateArrivalDetail ordered = Helper::confirmationBody(orderedLine(1));
    EXPECT_EQ(ordered.status, "C");
    EXPECT_EQ(ordered.detailId, 1);
    EXPECT_EQ(ordered.weight, 100.0);
    EXPECT_EQ(ordered.tare, 5.0);
    EXPECT_EQ(ordered.box, 4.0);
    EXPECT_EQ(ordered.unit, 8.0);
    EXPECT_EQ(ordered.volume, 0.5);
    EXPECT_EQ(ordered.priceEntry, 12.5);
    EXPECT_EQ(ordered.discount, 10.0);
    EXPECT_EQ(ordered.fiscalStatus, "E1");
    EXPECT_EQ(ordered.originId, 67) << "the product snapshot's origin";
    EXPECT_EQ(ordered.warehouseId, 2);
    // Position and use-by date are set nowhere on the line, so they stay empty in the body instead
    // of turning into zero or a made-up date.
    EXPECT_EQ(ordered.position, std::nullopt);
    EXPECT_EQ(ordered.durationDate, std::nullopt);
    ASSERT_TRUE(ordered.attributes);
    EXPECT_EQ(ordered.attributes->size(), 3);

    // With status C the line's own values are sent, 80 and 9, although the order detail with 100
    // and 4 is still attached.
    ArrivalDetail received = orderedLine(2);
    received.status = QStringLiteral("C");
    // A missing tare is sent as 0, whereas a missing snapshot or lot leaves the origin and the
    // attributes empty.
    received.tare.reset();
    received.isFree = true;
    received.detailExtension.reset();
    received.lot.reset();
    const UpdateArrivalDetail own = Helper::confirmationBody(received);
    EXPECT_EQ(own.weight, 80.0);
    EXPECT_EQ(own.tare, 0.0);
    EXPECT_EQ(own.box, 9.0);
    EXPECT_TRUE(own.isFree) << "a free line stays free";
    EXPECT_EQ(own.originId, std::nullopt) << "no product snapshot, no origin";
    EXPECT_EQ(own.attributes, std::nullopt);
    // The encoded JSON is checked too, since that is the form in which the weight reaches the
    // server.
    EXPECT_EQ(json::encode(own)["weight"], 80.0);
}

TEST(ArrivalLineTraceability, isAskedOfWildSeafoodAndMeatBeingReceived)
{
    struct Case
    {
        const char *definition;
        const char *origin;
        const char *status;
        bool asked;
    };
    // Three things decide together: the definition, the origin for FISH only, and the status being
    // set. FISH needs the SAUVAGE origin, MEAT needs none, and only C asks; the line itself has
    // status N throughout, so the argument is what counts.
    const Case cases[] = {
        {"FISH", "SAUVAGE", "C", true},
        {"FISH", "FARMED", "C", false},
        {"FISH", nullptr, "C", false},
        {"FISH", "SAUVAGE", "N", false},
        {"MEAT", nullptr, "C", true},
        {"MEAT", nullptr, "N", false},
        {"MEAT", nullptr, "Q", false},
        {"ALCOHOL", nullptr, "C", false},
        {nullptr, "SAUVAGE", "C", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Helper::needsTraceabilityForm(orderedLine(1, c.definition, c.origin),
                                                QString::fromLatin1(c.status)),
                  c.asked)
            << (c.definition ? c.definition : "none") << " " << (c.origin ? c.origin : "none") << " "
            << c.status;
    // Without a product snapshot there is no definition to go by, so no form is asked, even for C.
    ArrivalDetail bare = orderedLine(1, "MEAT");
    bare.detailExtension.reset();
    EXPECT_FALSE(Helper::needsTraceabilityForm(bare, QStringLiteral("C")));
}

TEST(ArrivalLineTraceability, answersAreCopiedIntoTheLotsAttributesOfTheSameCodeAndModel)
{
    ArrivalDetail line = orderedLine(1, "MEAT");
    EXPECT_EQ(Helper::lotAttributesOfModel(line, QStringLiteral("MEAT")).size(), 2);
    // Of the three answers only this one matches an attribute of the lot on both model and code.
    // The second has a code the lot knows under MEAT but comes with model FISH, and the third has
    // a code the lot lacks.
    LotAttribute origin = attributeOf("MEAT", "ORIGIN", 33);
    origin.openText = true;
    origin.valueText = QStringLiteral("France");
    const QList<LotAttribute> answers{origin, attributeOf("FISH", "SLAUGHTERHOUSE", 5),
                                      attributeOf("MEAT", "UNKNOWN", 6)};
    // The line is changed in place: values are written into the attributes its lot already has.
    Helper::applyTraceabilityAnswers(line, answers);
    const QList<LotAttribute> &kept = *line.lot->lotAttributes;
    // Index 1 is the lot's MEAT origin. It takes both the number and the text of the answer, but
    // not the flag.
    EXPECT_EQ(kept.at(1).valueInt, 33);
    EXPECT_EQ(kept.at(1).valueText, "France");
    EXPECT_FALSE(kept.at(1).openText) << "the open-text flag is the lot's own";
    EXPECT_EQ(kept.at(2).valueInt, std::nullopt) << "an answer of another model is not copied";
    EXPECT_EQ(kept.at(0).valueInt, std::nullopt);

    // The quantity follows the status passed in and not the one stored on the line: N gives the
    // ordered 100, C gives the line's own 80.
    const ArrivalTraceabilityLine summary = Helper::traceabilityLine(line, QStringLiteral("N"));
    EXPECT_EQ(summary.productCode, "P1");
    EXPECT_EQ(summary.buyQuantity, 100.0) << "the ordered weight of an ordered line";
    EXPECT_EQ(summary.buyUnitName, "Kilogramme");
    EXPECT_EQ(Helper::traceabilityLine(line, QStringLiteral("C")).buyQuantity, 80.0);
}

// A shown window to open the dialogs on, with the forms answered by the test.
class ArrivalBatchTest : public ApiTestFixture
{
protected:
    // The base fixture is set up first, then the window, and the form callback last. A fatal
    // failure while waiting for the window skips the test body.
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        // Gives the window a child that can hold the keyboard focus.
        layout->addWidget(new QLineEdit(window.get()));
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Stands in for the dialog and records each call as model and product code, for example
        // "MEAT:P2", together with the number of attributes it was handed.
        Helper::setTraceabilityForm([this](QWidget *, const QString &model,
                                           const QList<LotAttribute> &attributes,
                                           const ArrivalTraceabilityLine &summary) {
            asked << model + u':' + summary.productCode;
            givenCounts << int(attributes.size());
            std::optional<QList<LotAttribute>> answer;
            // An answer left empty stands for a dismissed form. Otherwise every attribute handed
            // over comes back with the value 42.
            if (!dismissModel || *dismissModel != model) {
                QList<LotAttribute> edited = attributes;
                for (LotAttribute &attribute : edited)
                    attribute.valueInt = 42;
                answer = edited;
            }
            // The future is already finished, so the batch goes on without anyone having to
            // operate a form.
            return QtFuture::makeReadyFuture(answer);
        });
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it must be gone before the fixture is destroyed.
        Helper::setTraceabilityForm({});
        // The window goes before the base fixture is torn down, and events still queued are
        // processed in between.
        window.reset();
        QApplication::processEvents();
        ApiTestFixture::TearDown();
    }
    // Null when no dialog layer is open on the window, so callers test it before looking for
    // children.
    ModalLayer *top() const { return ModalLayer::topLayer(window.get()); }
    // The index counts requests in the order the server received them, starting at 0. A body that
    // is not valid JSON makes the parser throw, which fails the test.
    nlohmann::json bodyOf(int request) const
    {
        return nlohmann::json::parse(server.requests().at(request).body.toStdString());
    }

    std::unique_ptr<QWidget> window;
    QStringList asked;
    QList<int> givenCounts;
    std::optional<QString> dismissModel;
};

// The descriptions differ on purpose: the outer error says "Refused" and the cause says "Lot déjà
// vendu". The batch test expects the latter, which shows that the cause's description is the one
// displayed.
const QByteArray kRefused = R"({"response": null, "error": {"error": {"errorCode": "LOT_SOLD",
    "errorMessage": "Refused", "errorDescription": "Refused", "errorDebugMessage": ""},
    "errorCause": {"errorCode": "LOT_SOLD", "errorMessage": "Refused",
    "errorDescription": "Lot déjà vendu", "errorDebugMessage": ""}, "errorDebugMessage": ""}})";

// The server's answer to a successful update: the line, now with status C, wrapped under
// "response".
QByteArray savedLine(qint64 id)
{
    ArrivalDetail line = orderedLine(id);
    line.status = QStringLiteral("C");
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"response", json::encode(line)}}.dump());
}

TEST_F(ArrivalBatchTest, confirmsEveryLineInTurnWithItsAnswersAndListsTheRefusedOne)
{
    server.enqueueJson(200, savedLine(1));
    server.enqueueJson(409, kRefused);
    server.enqueueJson(200, savedLine(3));
    auto result = Helper::confirmDetails(window.get(),
                                         {orderedLine(1, "FISH", "SAUVAGE"), orderedLine(2, "MEAT"),
                                          orderedLine(3, "FISH", "FARMED")});
    // The wait is for the error list and not for the result, because the list still has to be
    // closed by the click further down.
    ASSERT_TRUE(waitUntil([&] { return top() && top()->findChild<QWidget *>("zavoLineErrorList"); }));
    EXPECT_EQ(asked, (QStringList{"FISH:P1", "MEAT:P2"})) << "farmed seafood asks nothing";
    EXPECT_EQ(givenCounts, (QList<int>{1, 2})) << "each form gets its model's attributes";
    ASSERT_EQ(server.requests().size(), 3) << "a refused line does not stop the batch";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(server.requests()[i].method, "PUT");
        EXPECT_EQ(server.requests()[i].path, "/Arrival/Detail/Update");
        // Request i carries line i + 1, which proves that the lines are sent in the order given.
        EXPECT_EQ(bodyOf(i)["detailId"], i + 1);
        EXPECT_EQ(bodyOf(i)["weight"], 100.0);
        EXPECT_EQ(bodyOf(i)["tare"], 5.0);
    }
    EXPECT_EQ(bodyOf(0)["attributes"][0]["valueInt"], 42) << "the seafood answer travels";
    // The FISH line was asked only about FISH, so its MEAT attribute travels without a value.
    EXPECT_TRUE(bodyOf(0)["attributes"][1]["valueInt"].is_null());
    EXPECT_EQ(bodyOf(1)["attributes"][1]["valueInt"], 42) << "the meat answers travel";

    QStringList texts;
    for (QLabel *label : top()->findChild<QWidget *>("zavoLineErrorList")->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_EQ(texts, (QStringList{"2 - P2 | Line 2 :", "\tLot déjà vendu"}));
    EXPECT_TRUE(spy.notifications.isEmpty()) << "the refusal is shown once, in the list";
    QTest::mouseClick(top()->findChild<QPushButton *>("zavoDialogFilledButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor(result));
    // One refusal is enough to make the whole batch report false, although two lines were saved.
    EXPECT_FALSE(result.result());
}

TEST_F(ArrivalBatchTest, aDismissedFormSendsNothing)
{
    // The FISH form is answered first and the MEAT form is then dismissed.
    dismissModel = QStringLiteral("MEAT");
    auto result = Helper::confirmDetails(window.get(),
                                         {orderedLine(1, "FISH", "SAUVAGE"), orderedLine(2, "MEAT"),
                                          orderedLine(3)});
    ASSERT_TRUE(waitFor(result));
    EXPECT_FALSE(result.result());
    EXPECT_EQ(asked, (QStringList{"FISH:P1", "MEAT:P2"}));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(top(), nullptr) << "no progress dialog was opened";
}

TEST_F(ArrivalBatchTest, deletesEveryLineAndTakesAFalseAnswerForARefusal)
{
    server.enqueueJson(200, R"({"response": true})");
    // The status is 200, but the false in the body has to count as a refusal. Judging by the HTTP
    // status alone would report success and open no error list.
    server.enqueueJson(200, R"({"response": false})");
    auto result = Helper::deleteDetails(window.get(), {orderedLine(4), orderedLine(5)});
    ASSERT_TRUE(waitUntil([&] { return top() && top()->findChild<QWidget *>("zavoLineErrorList"); }));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].method, "DELETE");
    // The line to delete is named by the "id" query value, one request per line and in the order
    // given.
    EXPECT_EQ(server.requests()[0].queryValue("id"), QString("4"));
    EXPECT_EQ(server.requests()[1].queryValue("id"), QString("5"));
    QTest::mouseClick(top()->findChild<QPushButton *>("zavoDialogFilledButton"), Qt::LeftButton);
    ASSERT_TRUE(waitFor(result));
    EXPECT_FALSE(result.result());
}

TEST_F(ArrivalBatchTest, anEmptySelectionSucceeds)
{
    // Nothing is queued on the server, and the result has to arrive without a request or a click.
    auto result = Helper::confirmDetails(window.get(), {});
    ASSERT_TRUE(waitFor(result));
    EXPECT_TRUE(result.result());
    EXPECT_TRUE(server.requests().isEmpty());
}

} // namespace
