/*
 * Fills a mail's recipient list from the contacts of the supplier on a purchase document. The
 * document leads to its supplier by id, and the supplier's contacts are then filtered by their
 * delivery note flag and address. A missing document or a list still empty at the end throws an
 * ApiError, so a normal return means at least one recipient.
 */
#include "domains/mail_supply_notes.h"

#include "envelope.h"
#include "json_values.h"
#include "server_state.h"

#include <string>

namespace zavo::server {

namespace supply_note_mail {

nlohmann::ordered_json field(const nlohmann::ordered_json &object, const char *key)
{
    // Returned by value, since the null given for a missing key is a temporary.
    return object.is_object() && object.contains(key) ? object.at(key) : nlohmann::ordered_json();
}

} // namespace supply_note_mail

using supply_note_mail::field;

void addSupplyNoteRecipients(ServerState &state, nlohmann::ordered_json &to, long long documentId)
{
    // Entries already in an array are kept and the contacts are added after them; anything else is
    // replaced by an empty array.
    if (!to.is_array())
        to = nlohmann::ordered_json::array();
    const auto header = state.store.find("Arrival", documentId);
    if (!header)
        throw ApiError(404,
                       "RECORD_NOT_FOUND",
                       "The purchase document does not exist.",
                       "Le document d'achat n'existe pas.",
                       std::to_string(documentId));
    const auto supplierId = integerValue(field(*header, "supplierId"));
    const auto supplier = supplierId ? state.store.find("Supplier", *supplierId) : std::nullopt;
    if (supplier && field(*supplier, "contacts").is_array())
        for (const auto &contact : memberOf(*supplier, "contacts")) {
            // The flag has to be the JSON boolean true: a missing flag, a null or a number 1
            // leaves the contact out.
            if (field(contact, "emailDeliveryNote") != true || !field(contact, "email").is_string())
                continue;
            // An address typed or imported with blanks around it is meant without them.
            const std::string email = trimmedText(memberAs<std::string>(contact, "email"));
            if (email.empty())
                continue;
            to.push_back({{"name", email}, {"address", email}});
        }
    if (to.empty())
        throw ApiError(400,
                       "MAIL_NO_RECIPIENT",
                       "The supplier has no e-mail address for its supply notes.",
                       "Le fournisseur n'a pas d'adresse e-mail pour ses bons d'apports.",
                       std::to_string(documentId));
}

} // namespace zavo::server
