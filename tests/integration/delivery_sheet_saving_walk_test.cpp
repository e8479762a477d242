// A vehicle's sheet left while its save travels, against the local server's
// demo folder: the name changed, "Sauvegarder" pressed and at once Escape or
// the back arrow, the server answering 900 ms later. The way out waits for
// the answer: a stored name leaves the sheet with nothing asked; a refused
// one is told on the sheet, which then asks "Quitter sans sauvegarder ?", and
// "Annuler" keeps it with the name typed. A new vehicle, opened from the
// vehicles' list, saved and at once left by Escape, the back arrow or the
// sheet's "Annuler": created, the sheet goes back to the list, one page,
// with nothing asked; refused, the refusal is told first, then Escape and
// the back arrow ask and "Annuler" leaves as it was asked to.
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "pages/delivery/delivery_page_parts.h"
#include "pages/delivery/vehicle_detail_page.h"
#include "services/delivery/delivery_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QPointer>
#include <QTest>

#include <algorithm>

namespace zavo::testing {
namespace delivery_sheet_saving_walk {

using zavo::test::waitUntil;
using namespace std::chrono_literals;

// The route for changing a stored vehicle; creating one goes to another path, which the second
// test gives itself.
constexpr char kSavePath[] = "/Delivery/Vehicle/Update";

// Cancel is taken by the new vehicle's runs alone.
enum class Way { escape, backArrow, cancel };

struct WayOut
{
    // Goes into the test's name through caseName, so it may hold only letters, digits and
    // underscores.
    const char *what;
    Way way;
};

// Each run gets one way out paired with one answer of the server. The class holds the reads from
// the server and the way out that both tests share.
class DeliverySheetSaving
    : public LateSaveWalk<SignedInShellTest>
    , public ::testing::WithParamInterface<std::tuple<WayOut, SaveAnswer>>
{
protected:
    // Asks the server and not the sheet, so what is typed but unsaved is not seen. Empty when no
    // vehicle comes back.
    static QString storedName(qint64 id)
    {
        const auto answer = awaited(DeliveryService::getVehicleById(id));
        return answer.response ? answer.response->name : QString();
    }

    // Looks the vehicle up by its code, since a vehicle just created has an id the test does not
    // know. False also when the list gives no response.
    static bool vehicleStored(const QString &code)
    {
        const auto all = awaited(DeliveryService::getAllVehicles()).response;
        return all
               && std::any_of(all->dataList.cbegin(), all->dataList.cend(), [&](const Vehicle &v) {
                      return v.code == code;
                  });
    }

    // Returns at once, without waiting for the page to go, so the caller can look while the save
    // still travels. Escape goes to whichever widget has the focus, as a real key would; `sheet`
    // is used for its cancel button alone.
    void take(Way way, VehicleDetailPage *sheet)
    {
        switch (way) {
        case Way::escape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case Way::backArrow:
            click(window->findChild<TopBarWidget *>()->backButton());
            break;
        case Way::cancel:
            click(sheet->actionBar()->cancelButton());
            break;
        }
    }
};

class NewVehicleSaving : public DeliverySheetSaving
{};

TEST_P(DeliverySheetSaving, TheWayOutWaitsForTheSaveThenLeavesOrAsks)
{
    // `way` is the whole WayOut, hence `way.way` for the enum below.
    const auto [way, answer] = GetParam();
    const auto vehicles = awaited(DeliveryService::getAllVehicles());
    ASSERT_TRUE(vehicles.response && !vehicles.response->dataList.isEmpty());
    const Vehicle vehicle = vehicles.response->dataList.first();
    // Leaving may delete the page; the QPointer then turns null, which the checks below read as
    // gone instead of touching a dead page.
    QPointer<VehicleDetailPage> sheet
        = pushAndWait<VehicleDetailPage>(QStringLiteral("/delivery/vehicles/detail"),
                                         std::any(vehicle.id),
                                         [&vehicle](VehicleDetailPage *page) {
                                             // Ready once the stored code is shown, so that the
                                             // name is typed over a loaded vehicle.
                                             return page->codeField()->text() == vehicle.code;
                                         });
    ASSERT_TRUE(sheet);
    // The runs in one process share the server's data: the first types "Fourgon en route 1", the
    // next "Fourgon en route 2", so no name equals one an earlier run stored.
    static int runs = 0;
    const QString typed = QStringLiteral("Fourgon en route %1").arg(++runs);
    typeInto(sheet->nameField(), typed);
    ASSERT_TRUE(waitUntil([&] { return sheet->actionBar()->saveButton()->isEnabled(); }));
    // Held in a local to the end of the test, past the check that the refusal was told.
    const auto keep = keepToastsUp();

    // Set before the click, or the save would leave without the delay or the refusal.
    answerLate(QString::fromLatin1(kSavePath), answer.refused);
    click(sheet->actionBar()->saveButton());
    take(way.way, sheet);
    // Well short of the 900 ms of the answer: the look falls while the save is still unanswered.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit without saving while the save travels";

    if (!answer.refused) {
        // Deleted or hidden both count as left; null is tested first because a null pointer cannot
        // be asked for its visibility.
        EXPECT_TRUE(waitUntil([&] { return sheet.isNull() || !sheet->isVisible(); }, 10s))
            << "the sheet stays after its name was stored";
        EXPECT_FALSE(quitQuestionOnTop());
        EXPECT_EQ(storedName(vehicle.id), typed);
        return;
    }
    // The question comes only after the late answer, hence the wait; the refusal must have been
    // told by then.
    ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 10s)) << "no question";
    EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
    // False is "Annuler": stay on the sheet.
    answerQuestion(false);
    // The sheet is looked at once the question has gone.
    ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
    ASSERT_FALSE(sheet.isNull()) << "the sheet went with what was typed";
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->nameField()->text(), typed);
    EXPECT_NE(storedName(vehicle.id), typed);
}

TEST_P(NewVehicleSaving, TheWayOutWaitsForTheCreationThenGoesBackOnePage)
{
    const auto [way, answer] = GetParam();
    const QString list = QStringLiteral("/delivery/vehicles/list");
    // The list is put under the sheet first, so that going back one page has a known place to land
    // and going back two would show.
    router()->push(list);
    ASSERT_TRUE(waitUntil([&] { return router()->location() == list; }));
    // The empty argument carries no vehicle id, which opens the sheet as a new one.
    QPointer<VehicleDetailPage> sheet
        = pushAndWait<VehicleDetailPage>(QStringLiteral("/delivery/vehicles/detail"),
                                         std::any(),
                                         [](VehicleDetailPage *page) { return page->isNew(); });
    ASSERT_TRUE(sheet);
    static int runs = 0;
    // A fresh code for each run, VNEW1 then VNEW2: a vehicle created by an earlier run would
    // otherwise be found when this one's creation is refused.
    const QString code = QStringLiteral("VNEW%1").arg(++runs);
    typeInto(sheet->codeField(), code);
    ASSERT_TRUE(waitUntil([&] { return sheet->actionBar()->saveButton()->isEnabled(); }));
    const auto keep = keepToastsUp();

    answerLate(QStringLiteral("/Delivery/Vehicle/New"), answer.refused);
    click(sheet->actionBar()->saveButton());
    take(way.way, sheet);
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit without saving while the creation travels";
    // Still on the sheet's own route: the way out was taken but must not have been followed yet.
    EXPECT_EQ(router()->location().toStdString(), "/delivery/vehicles/detail")
        << "the sheet went before the creation was answered";

    if (answer.refused) {
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        EXPECT_FALSE(vehicleStored(code));
        // "Annuler" already says that the input may go, so after the refusal it leaves for the
        // list without a question. The other two ways go on to the question below.
        if (way.way == Way::cancel) {
            ASSERT_TRUE(waitUntil([&] { return router()->location() == list; }, 10s))
                << "\"Annuler\" did not leave after the refusal";
            EXPECT_FALSE(quitQuestionOnTop());
            return;
        }
        ASSERT_TRUE(waitUntil([this] { return quitQuestionOnTop(); }, 10s)) << "no question";
        // Staying must keep the code typed, so that the clerk can save again.
        answerQuestion(false);
        ASSERT_TRUE(waitUntil([this] { return !quitQuestionOnTop(); }));
        ASSERT_FALSE(sheet.isNull()) << "the sheet went with the code typed";
        EXPECT_EQ(sheet->codeField()->text(), code);
        return;
    }
    EXPECT_TRUE(waitUntil([&] { return router()->location() == list; }, 10s))
        << "the sheet stays after the vehicle was created";
    // Reaching the list is not enough: a second step back could follow it. The route is read again
    // after a pause to catch that.
    zavo::test::processEventsFor(300ms);
    EXPECT_EQ(router()->location().toStdString(), list.toStdString())
        << "closed more than the sheet";
    EXPECT_FALSE(quitQuestionOnTop()) << "asked after the vehicle was created";
    EXPECT_TRUE(vehicleStored(code));
}

// Joins both parts with an underscore, the first being for example "Escape_" or "backArrow_". Both
// suites use it, and the pairs must give distinct names within a suite.
std::string caseName(const ::testing::TestParamInfo<std::tuple<WayOut, SaveAnswer>> &info)
{
    return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
}

// Combine crosses the two ways with every entry of kSaveAnswers, so an answer added there is run
// for each way without a change here.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         DeliverySheetSaving,
                         ::testing::Combine(::testing::Values(WayOut{"Escape", Way::escape},
                                                              WayOut{"backArrow", Way::backArrow}),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

// The same crossing with a third way, the sheet's own cancel button.
INSTANTIATE_TEST_SUITE_P(WaysAndAnswers,
                         NewVehicleSaving,
                         ::testing::Combine(::testing::Values(WayOut{"Escape", Way::escape},
                                                              WayOut{"backArrow", Way::backArrow},
                                                              WayOut{"cancel", Way::cancel}),
                                            ::testing::ValuesIn(kSaveAnswers)),
                         caseName);

} // namespace delivery_sheet_saving_walk
} // namespace zavo::testing
