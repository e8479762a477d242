#pragma once

#include "models/common/zavo_list.h"
#include "models/product/product_translation.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>

namespace zavo {

// REST client of the product translation grid ("/ProductTranslation").
class ProductTranslationService
{
public:
    ProductTranslationService() = delete;

    // One page of the grid in the filter's language.
    static QFuture<ZavoResponseDTO<ZavoList<ProductTranslationRow>>> search(
        const ProductTranslationFilter &filter);
    // Saves the batch; the payload is the number of translations saved.
    static QFuture<ZavoResponseDTO<qint64>> save(const ProductTranslationSave &body);
};

} // namespace zavo
