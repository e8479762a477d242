#include "models/json/codec.h"
#include "models/module/all_modules.h"

namespace zavo {
BOOST_DESCRIBE_STRUCT(B2bModule, (), (enabled))
BOOST_DESCRIBE_STRUCT(AllModules, (), (b2b))
} // namespace zavo

// A module record without its flag is a module not enabled.
ZAVO_JSON_CODEC(zavo::B2bModule, on(Default, &B2bModule::enabled))
ZAVO_JSON_CODEC(zavo::AllModules)
