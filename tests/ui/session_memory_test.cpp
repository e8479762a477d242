// What a sign-out hands back of the pages it closed, beyond their widgets.
#include "services/session_memory.h"

#include "allocator_census.h"
#include "sanitizer_build.h"
#include "theme/zavo_theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// Widgets as the pages make them, laid into the page and then deleted: combo
// boxes with their popup made (filling, opening or giving them a delegate
// makes it) and painted lists, whose viewports the style sheet leaves unstyled.
void widgetsMadeAndDeleted(QWidget &page, int count)
{
    QPixmap target(200, 120);
    for (int i = 0; i < count; ++i) {
        auto *combo = new QComboBox;
        combo->addItem(QStringLiteral("Fixed"));
        page.layout()->addWidget(combo);
        combo->view();
        delete combo;
        auto *list = new QListView;
        page.layout()->addWidget(list);
        list->resize(target.size());
        list->render(&target);
        delete list;
    }
}

TEST(SessionMemory, SignOutForgetsTheStyleSheetsRulesOfWidgetsThatAreGone)
{
    ZAVO_SKIP_IN_SANITIZER_BUILD("the blocks glibc's allocator holds");
    ZavoTheme::apply(ThemeMode::light);
    const QString sheet = qApp->styleSheet();
    ASSERT_FALSE(sheet.isEmpty());
    QWidget page;
    new QVBoxLayout(&page);
    page.show();
    widgetsMadeAndDeleted(page, 200); // Qt's own first allocations
    SessionMemory::release();

    const qint64 paletteKey = QApplication::palette().cacheKey();
    const QFont font = QApplication::font();
    const int count = 2000;
    const long long before = zavo::testing::blocksInUse();
    widgetsMadeAndDeleted(page, count);
    const long long keptBySession = zavo::testing::blocksInUse() - before;
    SessionMemory::release();
    const long long keptAfterSignOut = zavo::testing::blocksInUse() - before;
    // Qt 6.4's style sheet keeps about 35 bytes for each combo box's popup and
    // each list's viewport until then; what stays after it is Qt's own.
    EXPECT_LT(keptAfterSignOut, keptBySession / 4)
        << count << " combo boxes and lists made and deleted kept " << keptBySession
        << " bytes, and still " << keptAfterSignOut << " after the sign-out's release";

    // The look stays in force, so the next sign-in does not restyle the
    // whole shell, and the page that stays is styled as before.
    EXPECT_EQ(qApp->styleSheet(), sheet);
    EXPECT_EQ(QApplication::palette().cacheKey(), paletteKey);
    EXPECT_EQ(QApplication::font(), font);
    auto *combo = new QComboBox(&page);
    page.layout()->addWidget(combo);
    combo->ensurePolished();
    EXPECT_TRUE(combo->testAttribute(Qt::WA_StyleSheet));
}

} // namespace
} // namespace zavo::test
