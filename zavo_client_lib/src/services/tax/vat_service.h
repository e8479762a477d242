#pragma once

#include "models/common/zavo_list.h"
#include "models/tax/vat_appliance.h"
#include "models/tax/vat_rate.h"
#include "models/tax/vat_third_party_appliance.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Vat": the folder's dated VAT rates and
// its third-party and product VAT regimes. Each operation sends one request
// and never throws; a delete sends the id in the query and as the body.
class VatService
{
public:
    VatService() = delete;

    // POST /Vat/Rate/Search.
    static QFuture<ZavoResponseDTO<ZavoList<VatRate>>> getVATRates(const VatRateFilter &filter);
    static QFuture<ZavoResponseDTO<VatRate>> createRate(const VatRateCreate &body);
    static QFuture<ZavoResponseDTO<VatRate>> updateRate(const VatRateUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteRate(qint64 rateId);

    static QFuture<ZavoResponseDTO<ZavoList<VatThirdPartyAppliance>>> getVATThirdPartyAppliances();
    static QFuture<ZavoResponseDTO<VatThirdPartyAppliance>> createThirdPartyAppliance(
        const VatThirdPartyApplianceCreate &body);
    static QFuture<ZavoResponseDTO<VatThirdPartyAppliance>> updateThirdPartyAppliance(
        const VatThirdPartyApplianceUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteThirdPartyAppliance(qint64 applianceId);

    static QFuture<ZavoResponseDTO<ZavoList<VatProductAppliance>>> getVATProductAppliances();
    static QFuture<ZavoResponseDTO<VatProductAppliance>> createProductAppliance(
        const VatProductApplianceCreate &body);
    static QFuture<ZavoResponseDTO<VatProductAppliance>> updateProductAppliance(
        const VatProductApplianceUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteProductAppliance(qint64 applianceId);
};

} // namespace zavo
