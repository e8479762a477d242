// The replies of production orders: each line with the records it names (its
// unit, product, resource, lot and warehouse). A 200-line order names the same
// few records over and over: each is read, and written as text, once per reply.
#include "domains/document_json.h"
#include "domains/manufacturing_records.h"
#include "domains/product_reply.h"
#include "domains/stock_records.h"
#include "reply_texts.h"
#include "server_state.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace zavo::server::manufacturing {

namespace {

// Builds an order's reply in two forms, a json value and ready text, from the same per-line steps.
// Both walk the stored inputs and outputs, copy the listed keys of each line, then attach the
// records the line names through a table of readers. A cache that lives for one reply sits between
// the lines and the readers, so the lines of one order share what was read. An id that leads to no
// object gives null under its key. The recipe is added last, under "bom".
json unitRecord(ServerState &state, const json &id)
{
    const json found = item(state, "Unit", id);
    return found.is_object() ? found : json();
}

json productRecord(ServerState &state, const json &id)
{
    const json product = item(state, "Product", id);
    return product.is_object() ? lineProductReply(state, product) : json();
}

json resourceRecord(ServerState &state, const json &id)
{
    const json found = item(state, "ValueItem", id);
    return found.is_object() ? found : json();
}

json lotRecord(ServerState &state, const json &id)
{
    const json lot = stock::lotById(state, id);
    return lot.is_object() ? lineLotReply(state, lot) : json();
}

json warehouseRecord(ServerState &state, const json &id)
{
    const json warehouse = item(state, stock::kWarehouses, id);
    return warehouse.is_object() ? stock::warehouseReply(state, warehouse) : json();
}

// The records a line names, in the order its reply gives them.
struct NamedRecord
{
    const char *key;
    const char *idKey;
    json (*read)(ServerState &, const json &);
    bool inputsOnly;
};
// The order here is the order of the members in a line's reply, for both forms. The flag on the
// resource row keeps that member off output lines altogether, rather than giving it as null.
const NamedRecord kNamedRecords[] = {
    {"unit", "unitId", unitRecord, false},
    {"product", "productId", productRecord, false},
    {"resource", "resourceId", resourceRecord, true},
    {"lot", "lotId", lotRecord, false},
    {"warehouse", "warehouseId", warehouseRecord, false},
};

// The named records of one reply, each read once, and written once when the
// reply is answered as text.
class NamedRecords
{
public:
    explicit NamedRecords(ServerState &state)
        : m_state(state)
    {}

    const json &record(const NamedRecord &named, const json &line)
    {
        return entry(named, line).record;
    }

    const std::string &text(const NamedRecord &named, const json &line)
    {
        Entry &found = entry(named, line);
        // The text is made on first request, so a reply built as json never pays for it, and later
        // lines naming the same record reuse the string.
        if (!found.text)
            found.text = replyText(found.record);
        return *found.text;
    }

private:
    struct Entry
    {
        json record;
        std::optional<std::string> text;
    };

    Entry &entry(const NamedRecord &named, const json &line)
    {
        const json &id = memberOf(line, named.idKey);
        // The kind is part of the key because ids of different kinds can coincide: unit 5 and
        // product 5 become "unit:5" and "product:5". A null id has a key too, such as "lot:null",
        // so its null record is cached like the others.
        const std::string key = std::string(named.key) + ":" + id.dump();
        auto found = m_entries.find(key);
        if (found == m_entries.end())
            found = m_entries.emplace(key, Entry{named.read(m_state, id), std::nullopt}).first;
        // Handing out a reference is sound because a std::map keeps its elements in place when
        // others are inserted; a container that moves its elements would break the callers.
        return found->second;
    }

    ServerState &m_state;
    std::map<std::string, Entry> m_entries;
};

json lineReply(NamedRecords &records, const json &line, bool input)
{
    json reply = withKeys(input ? inputKeys() : outputKeys(), line);
    for (const NamedRecord &named : kNamedRecords)
        if (input || !named.inputsOnly)
            reply[named.key] = records.record(named, line);
    return reply;
}

// The same text as replyText(lineReply(...)), the named records' texts joined in.
std::string lineReplyText(NamedRecords &records, const json &line, bool input)
{
    std::string text = replyText(withKeys(input ? inputKeys() : outputKeys(), line));
    for (const NamedRecord &named : kNamedRecords)
        if (input || !named.inputsOnly)
            appendMemberText(text, named.key, records.text(named, line));
    return text;
}

json bomOf(ServerState &state, const json &stored)
{
    const json recipe = item(state, kRecipes, memberOf(stored, "manufacturingBomId"));
    return recipe.is_object() ? recipeReply(recipe) : json();
}

} // namespace

json orderReply(ServerState &state, const json &stored)
{
    json order = withKeys(orderKeys(), stored);
    NamedRecords records(state);
    // One cache serves both lists, so a product consumed and also made is read once.
    for (const auto &[key, input] : {std::pair{"inputs", true}, std::pair{"outputs", false}}) {
        json lines = json::array();
        for (const auto &line : memberOf(stored, key))
            lines.push_back(lineReply(records, line, input));
        order[key] = lines;
    }
    order["bom"] = bomOf(state, stored);
    return order;
}

std::string orderReplyText(ServerState &state, const json &stored)
{
    NamedRecords records(state);
    std::string text = "{}";
    for (const std::string &key : orderKeys()) {
        if (key == "inputs" || key == "outputs") {
            std::string lines = "[";
            for (const auto &line : memberOf(stored, key)) {
                // The text already holds the opening bracket, so a length above 1 means a line
                // came before and a comma is due.
                if (lines.size() > 1)
                    lines += ',';
                lines += lineReplyText(records, line, key == "inputs");
            }
            appendMemberText(text, key, lines + ']');
            continue;
        }
        // A key the stored order lacks is written as null instead of being left out.
        const auto found = stored.find(key);
        appendMemberText(text, key, replyText(found != stored.end() ? *found : json()));
    }
    appendMemberText(text, "bom", replyText(bomOf(state, stored)));
    return text;
}

} // namespace zavo::server::manufacturing
