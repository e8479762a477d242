#pragma once

// What each stock row took in, gave out and was corrected by over a period,
// and what it held when the period ended, told from the dated moves behind
// the rows: receipts and sales by their document's day, stock takes,
// productions and movements between warehouses by the day they were made.
#include "domain.h"

#include <string>
#include <vector>

namespace zavo::server::stock {

struct RowFlows
{
    json row;            // the stock row as stored
    double in = 0;       // received and made in the period (kilograms)
    double out = 0;      // sold and consumed in the period
    double adjusted = 0; // corrected by stock takes in the period
    double weight = 0;   // held at the period's end
    double boxes = 0;
    double units = 0;
    bool moved = false; // anything moved it in the period
};

// Every stock row with its flows over the days `fromDay` to `toDay`
// ("YYYY-MM-DD", both whole, local).
std::vector<RowFlows> stockFlows(ServerState &state,
                                 const std::string &fromDay,
                                 const std::string &toDay);

} // namespace zavo::server::stock
