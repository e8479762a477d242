/*
 * Turns the two grid operations into requests, a POST for the search and a PUT for the batch save,
 * each with its argument as the JSON body.
 */
#include "services/product/product_translation_service.h"

#include "helpers/service_call.h"

namespace zavo {

namespace {
constexpr const char *kProductTranslationService = "ProductTranslationService";
}

QFuture<ZavoResponseDTO<ZavoList<ProductTranslationRow>>> ProductTranslationService::search(
    const ProductTranslationFilter &filter)
{
    return serviceCall<ZavoList<ProductTranslationRow>>(
        kProductTranslationService, "search", ServiceRequest::post("/ProductTranslation/Search", jsonBody(filter)));
}

QFuture<ZavoResponseDTO<qint64>> ProductTranslationService::save(const ProductTranslationSave &body)
{
    // Only a qint64 comes back, not the rows, so a caller that needs the stored state must search
    // again.
    return serviceCall<qint64>(kProductTranslationService,
                               "save",
                               ServiceRequest::put("/ProductTranslation/Save", jsonBody(body)));
}

} // namespace zavo
