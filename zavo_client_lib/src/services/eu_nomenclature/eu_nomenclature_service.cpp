#include "services/eu_nomenclature/eu_nomenclature_service.h"

#include "helpers/service_call.h"
#include "models/json/json_fwd.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace zavo {

namespace {

// The nomenclature is a handful of levels deep; a deeper answer is refused
// before the node reader recurses into it.
constexpr std::size_t kMaxTreeDepth = 64;

void checkTreeDepth(const nlohmann::json &roots)
{
    std::vector<std::pair<const nlohmann::json *, std::size_t>> pending{{&roots, 0}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured())
            continue;
        if (depth > 2 * kMaxTreeDepth) // an array and an object per level
            throw json::DecodeError("nomenclature tree nested deeper than "
                                    + std::to_string(kMaxTreeDepth) + " levels");
        for (const auto &child : *value)
            pending.emplace_back(&child, depth + 1);
    }
}

QList<EuNomenclatureNode> readTree(const nlohmann::json &response)
{
    checkTreeDepth(response);
    return json::decodePayload<QList<EuNomenclatureNode>>(response);
}

} // namespace

QFuture<ZavoResponseDTO<QList<EuNomenclatureNode>>> EuNomenclatureService::getTree()
{
    return serviceCall<QList<EuNomenclatureNode>>("EuNomenclatureService",
                                                  "getTree",
                                                  ServiceRequest::get("/EuNomenclature/GetTree"),
                                                  &readTree);
}

} // namespace zavo
