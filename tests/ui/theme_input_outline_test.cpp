/*
 * Grabs built input fields as images and compares their outline with the border colour of the
 * theme in force. The fields are created once and shown before the themes are applied, so each
 * match shows that an existing field was restyled.
 */
#include "components/zavo_date_form_field.h"
#include "components/zavo_date_picker.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "styles/zavo_input_styles.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

// The colour drawn in the middle of the left edge of a field's outline.
QColor leftEdge(QWidget *edit)
{
    const QImage image = edit->grab().toImage();
    return image.pixelColor(0, image.height() / 2);
}

} // namespace

TEST(InputOutline, BuiltFieldsRedrawTheirOutlineInTheThemesBorderColour)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *elsewhere = new QLineEdit; // keeps the focus (and its outline) off the fields
    layout->addWidget(elsewhere);
    auto *text = new ZavoTextForm("Name");
    auto *date = new ZavoDateFormField;
    auto *picker = new ZavoDatePicker;
    layout->addWidget(text);
    layout->addWidget(date);
    layout->addWidget(picker);
    window.resize(400, 300);
    window.show();
    elsewhere->setFocus();
    QApplication::processEvents();
    QWidget *edits[] = {text->findChild<ZavoLineEdit *>(), date->lineEdit(), picker->lineEdit()};

    for (ThemeMode mode : {ThemeMode::dark, ThemeMode::light}) {
        ZavoTheme::apply(mode, Scale(QSizeF(1920, 1080)));
        QApplication::processEvents();
        const QColor expected = ThemeSpec::forMode(mode).textFieldEnabledBorder;
        EXPECT_EQ(ZavoInputStyles::themedBorder().color, expected);
        EXPECT_EQ(ZavoInputStyles::themedBorder().radius, 5);
        for (QWidget *edit : edits) {
            // Stops before the grab if the text form holds no such line edit.
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(leftEdge(edit).rgb(), expected.rgb()) << edit->metaObject()->className();
        }
    }
    // An error wins over the border, in the theme's error colour.
    text->validate();
    date->setValidator([](const ZavoDateFormField::Date &) { return QString("Required"); });
    date->validate();
    QApplication::processEvents();
    EXPECT_EQ(leftEdge(edits[0]).rgb(), QColor(0xE4, 0x0F, 0x0F).rgb());
    EXPECT_EQ(leftEdge(edits[1]).rgb(), QColor(0xE4, 0x0F, 0x0F).rgb());

    qApp->setStyleSheet({});
    // An empty theme brings back the black default border, so the colours applied here do not
    // reach later cases.
    ZavoInputStyles::setTheme({});
    EXPECT_EQ(ZavoInputStyles::themedBorder().color, QColor(Qt::black));
}
