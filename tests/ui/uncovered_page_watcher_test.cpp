// A page reads again when it shows after another page of the window covered
// it, not when the window itself is hidden and shown again.
#include "components/route_wrapper/uncovered_page_watcher.h"

#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace zavo;

TEST(UncoveredPageWatcher, firesWhenThePageShowsAgainAfterAnotherCoveredIt)
{
    QStackedWidget window;
    auto *list = new QWidget;
    auto *editor = new QWidget;
    window.addWidget(list);
    window.addWidget(editor);
    int readings = 0;
    new UncoveredPageWatcher(list, [&readings] { ++readings; });
    window.show();
    EXPECT_EQ(readings, 0) << "the first show is the page's own first reading";

    window.setCurrentWidget(editor);
    EXPECT_EQ(readings, 0);
    window.setCurrentWidget(list);
    EXPECT_EQ(readings, 1) << "back from the page shown over it";

    window.hide();
    window.show();
    EXPECT_EQ(readings, 1) << "the window shown again shows nothing new";

    window.setCurrentWidget(editor);
    window.setCurrentWidget(list);
    EXPECT_EQ(readings, 2);
}
