#include "pages/tax/tax_profile_calls.h"

#include "services/tax/tax_service.h"

namespace zavo {

namespace {

template<class P>
ZavoResponseDTO<TaxProfile> asCommonProfile(const ZavoResponseDTO<P> &envelope)
{
    ZavoResponseDTO<TaxProfile> common;
    if (envelope.response)
        common.response = TaxProfile(*envelope.response);
    common.informations = envelope.informations;
    common.error = envelope.error;
    return common;
}

template<class P>
ZavoResponseDTO<ZavoList<TaxProfile>> asCommonProfiles(const ZavoResponseDTO<ZavoList<P>> &envelope)
{
    ZavoResponseDTO<ZavoList<TaxProfile>> common;
    if (envelope.response) {
        ZavoList<TaxProfile> list;
        list.totalListCount = envelope.response->totalListCount;
        for (const P &profile : envelope.response->dataList)
            list.dataList.append(TaxProfile(profile));
        common.response = list;
    }
    common.informations = envelope.informations;
    common.error = envelope.error;
    return common;
}

template<class Envelope, class Convert>
auto convertedCall(QFuture<Envelope> call, Convert convert)
{
    return call.then([convert](const Envelope &envelope) { return convert(envelope); });
}

} // namespace

bool isCustomerProfileKind(const QString &kind)
{
    return kind == QLatin1String(kCustomerProfileKind);
}

bool isSupplierProfileKind(const QString &kind)
{
    return kind == QLatin1String(kSupplierProfileKind);
}

QFuture<ZavoResponseDTO<ZavoList<TaxProfile>>> getTaxProfiles(const QString &kind)
{
    if (isCustomerProfileKind(kind))
        return convertedCall(TaxService::getCustomerProfiles(),
                             asCommonProfiles<TaxCustomerProfile>);
    if (isSupplierProfileKind(kind))
        return convertedCall(TaxService::getSupplierProfiles(),
                             asCommonProfiles<TaxSupplierProfile>);
    return convertedCall(TaxService::getProductProfiles(), asCommonProfiles<TaxProductProfile>);
}

QFuture<ZavoResponseDTO<TaxProfile>> createTaxProfile(const QString &kind,
                                                      const TaxProfileCreate &body)
{
    if (isCustomerProfileKind(kind))
        return convertedCall(TaxService::createCustomerProfile(body),
                             asCommonProfile<TaxCustomerProfile>);
    if (isSupplierProfileKind(kind))
        return convertedCall(TaxService::createSupplierProfile(body),
                             asCommonProfile<TaxSupplierProfile>);
    return convertedCall(TaxService::createProductProfile(body), asCommonProfile<TaxProductProfile>);
}

QFuture<ZavoResponseDTO<TaxProfile>> updateTaxProfile(const QString &kind,
                                                      const TaxProfileUpdate &body)
{
    if (isCustomerProfileKind(kind))
        return convertedCall(TaxService::updateCustomerProfile(body),
                             asCommonProfile<TaxCustomerProfile>);
    if (isSupplierProfileKind(kind))
        return convertedCall(TaxService::updateSupplierProfile(body),
                             asCommonProfile<TaxSupplierProfile>);
    return convertedCall(TaxService::updateProductProfile(body), asCommonProfile<TaxProductProfile>);
}

QFuture<ZavoResponseDTO<bool>> deleteTaxProfile(const QString &kind, qint64 id)
{
    if (isCustomerProfileKind(kind))
        return TaxService::deleteCustomerProfile(id);
    if (isSupplierProfileKind(kind))
        return TaxService::deleteSupplierProfile(id);
    return TaxService::deleteProductProfile(id);
}

} // namespace zavo
