// The numeric field given a stored value its formatter would not give: shown
// as it is once completed, marked, and the mark gone once a number is typed.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

TEST(NumberFormStored, AValueBeyondItsFormatterIsShownAsItIsAndMarked)
{
    QWidget window;
    auto *field = new ZavoNumberForm(QStringLiteral("Poids"), &window);
    auto *after = new QLineEdit(&window);
    after->move(0, 120);
    const auto weight = std::make_shared<const ZavoNumberTextInputFormatter>(
        3, ZavoNumberFormatterOptions{}.integerDigits(4));
    field->setFormatter(weight);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    after->setFocus();

    struct Case
    {
        double stored;
        const char *shown;
        bool marked;
    } const cases[] = {
        {2.5, "2,500", false},           // completed to its decimals
        {2.45678, "2,45678", true},      // never cut to three
        {123456.5, "123456,5", true},    // more digits than the field takes
        {-2, "-2", true},                // a sign the field does not type
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        field->setText(ZavoDoubleExtension::storedNumberText(c.stored, *weight));
        QApplication::processEvents(); // the completion runs after the event
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(field->isMarked(), c.marked);
    }
    // Typed over, a number of its own clears the mark.
    field->lineEdit()->setFocus();
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("3,5"));
    EXPECT_FALSE(field->isMarked());
    after->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->text(), "3,500");
}

} // namespace
