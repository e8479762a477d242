// The records kept inside customers, suppliers and products (contacts,
// addresses and their delivery days, supplier references, barcodes,
// translations, tags, deposit links) are stored only in the types their pages
// read: another type there would leave every page showing the record
// unreadable, for every user.
#include "server_fixture.h"

#include <functional>

namespace zavo::server::testing {
namespace {

// Both tests start from a record the server itself returned or from a minimal creation body, and
// change it in a few places, so a refusal can be put down to that change.
class SubRecordTypesTest : public EngineTest
{
protected:
    void SetUp() override { signInAdmin(); }

    // What the tests need to treat the three kinds of record alike: their routes, the name of the
    // id in an update and a body that creates one.
    struct Resource
    {
        const char *read;   // "/Customer/GetById"
        const char *update; // "/Customer/Update"
        const char *create; // "/Customer/New"
        // A read record calls its id "id", while an update expects it under this key, for example
        // "customerId".
        const char *idKey;  // what the update body names the record by
        json created;       // the smallest creation body
    };

    // The table is built once and shared, so the returned reference stays valid for the whole run.
    // An unknown name throws from at.
    static const Resource &resource(const std::string &name)
    {
        static const std::map<std::string, Resource> resources{
            {"customer",
             {"/Customer/GetById",
              "/Customer/Update",
              "/Customer/New",
              "customerId",
              {{"companyName", "Le Comptoir"}, {"vatApplianceId", 83}}}},
            {"supplier",
             {"/Supplier/GetByid",
              "/Supplier/Update",
              "/Supplier/New",
              "supplierId",
              {{"companyName", "Pêcheries Bretonnes"}, {"vatApplianceId", 83}}}},
            {"product",
             {"/Product/GetById",
              "/Product/Update",
              "/Product/New",
              "productId",
              {{"label1", "Bar de ligne"}, {"categoryId", 1}}}},
        };
        return resources.at(name);
    }

    // Reads record 1 afresh from the server on each call, so comparing two reads shows whether
    // anything was stored in between.
    json read(const Resource &of) { return ok("GET", of.read, nullptr, {{"id", "1"}}); }

    // The body a client makes of a read record, its first item of `list`
    // marked as changed.
    json updateBody(const Resource &of, const std::string &list)
    {
        json body = read(of);
        // The id moves from "id" to the key the update expects: a customer read with "id" 1 is
        // sent with "customerId" 1.
        body[of.idKey] = body["id"];
        body.erase("id");
        body["updateOrders"] = false;
        // Just the first item is marked; a test that changes another list must set that action
        // itself. Looking up a list the record lacks adds it to the body as null, which the checks
        // here then pass over.
        if (body[list].is_array() && !body[list].empty())
            body[list][0]["action"] = "UPDATE";
        return body;
    }
};

// Each case makes one wrong change and sends it, expecting status 400 and a message that names the
// place. The three records are read again once all cases have run.
TEST_F(SubRecordTypesTest, AnItemFieldOfAnotherTypeIsRefusedAndTheRecordStaysAsItWas)
{
    using Change = std::function<void(json &)>;
    // Builds a change that sets one field of the list's first item. Key and value are captured by
    // copy because the change is called long after this helper has returned. Record 1 must have an
    // item in that list, or the change would make up an incomplete one.
    auto first = [](const char *key, json value) -> Change {
        return [key, value](json &list) { list[0][key] = value; };
    };
    // Replaces the entire list, which suits creation bodies, where the list does not exist yet.
    auto whole = [](json value) -> Change { return [value](json &list) { list = value; }; };
    const struct
    {
        const char *what;
        const char *record;
        // True sends record 1 back through the update route; false sends the minimal creation body
        // to the creation route.
        bool update;
        const char *list;
        // Receives the list itself, not the whole body.
        Change change;
        // Text that must occur somewhere in the answer. It leads from the list to the field, as in
        // "addresses: deliveryDays: day needs a whole number".
        const char *refused;
    } cases[] = {
        {"a contact's first name as a number",
         "customer",
         true,
         "contacts",
         first("firstname", 5),
         "contacts: firstname needs a text"},
        {"a contact's invoice mailing as 1",
         "customer",
         true,
         "contacts",
         first("emailInvoice", 1),
         "contacts: emailInvoice needs true or false"},
        {"a new customer's contacts as one object",
         "customer",
         false,
         "contacts",
         whole({{"firstname", "Paul"}}),
         "contacts needs a list"},
        {"an address's postcode as a number",
         "customer",
         true,
         "addresses",
         first("zipcode", 69001),
         "addresses: zipcode needs a text"},
        {"a delivery day's weekday as a text",
         "customer",
         true,
         "addresses",
         [](json &list) { list[0]["deliveryDays"][0]["day"] = "1"; },
         "addresses: deliveryDays: day needs a whole number"},
        {"a delivery round named by its code",
         "customer",
         true,
         "addresses",
         first("deliveryRoundId", "R1"),
         "addresses: deliveryRoundId needs a whole number"},
        {"a supplier's main contact as a text",
         "supplier",
         true,
         "contacts",
         first("mainContact", "true"),
         "contacts: mainContact needs true or false"},
        {"a new supplier's address as a number",
         "supplier",
         false,
         "addresses",
         whole(json::array({5})),
         "addresses: every item must be an object"},
        {"a pick-up instruction as a list",
         "supplier",
         true,
         "addresses",
         first("pickUpInstructions", {"A"}),
         "addresses: pickUpInstructions needs a text"},
        {"a supplier reference's price as a text",
         "product",
         true,
         "productSupplierReferences",
         first("buyTariff", "10.73"),
         "productSupplierReferences: buyTariff needs a number"},
        {"a supplier reference's lead time as a fraction",
         "product",
         true,
         "productSupplierReferences",
         first("deliveryTime", 1.5),
         "productSupplierReferences: deliveryTime needs a whole number"},
        {"a barcode sent as a number",
         "product",
         true,
         "productBarcodes",
         first("identifier", 3760123450010),
         "productBarcodes: identifier needs a text"},
        {"a translation's language as a text",
         "product",
         true,
         "productTrads",
         first("langIdentifier", "2"),
         "productTrads: langIdentifier needs a whole number"},
        {"a deposit link's quantity as a text",
         "product",
         true,
         "depositProductLinks",
         first("quantity", "1"),
         "depositProductLinks: quantity needs a number"},
        {"an attribute's margin as a text",
         "customer",
         true,
         "customerAttributeModels",
         [](json &models) {
             // The value sits three levels below the list. The expected text starts at the inner
             // record, which is enough because it is searched for inside the answer and may follow
             // a longer path.
             models[0]["customerAttributes"][0]["customerAttributeValue"]["valueDecimal"] = "12.5";
         },
         "customerAttributeValue: valueDecimal needs a number"},
        {"a required attribute sent as 1",
         "supplier",
         true,
         "supplierAttributeModels",
         [](json &models) { models[0]["supplierAttributes"][0]["required"] = 1; },
         "supplierAttributes: required needs true or false"},
        {"an attribute's value as a list",
         "product",
         true,
         "productAttributeModels",
         [](json &models) {
             // Here the nested record itself has the wrong type, so the message names the field
             // that holds it rather than one inside it.
             models[0]["productAttributes"][0]["productAttributeValue"] = json::array({true});
         },
         "productAttributes: productAttributeValue needs a record"},
        {"a new product's tags as one object",
         "product",
         false,
         "productTags",
         whole({{"code", "BIO"}}),
         "productTags needs a list"},
        {"a new product's tag code as a number",
         "product",
         false,
         "productTags",
         whole(json::array({{{"code", 7}}})),
         "productTags: code needs a text"},
    };
    // Taken before the first case, so that a write by any of them shows in the final comparison.
    const json before{{"customer", read(resource("customer"))},
                      {"supplier", read(resource("supplier"))},
                      {"product", read(resource("product"))}};
    for (const auto &[what, record, update, list, change, refused] : cases) {
        const Resource &of = resource(record);
        json body = update ? updateBody(of, list) : of.created;
        // In a creation body this lookup adds the missing list as null, and the change then fills
        // it.
        change(body[list]);
        const Answer answer = send(update ? "PUT" : "POST", update ? of.update : of.create, body);
        EXPECT_EQ(answer.status, 400) << what;
        // The whole answer is searched, so the check does not depend on which field carries the
        // message.
        EXPECT_NE(answer.body.dump().find(refused), std::string::npos)
            << what << ": " << answer.body["error"].dump();
    }
    // A refused update must not have stored the valid part of its body either. A difference here
    // names the record but not the case that caused it.
    for (const char *record : {"customer", "supplier", "product"})
        EXPECT_EQ(read(resource(record)), before[record]) << record;
}

// The counterpart of the refusals: the type checks must let through what the server itself hands
// out, as well as nulls and whole numbers where these are valid.
TEST_F(SubRecordTypesTest, ItemsOfTheirOwnTypesAndReadRecordsSavedBackAreStored)
{
    for (const char *record : {"customer", "supplier", "product"}) {
        const Resource &of = resource(record);
        // Apart from the renamed id, updateOrders and the mark on a first contact, the body is
        // what was read, so a failure means the server refuses its own data.
        const Answer same = send("PUT", of.update, updateBody(of, "contacts"));
        EXPECT_EQ(same.status, 200) << record << ": " << same.body.dump();
    }
    const Resource &customer = resource("customer");
    json body = updateBody(customer, "contacts");
    body["contacts"][0]["firstname"] = "Paul";
    body["contacts"][0]["emailInvoice"] = true;
    // Null is accepted for a text field: the update must still answer 200.
    body["contacts"][0]["job"] = nullptr;
    // updateBody marked the first contact alone, so the address needs its own action for the
    // change below it.
    body["addresses"][0]["action"] = "UPDATE";
    // Zero is a valid weekday and must not be taken for a missing one.
    body["addresses"][0]["deliveryDays"][0]["day"] = 0;
    ASSERT_EQ(send("PUT", customer.update, body).status, 200);
    const json saved = read(customer);
    EXPECT_EQ(saved["contacts"][0]["firstname"], "Paul");
    EXPECT_EQ(saved["contacts"][0]["emailInvoice"], true);

    const Resource &product = resource("product");
    json withTag = updateBody(product, "productSupplierReferences");
    // A whole number is accepted where the price needs a number; the refused case sent the text
    // "10.73" in the same field.
    withTag["productSupplierReferences"][0]["buyTariff"] = 11;
    // A tag with id 0 and a null name must pass, while a number as its code is refused in the
    // other test.
    withTag["productTags"] = json::array({{{"id", 0}, {"code", "BIO"}, {"name", nullptr}}});
    const Answer tagged = send("PUT", product.update, withTag);
    ASSERT_EQ(tagged.status, 200) << tagged.body.dump();
    EXPECT_EQ(read(product)["productSupplierReferences"][0]["buyTariff"], 11);
}

} // namespace
} // namespace zavo::server::testing
