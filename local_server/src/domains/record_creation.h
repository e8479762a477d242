#pragma once

// The creation rules of the master-data domains, for the spreadsheet imports:
// each checks a creation body as its endpoint does (throwing the same
// ApiError) and stores the record with its audit event, inside the caller's
// transaction when there is one. They answer the stored record.
#include "auto_code.h"
#include "domain.h"

#include <optional>

namespace zavo::server {

// How each numbers the records created without a code.
const CodeNumbering &productCodeNumbering();
const CodeNumbering &customerCodeNumbering();
const CodeNumbering &supplierCodeNumbering();

json createProductRecord(ServerState &state, const json &body, std::optional<long long> userId);
json createCustomerRecord(ServerState &state, const json &body, std::optional<long long> userId);
json createSupplierRecord(ServerState &state, const json &body, std::optional<long long> userId);

// A tariff line's values checked as a line change is, and the line of a
// product in a tariff created or changed.
json tariffLineValues(const json &values);
void putTariffLine(RequestContext &context,
                   long long tariffId,
                   long long productId,
                   const json &values);

} // namespace zavo::server
