#include "components/zavo_line_edit.h"
#include "image_difference.h"
#include "theme/theme_definition.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::test {
namespace {

// An unfocused kit field paints the image of its last paint until what it
// shows changes: next to a plain line edit given the same changes, it must
// show the same pixels after each of them.
class LineEditImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZavoTheme::apply(ThemeMode::light);
        window.resize(600, 80);
        auto *row = new QHBoxLayout(&window);
        reference = new QLineEdit(&window);
        field = new ZavoLineEdit(&window);
        elsewhere = new QPushButton(QStringLiteral("OK"), &window);
        for (QLineEdit *each : {reference, static_cast<QLineEdit *>(field)}) {
            each->setFixedSize(220, 40);
            each->setPlaceholderText(QStringLiteral("Quantité"));
            row->addWidget(each);
        }
        row->addWidget(elsewhere);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        // The same focus history for both: the window gave the first its focus.
        for (QWidget *each : {static_cast<QWidget *>(reference),
                              static_cast<QWidget *>(field),
                              static_cast<QWidget *>(elsewhere)})
            each->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { ZavoTheme::apply(ThemeMode::light); }

    QImage grab(QWidget *widget)
    {
        window.repaint(); // the whole window, as a covered window shown again
        return window.grab(QRect(widget->mapTo(&window, QPoint()), widget->size())).toImage();
    }
    int difference() { return largestDifference(grab(field), grab(reference)); }

    QWidget window;
    QLineEdit *reference = nullptr;
    ZavoLineEdit *field = nullptr;
    QPushButton *elsewhere = nullptr;
};

TEST_F(LineEditImageTest, ShowsWhatAPlainFieldShowsAfterEachChange)
{
    const QFont larger = [] {
        QFont font = QApplication::font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        return font;
    }();
    const std::pair<const char *, std::function<void(QLineEdit *)>> changes[] = {
        {"a number", [](QLineEdit *e) { e->setText(QStringLiteral("12.50")); }},
        {"painted again", [](QLineEdit *) {}},
        {"aligned right", [](QLineEdit *e) { e->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"another number", [](QLineEdit *e) { e->setText(QStringLiteral("-3")); }},
        {"emptied, the placeholder", [](QLineEdit *e) { e->clear(); }},
        {"a text wider than the field",
         [](QLineEdit *e) {
             e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
             e->setText(QStringLiteral("Merlu de ligne, 18,5 kg, pêché à la palangre au large"));
         }},
        {"its caret at the start", [](QLineEdit *e) { e->setCursorPosition(0); }},
        {"a selection", [](QLineEdit *e) { e->setSelection(3, 8); }},
        {"no selection", [](QLineEdit *e) { e->deselect(); }},
        {"disabled", [](QLineEdit *e) { e->setEnabled(false); }},
        {"enabled, read only",
         [](QLineEdit *e) {
             e->setEnabled(true);
             e->setReadOnly(true);
         }},
        {"narrower", [](QLineEdit *e) { e->setFixedWidth(140); }},
        {"in error",
         [](QLineEdit *e) {
             e->setProperty("zavoError", true);
             e->style()->unpolish(e);
             e->style()->polish(e);
         }},
        {"a red ink",
         [](QLineEdit *e) {
             QPalette palette = e->palette();
             palette.setColor(QPalette::Text, QColor(0xD3, 0x2F, 0x2F));
             e->setPalette(palette);
         }},
        {"a larger font", [&larger](QLineEdit *e) { e->setFont(larger); }},
        {"text margins", [](QLineEdit *e) { e->setTextMargins(12, 0, 0, 0); }},
        {"a password", [](QLineEdit *e) { e->setEchoMode(QLineEdit::Password); }},
    };
    for (const auto &[name, change] : changes) {
        change(reference);
        change(field);
        QApplication::processEvents();
        EXPECT_LE(difference(), kImperceptible) << name;
    }
}

// Typed into while it has the focus, the field shows its new text once the
// focus has left, and its caret while it has it.
TEST_F(LineEditImageTest, ShowsWhatWasTypedOnceTheFocusLeaves)
{
    field->setText(QStringLiteral("1"));
    reference->setText(QStringLiteral("1"));
    const QImage unfocused = grab(field);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_7);
    EXPECT_GT(largestDifference(grab(field), unfocused), kImperceptible) << "typed, shown";
    elsewhere->setFocus();
    reference->setText(field->text());
    QApplication::processEvents();
    EXPECT_EQ(field->text(), QStringLiteral("17"));
    EXPECT_LE(difference(), kImperceptible);
}

// A theme switch restyles every field: the kept image goes with the old look.
TEST_F(LineEditImageTest, FollowsAThemeSwitch)
{
    field->setText(QStringLiteral("4.20"));
    reference->setText(QStringLiteral("4.20"));
    const QImage light = grab(field);
    ZavoTheme::apply(ThemeMode::dark);
    QApplication::processEvents();
    EXPECT_GT(largestDifference(grab(field), light), kImperceptible) << "the dark look shows";
    EXPECT_LE(difference(), kImperceptible);
}

} // namespace
} // namespace zavo::test
