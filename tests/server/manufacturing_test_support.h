/*
 * Turns a production order, as a read returns it, into the body of an update, so that a test can
 * change the status and send everything else back. Identifiers are renamed from `id` to
 * `productionId`, `productionInputId` or `productionOutputId`, and `boxPlanned`, `unitPlanned` and
 * `weightPlanned` become `box`, `unit` and `weight`.
 */
#pragma once

// Production orders as the order page writes them.
#include "envelope.h"

#include <string>

namespace zavo::server::testing {

// The update body of a read order with `status`, its lines as they are.
inline json productionUpdate(const json &read, const std::string &status)
{
    // An explicit array keeps an order without inputs as `[]`; a default-constructed json would go
    // out as null.
    json inputs = json::array();
    // `read` is const, so `[]` cannot add a key: each one named here must already be in the order
    // and its lines.
    for (const auto &line : read["inputs"])
        inputs.push_back({{"productionInputId", line["id"]},
                          {"lineType", line["lineType"]},
                          {"productId", line["productId"]},
                          {"lotId", line["lotId"]},
                          {"warehouseId", line["warehouseId"]},
                          {"resourceId", line["resourceId"]},
                          {"box", line["boxPlanned"]},
                          {"unit", line["unitPlanned"]},
                          {"weight", line["weightPlanned"]},
                          {"unitId", line["unitId"]},
                          {"unitCost", line["unitCost"]},
                          {"totalAmount", line["totalAmount"]}});
    json outputs = json::array();
    for (const auto &line : read["outputs"])
        outputs.push_back({{"productionOutputId", line["id"]},
                           {"productId", line["productId"]},
                           {"box", line["boxPlanned"]},
                           {"unit", line["unitPlanned"]},
                           {"weight", line["weightPlanned"]},
                           {"unitId", line["unitId"]},
                           {"costAllocationPercent", line["costAllocationPercent"]},
                           {"warehouseId", line["warehouseId"]}});
    return {{"productionId", read["id"]},
            {"manufacturingBomId", read["manufacturingBomId"]},
            {"status", status},
            {"plannedDate", read["plannedDate"]},
            {"notes", read["notes"]},
            {"inputs", inputs},
            {"outputs", outputs}};
}

} // namespace zavo::server::testing
