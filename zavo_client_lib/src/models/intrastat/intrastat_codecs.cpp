/*
 * Ties the Intrastat declarations and the requests about them to JSON. The first half lists the
 * fields of each struct, from a product up to the line and the whole declaration, then those of
 * the filter, the creation and the updates. The second half turns each struct into a codec and
 * sets how lenient it is: what the server sends is read with defaults and truncation, while the
 * creation and update requests carry no such rules. The filter has a codec macro of its own, which
 * renames most of its fields to the server's query keys.
 */
#include "models/intrastat/intrastat_entity.h"
#include "models/intrastat/intrastat_requests.h"
#include "models/json/codec.h"

namespace zavo {
// Each name must be spelled as in the struct, or the file does not compile; a field that is left
// out compiles without a word, so compare the list with the header after adding one. In the codecs
// below, all(...) sets the rule for the whole struct and on(...) changes it for the fields named:
// a line without documentCount reads as 0 and a count of 3.7 as 3, but a missing id or period is
// not filled in with 0. In the filter, flow and status have no key(...) and keep their own names,
// whereas periodYear becomes period_year.
BOOST_DESCRIBE_STRUCT(IntrastatLineProduct,
                      (),
                      (id,
                       createDate,
                       createUser,
                       productCode,
                       productLabel,
                       box,
                       unit,
                       weight,
                       invoicedAmount,
                       documentCount,
                       declarationQuantity))
BOOST_DESCRIBE_STRUCT(IntrastatLine,
                      (),
                      (id,
                       createDate,
                       createUser,
                       itemNumber,
                       cn8Code,
                       partnerCountryCode,
                       partnerVat,
                       netMass,
                       invoicedAmount,
                       documentCount,
                       quantitySu,
                       supplementaryUnit,
                       products))
BOOST_DESCRIBE_STRUCT(IntrastatEntity,
                      (),
                      (id,
                       createDate,
                       createUser,
                       periodYear,
                       periodMonth,
                       flow,
                       status,
                       includeConfirmed,
                       includeInvoiced,
                       declarationTypeCode,
                       statisticalProcedureCode,
                       transactionNatureCode,
                       modeOfTransportCode,
                       regionCode,
                       psiId,
                       envelopeId,
                       totalInvoicedAmount,
                       totalNetMass,
                       excludedLinesCount,
                       missingVatCount,
                       missingCn8Products,
                       missingVatPartners,
                       missingSuProducts,
                       validatedDate,
                       validatedUser,
                       validatedUserName,
                       notes,
                       lines))
BOOST_DESCRIBE_STRUCT(IntrastatFilter,
                      (),
                      (page, take, sortBy, periodYear, flow, status, createDateFrom, createDateTo))
BOOST_DESCRIBE_STRUCT(IntrastatCreate,
                      (),
                      (year, month, flow, includeConfirmed, includeInvoiced, notes))
BOOST_DESCRIBE_STRUCT(IntrastatLineQuantityUpdate, (), (id, declarationQuantity))
BOOST_DESCRIBE_STRUCT(IntrastatUpdate,
                      (),
                      (year,
                       month,
                       flow,
                       notes,
                       declarationTypeCode,
                       statisticalProcedureCode,
                       transactionNatureCode,
                       modeOfTransportCode,
                       regionCode,
                       psiId,
                       envelopeId,
                       lines))
} // namespace zavo

// Whole numbers may come as reals and are cut toward zero; every field but
// the identifiers and the period takes its default when absent or null.
ZAVO_JSON_CODEC(zavo::IntrastatLineProduct,
                all(Default | Truncate),
                on(Required, &IntrastatLineProduct::id))
ZAVO_JSON_CODEC(zavo::IntrastatLine, all(Default | Truncate), on(Required, &IntrastatLine::id))
ZAVO_JSON_CODEC(zavo::IntrastatEntity,
                all(Default | Truncate),
                on(Required,
                   &IntrastatEntity::id,
                   &IntrastatEntity::periodYear,
                   &IntrastatEntity::periodMonth))
ZAVO_JSON_FILTER_CODEC(zavo::IntrastatFilter,
                       all(Truncate),
                       on(Default | key("_Page"), &IntrastatFilter::page),
                       on(Default | key("_Take"), &IntrastatFilter::take),
                       on(key("_SortBy"), &IntrastatFilter::sortBy),
                       on(key("period_year"), &IntrastatFilter::periodYear),
                       on(key("_create_date_from"), &IntrastatFilter::createDateFrom),
                       on(key("_create_date_to"), &IntrastatFilter::createDateTo))
ZAVO_JSON_CODEC(zavo::IntrastatCreate)
ZAVO_JSON_CODEC(zavo::IntrastatLineQuantityUpdate)
ZAVO_JSON_CODEC(zavo::IntrastatUpdate)
