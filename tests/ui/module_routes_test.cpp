// The administrator sections (marketplace, settings) are refused by the
// router itself: whatever way the location is reached, anybody else lands on
// the home page, while an administrator gets there.
#include "routes_fixture.h"

#include <gtest/gtest.h>

namespace zavo::test {

namespace {

TEST(AdministratorRoutes, OnlyAnAdministratorReachesTheMarketplaceAndTheSettings)
{
    struct Who
    {
        const char *name;
        bool signedIn, manager, withProfile;
        const char *profile;
        bool admitted;
    };
    const Who people[] = {
        {"administrator", true, true, true, UserProfile::kAdminCode, true},
        {"manager of another profile", true, true, true, "SALES", false},
        {"operator", true, false, true, "OPERATOR", false},
        {"user without profile", true, false, false, "", false},
    };
    const struct
    {
        const char *location, *landing;
    } sections[] = {{"/marketplace", "/marketplace/dashboard"},
                    {"/marketplace/dashboard", "/marketplace/dashboard"},
                    {"/settings", "/settings/dashboard"},
                    {"/settings/dashboard", "/settings/dashboard"}};
    for (const Who &who : people) {
        SCOPED_TRACE(who.name);
        RoutesFixture f;
        f.signIn(who.manager, who.withProfile, who.profile);
        for (const auto &section : sections) {
            SCOPED_TRACE(section.location);
            f.router->go(QString::fromLatin1(section.location));
            EXPECT_EQ(f.router->location(),
                      QString::fromLatin1(who.admitted ? section.landing : "/dashboard/home"));
            // A push is refused the same way, and the refused page is never built.
            f.router->go(QStringLiteral("/sale/dashboard"));
            f.router->push(QString::fromLatin1(section.location));
            EXPECT_EQ(f.pageName() == QLatin1String("MarketplacePage")
                          || f.pageName() == QLatin1String("GeneralSettingsPage"),
                      who.admitted);
        }
    }
}

} // namespace

} // namespace zavo::test
