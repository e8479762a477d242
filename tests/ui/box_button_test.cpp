/*
 * Holds the kit's button to the pixels a plain QPushButton gets from the style sheet, with both
 * drawn in one window. The fixture's show() builds the pair, difference() puts one state on both
 * and measures how far their grabs differ, and the tests hold that to kImperceptible. The
 * paginator test instead dresses one reference button as each move button in turn. The rounded box
 * cache is cleared before the comparisons and must be filled after them, which shows that the
 * kit's own drawing was at work. The theme is shared by the whole application, so light is put
 * back at the end.
 */
#include "components/data_list/paginator/data_table_paginator.h"
#include "components/zavo_box_button.h"
#include "image_difference.h"
#include "styles/rounded_box.h"
#include "theme/push_button_box.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::test {
namespace {

// The window is grabbed, not the widget, so that whatever shows behind the rounded corners is part
// of the picture. `widget` has to be a descendant of `window` for mapTo() to work.
QImage grabOf(QWidget &window, QWidget *widget)
{
    return window.grab(QRect(widget->mapTo(&window, QPoint()), widget->size())).toImage();
}

// A plain push button next to the kit's, both under the application's style
// sheet with the same variant, sheet, font, text and size.
class BoxButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { ZavoTheme::apply(ThemeMode::light); }
    void TearDown() override { ZavoTheme::apply(ThemeMode::light); }

    // Can run again in the same test only after the earlier pair and layout are deleted, because a
    // widget takes just one layout. A null `variant` leaves the property unset.
    void show(const char *variant, const QString &sheet, QSize size)
    {
        window.resize(500, 120);
        auto *row = new QHBoxLayout(&window);
        reference = new QPushButton(&window);
        button = new ZavoBoxButton(&window);
        for (QPushButton *each : {reference, static_cast<QPushButton *>(button)}) {
            // Set before the button is polished: property selectors in a style sheet are not
            // evaluated again when a dynamic property changes later.
            if (variant)
                each->setProperty("zavoVariant", QString::fromLatin1(variant));
            each->setStyleSheet(sheet);
            each->setText(QStringLiteral("Précédent"));
            each->setFixedSize(size);
            row->addWidget(each);
        }
        row->addStretch();
        window.show();
        // Lets the layout place the buttons, since the grabs depend on their positions.
        QApplication::processEvents();
    }

    // The largest difference between the two once `state` is put on both.
    int difference(const std::function<void(QPushButton *)> &state)
    {
        state(reference);
        state(button);
        QApplication::processEvents();
        return largestDifference(grabOf(window, button), grabOf(window, reference));
    }

    // Owns the layout and both buttons; the pointers below only refer to them.
    QWidget window;
    QPushButton *reference = nullptr;
    ZavoBoxButton *button = nullptr;
};

TEST_F(BoxButtonTest, ShowsThePixelsOfTheStyleSheetInEveryState)
{
    struct Case
    {
        const char *name;
        const char *variant;
        QString sheet;
        RoundedBoxLook look;
        QSize size;
    };
    const ThemeSpec &theme = ZavoTheme::current();
    const QString padded = QStringLiteral("QPushButton { padding: 0px 16px; min-width: 0px;"
                                          " min-height: 0px; }");
    // Each look restates its sheet as fill, border colour, border width and radius: "3px solid
    // #194A7A" with a radius of 6px becomes {fill, #194A7A, 3, 6}. Change one and the other must
    // follow.
    const Case cases[] = {
        {"outlined", "outlined", padded, outlinedPushButtonBox(theme), {110, 32}},
        {"filled by the theme, no border",
         nullptr,
         {},
         {theme.buttonFill, Qt::transparent, 0, kPushButtonRadius},
         {150, 48}},
        {"wide border on a fill",
         nullptr,
         QStringLiteral("QPushButton { background-color: #D6E3FF; border: 3px solid #194A7A;"
                        " border-radius: 6px; color: #194A7A; padding: 2px 8px; }"),
         {QColor(0xD6, 0xE3, 0xFF), QColor(0x19, 0x4A, 0x7A), 3, 6},
         {160, 40}},
    };
    // The states build on each other in this order. "released" undoes "pressed", but nothing
    // undoes "default", so "disabled" is checked on a default button.
    const std::pair<const char *, std::function<void(QPushButton *)>> states[] = {
        {"at rest", [](QPushButton *) {}},
        {"pressed", [](QPushButton *b) { b->setDown(true); }},
        {"released", [](QPushButton *b) { b->setDown(false); }},
        {"default", [](QPushButton *b) { b->setDefault(true); }},
        {"disabled", [](QPushButton *b) { b->setEnabled(false); }},
    };
    for (const Case &c : cases) {
        show(c.variant, c.sheet, c.size);
        button->setBox(c.look);
        // Drops boxes left by the case before, so the count after the loop speaks for this case
        // alone.
        clearCachedRoundedBoxes();
        for (const auto &[state, put] : states)
            EXPECT_LE(difference(put), kImperceptible) << c.name << ", " << state;
        EXPECT_GT(cachedRoundedBoxCount(), 0u) << c.name << ": the box came from the cache";
        // Makes room for the next show(), which puts a new layout on the same window.
        delete reference;
        delete button;
        delete window.layout();
    }
}

// Focused from the keyboard, the button shows what the style shows then.
TEST_F(BoxButtonTest, ShowsWhatTheStyleShowsWhenFocused)
{
    show("outlined", {}, {120, 40});
    button->setBox(outlinedPushButtonBox(ZavoTheme::current()));
    // A widget has focus only while its window is the active one, so without this the ASSERTs on
    // hasFocus() could fail.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    // Taken before the focus moves on: one widget holds it at a time, so difference(), which grabs
    // both together, can't be used here.
    const QImage kit = grabOf(window, button);
    reference->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(reference->hasFocus());
    EXPECT_LE(largestDifference(kit, grabOf(window, reference)), kImperceptible);
}

// The footer's move buttons, in either theme, show what the style sheet
// showed them with.
TEST(PaginatorButtons, ShowThePixelsOfTheirStyleSheet)
{
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        QWidget window;
        window.resize(900, 60);
        auto *row = new QHBoxLayout(&window);
        auto *paginator = new DataTablePaginator(3, 17, &window);
        auto *reference = new QPushButton(&window);
        row->addWidget(paginator);
        row->addWidget(reference);
        window.show();
        QApplication::processEvents();
        clearCachedRoundedBoxes();
        for (QPushButton *move : {paginator->firstButton(),
                                  paginator->previousButton(),
                                  paginator->nextButton(),
                                  paginator->lastButton()}) {
            // Copied ahead of the sheet, because setStyleSheet() is what makes the property
            // selectors apply to the reference again.
            reference->setProperty("zavoVariant", move->property("zavoVariant"));
            reference->setStyleSheet(move->styleSheet());
            reference->setFont(move->font());
            reference->setText(move->text());
            reference->setFixedSize(move->size());
            QApplication::processEvents();
            // The reference is fixed to the move button's size, so the grabs can't reveal a
            // different size hint; it needs its own check.
            EXPECT_EQ(reference->sizeHint(), move->sizeHint()) << move->text().toStdString();
            EXPECT_LE(largestDifference(grabOf(window, move), grabOf(window, reference)), kImperceptible)
                << move->text().toStdString() << ", theme " << int(mode);
        }
        EXPECT_GT(cachedRoundedBoxCount(), 0u) << "the boxes came from the cache";
    }
    // No fixture restores the theme for this test, and the loop ends in dark.
    ZavoTheme::apply(ThemeMode::light);
}

} // namespace
} // namespace zavo::test
