#pragma once

#include "models/common/zavo_list.h"
#include "models/tax/vat_rate.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Vat": the folder's dated VAT rates.
// Each operation sends one request and never throws.
class VatService
{
public:
    VatService() = delete;

    // POST /Vat/Rate/Search.
    static QFuture<ZavoResponseDTO<ZavoList<VatRate>>> getVATRates(const VatRateFilter &filter);
};

} // namespace zavo
