// A supply note mailed directly goes to the supplier's contacts that take
// delivery notes, with the note attached; a supplier without one is refused
// and nothing is queued.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

// The tests change contacts directly in the store, ask for a mail and then look at the queued
// entry in the MailOutbox collection.
class SupplyNoteMailTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // Returns the first arrival with status "C". When there is none it records a failure and
    // returns null, so callers must check for an object before using the result.
    json receivedDocument()
    {
        for (const json &header : engine.state().store.all("Arrival"))
            if (header["status"] == "C")
                return header;
        ADD_FAILURE() << "no received purchase document";
        return json();
    }
    // The document is named in the query alone; the request has no body.
    Answer mail(long long documentId)
    {
        return send("POST",
                    "/Mail/DirectSendMail",
                    nullptr,
                    {{"type_doc", "ARRIVAL_DELIVERY_NOTE"}, {"data_id", std::to_string(documentId)}});
    }
};

TEST_F(SupplyNoteMailTest, GoesToTheSupplierContactsThatTakeDeliveryNotes)
{
    const json header = receivedDocument();
    ASSERT_TRUE(header.is_object());
    const long long id = header["id"].get<long long>();
    // A copy of the stored supplier: later changes to it have no effect until it is put back.
    json supplier = *engine.state().store.find("Supplier", header["supplierId"].get<long long>());
    std::vector<std::string> expected;
    // The recipients are collected in contact order, the order the mail is compared in. A contact
    // without the flag counts as not taking notes.
    for (const json &contact : supplier["contacts"])
        if (contact.value("emailDeliveryNote", false))
            expected.push_back(contact["email"].get<std::string>());
    // Without a recipient in the demo data the comparison below would prove nothing.
    ASSERT_FALSE(expected.empty());

    const long long queued = engine.state().store.count("MailOutbox");
    const Answer sent = mail(id);
    ASSERT_EQ(sent.status, 200) << sent.body.dump();
    json last;
    // The last entry of the collection is taken as the mail just queued.
    for (const auto &entry : engine.state().store.all("MailOutbox"))
        last = entry;
    std::vector<std::string> to;
    for (const json &address : last["content"]["to"])
        to.push_back(address["address"].get<std::string>());
    EXPECT_EQ(to, expected);
    EXPECT_EQ(last["content"]["attachments"].size(), 1u);

    for (json &contact : supplier["contacts"])
        contact["emailDeliveryNote"] = false;
    // With the flag off for every contact, the same document must now be refused.
    engine.state().store.put("Supplier", supplier);
    EXPECT_EQ(mail(id).cause(), "MAIL_NO_RECIPIENT");
    EXPECT_EQ(mail(999999).status, 404);
    // One more entry than at the start: the first mail was queued, and neither the refusal nor the
    // unknown document added another.
    EXPECT_EQ(engine.state().store.count("MailOutbox"), queued + 1);
}

// An address typed or imported with blanks around it is mailed without them,
// for a supply note as for a tariff: with them the mail would be refused.
TEST_F(SupplyNoteMailTest, AContactsAddressWithBlanksAroundItIsMailedWithout)
{
    ServerState &state = engine.state();
    const json header = receivedDocument();
    ASSERT_TRUE(header.is_object());
    json supplier = *state.store.find("Supplier", header["supplierId"].get<long long>());
    json customer = *state.store.find("Customer", 3);
    const struct
    {
        const char *name;
        const char *collection;
        // Points to the local copy above, so the loop can change the record and store it again.
        json *partner;
        const char *flag;
        const char *typeDoc;
        // What the id names depends on the document type: the arrival for a supply note, the
        // customer for a tariff.
        long long dataId;
    } cases[] = {
        {"a supply note", "Supplier", &supplier, "emailDeliveryNote", "ARRIVAL_DELIVERY_NOTE", header["id"].get<long long>()},
        {"a tariff", "Customer", &customer, "emailTariff", "CUSTOMER_TARIFF", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A reference into the partner record, so the edits below are part of what is put back.
        json &contacts = (*c.partner)["contacts"];
        ASSERT_TRUE(contacts.is_array() && !contacts.empty());
        contacts[0][c.flag] = true;
        contacts[0]["email"] = " \tachats@exemple.fr  ";
        // Turning the flag off for the other contacts leaves exactly one recipient, which the size
        // check below relies on.
        for (std::size_t i = 1; i < contacts.size(); ++i)
            contacts[i][c.flag] = false;
        state.store.put(c.collection, *c.partner);
        const Answer sent = send("POST", "/Mail/DirectSendMail", nullptr,
                                 {{"type_doc", c.typeDoc}, {"data_id", std::to_string(c.dataId)}});
        ASSERT_EQ(sent.status, 200) << sent.body.dump().substr(0, 300);
        // The newest entry belongs to this case, since each pass queues its own mail.
        const json to = state.store.all("MailOutbox").back()["content"]["to"];
        ASSERT_EQ(to.size(), 1u);
        EXPECT_EQ(to[0]["address"], "achats@exemple.fr");
    }
}

} // namespace
} // namespace zavo::server::testing
