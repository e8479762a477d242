/*
 * Checks how Scale turns design units into window pixels, where it finds the window size, and how
 * it tells widgets about a resize. The design is 1920×1080: sw follows the width, sh the height
 * and sf the smaller of the two factors. The main window is shared by all of Scale, so the case
 * that sets it clears it again.
 */
#include "extensions/scale.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zavo::Scale;

struct ScaleCase
{
    double width, height;
    double sw100, sh100, sf100; // 100 design units converted
};

class ScaleTable : public ::testing::TestWithParam<ScaleCase>
{};

TEST_P(ScaleTable, ConvertsDesignUnits)
{
    const auto c = GetParam();
    const Scale k(QSizeF(c.width, c.height));
    EXPECT_NEAR(k.sw(100), c.sw100, 1e-3);
    EXPECT_NEAR(k.sh(100), c.sh100, 1e-3);
    EXPECT_NEAR(k.sf(100), c.sf100, 1e-3);
    EXPECT_DOUBLE_EQ(k.screenWidth(), c.width);
    EXPECT_DOUBLE_EQ(k.screenHeight(), c.height);
}

// For 1280×1024 the factors are 1280 / 1920 = 0.66667 and 1024 / 1080 = 0.94815, and sf takes the
// first. A side of zero gives zero, not an error, as the window's size is only ever divided by the
// design's.
INSTANTIATE_TEST_SUITE_P(
    Windows,
    ScaleTable,
    ::testing::Values(ScaleCase{1920, 1080, 100, 100, 100}, // design size: unchanged
                      ScaleCase{960, 1080, 50, 100, 50},    // half width
                      ScaleCase{1920, 540, 100, 50, 50},    // half height
                      ScaleCase{1280, 1024, 66.667, 94.815, 66.667},
                      ScaleCase{2560, 1440, 133.333, 133.333, 133.333},
                      ScaleCase{0, 1080, 0, 100, 0}, // zero width
                      ScaleCase{1920, 0, 100, 0, 0}, // zero height
                      ScaleCase{0, 0, 0, 0, 0}));

TEST(Scale, FractionsAreNeitherRoundedNorClamped)
{
    const Scale k(QSizeF(1280, 1024));
    EXPECT_NEAR(k.sf(16), 10.6667, 1e-4); // a 16-unit font
    EXPECT_NEAR(k.sw(1), 1.0 / 1.5, 1e-9);
}

TEST(Scale, NotANumberPropagatesToTheUniformFactor)
{
    // Comparisons with NaN are false, so a plain minimum could return the valid factor, depending
    // on the order of its arguments. The uniform factor must be NaN here, while the height factor
    // stays 1.
    const Scale k(QSizeF(std::nan(""), 1080));
    EXPECT_TRUE(std::isnan(k.sf(10)));
    EXPECT_DOUBLE_EQ(k.sh(10), 10);
}

TEST(Scale, ReadsTheSizeOfTheContextsWindow)
{
    // Never shown: the size set by resize is enough, and a nested widget finds it through its
    // window.
    QWidget window;
    window.resize(960, 540);
    auto *child = new QWidget(&window);
    auto *grandChild = new QWidget(child);
    EXPECT_EQ(Scale::of(grandChild), Scale(QSizeF(960, 540)));
    EXPECT_DOUBLE_EQ(Scale::of(child).sf(16), 8);
}

TEST(Scale, UnsizedContextFallsBackToTheMainWindow)
{
    QWidget main;
    main.resize(1920, 1080);
    Scale::setMainWindow(&main);
    QWidget loose; // not yet in a window
    EXPECT_EQ(Scale::of(&loose), Scale(QSizeF(1920, 1080)));
    EXPECT_EQ(Scale::of(nullptr), Scale(QSizeF(1920, 1080)));
    // The window is a local, so later cases must not fall back to it once it is gone.
    Scale::setMainWindow(nullptr);
}

class RescaleCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int rescales = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == Scale::rescaleEventType())
            ++rescales;
        return QWidget::event(event);
    }
};

// A hidden widget gets no resize event from resize() until it is shown, so the event is sent
// directly. It is handled before the call returns, and the window's own size stays as it was.
void sendResize(QWidget &window, QSize size)
{
    QResizeEvent resize(size, window.size());
    QCoreApplication::sendEvent(&window, &resize);
}

// Every follower hears each resize of its window once, whatever else the
// window held before it.
TEST(Scale, FollowersHearEachResizeOfTheirWindowOnce)
{
    for (const bool otherChildrenFirst : {false, true}) {
        SCOPED_TRACE(otherChildrenFirst ? "window with a layout and a child first" : "empty window");
        QWidget window;
        if (otherChildrenFirst) {
            // Both belong to the window and come before the followers among its children.
            new QVBoxLayout(&window);
            new QWidget(&window);
        }
        auto *first = new RescaleCounter(&window);
        auto *second = new RescaleCounter(&window);
        Scale::follow(first);
        Scale::follow(second);
        sendResize(window, QSize(960, 540));
        EXPECT_EQ(first->rescales, 1);
        EXPECT_EQ(second->rescales, 1);
    }
}

} // namespace
