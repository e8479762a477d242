#include "domains/domains.h"

namespace zavo::server {

// The folder's own company record, one per folder.
Domain companyDomain()
{
    CollectionSchema company;
    company.name = "CompanyInfo";
    company.fields = {"id",          "createDate",  "createUser",  "name",       "companyIdentifier",
                      "companyIdentifierType", "companyName", "commercialName", "address1", "address2",
                      "address3",    "zipcode",     "city",        "countryId",  "phone",
                      "email",       "site",        "vatApplianceId", "vatIntracom", "ape",
                      "capital",     "bank",        "bankCounter", "bankAccount", "bankKey",
                      "bankIban",    "bankDomiciliation1", "bankDomiciliation2", "bankBic", "legalNotice1",
                      "legalNotice2"};
    company.textFields = {"companyName", "commercialName", "city"};
    return Domain{"company", {company}, {}};
}

} // namespace zavo::server
