#include "styles/rounded_box.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "image_difference.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

using Outline = RoundedBoxLook::Outline;

enum class Way { cached, direct };

// A box on a page-coloured ground, at `offset` in an image of `ratio`
// device pixels per logical one.
QImage boxImage(const RoundedBoxLook &look, QSize size, int ratio, Way way, QPoint offset = {3, 2})
{
    QImage image((size + QSize(8, 6)) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(246, 244, 238));
    QPainter painter(&image);
    const QRect rect(offset, size);
    if (way == Way::cached)
        paintRoundedBox(painter, rect, look);
    else
        paintRoundedBoxDirectly(painter, rect, look);
    return image;
}

struct BoxCase
{
    const char *name;
    RoundedBoxLook look;
    QSize size;
};

std::vector<BoxCase> boxCases()
{
    const QColor outline(0x79, 0x74, 0x7E), focus(0x19, 0x4A, 0x7A), fill(0xF5, 0xFA, 0xFF);
    return {
        {"field", {Qt::transparent, outline, 1, 5, Outline::StyleSheet}, {180, 36}},
        {"focused field", {fill, focus, 2, 5, Outline::StyleSheet}, {180, 36}},
        {"translucent fill",
         {QColor(25, 74, 122, 40), outline, 1, 4, Outline::StyleSheet},
         {97, 41}},
        {"square field", {fill, outline, 1, 0, Outline::StyleSheet}, {60, 30}},
        {"button", {QColor(0x19, 0x4A, 0x7A), Qt::transparent, 0, 8, Outline::Path}, {132, 40}},
        {"outlined button", {Qt::transparent, focus, 1, 8, Outline::Path}, {90, 33}},
        {"wide border",
         {QColor(0xE8, 0xF5, 0xE9), QColor(0x2E, 0x7D, 0x32), 5, 8, Outline::Path},
         {150, 48}},
        {"half-pixel border", {fill, outline, 1.5, 8, Outline::Path}, {71, 29}},
    };
}

// Painted from the cache, every box keeps the pixels of its direct drawing,
// on screens of one and two device pixels per pixel.
TEST(RoundedBox, PaintsTheSamePixelsAsItsDirectDrawing)
{
    for (int ratio : {1, 2}) {
        clearCachedRoundedBoxes();
        for (const BoxCase &c : boxCases()) {
            const QImage expected = boxImage(c.look, c.size, ratio, Way::direct);
            EXPECT_LE(largestDifference(expected, boxImage(c.look, c.size, ratio, Way::cached)),
                      kImperceptible)
                << c.name << " at ratio " << ratio;
        }
        EXPECT_EQ(cachedRoundedBoxCount(), boxCases().size()) << "every look is kept once";
    }
}

// A look, a size or a screen that changes after a paint shows as it is now,
// never as it was kept.
TEST(RoundedBox, FollowsANewLookSizeOrPixelRatio)
{
    clearCachedRoundedBoxes();
    RoundedBoxLook look = boxCases().front().look;
    const QSize size(180, 36);
    const QImage before = boxImage(look, size, 1, Way::cached);

    look.border = QColor(0xB3, 0x26, 0x1E);
    const QImage red = boxImage(look, size, 1, Way::cached);
    EXPECT_GT(largestDifference(before, red), 50) << "the new colour shows";
    EXPECT_LE(largestDifference(boxImage(look, size, 1, Way::direct), red), kImperceptible)
        << "border colour";

    look.fill = QColor(0xFF, 0xF8, 0xE1);
    EXPECT_LE(largestDifference(boxImage(look, size, 1, Way::direct),
                                boxImage(look, size, 1, Way::cached)),
              kImperceptible)
        << "fill";
    look.radius = 9;
    look.borderWidth = 2;
    EXPECT_LE(largestDifference(boxImage(look, size, 1, Way::direct),
                                boxImage(look, size, 1, Way::cached)),
              kImperceptible)
        << "radius and width";
    for (QSize other : {QSize(420, 60), QSize(41, 22), QSize(12, 10)})
        EXPECT_LE(largestDifference(boxImage(look, other, 1, Way::direct),
                                    boxImage(look, other, 1, Way::cached)),
                  kImperceptible)
            << other.width() << "x" << other.height();
    EXPECT_LE(largestDifference(boxImage(look, size, 2, Way::direct),
                                boxImage(look, size, 2, Way::cached)),
              kImperceptible)
        << "two device pixels per pixel";
    EXPECT_LE(largestDifference(boxImage(look, size, 1, Way::direct),
                                boxImage(look, size, 1, Way::cached)),
              kImperceptible)
        << "back on one";
}

// Where the cache would not keep the pixels (a painter that rotates or moves
// by a fraction of a pixel), the box is drawn directly.
TEST(RoundedBox, ATransformedPainterDrawsDirectly)
{
    clearCachedRoundedBoxes();
    const RoundedBoxLook look = boxCases().front().look;
    for (const QTransform &transform : {QTransform().rotate(7),
                                        QTransform::fromTranslate(0.5, 0),
                                        QTransform::fromScale(1.5, 1.5)}) {
        QImage cached(220, 80, QImage::Format_ARGB32_Premultiplied);
        cached.fill(Qt::white);
        QImage direct = cached;
        QPainter a(&cached), b(&direct);
        a.setTransform(transform);
        b.setTransform(transform);
        paintRoundedBox(a, QRect(10, 10, 180, 36), look);
        paintRoundedBoxDirectly(b, QRect(10, 10, 180, 36), look);
        a.end();
        b.end();
        EXPECT_EQ(largestDifference(cached, direct), 0);
    }
    EXPECT_EQ(cachedRoundedBoxCount(), 0u);
}

// The field's outline as its style sheet drew it before the edit drew its
// own: the same ring of pixels around the text, in every state.
QString sheetOutline(const ZavoFieldFrame &frame)
{
    return QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px; padding: 6px 8px;"
                          " background-color: %2; }"
                          "QLineEdit:focus { border: 2px solid %3; padding: 5px 7px; }"
                          "QLineEdit:disabled { border-color: %4; background-color: %5; }")
        .arg(frame.normal.border.name(),
             frame.normal.fill.name(QColor::HexArgb),
             frame.focused.border.name(),
             frame.disabled.border.name(),
             frame.disabled.fill.name());
}

// The pixels outside the text's box: border, corners and the fill next to them.
QImage ring(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 6; y < image.height() - 6; ++y)
        for (int x = 6; x < image.width() - 6; ++x)
            image.setPixel(x, y, 0);
    return image;
}

class FieldOutlineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZavoTheme::apply(ThemeMode::light);
        window.resize(360, 200);
        auto *layout = new QVBoxLayout(&window);
        form = new ZavoTextForm(QString(), &window);
        reference = new ZavoLineEdit(&window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(form);
        layout->addWidget(reference);
        layout->addWidget(elsewhere);
        layout->addStretch();
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    void TearDown() override { ZavoTheme::apply(ThemeMode::light); }

    // The widget as the window shows it: grabbed on its own, a widget is
    // painted as a window, on its palette's background.
    QImage grabWith(QWidget *widget, QWidget *focused)
    {
        focused->setFocus();
        QApplication::processEvents();
        return window.grab(QRect(widget->mapTo(&window, QPoint()), widget->size())).toImage();
    }

    // The field's edit and the reference, both outlined as the field shows it
    // now, in the same size, with the focus in one of them or elsewhere.
    std::pair<QImage, QImage> editAndReference(bool focused)
    {
        reference->setStyleSheet(sheetOutline(form->lineEdit()->frame().value()));
        reference->setEnabled(form->isEnabled());
        reference->setFixedSize(form->lineEdit()->size());
        QApplication::processEvents();
        const QImage edit = grabWith(form->lineEdit(), focused ? form->lineEdit() : elsewhere);
        const QImage expected = grabWith(reference, focused ? reference : elsewhere);
        return {ring(edit), ring(expected)};
    }

    QWidget window;
    ZavoTextForm *form = nullptr;
    ZavoLineEdit *reference = nullptr;
    QLineEdit *elsewhere = nullptr;
};

TEST_F(FieldOutlineTest, KeepsThePixelsOfTheStyleSheetOutline)
{
    ASSERT_TRUE(form->lineEdit()->frame().has_value());
    struct State
    {
        const char *name;
        QColor tint;
        bool enabled, focused;
    };
    const QColor tint(0xF5, 0xFA, 0xFF);
    const State states[] = {{"plain", QColor(), true, false},
                            {"focused", QColor(), true, true},
                            {"tinted", tint, true, false},
                            {"tinted and focused", tint, true, true},
                            {"disabled", tint, false, false}};
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        for (const State &state : states) {
            form->setBackgroundColor(state.tint);
            form->setEnabled(state.enabled);
            const auto [edit, expected] = editAndReference(state.focused);
            EXPECT_LE(largestDifference(edit, expected), kImperceptible)
                << state.name << ", theme " << int(mode);
        }
    }
}

TEST_F(FieldOutlineTest, TheTextSitsWhereTheStyleSheetPutIt)
{
    reference->setStyleSheet(sheetOutline(form->lineEdit()->frame().value()));
    form->setText(QStringLiteral("12,500"));
    reference->setText(QStringLiteral("12,500"));
    reference->setFixedSize(form->lineEdit()->size());
    form->lineEdit()->setCursorPosition(0);
    reference->setCursorPosition(0);
    QApplication::processEvents();
    EXPECT_EQ(form->lineEdit()->sizeHint(), reference->sizeHint());
    EXPECT_EQ(form->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
              reference->inputMethodQuery(Qt::ImCursorRectangle).toRect());
}

// After a theme switch the field and the button show what a first paint,
// with nothing kept, shows.
TEST_F(FieldOutlineTest, AThemeSwitchRepaintsTheOutlinesInTheNewColours)
{
    auto *button = new ZavoElevatedButton(QStringLiteral("Save"), &window);
    window.layout()->addWidget(button);
    // A disabled field is shaded over the page, whose colour is the theme's.
    form->setEnabled(false);
    QApplication::processEvents();
    const QImage lightField = grabWith(form->lineEdit(), elsewhere);
    const QImage light = window.grab().toImage();
    ZavoTheme::apply(ThemeMode::dark);
    QApplication::processEvents();
    const QImage darkField = grabWith(form->lineEdit(), elsewhere);
    const QImage dark = window.grab().toImage();
    ASSERT_GT(cachedRoundedBoxCount(), 0u);
    EXPECT_GT(largestDifference(lightField, darkField), 20) << "the field takes the dark shade";
    EXPECT_GT(largestDifference(light, dark), 20);
    clearCachedRoundedBoxes();
    EXPECT_EQ(largestDifference(dark, window.grab().toImage()), 0)
        << "the dark window shows what it shows with nothing kept";
}

} // namespace
} // namespace zavo::test
