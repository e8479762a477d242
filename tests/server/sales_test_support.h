#pragma once

// Sales documents driven through the engine as the client sends them: the
// fixture of the sales-document tests.
#include "server_fixture.h"

#include <string>
#include <vector>

namespace zavo::server::testing {

// The demo's delivery fee of 15.00 as the costs tab sends it, waived from
// `waiverThreshold` on when there is one.
inline json deliveryFeeCost(const json &waiverThreshold)
{
    return {{"id", 0},
            {"costId", 7},
            {"code", "LIV"},
            {"name", "Livraison"},
            {"unit", ""},
            {"costType", "FEE"},
            {"costAmount", 15.0},
            {"vatApplianceId", 87},
            {"accountingNumberId", nullptr},
            {"waiverThreshold", waiverThreshold}};
}

// A new-line body as the sale editor sends it.
inline json saleLineBody(long long headerId,
                         long long productId,
                         const std::string &status,
                         double box,
                         double unit,
                         double weight,
                         double price,
                         double discount = 0,
                         double volume = 0)
{
    return {{"headerId", headerId},
            {"position", nullptr},
            {"productId", productId},
            {"commentCode", nullptr},
            {"lotId", nullptr},
            {"status", status},
            {"label1", ""},
            {"label2", ""},
            {"warehouseId", nullptr},
            {"preparationInstructions1", nullptr},
            {"preparationInstructions2", nullptr},
            {"tare", 0.0},
            {"box", box},
            {"unit", unit},
            {"weight", weight},
            {"waste", nullptr},
            {"volume", volume},
            {"priceEntry", price},
            {"isNetWeightPrice", false},
            {"isFree", false},
            {"purchasePrice", nullptr},
            {"discount", discount},
            {"entryMode", "UNIT"},
            {"supplierId", nullptr},
            {"originId", nullptr},
            {"detailOriginId", nullptr},
            {"detailParentId", nullptr},
            {"remainder", nullptr}};
}

// The update body of a read line, as the editor builds it.
inline json saleLineUpdate(const json &line, const std::string &status)
{
    json body{{"detailId", line["id"]},
              {"position", nullptr},
              {"productId", line["productId"]},
              {"lotId", line["lotId"]},
              {"status", status}};
    for (const char *key :
         {"label1", "label2", "preparationInstructions1", "preparationInstructions2"})
        body[key] = line[key].is_null() ? json("") : line[key];
    for (const char *key : {"tare",
                            "box",
                            "unit",
                            "weight",
                            "waste",
                            "volume",
                            "priceEntry",
                            "isNetWeightPrice",
                            "isFree",
                            "purchasePrice",
                            "discount",
                            "entryMode",
                            "originId",
                            "warehouseId"})
        body[key] = line[key];
    body["supplierId"] = nullptr;
    body["parts"] = nullptr;
    body["remainder"] = nullptr;
    return body;
}

class SalesTest : public AdminEngineTest
{
protected:
    json order(long long customerId,
               const std::string &state = "O",
               const std::string &date = "2026-12-16T00:00:00.000")
    {
        return ok("POST",
                  "/Sale/New",
                  {{"customerId", customerId},
                   {"desiredDeliveryDate", date},
                   {"state", state},
                   {"documentLanguageIdentifier", nullptr}});
    }

    // A new-line body as the editor sends it.
    static json newLine(long long headerId,
                        long long productId,
                        const std::string &status,
                        double box,
                        double unit,
                        double weight,
                        double price,
                        double discount = 0)
    {
        return saleLineBody(headerId, productId, status, box, unit, weight, price, discount);
    }

    // The update body of a read line, as the editor builds it.
    static json updateOf(const json &line, const std::string &status)
    {
        return saleLineUpdate(line, status);
    }

    // The three lines of the order scenario: salmon by weight (with a crate
    // deposit), salmon steaks by the piece at 10 % off, olive oil at 20 % VAT.
    std::vector<json> threeLines(long long headerId, const std::string &status = "N")
    {
        return {ok("POST", "/Sale/Detail/New", newLine(headerId, 1, status, 2, 2, 11, 14.90)),
                ok("POST", "/Sale/Detail/New", newLine(headerId, 2, status, 1, 20, 3, 2.90, 10)),
                ok("POST", "/Sale/Detail/New", newLine(headerId, 33, status, 1, 4, 18.4, 8.50))};
    }

    json header(long long id)
    {
        return byId("/Sale/GetById", id);
    }

    // Confirms the order and bills it alone, on the fixture's day.
    void confirmAndInvoice(long long id)
    {
        ok("POST", "/Sale/Confirm", id, {{"id", std::to_string(id)}});
        ok("POST",
           "/Sale/Invoice/Generate",
           {{"deliveryNotesIds", {id}},
            {"invoiceDate", "2026-12-16T00:00:00.000"},
            {"customerCode", header(id)["customerCode"]}});
    }
};

} // namespace zavo::server::testing
