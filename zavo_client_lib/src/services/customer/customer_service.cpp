/*
 * Maps each customer operation to one request and lets serviceCall turn the answer into the type
 * named in its template argument. Lookups by id or code are GETs, while the search and the
 * recipient check are POSTs because their input is a JSON body. Creation is the one operation that
 * alters its input before sending; the others forward what they were given.
 */
#include "services/customer/customer_service.h"

#include "helpers/service_call.h"
#include "models/common/auto_code.h"

namespace zavo {

namespace {
// Service name given to serviceCall with each method name.
constexpr const char *kCustomerService = "CustomerService";
} // namespace

QFuture<ZavoResponseDTO<Customer>> CustomerService::getCustomerById(qint64 id)
{
    return serviceCall<Customer>(kCustomerService,
                                 "getCustomerById",
                                 ServiceRequest::get("/Customer/GetById", {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<Customer>> CustomerService::getCustomerByCode(const QString &code)
{
    return serviceCall<Customer>(kCustomerService,
                                 "getCustomerByCode",
                                 ServiceRequest::get("/Customer/GetByCode", {{"code", code}}));
}

QFuture<ZavoResponseDTO<ZavoList<Customer>>> CustomerService::getCustomers(
    const CustomerFilter &filter)
{
    // A POST although it only reads: the filter object travels as the JSON body instead of as
    // query items.
    return serviceCall<ZavoList<Customer>>(kCustomerService,
                                           "getCustomers",
                                           ServiceRequest::post("/Customer/Search",
                                                                jsonBody(filter)));
}

QFuture<ZavoResponseDTO<Customer>> CustomerService::createCustomer(const CustomerCreate &create)
{
    // Works on a copy because the caller's object is const and keeps its placeholders. Three
    // fields go through autoCode::forSending: the code and both accounting accounts. A new field
    // that can hold the placeholder needs the same step, or the placeholder text itself would be
    // sent.
    CustomerCreate body = create;
    body.code = autoCode::forSending(body.code);
    body.accountingAccount = autoCode::forSending(body.accountingAccount);
    body.depositAccountingAccount = autoCode::forSending(body.depositAccountingAccount);
    return serviceCall<Customer>(kCustomerService,
                                 "createCustomer",
                                 ServiceRequest::post("/Customer/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<Customer>> CustomerService::updateCustomer(const CustomerUpdate &update)
{
    // Codes and accounts are sent as they stand in `update`, without the conversion createCustomer
    // applies.
    return serviceCall<Customer>(kCustomerService,
                                 "updateCustomer",
                                 ServiceRequest::put("/Customer/Update", jsonBody(update)));
}

QFuture<ZavoResponseDTO<bool>> CustomerService::deleteCustomer(qint64 id)
{
    // The id is sent twice, as the JSON body and as a query item.
    return serviceCall<bool>(kCustomerService,
                             "deleteCustomer",
                             ServiceRequest::del("/Customer/Delete",
                                                 jsonBody(id),
                                                 {{"id", queryValue(id)}}));
}

QFuture<ZavoResponseDTO<QList<qint64>>> CustomerService::getCustomersWithoutDestination(
    const QList<qint64> &ids)
{
    // An empty list is not short-circuited: the request is sent all the same.
    return serviceCall<QList<qint64>>(kCustomerService,
                                      "getCustomersWithoutDestination",
                                      ServiceRequest::post("/Customer/GetIdWithoutMailDestination",
                                                           jsonBody(ids)));
}

} // namespace zavo
