/*
 * Declares static calls that hand back a QFuture, so a caller gets its answer later, wrapped in a
 * ZavoResponseDTO. The shapes are regular: a create takes a "...Create" body, an update takes a
 * "...Update" body, both answer with the record, and a delete takes a bare identifier and answers
 * with a bool. The two kinds of appliance share their request types, and so do the three kinds of
 * profile, so the method called is what tells them apart.
 */
#pragma once

#include "models/common/zavo_list.h"
#include "models/tax/tax_appliance.h"
#include "models/tax/tax_profile.h"
#include "models/tax/tax_rate.h"
#include "models/tax/tax_rate_filter.h"
#include "models/tax/tax_tax.h"
#include "models/tax/tax_unit.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the server resource "/Tax": taxes, units, dated rates, the
// regimes of each tax and the customer, supplier and product tax profiles.
// Each operation sends one request and never throws. The deletes send the
// identifier twice: as the query "id" and as the bare JSON number body.
class TaxService
{
public:
    // Each operation is static, so callers write TaxService::getTaxes() and keep no object between
    // calls.
    TaxService() = delete;

    static QFuture<ZavoResponseDTO<ZavoList<TaxTax>>> getTaxes();
    static QFuture<ZavoResponseDTO<TaxTax>> createTax(const TaxTaxCreate &body);
    static QFuture<ZavoResponseDTO<TaxTax>> updateTax(const TaxTaxUpdate &body);
    static QFuture<ZavoResponseDTO<ZavoList<TaxUnit>>> getUnits();
    // Unlike getTaxes() and getUnits(), this needs an argument: the filter has no default, so a
    // caller builds one even for a broad query.
    static QFuture<ZavoResponseDTO<ZavoList<TaxRate>>> getRates(const TaxRateFilter &filter);
    static QFuture<ZavoResponseDTO<TaxRate>> createRate(const TaxRateCreate &body);
    static QFuture<ZavoResponseDTO<TaxRate>> updateRate(const TaxRateUpdate &body);
    // The answer is a bool, not the removed record; a caller that still needs the old values must
    // keep them beforehand.
    static QFuture<ZavoResponseDTO<bool>> deleteRate(qint64 id);

    // Takes the identifier of a tax, while deleteThirdPartyAppliance() takes that of an appliance.
    // Both are plain qint64, so the compiler does not catch a mix-up.
    static QFuture<ZavoResponseDTO<ZavoList<TaxThirdPartyAppliance>>> getThirdPartyAppliances(
        qint64 taxId);
    // The same body type also fits createProductAppliance(), so a body built for the other kind
    // compiles here too.
    static QFuture<ZavoResponseDTO<TaxThirdPartyAppliance>> createThirdPartyAppliance(
        const TaxApplianceCreate &body);
    static QFuture<ZavoResponseDTO<TaxThirdPartyAppliance>> updateThirdPartyAppliance(
        const TaxApplianceUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteThirdPartyAppliance(qint64 id);
    static QFuture<ZavoResponseDTO<ZavoList<TaxProductAppliance>>> getProductAppliances(
        qint64 taxId);
    static QFuture<ZavoResponseDTO<TaxProductAppliance>> createProductAppliance(
        const TaxApplianceCreate &body);
    static QFuture<ZavoResponseDTO<TaxProductAppliance>> updateProductAppliance(
        const TaxApplianceUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteProductAppliance(qint64 id);

    static QFuture<ZavoResponseDTO<ZavoList<TaxCustomerProfile>>> getCustomerProfiles();
    static QFuture<ZavoResponseDTO<TaxCustomerProfile>> getCustomerProfileById(qint64 profileId);
    static QFuture<ZavoResponseDTO<TaxCustomerProfile>> createCustomerProfile(
        const TaxProfileCreate &body);
    static QFuture<ZavoResponseDTO<TaxCustomerProfile>> updateCustomerProfile(
        const TaxProfileUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteCustomerProfile(qint64 id);
    static QFuture<ZavoResponseDTO<ZavoList<TaxSupplierProfile>>> getSupplierProfiles();
    static QFuture<ZavoResponseDTO<TaxSupplierProfile>> getSupplierProfileById(qint64 profileId);
    static QFuture<ZavoResponseDTO<TaxSupplierProfile>> createSupplierProfile(
        const TaxProfileCreate &body);
    static QFuture<ZavoResponseDTO<TaxSupplierProfile>> updateSupplierProfile(
        const TaxProfileUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteSupplierProfile(qint64 id);
    // Product profiles have no by-id getter in this class, unlike customer and supplier ones; a
    // single profile is picked out of this list.
    static QFuture<ZavoResponseDTO<ZavoList<TaxProductProfile>>> getProductProfiles();
    static QFuture<ZavoResponseDTO<TaxProductProfile>> createProductProfile(
        const TaxProfileCreate &body);
    static QFuture<ZavoResponseDTO<TaxProductProfile>> updateProductProfile(
        const TaxProfileUpdate &body);
    static QFuture<ZavoResponseDTO<bool>> deleteProductProfile(qint64 id);
};

} // namespace zavo
