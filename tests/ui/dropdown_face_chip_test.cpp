// The outlined drop-down face and the selection chip: their frames, gaps and
// sizes in plain logical pixels, the face's gap on a narrow window, the
// chip's colour in both themes and its remove icon.
#include "components/data_list/search/selected_item_button.h"
#include "components/dropdown/outlined_dropdown_button.h"
#include "theme/icons/kit_icons.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zavo;

QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A shown window of `width` holding a face whose content is a 50-pixel label.
struct FaceWindow
{
    explicit FaceWindow(int width, bool withContent = true)
    {
        window.resize(width, 200);
        auto *row = new QHBoxLayout(&window);
        QWidget *content = nullptr;
        if (withContent) {
            auto *label = new QLabel(QStringLiteral("Par mois"));
            label->setFixedWidth(50);
            content = label;
        }
        face = new OutlinedDropdownButton(content, QMarginsF(8, 4, 8, 4));
        row->addWidget(face);
        row->addStretch(1);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
    }
    KitIconWidget *arrow() const { return face->findChild<KitIconWidget *>(); }

    QWidget window;
    OutlinedDropdownButton *face = nullptr;
};

TEST(DropdownFace, TheArrowFollowsTheContentAfterAGapThatShrinksOnANarrowWindow)
{
    EXPECT_EQ(OutlinedDropdownButton::gapForWindowWidth(480), 8);
    EXPECT_EQ(OutlinedDropdownButton::gapForWindowWidth(479), 4);
    const struct
    {
        int windowWidth;
        int gap;
    } cases[] = {{1280, 8}, {480, 8}, {400, 4}};
    for (const auto &c : cases) {
        FaceWindow shown(c.windowWidth);
        ASSERT_NE(shown.arrow(), nullptr);
        const QRect content = shown.face->component()->geometry();
        EXPECT_EQ(shown.arrow()->geometry().left() - content.right() - 1, c.gap) << c.windowWidth;
        // Padding 8 across and 4 high, in logical pixels whatever the window.
        EXPECT_EQ(content.left(), 8) << c.windowWidth;
        EXPECT_EQ(shown.face->width() - shown.arrow()->geometry().right() - 1, 8) << c.windowWidth;
        EXPECT_GE(content.top(), 4) << c.windowWidth;
    }
}

TEST(DropdownFace, WithoutContentOnlyTheFrameAndTheArrowShow)
{
    ZavoTheme::apply(ThemeMode::light);
    FaceWindow shown(1280, false);
    EXPECT_EQ(shown.face->component(), nullptr);
    ASSERT_NE(shown.arrow(), nullptr);
    EXPECT_TRUE(shown.arrow()->isVisible());
    EXPECT_EQ(shown.arrow()->icon(), KitIcon::dropdownArrow);
    EXPECT_EQ(shown.arrow()->geometry().left(), 8) << "no gap without content";
    const QImage image = rendered(*shown.face);
    const QColor border = shown.face->borderColour();
    // A 1-pixel outline with corners of radius 6: the corner itself stays clear.
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, 0)).rgb(), border.rgb());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(4, image.height() / 2)), 0)
        << "the box is not filled";
}

// Found by its own type: a search by type that took every widget for an icon
// would read a label's memory as an icon's.
TEST(DropdownFace, ItsArrowIsTheOnlyKitIconAmongItsWidgets)
{
    FaceWindow shown(1280);
    const QList<KitIconWidget *> icons = shown.face->findChildren<KitIconWidget *>();
    ASSERT_EQ(icons.size(), 1);
    EXPECT_EQ(icons.front()->icon(), KitIcon::dropdownArrow);
    EXPECT_EQ(qobject_cast<KitIconWidget *>(shown.face->component()), nullptr);
}

TEST(SelectionChip, ItsSizeAndRemoveIconFollowTheLabelInLogicalPixels)
{
    SelectedItemButton chip(QStringLiteral("Statut: C"), true, [] {});
    const QFontMetrics metrics(chip.font());
    const int label = metrics.horizontalAdvance(chip.label());
    EXPECT_EQ(chip.sizeHint().width(), 8 + label + 8 + 18 + 8) << "padding 8, gap 8, icon 18";
    EXPECT_EQ(chip.sizeHint().height(), std::max(metrics.height(), 18) + 2 * 4);
    chip.resize(chip.sizeHint());
    const QRect icon = chip.closeIconRect();
    EXPECT_EQ(icon.size(), QSize(18, 18));
    EXPECT_EQ(icon.right(), chip.width() - 8 - 1);
    EXPECT_EQ(icon.center().y(), chip.rect().center().y()) << "centred on the text line";

    SelectedItemButton bare(QStringLiteral("Statut"), false, [] {});
    EXPECT_EQ(bare.sizeHint().width(), 8 + metrics.horizontalAdvance(QStringLiteral("Statut")) + 8);
    EXPECT_TRUE(bare.closeIconRect().isEmpty());
}

TEST(SelectionChip, OnlyTheCloseIconRemovesAndAChipWithoutItNeverDoes)
{
    int removed = 0;
    SelectedItemButton chip(QStringLiteral("Fournisseur: ACME"), true, [&removed] { ++removed; });
    chip.resize(chip.sizeHint());
    chip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chip));
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(10, chip.height() / 2));
    EXPECT_EQ(removed, 0) << "the label does not react";
    QTest::mouseMove(&chip, chip.closeIconRect().center());
    EXPECT_EQ(chip.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.closeIconRect().center());
    EXPECT_EQ(removed, 1);

    int never = 0;
    SelectedItemButton fixed(QStringLiteral("Fournisseur"), false, [&never] { ++never; });
    fixed.resize(fixed.sizeHint());
    fixed.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixed));
    fixed.remove();
    for (const QPoint &at : {QPoint(fixed.width() - 9, fixed.height() / 2), QPoint(10, 5)})
        QTest::mouseClick(&fixed, Qt::LeftButton, {}, at);
    EXPECT_EQ(never, 0);
}

TEST(SelectionChip, WithoutAColourItTakesThePrimaryColourOfEachTheme)
{
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        SelectedItemButton chip(QStringLiteral("Q"), true, [] {});
        chip.resize(chip.sizeHint());
        EXPECT_EQ(chip.color(), ZavoTheme::current().primary);
        const QImage image = rendered(chip);
        EXPECT_EQ(QColor(image.pixel(4, image.height() - 5)).rgb(), ZavoTheme::current().primary.rgb());
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "corners of radius 4";
        // The close icon is white whatever the theme.
        const QRect icon = chip.closeIconRect();
        bool white = false;
        for (int x = icon.left(); x <= icon.right(); ++x)
            white = white || QColor(image.pixel(x, icon.center().y())) == QColor(Qt::white);
        EXPECT_TRUE(white);
    }
    ZavoTheme::apply(ThemeMode::light);
    SelectedItemButton given(QStringLiteral("Q"), false, {}, QColor(0xFF123456));
    EXPECT_EQ(given.color(), QColor(0xFF123456));
}

} // namespace
