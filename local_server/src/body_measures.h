#pragma once

// The numbers a request body carries, checked once for every route before
// its handler runs: a value no business can mean is refused with a 400 that
// names it, so that no document stores it and no total it enters becomes
// infinite (which JSON writes as null).
#include "envelope.h"

#include <string>

namespace zavo::server {

// The quantities of goods and the prices a body names by these keys, at any
// depth, are below 10,000,000 in size (the seven integer digits the entry
// fields take), quantities not below zero unless the route takes returns;
// every other figure but an identifier or a page is below 10^13 in size, so that an
// amount's cents stay exact; no number is infinite. Throws the 400
// "VALUE_OUT_OF_RANGE" naming the first value that is not so.
void refuseUnholdableNumbers(const json &body, bool negativeQuantities);

} // namespace zavo::server
