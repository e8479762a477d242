// The customer and supplier creation wizards left while the partner they
// create travels, the server answering 900 ms late: Escape, or a click beside
// the dialog, waits for the answer, nothing asked meanwhile. A partner created
// closes the wizard as any creation does; a refused one is told, then the
// wizard goes as it was asked, with no question, as it always leaves.
#include "clerk_pages_walk.h"
#include "creation_way_out_walk.h"
#include "l10n/tx.h"
#include "services/customer/customer_service.h"
#include "services/supplier/supplier_service.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace zavo::testing {
namespace wizard_way_out {

using zavo::test::ClerkTypist;
using zavo::test::waitUntil;
using namespace std::chrono_literals;

// Fills a creation wizard from the keyboard up to the step that sends the partner, delays the
// server's answer, leaves the dialog meanwhile, and checks what becomes of it. Each row of the
// table gives one wizard's texts, paths and lookup, and eachWayOut turns the rows into the test's
// parameters. The lookup asks the server by code at the end, so the outcome is judged by what was
// stored as well as by what the dialog did.
struct Wizard
{
    const char *name;
    const char *dashboard;
    const char *english;
    const char *french;
    const char *creation;
    const char *family;
    std::function<bool(const QString &)> stored;
};

// Both wizards are typed through by the same sequence, so a field added to or moved in just one of
// them breaks the shared walk; only the family differs.
const Wizard kWizards[] = {
    {"customer",
     "/customer/dashboard",
     "New customer",
     "Nouveau client",
     "/Customer/New",
     "RETAIL",
     [](const QString &code) {
         return awaited(CustomerService::getCustomerByCode(code)).response.has_value();
     }},
    {"supplier",
     "/supplier/dashboard",
     "New supplier",
     "Nouveau fournisseur",
     "/Supplier/New",
     "FISHING",
     [](const QString &code) {
         return awaited(SupplierService::getSupplierByCode(code)).response.has_value();
     }},
};

using WizardWayOut = CreationWayOutWalk<Wizard, AdminClerkWalkTest>;

TEST_P(WizardWayOut, ThePartnerOnItsWayClosesTheWizardOrItsRefusalIsToldBeforeItGoes)
{
    const Wizard &wizard = subject();
    // The this-> is needed: in its own initialiser the bare name would already mean the local
    // variable.
    const bool refused = this->refused();
    // Counts across the parameterised runs of the process, giving TARD1, TARD2 and so on, so a
    // refused run never finds a partner that an earlier one created.
    static int runs = 0;
    const QString code = QStringLiteral("TARD%1").arg(++runs);
    focusTile(QString::fromLatin1(wizard.dashboard), tx(wizard.english, wizard.french));
    // A fatal failure inside focusTile only returns from that helper, so the test has to stop
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    // Typed up to the last step's "Suivant", which creates the partner.
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return);
    for (const QString &field : {code,
                                 QStringLiteral("SARL"),
                                 QStringLiteral("LA CRIEE DU QUAI"),
                                 QStringLiteral("3 QUAI DES BRUMES"),
                                 QStringLiteral("44000"),
                                 QStringLiteral("NANTES"),
                                 QStringLiteral("FR"),
                                 QStringLiteral("FR"),
                                 QStringLiteral("Anne"),
                                 QStringLiteral("Leroy"),
                                 QStringLiteral("02 40 00 00 01"),
                                 QStringLiteral("anne@criee.fr")})
        clerk.type(field).key(Qt::Key_Return);
    clerk.key(Qt::Key_Return).pause();
    clerk.type(QStringLiteral("30")).keys(Qt::Key_Return, 3).key(Qt::Key_Return).pause();
    clerk.type(QString::fromLatin1(wizard.family)).key(Qt::Key_Return);
    ASSERT_TRUE(played(clerk)) << story(clerk);
    // A guarded pointer, because the dialog may be deleted once it closes; the waits below count
    // null as closed.
    const QPointer<ModalLayer> layer(topDialog());
    ASSERT_TRUE(layer) << story(clerk);
    // Set up before the Return that sends the creation, or the answer could arrive before the
    // dialog is left.
    answerLate(QString::fromLatin1(wizard.creation), refused);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    leave(layer);
    // 300 ms falls well inside the 900 ms delay, so the answer is still out when the two checks
    // below run.
    zavo::test::processEventsFor(300ms);
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit while the partner travels";
    EXPECT_TRUE(layer && !layer->isClosed()) << "the wizard went with its partner on its way";
    if (refused) {
        EXPECT_TRUE(toldWriteFailure(WriteFailure::refused)) << "the refusal was not told";
        EXPECT_TRUE(waitUntil([&] { return !layer || layer->isClosed(); }, 10s))
            << "the wizard stays though it was left";
        EXPECT_FALSE(quitQuestionOnTop()) << "the wizard asks before it goes";
        // Looked up only after the wizard has gone, when the server has answered and the result is
        // settled.
        EXPECT_FALSE(wizard.stored(code));
        return;
    }
    EXPECT_TRUE(waitUntil([&] { return !layer || layer->isClosed(); }, 10s))
        << "the wizard stays once its partner is created";
    EXPECT_FALSE(quitQuestionOnTop()) << "asked to quit once the partner was created";
    EXPECT_TRUE(wizard.stored(code));
}

INSTANTIATE_TEST_SUITE_P(Wizards,
                         WizardWayOut,
                         ::testing::ValuesIn(eachWayOut(kWizards)),
                         wayOutName<Wizard>);

} // namespace wizard_way_out
} // namespace zavo::testing
