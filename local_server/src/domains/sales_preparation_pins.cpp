#include "domains/sales_preparation_pins.h"

#include "domains/document_json.h"
#include "domains/sales_records.h"
#include "json_values.h"
#include "server_state.h"

#include <map>
#include <string>

namespace zavo::server::sales {

namespace {

constexpr const char *kPinsExportDate = "preparationPinsExportDate";

const std::map<std::string, std::string> &pinsSortAliases()
{
    static const std::map<std::string, std::string> aliases{
        {"delivery_date", "_pinsDeliveryDate"},
        {"customer_id", "_pinsCustomerId"},
        {"delivery_round_code", "_pinsDeliveryRoundCode"},
        {"workshop_code", "_pinsWorkshopCode"},
        {"product_code", "productCode"},
        {"code", "productCode"},
        {"product_label", "label1"},
    };
    return aliases;
}

} // namespace

bool preparationPinsMatch(const json &body, const json &line)
{
    if (!body.is_object() || !body.contains("preparationPinsExported"))
        return true;
    const json &wanted = memberOf(body, "preparationPinsExported");
    if (!wanted.is_boolean())
        return true;
    const bool exported = !memberOf(line, kPinsExportDate).is_null();
    return exported == wanted.get<bool>();
}

std::vector<SortKey> preparationLineOrder(ServerState &state,
                                          const json &body,
                                          std::vector<json> &lines)
{
    std::vector<std::string> fields = lineKeys();
    for (const auto &[key, field] : pinsSortAliases())
        if (field.rfind("_pins", 0) == 0)
            fields.push_back(field);
    const auto order = sortKeys(body, fields, pinsSortAliases(), std::nullopt);
    bool decorate = false;
    for (const auto &key : order)
        decorate = decorate || key.field.rfind("_pins", 0) == 0;
    if (decorate)
        for (json &line : lines) {
            const json header = item(state, kHeaders, memberOf(line, "headerId"));
            line["_pinsDeliveryDate"] = memberOf(header, "deliveryDate");
            line["_pinsCustomerId"] = memberOf(header, "customerId");
            line["_pinsDeliveryRoundCode"] = memberOf(header, "deliveryRoundCode");
            line["_pinsWorkshopCode"] = memberOf(memberOf(line, "detailExtension"), "workshopCode");
        }
    return order;
}

void markPreparationPinsExported(ServerState &state, long long lineId)
{
    auto line = state.store.find(kLines, lineId);
    if (!line)
        return;
    (*line)[kPinsExportDate] = state.clock.isoNow();
    state.store.put(kLines, *line);
}

void markPickingNotePrinted(ServerState &state, long long headerId)
{
    auto header = state.store.find(kHeaders, headerId);
    if (!header)
        return;
    (*header)["printPickingNoteDate"] = state.clock.isoNow();
    state.store.put(kHeaders, *header);
}

} // namespace zavo::server::sales
