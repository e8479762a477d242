/*
 * Turns each breakdown operation into one HTTP request and passes it to serviceCall, whose future
 * carries the envelope. Both resources offer the same four operations, so the public methods only
 * choose an answer type, a resource root, a label and, for POST, an action. Three helpers in the
 * anonymous namespace build the POST, PUT and DELETE requests from these. Nothing is kept between
 * calls.
 */
#include "services/accounting/accounting_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {

constexpr const char *kAccountingService = "AccountingService";
// The roots start with a slash and end without one, because accountingPath puts the slash before
// the action.
constexpr const char *kVatLine = "/Accounting/VatLineAccountingBreakdown";
constexpr const char *kTaxExtended = "/Accounting/TaxExtendedAccountingBreakdown";

// Joins root and action with a single slash: kVatLine and "Search" give
// "/Accounting/VatLineAccountingBreakdown/Search". Both parts are read as Latin-1, one character
// per byte, so they should stay plain ASCII.
QString accountingPath(const char *resource, const char *action)
{
    return QString::fromLatin1(resource) + QLatin1Char('/') + QLatin1String(action);
}

// R comes first because no argument lets the compiler deduce it, so callers name it; Body follows
// from the argument.
template<class R, class Body>
QFuture<ZavoResponseDTO<R>> accountingPost(const char *method,
                                           const char *resource,
                                           const char *action,
                                           const Body &body)
{
    return serviceCall<R>(kAccountingService,
                          method,
                          ServiceRequest::post(accountingPath(resource, action), jsonBody(body)));
}

// Takes no action, since both updates use "Update". The request has no query, so the body alone
// must say which record changes.
template<class R, class Body>
QFuture<ZavoResponseDTO<R>> accountingPut(const char *method, const char *resource, const Body &body)
{
    return serviceCall<R>(kAccountingService,
                          method,
                          ServiceRequest::put(accountingPath(resource, "Update"), jsonBody(body)));
}

// The identifier travels in the query and again as a bare JSON number.
QFuture<ZavoResponseDTO<bool>> accountingDelete(const char *method, const char *resource, qint64 id)
{
    // For id 42 the query holds id=42 and the body is 42. Both come from the one parameter, so
    // they cannot disagree.
    return serviceCall<bool>(kAccountingService,
                             method,
                             ServiceRequest::del(accountingPath(resource, "Delete"),
                                                 jsonBody(id),
                                                 {{"id", queryValue(id)}}));
}

} // namespace

QFuture<ZavoResponseDTO<ZavoList<VatLineAccountingBreakdown>>>
AccountingService::getVatLineAccountingBreakdowns(const VatLineAccountingBreakdownFilter &filter)
{
    // The filter travels as the JSON body, hence a POST for a read. Naming ZavoList as R means the
    // payload is a page object, not a bare array.
    return accountingPost<ZavoList<VatLineAccountingBreakdown>>("getVatLineAccountingBreakdowns",
                                                                kVatLine,
                                                                "Search",
                                                                filter);
}

QFuture<ZavoResponseDTO<VatLineAccountingBreakdown>>
AccountingService::createVatLineAccountingBreakdown(const VatLineAccountingBreakdownCreate &body)
{
    // The label is a plain string that the compiler does not tie to the method name, so a rename
    // has to change both.
    return accountingPost<VatLineAccountingBreakdown>("createVatLineAccountingBreakdown",
                                                      kVatLine,
                                                      "New",
                                                      body);
}

QFuture<ZavoResponseDTO<VatLineAccountingBreakdown>>
AccountingService::updateVatLineAccountingBreakdown(const VatLineAccountingBreakdownUpdate &body)
{
    return accountingPut<VatLineAccountingBreakdown>("updateVatLineAccountingBreakdown",
                                                     kVatLine,
                                                     body);
}

QFuture<ZavoResponseDTO<bool>> AccountingService::deleteVatLineAccountingBreakdown(qint64 id)
{
    // The response of the envelope is optional: a caller has to check that it is present and then
    // that it is true, since a present value can still be false.
    return accountingDelete("deleteVatLineAccountingBreakdown", kVatLine, id);
}

QFuture<ZavoResponseDTO<ZavoList<TaxExtendedAccountingBreakdown>>>
AccountingService::getTaxExtendedAccountingBreakdowns(
    const TaxExtendedAccountingBreakdownFilter &filter)
{
    return accountingPost<ZavoList<TaxExtendedAccountingBreakdown>>(
        "getTaxExtendedAccountingBreakdowns", kTaxExtended, "Search", filter);
}

QFuture<ZavoResponseDTO<TaxExtendedAccountingBreakdown>>
AccountingService::createTaxExtendedAccountingBreakdown(
    const TaxExtendedAccountingBreakdownCreate &body)
{
    return accountingPost<TaxExtendedAccountingBreakdown>("createTaxExtendedAccountingBreakdown",
                                                          kTaxExtended,
                                                          "New",
                                                          body);
}

QFuture<ZavoResponseDTO<TaxExtendedAccountingBreakdown>>
AccountingService::updateTaxExtendedAccountingBreakdown(
    const TaxExtendedAccountingBreakdownUpdate &body)
{
    return accountingPut<TaxExtendedAccountingBreakdown>("updateTaxExtendedAccountingBreakdown",
                                                         kTaxExtended,
                                                         body);
}

QFuture<ZavoResponseDTO<bool>> AccountingService::deleteTaxExtendedAccountingBreakdown(qint64 id)
{
    return accountingDelete("deleteTaxExtendedAccountingBreakdown", kTaxExtended, id);
}

} // namespace zavo
