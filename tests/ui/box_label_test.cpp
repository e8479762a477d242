/*
 * Holds the kit's label to the pixels, size hints and contents rectangle that a QLabel gets from
 * an equivalent style sheet. The fixture builds one pair of labels per test, and shown() gives
 * both the same text, alignment and size before it grabs them. The paginator test needs no
 * fixture: it writes the sheets from the current theme and dresses one reference label as each
 * page box in turn. The theme is application-wide state, so the tests end by applying light again.
 */
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/zavo_box_label.h"
#include "extensions/scale.h"
#include "image_difference.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// A label with `sheet` next to the kit's label with `look`, both showing
// `text` in one size, as the window shows them.
class BoxLabelTest : public ::testing::Test
{
protected:
    // The theme is applied before the labels exist, so they are first polished under light
    // whatever ran before.
    void SetUp() override
    {
        ZavoTheme::apply(ThemeMode::light);
        window.resize(400, 120);
        auto *row = new QHBoxLayout(&window);
        reference = new QLabel(&window);
        label = new ZavoBoxLabel(&window);
        row->addWidget(reference);
        row->addWidget(label);
        row->addStretch();
        window.show();
        QApplication::processEvents();
    }
    void TearDown() override { ZavoTheme::apply(ThemeMode::light); }

    // Cuts the widget out of a grab of the window, so the corners outside the rounded box show the
    // window's background in both pictures.
    QImage grab(QWidget *widget)
    {
        return window.grab(QRect(widget->mapTo(&window, QPoint()), widget->size())).toImage();
    }

    // The grab of each, after both are given the same text, alignment and size.
    std::pair<QImage, QImage> shown(const QString &text, Qt::Alignment alignment, QSize size)
    {
        // The grabs must have equal dimensions and the text the same place in them, or the pixels
        // could not be compared one to one.
        for (QLabel *each : {reference, static_cast<QLabel *>(label)}) {
            each->setText(text);
            each->setAlignment(alignment);
            each->setFixedSize(size);
        }
        QApplication::processEvents();
        // The kit's label comes first; callers unpack the pair in that order.
        return {grab(label), grab(reference)};
    }

    QWidget window;
    QLabel *reference = nullptr;
    ZavoBoxLabel *label = nullptr;
};

// Writes the alpha in front, the way Qt's style sheets read eight digits, so a translucent colour
// survives: (0xD6, 0xE3, 0xFF) becomes "#ffd6e3ff".
QString css(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

TEST_F(BoxLabelTest, ShowsThePixelsOfTheStyleSheetItReplaces)
{
    struct Case
    {
        const char *name;
        QString sheet;
        RoundedBoxLook look;
        // Left, top, right, bottom, whereas the sheet gives vertical before horizontal: "padding:
        // 2px 6px" is {6, 2, 6, 2} here.
        QMargins padding;
        QColor ink;
        Qt::Alignment alignment;
        QSize size;
    };
    const QColor grey(0xF2, 0xF2, 0xF2), green(0x2E, 0x7D, 0x32), blue(0x19, 0x4A, 0x7A),
        pale(0xD6, 0xE3, 0xFF), outline(0x79, 0x74, 0x7E);
    // Each sheet and look describe the same box and have to be changed together. The sizes range
    // from roomy to tight: at 31 pixels wide, padding of 2 x 10 and a border of 2 x 1 leave 9 for
    // the text, so both labels must treat text with hardly any room alike.
    const Case cases[] = {
        {"filled, no border",
         QStringLiteral(
             "background: #F2F2F2; border-radius: 3px; padding: 2px 6px; color: #2E7D32;"),
         {grey, Qt::transparent, 0, 3},
         {6, 2, 6, 2},
         green,
         Qt::AlignLeft | Qt::AlignVCenter,
         {96, 22}},
        {"bordered",
         QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid %3;"
                        " border-radius: 4px; padding: 0px 10px; }")
             .arg(css(pale), css(blue), css(outline)),
         {pale, outline, 1, 4},
         {10, 0, 10, 0},
         blue,
         Qt::AlignCenter,
         {44, 32}},
        {"border of the fill's colour",
         QStringLiteral("QLabel { background-color: %1; color: #FFFFFFFF; border: 1px solid %1;"
                        " border-radius: 4px; padding: 0px 10px; }")
             .arg(css(blue)),
         {blue, blue, 1, 4},
         {10, 0, 10, 0},
         Qt::white,
         Qt::AlignCenter,
         {31, 32}},
        {"wide border, right aligned",
         QStringLiteral("QLabel { background-color: %1; color: %2; border: 3px solid %2;"
                        " border-radius: 6px; padding: 1px 4px; }")
             .arg(css(grey), css(green)),
         {grey, green, 3, 6},
         {4, 1, 4, 1},
         green,
         Qt::AlignRight | Qt::AlignVCenter,
         {120, 40}},
    };
    // One pair serves all the cases, so each setter also has to replace fully what the case before
    // left behind.
    for (const Case &c : cases) {
        reference->setStyleSheet(c.sheet);
        label->setBox(c.look, c.padding);
        label->setTextColor(c.ink);
        // In the first case neither label has text yet, so this compares the hint of the box
        // alone. In later ones both still hold the text from the case before.
        EXPECT_EQ(label->sizeHint(), reference->sizeHint()) << c.name;
        const auto [kit, sheet] = shown(QStringLiteral("-12.50"), c.alignment, c.size);
        // Depends on the label's size, so it is compared only after shown() has fixed that.
        EXPECT_EQ(label->contentsRect(), reference->contentsRect()) << c.name;
        EXPECT_EQ(label->sizeHint(), reference->sizeHint()) << c.name << " with its text";
        EXPECT_LE(largestDifference(kit, sheet), kImperceptible) << c.name;
    }
}

// A theme switch polishes every widget again: the label keeps its colour.
TEST_F(BoxLabelTest, KeepsItsTextColourThroughAThemeSwitch)
{
    const QColor red(0xD3, 0x2F, 0x2F);
    label->setBox({QColor(0xF2, 0xF2, 0xF2), Qt::transparent, 0, 3}, {6, 2, 6, 2});
    label->setTextColor(red);
    // This sheet sets the fill and text colours itself, so the reference looks the same under
    // either theme.
    reference->setStyleSheet(QStringLiteral(
        "background: #F2F2F2; border-radius: 3px; padding: 2px 6px; color: #D32F2F;"));
    // Has to come after setTextColor(): the point is that a colour already set outlives the
    // switch.
    ZavoTheme::apply(ThemeMode::dark);
    const auto [kit, sheet] = shown(QStringLiteral("-2.50"),
                                    Qt::AlignLeft | Qt::AlignVCenter,
                                    {80, 22});
    // Checked besides the pixels, since the palette is where a lost colour would show directly.
    EXPECT_EQ(label->palette().color(QPalette::WindowText), red);
    EXPECT_LE(largestDifference(kit, sheet), kImperceptible);
}

// The footer's page boxes, in either theme, show what their style sheets
// showed: the current page in the primary colour, the others outlined.
TEST(PaginatorBoxes, ShowThePixelsOfTheirFormerStyleSheets)
{
    // Window, paginator and reference are built anew for each theme, after it is applied.
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        const ThemeSpec &theme = ZavoTheme::current();
        QWidget window;
        window.resize(900, 60);
        auto *row = new QHBoxLayout(&window);
        auto *paginator = new DataTablePaginator(3, 17, &window);
        auto *reference = new QLabel(&window);
        row->addWidget(paginator);
        row->addWidget(reference);
        window.show();
        QApplication::processEvents();
        // Worked out from the theme and the paginator's scale, not read from the box, so a box
        // with the wrong font size fails. A size of 12 gives "12.00px".
        const QString fontSize = QString::number(ZavoTheme::fontPixelSize(TextStyle::bodySmall,
                                                                          Scale::of(paginator)),
                                                 'f',
                                                 2)
                                 + "px";
        // %1 is the fill, %2 the text, %3 the border and %4 the font size. Padding and border
        // width are the same for all the boxes.
        const QString sheet = QStringLiteral(
            "QLabel { background-color: %1; color: %2; border: 1px solid %3;"
            " border-radius: 4px; padding: 0px 10px; font-size: %4; }");
        const QString outer = sheet.arg(css(theme.primaryContainer),
                                        css(theme.onPrimaryContainer),
                                        css(theme.outline),
                                        fontSize);
        // The border takes the fill's colour. It can't be seen but still takes up its pixel on
        // each side, so the current page measures like the others.
        const QString current = sheet.arg(css(theme.primary),
                                          QStringLiteral("#FFFFFFFF"),
                                          css(theme.primary),
                                          fontSize);
        const std::pair<QLabel *, QString> boxes[] = {{paginator->firstPageBox(), outer},
                                                      {paginator->currentPageBox(), current},
                                                      {paginator->lastPageBox(), outer}};
        for (const auto &[box, boxSheet] : boxes) {
            reference->setStyleSheet(boxSheet);
            // Brings over the family and weight; the size in the sheet takes precedence over the
            // one in this font.
            reference->setFont(box->font());
            reference->setAlignment(box->alignment());
            reference->setText(box->text());
            reference->setFixedSize(box->size());
            QApplication::processEvents();
            // The fixed size hides a differing hint from the grabs, so the hints are compared on
            // their own.
            EXPECT_EQ(reference->sizeHint(), box->sizeHint()) << box->text().toStdString();
            const auto grab = [&window](QWidget *w) {
                return window.grab(QRect(w->mapTo(&window, QPoint()), w->size())).toImage();
            };
            EXPECT_LE(largestDifference(grab(box), grab(reference)), kImperceptible)
                << "page " << box->text().toStdString() << ", theme " << int(mode);
        }
    }
    // Without a fixture there is no TearDown() to leave the light theme for the next test.
    ZavoTheme::apply(ThemeMode::light);
}

} // namespace
} // namespace zavo::test
