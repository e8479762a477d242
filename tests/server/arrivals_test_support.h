/*
 * Gives tests short calls that create, read and change purchase documents by sending requests and
 * returning JSON. The two body builders, newLine() and updateOf(), send nothing: the test posts
 * their result itself. The readers send a request on each call, so JSON kept from before a write
 * still shows the old values and must be read again. The class adds no fields, and a test holds
 * the ids of its documents.
 */
#pragma once

// Purchase documents driven through the engine as the client sends them.
#include "server_fixture.h"

#include <string>
#include <vector>

namespace zavo::server::testing {

class ArrivalsTest : public AdminEngineTest
{
protected:
    // Returns the reply to the creation, from which tests take the new document's id. The state
    // goes out as given, for example O for an order or C for a receipt.
    json document(long long supplierId,
                  const std::string &state,
                  const std::string &date = "2026-12-16T00:00:00.000")
    {
        return ok("POST",
                  "/Arrival/New",
                  {{"supplierId", supplierId},
                   {"desiredDeliveryDate", date},
                   {"state", state},
                   {"documentLanguageIdentifier", nullptr}});
    }

public:
    // A new-line body as the arrival editor builds it.
    static json newLine(long long headerId,
                        long long productId,
                        const std::string &status,
                        double box,
                        double unit,
                        double weight,
                        double price,
                        long long warehouseId = 1)
    {
        // Fields without a parameter get neutral values such as zero tare, volume and discount. A
        // test that needs another value can change the returned object before sending it.
        return {{"headerId", headerId},
                {"position", nullptr},
                {"productId", productId},
                {"commentCode", nullptr},
                {"status", status},
                {"label1", ""},
                {"label2", ""},
                {"supplierLot", ""},
                {"supplierProductReference", ""},
                {"tare", 0.0},
                {"box", box},
                {"unit", unit},
                {"weight", weight},
                {"volume", 0.0},
                {"priceEntry", price},
                {"isFree", false},
                {"discount", 0.0},
                {"entryMode", "UNIT"},
                {"durationDate", nullptr},
                {"originId", nullptr},
                {"warehouseId", warehouseId},
                {"attributes", nullptr},
                {"fiscalStatus", "STANDARD"}};
    }

protected:
    // The update body of a read line with `status`, its own values kept.
    static json updateOf(const json &line, const std::string &status)
    {
        // What a read line calls id is called detailId in the update.
        json body{{"detailId", line["id"]},
                  {"position", nullptr},
                  {"productId", line["productId"]},
                  {"status", status}};
        // A null text is sent as an empty string, so these four keys do not go out as null.
        for (const char *key : {"label1", "label2", "supplierLot", "supplierProductReference"})
            body[key] = line[key].is_null() ? json("") : line[key];
        // at() throws if the line lacks one of these keys, so a partly filled line cannot give an
        // incomplete body.
        for (const char *key : {"tare",
                                "box",
                                "unit",
                                "weight",
                                "volume",
                                "priceEntry",
                                "isFree",
                                "discount",
                                "entryMode",
                                "originId",
                                "warehouseId",
                                "fiscalStatus"})
            body[key] = line.at(key);
        // These two go out as null whatever the read line holds, unlike the fields copied above.
        body["durationDate"] = nullptr;
        body["attributes"] = nullptr;
        return body;
    }

    json header(long long id)
    {
        return byId("/Arrival/GetById", id);
    }
    // The document saved with a discount of `percent`; its header as stored.
    json discounted(long long id, double percent)
    {
        // Starts from the whole stored header, so the fields not touched here are sent back with
        // their current values.
        json update = header(id);
        update["headerId"] = id;
        // The header is read with docLanguageIdentifier, but the save sends
        // documentLanguageIdentifier, so the value is copied across.
        update["documentLanguageIdentifier"] = update["docLanguageIdentifier"];
        update["discount"] = percent;
        return ok("PUT", "/Arrival/Update", update);
    }
    json line(long long id)
    {
        return byId("/Arrival/Detail/GetById", id);
    }
    json lot(long long id, bool history = false)
    {
        // There is no body. Both parameters are query text, which is why the flag is spelled out
        // as a word.
        return ok("GET",
                  "/Stock/Lot/GetById",
                  nullptr,
                  {{"lot_id", std::to_string(id)}, {"with_history", history ? "true" : "false"}});
    }

    // The stock row of a lot in a warehouse, as the lot reply carries it.
    json stockIn(long long lotId, long long warehouseId)
    {
        // Kept in a variable because the loop walks a reference into it. Looping over
        // lot(lotId)["stocks"] directly could leave that reference pointing into a destroyed
        // temporary.
        const json found = lot(lotId);
        for (const auto &row : found["stocks"])
            if (row["warehouseId"] == warehouseId)
                return row;
        // Becomes a JSON null, so a caller can tell a lot with no row in the warehouse from a row
        // whose quantities are zero.
        return nullptr;
    }
};

} // namespace zavo::server::testing
