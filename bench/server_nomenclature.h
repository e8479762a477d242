#pragma once

#include "server_engine_calls.h"

namespace zavo::bench {

// What the nomenclature a product names costs its replies: a product read by
// id, a page of its list and the page of every sales line, server CPU, on
// the demo's tree and on one of the size of the Combined Nomenclature (the
// demo's chapters beside generated ones, about 10,000 codes), where a product
// is also read naming a code of the last chapter. The folder's tree and
// products are as they were after.
void measureNomenclatureReplies(Engine &engine, EngineCalls &calls, int samples);

} // namespace zavo::bench
