/*
 * Covers the tax settings: taxes, units, rates, the appliances that tie a tax to third parties or
 * products, and the profiles of customers, suppliers and products. Each method fills a
 * ServiceRequest and passes it to serviceCall with the payload type to expect; deletions go
 * through the shared helper taxServiceDelete instead. Appliances and profiles come in parallel
 * families that take the same input types, so the path and the result type are what tell them
 * apart. No state is kept, and no order of calls is imposed here.
 */
#include "services/tax/tax_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
// Used by the direct calls and by taxServiceDelete, so deletions carry the same service name as
// the rest.
constexpr const char *kTaxService = "TaxService";

// The deletes name the record twice: in the query and as the whole body.
template<class R>
QFuture<ZavoResponseDTO<R>> taxServiceDelete(const char *method, const char *path, qint64 id)
{
    // R appears only in the return type and can't be deduced, so callers have to write it out, as
    // in taxServiceDelete<bool>. With id 5 the body is the single byte 5 and the query holds id
    // with the same value. The method name is passed on as a bare pointer; callers hand in
    // literals, which stay valid for the whole run. fromLatin1 is enough because the paths are
    // plain ASCII.
    return serviceCall<R>(kTaxService,
                          method,
                          ServiceRequest::del(QString::fromLatin1(path),
                                              QByteArray::number(id),
                                              {{"id", queryValue(id)}}));
}
} // namespace

QFuture<ZavoResponseDTO<ZavoList<TaxTax>>> TaxService::getTaxes()
{
    // The doubled segment in /Tax/Tax is intended: the first names the resource, the second the
    // kind of record, next to Unit, Rate, Appliance and Profile.
    return serviceCall<ZavoList<TaxTax>>(kTaxService,
                                         "getTaxes",
                                         ServiceRequest::get("/Tax/Tax/GetAll"));
}

QFuture<ZavoResponseDTO<TaxTax>> TaxService::createTax(const TaxTaxCreate &body)
{
    return serviceCall<TaxTax>(kTaxService,
                               "createTax",
                               ServiceRequest::post("/Tax/Tax/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<TaxTax>> TaxService::updateTax(const TaxTaxUpdate &body)
{
    // The record to change is identified only by the body, as neither the path nor the query holds
    // an id.
    return serviceCall<TaxTax>(kTaxService,
                               "updateTax",
                               ServiceRequest::put("/Tax/Tax/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<ZavoList<TaxUnit>>> TaxService::getUnits()
{
    // This endpoint ends in List, where the other unfiltered reads here end in GetAll; don't align
    // the names, since the path is what the server is asked for.
    return serviceCall<ZavoList<TaxUnit>>(kTaxService,
                                          "getUnits",
                                          ServiceRequest::get("/Tax/Unit/List"));
}

QFuture<ZavoResponseDTO<ZavoList<TaxRate>>> TaxService::getRates(const TaxRateFilter &filter)
{
    // Rates are searched with a filter sent as a POST body, unlike taxes and units, which are
    // fetched whole with GET.
    return serviceCall<ZavoList<TaxRate>>(kTaxService,
                                          "getRates",
                                          ServiceRequest::post("/Tax/Rate/Search",
                                                               jsonBody(filter)));
}

QFuture<ZavoResponseDTO<TaxRate>> TaxService::createRate(const TaxRateCreate &body)
{
    // The signature has no tax id of its own, so a link to a tax can only travel inside the body.
    return serviceCall<TaxRate>(kTaxService,
                                "createRate",
                                ServiceRequest::post("/Tax/Rate/New", jsonBody(body)));
}

QFuture<ZavoResponseDTO<TaxRate>> TaxService::updateRate(const TaxRateUpdate &body)
{
    return serviceCall<TaxRate>(kTaxService,
                                "updateRate",
                                ServiceRequest::put("/Tax/Rate/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> TaxService::deleteRate(qint64 id)
{
    // Takes the id of the rate, not that of its tax; the helper sends it in both the body and the
    // query.
    return taxServiceDelete<bool>("deleteRate", "/Tax/Rate/Delete", id);
}

QFuture<ZavoResponseDTO<ZavoList<TaxThirdPartyAppliance>>> TaxService::getThirdPartyAppliances(
    qint64 taxId)
{
    // The list is limited to one tax through the key tax_id. The id here is the tax's, while
    // deleteThirdPartyAppliance expects the id of an appliance.
    return serviceCall<ZavoList<TaxThirdPartyAppliance>>(
        kTaxService,
        "getThirdPartyAppliances",
        ServiceRequest::get("/Tax/Appliance/ThirdParty/GetAll", {{"tax_id", queryValue(taxId)}}));
}

QFuture<ZavoResponseDTO<TaxThirdPartyAppliance>> TaxService::createThirdPartyAppliance(
    const TaxApplianceCreate &body)
{
    // TaxApplianceCreate also serves createProductAppliance, so the compiler can't notice a body
    // sent to the wrong family. Only the ThirdParty segment of the path settles what the record
    // applies to.
    return serviceCall<TaxThirdPartyAppliance>(kTaxService,
                                               "createThirdPartyAppliance",
                                               ServiceRequest::post("/Tax/Appliance/ThirdParty/New",
                                                                    jsonBody(body)));
}

QFuture<ZavoResponseDTO<TaxThirdPartyAppliance>> TaxService::updateThirdPartyAppliance(
    const TaxApplianceUpdate &body)
{
    // TaxApplianceUpdate is shared with the product family too, so an id taken from a product
    // appliance would be sent here without complaint.
    return serviceCall<TaxThirdPartyAppliance>(
        kTaxService,
        "updateThirdPartyAppliance",
        ServiceRequest::put("/Tax/Appliance/ThirdParty/Update", jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> TaxService::deleteThirdPartyAppliance(qint64 id)
{
    // The path must name the same family as the appliance's origin, because the id alone does not
    // say which one it belongs to.
    return taxServiceDelete<bool>("deleteThirdPartyAppliance",
                                  "/Tax/Appliance/ThirdParty/Delete",
                                  id);
}

QFuture<ZavoResponseDTO<ZavoList<TaxProductAppliance>>> TaxService::getProductAppliances(qint64 taxId)
{
    // Mirrors getThirdPartyAppliances for products: same tax_id key, other path and payload type.
    // To see both kinds of appliance for a tax, a caller needs both calls.
    return serviceCall<ZavoList<TaxProductAppliance>>(
        kTaxService,
        "getProductAppliances",
        ServiceRequest::get("/Tax/Appliance/Product/GetAll", {{"tax_id", queryValue(taxId)}}));
}

QFuture<ZavoResponseDTO<TaxProductAppliance>> TaxService::createProductAppliance(
    const TaxApplianceCreate &body)
{
    // Takes the same body type as the third-party version, but the reply is read as a
    // TaxProductAppliance, so path and template argument have to be changed together.
    return serviceCall<TaxProductAppliance>(kTaxService,
                                            "createProductAppliance",
                                            ServiceRequest::post("/Tax/Appliance/Product/New",
                                                                 jsonBody(body)));
}

QFuture<ZavoResponseDTO<TaxProductAppliance>> TaxService::updateProductAppliance(
    const TaxApplianceUpdate &body)
{
    // The path segment Product has to match the TaxProductAppliance payload; mixing the families
    // here would still compile.
    return serviceCall<TaxProductAppliance>(kTaxService,
                                            "updateProductAppliance",
                                            ServiceRequest::put("/Tax/Appliance/Product/Update",
                                                                jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> TaxService::deleteProductAppliance(qint64 id)
{
    // The id is that of a product appliance, as returned by getProductAppliances, and not a
    // product id.
    return taxServiceDelete<bool>("deleteProductAppliance", "/Tax/Appliance/Product/Delete", id);
}

QFuture<ZavoResponseDTO<ZavoList<TaxCustomerProfile>>> TaxService::getCustomerProfiles()
{
    // Asks for the profiles with no query at all; use getCustomerProfileById when only one is
    // needed.
    return serviceCall<ZavoList<TaxCustomerProfile>>(kTaxService,
                                                     "getCustomerProfiles",
                                                     ServiceRequest::get(
                                                         "/Tax/Profile/Customer/GetAll"));
}

QFuture<ZavoResponseDTO<TaxCustomerProfile>> TaxService::getCustomerProfileById(qint64 profileId)
{
    // The lookup names its key profile_id, while deleteCustomerProfile sends the same kind of
    // value as id, so the two can't share one query.
    return serviceCall<TaxCustomerProfile>(kTaxService,
                                           "getCustomerProfileById",
                                           ServiceRequest::get("/Tax/Profile/Customer/GetById",
                                                               {{"profile_id",
                                                                 queryValue(profileId)}}));
}

QFuture<ZavoResponseDTO<TaxCustomerProfile>> TaxService::createCustomerProfile(
    const TaxProfileCreate &body)
{
    // TaxProfileCreate serves customer, supplier and product profiles alike. The path alone makes
    // this a customer profile, and the reply is then read as TaxCustomerProfile.
    return serviceCall<TaxCustomerProfile>(kTaxService,
                                           "createCustomerProfile",
                                           ServiceRequest::post("/Tax/Profile/Customer/New",
                                                                jsonBody(body)));
}

QFuture<ZavoResponseDTO<TaxCustomerProfile>> TaxService::updateCustomerProfile(
    const TaxProfileUpdate &body)
{
    // As with the create call, the body type does not reveal the family, so an update built for a
    // supplier profile would be accepted by the compiler.
    return serviceCall<TaxCustomerProfile>(kTaxService,
                                           "updateCustomerProfile",
                                           ServiceRequest::put("/Tax/Profile/Customer/Update",
                                                               jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> TaxService::deleteCustomerProfile(qint64 id)
{
    // Removes a profile, not a customer: the id has to come from a TaxCustomerProfile.
    return taxServiceDelete<bool>("deleteCustomerProfile", "/Tax/Profile/Customer/Delete", id);
}

QFuture<ZavoResponseDTO<ZavoList<TaxSupplierProfile>>> TaxService::getSupplierProfiles()
{
    // The supplier family repeats the customer one step by step, so a change to one of them
    // probably belongs in the other as well.
    return serviceCall<ZavoList<TaxSupplierProfile>>(kTaxService,
                                                     "getSupplierProfiles",
                                                     ServiceRequest::get(
                                                         "/Tax/Profile/Supplier/GetAll"));
}

QFuture<ZavoResponseDTO<TaxSupplierProfile>> TaxService::getSupplierProfileById(qint64 profileId)
{
    // Uses the key profile_id, just as the customer lookup does; only the Supplier segment and the
    // payload type differ.
    return serviceCall<TaxSupplierProfile>(kTaxService,
                                           "getSupplierProfileById",
                                           ServiceRequest::get("/Tax/Profile/Supplier/GetById",
                                                               {{"profile_id",
                                                                 queryValue(profileId)}}));
}

QFuture<ZavoResponseDTO<TaxSupplierProfile>> TaxService::createSupplierProfile(
    const TaxProfileCreate &body)
{
    // The Supplier segment decides the family, since the body has the same type as in
    // createCustomerProfile.
    return serviceCall<TaxSupplierProfile>(kTaxService,
                                           "createSupplierProfile",
                                           ServiceRequest::post("/Tax/Profile/Supplier/New",
                                                                jsonBody(body)));
}

QFuture<ZavoResponseDTO<TaxSupplierProfile>> TaxService::updateSupplierProfile(
    const TaxProfileUpdate &body)
{
    return serviceCall<TaxSupplierProfile>(kTaxService,
                                           "updateSupplierProfile",
                                           ServiceRequest::put("/Tax/Profile/Supplier/Update",
                                                               jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> TaxService::deleteSupplierProfile(qint64 id)
{
    // Sends a supplier profile's id through the helper; the same number under the Customer path
    // would address another kind of record.
    return taxServiceDelete<bool>("deleteSupplierProfile", "/Tax/Profile/Supplier/Delete", id);
}

QFuture<ZavoResponseDTO<ZavoList<TaxProductProfile>>> TaxService::getProductProfiles()
{
    // Product profiles are read as a whole list here, so a caller that wants a single one picks it
    // from the payload.
    return serviceCall<ZavoList<TaxProductProfile>>(kTaxService,
                                                    "getProductProfiles",
                                                    ServiceRequest::get(
                                                        "/Tax/Profile/Product/GetAll"));
}

QFuture<ZavoResponseDTO<TaxProductProfile>> TaxService::createProductProfile(
    const TaxProfileCreate &body)
{
    // Third user of TaxProfileCreate: path, payload type and operation name must all say product,
    // because the body can't.
    return serviceCall<TaxProductProfile>(kTaxService,
                                          "createProductProfile",
                                          ServiceRequest::post("/Tax/Profile/Product/New",
                                                               jsonBody(body)));
}

QFuture<ZavoResponseDTO<TaxProductProfile>> TaxService::updateProductProfile(
    const TaxProfileUpdate &body)
{
    // Sent as PUT with the profile's identity inside the body, like the customer and supplier
    // updates.
    return serviceCall<TaxProductProfile>(kTaxService,
                                          "updateProductProfile",
                                          ServiceRequest::put("/Tax/Profile/Product/Update",
                                                              jsonBody(body)));
}

QFuture<ZavoResponseDTO<bool>> TaxService::deleteProductProfile(qint64 id)
{
    // The id is that of the product profile; as in the other deletions, the outcome is the bool
    // inside the envelope.
    return taxServiceDelete<bool>("deleteProductProfile", "/Tax/Profile/Product/Delete", id);
}

} // namespace zavo
