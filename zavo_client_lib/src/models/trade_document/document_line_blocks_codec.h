#pragma once

// Descriptions of the line blocks, for the codecs files of the lines
// built from them (each line's own rules apply to these fields too).
#include "models/json/codec.h"
#include "models/trade_document/document_line_blocks.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(DocumentLineRow,
                      (),
                      (id, createDate, createUser, headerId, position, originId, parentId, lineType))
BOOST_DESCRIBE_STRUCT(DocumentLineMeasures,
                      (),
                      (tareDecimal,
                       boxDecimal,
                       unitDecimal,
                       weightDecimal,
                       volumeDecimal,
                       tare,
                       box,
                       unit,
                       weight))
} // namespace zavo

ZAVO_JSON_POLICY(zavo::DocumentLineRow)
ZAVO_JSON_POLICY(zavo::DocumentLineMeasures,
                 on(DecimalCount,
                    &DocumentLineMeasures::tareDecimal,
                    &DocumentLineMeasures::boxDecimal,
                    &DocumentLineMeasures::unitDecimal,
                    &DocumentLineMeasures::weightDecimal,
                    &DocumentLineMeasures::volumeDecimal))
