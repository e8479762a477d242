#include "models/accounting/fee_waiver_warning.h"
#include "models/json/codec.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(FeeWaiverWarning, (), (name, billedAmount, waiverThreshold))
} // namespace zavo

ZAVO_JSON_CODEC(zavo::FeeWaiverWarning)
