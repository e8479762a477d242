#include "domains/domains.h"

namespace zavo::server {

Domain provisioningDomain()
{
    return Domain{"provisioning", {}, {}};
}

} // namespace zavo::server
