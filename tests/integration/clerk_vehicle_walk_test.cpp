// A delivery vehicle typed by a clerk with the keys only, never waiting for
// the screen: the vehicles reached from the delivery dashboard's tile, "Ajouter"
// one Shift+Tab before the list, the code, the name, the registration and the
// notes each followed by Tab, Shift+Tab back up past the code to
// "Enregistrer" and Enter. Then the same vehicle found by its code in the
// list's search, Tab after "Ajouter", opened by Down and Enter, and its name and registration
// typed over while the sheet is still reading it. Each time the vehicle is
// read back from the server as typed.
#include "clerk_pages_walk.h"
#include "l10n/tx.h"
#include "services/delivery/delivery_service.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

// The stored vehicles coded `code`.
QList<Vehicle> storedVehicles(const QString &code)
{
    const auto all = awaited(DeliveryService::getAllVehicles());
    EXPECT_TRUE(all.response) << all.getErrorMessage().toStdString();
    QList<Vehicle> out;
    for (const Vehicle &vehicle : all.response ? all.response->dataList : QList<Vehicle>())
        if (vehicle.code == code)
            out << vehicle;
    return out;
}

class ClerkVehicleWalk : public AdminClerkWalkTest
{};

TEST_F(ClerkVehicleWalk, AVehicleTypedAtAClerksSpeedThenTypedOverAsItIsReadIsStoredAsTyped)
{
    const QString code = QStringLiteral("VL7");
    ASSERT_TRUE(storedVehicles(code).isEmpty());
    focusTile(QStringLiteral("/delivery/dashboard"), tx("Vehicle management", "Gestion des véhicules"));
    ASSERT_FALSE(HasFatalFailure());
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return).pause().key(Qt::Key_Backtab, Qt::ShiftModifier).key(Qt::Key_Return).pause();
    clerk.type(code).key(Qt::Key_Tab).type(QStringLiteral("Master frigo")).key(Qt::Key_Tab);
    clerk.type(QStringLiteral("GH-482-KL")).key(Qt::Key_Tab).type(QStringLiteral("Hayon élévateur"));
    clerk.pause();
    for (int i = 0; i < 4; ++i)
        clerk.key(Qt::Key_Backtab, Qt::ShiftModifier);
    clerk.pause().key(Qt::Key_Return).pause();
    ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);
    QList<Vehicle> made = storedVehicles(code);
    ASSERT_EQ(made.size(), 1) << "stored once; at " << router()->location().toStdString() << "\n"
                              << story(clerk);
    EXPECT_EQ(made.first().name, QStringLiteral("Master frigo"));
    EXPECT_EQ(made.first().registration.value_or(QString()), QStringLiteral("GH-482-KL"));
    EXPECT_EQ(made.first().complements, QStringLiteral("Hayon élévateur"));
    ASSERT_FALSE(HasFailure()) << story(clerk);

    // Back on the list's "Ajouter": Tab to its search, the code, Down and Enter; the sheet's
    // read answers late, the name and the registration are typed over at once.
    admin("/_Test/Fault", R"({"path": "/Delivery/Vehicle/GetById", "delayMs": 1500, "count": 1})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 120})");
    ClerkTypist again(*window);
    again.key(Qt::Key_Tab).type(code).pause().key(Qt::Key_Down).key(Qt::Key_Return);
    again.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("Master frigo 2")).key(Qt::Key_Tab);
    again.key(Qt::Key_A, Qt::ControlModifier).type(QStringLiteral("GH-483-KL")).pause();
    for (int i = 0; i < 3; ++i)
        again.key(Qt::Key_Backtab, Qt::ShiftModifier);
    again.pause().key(Qt::Key_Return).pause();
    played_ = played(again);
    deleteFaults();
    ASSERT_TRUE(played_) << story(again);
    made = storedVehicles(code);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().name, QStringLiteral("Master frigo 2")) << story(again);
    EXPECT_EQ(made.first().registration.value_or(QString()), QStringLiteral("GH-483-KL"));
    EXPECT_EQ(made.first().complements, QStringLiteral("Hayon élévateur"));
    if (HasFailure())
        ADD_FAILURE() << story(again);
}

} // namespace
} // namespace zavo::testing
