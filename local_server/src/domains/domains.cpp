#include "domains/domains.h"

namespace zavo::server {

std::vector<Domain> builtInDomains(bool testAdmin)
{
    std::vector<Domain> domains{systemDomain(), signInDomain(), usersDomain(), companyDomain(),
                                configurationDomain()};
    if (testAdmin)
        domains.push_back(testAdminDomain());
    return domains;
}

} // namespace zavo::server
