#include "domains/domains.h"

namespace zavo::server {

// Customers as far as the user administration needs them: who represents
// each one. The customer pages extend this record.
Domain customersDomain()
{
    CollectionSchema customers;
    customers.name = "Customer";
    customers.fields = {"id", "createDate", "createUser", "code", "name", "representativeId"};
    customers.textFields = {"code", "name"};
    return Domain{"customers", {customers}, {}};
}

} // namespace zavo::server
