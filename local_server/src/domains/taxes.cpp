// The folder's taxes and customer tax profiles, as the settings screens read
// them: the excise module chooses its duties among the taxes and the company's
// own profile among the customer profiles.
#include "domains/domains.h"

namespace zavo::server {

namespace {

CollectionSchema taxSchema(const char *name, std::vector<std::string> fields)
{
    CollectionSchema schema;
    schema.name = name;
    schema.fields = {"id", "createDate", "createUser"};
    schema.fields.insert(schema.fields.end(), fields.begin(), fields.end());
    schema.textFields = {"code", "name"};
    return schema;
}

} // namespace

Domain taxesDomain()
{
    return Domain{"taxes",
                  {taxSchema("Tax", {"code", "name", "taxType", "rate", "actif"}),
                   taxSchema("TaxCustomerProfile",
                             {"code", "name", "actif", "included", "appliances"}),
                   taxSchema("TaxSupplierProfile",
                             {"code", "name", "actif", "included", "appliances"})},
                  {getAllRoute("/Tax/Tax/GetAll", "Tax"),
                   getAllRoute("/Tax/Profile/Customer/GetAll", "TaxCustomerProfile"),
                   getByIdRoute("/Tax/Profile/Customer/GetById", "TaxCustomerProfile", "profile_id"),
                   getByIdRoute("/Tax/Profile/Supplier/GetById", "TaxSupplierProfile", "profile_id")}};
}

} // namespace zavo::server
