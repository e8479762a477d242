#pragma once

// The description and codecs of a domain's two credit-note requests (see
// DocumentNewCreditNoteFromDocument), for its codecs file.
#include "models/json/codec.h"
#include "models/trade_document/document_requests.h"

#define ZAVO_DOCUMENT_CREDIT_NOTE_REQUESTS(FromDocument, FromInvoice) \
    namespace zavo { \
    BOOST_DESCRIBE_STRUCT(FromDocument, \
                          (), \
                          (headerId, creditNoteType, creditNoteReason, creditNoteDate, detailIds)) \
    BOOST_DESCRIBE_STRUCT(FromInvoice, \
                          (), \
                          (invoiceId, creditNoteType, creditNoteReason, creditNoteDate)) \
    } \
    ZAVO_JSON_CODEC(zavo::FromDocument, all(Truncate)) \
    ZAVO_JSON_CODEC(zavo::FromInvoice, all(Truncate))
