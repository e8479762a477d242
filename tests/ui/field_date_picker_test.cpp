/*
 * Drives the date picker, and the dialog that asks for one date, with key and mouse events against
 * fixed clocks. PickerWindow sets the picker beside a plain line edit: moving the focus there
 * makes the picker read its text, and the window records the dates reported and the keys let
 * through. The dialog tests go through Enter instead, which first moves from the field to "Ok" and
 * then presses it. Anything shown or closed through the event loop needs settlePicker() before it
 * is checked.
 */
#include "components/calendar_overlay.h"
#include "components/date_picker_view.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_date_picker.h"
#include "components/zavo_line_edit.h"
#include "core/client_clock.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "theme/components/zavo_elevated_button.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zavo;

namespace {

const QDateTime pickerNow(QDate(2026, 12, 14), QTime(10, 30));

// Typed dates and days chosen in the calendar are expected at midnight, while offsets such as "+1"
// keep the clock's 10:30.
QDateTime pickerMidnight(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The second turn takes up events that handlers of the first may have left behind.
void settlePicker()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A picker and a plain line edit to leave it for; records the keys that reach the window.
class PickerWindow : public QWidget
{
public:
    PickerWindow()
    {
        auto *layout = new QVBoxLayout(this);
        picker = new ZavoDatePicker;
        // Fixes today at 14 December 2026 for this picker alone, so that offsets and short dates
        // give the same result on any day.
        picker->setClock([] { return pickerNow; });
        QObject::connect(picker,
                         &ZavoDatePicker::dateCommitted,
                         [this](const ZavoDatePicker::Date &d) { changes << d; });
        // The widgets are created without a parent; adding them to the window's layout hands them
        // to the window, which deletes them.
        layout->addWidget(picker);
        after = new QLineEdit;
        layout->addWidget(after);
        resize(400, 300);
    }
    void open()
    {
        show();
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        // Leaving the picker reports a date even if nothing was typed. The focus is therefore
        // moved away first and the list emptied last, so that a test starts with no reports.
        after->setFocus();
        settlePicker();
        changes.clear();
    }
    // Empties the field before typing, so the text never mixes with the date shown. An empty text
    // just erases it. The final change of focus is what makes the picker read the field.
    void typeAndLeave(const QString &text)
    {
        picker->lineEdit()->setFocus();
        picker->lineEdit()->selectAll();
        QTest::keyClick(picker->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(picker->lineEdit(), text);
        after->setFocus();
    }
    ZavoDatePicker *picker;
    QLineEdit *after;
    QList<ZavoDatePicker::Date> changes;
    QList<int> bubbled;

protected:
    // Qt passes a key on to the parent only when the child has ignored it, so bubbled lists the
    // keys the picker did not keep.
    void keyPressEvent(QKeyEvent *event) override
    {
        bubbled << event->key();
        event->accept();
    }
};

} // namespace

TEST(DatePicker, TypedTextIsReadOnLeavingAndEveryLeaveIsReported)
{
    PickerWindow t;
    t.picker->setInitialDate(pickerMidnight(2026, 3, 15));
    t.open();
    EXPECT_EQ(t.picker->text(), "15/03/2026");

    // The cases share one picker and build on each other, so their order matters: "99" and the
    // empty text show 15/12/2026 only because "+1" set it before them.
    const struct
    {
        bool clearOnInvalid;
        const char *typed;
        std::optional<QDateTime> expected;
        const char *shown;
    } cases[] = {
        {false, "1/1/27", pickerMidnight(2027, 1, 1), "01/01/2027"},
        {false, "+1", pickerNow.addDays(1), "15/12/2026"},
        {false, "99", pickerNow.addDays(1), "15/12/2026"}, // unreadable: the previous date stays
        {false, "", pickerNow.addDays(1), "15/12/2026"},
        {true, "3102", std::nullopt, ""},     // 31 February clears
        {true, "-", pickerNow, "14/12/2026"}, // no bounds apply to the picker
    };
    for (const auto &c : cases) {
        t.picker->setClearOnInvalid(c.clearOnInvalid);
        t.typeAndLeave(QString::fromUtf8(c.typed));
        EXPECT_EQ(t.picker->date(), c.expected) << c.typed;
        EXPECT_EQ(t.picker->text(), c.shown) << c.typed;
        ASSERT_FALSE(t.changes.isEmpty());
        EXPECT_EQ(t.changes.last(), c.expected) << c.typed;
    }
    // Six leaves give six reports, including the two that kept the old date and the one that
    // cleared it.
    EXPECT_EQ(t.changes.size(), int(std::size(cases)));

    // Entering and leaving without typing still reports the (unchanged) date.
    t.picker->lineEdit()->setFocus();
    t.after->setFocus();
    EXPECT_EQ(t.changes.size(), int(std::size(cases)) + 1);
}

TEST(DatePicker, PageValueIsTakenAndNoneClearsOnlyWithClearOnInvalid)
{
    PickerWindow t;
    t.open();
    t.picker->setValue(pickerMidnight(2026, 5, 1));
    EXPECT_EQ(t.picker->text(), "01/05/2026");
    t.picker->setValue(std::nullopt);
    // With clearOnInvalid off, an absent value is ignored and the date of 1 May stays; the same
    // call clears it once the flag is on.
    EXPECT_EQ(t.picker->date(), pickerMidnight(2026, 5, 1));
    EXPECT_EQ(t.picker->text(), "01/05/2026");
    t.picker->setClearOnInvalid(true);
    t.picker->setValue(std::nullopt);
    EXPECT_EQ(t.picker->date(), std::nullopt);
    EXPECT_EQ(t.picker->text(), "");
    EXPECT_TRUE(t.changes.isEmpty()); // the page's own value is not reported back
}

TEST(DatePicker, CalendarHasTheFixedRangeAndCancelKeepsTheDate)
{
    PickerWindow t;
    t.picker->setInitialDate(pickerMidnight(2026, 3, 15));
    t.open();
    t.picker->openCalendar();
    ZavoCalendarOverlay *overlay = t.picker->calendarOverlay();
    ASSERT_NE(overlay, nullptr);
    // The range is 36500 days to either side of the clock's day, not of the selected date, which
    // is 15 March here.
    EXPECT_EQ(overlay->calendar()->minimumDate(), QDate(2026, 12, 14).addDays(-36500));
    EXPECT_EQ(overlay->calendar()->maximumDate(), QDate(2026, 12, 14).addDays(36500));
    EXPECT_EQ(overlay->calendar()->selectedDate(), QDate(2026, 3, 15));
    overlay->cancel();
    settlePicker();
    EXPECT_EQ(t.picker->date(), pickerMidnight(2026, 3, 15));
    // One report has come in although the calendar was cancelled and the date is unchanged. The
    // check stops the test otherwise, as last() further down needs an entry.
    ASSERT_EQ(t.changes.size(), 1);

    t.picker->openCalendar();
    ASSERT_NE(t.picker->calendarOverlay(), nullptr);
    t.picker->calendarOverlay()->choose(QDate(2026, 4, 2));
    settlePicker();
    EXPECT_EQ(t.picker->text(), "02/04/2026");
    EXPECT_EQ(t.changes.last(), pickerMidnight(2026, 4, 2));
}

TEST(DatePicker, TypedTextIsReadBeforeTheCalendarOpens)
{
    PickerWindow t;
    t.open();
    t.picker->lineEdit()->setFocus();
    // Four digits are a day and a month: "2004" is 20 April in the clock's year 2026, not the year
    // 2004.
    QTest::keyClicks(t.picker->lineEdit(), "2004");
    t.picker->openCalendar();
    ASSERT_NE(t.picker->calendarOverlay(), nullptr);
    EXPECT_EQ(t.picker->calendarOverlay()->calendar()->selectedDate(), QDate(2026, 4, 20));
    t.picker->calendarOverlay()->cancel();
    settlePicker();
    // The typed date had been taken before the calendar opened, so cancelling goes back to it and
    // not to an empty field.
    EXPECT_EQ(t.picker->date(), pickerMidnight(2026, 4, 20));
}

TEST(DatePicker, PressesOpenTheCalendarAsTheModeSays)
{
    // A lock wins over everything and keeps the calendar shut. Otherwise one press is enough in
    // calendar-only mode, while a field open to typing needs two. The text is read-only as soon as
    // either flag is set.
    const struct
    {
        bool calendarOnly;
        bool locked;
        int presses;
        bool opens;
        bool readOnly;
    } cases[] = {
        {false, false, 1, false, false},
        {false, false, 2, true, false},
        {true, false, 1, true, true},
        {true, true, 2, false, true},
        {false, true, 2, false, true},
    };
    for (const auto &c : cases) {
        PickerWindow t;
        t.picker->setCalendarOnly(c.calendarOnly);
        t.picker->setLocked(c.locked);
        t.open();
        // The first press uses the default delay, the second one of 50 ms, so that the two count
        // as a pair.
        for (int i = 0; i < c.presses; ++i)
            QTest::mousePress(t.picker->lineEdit(), Qt::LeftButton, {}, {}, i ? 50 : -1);
        EXPECT_EQ(t.picker->calendarOverlay() != nullptr, c.opens)
            << c.calendarOnly << c.locked << c.presses;
        EXPECT_EQ(t.picker->lineEdit()->isReadOnly(), c.readOnly);
        // Closes the calendar before the window of this case is destroyed at the end of the round.
        if (t.picker->calendarOverlay())
            t.picker->calendarOverlay()->cancel();
        settlePicker();
    }
}

TEST(DatePicker, EnterAndEscapeAreNotItsOwn)
{
    PickerWindow t;
    t.open();
    t.picker->lineEdit()->setFocus();
    QTest::keyClick(t.picker->lineEdit(), Qt::Key_Escape);
    QTest::keyClick(t.picker->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(t.bubbled, (QList<int>{Qt::Key_Escape, Qt::Key_Return}));
}

class DatePickerViewTest : public zavo::test::DialogWindowTest
{};

TEST_F(DatePickerViewTest, OkWithoutADateGoesBackThenEnterEnterReportsOnce)
{
    // The dialog takes its day from the client clock, replaced here for the test. At 00:30 a shift
    // of one hour back would already show 31 January instead of 01/02/2027.
    const ScopedClientClock clock(QDateTime(QDate(2027, 2, 1), QTime(0, 30)));
    QList<QDateTime> reported;
    DatePickerView *view = DatePickerView::show(window.get(),
                                                "Invoicing",
                                                "Invoicing date",
                                                [&](const QDateTime &d) { reported << d; });
    settlePicker();
    ASSERT_NE(top(), nullptr);
    ZavoLineEdit *edit = view->dateField()->lineEdit();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), "01/02/2027");

    // The date shown is only a proposal until the field has been left with it, so "Ok" returns to
    // the field and reports nothing.
    view->pressOk(); // nothing committed yet
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_TRUE(reported.isEmpty());

    edit->selectAll();
    QTest::keyClicks(edit, "150326");
    press(Qt::Key_Return); // commits by leaving for "Ok"
    EXPECT_TRUE(view->okButton()->hasFocus());
    EXPECT_EQ(view->chosenDate(), pickerMidnight(2026, 3, 15));
    press(Qt::Key_Return);
    settlePicker();
    EXPECT_EQ(top(), nullptr);
    // The whole list is compared, so a second report, or one from the refused "Ok", would fail
    // here.
    EXPECT_EQ(reported, QList<QDateTime>{pickerMidnight(2026, 3, 15)});
}

TEST_F(DatePickerViewTest, UnreadableTextLeavesNoDateAndOkSendsBackToTheField)
{
    int reports = 0;
    DatePickerView *view = DatePickerView::show(window.get(),
                                                "Duplicate",
                                                "Delivery date",
                                                [&](const QDateTime &) { ++reports; });
    settlePicker();
    ZavoLineEdit *edit = view->dateField()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "99");
    press(Qt::Key_Return);
    // The proposed date must not remain behind text that cannot be read: "99" leaves no date at
    // all, so the second Enter returns to the field with the dialog still open.
    EXPECT_EQ(view->chosenDate(), std::nullopt);
    press(Qt::Key_Return);
    settlePicker();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_NE(top(), nullptr);
    EXPECT_EQ(reports, 0);
}
