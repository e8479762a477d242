#pragma once

// The manager home ("/Dashboard/Home"): its tiles count what the lists they
// open show, its cards and charts sum the folder's documents, all at the time
// of the request.
#include "domain.h"

namespace zavo::server {

json managerHomeFigures(RequestContext &context);

} // namespace zavo::server
