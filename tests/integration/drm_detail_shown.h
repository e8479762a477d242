#pragma once

// The excise declaration page the shell shows, once its month is loaded and
// no loading dialog covers it; null when it never is.
#include "components/loading_overlay.h"
#include "pages/drm/drm_detail_page.h"
#include "router/router.h"
#include "wait_for.h"

#include <gtest/gtest.h>

namespace zavo::testing {

inline DRMDetailPage *shownDrmDetail(Router *router)
{
    DRMDetailPage *detail = nullptr;
    EXPECT_TRUE(zavo::test::waitUntil(
        [&] {
            QWidget *shown = router ? router->currentShellPage() : nullptr;
            detail = qobject_cast<DRMDetailPage *>(shown);
            if (!detail && shown)
                detail = shown->findChild<DRMDetailPage *>();
            return detail && detail->isVisible() && detail->declaration()
                   && !LoadingOverlay::isShown();
        },
        std::chrono::seconds(10)));
    return detail;
}

} // namespace zavo::testing
