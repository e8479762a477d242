// A new customer and a new supplier typed by a clerk from a letterhead, with
// the keys only and never waiting for the screen: the wizard opened by Enter
// on the dashboard's "Nouveau" tile while its code setting is still being
// read, then every field of its road typed and left by Enter (the code, the
// legal form, the social name, the address, the postcode, the city, the
// country and the VAT codes before their lists have come, the contact's name,
// phone and e-mail), Enter on "Suivant"; the terms of payment's code and Enter
// through the accounts to "Suivant"; the family's code, Enter and Enter on
// "Suivant" to create. The partner is read back from the server: every field
// as typed, made once. A wizard whose numbering cannot be read offers only
// "Réessayer", in the language chosen while it is shown.
#include "clerk_pages_walk.h"
#include "components/small/read_failure_panel.h"
#include "components/small/zavo_banners.h"
#include "l10n/tx.h"
#include "l10n/ui_language.h"
#include "pages/partner/partner_new_general_view.h"
#include "services/customer/customer_service.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_elevated_button.h"

namespace zavo::testing {
namespace {

using zavo::test::ClerkTypist;
using namespace std::chrono_literals;

constexpr qint64 kFrance = 1;
constexpr qint64 kSarl = 6;

// What the walk reads back, whichever partner it is.
struct CreatedPartner
{
    bool found = false;
    QString companyName, address1, zipcode, city, contactLastname, contactEmail;
    std::optional<qint64> legalFormId, countryId, familyId, paymentConditionId;
    qint64 vatApplianceId = 0;
};

template<class Partner>
CreatedPartner createdPartner(const std::optional<Partner> &p)
{
    if (!p)
        return {};
    CreatedPartner out{true,          p->companyName, p->address1, p->zipcode,
                      p->city,       QString(),      QString(),   p->legalFormId,
                      p->countryId,  p->familyId,    p->paymentConditionId,
                      p->vatApplianceId};
    if (p->contacts && p->contacts->size() == 1) {
        out.contactLastname = p->contacts->first().lastname;
        out.contactEmail = p->contacts->first().email;
    }
    return out;
}

CreatedPartner createdCustomer(const QString &code)
{
    return createdPartner(awaited(CustomerService::getCustomerByCode(code)).response);
}

CreatedPartner createdSupplier(const QString &code)
{
    return createdPartner(awaited(SupplierService::getSupplierByCode(code)).response);
}

struct PartnerCreation
{
    const char *name;
    const char *dashboard;
    const char *english;
    const char *french;
    const char *code;
    const char *family;
    qint64 familyId;
    std::function<CreatedPartner(const QString &)> stored;
    // What the wizard says while its numbering cannot be read.
    const char *unreadEnglish;
    const char *unreadFrench;
};

void PrintTo(const PartnerCreation &creation, std::ostream *out)
{
    *out << creation.name;
}

class ClerkPartnerCreationWalk : public AdminClerkWalkTest,
                                 public ::testing::WithParamInterface<PartnerCreation>
{};

TEST_P(ClerkPartnerCreationWalk, APartnerTypedAtAClerksSpeedIsMadeAsTyped)
{
    const PartnerCreation creation = GetParam();
    const QString code = QString::fromLatin1(creation.code);
    ASSERT_FALSE(creation.stored(code).found);
    focusTile(QString::fromLatin1(creation.dashboard), tx(creation.english, creation.french));
    ASSERT_FALSE(HasFatalFailure());
    // The wizard's first read (its code setting) is slow, the value lists late.
    admin("/_Test/Fault", R"({"path": "/Configuration/*", "delayMs": 1500})");
    admin("/_Test/Fault", R"({"path": "/ValueList/*", "delayMs": 600})");
    admin("/_Test/Fault", R"({"path": "*", "delayMs": 800})");
    ClerkTypist clerk(*window);
    clerk.key(Qt::Key_Return);
    for (const char *field : {creation.code, "SARL", "LA CRIEE DU QUAI", "3 QUAI DES BRUMES",
                              "44000", "NANTES", "FR", "FR", "Anne", "Leroy", "02 40 00 00 01",
                              "anne@criee.fr"})
        clerk.type(QString::fromUtf8(field)).key(Qt::Key_Return);
    clerk.key(Qt::Key_Return).pause(); // "Suivant"
    clerk.type(QStringLiteral("30")).keys(Qt::Key_Return, 3).key(Qt::Key_Return).pause();
    clerk.type(QString::fromLatin1(creation.family)).key(Qt::Key_Return).key(Qt::Key_Return);
    const ::testing::AssertionResult played_ = played(clerk);
    deleteFaults();
    ASSERT_TRUE(played_) << story(clerk);

    const CreatedPartner made = creation.stored(code);
    ASSERT_TRUE(made.found) << "on top: " << dialogText().toStdString() << "\n" << story(clerk);
    EXPECT_EQ(made.companyName, QStringLiteral("LA CRIEE DU QUAI"));
    EXPECT_EQ(made.legalFormId, kSarl);
    EXPECT_EQ(made.address1, QStringLiteral("3 QUAI DES BRUMES"));
    EXPECT_EQ(made.zipcode, QStringLiteral("44000"));
    EXPECT_EQ(made.city, QStringLiteral("NANTES"));
    EXPECT_EQ(made.countryId, kFrance);
    EXPECT_NE(made.vatApplianceId, 0);
    EXPECT_EQ(made.contactLastname, QStringLiteral("Leroy"));
    EXPECT_EQ(made.contactEmail, QStringLiteral("anne@criee.fr"));
    EXPECT_TRUE(made.paymentConditionId.has_value());
    EXPECT_EQ(made.familyId, creation.familyId) << creation.family;
    if (HasFailure())
        ADD_FAILURE() << story(clerk);
}

// Opened by Enter on its tile while its numbering cannot be read, the wizard
// says so in place of the form, in French and again in English once the
// language changes; Enter on "Réessayer" reads it again and brings the form.
TEST_P(ClerkPartnerCreationWalk, AWizardWhoseNumberingCannotBeReadSaysSoInTheLanguageChosen)
{
    const PartnerCreation creation = GetParam();
    const QLocale shown;
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
        focusTile(QString::fromLatin1(creation.dashboard), tx(creation.english, creation.french));
        ASSERT_FALSE(HasFatalFailure());
        failReads("/Configuration/GetByKey", failure);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ReadFailurePanel *unread = nullptr;
        ASSERT_TRUE(zavo::test::waitUntil(
            [&] {
                unread = window->findChild<ReadFailurePanel *>("partnerNumberingUnread");
                return unread && unread->isVisible() && unread->retryButton()->hasFocus();
            },
            10s))
            << "on top: " << dialogText().toStdString();
        auto *warning = unread->findChild<ZavoBanner *>();
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->message(), QString::fromUtf8(creation.unreadFrench));
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(warning->message(), QString::fromUtf8(creation.unreadEnglish));
        EXPECT_EQ(unread->retryButton()->text(), QStringLiteral("Retry"));
        deleteFaults();
        QTest::keyClick(unread->retryButton(), Qt::Key_Return);
        auto *general = window->findChild<PartnerNewGeneralView *>();
        ASSERT_NE(general, nullptr);
        ASSERT_TRUE(zavo::test::waitUntil([&] { return general->isInitialized(); }, 10s));
        EXPECT_FALSE(unread->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(zavo::test::waitUntil([&] { return topDialog() == nullptr; }, 5s))
            << "on top: " << dialogText().toStdString();
    }
    applyUiLocale(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Partners,
    ClerkPartnerCreationWalk,
    ::testing::Values(PartnerCreation{"Customer",
                                      "/customer/dashboard",
                                      "New customer",
                                      "Nouveau client",
                                      "CRIEE44",
                                      "RETAIL",
                                      17,
                                      createdCustomer,
                                      "The numbering of customers could not be read: no "
                                      "customer can be created.",
                                      "La numérotation des clients n'a pas pu être lue : aucun "
                                      "client ne peut être créé."},
                      PartnerCreation{"Supplier",
                                      "/supplier/dashboard",
                                      "New supplier",
                                      "Nouveau fournisseur",
                                      "CRIEE44",
                                      "FISHING",
                                      30,
                                      createdSupplier,
                                      "The numbering of suppliers could not be read: no "
                                      "supplier can be created.",
                                      "La numérotation des fournisseurs n'a pas pu être lue : "
                                      "aucun fournisseur ne peut être créé."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace zavo::testing
