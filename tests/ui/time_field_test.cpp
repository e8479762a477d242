/*
 * Checks time-of-day handling at two levels: the free functions that parse, save, show and read a
 * time, then the field widget driven by mouse and key events in a shown window. The widget tests
 * build a TimeFieldWindow, which records each timeChanged value, so they can check both the
 * resulting time and how often it was reported. Input goes to the field's line edit, which opens a
 * picker, then to the picker's entry, and pending events are run before the outcome is read.
 */
#include "components/zavo_line_edit.h"
#include "components/zavo_time_field.h"
#include "components/zavo_time_of_day.h"
#include "theme/zavo_theme.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace zavo;

namespace {

using Time = std::optional<ZavoTimeOfDay>;

// The second pass runs what handlers in the first one may have posted, so that closing a picker
// has taken effect before a test reads picker() or the focus.
void settleTimeField()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

class TimeFieldWindow : public QWidget
{
public:
    TimeFieldWindow()
    {
        auto *layout = new QVBoxLayout(this);
        field = new ZavoTimeField;
        // A fixed locale keeps expected texts such as "16:30" independent of the machine's
        // settings.
        field->setLocale(QLocale(QLocale::French, QLocale::France));
        QObject::connect(field, &ZavoTimeField::timeChanged, [this](const Time &t) {
            changes << t;
        });
        layout->addWidget(field);
        layout->addStretch();
        resize(400, 300);
        show();
        // Key and focus checks need an active window, since hasFocus() is false for widgets of an
        // inactive one.
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
    // Sets a time the way a user does: press, type over the offered text, Enter. The ASSERT leaves
    // only this method when no picker opened, so the calling test goes on and fails at its own
    // checks.
    void pick(const QString &typed)
    {
        QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        ASSERT_NE(field->picker(), nullptr);
        ZavoLineEdit *entry = field->picker()->entry();
        // Without the selection the keys could be inserted into the offered text instead of
        // replacing it.
        entry->selectAll();
        QTest::keyClicks(entry, typed);
        QTest::keyClick(entry, Qt::Key_Return);
        settleTimeField();
    }
    ZavoTimeField *field;
    // One entry for each signal in order of arrival, with nullopt standing for a cleared time.
    QList<Time> changes;
};

} // namespace

TEST(TimeOfDayText, StoredTextsReadAndWriteBack)
{
    // Each row goes from stored text to parsed time to the text written back. "7:5" becomes {7, 5}
    // and returns padded as "07:05", while "16:30:00" loses its seconds. Unreadable, empty and
    // null texts all end as nullopt, so none of them is written back as a time.
    const struct
    {
        std::optional<QString> stored;
        Time time;
        std::optional<QString> savedBack;
    } cases[] = {
        {QStringLiteral("7:5"), ZavoTimeOfDay{7, 5}, QStringLiteral("07:05")},
        {QStringLiteral("16:30:00"), ZavoTimeOfDay{16, 30}, QStringLiteral("16:30")},
        {QStringLiteral("16:30"), ZavoTimeOfDay{16, 30}, QStringLiteral("16:30")},
        {QStringLiteral("25:70"), ZavoTimeOfDay{25, 70}, QStringLiteral("25:70")}, // no range test
        {QStringLiteral("16h00"), std::nullopt, std::nullopt},
        {QStringLiteral("16:xx"), std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const QString label = c.stored.value_or(QStringLiteral("<null>"));
        EXPECT_EQ(parseTimeOfDayText(c.stored), c.time) << label.toStdString();
        EXPECT_EQ(formatTimeOfDayText(parseTimeOfDayText(c.stored)), c.savedBack)
            << label.toStdString();
    }
}

TEST(TimeOfDayText, ShownInTheLocaleShortFormatOrAsADash)
{
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(displayTimeOfDay(ZavoTimeOfDay{7, 5}, french), "07:05");
    EXPECT_EQ(displayTimeOfDay(ZavoTimeOfDay{16, 30}, french), "16:30");
    EXPECT_EQ(displayTimeOfDay(std::nullopt, french), QString::fromUtf8("\u2014"));
    EXPECT_EQ(displayTimeOfDay(ZavoTimeOfDay{25, 70}, french), "25:70");

    // Typed text is held to stricter rules than stored text: 24:00 and 12:60 are out of range, and
    // "7:5" is refused for its one-digit minutes although parseTimeOfDayText accepts it. A
    // one-digit hour and surrounding spaces are allowed.
    EXPECT_EQ(readTypedTimeOfDay("7:05"), (ZavoTimeOfDay{7, 5}));
    EXPECT_EQ(readTypedTimeOfDay(" 23:59 "), (ZavoTimeOfDay{23, 59}));
    for (const char *refused : {"24:00", "12:60", "1630", "16h30", "", "7:5"})
        EXPECT_EQ(readTypedTimeOfDay(refused), std::nullopt) << refused;
}

TEST(TimeField, PickingStartsAtTheDefaultThenAtTheTimeAndClearRemovesIt)
{
    TimeFieldWindow t;
    EXPECT_EQ(t.field->lineEdit()->text(), QString::fromUtf8("\u2014"));
    EXPECT_FALSE(t.field->clearAction()->isVisible());

    QTest::mouseClick(t.field->lineEdit(), Qt::LeftButton);
    ASSERT_NE(t.field->picker(), nullptr);
    // An empty field offers 16:00 in the picker, but its own time stays nullopt until the entry is
    // confirmed.
    EXPECT_EQ(t.field->picker()->entry()->text(), "16:00");
    t.field->picker()->cancel(); // closing without a time changes nothing
    settleTimeField();
    EXPECT_EQ(t.field->time(), std::nullopt);
    EXPECT_TRUE(t.changes.isEmpty());

    t.pick("16:30");
    EXPECT_EQ(t.field->time(), (ZavoTimeOfDay{16, 30}));
    EXPECT_EQ(t.field->lineEdit()->text(), "16:30");
    EXPECT_TRUE(t.field->clearAction()->isVisible());
    ASSERT_EQ(t.changes.size(), 1);

    QTest::mouseClick(t.field->lineEdit(), Qt::LeftButton);
    ASSERT_NE(t.field->picker(), nullptr);
    EXPECT_EQ(t.field->picker()->entry()->text(), "16:30");
    t.field->picker()->cancel();
    settleTimeField();

    t.field->clearAction()->trigger();
    EXPECT_EQ(t.field->time(), std::nullopt);
    EXPECT_EQ(t.field->lineEdit()->text(), QString::fromUtf8("\u2014"));
    EXPECT_FALSE(t.field->clearAction()->isVisible());
    // Two changes in all, the pick and the clear; the two cancelled pickers added none.
    ASSERT_EQ(t.changes.size(), 2);
    EXPECT_EQ(t.changes.last(), std::nullopt);
}

// The picker opened by a press, or by Enter or Space from the keyboard, takes
// the time typed over the one it offers.
TEST(TimeField, ThePickerOpenedByAPressOrTheKeysTakesTheTimeTypedOverTheOneOffered)
{
    const QList<std::pair<const char *, std::function<void(ZavoLineEdit *)>>> openings{
        {"a press", [](ZavoLineEdit *edit) { QTest::mouseClick(edit, Qt::LeftButton); }},
        {"Enter", [](ZavoLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Return); }},
        {"Enter of the keypad", [](ZavoLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Enter); }},
        {"Space", [](ZavoLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Space); }},
    };
    for (const auto &[how, open] : openings) {
        SCOPED_TRACE(how);
        // A new window each time round means that no time is set yet, so every way of opening
        // starts from the same offer.
        TimeFieldWindow t;
        t.field->lineEdit()->setFocus();
        open(t.field->lineEdit());
        ASSERT_NE(t.field->picker(), nullptr);
        ZavoLineEdit *entry = t.field->picker()->entry();
        EXPECT_TRUE(entry->hasFocus());
        // Typed without selecting first: the result is 06:30 only if opening the picker leaves its
        // text ready to be overwritten.
        QTest::keyClicks(entry, "06:30");
        QTest::keyClick(entry, Qt::Key_Return);
        settleTimeField();
        EXPECT_EQ(t.field->time(), (ZavoTimeOfDay{6, 30})) << "16:00 offered";
        EXPECT_TRUE(t.field->lineEdit()->hasFocus());
    }
}

TEST(TimeField, ATextThatIsNoTimeOfDayCannotBeTaken)
{
    TimeFieldWindow t;
    // Setting the time from code is not reported as a change, which the empty list at the end
    // relies on.
    t.field->setTime(ZavoTimeOfDay{9, 0});
    QTest::mouseClick(t.field->lineEdit(), Qt::LeftButton);
    ASSERT_NE(t.field->picker(), nullptr);
    ZavoLineEdit *entry = t.field->picker()->entry();
    entry->selectAll();
    QTest::keyClicks(entry, "25:00");
    // 25:00 has the right shape but no such hour exists, so both ways of confirming, the button
    // and Enter, have to refuse it.
    EXPECT_FALSE(t.field->picker()->okButton()->isEnabled());
    QTest::keyClick(entry, Qt::Key_Return); // refused: the picker stays open
    settleTimeField();
    ASSERT_NE(t.field->picker(), nullptr);
    QTest::keyClick(t.field->picker()->entry(), Qt::Key_Escape);
    settleTimeField();
    EXPECT_EQ(t.field->picker(), nullptr);
    EXPECT_EQ(t.field->time(), (ZavoTimeOfDay{9, 0}));
    EXPECT_TRUE(t.changes.isEmpty());
}

TEST(TimeField, ScreenshotsOfThePickerInBothThemes)
{
    const QString folder = qEnvironmentVariable("ZAVO_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "ZAVO_SCREENSHOT_DIR is not set";
    QDir().mkpath(folder);
    for (const bool dark : {false, true}) {
        // The theme is applied before the window is built, so that its widgets are created under
        // it.
        ZavoTheme::apply(dark ? ThemeMode::dark : ThemeMode::light);
        TimeFieldWindow t;
        t.field->setTime(ZavoTimeOfDay{16, 30});
        QTest::mouseClick(t.field->lineEdit(), Qt::LeftButton);
        settleTimeField();
        ASSERT_NE(t.field->picker(), nullptr);
        EXPECT_EQ(t.field->picker()->entry()->text(), "16:30");
        EXPECT_TRUE(t.field->picker()->okButton()->isEnabled());
        const QString name = dark ? "time_picker_dark.png" : "time_picker_light.png";
        EXPECT_TRUE(t.grab().save(QDir(folder).filePath(name), "PNG"));
        t.field->picker()->cancel();
        settleTimeField();
    }
    // The theme is shared by the whole process, so the light one is put back for the tests that
    // follow.
    ZavoTheme::apply(ThemeMode::light);
}
