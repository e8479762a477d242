// The supplier service and its attribute models against the local server.
#include "integration_fixture.h"
#include "models/common/sub_list_action.h"
#include "models/json/json_fwd.h"
#include "services/supplier/supplier_service.h"

#include <set>

namespace zavo::testing {
namespace {

// Calls the supplier service directly, without any page, and checks what the local server stores
// by reading it back. The tests go from reading and decoding, through a supplier created, updated
// and deleted, to an attribute model whose values are saved with a supplier. They work on records
// of one server folder, so the supplier and the model made here are deleted at the end of their
// tests.
class SupplierServicesTest : public SignedInServerTest
{
protected:
    // A failed read is recorded and yields a default Supplier, so the caller keeps running and its
    // own comparisons fail instead of an empty optional being dereferenced.
    static Supplier mustRead(const QString &code)
    {
        const auto read = awaited(SupplierService::getSupplierByCode(code));
        EXPECT_TRUE(read.response) << read.getErrorMessage().toStdString();
        return read.response.value_or(Supplier{});
    }

    // Collects the names of one level only; nested objects need a call of their own, as the
    // contacts and addresses get below. The set makes the order of the keys irrelevant.
    static std::set<std::string> keysOf(const json &object)
    {
        std::set<std::string> keys;
        for (const auto &[key, value] : object.items())
            keys.insert(key);
        return keys;
    }
};

TEST_F(SupplierServicesTest, EveryDemoSupplierDecodesAndEqualsItsClone)
{
    // Sorting by code gives the page a fixed order, and SCOPED_TRACE then names the supplier at
    // fault in the loop.
    SupplierFilter filter;
    filter.page = 1;
    filter.take = 13;
    filter.sortBy = SortBy{{"code", "ASC"}};
    const auto page = awaited(SupplierService::getSuppliers(filter));
    ASSERT_TRUE(page.response) << page.getErrorMessage().toStdString();
    ASSERT_GE(page.response->dataList.size(), 10);
    for (const Supplier &s : page.response->dataList) {
        SCOPED_TRACE(s.code.toStdString());
        EXPECT_EQ(s.clone(), s);
        ASSERT_NE(s.mainContact(), nullptr);
        ASSERT_NE(s.receptionAddress(), nullptr);
        EXPECT_TRUE(s.family);
    }

    const auto byId = awaited(SupplierService::getSupplierById(1));
    ASSERT_TRUE(byId.response) << byId.getErrorMessage().toStdString();
    EXPECT_EQ(byId.response->code, "F0001");
    // This walks to the third attribute of the first model on supplier 1 and dereferences each
    // optional on the way, so it depends on the demo folder keeping that attribute in that place.
    const SupplierAttributeValue &mark = *byId.response->supplierAttributeModels->at(0)
                                              .supplierAttributes->at(2)
                                              .supplierAttributeValue;
    EXPECT_EQ(mark.valueDecimal, 17.5);

    // The raw answer bypasses the model classes. Comparing its keys with those of a decoded and
    // re-encoded supplier shows a field the model drops as well as one it invents; the values are
    // not compared here.
    const HttpAnswer raw = finished(ApiHelpers::get(url("/Supplier/GetByCode?code=F0003")));
    const json sent = json::parse(raw.body.toStdString())["response"];
    // The encoded record is dumped and parsed again so that both sides are JSON read from text.
    const json written = json::parse(zavo::json::encode(mustRead("F0003")).dump());
    EXPECT_EQ(keysOf(written), keysOf(sent));
    EXPECT_EQ(keysOf(written["contacts"][0]), keysOf(sent["contacts"][0]));
    EXPECT_EQ(keysOf(written["addresses"][0]), keysOf(sent["addresses"][0]));

    SupplierFilter fishing;
    fishing.family = QList<QString>{"FISHING"};
    // The total counts the matches of the filter, not the rows of one page. Exactly nine is
    // expected, so a supplier left behind in this family would break the check; the next test also
    // creates one there and deletes it.
    EXPECT_EQ(awaited(SupplierService::getSuppliers(fishing)).response->totalListCount, 9);
}

TEST_F(SupplierServicesTest, CreationWithAutoCodesThenOneUpdateOfContactsAndAddresses)
{
    SupplierCreate wizard = SupplierCreate::create();
    // The marker takes the place of a real code in three fields. The checks after the creation
    // show what comes back instead: a code that begins with F and an account built from it.
    wizard.code = QStringLiteral("<AUTO>");
    wizard.accountingAccount = QStringLiteral("<AUTO>");
    wizard.depositAccountingAccount = QStringLiteral("<AUTO>");
    wizard.vatApplianceId = 83;
    wizard.companyName = "Pêcheries Bretonnes";
    wizard.address1 = "Port de pêche";
    wizard.zipcode = "29900";
    wizard.city = "Concarneau";
    wizard.countryId = 1;
    wizard.familyId = 30;
    wizard.contact.firstname = "Yann";
    wizard.contact.lastname = "Le Gall";
    wizard.contact.phone = "0298000000";
    const auto created = awaited(SupplierService::createSupplier(wizard.forCreation()));
    ASSERT_TRUE(created.response) << created.getErrorMessage().toStdString();
    Supplier s = *created.response;
    EXPECT_TRUE(s.code.startsWith("F"));
    // The account is the prefix 401 followed by the new code, so a supplier coded F0018 would have
    // 401F0018.
    EXPECT_EQ(s.accountingAccount, "401" + s.code);
    // The wizard holds its address and its contact as single sets of fields; the stored supplier
    // has them as lists with one item each.
    ASSERT_EQ(s.contacts->size(), 1);
    ASSERT_EQ(s.addresses->size(), 1);
    EXPECT_TRUE(s.receptionAddress());
    EXPECT_EQ(s.family->code, "FISHING");

    // Add a second address and contact, then in one update: edit the new
    // contact, add a third address and delete the second one.
    subList::add(*s.addresses,
                 SupplierAddress{0,
                                 {},
                                 {},
                                 {},
                                 {},
                                 false,
                                 36,
                                 "Entrepôt",
                                 "ZI du Moros",
                                 "",
                                 "",
                                 "29900",
                                 "Concarneau",
                                 1,
                                 "Quai 2",
                                 {},
                                 {}});
    SupplierContact second = SupplierContact::create();
    second.firstname = "Anne";
    second.lastname = "Kervella";
    subList::add(*s.contacts, second);
    // The new address and the new contact travel in the same update as the unchanged first ones,
    // and the answer must hold two of each.
    const auto first = awaited(SupplierService::updateSupplier(SupplierUpdate::fromSupplier(s)));
    ASSERT_TRUE(first.response) << first.getErrorMessage().toStdString();
    Supplier stored = *first.response;
    ASSERT_EQ(stored.addresses->size(), 2);
    ASSERT_EQ(stored.contacts->size(), 2);
    EXPECT_EQ(stored.clone(), stored);
    // The id is kept before the address is removed, to tell later whether its place was taken by a
    // new record.
    const qint64 warehouse = stored.addresses->at(1).id;

    (*stored.contacts)[1].email = "anne@pecheries.fr";
    (*stored.contacts)[1].emailInvoice = true;
    // Assigning the fields calls nothing on the list, so the item is marked as changed by hand
    // after the edit and before the update is built.
    subList::markChanged((*stored.contacts)[1]);
    // Index 1 is the warehouse. The addresses go from main and "Entrepôt" to main and "Criée", so
    // the count stays at two and the names and ids must tell the difference.
    subList::remove(*stored.addresses, 1);
    SupplierAddress quay = SupplierAddress::create();
    quay.mainAddress = false;
    quay.name = "Criée";
    subList::add(*stored.addresses, quay);
    const auto second_ = awaited(
        SupplierService::updateSupplier(SupplierUpdate::fromSupplier(stored)));
    ASSERT_TRUE(second_.response) << second_.getErrorMessage().toStdString();
    // The supplier is read afresh by its code, so the update's answer is checked against what is
    // really stored.
    const Supplier after = mustRead(s.code);
    EXPECT_EQ(after, *second_.response);
    ASSERT_EQ(after.addresses->size(), 2);
    EXPECT_EQ(after.addresses->at(0).id, s.addresses->at(0).id);
    EXPECT_EQ(after.addresses->at(1).name, "Criée");
    // A different id shows that the quay is a record of its own and not the warehouse renamed.
    EXPECT_NE(after.addresses->at(1).id, warehouse);
    ASSERT_EQ(after.contacts->size(), 2);
    EXPECT_EQ(after.contacts->at(1).email, "anne@pecheries.fr");
    EXPECT_TRUE(after.contacts->at(1).emailInvoice);
    EXPECT_EQ(after.code, s.code);

    // Comparing the optional with true fails for an answer of false and for a missing answer
    // alike.
    EXPECT_EQ(awaited(SupplierService::deleteSupplier(after.id)).response, true);
    EXPECT_FALSE(awaited(SupplierService::getSupplierById(after.id)).response);
}

TEST_F(SupplierServicesTest, AttributeModelsAreEditedAndTheirValuesSavedWithTheSupplier)
{
    SupplierAttributeModelCreate create = SupplierAttributeModelCreate::create();
    create.code = "TRANSPORT";
    create.name = "Transport";
    const auto made = awaited(SupplierService::createSupplierAttributeModel(create));
    ASSERT_TRUE(made.response) << made.getErrorMessage().toStdString();
    SupplierAttributeModel model = *made.response;

    // Adding two attributes, as the detail page does: the whole list goes, then the model is read again.
    model.supplierAttributes = model.supplierAttributes.value_or(QList<SupplierAttribute>{});
    // The order of this list matters further down: index 0 is the number attribute and index 1 the
    // checkbox.
    for (const auto &[title, type] :
         {std::pair{"Délai", SupplierAttributeTypeEnum::number},
          std::pair{"Frigorifique", SupplierAttributeTypeEnum::checkbox}}) {
        SupplierAttribute attribute = SupplierAttribute::create();
        attribute.title = title;
        attribute.type = supplierAttributeTypeCode(type);
        attribute.supplierAttributeValue = SupplierAttributeValue::create();
        model.supplierAttributes->append(attribute);
    }
    ASSERT_TRUE(awaited(SupplierService::updateSupplierAttributeModel(
                            SupplierAttributeModelUpdate::fromModel(model)))
                    .response);
    // The model is read again because the attributes' ids are needed below to tie values to them.
    const auto reread = awaited(SupplierService::getSupplierAttributeModel(model.id));
    ASSERT_TRUE(reread.response) << reread.getErrorMessage().toStdString();
    ASSERT_EQ(reread.response->supplierAttributes->size(), 2);
    EXPECT_FALSE(reread.response->supplierAttributes->at(0).code.isEmpty());

    // Attached to a supplier with its values, saved with the supplier.
    Supplier s = mustRead("F0002");
    SupplierAttributeModel attached = *reread.response;
    // A value carries both ids, that of its attribute and that of the supplier. The loop works on
    // a copy of the model, so the model read from the server keeps its own attributes.
    for (SupplierAttribute &attribute : *attached.supplierAttributes) {
        SupplierAttributeValue value = SupplierAttributeValue::create();
        value.supplierAttributeId = attribute.id;
        value.supplierId = s.id;
        attribute.supplierAttributeValue = value;
    }
    (*attached.supplierAttributes)[0].supplierAttributeValue->valueDecimal = 2.0;
    (*attached.supplierAttributes)[1].supplierAttributeValue->valueBool = true;
    // The assignment replaces the supplier's whole list of models, which is why the values are
    // found at index 0 after the read.
    s.supplierAttributeModels = QList<SupplierAttributeModel>{attached};
    ASSERT_TRUE(awaited(SupplierService::updateSupplier(SupplierUpdate::fromSupplier(s))).response);
    const Supplier withValues = mustRead("F0002");
    ASSERT_TRUE(withValues.supplierAttributeModels);
    const auto &values = *withValues.supplierAttributeModels->at(0).supplierAttributes;
    EXPECT_EQ(values[0].supplierAttributeValue->valueDecimal, 2.0);
    EXPECT_EQ(values[1].supplierAttributeValue->valueBool, true);
    EXPECT_GT(values[0].supplierAttributeValue->id, 0);
    // The whole supplier read back is compared with the local one that was sent, beyond the two
    // values checked above.
    EXPECT_EQ(withValues, s);

    // Renaming keeps the attributes; removing one sends what is left.
    SupplierAttributeModelUpdate rename = SupplierAttributeModelUpdate::create();
    // The update sets just the id and the name. Two attributes are still there afterwards, so a
    // list left unset is not taken for an empty one.
    rename.supplierAttributeModelId = model.id;
    rename.name = "Logistique";
    ASSERT_TRUE(awaited(SupplierService::updateSupplierAttributeModel(rename)).response);
    SupplierAttributeModel shorter
        = *awaited(SupplierService::getSupplierAttributeModel(model.id)).response;
    EXPECT_EQ(shorter.name, "Logistique");
    ASSERT_EQ(shorter.supplierAttributes->size(), 2);
    // A plain removal from the list is enough here, without the marks used for contacts and
    // addresses, since the update carries the attributes that remain: two become one.
    shorter.supplierAttributes->removeAt(0);
    ASSERT_TRUE(awaited(SupplierService::updateSupplierAttributeModel(
                            SupplierAttributeModelUpdate::fromModel(shorter)))
                    .response);
    EXPECT_EQ(awaited(SupplierService::getSupplierAttributeModel(model.id))
                  .response->supplierAttributes->size(),
              1);

    SupplierAttributeFilter filter;
    filter.page = 1;
    filter.take = 10;
    const auto list = awaited(SupplierService::getSupplierAttributeModels(filter));
    ASSERT_TRUE(list.response) << list.getErrorMessage().toStdString();
    // A lower bound leaves room for models added by other tests beside the folder's two and the
    // one made here.
    EXPECT_GE(list.response->totalListCount, 3);
    // F0002 was last saved with this model attached, and the deletion must still be answered with
    // true.
    EXPECT_EQ(awaited(SupplierService::deleteSupplierAttributeModel(model.id)).response, true);
    EXPECT_FALSE(awaited(SupplierService::getSupplierAttributeModel(model.id)).response);
}

} // namespace
} // namespace zavo::testing
