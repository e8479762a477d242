#pragma once

// The returnable items a return credit note does not credit again: the
// crates a customer has already handed back on a deposit return are credited
// by that return, so the credit note made afterwards for goods of the same
// sale leaves them out of its lines' deposits.
#include "envelope.h"

#include <map>
#include <string>

namespace zavo::server {
struct ServerState;
}

namespace zavo::server::sales {

// The key of a credit note that holds, per deposit product, the items its
// lines leave out: [{"depositProductId", "quantity"}].
inline constexpr const char *kDepositsHandedBack = "depositsHandedBack";

// The items of `note` (a return credit note of `source`, its lines' deposits
// already counted) that the customer handed back on confirmed returns dated
// from the source's delivery day on, less what the customer's other credit
// notes already left out of those returns (each drawn, in the order the notes
// were made, from the earliest returns after its own sale); at most what the
// note's lines carry.
json depositsHandedBack(ServerState &state, const json &note, const json &source);
// Stores them on the return credit note `noteId` just made from `source`,
// and its lines' deposits and totals without them.
void leaveOutHandedBackDeposits(ServerState &state, long long noteId, const json &source);

// What is left of a note's handed-back items as its lines' deposits are
// counted in position order.
class HandedBackDeposits
{
public:
    explicit HandedBackDeposits(const json &header);
    // Lowers the quantities and amounts of `deposits` (one line's) by what
    // is left to leave out, and drops the rows brought to nothing.
    void leaveOut(json &deposits);

private:
    std::map<std::string, double> left_; // by deposit product id, as JSON text
};

} // namespace zavo::server::sales
