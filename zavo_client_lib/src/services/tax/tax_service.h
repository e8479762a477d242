#pragma once

#include "models/common/zavo_list.h"
#include "models/tax/tax_profile.h"
#include "models/tax/tax_tax.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Tax": the folder's taxes and tax
// profiles. Each operation sends one request and never throws.
class TaxService
{
public:
    TaxService() = delete;

    // GET /Tax/Tax/GetAll: every tax, active or not.
    static QFuture<ZavoResponseDTO<ZavoList<TaxTax>>> getTaxes();
    // GET /Tax/Profile/Customer/GetAll: every customer tax profile.
    static QFuture<ZavoResponseDTO<ZavoList<TaxCustomerProfile>>> getCustomerProfiles();
    // GET /Tax/Profile/Customer/GetById: one customer tax profile.
    static QFuture<ZavoResponseDTO<TaxCustomerProfile>> getCustomerProfileById(qint64 profileId);
    // GET /Tax/Profile/Supplier/GetById: one supplier tax profile.
    static QFuture<ZavoResponseDTO<TaxSupplierProfile>> getSupplierProfileById(qint64 profileId);
};

} // namespace zavo
