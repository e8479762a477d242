// The date field: typed dates read on leaving, impossible dates named, the
// calendar overlay and its keys.
#include "components/calendar_overlay.h"
#include "components/data_list/columns/list_cells.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "field_test_window.h"
#include "models/json/zavo_date_time.h"
#include "time_zone_guard.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zavo;

using zavo::test::settle;
using zavo::test::Window;

namespace {

// The day, month or year that a typed text leaves out is filled in from this moment, so the
// expected dates do not depend on the day the tests run. "1503" gives 15/03/2026, "+2" gives
// 16/12/2026 and a lone "2" gives 02/12/2026.
const QDateTime fixedNow(QDate(2026, 12, 14), QTime(10, 30));

// A window holding one date field on the fixed clock, with a record of what the field reports.
// changes takes every dateCommitted in order, with std::nullopt standing for a cleared date, so a
// test can check both how often the field reported and what.
struct DateWindow
{
    DateWindow()
    {
        field = w.add(new ZavoDateFormField);
        field->setClock([] { return fixedNow; });
        // The lambda writes through this, so a DateWindow has to stay at the address it was built
        // at.
        QObject::connect(field,
                         &ZavoDateFormField::dateCommitted,
                         [this](const ZavoDateFormField::Date &d) { changes << d; });
    }
    // Commits made before this returns are dropped, so the counts in the tests start from zero
    // here.
    void open()
    {
        w.open();
        changes.clear(); // leaving the field the window focused first is a commit too
    }
    // The text is read by the move of focus to w.after, not by the typing. Selecting all and
    // pressing Backspace empties the field first; keyClicks types nothing for "", so that
    // Backspace is what makes typeAndLeave("") leave an empty field.
    void typeAndLeave(const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(field->lineEdit(), text);
        w.after->setFocus();
    }
    Window w;
    ZavoDateFormField *field;
    QList<ZavoDateFormField::Date> changes;
};

// In local time, as QDateTime takes a date and a time given without a zone. Equality compares the
// whole moment, so a date carrying 10:30 does not equal the midnight of its day.
QDateTime midnight(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

} // namespace

TEST(DateFormField, TypedDateIsReadWhenLeaving)
{
    DateWindow t;
    t.open();
    // Four digits without separators are a day and a month; the year comes from the clock.
    t.typeAndLeave("1503");
    EXPECT_EQ(t.field->text(), "15/03/2026");
    EXPECT_EQ(t.field->date(), midnight(2026, 3, 15));
    // The offset counts from the clock, not from the 15/03/2026 the field already holds.
    t.typeAndLeave("+2");
    EXPECT_EQ(t.field->text(), "16/12/2026");
    // An offset keeps the clock's 10:30, where a typed day stands at midnight; midnight(2026, 12,
    // 16) would not match here.
    EXPECT_EQ(t.field->date(), fixedNow.addDays(2));
    EXPECT_EQ(t.changes.size(), 2);
}

TEST(DateFormField, AStoredLocalTimeTheClocksSkipShowsItsDayAndTime)
{
    // Held for the whole test: 02:30 is missing on that day under the Paris rules, and in another
    // zone the expected 03:30 need not come out.
    const zavo::test::TimeZoneGuard paris("Europe/Paris");
    // Half past two on 28 March 2027 is no reading of a clock in Paris: the
    // clocks go from 02:00 to 03:00.
    const ZavoDateTime skipped = ZavoDateTime::local(2027, 3, 28, 2, 30);
    DateWindow t;
    t.open();
    // Moving a skipped time past the gap changes its hour but not its day, and the field shows
    // only the day.
    t.field->setValue(skipped.toQDateTime());
    EXPECT_EQ(t.field->text(), "28/03/2027");
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    // 02:30 is carried over the missing hour to 03:30. The month name follows the default locale,
    // hence the French one set just before.
    EXPECT_EQ(list_cells::dayMonthYearTime(skipped), "28 mars 2027 03:30:00");
    // The default locale belongs to the whole process, so it must not stay French for later tests.
    // The check above is an EXPECT, which lets this line run even when it fails.
    QLocale::setDefault(QLocale::c());
}

TEST(DateFormField, InvalidTextKeepsOrClearsTheDate)
{
    DateWindow t;
    t.field->setInitialDate(midnight(2026, 3, 15));
    t.open();
    // No month has a day 99. With clearing off, the field puts its last good date back as text and
    // still reports once, with the unchanged date.
    t.typeAndLeave("99");
    EXPECT_EQ(t.field->text(), "15/03/2026");
    // An ASSERT, since last() on an empty list is not allowed.
    ASSERT_EQ(t.changes.size(), 1);
    EXPECT_EQ(t.changes.last(), midnight(2026, 3, 15));
    t.typeAndLeave("");
    EXPECT_EQ(t.field->date(), midnight(2026, 3, 15)); // an emptied field keeps it too

    // From here the same "99" has the opposite outcome: the text stays, the date becomes
    // std::nullopt and that is what gets reported.
    t.field->setClearOnInvalid(true);
    t.typeAndLeave("99");
    EXPECT_EQ(t.field->text(), "99") << "what was typed stays, to be mended";
    EXPECT_EQ(t.field->date(), std::nullopt);
    EXPECT_TRUE(t.field->hasError());
    EXPECT_EQ(t.changes.last(), std::nullopt);
}

// A text that is no date is named under the field, which keeps its date; the
// next good reading takes the message back.
TEST(DateFormField, AnImpossibleDateIsNamedAndTheNextGoodOneTakesTheMessageBack)
{
    DateWindow t;
    t.field->setInitialDate(midnight(2026, 3, 15));
    t.field->setLastDate(midnight(2027, 12, 31));
    t.open();
    // Two ways to be refused: 30 February does not exist, while 15/01/2028 does but lies after the
    // last date of 31/12/2027. Both must leave the date alone and give a message that ends with
    // the typed text.
    for (const char *typed : {"30/02/2027", "15/01/2028"}) {
        SCOPED_TRACE(typed);
        t.typeAndLeave(QString::fromLatin1(typed));
        EXPECT_EQ(t.field->date(), midnight(2026, 3, 15));
        EXPECT_TRUE(t.field->hasError());
        EXPECT_TRUE(t.field->errorText().endsWith(QStringLiteral(" ") + typed)) << t.field->errorText().toStdString();
        EXPECT_FALSE(t.field->errorText().startsWith(QStringLiteral("date_"))) << "a text, not its key";
    }
    // Single digits and a two-figure year are accepted: "1/1/27" is 1 January 2027, inside the
    // bound.
    t.typeAndLeave("1/1/27");
    EXPECT_EQ(t.field->date(), midnight(2027, 1, 1));
    EXPECT_FALSE(t.field->hasError());
    EXPECT_EQ(t.field->errorText(), QString());
    t.typeAndLeave("");
    EXPECT_FALSE(t.field->hasError()) << "an emptied field is no wrong date";
}

TEST(DateFormField, BoundsCompareTheFullMoment)
{
    DateWindow t;
    // The bound is the very start of the clock's day. "+" counts from 10:30 and so falls after it,
    // although the day could be the same; the typed 14/12/2026 is midnight, equal to the bound,
    // and a date equal to the last one is allowed.
    t.field->setLastDate(midnight(2026, 12, 14));
    t.field->setClearOnInvalid(true);
    t.open();
    t.typeAndLeave("+");
    EXPECT_EQ(t.field->date(), std::nullopt);
    t.typeAndLeave("14/12/2026");
    EXPECT_EQ(t.field->date(), midnight(2026, 12, 14));
}

TEST(DateFormField, ModelValueNeverOverwritesTypingAndSameValueMovesNothing)
{
    DateWindow t;
    t.open();
    t.field->setValue(midnight(2026, 5, 1));
    EXPECT_EQ(t.field->text(), "01/05/2026");
    // A value set by the program is not a commit; reporting it would send the model's own value
    // back to it.
    EXPECT_TRUE(t.changes.isEmpty());

    t.field->lineEdit()->setFocus();
    t.field->lineEdit()->setCursorPosition(3);
    // Writing the text again would send the cursor to the end of the line, so an equal value has
    // to leave the line edit untouched.
    t.field->setValue(midnight(2026, 5, 1));
    EXPECT_EQ(t.field->lineEdit()->cursorPosition(), 3);

    t.field->lineEdit()->selectAll();
    QTest::keyClicks(t.field->lineEdit(), "2");
    // The typed "2" is still unread at this point, so the model's new value must not replace it.
    t.field->setValue(midnight(2026, 6, 1));
    EXPECT_EQ(t.field->text(), "2");
    t.w.after->setFocus();
    // The lone day takes its month and year from the clock, December 2026, and not from the June
    // value set meanwhile.
    EXPECT_EQ(t.field->date(), midnight(2026, 12, 2));
}

TEST(DateFormField, CalendarIsAChildOverlayAndEscapeClosesOnlyIt)
{
    DateWindow t;
    t.field->setInitialDate(midnight(2026, 3, 15));
    t.open();
    t.field->openCalendar();
    ZavoCalendarOverlay *overlay = t.field->calendarOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->parentWidget(), &t.w);
    // Qt::Popup includes the Qt::Window bit, so a zero result means the overlay is neither a popup
    // nor a window of its own.
    EXPECT_FALSE(overlay->windowFlags() & Qt::Popup);
    EXPECT_EQ(overlay->calendar()->selectedDate(), QDate(2026, 3, 15));

    // The key goes to whichever widget has the focus, so this also relies on the calendar having
    // taken it on opening.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(t.field->calendarOverlay(), nullptr);
    EXPECT_TRUE(t.w.bubbled.isEmpty()); // the window behind never saw Escape
    EXPECT_EQ(t.field->date(), midnight(2026, 3, 15));
    ASSERT_EQ(t.changes.size(), 1); // reported even when cancelled
    EXPECT_TRUE(t.field->lineEdit()->hasFocus());

    // Escape in the field itself without a handler goes on to the window.
    QTest::keyClick(t.field->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(t.w.bubbled, QList<int>{Qt::Key_Escape});
    int escapes = 0;
    // With a handler connected the field keeps Escape for itself: the handler runs once and the
    // window's record stays at the one key from before.
    QObject::connect(t.field, &ZavoDateFormField::escapePressed, [&] { ++escapes; });
    QTest::keyClick(t.field->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(t.w.bubbled.size(), 1);
}

// A calendar a button opens (a dashboard's bound, a delivery day) gives the
// keys back to that button once a day is chosen or it is left, so Tab goes
// on from there.
TEST(CalendarOverlay, TheKeysGoBackToTheButtonThatOpenedItWhenItCloses)
{
    Window w;
    w.add(new QLineEdit); // where Qt would send the keys, the first of the window
    auto *bound = w.add(new QPushButton("du 23/11/2026"));
    w.open();
    // Return chooses the day already selected, 23/11/2026, and Escape leaves without choosing; the
    // focus has to come back the same way after both.
    for (const Qt::Key closing : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(closing == Qt::Key_Return ? "a day chosen" : "left by Escape");
        bound->setFocus(Qt::TabFocusReason);
        settle();
        auto *overlay = new ZavoCalendarOverlay(bound,
                                                QDate(2026, 11, 23),
                                                QDate(2000, 1, 1),
                                                QDate(2100, 1, 1),
                                                {});
        settle();
        // Without this check the key could land on the button itself, and the last check would
        // pass with the calendar never used.
        ASSERT_TRUE(overlay->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), closing);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), bound);
    }
    EXPECT_TRUE(w.bubbled.isEmpty());
}

TEST(DateFormField, CalendarChoiceRangeAndSelectableDays)
{
    DateWindow t;
    t.field->setFirstDate(midnight(2026, 12, 1));
    t.field->setLastDate(midnight(2026, 12, 31));
    // Qt numbers the days from Monday as 1 to Sunday as 7, so this allows Monday to Friday.
    t.field->setSelectableDayPredicate([](const QDate &d) { return d.dayOfWeek() < 6; });
    t.open();
    t.field->openCalendar();
    auto *overlay = t.field->calendarOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->calendar()->minimumDate(), QDate(2026, 12, 1));
    EXPECT_EQ(overlay->calendar()->maximumDate(), QDate(2026, 12, 31));
    // The day lies within the bounds, so only the predicate can refuse it. A refused day leaves
    // the overlay open for another choice.
    overlay->choose(QDate(2026, 12, 12)); // a Saturday: refused
    EXPECT_NE(t.field->calendarOverlay(), nullptr);
    overlay->choose(QDate(2026, 12, 11));
    settle();
    EXPECT_EQ(t.field->calendarOverlay(), nullptr);
    EXPECT_EQ(t.field->date(), midnight(2026, 12, 11));
    EXPECT_EQ(t.field->text(), "11/12/2026");
}

TEST(DateFormField, TypedDateIsNotLostWhenTheCalendarOpensAndIsCancelled)
{
    DateWindow t;
    t.field->setInitialDate(midnight(2026, 3, 15));
    t.open();
    t.field->lineEdit()->setFocus();
    t.field->lineEdit()->selectAll();
    // Read as day and month, 20 April, and not as the year 2004.
    QTest::keyClicks(t.field->lineEdit(), "2004");
    // Opening reads the pending text first, which is why the calendar starts on 20 April instead
    // of 15 March. Cancelling then goes back to that reading, not to the initial date.
    t.field->openCalendar();
    ASSERT_NE(t.field->calendarOverlay(), nullptr);
    EXPECT_EQ(t.field->calendarOverlay()->calendar()->selectedDate(), QDate(2026, 4, 20));
    t.field->calendarOverlay()->cancel();
    settle();
    EXPECT_EQ(t.field->date(), midnight(2026, 4, 20));
    EXPECT_EQ(t.field->text(), "20/04/2026");
}

TEST(DateFormField, DoublePressOpensTheCalendarUnlessLocked)
{
    DateWindow t;
    t.open();
    QTest::mousePress(t.field->lineEdit(), Qt::LeftButton);
    // The second press comes 400 ms after the first and still counts as a pair. The empty point
    // stands for the centre of the widget, so both presses hit the same spot.
    QTest::mousePress(t.field->lineEdit(), Qt::LeftButton, {}, {}, 400);
    ASSERT_NE(t.field->calendarOverlay(), nullptr);
    t.field->calendarOverlay()->cancel();
    settle();

    t.field->setLocked(true);
    QTest::mousePress(t.field->lineEdit(), Qt::LeftButton);
    QTest::mousePress(t.field->lineEdit(), Qt::LeftButton, {}, {}, 400);
    EXPECT_EQ(t.field->calendarOverlay(), nullptr);
    // The lock also holds for a direct call, not only for the mouse.
    t.field->openCalendar();
    EXPECT_EQ(t.field->calendarOverlay(), nullptr);
}

