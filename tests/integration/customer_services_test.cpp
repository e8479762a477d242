// The customer service against the local server.
#include "integration_fixture.h"
#include "models/common/sub_list_action.h"
#include "models/json/json_fwd.h"
#include "services/customer/customer_service.h"

#include <set>

namespace zavo::testing {
namespace {

// Checks the customer service end to end on a signed-in server: what the client encodes, what the
// server stores and what decodes again. A test changes a record through CustomerService, then
// usually reads it back by code, so the stored state is compared and not only the answer to the
// save. Sub-records travel inside the customer and carry an action mark that tells the server what
// to do with them. The tests lean on fixed demo records such as C0004 and C0008, whose counts and
// codes are preconditions.
class CustomerServicesTest : public SignedInServerTest
{
protected:
    static Customer mustRead(const QString &code)
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. A failed
        // read is recorded and an empty Customer goes back, so the caller runs on.
        const auto read = awaited(CustomerService::getCustomerByCode(code));
        EXPECT_TRUE(read.response) << read.getErrorMessage().toStdString();
        return read.response.value_or(Customer{});
    }

    static std::set<std::string> keysOf(const json &object)
    {
        // Takes the names of one level only, so nested objects need their own call. The set makes
        // the order of keys irrelevant, and values are not compared.
        std::set<std::string> keys;
        for (const auto &[key, value] : object.items())
            keys.insert(key);
        return keys;
    }

    static const CustomerAddress *addressNamed(const Customer &c, const QString &name)
    {
        // The address list must be present, as it is dereferenced unchecked. The pointer returned
        // points into that list and is valid only while the customer lives and its list is
        // unchanged; of two equal names the first wins.
        for (const CustomerAddress &a : *c.addresses)
            if (a.name == name)
                return &a;
        return nullptr;
    }
};

// Every demo customer decodes, its encoding has exactly the keys the server
// sends, and a record nobody touched equals its copy.
TEST_F(CustomerServicesTest, EveryDemoCustomerDecodesAndEqualsItsClone)
{
    CustomerFilter filter;
    filter.sortBy = {{"code", "ASC"}};
    const auto all = awaited(CustomerService::getCustomers(filter));
    ASSERT_TRUE(all.response) << all.getErrorMessage().toStdString();
    ASSERT_GE(all.response->dataList.size(), 25);
    for (const Customer &c : all.response->dataList) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(c.clone(), c);
        // Both lists are optional, so this has to stop the test before the next lines dereference
        // them.
        ASSERT_TRUE(c.contacts && c.addresses);
        EXPECT_FALSE(c.contacts->isEmpty());
        for (const CustomerAddress &a : *c.addresses)
            EXPECT_EQ(a.deliveryDays.size(), 7);
        ASSERT_NE(c.mainContact(), nullptr);
        ASSERT_NE(c.mainDeliveryAddress(), nullptr);
    }

    // Reads the same customer around the service, as raw JSON, to have the server's own keys to
    // compare with. The record lies under "response" in the body.
    const HttpAnswer raw = finished(ApiHelpers::get(url("/Customer/GetByCode?code=C0004")));
    const json sent = json::parse(raw.body.toStdString())["response"];
    const Customer decoded = mustRead("C0004");
    const json written = json::parse(zavo::json::encode(decoded).dump());
    EXPECT_EQ(keysOf(written), keysOf(sent));
    // The comparison goes down level by level, customer, contact, address, day, using the first
    // element of each list. C0004 must therefore have at least one of each.
    EXPECT_EQ(keysOf(written["contacts"][0]), keysOf(sent["contacts"][0]));
    EXPECT_EQ(keysOf(written["addresses"][0]), keysOf(sent["addresses"][0]));
    EXPECT_EQ(keysOf(written["addresses"][0]["deliveryDays"][0]),
              keysOf(sent["addresses"][0]["deliveryDays"][0]));
    EXPECT_EQ(decoded.family->code, "RETAIL");
    EXPECT_EQ(decoded.representative->code, "marc");
}

TEST_F(CustomerServicesTest, AWizardCreationWithAutoCodesGetsTheServersCodes)
{
    CustomerCreate wizard = CustomerCreate::create();
    // The three "<AUTO>" fields leave the choice to the server, which builds both accounts from
    // the code it picks: a code C0031 would give 411C0031 and 419C0031.
    wizard.code = QStringLiteral("<AUTO>");
    wizard.accountingAccount = QStringLiteral("<AUTO>");
    wizard.depositAccountingAccount = QStringLiteral("<AUTO>");
    wizard.vatApplianceId = 83;
    wizard.companyName = "Le Comptoir des Saveurs";
    wizard.address1 = "3 place du Marché";
    wizard.zipcode = "69001";
    wizard.city = "Lyon";
    wizard.countryId = 1;
    wizard.contact.firstname = "Paul";
    wizard.contact.lastname = "Roux";
    wizard.contact.phone = "0478000000";
    wizard.contact.email = "paul@comptoir.fr";
    wizard.contact.emailTariff = true;

    const auto created = awaited(CustomerService::createCustomer(wizard.forCreation()));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    const Customer &c = *created.response;
    EXPECT_TRUE(c.code.startsWith("C")) << c.code.toStdString();
    EXPECT_NE(c.code, "<AUTO>");
    EXPECT_EQ(c.accountingAccount, "411" + c.code);
    EXPECT_EQ(c.depositAccountingAccount, "419" + c.code);
    EXPECT_EQ(c.country->code, "FR");
    ASSERT_EQ(c.contacts->size(), 1);
    EXPECT_GT(c.contacts->first().id, 0);
    EXPECT_EQ(c.contacts->first().customerId, c.id);
    // The wizard has no address list. Its company name and address fields come back as one main
    // address named after the company.
    ASSERT_EQ(c.addresses->size(), 1);
    EXPECT_TRUE(c.addresses->first().mainAddress);
    EXPECT_EQ(c.addresses->first().name, "Le Comptoir des Saveurs");
    EXPECT_EQ(mustRead(c.code), c);

    // The same typed code is refused; the wizard's free-code test reads it as taken.
    CustomerCreate again = wizard;
    // Only the code differs from the first request, and both accounts stay "<AUTO>", so the
    // refusal can only concern the code.
    again.code = c.code;
    EXPECT_EQ(causeCode(awaited(CustomerService::createCustomer(again.forCreation()))),
              "ALREADY_EXISTS");
    EXPECT_FALSE(awaited(CustomerService::getCustomerByCode("C9999")).response);

    const auto without = awaited(CustomerService::getCustomersWithoutDestination({c.id, 999999}));
    ASSERT_TRUE(without.response) << without.getErrorMessage().toStdString();
    // The new customer has an address and is left out, while an id that belongs to no customer is
    // reported as lacking one.
    EXPECT_EQ(*without.response, (QList<qint64>{999999}));

    EXPECT_EQ(awaited(CustomerService::deleteCustomer(c.id)).response, true);
    EXPECT_FALSE(awaited(CustomerService::getCustomerById(c.id)).response);
}

// One save edits a contact, deletes another, adds an address and deletes
// another: the server ends in exactly that state.
TEST_F(CustomerServicesTest, OneUpdateEditsAddsAndDeletesSubRecordsExactly)
{
    Customer c = mustRead("C0008"); // two addresses, three contacts
    ASSERT_EQ(c.addresses->size(), 2);
    ASSERT_EQ(c.contacts->size(), 3);
    // Taken before the first edit, as the untouched contact and address are compared with it after
    // the save.
    const Customer original = c.clone();
    const qint64 keptAddress = c.addresses->at(0).id;
    const qint64 deletedAddress = c.addresses->at(1).id;
    const qint64 deletedContact = c.contacts->at(2).id;

    // A reference into the contact list, so the edit and its mark are finished before
    // subList::remove works on that list.
    CustomerContact &edited = (*c.contacts)[1];
    edited.email = "commandes@traiteur.fr";
    edited.emailDeliveryNote = true;
    subList::markChanged(edited);
    subList::remove(*c.contacts, 2);
    subList::remove(*c.addresses, 1);
    CustomerAddress annexe = CustomerAddress::create();
    annexe.name = "Laboratoire";
    annexe.address1 = "ZI des Ardennes";
    annexe.zipcode = "69007";
    annexe.city = "Lyon";
    annexe.countryId = 1;
    // One entry for each day 0 to 6, with day 0 closed. The address has no id yet; the days must
    // come back carrying the one the server assigns.
    for (int day = 0; day < 7; ++day)
        annexe.deliveryDays.append(
            {0,
             {},
             {},
             0,
             day,
             day == 0 ? CustomerDeliveryDay::kClosed : CustomerDeliveryDay::kDeliver,
             {},
             {}});
    subList::add(*c.addresses, annexe);
    EXPECT_NE(c, original); // the sheet is modified

    const auto saved = awaited(
        CustomerService::updateCustomer(CustomerUpdate::fromCustomer(c, false)));
    ASSERT_TRUE(saved.response) << saved.getErrorMessage().toStdString();
    const Customer after = mustRead("C0008");
    EXPECT_EQ(after, *saved.response);

    ASSERT_EQ(after.contacts->size(), 2);
    for (const CustomerContact &contact : *after.contacts)
        EXPECT_NE(contact.id, deletedContact) << "the deleted contact is gone";
    EXPECT_EQ(after.contacts->at(1).email, "commandes@traiteur.fr");
    EXPECT_TRUE(after.contacts->at(1).emailDeliveryNote);
    EXPECT_EQ(after.contacts->at(0), original.contacts->at(0));

    // Two less one plus one is two again, so the count alone shows nothing and the ids and names
    // are checked as well.
    ASSERT_EQ(after.addresses->size(), 2);
    EXPECT_EQ(after.addresses->at(0).id, keptAddress);
    EXPECT_EQ(after.addresses->at(0), original.addresses->at(0));
    const CustomerAddress *lab = addressNamed(after, "Laboratoire");
    ASSERT_NE(lab, nullptr);
    EXPECT_NE(lab->id, 0);
    EXPECT_NE(lab->id, deletedAddress);
    ASSERT_EQ(lab->deliveryDays.size(), 7);
    EXPECT_EQ(lab->deliveryDays[0].value, "NO");
    EXPECT_EQ(lab->deliveryDays[3].addressId, lab->id);
    // The mark belongs to a pending change. A record just read has none, or the next save would
    // send the change again.
    for (const CustomerAddress &a : *after.addresses)
        EXPECT_EQ(a.action, "");

    // Renaming an address without a mark is not a deletion: a sheet that
    // marks its edit sends it as a change of that address.
    Customer renamed = after;
    (*renamed.addresses)[0].name = "Siège";
    subList::markChanged((*renamed.addresses)[0]);
    ASSERT_TRUE(
        awaited(CustomerService::updateCustomer(CustomerUpdate::fromCustomer(renamed, false)))
            .response);
    const Customer final = mustRead("C0008");
    ASSERT_EQ(final.addresses->size(), 2);
    EXPECT_EQ(final.addresses->at(0).id, keptAddress);
    EXPECT_EQ(final.addresses->at(0).name, "Siège");
    EXPECT_EQ(final.addresses->at(0).deliveryDays, after.addresses->at(0).deliveryDays);
}

TEST_F(CustomerServicesTest, FiltersAndRefusalsArriveAsTheServerAnswersThem)
{
    CustomerFilter filter;
    filter.page = 1;
    filter.take = 5;
    filter.families = QList<QString>{"WHOLESALE"};
    filter.sortBy = {{"company_name", "ASC"}};
    const auto wholesale = awaited(CustomerService::getCustomers(filter));
    ASSERT_TRUE(wholesale.response) << wholesale.getErrorMessage().toStdString();
    EXPECT_EQ(wholesale.response->totalListCount, 2);

    // Without this reset the search would stay limited to the wholesale family of the first query.
    filter.families.reset();
    filter.search = "Lyon";
    filter.take = -1;
    const auto lyon = awaited(CustomerService::getCustomers(filter));
    ASSERT_TRUE(lyon.response);
    for (const Customer &c : lyon.response->dataList)
        EXPECT_EQ(c.city, "Lyon");

    // A complete, real record under an unknown id, so that the id is the one thing the server can
    // refuse.
    Customer ghost = mustRead("C0001");
    ghost.id = 999999;
    EXPECT_EQ(causeCode(awaited(
                  CustomerService::updateCustomer(CustomerUpdate::fromCustomer(ghost, false)))),
              "NOT_FOUND");
}

} // namespace
} // namespace zavo::testing
