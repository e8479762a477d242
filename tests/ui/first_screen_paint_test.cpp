// What the first screen paints costs no more than its pixels: a large blended
// fill stays on the painting thread, and the marks of the caption and of a
// field's clear button are drawn, so no image-format plug-in is loaded.
#include "app.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "fresh_process.h"
#include "styles/banded_fill.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// The threads of this process, or -1 where /proc does not tell.
int threadCount()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    if (!tasks.exists())
        return -1;
    return int(tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

QImage filled(const QSize &size, const std::function<void(QPainter &, const QRect &)> &fill)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    fill(painter, image.rect());
    return image;
}

// First in its process: the raster engine's pool of painting threads starts
// with the first fill that it spreads over them.
TEST(FirstScreenPaint, BandedFillsPaintTheSamePixelsWithoutPaintingThreads)
{
    const int before = threadCount();
    if (before < 0)
        GTEST_SKIP() << "no /proc/self/task here";
    const QSize size(520, 777); // the last band is a short one
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, QColor(120, 160, 220));
    gradient.setColorAt(1, QColor(20, 40, 90));
    const QColor barrier(0, 0, 0, 97);
    const struct
    {
        const char *name;
        QBrush brush;
    } cases[] = {{"gradient", QBrush(gradient)}, {"translucent colour", QBrush(barrier)}};

    std::vector<QImage> banded;
    for (const auto &c : cases)
        banded.push_back(filled(size, [&](QPainter &p, const QRect &r) {
            fillInBands(p, r, c.brush);
        }));
    EXPECT_EQ(threadCount(), before);

    for (size_t i = 0; i < banded.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QImage whole = filled(size, [&](QPainter &p, const QRect &r) {
            p.fillRect(r, cases[i].brush);
        });
        EXPECT_EQ(banded[i], whole);
    }
}

TEST(FirstScreenPaint, AnOffsetRectangleIsFilledExactly)
{
    const QImage image = filled(QSize(60, 300), [](QPainter &p, const QRect &) {
        fillInBands(p, QRect(5, 7, 40, 200), QColor(Qt::red));
    });
    EXPECT_EQ(image.pixelColor(5, 7), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(44, 206), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(4, 7), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(5, 6), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(45, 206), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(44, 207), QColor(Qt::white));
}

TEST(FirstScreenPaint, TheCaptionAndAFieldsClearButtonDrawTheirMarks)
{
    if (imagePluginLoaded() && !test::isAloneInANewProcess()) {
        // An earlier test of this process loaded one: the check takes a process of its own.
        EXPECT_TRUE(test::passesAloneInANewProcess());
        return;
    }
    QWidget window;
    auto *caption = new CaptionBar(&window);
    auto *form = new ZavoTextForm(QStringLiteral("Name"), &window);
    form->move(0, 60);
    form->setShowClear(true);
    window.resize(500, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    form->lineEdit()->setText(QStringLiteral("Alpha"));
    ASSERT_TRUE(form->isClearButtonShown());

    QToolButton *clear = nullptr;
    for (QToolButton *button : form->lineEdit()->findChildren<QToolButton *>())
        if (button->defaultAction() && button->defaultAction()->isVisible())
            clear = button;
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->icon().isNull());

    for (QToolButton *button :
         {caption->minimiseButton(), caption->maximiseButton(), caption->closeButton()}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(button->text().isEmpty());
        ASSERT_FALSE(button->icon().isNull());
        // The mark is black ink on the button.
        const QImage shot = button->grab().toImage();
        bool inked = false;
        for (int y = 0; y < shot.height() && !inked; ++y)
            for (int x = 0; x < shot.width() && !inked; ++x)
                inked = qGray(shot.pixel(x, y)) < 128;
        EXPECT_TRUE(inked);
    }
    window.grab();
    EXPECT_FALSE(imagePluginLoaded());
}

} // namespace
