/*
 * Builds field decorations from options and checks which icons, buttons, texts and measures come
 * back, then runs the attached actions to see their effect. A decoration is a plain result: the
 * tests read its members and call onClear or onOpenCalendar themselves, as a click would.
 * QLineEdit is a widget, so a QApplication must exist before these tests run.
 */
#include "styles/zavo_input_styles.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace zavo;

TEST(TextFieldDecoration, ClearButtonOnlyWhenAskedAndTheFieldHoldsText)
{
    QLineEdit field;
    ZavoTextFieldOptions options;
    options.controller = &field;
    options.showClear = true;

    // The text is looked at when the decoration is built: the field is still empty, so there is no
    // button although showClear is set. The same call after setText gives one.
    EXPECT_EQ(ZavoInputStyles::getTextFieldDefaultDecoration("Name", &field, options).trailing,
              ZavoFieldTrailing::None);

    field.setText("abc");
    const auto withText = ZavoInputStyles::getTextFieldDefaultDecoration("Name", &field, options);
    EXPECT_EQ(withText.trailing, ZavoFieldTrailing::ClearButton);
    // Checks that the action is set, since a button without one could not clear anything.
    ASSERT_TRUE(withText.onClear);

    options.showClear = false;
    EXPECT_EQ(ZavoInputStyles::getTextFieldDefaultDecoration("Name", &field, options).trailing,
              ZavoFieldTrailing::None);

    // Without a controller there is no text to look at or clear, so showClear alone has no effect.
    ZavoTextFieldOptions noController;
    noController.showClear = true;
    EXPECT_EQ(ZavoInputStyles::getTextFieldDefaultDecoration("Name", nullptr, noController).trailing,
              ZavoFieldTrailing::None);
}

TEST(TextFieldDecoration, ClearEmptiesTheFieldThenSubmitsEmptyText)
{
    QLineEdit field;
    field.setText("search me");
    QStringList submitted;
    ZavoTextFieldOptions options;
    options.controller = &field;
    options.showClear = true;
    // Captures the list and the field by reference, so both must outlive the options and the
    // decoration.
    options.onFieldSubmitted = [&](const QString &t) {
        // The field is already empty when the submit runs.
        submitted << t + "|" + field.text();
    };
    ZavoInputStyles::getTextFieldDefaultDecoration("Search", &field, options).onClear();
    EXPECT_EQ(field.text(), "");
    // The bar separates the submitted text from the field's text at that moment. "|" alone means
    // both were empty; submitting before clearing would give "|search me".
    EXPECT_EQ(submitted, QStringList{"|"});
}

TEST(TextFieldDecoration, GivenIconsWinOverSearchAndClear)
{
    QLineEdit field;
    field.setText("x");
    // A filled pixmap makes an icon that is not null, unlike a default-constructed QIcon.
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);

    ZavoTextFieldOptions options;
    options.controller = &field;
    options.showClear = true;
    options.showSearch = true;
    auto d = ZavoInputStyles::getTextFieldDefaultDecoration("L", &field, options);
    EXPECT_EQ(d.leading, ZavoFieldLeading::Search);
    EXPECT_EQ(d.trailing, ZavoFieldTrailing::ClearButton);

    options.prefixIcon = icon;
    options.suffixIcon = icon;
    d = ZavoInputStyles::getTextFieldDefaultDecoration("L", &field, options);
    EXPECT_EQ(d.leading, ZavoFieldLeading::Icon);
    EXPECT_EQ(d.trailing, ZavoFieldTrailing::Icon);
    // The given icon takes the place of the clear button, so its action must go too, even though
    // the field has text and showClear is still set.
    EXPECT_FALSE(d.onClear);
}

TEST(TextFieldDecoration, PassesLabelHintCounterErrorAndPadding)
{
    ZavoTextFieldOptions options;
    options.hintText = "Type here";
    options.showCounter = false;
    options.showErrorText = false;
    // Four different margins, so that two swapped sides would be noticed.
    options.padding = QMargins(1, 2, 3, 4);
    const auto d = ZavoInputStyles::getTextFieldDefaultDecoration("Label", nullptr, options);
    EXPECT_EQ(d.label, "Label");
    EXPECT_EQ(d.hintText, "Type here");
    EXPECT_EQ(d.hintLineHeight, 1.0);
    EXPECT_FALSE(d.showCounter);
    EXPECT_FALSE(d.showErrorText);
    EXPECT_EQ(d.contentPadding, QMargins(1, 2, 3, 4));
    EXPECT_EQ(d.leading, ZavoFieldLeading::None);
    EXPECT_EQ(d.border.width, 1);
    EXPECT_EQ(d.border.radius, 4);
    EXPECT_EQ(d.border.labelGap, 4);
    EXPECT_EQ(d.border.color, QColor(Qt::black));

    // With the options left out, the counter and the error text are on. Padding stays unset, which
    // is not the same as margins of zero.
    const auto defaults = ZavoInputStyles::getTextFieldDefaultDecoration("Label", nullptr);
    EXPECT_TRUE(defaults.showCounter);
    EXPECT_TRUE(defaults.showErrorText);
    EXPECT_FALSE(defaults.contentPadding.has_value());
}

TEST(DatePickerDecoration, CalendarButtonRunsTheGivenAction)
{
    int opened = 0;
    // The action refers to the local counter, so the decoration must not be used after this test
    // ends.
    const auto d = ZavoInputStyles::getDatePickerDefaultDecoration([&] { ++opened; });
    EXPECT_EQ(d.label, "");
    EXPECT_EQ(d.labelFontSize, 18);
    EXPECT_EQ(d.errorLineHeight, 0);
    EXPECT_FALSE(d.filled);
    EXPECT_EQ(d.trailing, ZavoFieldTrailing::CalendarButton);
    EXPECT_EQ(d.trailingCursor, Qt::PointingHandCursor);
    EXPECT_EQ(d.trailingMinSize, 24);
    EXPECT_EQ(d.trailingMaxSize, 32);
    d.onOpenCalendar();
    // Exactly one run: building the decoration must not open the calendar by itself.
    EXPECT_EQ(opened, 1);
}

TEST(OutlineStyleSheet, OnePixelBlackRadiusFour)
{
    // Compared as whole text, so spacing and the order of the two properties count as well.
    EXPECT_EQ(ZavoInputStyles::outlineStyleSheet(),
              "border: 1px solid #000000; border-radius: 4px;");
}
