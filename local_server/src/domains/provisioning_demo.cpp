// The provisioning demo: two purchasing teams, a status catalogue over the
// five categories, teams for some users and suppliers, and the follow-up of a
// few open sales lines.
#include "domains/document_json.h"
#include "domains/provisioning_records.h"
#include "json_values.h"
#include "server_state.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zavo::server::provisioning {

namespace {

// Fills an empty follow-up with sample data: two teams go in as ValueItem rows, then the status
// catalogue, then the links of users and suppliers to the teams, and last the tracking and history
// of some sales lines. The order matters, because the ids of the new teams and statuses are
// collected in vectors and picked by index in the later steps. DemoEvent carries one history entry
// from seedDemo to putDemoHistory, which stores the entries in the order of the list.
struct DemoEvent
{
    const char *type;
    // Null stands for "no value" on either side, as in the events written by updateLine.
    json oldValue, newValue;
    // Display name copied as it is into userName; it is not looked up in User, and createUser is 1
    // whatever the name.
    const char *user;
};

// The events of one followed line, a minute apart, one of every kind.
void putDemoHistory(ServerState &state, long long detailId, const std::vector<DemoEvent> &events)
{
    // Each entry takes its id just before it is stored, so list order becomes id order, which is
    // what the history reply sorts on.
    for (const DemoEvent &event : events)
        state.store.put(kHistory,
                        json{{"id", state.store.nextId(kHistory)},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", 1},
                             {"detailId", detailId},
                             {"date", state.clock.isoNow()},
                             {"userName", event.user},
                             {"eventType", event.type},
                             {"oldValue", event.oldValue},
                             {"newValue", event.newValue}});
}

} // namespace

void seedDemo(ServerState &state)
{
    // The status catalogue serves as the marker of an earlier run: once it holds a row, nothing
    // below runs again, so teams and links are not doubled. Without the ValueItem collection there
    // is nowhere to put the teams.
    if (!state.schemas.count("ValueItem") || !all(state, kStatuses).empty())
        return;
    std::vector<long long> teams;
    // Translations are nested inside their item and have no collection to number them, so their
    // ids continue from the highest one found in any item. With 40 as the highest, the first team
    // gets 41 and 42, the second 43 and 44.
    long long trad = 0;
    for (const auto &entry : all(state, "ValueItem"))
        for (const auto &translation : entry.value("valueItemTrads", json::array()))
            trad = std::max(trad, integerOr(memberOf(translation, "id")));
    for (const auto &[code, french, english] :
         {std::tuple{"MAREE", "Marée", "Seafood"},
          std::tuple{"FRAIS", "Frais et épicerie", "Fresh and grocery"}}) {
        const long long id = state.store.nextId("ValueItem");
        json translations = json::array();
        for (const auto &[language, languageName, name] :
             {std::tuple{1, "Français", french}, std::tuple{2, "English", english}})
            translations.push_back(json{{"id", ++trad},
                                        {"createDate", state.clock.isoNow()},
                                        {"createUser", 1},
                                        {"itemId", id},
                                        {"langIdentifier", language},
                                        {"langName", languageName},
                                        {"name", name},
                                        {"complements", ""}});
        state.store.put("ValueItem",
                        json{{"id", id},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", 1},
                             {"listIdentifier", kTeamList},
                             {"code", code},
                             {"name", french},
                             {"complements", ""},
                             {"actif", true},
                             {"valueItemTrads", translations},
                             {"dependanceId", nullptr}});
        // Index 0 is now MAREE and index 1 FRAIS; the links and the tracking rows below depend on
        // that order.
        teams.push_back(id);
    }
    const std::vector<std::tuple<const char *, const char *, const char *, const char *, bool, bool>>
        catalogue{
            {"A_TRAITER", "À traiter", "PENDING", "E40F0F", false, false},
            {"EN_COURS", "En négociation", "IN_PROGRESS", "FD7F0B", false, false},
            {"COMMANDE", "Commandé", "TO_RECEIVE", "#1D4ED8", true, false},
            {"RECU", "Reçu", "DONE", "00B243", true, true},
            {"ANNULE", "Annulé", "CANCELLED", "737373", true, false},
        };
    long long position = 1;
    // Filled in catalogue order, so ids[1] is EN_COURS and ids[2] is COMMANDE. Inserting a status
    // above them would shift the ones chosen for the demo lines.
    std::vector<long long> ids;
    for (const auto &[code, name, category, color, quick, ask] : catalogue) {
        const long long id = state.store.nextId(kStatuses);
        state.store.put(kStatuses,
                        json{{"id", id},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", 1},
                             {"code", code},
                             {"name", name},
                             {"complements", nullptr},
                             {"actif", true},
                             {"category", category},
                             {"color", color},
                             {"position", position++},
                             {"quickAction", quick},
                             {"askReceivedQuantity", ask}});
        ids.push_back(id);
    }
    // User 2 joins the first team and user 3 the second; a user absent from the store gets no
    // link.
    for (const auto &[user, teamIndex] : {std::pair{2LL, 0}, std::pair{3LL, 1}})
        if (state.store.find("User", user))
            state.store.put(kUserTeams,
                            json{{"id", state.store.nextId(kUserTeams)},
                                 {"userId", user},
                                 {"teamId", teams[teamIndex]}});
    // Suppliers 1 to 4 go to the first team, 5 to 10 to the second, and missing ids are skipped.
    for (long long supplier = 1; supplier <= 10; ++supplier)
        if (state.store.find("Supplier", supplier))
            state.store.put(kSupplierTeams,
                            json{{"id", state.store.nextId(kSupplierTeams)},
                                 {"supplierId", supplier},
                                 {"teamId", teams[supplier <= 4 ? 0 : 1]}});
    // The first open sales lines: one ordered from its supplier, one in negotiation.
    int made = 0;
    // Sales indexed by id, so that each detail line finds its header without another pass over the
    // sales.
    std::map<long long, json> headers;
    for (auto &header : all(state, "Sale")) {
        // The key first: the assignment moves the document before its left side is read.
        const long long id = integerOr(header["id"]);
        headers[id] = std::move(header);
    }
    // The supply-input demo order is followed line by line.
    const auto supplyOrder = [](const json &header) {
        // Searching backwards from position 0 can match only at the start: "APPRO-12" passes,
        // "X-APPRO-12" does not.
        return textOr(memberOf(header, "orderReference")).rfind("APPRO-", 0) == 0;
    };
    for (const auto &line : all(state, "SaleDetail")) {
        const auto header = headers.find(integerOr(memberOf(line, "headerId")));
        // The end() test must come first, since the other two read the header. Two ordinary lines
        // are enough; after that only lines of supply orders are taken, without a limit.
        if (header == headers.end() || !followed(header->second, line)
            || (made >= 2 && !supplyOrder(header->second)))
            continue;
        const json product = item(state, "Product", memberOf(line, "productId"));
        const long long detailId = integerOr(memberOf(line, "id"));
        // Alternates over the lines made, not those read: the first, third and fifth are ordered
        // with the first team, the second and fourth are in negotiation with the second team.
        const bool ordered = made % 2 == 0;
        state.store.put(kTracking,
                        json{{"id", state.store.nextId(kTracking)},
                             {"createDate", state.clock.isoNow()},
                             {"createUser", 1},
                             {"detailId", detailId},
                             {"statusId", ids[ordered ? 2 : 1]},
                             {"teamId", teams[ordered ? 0 : 1]},
                             {"comment", ordered ? "Commandé à la criée" : "Attente prix"},
                             {"buyPrice",
                              product.is_object() ? memberOf(product, "weightedAveragePurchasePrice")
                                                  : json()},
                             {"supplierId",
                              product.is_object() ? memberOf(product, "defaultSupplierId") : json()},
                             {"receivedQuantity", nullptr}});
        // Goes through numberText below, so the sample price event has the same text form as one
        // written by updateLine.
        const json price = product.is_object() ? memberOf(product, "weightedAveragePurchasePrice")
                                               : json();
        putDemoHistory(state,
                       detailId,
                       {{"STATUS", "A_TRAITER", ordered ? "COMMANDE" : "EN_COURS", "Alice Martin"},
                        {"TEAM", nullptr, ordered ? "Marée" : "Frais et épicerie", "Alice Martin"},
                        {"COMMENT", nullptr, ordered ? "Commandé à la criée" : "Attente prix", "Bruno Petit"},
                        {"PRICE", nullptr, price.is_number() ? json(numberText(price.get<double>())) : json(),
                         "Bruno Petit"},
                        {"SUPPLIER", nullptr, ordered ? json("Pêcheries du Nord") : json(), ""},
                        {"QUANTITY", "2", nullptr, "Alice Martin"}});
        ++made;
    }
}

} // namespace zavo::server::provisioning
