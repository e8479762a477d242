// A supply note mailed directly goes to the supplier's contacts that take
// delivery notes, with the note attached; a supplier without one is refused
// and nothing is queued.
#include "server_fixture.h"

namespace zavo::server::testing {
namespace {

class SupplyNoteMailTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    json receivedDocument()
    {
        for (const json &header : engine.state().store.all("Arrival"))
            if (header["status"] == "C")
                return header;
        ADD_FAILURE() << "no received purchase document";
        return json();
    }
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
    json supplier = *engine.state().store.find("Supplier", header["supplierId"].get<long long>());
    std::vector<std::string> expected;
    for (const json &contact : supplier["contacts"])
        if (contact.value("emailDeliveryNote", false))
            expected.push_back(contact["email"].get<std::string>());
    ASSERT_FALSE(expected.empty());

    const long long queued = engine.state().store.count("MailOutbox");
    const Answer sent = mail(id);
    ASSERT_EQ(sent.status, 200) << sent.body.dump();
    json last;
    for (const auto &entry : engine.state().store.all("MailOutbox"))
        last = entry;
    std::vector<std::string> to;
    for (const json &address : last["content"]["to"])
        to.push_back(address["address"].get<std::string>());
    EXPECT_EQ(to, expected);
    EXPECT_EQ(last["content"]["attachments"].size(), 1u);

    for (json &contact : supplier["contacts"])
        contact["emailDeliveryNote"] = false;
    engine.state().store.put("Supplier", supplier);
    EXPECT_EQ(mail(id).cause(), "MAIL_NO_RECIPIENT");
    EXPECT_EQ(mail(999999).status, 404);
    EXPECT_EQ(engine.state().store.count("MailOutbox"), queued + 1);
}

} // namespace
} // namespace zavo::server::testing
