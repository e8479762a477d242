// The rules of the customer creation wizard that stand without a server: the
// registry fill, the account length, the IBAN of the bank fields, the
// company selection and the tariff mail's recipients.
#include "helpers/user_rights.h"
#include "notifier/customer/customer_new_change_notifier.h"
#include "pages/common/select_company_page.h"
#include "pages/customer/customer_dashboard_page.h"
#include "pages/customer/customer_detail_view/sub_page/customer_tariff_print_view.h"
#include "pages/customer/customer_new_view/customer_new_administrative_view.h"
#include "pages/customer/customer_new_view/customer_new_general_view.h"
#include "services/app_config.h"
#include "theme/components/zavo_elevated_button.h"
#include "widgets/charts/overview_card_widget.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QLabel>
#include <QPromise>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace zavo {
namespace {

// Runs registry records through the creation notifier, typed text through static rules of the
// wizard's views, and real mouse and key events through two pages. registryHeadOffice and
// wizardTypedBody are the two sides of a registry fill, what was fetched and what was already
// entered, so a case can tell a replaced field from a kept one. The dashboard cases first sign a
// user into AppConfig, which is shared state, and reset it when they end. Their figures hang on a
// promise held by the test, which keeps the page in its waiting state until that promise is
// finished.
GouvSiege registryHeadOffice(std::optional<QString> complement)
{
    GouvSiege siege;
    siege.siret = QStringLiteral("41234567800012");
    siege.complementAdresse = std::move(complement);
    siege.numeroVoie = QStringLiteral("12");
    siege.typeVoie = QStringLiteral("RUE");
    siege.libelleVoie = QStringLiteral("DES LILAS");
    siege.codePostal = QStringLiteral("44000");
    siege.libelleCommune = QStringLiteral("NANTES");
    return siege;
}

// Each value differs from what the registry side brings: country 4 and legal form 8 here, against
// the ids 1 and 6 the cases pass in. A field that survives the fill can therefore be recognised.
CustomerCreate wizardTypedBody()
{
    CustomerCreate body = CustomerCreate::create();
    body.commercialName = QStringLiteral("Kept");
    body.address1 = QStringLiteral("old 1");
    body.address2 = QStringLiteral("old 2");
    body.address3 = QStringLiteral("old 3");
    body.countryId = 4;
    body.legalFormId = 8;
    return body;
}

TEST(CustomerNewRegistryFill, TheLegalCategoryGivesTheLegalFormByItsPrefix)
{
    // 5599 and 5600 both give SA, so more than one prefix leads to the same form. A category
    // without a match, or an empty one, gives no code instead of a default form.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"5499", QStringLiteral("SARL")},
        {"5710", QStringLiteral("SAS")},
        {"1000", QStringLiteral("EI")},
        {"5599", QStringLiteral("SA")},
        {"5600", QStringLiteral("SA")},
        {"9220", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[category, code] : cases)
        EXPECT_EQ(CustomerNewChangeNotifier::legalFormCodeOf(QString::fromLatin1(category)), code)
            << category;
}

TEST(CustomerNewRegistryFill, TheHeadOfficeFillsIdentityAndAddressAsTheRecordHasThem)
{
    struct Case
    {
        const char *what;
        std::optional<QString> complement;
        QString address1;
        QString address2;
    };
    // A complement takes the first address line and pushes the street to the second. Without one
    // the street takes the first line and the second keeps what was typed; an empty string counts
    // as absent. Blanks alone do not: in that row neither line changes.
    const Case cases[] = {
        {"with a complement", QStringLiteral("BATIMENT B"), "BATIMENT B", "12 RUE DES LILAS"},
        {"without one", std::nullopt, "12 RUE DES LILAS", "old 2"},
        {"an empty one", QString(), "12 RUE DES LILAS", "old 2"},
        {"blanks only", QStringLiteral("   "), "old 1", "old 2"},
    };
    for (const Case &c : cases) {
        GouvFirm firm;
        firm.nomRaisonSociale = QStringLiteral("LA MAREE DU PORT");
        firm.natureJuridique = QStringLiteral("5499");
        firm.siege = registryHeadOffice(c.complement);
        // The last two arguments are the country id and the legal form id to apply, and they show
        // up below as 1 and 6.
        const CustomerCreate body
            = CustomerNewChangeNotifier::filledFromFirm(wizardTypedBody(), firm, 1, 6);
        EXPECT_EQ(body.address1, c.address1) << c.what;
        EXPECT_EQ(body.address2, c.address2) << c.what;
        // The third address line and the commercial name are not filled from the registry, so the
        // typed "old 3" and "Kept" come through in each row.
        EXPECT_EQ(body.address3, "old 3") << c.what;
        EXPECT_EQ(body.siret, "41234567800012");
        EXPECT_EQ(body.companyName, "LA MAREE DU PORT");
        EXPECT_EQ(body.commercialName, "Kept");
        EXPECT_EQ(body.zipcode, "44000");
        EXPECT_EQ(body.city, "NANTES");
        EXPECT_EQ(body.countryId, 1);
        EXPECT_EQ(body.legalFormId, 6);
    }
}

TEST(CustomerNewRegistryFill, AForeignOrMissingHeadOfficeAndAnUnknownFormLeaveTheirFields)
{
    GouvFirm abroad;
    abroad.nomRaisonSociale = QStringLiteral("COOPERATIVE");
    abroad.natureJuridique = QStringLiteral("9220");
    abroad.siege = registryHeadOffice(std::nullopt);
    // A foreign country code on the head office blocks the country id passed in, so 4 stays. The
    // legal form stays 8 although 6 is passed, because category 9220 maps to no form.
    abroad.siege->codePaysEtranger = QStringLiteral("99131");
    CustomerCreate body = CustomerNewChangeNotifier::filledFromFirm(wizardTypedBody(), abroad, 1, 6);
    EXPECT_EQ(body.countryId, 4);
    EXPECT_EQ(body.legalFormId, 8);

    GouvFirm bare;
    // With no head office the typed street and country stay. Siret, zipcode and city, which
    // wizardTypedBody does not set, come out empty.
    body = CustomerNewChangeNotifier::filledFromFirm(wizardTypedBody(), bare, 1, std::nullopt);
    EXPECT_EQ(body.siret, "");
    EXPECT_EQ(body.address1, "old 1");
    EXPECT_EQ(body.zipcode, "");
    EXPECT_EQ(body.city, "");
    EXPECT_EQ(body.countryId, 4);
}

TEST(CustomerNewRegistryFill, TheFillKeepsTheComparedCopySoTheBodyShowsChanged)
{
    CustomerNewChangeNotifier notifier;
    // The notifier has to start unmodified, or the check after the fill would prove nothing.
    ASSERT_FALSE(notifier.isModified());
    GouvFirm firm;
    firm.nomRaisonSociale = QStringLiteral("LA MAREE DU PORT");
    // The false leaves the copy used for comparison as it was, so the filled body differs from it
    // and counts as an unsaved change. With true in mind for a loaded record, a fill must not take
    // that path.
    notifier.updateBaseObject(CustomerNewChangeNotifier::filledFromFirm(*notifier.object(),
                                                                        firm,
                                                                        {},
                                                                        {}),
                              false);
    EXPECT_TRUE(notifier.isModified());
    EXPECT_EQ(notifier.getText("companyName"), "LA MAREE DU PORT");
}

TEST(CustomerNewSteps, TheSiretAndTheAccountsFollowTheirLengthRules)
{
    // Only the lengths the registry look-up takes: a SIREN (9) or a SIRET (14).
    for (const char *accepted : {"", "412345678", "41234567800012"})
        EXPECT_FALSE(CustomerNewGeneralView::siretValid(accepted)) << accepted;
    // siretValid returns true for a length that is refused and false for an accepted one, so a
    // caller has to read true as an error. The lengths here, 8, 10, 13 and 15, sit just beside the
    // accepted 9 and 14.
    for (const char *refused : {"41234567", "4123456780", "4123456780001", "412345678000123"})
        EXPECT_TRUE(CustomerNewGeneralView::siretValid(refused)) << refused;

    const struct
    {
        const char *typed;
        // The exact number of characters an account must have; with no size, any length passes.
        std::optional<int> size;
        // The account to store, or no value when the typed text is refused. "411000" has 6
        // characters where 8 are required, so it is refused, while blank text becomes "<AUTO>".
        // That mark is itself 6 characters long and still passes under a size of 8, so it is
        // exempt from the length rule.
        std::optional<QString> kept;
    } accounts[] = {
        {"", 8, QStringLiteral("<AUTO>")},
        {"   ", std::nullopt, QStringLiteral("<AUTO>")},
        {"411000", 8, std::nullopt},
        {"41100001", 8, QStringLiteral("41100001")},
        {"411", std::nullopt, QStringLiteral("411")},
        {"<AUTO>", 8, QStringLiteral("<AUTO>")}, // the field left as shown
    };
    for (const auto &c : accounts)
        EXPECT_EQ(CustomerNewAdministrativeView::acceptedAccount(QString::fromLatin1(c.typed),
                                                                 c.size),
                  c.kept)
            << c.typed;
}

TEST(CustomerNewSteps, TheBankFieldsComposeTheIbanUnderTheCountryCode)
{
    // The check digits are 98 minus a remainder modulo 97. The number divided is the bank digits,
    // then the country letters as numbers (F is 15, R is 27), then 00. Here the remainder is 40,
    // which gives 58. The result is written in groups of four.
    EXPECT_EQ(CustomerNewAdministrativeView::ibanOf("12345", "67890", "00001234567", "53", "FR"),
              "FR58 1234 5678 9000 0012 3456 753");
    // Without a country only the bank digits and 00 are divided. The remainder is 2, so the check
    // digits are 96 and they open the text.
    EXPECT_EQ(CustomerNewAdministrativeView::ibanOf("12345", "67890", "00001234567", "53", ""),
              "9612 3456 7890 0000 1234 5675 3");
    // Fields still empty add nothing and are not padded, so a half-filled form already shows a
    // partial IBAN.
    EXPECT_TRUE(CustomerNewAdministrativeView::ibanOf("12345", "", "", "", "FR").endsWith("1234 5"));
}

// The role and the person type are kept apart because the page uses them for different decisions:
// the role picks the leader, the type decides whether the name is displayed.
GouvDirigeant registryOfficer(const char *quality, const char *type, const char *name)
{
    GouvDirigeant d;
    d.qualite = QString::fromUtf8(quality);
    d.typeDirigeant = QString::fromUtf8(type);
    d.nom = QString::fromUtf8(name);
    return d;
}

TEST(SelectCompany, TheLeaderIsTheFirstManagerAndShowsOnlyWhenANaturalPerson)
{
    GouvFirm first;
    first.nomComplet = QStringLiteral("BOUCHERIE CENTRALE");
    // The first officer is no manager and the first manager is a legal person, so neither taking
    // the first entry nor skipping to a natural person would give the expected leader.
    first.dirigeants
        = QList<GouvDirigeant>{registryOfficer("Président", "personne physique", "DURAND"),
                               registryOfficer("Gérant", "personne morale", "HOLDING"),
                               registryOfficer("Gérant", "personne physique", "MARTIN")};
    GouvFirm second;
    second.nomComplet = QStringLiteral("MAREE DU PORT");
    second.siege = registryHeadOffice(std::nullopt);
    // The feminine "Gérante" has to count as a manager too.
    second.dirigeants = QList<GouvDirigeant>{
        registryOfficer("Gérante", "personne physique", "LEROY")};
    GouvFirm bare; // no head office, no officers

    SelectCompanyPage page({first, second, bare});
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_EQ(page.cards().size(), 3);
    // Nothing is selected at the start, even though the first firm could be: the confirm button
    // stays hidden and the hint is shown until a card is clicked.
    EXPECT_FALSE(page.getDirigeant());
    EXPECT_FALSE(page.yesButton()->isVisibleTo(&page));
    EXPECT_TRUE(page.findChild<QLabel *>("companyNoSelection")->isVisibleTo(&page));

    QTest::mouseClick(page.cards()[0], Qt::LeftButton);
    ASSERT_TRUE(page.selection());
    // getDirigeant still returns the legal person; only the label is left out. A caller must not
    // take a missing label to mean that there is no leader.
    EXPECT_EQ(page.getDirigeant()->nom, "HOLDING");
    EXPECT_EQ(page.findChild<QLabel *>("companyLeader"), nullptr) << "a legal person is not shown";
    EXPECT_TRUE(page.yesButton()->isVisibleTo(&page));

    QTest::mouseClick(page.cards()[1], Qt::LeftButton);
    EXPECT_EQ(page.selection()->nomComplet, "MAREE DU PORT");
    // Events posted by the click are run first, so the labels looked up by name belong to the new
    // selection.
    QApplication::processEvents();
    const QLabel *leader = page.findChild<QLabel *>("companyLeader");
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->text(), "LEROY");
    EXPECT_EQ(page.findChild<QLabel *>("companyStreet")->text(), "12 RUE DES LILAS");
    EXPECT_EQ(page.findChild<QLabel *>("companyTown")->text(), "44000 NANTES");

    QTest::mouseClick(page.cards()[2], Qt::LeftButton);
    QApplication::processEvents();
    // A firm without a head office keeps its street and siret labels, with empty text, so these
    // look-ups still find a widget.
    EXPECT_EQ(page.findChild<QLabel *>("companyStreet")->text(), "");
    EXPECT_EQ(page.findChild<QLabel *>("companySiret")->text(), "");
}

TEST(CustomerTariffMail, AnEmptyRecipientSendsToTheDefaultOnesATypedOneAlone)
{
    SendMailParameter defaults;
    defaults.mailId = 3;
    defaults.content.from = {"Shop", "shop@example.com"};
    defaults.content.to = {{"Main", "main@client.fr"}, {"Other", "other@client.fr"}};
    defaults.content.cc = QList<EmailAddress>{{"Copy", "copy@example.com"}};
    defaults.content.subject = QStringLiteral("Your tariff");
    defaults.content.body = QStringLiteral("Hello");
    const FileResponse
        document{QStringLiteral("tarif_client_C0001.xlsx"),
                 QStringLiteral(
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
                 QByteArray("PK\x03\x04")};

    // A recipient of blanks counts as empty, so the default recipients stay, along with the copy,
    // the subject and the mail id.
    const SendMailParameter toDefaults = CustomerTariffPrintView::composeMail(defaults,
                                                                              "  ",
                                                                              document);
    EXPECT_EQ(toDefaults.mailId, 3);
    EXPECT_EQ(toDefaults.content.to, defaults.content.to);
    EXPECT_EQ(toDefaults.content.cc, defaults.content.cc);
    EXPECT_EQ(toDefaults.content.subject, "Your tariff");
    ASSERT_EQ(toDefaults.content.attachments.size(), 1);
    EXPECT_EQ(toDefaults.content.attachments[0].fileName, document.filename);
    EXPECT_EQ(toDefaults.content.attachments[0].contentType, document.contentType);
    // The attachment travels as base64 text, so it is decoded before it is compared with the
    // document's bytes.
    EXPECT_EQ(QByteArray::fromBase64(toDefaults.content.attachments[0].data.toLatin1()),
              document.content);

    const SendMailParameter toTyped = CustomerTariffPrintView::composeMail(defaults,
                                                                           "buyer@client.fr",
                                                                           document);
    // The typed address replaces the whole default list instead of joining it, and it serves as
    // the display name as well.
    ASSERT_EQ(toTyped.content.to.size(), 1);
    EXPECT_EQ(toTyped.content.to[0].address, "buyer@client.fr");
    EXPECT_EQ(toTyped.content.to[0].name, "buyer@client.fr");
}

// The profile signed in: `createsCustomers` grants creating customers.
void signInCustomerProfile(bool createsCustomers)
{
    Right customers;
    // This is the only right in the profile. Reading is granted in both variants, so a difference
    // between them can come only from the right to create.
    customers.key = QString::fromLatin1(UserRights::kCustomer);
    customers.canRead = true;
    customers.canCreate = createsCustomers;
    User user;
    user.id = 1;
    UserProfile profile;
    profile.code = QStringLiteral("OPERATOR");
    profile.rights = {customers};
    user.profile = profile;
    // The user is kept beyond this call, so each test that signs in has to reset AppConfig when it
    // ends.
    AppConfig::setUser(user);
}

// "New customer" is offered only to a profile that may create one: the
// server would refuse the wizard's last step to any other.
TEST(CustomerDashboard, NewCustomerIsOfferedOnlyToAProfileThatCreatesCustomers)
{
    // The guard also runs when an ASSERT leaves the test early, so the signed-in user does not
    // leak into the next test.
    const auto signedOut = qScopeGuard([] { AppConfig::resetState(); });
    for (const bool creates : {true, false}) {
        SCOPED_TRACE(creates ? "may create" : "reads only");
        signInCustomerProfile(creates);
        int created = 0;
        // This promise is never finished, so no figures arrive and the tile's state has to come
        // from the rights alone.
        QPromise<ZavoResponseDTO<DashboardCustomer>> pending;
        CustomerDashboardPage page([&pending] { return pending.future(); },
                                   [&created](QWidget *) {
                                       ++created;
                                       return QtFuture::makeReadyFuture();
                                   });
        page.show();
        OverviewTileWidget *newCustomer = page.tile("New customer");
        ASSERT_NE(newCustomer, nullptr);
        EXPECT_EQ(newCustomer->isActive(), creates);
        QTest::mouseClick(newCustomer, Qt::LeftButton);
        // Checking the state is not enough: a click on the inactive tile must not call the
        // creation callback either.
        EXPECT_EQ(created, creates ? 1 : 0);
    }
}

TEST(CustomerDashboard, CardsShowZeroUntilTheFiguresComeAndTilesActOnlyWhenEnabled)
{
    signInCustomerProfile(true);
    const auto signedOut = qScopeGuard([] { AppConfig::resetState(); });
    // The promise and the counter are declared before the page because its callbacks hold
    // references to them; being destroyed in reverse order, the page goes first.
    QPromise<ZavoResponseDTO<DashboardCustomer>> pending;
    int created = 0;
    CustomerDashboardPage page([&pending] { return pending.future(); },
                               [&created](QWidget *) {
                                   ++created;
                                   return QtFuture::makeReadyFuture();
                               });
    page.resize(1600, 900);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_EQ(page.cards().size(), 3);
    for (OverviewCardWidget *card : page.cards()) {
        EXPECT_EQ(card->valueText(), "0");
        EXPECT_TRUE(card->thisMonthText().startsWith(QStringLiteral("↑ 0 ")));
    }

    OverviewTileWidget *representatives = page.tile("Representatives");
    ASSERT_NE(representatives, nullptr);
    EXPECT_FALSE(representatives->isActive());
    // An inactive tile takes no focus, so it cannot be reached with the keyboard.
    EXPECT_EQ(representatives->focusPolicy(), Qt::NoFocus);
    OverviewTileWidget *newCustomer = page.tile("New customer");
    newCustomer->setFocus();
    QTest::keyClick(newCustomer, Qt::Key_Return);
    QTest::keyClick(newCustomer, Qt::Key_Space);
    QTest::mouseClick(newCustomer, Qt::LeftButton);
    QTest::mouseClick(representatives, Qt::LeftButton);
    // Return, Space and the click on the active tile count one each, which makes 3. The click on
    // the inactive tile adds nothing.
    EXPECT_EQ(created, 3);

    // The first card shows 12 and the other two both show 7. They differ in their growth: 2 over 7
    // days on the second card, 5 over 1 month on the third.
    DashboardCustomer figures{12, 3, 7, 2, 5};
    pending.start();
    ZavoResponseDTO<DashboardCustomer> answer;
    answer.response = figures;
    pending.addResult(answer);
    pending.finish();
    // The page receives the answer through the event loop, so the test waits for the figures, up
    // to 5 seconds, before it reads the cards.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.figures().has_value(); }, 5000));
    EXPECT_EQ(page.cards()[0]->valueText(), "12");
    EXPECT_EQ(page.cards()[1]->valueText(), "7");
    EXPECT_EQ(page.cards()[2]->valueText(), "7");
    EXPECT_EQ(page.cards()[1]->thisMonthText(), QStringLiteral("↑ 2 over 7 days (rolling)"));
    EXPECT_EQ(page.cards()[2]->thisMonthText(), QStringLiteral("↑ 5 over 1 month (rolling)"));
}

} // namespace
} // namespace zavo
