// The delivery pages against the local server, as a new user meets them: the
// dashboard, the rounds list and a round's stops put in another order; a new
// round from the dashboard; a vehicle created, changed and deleted, and one
// in use kept; the operator's saves refused with the server's message; the
// shell's ways out of a sheet holding an edit asking first. With
// ZAVO_SCREENSHOT_DIR set, every page is saved in both themes.
#include "clerk_typist.h"
#include "components/data_list/reorder/data_list_reorder.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/toast.h"
#include "components/top_bar/top_bar_widget.h"
#include "components/zavo_text_form.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "models/common/sub_list_action.h"
#include "models/zavo_dto/zavo_response_dto_json.h"
#include "pages/delivery/delivery_dashboard_page.h"
#include "pages/delivery/delivery_page_parts.h"
#include "pages/delivery/delivery_round_detail_page.h"
#include "pages/delivery/delivery_round_list_page.h"
#include "pages/delivery/vehicle_detail_page.h"
#include "pages/delivery/vehicle_list_page.h"
#include "services/customer/customer_service.h"
#include "services/delivery/delivery_service.h"
#include "services/value_list/value_list_service.h"
#include "shell_ways_out.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_tile_widget.h"
#include "widgets/theme_toggler.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace zavo::testing {
namespace {

using namespace std::chrono_literals;
using zavo::test::waitUntil;

class DeliveryPagesWalk : public HostedAppTest
{
protected:
    void TearDown() override
    {
        if (ZavoTheme::isDark() && topBar())
            click(topBar()->themeToggler());
        HostedAppTest::TearDown();
    }

    bool answer(bool yes)
    {
        QPushButton *button = nullptr;
        const char *name = yes ? "zavoDialogFilledButton" : "zavoDialogTextButton";
        EXPECT_TRUE(waitUntil([&] {
            for (ModalLayer *layer : ModalLayer::layers(window.get()))
                for (QPushButton *found : layer->findChildren<QPushButton *>(name))
                    if (found->isVisible())
                        button = found;
            return button != nullptr;
        })) << "not so within 5 s";
        if (!button)
            return false;
        click(button);
        return true;
    }
    static bool settled(ZavoDataListBase *list)
    {
        // A move by the keyboard finishes once its page is shown again.
        return waitUntil(
            [list] {
                return list->isInitialized() && !list->isLoading()
                       && !(list->reorderHandler() && list->reorderHandler()->isBusy());
            },
            10s);
    }
    // The host shows the newest notification first.
    QString newestToast() const
    {
        ToastHost *host = ToastHost::existing(window.get());
        return host && !host->toasts().isEmpty() ? host->toasts().first()->title() : QString();
    }
    QStringList toastTitles() const
    {
        QStringList titles;
        if (ToastHost *host = ToastHost::existing(window.get()))
            for (ZavoToast *toast : host->toasts())
                titles.append(toast->title() + " / " + toast->subtitle().value_or(QString()));
        return titles;
    }
    // The newest notification reads `text`.
    ::testing::AssertionResult toastSays(const QString &text)
    {
        if (waitUntil([&] { return newestToast() == text; }, 10s))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the notifications read: " << toastTitles().join(" | ").toStdString();
    }
    static QList<qint64> ids(const QList<DeliveryRoundAddress> &stops)
    {
        QList<qint64> out;
        for (const auto &stop : stops)
            out.append(stop.addressId);
        return out;
    }
    QList<qint64> storedStops(qint64 roundId)
    {
        const auto reply = awaited(DeliveryService::getRoundAddresses(roundId));
        return reply.response ? ids(reply.response->dataList) : QList<qint64>();
    }
    DeliveryRoundDetailPage *openedRound()
    {
        auto *detail = page<DeliveryRoundDetailPage>();
        if (!detail || !waitUntil([detail] { return !detail->stops().isEmpty(); }, 10s)
            || !settled(detail->stopList()))
            return nullptr;
        return detail;
    }
};

// A server of its own: the walk starts from the demo's two rounds and their
// stops as the demo orders them, which the other walks add to and move.
class DemoRoundsWalk : public DeliveryPagesWalk
{};

TEST_F(DemoRoundsWalk, AMorningStopMovedBelowTheThirdIsSavedAndReadBack)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery");
    auto *dashboard = page<DeliveryDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_EQ(dashboard->tiles().size(), 4);
    EXPECT_EQ(router()->location(), "/delivery/dashboard");
    bothThemesByToggler("delivery_dashboard");

    click(dashboard->tiles()[0]);
    auto *rounds = page<DeliveryRoundListPage>();
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(settled(rounds->list()));
    const QList<DeliveryRound> listed = rounds->list()->getPageItems();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].delivererName, "Marc Lefevre");
    EXPECT_TRUE(listed[0].actif);
    bothThemesByToggler("delivery_round_list");

    clickRow(rounds->list(), 0);
    DeliveryRoundDetailPage *detail = openedRound();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->codeField()->isReadOnly());
    EXPECT_EQ(detail->codeField()->text(), "R1");
    EXPECT_FALSE(detail->actionBar()->saveButton()->isEnabled());
    EXPECT_FALSE(detail->activeSwitch()->isInteractive());
    EXPECT_TRUE(detail->dayToggle(0)->isChecked());
    EXPECT_FALSE(detail->dayToggle(5)->isChecked());
    const QList<qint64> before = ids(detail->stops());
    ASSERT_GE(before.size(), 3);
    bothThemesByToggler("delivery_round_detail");

    // A day flipped twice leaves the page clean.
    click(detail->dayToggle(6));
    EXPECT_TRUE(detail->actionBar()->saveButton()->isEnabled());
    click(detail->dayToggle(6));
    EXPECT_FALSE(detail->actionBar()->saveButton()->isEnabled());

    // The first stop dragged below the third, with the keyboard's drag.
    detail->stopList()->setHighlight(0);
    QTableView *table = detail->stopList()->table();
    for (int step = 0; step < 2; ++step) {
        QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
        ASSERT_TRUE(settled(detail->stopList()));
        ASSERT_TRUE(waitUntil([&] { return ids(detail->stops()).indexOf(before[0]) == step + 1; }));
    }
    const QList<qint64> moved{before[1], before[2], before[0]};
    EXPECT_EQ(ids(detail->stops()).mid(0, 3), moved);
    ASSERT_TRUE(detail->actionBar()->saveButton()->isEnabled());
    click(detail->actionBar()->saveButton());
    ASSERT_TRUE(toastSays("Success"));
    EXPECT_FALSE(detail->actionBar()->saveButton()->isEnabled());
    EXPECT_EQ(storedStops(24).mid(0, 3), moved);

    click(detail->actionBar()->cancelButton());
    rounds = page<DeliveryRoundListPage>();
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(settled(rounds->list()));
    clickRow(rounds->list(), 0);
    detail = openedRound();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(ids(detail->stops()).mid(0, 3), moved);

    // Those customers' addresses still name the round.
    for (const qint64 customerId : {1, 3, 5}) {
        const auto customer = awaited(CustomerService::getCustomerById(customerId));
        ASSERT_TRUE(customer.response);
        ASSERT_FALSE(customer.response->addresses.value_or(QList<CustomerAddress>()).isEmpty());
        const auto &address = customer.response->addresses->first();
        ASSERT_TRUE(address.deliveryRound);
        EXPECT_EQ(address.deliveryRound->code, "R1");
    }
}

TEST_F(DeliveryPagesWalk, ANewRoundFromTheDashboardReturnsThereAndIsListed)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/dashboard");
    auto *dashboard = page<DeliveryDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    click(dashboard->tiles()[1]);
    auto *detail = page<DeliveryRoundDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->actionBar()->saveButton()->isEnabled());
    typeInto(detail->codeField(), "r9-soir x");
    EXPECT_EQ(detail->codeField()->text(), "R9-SOIRX");
    typeInto(detail->nameField(), "Evening");
    click(detail->dayToggle(2));
    pick(detail->delivererSelector(), "marc");
    pick(detail->vehicleSelector(), "VU35");
    ASSERT_TRUE(detail->actionBar()->saveButton()->isEnabled());
    bothThemesByToggler("delivery_round_new");
    click(detail->actionBar()->saveButton());
    ASSERT_TRUE(waitUntil([this] { return router()->location() == "/delivery/dashboard"; }, 10s));

    const auto all = awaited(DeliveryService::getDeliveryRounds());
    ASSERT_TRUE(all.response);
    ASSERT_EQ(all.response->dataList.size(), 3);
    const DeliveryRound created = all.response->dataList.last();
    EXPECT_EQ(created.code, "R9-SOIRX");
    EXPECT_EQ(created.delivererId, 4);
    EXPECT_EQ(created.vehicleId, 2);
    EXPECT_TRUE(created.wednesday);
    EXPECT_FALSE(created.monday);

    // Offered on a customer's address, chosen there, it lists that address as a stop.
    const auto rounds = awaited(ValueListService::getValueList(QStringLiteral("CUSTOMER_DELIVERY_ROUND")));
    ASSERT_TRUE(rounds.response);
    bool offered = false;
    for (const ValueItem &item : *rounds.response)
        offered = offered || item.id == created.id;
    EXPECT_TRUE(offered) << "the address's round list offers the new round";
    Customer customer = *awaited(CustomerService::getCustomerById(2)).response;
    ASSERT_FALSE(customer.addresses.value_or(QList<CustomerAddress>()).isEmpty());
    (*customer.addresses)[0].deliveryRoundId = created.id;
    (*customer.addresses)[0].action = subList::kUpdate; // as the address dialog marks it
    ASSERT_TRUE(
        awaited(CustomerService::updateCustomer(CustomerUpdate::fromCustomer(customer, false))).response);
    const auto stops = awaited(DeliveryService::getRoundAddresses(created.id));
    ASSERT_TRUE(stops.response);
    ASSERT_EQ(stops.response->dataList.size(), 1);
    EXPECT_EQ(stops.response->dataList.first().addressId, customer.addresses->first().id);
}

TEST_F(DeliveryPagesWalk, AVehicleIsCreatedChangedAndDeletedAndOneInUseStays)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/vehicles");
    auto *vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(settled(vehicles->list()));
    ASSERT_TRUE(waitUntil([&] { return vehicles->list()->getPageItems().size() == 2; }))
        << vehicles->list()->getPageItems().size() << " vehicles listed";
    bothThemesByToggler("delivery_vehicle_list");

    click(vehicles->findChild<ZavoElevatedButton *>("vehicleAdd"));
    auto *sheet = page<VehicleDetailPage>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->activeSwitch()->isVisible());
    typeInto(sheet->codeField(), "   ");
    EXPECT_FALSE(sheet->actionBar()->saveButton()->isEnabled());
    typeInto(sheet->codeField(), " VL1 ");
    typeInto(sheet->nameField(), "Kangoo");
    ASSERT_TRUE(sheet->actionBar()->saveButton()->isEnabled());
    click(sheet->actionBar()->saveButton());
    vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(waitUntil([&] { return vehicles->list()->getPageItems().size() == 3; }, 10s));
    const Vehicle made = vehicles->list()->getPageItems().last();
    EXPECT_EQ(made.code, "VL1");
    EXPECT_EQ(made.complements, "");
    EXPECT_FALSE(made.registration);

    clickRow(vehicles->list(), 2);
    sheet = page<VehicleDetailPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->nameField()->text() == "Kangoo"; }, 10s));
    EXPECT_TRUE(sheet->codeField()->isReadOnly());
    EXPECT_FALSE(sheet->actionBar()->saveButton()->isEnabled());
    typeInto(sheet->nameField(), "Kangoo ");
    EXPECT_TRUE(sheet->actionBar()->saveButton()->isEnabled());
    QTest::keyClick(sheet->nameField()->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(sheet->actionBar()->saveButton()->isEnabled());
    typeInto(sheet->registrationField(), "AB-123-CD");
    bothThemesByToggler("delivery_vehicle_sheet");
    click(sheet->actionBar()->saveButton());
    ASSERT_TRUE(toastSays("Success"));
    EXPECT_FALSE(sheet->actionBar()->saveButton()->isEnabled());
    EXPECT_EQ(awaited(DeliveryService::getVehicleById(made.id)).response->registration, "AB-123-CD");

    click(sheet->actionBar()->deleteButton());
    ASSERT_TRUE(answer(true));
    vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(waitUntil([&] { return vehicles->list()->getPageItems().size() == 2; }, 10s));

    // The morning round's vehicle: the refusal shows and the vehicle stays.
    clickRow(vehicles->list(), 0);
    sheet = page<VehicleDetailPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->codeField()->text() == "PL19"; }, 10s));
    click(sheet->actionBar()->deleteButton());
    ASSERT_TRUE(answer(true));
    ASSERT_TRUE(toastSays("A delivery round uses this vehicle."));
    vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(settled(vehicles->list()));
    EXPECT_EQ(vehicles->list()->getPageItems().size(), 2);
}

// A vehicle's deletion the server answers with false, without an error,
// deleted nothing: the sheet closes as after any answer, a red notice says
// the deletion was not made, and the vehicle is still listed and stored.
TEST_F(DeliveryPagesWalk, AVehicleDeletionAnsweredFalseIsToldAndTheVehicleStays)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/vehicles/list");
    auto *vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(settled(vehicles->list()));
    router()->push("/delivery/vehicles/detail", std::any(qint64(2)));
    auto *sheet = page<VehicleDetailPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->codeField()->text() == "VU35"; }, 10s));
    const auto keep = keepToastsUp();
    answerUnmadeOnce("/Delivery/Vehicle/Delete");
    click(sheet->actionBar()->deleteButton());
    ASSERT_TRUE(answer(true));
    EXPECT_TRUE(toldNotMade());
    vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(settled(vehicles->list()));
    EXPECT_EQ(vehicles->list()->getPageItems().size(), 2);
    EXPECT_TRUE(awaited(DeliveryService::getVehicleById(2)).response);
}

// A save of a round or a vehicle, new or read, that the server answers
// without the record, refuses, fails on or is cut off from is told; the sheet
// stays with what was typed, still to be saved. The stop order the server
// does not take is told too, and the rest of the round told as saved
// without it, never as a success of the whole.
TEST_F(DeliveryPagesWalk, ASaveTheServerDoesNotMakeIsToldAndTheSheetKeepsItsEdit)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const auto keep = keepToastsUp();
    const QList<qint64> morningStops = storedStops(24);
    const auto rounds = awaited(DeliveryService::getDeliveryRounds()).response->dataList.size();
    const auto vehicles = awaited(DeliveryService::getAllVehicles()).response->dataList.size();
    struct SheetSave
    {
        const char *what;
        const char *route;
        std::function<DeliverySheet *()> open;
        // The n-th edit, and what the sheet shows of it.
        std::function<void(DeliverySheet *, int)> edit;
        std::function<QString(DeliverySheet *)> shown;
        bool restSaved = false;
    };
    const auto name = [](DeliverySheet *sheet) {
        auto *vehicle = qobject_cast<VehicleDetailPage *>(sheet);
        return vehicle ? vehicle->nameField()
                       : static_cast<DeliveryRoundDetailPage *>(sheet)->nameField();
    };
    const auto code = [](DeliverySheet *sheet) {
        auto *vehicle = qobject_cast<VehicleDetailPage *>(sheet);
        return vehicle ? vehicle->codeField()
                       : static_cast<DeliveryRoundDetailPage *>(sheet)->codeField();
    };
    const auto rename = [name](DeliverySheet *sheet, int n) {
        typeInto(name(sheet), QStringLiteral("Essai %1").arg(n));
    };
    const auto renameNew = [code, name](DeliverySheet *sheet, int n) {
        typeInto(code(sheet), QStringLiteral("E%1").arg(n));
        typeInto(name(sheet), QStringLiteral("Essai %1").arg(n));
    };
    const auto named = [code, name](DeliverySheet *sheet) {
        return code(sheet)->text() + " " + name(sheet)->text();
    };
    const auto read = [this](const char *location, std::optional<qint64> id) -> DeliverySheet * {
        if (id)
            router()->push(location, std::any(*id));
        else
            router()->push(location);
        auto *sheet = page<DeliverySheet>();
        auto *field = sheet ? sheet->findChild<ZavoTextForm *>() : nullptr;
        const bool shown = sheet && waitUntil([&] { return !id || !field->text().isEmpty(); }, 10s);
        return shown ? sheet : nullptr;
    };
    const SheetSave saves[] = {
        {"a vehicle read", "/Delivery/Vehicle/Update",
         [&] { return read("/delivery/vehicles/detail", 2); }, rename, named},
        {"a new vehicle", "/Delivery/Vehicle/New",
         [&] { return read("/delivery/vehicles/detail", std::nullopt); }, renameNew, named},
        {"a round read", "/Delivery/Round/Update",
         [&] { return read("/delivery/rounds/detail", 25); }, rename, named},
        {"a new round", "/Delivery/Round/New",
         [&] { return read("/delivery/rounds/detail", std::nullopt); }, renameNew, named},
        {"a round's stop order", "/Delivery/Round/UpdateAddressesOrder",
         [&]() -> DeliverySheet * {
             router()->push("/delivery/rounds/detail", std::any(qint64(24)));
             return openedRound();
         },
         [](DeliverySheet *sheet, int n) {
             auto *round = static_cast<DeliveryRoundDetailPage *>(sheet);
             round->stopList()->setHighlight(n % 2);
             round->stopList()->table()->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(round->stopList()->table(), Qt::Key_Down, Qt::ControlModifier);
             EXPECT_TRUE(settled(round->stopList())) << "the stops, still loading after their move";
         },
         [](DeliverySheet *sheet) {
             QStringList stops;
             for (qint64 id : ids(static_cast<DeliveryRoundDetailPage *>(sheet)->stops()))
                 stops.append(QString::number(id));
             return stops.join(',');
         },
         true},
    };
    int n = 0;
    for (const SheetSave &save : saves) {
        QPointer<DeliverySheet> sheet = save.open();
        ASSERT_TRUE(sheet) << save.what << ": the sheet never showed";
        for (const WriteFailure failure : {WriteFailure::unmade,
                                           WriteFailure::refused,
                                           WriteFailure::serverError,
                                           WriteFailure::cutOff}) {
            SCOPED_TRACE(std::string(save.what) + ", " + failureName(failure).toStdString());
            save.edit(sheet, ++n);
            const QString typed = save.shown(sheet);
            ASSERT_TRUE(sheet->actionBar()->saveButton()->isEnabled());
            failNextWrite(save.route, failure);
            click(sheet->actionBar()->saveButton());
            EXPECT_TRUE(toldWriteFailure(failure));
            ASSERT_TRUE(waitUntil([&] { return sheet && !sheet->isSaving(); }, 20s));
            deleteFaults();
            EXPECT_EQ(current<DeliverySheet>(), sheet.data()) << "the sheet stays";
            EXPECT_EQ(save.shown(sheet), typed);
            EXPECT_TRUE(sheet->holdsEdits());
            EXPECT_TRUE(sheet->actionBar()->saveButton()->isEnabled()) << "still to be saved";
            const QString told = toastTitles().join('|');
            EXPECT_FALSE(told.contains(QStringLiteral("Success"))) << told.toStdString();
            EXPECT_EQ(told.contains(
                          QStringLiteral("The round is saved, its stop order is not: it stays "
                                         "to be saved.")),
                      save.restSaved)
                << told.toStdString();
            dismissToasts();
        }
    }
    EXPECT_EQ(awaited(DeliveryService::getRoundById(25)).response->name, "Tournée de l'après-midi");
    EXPECT_EQ(awaited(DeliveryService::getDeliveryRounds()).response->dataList.size(), rounds);
    EXPECT_EQ(awaited(DeliveryService::getAllVehicles()).response->dataList.size(), vehicles);
    EXPECT_EQ(storedStops(24), morningStops);
}

// A round's save answered with another round, or its stop order answered
// with another round's stops or with stops it did not send, tells so and
// takes none of it: the sheet keeps its stops and name, still to be saved,
// and the next save stores them.
TEST_F(DeliveryPagesWalk, ASaveAnsweredWithAnotherRoundOrOtherStopsIsToldAndNotTaken)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    const auto keep = keepToastsUp();
    const auto afternoon = awaited(DeliveryService::getRoundById(25)).response;
    const auto afternoonStops = awaited(DeliveryService::getRoundAddresses(25)).response;
    auto morningStops = awaited(DeliveryService::getRoundAddresses(24)).response;
    ASSERT_TRUE(afternoon && afternoonStops && morningStops);
    ASSERT_FALSE(afternoonStops->dataList.isEmpty());
    morningStops->dataList.removeLast();
    const auto asJson = [](const auto &record) {
        return nlohmann::json::parse(zavo::json::encodePayload(record).dump());
    };
    const struct
    {
        const char *what;
        const char *route;
        nlohmann::json answer;
    } answers[] = {
        {"another round", "/Delivery/Round/Update", asJson(*afternoon)},
        {"another round's stops", "/Delivery/Round/UpdateAddressesOrder", asJson(*afternoonStops)},
        {"its stops but one", "/Delivery/Round/UpdateAddressesOrder", asJson(*morningStops)},
    };
    router()->push("/delivery/rounds/detail", std::any(qint64(24)));
    DeliveryRoundDetailPage *detail = openedRound();
    ASSERT_NE(detail, nullptr);
    QTableView *table = detail->stopList()->table();
    detail->stopList()->setHighlight(0);
    table->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(table, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_TRUE(settled(detail->stopList()));
    typeInto(detail->nameField(), QStringLiteral("Tournée du matin bis"));
    const QList<qint64> moved = ids(detail->stops());
    ASSERT_NE(moved, storedStops(24));
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.what);
        answerOnceWith(answer.route, answer.answer);
        click(detail->actionBar()->saveButton());
        EXPECT_TRUE(
            waitUntil([&] { return toastTitles().join('|').contains(otherRecordAnsweredText()); }));
        ASSERT_TRUE(waitUntil([detail] { return !detail->isSaving(); }, 10s));
        deleteFaults();
        EXPECT_EQ(ids(detail->stops()), moved);
        EXPECT_EQ(detail->nameField()->text(), QStringLiteral("Tournée du matin bis"));
        EXPECT_TRUE(detail->actionBar()->saveButton()->isEnabled()) << "still to be saved";
        EXPECT_FALSE(toastTitles().join('|').contains(QStringLiteral("Success")));
        dismissToasts();
    }
    click(detail->actionBar()->saveButton());
    ASSERT_TRUE(toastSays("Success"));
    EXPECT_EQ(storedStops(24), moved);
    EXPECT_EQ(awaited(DeliveryService::getRoundById(24)).response->name, "Tournée du matin bis");
    EXPECT_FALSE(detail->actionBar()->saveButton()->isEnabled());
}

TEST_F(DeliveryPagesWalk, TheOperatorsSavesAreRefusedWithTheServersMessage)
{
    startSignedInShell(QStringLiteral("operator"), QStringLiteral("operator"));
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/vehicles/list");
    ASSERT_NE(page<VehicleListPage>(), nullptr);
    router()->push("/delivery/vehicles/detail", std::any(qint64(2)));
    auto *sheet = page<VehicleDetailPage>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->codeField()->text() == "VU35"; }, 10s));
    typeInto(sheet->nameField(), "Renamed");
    click(sheet->actionBar()->saveButton());
    ASSERT_TRUE(toastSays("You do not have the right to do this: your profile must allow \"update\" on "
                          "\"Deliveries\". Ask your administrator."));
    EXPECT_TRUE(sheet->actionBar()->saveButton()->isEnabled());

    router()->push("/delivery/rounds/detail", std::any(qint64(25)));
    auto *round = page<DeliveryRoundDetailPage>();
    ASSERT_NE(round, nullptr);
    ASSERT_TRUE(waitUntil([&] { return round->nameField()->text() == "Tournée de l'après-midi"; }, 10s));
    typeInto(round->nameField(), "Renamed");
    click(round->actionBar()->saveButton());
    ASSERT_TRUE(toastSays("You do not have the right to do this: your profile must allow \"update\" on "
                          "\"Deliveries\". Ask your administrator."));
    ASSERT_TRUE(waitUntil([&] { return round->actionBar()->saveButton()->isEnabled(); }));
    EXPECT_EQ(awaited(DeliveryService::getRoundById(25)).response->name, "Tournée de l'après-midi");
}

TEST_F(DeliveryPagesWalk, ARecordThatCannotBeReadCannotBeSaved)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/vehicles/list");
    ASSERT_NE(page<VehicleListPage>(), nullptr);
    router()->push("/delivery/vehicles/detail", std::any(qint64(404)));
    auto *sheet = page<VehicleDetailPage>();
    ASSERT_NE(sheet, nullptr);
    auto *failure = sheet->findChild<DeliveryReadFailure *>();
    ASSERT_NE(failure, nullptr);
    ASSERT_TRUE(waitUntil([&] { return failure->isVisible(); }, 10s));
    typeInto(sheet->nameField(), "Overwrite");
    EXPECT_FALSE(sheet->actionBar()->saveButton()->isEnabled());
    EXPECT_TRUE(failure->retryButton()->isVisible());

    router()->push("/delivery/rounds/detail", std::any(qint64(404)));
    auto *round = page<DeliveryRoundDetailPage>();
    ASSERT_NE(round, nullptr);
    auto *roundFailure = round->findChild<DeliveryReadFailure *>("deliveryReadFailure");
    ASSERT_TRUE(waitUntil([&] { return roundFailure->isVisible(); }, 10s));
    EXPECT_FALSE(round->actionBar()->saveButton()->isEnabled());
    click(roundFailure->retryButton());
    ASSERT_TRUE(waitUntil([&] { return roundFailure->isVisible(); }, 10s));
    EXPECT_FALSE(round->actionBar()->saveButton()->isEnabled());
}

// A stop moved at a clerk's pace while the round's save runs stays where it
// was moved, still to be saved: the order the save stored and answers does
// not put it back, and the next save stores it.
TEST_F(DeliveryPagesWalk, AStopMovedWhileTheRoundSavesStaysMovedAndGoesWithTheNextSave)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/dashboard");
    auto *dashboard = page<DeliveryDashboardPage>();
    ASSERT_NE(dashboard, nullptr);
    click(dashboard->tiles()[0]);
    auto *rounds = page<DeliveryRoundListPage>();
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(settled(rounds->list()));
    clickRow(rounds->list(), 0);
    DeliveryRoundDetailPage *detail = openedRound();
    ASSERT_NE(detail, nullptr);
    const qint64 roundId = 24;
    const QList<qint64> before = ids(detail->stops());
    ASSERT_EQ(storedStops(roundId), before);
    ASSERT_GE(before.size(), 2);
    click(detail->dayToggle(6));
    admin("/_Test/Fault", R"({"path": "/Delivery/Round/UpdateAddressesOrder", "delayMs": 1500, "count": 1})");
    click(detail->actionBar()->saveButton());
    ASSERT_TRUE(detail->isSaving());
    QTableView *table = detail->stopList()->table();
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("on the first stop", [detail, table] {
             detail->stopList()->setHighlight(0);
             table->setFocus(Qt::MouseFocusReason);
         })
        .key(Qt::Key_Down, Qt::ControlModifier);
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    ASSERT_TRUE(detail->isSaving()) << "moved while the save ran";
    ASSERT_TRUE(waitUntil([detail] { return !detail->isSaving(); }, 10s));
    ASSERT_TRUE(toastSays("Success"));
    QList<qint64> moved = before;
    moved.move(0, 1);
    EXPECT_EQ(storedStops(roundId), before) << "the first save stored the order it sent";
    EXPECT_EQ(ids(detail->stops()), moved) << "the stop stays where it was moved";
    ASSERT_TRUE(detail->actionBar()->saveButton()->isEnabled()) << "the move is still to save";
    click(detail->dayToggle(6));
    click(detail->actionBar()->saveButton());
    ASSERT_TRUE(waitUntil([detail] { return !detail->isSaving(); }, 10s));
    EXPECT_EQ(storedStops(roundId), moved) << "the next save stores the move";
    EXPECT_FALSE(detail->actionBar()->saveButton()->isEnabled());
}

TEST_F(DeliveryPagesWalk, AVehicleSheetAsksBeforeTheShellDropsItsEditAndNotOnceItIsSaved)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/vehicles/list");
    auto *vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(waitUntil([&] { return vehicles->list()->getPageItems().size() == 2; }, 10s));
    const Vehicle stored = vehicles->list()->getPageItems().first();
    const auto openFirst = [&]() -> VehicleDetailPage * {
        vehicles = page<VehicleListPage>();
        if (!vehicles || !settled(vehicles->list()))
            return nullptr;
        clickRow(vehicles->list(), 0);
        auto *sheet = page<VehicleDetailPage>();
        return sheet && waitUntil([sheet, &stored] { return sheet->codeField()->text() == stored.code; }, 10s)
                   ? sheet
                   : nullptr;
    };

    // Only read: the back arrow leaves at once.
    ASSERT_NE(openFirst(), nullptr);
    click(topBar()->backButton());
    ASSERT_NE(page<VehicleListPage>(), nullptr);
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    QPointer<VehicleDetailPage> sheet = openFirst();
    ASSERT_NE(sheet, nullptr);
    const QString typed = stored.name + " 2";
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("in the name", [&sheet] { sheet->nameField()->lineEdit()->setFocus(); })
        .key(Qt::Key_End)
        .type(" 2");
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    everyShellWayOutKeeps(*window, *router(), sheet.data(), [&] {
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(sheet->nameField()->text(), typed);
        EXPECT_TRUE(sheet->actionBar()->saveButton()->isEnabled());
    });
    ASSERT_FALSE(HasFatalFailure());

    click(sheet->actionBar()->saveButton());
    ASSERT_TRUE(toastSays("Success"));
    EXPECT_EQ(awaited(DeliveryService::getVehicleById(stored.id)).response->name, typed);
    click(topBar()->backButton());
    ASSERT_NE(page<VehicleListPage>(), nullptr) << "a saved sheet is left at once";
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    // A new vehicle holding only its code asks too; "yes" drops it.
    click(page<VehicleListPage>()->findChild<ZavoElevatedButton *>("vehicleAdd"));
    QPointer<VehicleDetailPage> fresh = page<VehicleDetailPage>();
    ASSERT_NE(fresh, nullptr);
    zavo::test::ClerkTypist newClerk(*window);
    newClerk.act("in the code", [&fresh] { fresh->codeField()->lineEdit()->setFocus(); }).type("VL9");
    ASSERT_TRUE(newClerk.finish()) << newClerk.journal().join('\n').toStdString();
    click(topBar()->backButton());
    ASSERT_TRUE(askedToQuitWithoutSaving(*window));
    answerQuitQuestion(*window, true);
    ASSERT_FALSE(HasFatalFailure());
    vehicles = page<VehicleListPage>();
    ASSERT_NE(vehicles, nullptr);
    ASSERT_TRUE(settled(vehicles->list()));
    EXPECT_EQ(awaited(DeliveryService::getAllVehicles()).response->dataList.size(), 2);
}

TEST_F(DeliveryPagesWalk, ARoundSheetAsksBeforeTheShellDropsAFlippedDayAndATypedName)
{
    startSignedInShell();
    ASSERT_FALSE(HasFatalFailure());
    router()->go("/delivery/rounds/list");
    auto *rounds = page<DeliveryRoundListPage>();
    ASSERT_NE(rounds, nullptr);
    ASSERT_TRUE(settled(rounds->list()));
    const auto stored = awaited(DeliveryService::getRoundById(24)).response;
    ASSERT_TRUE(stored);

    // Only read, stops included: the back arrow leaves at once.
    clickRow(rounds->list(), 0);
    ASSERT_NE(openedRound(), nullptr);
    click(topBar()->backButton());
    rounds = page<DeliveryRoundListPage>();
    ASSERT_NE(rounds, nullptr);
    EXPECT_EQ(ModalLayer::topLayer(window.get()), nullptr);

    ASSERT_TRUE(settled(rounds->list()));
    clickRow(rounds->list(), 0);
    QPointer<DeliveryRoundDetailPage> detail = openedRound();
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->nameField()->text(), stored->name);
    zavo::test::ClerkTypist clerk(*window);
    clerk.act("on Sunday", [&detail] { click(detail->dayToggle(6)); })
        .pause()
        .act("in the name", [&detail] { detail->nameField()->lineEdit()->setFocus(); })
        .key(Qt::Key_End)
        .type(" soir");
    ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    everyShellWayOutKeeps(*window, *router(), detail.data(), [&] {
        ASSERT_FALSE(detail.isNull());
        EXPECT_EQ(detail->nameField()->text(), stored->name + " soir");
        EXPECT_NE(detail->dayToggle(6)->isChecked(), stored->sunday);
    });
    ASSERT_FALSE(HasFatalFailure());

    // "Yes" drops the edit: the round is stored as it was.
    click(topBar()->backButton());
    ASSERT_TRUE(askedToQuitWithoutSaving(*window));
    answerQuitQuestion(*window, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(page<DeliveryRoundListPage>(), nullptr);
    const auto after = awaited(DeliveryService::getRoundById(24)).response;
    ASSERT_TRUE(after);
    EXPECT_EQ(after->name, stored->name);
    EXPECT_EQ(after->sunday, stored->sunday);
}

} // namespace
} // namespace zavo::testing
