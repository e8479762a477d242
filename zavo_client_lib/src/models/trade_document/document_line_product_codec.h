#pragma once

// Descriptions of the line product blocks, for the codecs files of the
// extension records built from them (the rules of each record apply to the
// inherited fields too).
#include "models/json/codec.h"
#include "models/trade_document/document_line_product.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(DocumentLineClassification,
                      (),
                      (id,
                       createDate,
                       createUser,
                       detailId,
                       orderDetailId,
                       originId,
                       originCode,
                       originName,
                       brandId,
                       brandCode,
                       brandName,
                       categoryId,
                       categoryCode,
                       categoryName,
                       familyId,
                       familyCode,
                       familyName,
                       subFamilyId,
                       subFamilyCode,
                       subFamilyName))
BOOST_DESCRIBE_STRUCT(DocumentLineProductRules,
                      (),
                      (tariffSegmentId,
                       tariffSegmentCode,
                       tariffSegmentName,
                       itemState,
                       durationType,
                       durationManagement,
                       durationApplication,
                       durationComputation,
                       durationDate,
                       splitable,
                       batchManagement,
                       tarePerBox,
                       unitPerBox,
                       weightPerUnit,
                       weightPerBox,
                       defaultSellUnitId,
                       defaultSellUnitCode,
                       defaultSellUnitName,
                       defaultSellUnitBase,
                       defaultBuyUnitId,
                       defaultBuyUnitCode,
                       defaultBuyUnitName,
                       defaultBuyUnitBase,
                       defaultOrderUnitId,
                       defaultOrderUnitCode,
                       defaultOrderUnitName,
                       defaultOrderUnitBase))
} // namespace zavo

ZAVO_JSON_POLICY(zavo::DocumentLineClassification, uncomparedRowFields<DocumentLineClassification>())
ZAVO_JSON_POLICY(zavo::DocumentLineProductRules)
