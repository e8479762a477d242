#pragma once

#include "models/common/zavo_list.h"
#include "models/customer/customer.h"
#include "models/customer/customer_filter.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QString>

namespace zavo {

// REST client of the server resource "/Customer". Each operation sends one
// request and never throws: failures come back as error envelopes.
class CustomerService
{
public:
    CustomerService() = delete;

    static QFuture<ZavoResponseDTO<Customer>> getCustomerById(qint64 id);
    static QFuture<ZavoResponseDTO<Customer>> getCustomerByCode(const QString &code);
    static QFuture<ZavoResponseDTO<ZavoList<Customer>>> getCustomers(const CustomerFilter &filter);
    // A code or account still holding "<AUTO>" goes as null: the server assigns it.
    static QFuture<ZavoResponseDTO<Customer>> createCustomer(const CustomerCreate &create);
    static QFuture<ZavoResponseDTO<Customer>> updateCustomer(const CustomerUpdate &update);
    static QFuture<ZavoResponseDTO<bool>> deleteCustomer(qint64 id);
    // The identifiers among `ids` of the customers that have no e-mail recipient.
    static QFuture<ZavoResponseDTO<QList<qint64>>> getCustomersWithoutDestination(
        const QList<qint64> &ids);
};

} // namespace zavo
