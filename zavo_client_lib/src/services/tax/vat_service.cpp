/*
 * Turns each VAT operation into one HTTP request and passes it to serviceCall() with the service
 * and operation names. Creations, updates, deletions and the rate search go through three small
 * local helpers, which fix the verb and the body encoding, while the two appliance lists call
 * serviceCall() directly because they are plain GETs. The methods share no mutable state and need
 * no set order among themselves.
 */
#include "services/tax/vat_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

constexpr const char *kVatService = "VatService";

// R comes first because it appears only in the return type and cannot be deduced, while Body is
// deduced from the argument. A call therefore names just the answer, as in vatPost<VatRate>(...);
// with the two swapped, each call would have to spell out both.
template<class R, class Body>
QFuture<ZavoResponseDTO<R>> vatPost(const char *operation, const char *path, const Body &body)
{
    return serviceCall<R>(kVatService, operation, ServiceRequest::post(path, jsonBody(body)));
}

// Same pattern as vatPost() with the PUT verb; the record to change is identified by the body
// alone, since no query is added.
template<class R, class Body>
QFuture<ZavoResponseDTO<R>> vatPut(const char *operation, const char *path, const Body &body)
{
    return serviceCall<R>(kVatService, operation, ServiceRequest::put(path, jsonBody(body)));
}

// Not a template, as each VAT delete answers with a bool. For id 42, deleteRate() ends up here and
// sends DELETE "/Vat/Rate/Delete" with the query id=42 and 42 again as the body.
QFuture<ZavoResponseDTO<bool>> vatDelete(const char *operation, const char *path, qint64 id)
{
    return serviceCall<bool>(kVatService,
                             operation,
                             ServiceRequest::del(path, jsonBody(id), {{"id", queryValue(id)}}));
}

} // namespace

// A read sent as POST, because the filter travels as a JSON body. It changes the verb only: the
// answer is still a list, not a new record.
QFuture<ZavoResponseDTO<ZavoList<VatRate>>> VatService::getVATRates(const VatRateFilter &filter)
{
    return vatPost<ZavoList<VatRate>>("getVATRates", "/Vat/Rate/Search", filter);
}

QFuture<ZavoResponseDTO<VatRate>> VatService::createRate(const VatRateCreate &body)
{
    return vatPost<VatRate>("createRate", "/Vat/Rate/New", body);
}

QFuture<ZavoResponseDTO<VatRate>> VatService::updateRate(const VatRateUpdate &body)
{
    return vatPut<VatRate>("updateRate", "/Vat/Rate/Update", body);
}

QFuture<ZavoResponseDTO<bool>> VatService::deleteRate(qint64 rateId)
{
    return vatDelete("deleteRate", "/Vat/Rate/Delete", rateId);
}

// Takes no filter and sends neither query nor body, so narrowing the list is up to the caller.
QFuture<ZavoResponseDTO<ZavoList<VatThirdPartyAppliance>>> VatService::getVATThirdPartyAppliances()
{
    return serviceCall<ZavoList<VatThirdPartyAppliance>>(kVatService,
                                                         "getVATThirdPartyAppliances",
                                                         ServiceRequest::get(
                                                             "/Vat/Appliance/ThirdParty/GetAll"));
}

QFuture<ZavoResponseDTO<VatThirdPartyAppliance>> VatService::createThirdPartyAppliance(
    const VatThirdPartyApplianceCreate &body)
{
    return vatPost<VatThirdPartyAppliance>("createThirdPartyAppliance",
                                           "/Vat/Appliance/ThirdParty/New",
                                           body);
}

QFuture<ZavoResponseDTO<VatThirdPartyAppliance>> VatService::updateThirdPartyAppliance(
    const VatThirdPartyApplianceUpdate &body)
{
    return vatPut<VatThirdPartyAppliance>("updateThirdPartyAppliance",
                                          "/Vat/Appliance/ThirdParty/Update",
                                          body);
}

// Expects the identifier of the appliance; deleteProductAppliance() has the same signature on
// another path, so an identifier passed to the wrong one still compiles.
QFuture<ZavoResponseDTO<bool>> VatService::deleteThirdPartyAppliance(qint64 applianceId)
{
    return vatDelete("deleteThirdPartyAppliance", "/Vat/Appliance/ThirdParty/Delete", applianceId);
}

QFuture<ZavoResponseDTO<ZavoList<VatProductAppliance>>> VatService::getVATProductAppliances()
{
    return serviceCall<ZavoList<VatProductAppliance>>(kVatService,
                                                      "getVATProductAppliances",
                                                      ServiceRequest::get(
                                                          "/Vat/Appliance/Product/GetAll"));
}

QFuture<ZavoResponseDTO<VatProductAppliance>> VatService::createProductAppliance(
    const VatProductApplianceCreate &body)
{
    return vatPost<VatProductAppliance>("createProductAppliance",
                                        "/Vat/Appliance/Product/New",
                                        body);
}

QFuture<ZavoResponseDTO<VatProductAppliance>> VatService::updateProductAppliance(
    const VatProductApplianceUpdate &body)
{
    return vatPut<VatProductAppliance>("updateProductAppliance",
                                       "/Vat/Appliance/Product/Update",
                                       body);
}

QFuture<ZavoResponseDTO<bool>> VatService::deleteProductAppliance(qint64 applianceId)
{
    return vatDelete("deleteProductAppliance", "/Vat/Appliance/Product/Delete", applianceId);
}

} // namespace zavo
