// The demo purchase order received through the real services: its three
// lines confirmed with the delivered quantities, the wild tuna's catch and
// the beef's meat traceability answered in their forms, then the lots found
// in the lot list with their stock and their answers, as the sale side
// looks them up. Screenshots of both forms in both themes.
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "integration_fixture.h"
#include "models/arrival/arrival_detail_bodies.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_header_bodies.h"
#include "notifier/value_list_change_notifier.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_fish_module_page.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_meat_module_page.h"
#include "pages/arrival/arrival_detail_view/module_sub_page/arrival_traceability_forms.h"
#include "services/arrival/arrival_service.h"
#include "services/sale/sale_service.h"
#include "services/stock/stock_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"
#include "window_activation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo::testing {
namespace {

using zavo::test::waitFor;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Drives the receiving of a purchase order from a bare window, with the traceability forms opening
// over it. Each test starts from the order's lines as the server gives them, then opens forms
// either through the confirmation in ArrivalFunctionHelper or directly. Those calls return futures
// that finish only when a form is answered or closed, so a test finds the form in the window,
// fills it with pick and pressOk, and waits for the future last.
class ArrivalLineReceivingTest : public SignedInServerTest
{
protected:
    void SetUp() override
    {
        SignedInServerTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so it has to be tested again
        // here or the window would be built for a test that will not run. TearDown still runs
        // after a skip and copes with a null window.
        if (IsSkipped())
            return;
        ZavoTheme::apply(ThemeMode::light);
        window = std::make_unique<QWidget>();
        window->resize(1280, 900);
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(new QLineEdit(window.get()));
        ValueListChangeNotifier::provideFor(window.get());
        window->show();
        // pick gives fields the keyboard focus, which Qt grants only in an active window. A
        // failure here is fatal, so the test body does not start with a window that cannot take
        // the focus.
        ASSERT_TRUE(zavo::test::activateWindow(*window));
        installArrivalTraceabilityForms();
    }
    void TearDown() override
    {
        // The form hook outlives the fixture object, so it is emptied before the window it served
        // goes. The window then takes its forms with it, and the events still queued are delivered
        // before the base class ends the session. The theme is put back because a test may end in
        // dark.
        ArrivalFunctionHelper::setTraceabilityForm({});
        window.reset();
        QApplication::processEvents();
        ZavoTheme::apply(ThemeMode::light);
        SignedInServerTest::TearDown();
    }

    // Unwraps an answer that has to succeed. A function that returns a value cannot use ASSERT, so
    // a refusal is recorded with the server's message and a default T comes back: callers go on
    // with an empty list or an empty record and need their own size or null checks.
    template<class T>
    static T must(const ZavoResponseDTO<T> &answer)
    {
        EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
        return answer.response.value_or(T{});
    }

    // Reads the order afresh at each call: the header by its order reference, then its lines. A
    // test can therefore call it before and after a change and compare. When no header is found
    // the list is empty, and the callers' check for three lines stops them.
    QList<ArrivalDetail> demoOrderLines()
    {
        ArrivalFilter filter;
        filter.page = 1;
        filter.orderReference = QList<QString>{QStringLiteral("CMD-2612-11")};
        const auto headers = must(awaited(ArrivalService::getArrivals(filter))).dataList;
        EXPECT_EQ(headers.size(), 1);
        if (headers.isEmpty())
            return {};
        ArrivalDetailFilter lines;
        lines.page = 1;
        return must(awaited(ArrivalService::getArrivalDetails(headers.first().id, lines))).dataList;
    }

    // Waits for a form of the given type that is visible and loaded. Loaded does not mean that its
    // fields have finished reading. On a timeout the failure is recorded and the last pointer
    // found is returned, possibly null, so callers check it before use.
    template<class Form>
    Form *openedForm()
    {
        Form *form = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                form = window->findChild<Form *>();
                return form && form->isVisible() && form->isLoaded();
            },
            10s));
        return form;
    }

    // A null form gives a null selector, and so does a form without a field of that code as far as
    // the tests rely on it; pick then fails on the null instead of crashing.
    static ZavoTextFormSelector *selectorOf(ArrivalModuleForm *form, const char *code)
    {
        return form ? form->selector(QString::fromLatin1(code)) : nullptr;
    }

    // The item's code typed, then Enter; waits until the selector holds it.
    static void pick(ZavoTextFormSelector *selector, const QString &code)
    {
        // A fatal failure in this helper returns from pick alone: the calling test carries on with
        // its next line, and the later checks fail in their turn.
        ASSERT_NE(selector, nullptr);
        // A parent's change is applied on the selector's next turn, and
        // counts as loading until then.
        ASSERT_TRUE(waitUntil([selector] { return !selector->isLoading(); }, 10s));
        QLineEdit *edit = selector->codeField()->lineEdit();
        edit->setFocus();
        // Typing replaces the selection. Without this, a code typed into a field that already
        // holds one would be added to it.
        edit->selectAll();
        QTest::keyClicks(edit, code);
        QTest::keyClick(edit, Qt::Key_Return);
        // The code is compared, not just the presence of an item, because the item chosen earlier
        // may still be the current one while the new code is looked up.
        ASSERT_TRUE(waitUntil(
            [selector, code] {
                return selector->currentItem() && selector->currentItem()->code == code;
            },
            10s))
            << code.toStdString();
    }

    // "Ok" pressed once the form's lists have answered: a field still reading
    // its item after the one chosen before it is not valid yet.
    static void pressOk(ArrivalModuleForm *form)
    {
        // The click is made only if no selector is loading; on a timeout the helper returns
        // without it. It does not wait for the outcome either: the caller checks whether the form
        // closed or refused.
        ASSERT_TRUE(waitUntil(
            [form] {
                const auto selectors = form->findChildren<ZavoTextFormSelector *>();
                return std::none_of(selectors.begin(), selectors.end(), [](ZavoTextFormSelector *selector) {
                    return selector->isLoading();
                });
            },
            10s));
        QTest::mouseClick(form->okButton(), Qt::LeftButton);
    }

    // With ZAVO_SCREENSHOT_DIR set, the window once its animations are over.
    void screenshot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        QTest::qWait(350);
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(name), "PNG")) << name.toStdString();
    }

    std::unique_ptr<QWidget> window;
};

// One confirmation carries all three lines and stays pending while the fish form, then the meat
// form, is answered. The lines, lots, stock and attributes are then read back from the server, and
// a sale from the first lot finally makes undoing its receipt impossible.
TEST_F(ArrivalLineReceivingTest, TheDemoOrderIsReceivedWithItsTraceabilityIntoLotsTheSaleSideFinds)
{
    QList<ArrivalDetail> lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3);
    // The order of the lines matters from here on: the quantities, the forms and the expected
    // answers are all matched to the lines by index, 0 for the tuna and 1 for the beef.
    ASSERT_EQ(lines[0].productCode, "THON01");
    ASSERT_EQ(lines[1].productCode, "BOEU01");
    // The delivered quantities, as the line editor keeps them before saving:
    // the weight is net of the tare given beside it.
    const double delivered[][3] = {{2, 19.2, 1.6}, {4, 31.5, 2.4}, {6, 60, 0}};
    // The columns are boxes, net weight and tare. The beef at index 1 gets 4 boxes, 31.5 net and
    // 2.4 of tare, so 33.9 gross. The lines change only in memory until they are confirmed.
    for (int i = 0; i < 3; ++i) {
        lines[i].status = QStringLiteral("C");
        lines[i].box = delivered[i][0];
        lines[i].weight = delivered[i][1];
        lines[i].tare = delivered[i][2];
    }

    // The future is not waited for yet: it cannot finish before the forms below are answered, so a
    // wait placed here would run into its timeout.
    auto result = ArrivalFunctionHelper::confirmDetails(window.get(), lines);

    auto *fish = openedForm<ArrivalFishModulePage>();
    ASSERT_NE(fish, nullptr);
    ZavoTextFormSelector *subZone = selectorOf(fish, "SUBFISHING_ZONE");
    ASSERT_NE(subZone, nullptr);
    pick(selectorOf(fish, "FISHING_ZONE"), QStringLiteral("27"));
    // The sub-zone opens for input as a consequence of the zone just picked, which may come a few
    // event turns later.
    ASSERT_TRUE(waitUntil([&] { return subZone->isFieldEnabled(); }));
    EXPECT_TRUE(fish->isZone27Or37());
    // This first Ok is meant to be refused: only the zone is filled. The form has to stay open
    // with the sub-zone marked, and the second Ok, after both picks, is the one that lets the
    // confirmation move on to the meat.
    pressOk(fish);
    EXPECT_TRUE(fish->isVisible()) << "in zone 27 the sub-zone and the mode are required";
    EXPECT_TRUE(subZone->codeField()->hasError());
    pick(subZone, QStringLiteral("27.8"));
    pick(selectorOf(fish, "FISHING_MODE"), QStringLiteral("LINE"));
    pressOk(fish);

    auto *meat = openedForm<ArrivalMeatModulePage>();
    ASSERT_NE(meat, nullptr);
    // With the origin known from the product, the birth country is locked and the test never picks
    // it. The slaughterhouse is the field left to fill, yet the birth country must still reach the
    // lot, which is checked further down.
    EXPECT_TRUE(meat->isOriginSet()) << "the product's origin answers for the three countries";
    EXPECT_FALSE(selectorOf(meat, "BORN")->isFieldEnabled());
    pick(selectorOf(meat, "SLAUGHTERHOUSE"), QStringLiteral("FR-35.002"));
    pressOk(meat);

    ASSERT_TRUE(waitFor(result, 20s));
    EXPECT_TRUE(result.result()) << "every line confirmed";

    const QList<ArrivalDetail> received = demoOrderLines();
    ASSERT_EQ(received.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const ArrivalDetail &line = received[i];
        EXPECT_EQ(line.status, "C") << i;
        // Both are optional and are dereferenced below, here and in answerOf, so a line confirmed
        // without a lot has to stop the test.
        ASSERT_TRUE(line.lotId && line.lotCode) << i;
        EXPECT_EQ(line.weight, delivered[i][1]) << "the net weight is stored as sent";
        EXPECT_EQ(line.tare, delivered[i][2]);

        // The lot list finds the lot with its stock in the line's warehouse,
        // as the sale editor's lot search does.
        LotFilter filter;
        filter.page = 1;
        filter.search = *line.lotCode;
        const auto lots = must(awaited(StockService::getLots(filter))).dataList;
        // The search may return other lots as well, so the one with exactly this code is picked
        // out.
        const auto found = std::find_if(lots.begin(), lots.end(), [&](const Lot &lot) {
            return lot.lotCode == *line.lotCode;
        });
        ASSERT_NE(found, lots.end()) << line.lotCode->toStdString();
        // Only the stock rows of the warehouse that received the line are added up; stock of the
        // lot elsewhere would not count. The result is a sum of doubles, hence the comparison with
        // a rounding margin.
        double weight = 0;
        for (const Stock &row : found->stocks.value_or(QList<Stock>{}))
            if (row.warehouseId == line.warehouseId.value_or(0))
                weight += row.totalWeight;
        EXPECT_DOUBLE_EQ(weight, delivered[i][1]) << line.lotCode->toStdString();
    }

    // Reads the lot again from the server and returns the stored value of one attribute. A missing
    // attribute and an empty one both give nullopt, which fails the comparison with an expected
    // number.
    const auto answerOf = [&](int index, const char *code) -> std::optional<qint64> {
        const Lot lot = must(awaited(StockService::getLotById(*received[index].lotId)));
        for (const LotAttribute &attribute : lot.lotAttributes.value_or(QList<LotAttribute>{}))
            if (attribute.code == QLatin1String(code))
                return attribute.valueInt;
        return std::nullopt;
    };
    // Lots store the id of the chosen list item, not the code typed: zone "27" is kept as 94,
    // sub-zone "27.8" as 97, mode "LINE" as 100 and slaughterhouse "FR-35.002" as 128.
    EXPECT_EQ(answerOf(0, "FISHING_ZONE"), 94);
    EXPECT_EQ(answerOf(0, "SUBFISHING_ZONE"), 97);
    EXPECT_EQ(answerOf(0, "FISHING_MODE"), 100);
    EXPECT_EQ(answerOf(1, "SLAUGHTERHOUSE"), 128);
    EXPECT_EQ(answerOf(1, "BORN"), 1);

    // Selling from the tuna's lot, then undoing its receipt: refused with the
    // server's message, and nothing changes.
    SaleHeaderCreate order = SaleHeaderCreate::create(OrderStatusEnum::ordered);
    order.customerId = 1;
    order.desiredDeliveryDate = ZavoDateTime::local(2026, 12, 18);
    const SaleHeader sale = must(awaited(SaleService::createSale(order)));
    NewSaleDetail sold;
    sold.headerId = sale.id;
    sold.productId = *received[0].productId;
    sold.status = QStringLiteral("N");
    sold.lotId = received[0].lotId;
    sold.warehouseId = received[0].warehouseId;
    // One of the two boxes received, 9.6 of the 19.2 net, so the lot is partly sold and still has
    // stock.
    sold.box = 1;
    sold.weight = 9.6;
    sold.priceEntry = 21;
    must(awaited(SaleService::createSaleDetail(sold)));
    // Taken after the sale and before the attempt to undo the receipt, so that the comparison at
    // the end shows the effect of the refused update alone, not that of the sale.
    const Lot before = must(awaited(StockService::getLotById(*received[0].lotId)));
    // Sends the received line back with status "N". The answer is kept whole instead of going
    // through must, since a refusal is the expected result and its error is examined next.
    const auto refused = awaited(ArrivalService::updateArrivalDetail(
        UpdateArrivalDetail::fromDetail(received[0], QStringLiteral("N"), received[0].entryMode)));
    EXPECT_FALSE(refused.response);
    EXPECT_EQ(causeCode(refused), "LOT_SOLD");
    const LineErrorResult shown = LineErrorResult::make(received[0].id,
                                                        received[0].productCode,
                                                        received[0].label1,
                                                        refused.error);
    EXPECT_TRUE(shown.errorMessage.contains(*received[0].lotCode))
        << shown.errorMessage.toStdString();
    const ArrivalDetail kept = must(awaited(ArrivalService::getArrivalDetail(received[0].id)));
    EXPECT_EQ(kept.status, "C");
    EXPECT_EQ(kept.lotId, received[0].lotId);
    EXPECT_EQ(must(awaited(StockService::getLotById(*received[0].lotId))).stocks, before.stocks);
}

// Both forms as the operator sees them, in both themes.
TEST_F(ArrivalLineReceivingTest, TheTraceabilityFormsInBothThemes)
{
    const QList<ArrivalDetail> lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3);
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        // Applied before the form opens, so the form is built in the theme it is pictured in. The
        // last pass leaves dark on, which TearDown undoes.
        ZavoTheme::apply(mode);
        const QString suffix = mode == ThemeMode::dark ? QStringLiteral("dark")
                                                       : QStringLiteral("light");
        for (const auto &[index, model, name] :
             {std::tuple{0, "FISH", "fish"}, std::tuple{1, "MEAT", "meat"}}) {
            const ArrivalDetail &line = lines[index];
            const QString modelCode = QString::fromLatin1(model);
            auto answer = openArrivalTraceabilityForm(
                window.get(),
                modelCode,
                ArrivalFunctionHelper::lotAttributesOfModel(line, modelCode),
                ArrivalFunctionHelper::traceabilityLine(line, QStringLiteral("N")));
            // The two page types differ, so one branch is cast to their common base to give the
            // conditional expression a single type.
            ArrivalModuleForm *form = index == 0 ? static_cast<ArrivalModuleForm *>(
                                          openedForm<ArrivalFishModulePage>())
                                                 : openedForm<ArrivalMeatModulePage>();
            ASSERT_NE(form, nullptr);
            screenshot(QStringLiteral("arrival_traceability_%1_%2.png")
                           .arg(QString::fromLatin1(name), suffix));
            // The form is closed and its answer awaited before the next one opens, so no pass
            // starts with an unanswered dialog.
            DialogHelper::close(form);
            ASSERT_TRUE(waitFor(answer));
            EXPECT_FALSE(answer.result()) << "a dialog closed otherwise gives no answer";
        }
    }
}

// "Ok" clicked as the meat form opens, its fields still reading their lists
// and items from a slow server: the form is done once they have answered,
// closing with what the lot holds, or refusing with the empty required field
// marked.
TEST_F(ArrivalLineReceivingTest, AnOkClickedWhileTheFieldsStillReadIsDoneOnceTheyHaveAnswered)
{
    const QList<ArrivalDetail> lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3);
    ASSERT_EQ(lines[1].productCode, "BOEU01");
    for (const bool slaughterhouseHeld : {true, false}) {
        SCOPED_TRACE(slaughterhouseHeld ? "every field held" : "no slaughterhouse");
        QList<LotAttribute> attributes = ArrivalFunctionHelper::lotAttributesOfModel(lines[1],
                                                                                     QStringLiteral("MEAT"));
        // 128 is the id that the confirmation test finds stored for "FR-35.002". The second pass
        // empties the value instead, so the same early click must be accepted once and refused
        // once.
        for (LotAttribute &attribute : attributes)
            if (attribute.code == u"SLAUGHTERHOUSE")
                attribute.valueInt = slaughterhouseHeld ? std::optional<qint64>(128) : std::nullopt;
        // The delay has to be in place before the form opens, because opening it starts the list
        // reads that it slows down.
        admin("/_Test/Fault", R"({"path": "/ValueList/GetListByCode", "delayMs": 700})");
        auto answer = openArrivalTraceabilityForm(window.get(),
                                                  QStringLiteral("MEAT"),
                                                  attributes,
                                                  ArrivalFunctionHelper::traceabilityLine(lines[1],
                                                                                          QStringLiteral("N")));
        // An accepted Ok closes the form, and it may be destroyed while the test is still waiting;
        // the QPointer then becomes null instead of dangling.
        QPointer<ArrivalMeatModulePage> meat = openedForm<ArrivalMeatModulePage>();
        ASSERT_NE(meat, nullptr);
        // Proves that the click below really comes early. Were the fields already settled, the
        // test would pass without exercising the wait.
        ASSERT_TRUE(meat->isReading());
        // Clicked directly, because pressOk would first wait for the selectors to finish and so
        // remove the very situation under test.
        QTest::mouseClick(meat->okButton(), Qt::LeftButton);
        if (slaughterhouseHeld) {
            ASSERT_TRUE(waitFor(answer, 10s)) << "the click was refused";
            const std::optional<QList<LotAttribute>> answered = answer.result();
            ASSERT_TRUE(answered);
            std::optional<qint64> slaughterhouse;
            for (const LotAttribute &attribute : *answered)
                if (attribute.code == u"SLAUGHTERHOUSE")
                    slaughterhouse = attribute.valueInt;
            EXPECT_EQ(slaughterhouse, 128);
        } else {
            ASSERT_TRUE(waitUntil([&] { return meat && !meat->isReading(); }, 10s));
            // Leaves time after the last read for the held click to take effect, so that a form
            // wrongly closing a moment later is caught by the next check.
            zavo::test::processEventsFor(200ms);
            EXPECT_FALSE(answer.isFinished());
            EXPECT_TRUE(selectorOf(meat, "SLAUGHTERHOUSE")->codeField()->hasError()) << "the refusal is shown";
            DialogHelper::close(meat);
            ASSERT_TRUE(waitFor(answer));
        }
        deleteFaults();
    }
}

TEST_F(ArrivalLineReceivingTest, AModuleFormOpensOnlyWhenTheLotHasSomethingOfItToFill)
{
    const QList<ArrivalDetail> lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3);
    ArrivalDetail tuna = lines[0];
    // Establishes that this line normally asks for the form and has catch attributes to fill. The
    // attributes removed below are then the only difference between the two calls.
    ASSERT_TRUE(ArrivalFunctionHelper::needsTraceabilityForm(tuna, QStringLiteral("C")));
    ASSERT_TRUE(tuna.lot && tuna.lot->lotAttributes);
    ASSERT_FALSE(ArrivalFunctionHelper::lotAttributesOfModel(tuna, QStringLiteral("FISH")).isEmpty());

    // The same wild tuna, its lot holding no catch attribute: the line goes
    // on at once, with no dialog to dismiss.
    ArrivalDetail bare = tuna;
    // Only the attributes of the FISH model are dropped; those of other models stay, so the lot is
    // not simply empty.
    QList<LotAttribute> others;
    for (const LotAttribute &attribute : *bare.lot->lotAttributes)
        if (attribute.modelCode != QLatin1String("FISH"))
            others << attribute;
    bare.lot->lotAttributes = others;
    auto goesOn = ArrivalFunctionHelper::onCheckProductDefinitionCodeAction(window.get(),
                                                                            bare,
                                                                            QStringLiteral("C"));
    QApplication::processEvents();
    // Checked after a single round of events instead of with waitFor: the answer has to be there
    // at once, and a wait would also accept a form that opened and closed.
    ASSERT_TRUE(goesOn.isFinished());
    EXPECT_TRUE(goesOn.result());
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);
    EXPECT_EQ(window->findChild<ArrivalFishModulePage *>(), nullptr);

    // With its catch attributes the form opens, its fields shown.
    auto asked = ArrivalFunctionHelper::onCheckProductDefinitionCodeAction(window.get(),
                                                                           tuna,
                                                                           QStringLiteral("C"));
    auto *fish = openedForm<ArrivalFishModulePage>();
    ASSERT_NE(fish, nullptr);
    EXPECT_TRUE(fish->hasFieldToFill());
    EXPECT_NE(selectorOf(fish, "FISHING_ZONE"), nullptr);
    ModalLayer::topLayer(window.get())->closeWith(std::nullopt);
    ASSERT_TRUE(waitFor(asked, 5s));
    EXPECT_FALSE(asked.result()) << "a dismissed form stops the line";
}

// A lot already in zone 27 whose zones cannot be read: the form says so and
// offers "Réessayer" rather than fields whose sub-zone and mode would be
// optional, so that "Ok" cannot confirm the catch without them.
TEST_F(ArrivalLineReceivingTest, AZoneThatCannotBeReadLeavesNoRequiredFieldOptional)
{
    const QList<ArrivalDetail> lines = demoOrderLines();
    ASSERT_EQ(lines.size(), 3);
    // The id is looked up by code while reads still work; inside the loop they are made to fail.
    // It is then set in the local attribute list handed to the form, so the lot need not be
    // changed on the server.
    std::optional<qint64> zone27;
    for (const ValueItem &item :
         must(awaited(ValueListService::getValueList(QStringLiteral("PRODUCT_FISHING_ZONE")))))
        if (item.code == u"27")
            zone27 = item.id;
    ASSERT_TRUE(zone27);
    QList<LotAttribute> attributes
        = ArrivalFunctionHelper::lotAttributesOfModel(lines[0], QStringLiteral("FISH"));
    for (LotAttribute &attribute : attributes)
        if (attribute.code == u"FISHING_ZONE")
            attribute.valueInt = zone27;
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        failReads("/ValueList/GetListByCode", failure);
        auto answer
            = openArrivalTraceabilityForm(window.get(),
                                          QStringLiteral("FISH"),
                                          attributes,
                                          ArrivalFunctionHelper::traceabilityLine(lines[0],
                                                                                  QStringLiteral(
                                                                                      "N")));
        ArrivalFishModulePage *fish = nullptr;
        QAbstractButton *retry = nullptr;
        // openedForm cannot serve here, as it waits for a loaded form. This wait ends on either
        // outcome, the retry button or a loaded form, so a form that wrongly loads reaches the
        // check on its Ok button instead of a bare timeout.
        ASSERT_TRUE(waitUntil(
            [&] {
                fish = window->findChild<ArrivalFishModulePage *>();
                retry = fish ? fish->findChild<QAbstractButton *>(
                            QStringLiteral("traceabilityRetry"))
                             : nullptr;
                return fish && ((retry && retry->isVisible()) || fish->isLoaded());
            },
            10s));
        EXPECT_FALSE(fish->okButton()->isVisible())
            << "an Ok with the sub-zone and mode optional: zone 27 read as "
            << (fish->isZone27Or37() ? "27" : "another zone");
        ASSERT_TRUE(retry && retry->isVisible());
        // The failure is lifted before the retry, so the same form can now load, recognise zone 27
        // and show its Ok button again.
        deleteFaults();
        retry->click();
        ASSERT_TRUE(waitUntil([&] { return fish->isLoaded(); }, 10s));
        EXPECT_TRUE(fish->isZone27Or37());
        EXPECT_TRUE(fish->okButton()->isVisible());
        ModalLayer::topLayer(window.get())->closeWith(std::nullopt);
        ASSERT_TRUE(waitFor(answer, 5s));
    }
}

} // namespace
} // namespace zavo::testing
