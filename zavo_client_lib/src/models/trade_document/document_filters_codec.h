/*
 * Describes the shared search criteria blocks to Boost.Describe and maps their members to the
 * snake_case keys of the search requests. It defines policies for the blocks, while the codecs
 * belong to the search bodies that contain them.
 */
#pragma once

// Descriptions and keys of the shared search criteria blocks, for the codecs
// files of the search bodies built from them.
#include "models/json/codec.h"
#include "models/trade_document/document_filters.h"

namespace zavo {
// The descriptions come first and in the blocks' own namespace, where Boost.Describe looks them
// up; the policies below then refer to the same members from outside it. A new criterion needs its
// place in the struct, in this list and in the key rules.
BOOST_DESCRIBE_STRUCT(DocumentAmountCriteria,
                      (),
                      (minimumTotalAmount,
                       maximumTotalAmount,
                       totalAmount,
                       minimumTotalAmountTtc,
                       maximumTotalAmountTtc,
                       minimumInvoiceAmount,
                       maximumInvoiceAmount))
BOOST_DESCRIBE_STRUCT(DocumentInvoiceCriteria,
                      (),
                      (invoiceNumber, invoiceDateFrom, invoiceDateTo, orderReference))
BOOST_DESCRIBE_STRUCT(InvoiceSearchRanges,
                      (),
                      (invoiceDateFrom,
                       invoiceDateTo,
                       dueDateFrom,
                       dueDateTo,
                       createDateFrom,
                       createDateTo,
                       minimumAmount,
                       maximumAmount))
} // namespace zavo

// Every member of the three blocks has its key spelled out, so minimumTotalAmountTtc travels as
// "minimum_total_amount_ttc". Two keys are easy to get wrong: the creation dates of
// InvoiceSearchRanges begin with an underscore, "_create_date_from" and "_create_date_to".
// DocumentInvoiceCriteria and InvoiceSearchRanges both use "invoice_date_from" and
// "invoice_date_to", so one body holding both blocks would have two members for the same key.
ZAVO_JSON_POLICY(zavo::DocumentAmountCriteria,
                 on(key("minimum_total_amount"), &DocumentAmountCriteria::minimumTotalAmount),
                 on(key("maximum_total_amount"), &DocumentAmountCriteria::maximumTotalAmount),
                 on(key("total_amount"), &DocumentAmountCriteria::totalAmount),
                 on(key("minimum_total_amount_ttc"), &DocumentAmountCriteria::minimumTotalAmountTtc),
                 on(key("maximum_total_amount_ttc"), &DocumentAmountCriteria::maximumTotalAmountTtc),
                 on(key("minimum_invoice_amount"), &DocumentAmountCriteria::minimumInvoiceAmount),
                 on(key("maximum_invoice_amount"), &DocumentAmountCriteria::maximumInvoiceAmount))
ZAVO_JSON_POLICY(zavo::DocumentInvoiceCriteria,
                 on(key("invoice_number"), &DocumentInvoiceCriteria::invoiceNumber),
                 on(key("invoice_date_from"), &DocumentInvoiceCriteria::invoiceDateFrom),
                 on(key("invoice_date_to"), &DocumentInvoiceCriteria::invoiceDateTo),
                 on(key("order_reference"), &DocumentInvoiceCriteria::orderReference))
ZAVO_JSON_POLICY(zavo::InvoiceSearchRanges,
                 on(key("invoice_date_from"), &InvoiceSearchRanges::invoiceDateFrom),
                 on(key("invoice_date_to"), &InvoiceSearchRanges::invoiceDateTo),
                 on(key("due_date_from"), &InvoiceSearchRanges::dueDateFrom),
                 on(key("due_date_to"), &InvoiceSearchRanges::dueDateTo),
                 on(key("_create_date_from"), &InvoiceSearchRanges::createDateFrom),
                 on(key("_create_date_to"), &InvoiceSearchRanges::createDateTo),
                 on(key("minimum_amount"), &InvoiceSearchRanges::minimumAmount),
                 on(key("maximum_amount"), &InvoiceSearchRanges::maximumAmount))
