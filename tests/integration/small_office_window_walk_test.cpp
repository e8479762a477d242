// Every page of the side bar in a window a user made 1024x768, a small office
// screen, in French and in both themes: no text is cut without its
// ellipsis or runs into a control beside it, and every button and field the
// page shows can be scrolled to and shows whole, not cut by the window.
//
// With ZAVO_SCREENSHOT_DIR set, each page is saved in both themes.
#include "small_office_walk.h"

#include <algorithm>

namespace zavo::testing {
namespace {

class SmallOfficeWindowWalk : public SmallOfficeWalk
{};

TEST_F(SmallOfficeWindowWalk, EveryPageOfTheSideBarIsWholeAndWithinReach)
{
    QStringList locations(sideBarPages.begin(), sideBarPages.end());
    std::sort(locations.begin(), locations.end());
    ASSERT_FALSE(locations.isEmpty());
    for (const QString &location : locations) {
        open(location);
        expectUsable(location);
    }
}

} // namespace
} // namespace zavo::testing
