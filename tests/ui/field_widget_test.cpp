#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/zavo_field_focus_watcher.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "field_test_window.h"
#include "formatter/code_input_formatter.h"
#include "styles/readable_ink.h"
#include "wait_for.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zavo;
using namespace std::chrono_literals;

using zavo::test::settle;
using zavo::test::Window;

TEST(LineEdit, FormattersRunOnUserEditsOnlyAndRefreshKeepsTheCaret)
{
    ZavoLineEdit edit;
    edit.setFormatters(codeFieldFormatters());
    QStringList edits;
    QObject::connect(&edit, &ZavoLineEdit::userEdited, [&](const QString &t) { edits << t; });
    edit.show();
    edit.setFocus();

    QTest::keyClicks(&edit, "ab-1 x");
    EXPECT_EQ(edit.text(), "AB-1X");
    EXPECT_EQ(edit.cursorPosition(), 5);
    EXPECT_EQ(edits, (QStringList{"A", "AB", "AB-", "AB-1", "AB-1X"})); // the space changed nothing

    // A model refresh is shown as given, never formatted nor reported.
    edit.setCursorPosition(2);
    edit.refreshText("AB-1X");
    EXPECT_EQ(edit.cursorPosition(), 2);
    edit.refreshText("lower case");
    EXPECT_EQ(edit.text(), "lower case");
    EXPECT_EQ(edit.cursorPosition(), 2);
    EXPECT_EQ(edits.size(), 5);
}

// A text set by code in a field left alone shows its start, however narrow
// the field: QLineEdit would scroll it to the caret setText puts at its end.
// Entered by the keyboard, the field takes the typing at the end.
TEST(LineEdit, AFieldLeftAloneShowsTheStartOfItsText)
{
    Window w;
    auto &edit = *w.add(new ZavoLineEdit);
    edit.setFixedWidth(60);
    w.open();
    w.after->setFocus();
    const QString address = QStringLiteral("Zone du marché de gros");
    edit.setText(address);
    EXPECT_EQ(edit.cursorPosition(), 0);
    edit.refreshText(address + QStringLiteral(", bâtiment C"));
    EXPECT_EQ(edit.cursorPosition(), 0);
    edit.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
    QTest::keyClicks(&edit, "2");
    EXPECT_TRUE(edit.text().endsWith(QStringLiteral("C2")));
    // While it is typed in, a text set by code keeps the caret where it is.
    edit.setText(address);
    EXPECT_EQ(edit.cursorPosition(), address.size());
}

// A stored text longer than the field lets a clerk type (a 60-character name
// in a field of 50) raises the limit to itself: the field left alone still
// shows its start, set as a form sets it (room made, text set, room made
// again) or refreshed; shortened by a key in its middle, the caret stays
// where the clerk put it.
TEST(LineEdit, ATextLongerThanItsLimitShowsItsStartAndKeepsTheCaretWhenShortened)
{
    Window w;
    auto &edit = *w.add(new ZavoLineEdit);
    edit.setFixedWidth(80);
    edit.setTypingLimit(20);
    w.open();
    const QString name = QStringLiteral("Société Coopérative des Maraîchers Réunis");
    edit.makeRoomFor(name);
    edit.setText(name);
    edit.makeRoomFor(name);
    EXPECT_EQ(edit.text(), name);
    EXPECT_TRUE(edit.exceedsTypingLimit());
    EXPECT_EQ(edit.cursorPosition(), 0) << "set as a form sets it";
    edit.refreshText(name + QStringLiteral(" de la Vallée"));
    EXPECT_EQ(edit.cursorPosition(), 0) << "refreshed";

    edit.setFocus(Qt::MouseFocusReason);
    edit.setCursorPosition(8);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text().size(), name.size() + 12);
    EXPECT_EQ(edit.cursorPosition(), 7) << "after a Backspace in the middle";
    edit.setCursorPosition(3);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.cursorPosition(), 3) << "after a Delete in the middle";
    EXPECT_TRUE(edit.exceedsTypingLimit());
}

TEST(LineEdit, RefusedEditRestoresTextAndSelection)
{
    Window w;
    auto &edit = *w.add(new ZavoLineEdit);
    edit.setFormatters({std::make_shared<ZavoNumberTextInputFormatter>(2)});
    w.open();
    edit.setFocus();
    QTest::keyClicks(&edit, "0573");
    EXPECT_EQ(edit.text(), "0,57");
    edit.setSelection(2, 1);
    QTest::keyClick(&edit, Qt::Key_X); // replaces "5" by "x": not a number
    EXPECT_EQ(edit.text(), "0,57");
    EXPECT_EQ(edit.selectionStart(), 2);
    EXPECT_EQ(edit.selectedText(), "5");
    // Typing inside the text replaces everything with the typed digit.
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_9);
    EXPECT_EQ(edit.text(), "9");
    EXPECT_EQ(edit.cursorPosition(), 1);
}

TEST(LineEdit, RefusedKeystrokeLeavesCaretOrSelectionWhereTheyWere)
{
    // The code formatter refuses any edit that is not a code: the field stays as it
    // was, caret or selection included, wherever they were.
    struct Case
    {
        int start;
        int length; // 0: a caret at start; negative: selected leftwards
        const char *key;
    };
    const Case cases[] = {{2, 0, "!"}, {0, 0, " "}, {1, 2, "."}, {3, -2, "!"}, {0, 4, " "}};
    Window w;
    auto &edit = *w.add(new ZavoLineEdit);
    edit.setFormatters(codeFieldFormatters());
    w.open();
    edit.setFocus();
    QTest::keyClicks(&edit, "abcd");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.length << " '" << c.key << "'");
        if (c.length == 0)
            edit.setCursorPosition(c.start);
        else
            edit.setSelection(c.start, c.length);
        const int caret = edit.cursorPosition();
        const QString selected = edit.selectedText();
        QTest::keyClicks(&edit, c.key);
        EXPECT_EQ(edit.text(), "ABCD");
        EXPECT_EQ(edit.cursorPosition(), caret);
        EXPECT_EQ(edit.selectedText(), selected);
    }
}

TEST(LineEdit, RefusedKeystrokeAfterAModelRefreshKeepsTheRefreshedText)
{
    Window w;
    auto &edit = *w.add(new ZavoLineEdit);
    edit.setFormatters({std::make_shared<ZavoNumberTextInputFormatter>(2)});
    QStringList edits;
    QObject::connect(&edit, &ZavoLineEdit::userEdited, [&](const QString &t) { edits << t; });
    w.open();
    edit.setFocus();
    QTest::keyClicks(&edit, "12");
    edit.refreshText("7,00");
    edit.setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_X); // refused: the value shown is the refreshed one
    EXPECT_EQ(edit.text(), "7,00");
    edit.setText("8,50"); // a page writing to the line edit directly
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_X);
    EXPECT_EQ(edit.text(), "8,50");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "8,5");
    EXPECT_EQ(edits, (QStringList{"1", "12", "8,5"}));
}

TEST(TextForm, EnterWithHandlerKeepsFocusAndDoesNotSubmit)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Name"));
    int enters = 0;
    QStringList submitted;
    field->setSubmitOnFocusChange(true);
    QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &t) { submitted << t; });
    QObject::connect(field, &ZavoTextForm::enterPressed, [&] { ++enters; });
    w.open();
    submitted.clear();
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "abc");
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(field->lineEdit()->hasFocus());
    EXPECT_TRUE(submitted.isEmpty());
    EXPECT_TRUE(w.bubbled.isEmpty());
}

TEST(TextForm, EnterWithoutHandlerSubmitsOnceAndMovesOn)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Name"));
    QStringList submitted;
    field->setSubmitOnFocusChange(true);
    QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &t) { submitted << t; });
    w.open();
    submitted.clear();
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "abc");
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(w.after->hasFocus());
    // Enter, then the focus loss it causes: the same text is sent once.
    EXPECT_EQ(submitted, QStringList{"abc"});

    EXPECT_TRUE(w.bubbled.isEmpty());
}

// A button that only what the field submits enables, right after the field
// in the order of Tab: Tab and Shift+Tab out of a text field and of a number
// field take the value first, so the button is the stop they reach, and the
// value is submitted once.
TEST(TextForm, TabOutOfAFieldReachesTheButtonItsValueEnables)
{
    struct Case
    {
        const char *name;
        bool number;
        bool back;
    };
    for (const Case &c : {Case{"text, Tab", false, false},
                          Case{"number, Tab", true, false},
                          Case{"text, Shift+Tab", false, true},
                          Case{"number, Shift+Tab", true, true}}) {
        SCOPED_TRACE(c.name);
        Window w;
        auto *before = c.back ? w.add(new QPushButton("Save")) : nullptr;
        ZavoTextForm *field = c.number ? w.add(new ZavoNumberForm("Quantity"))
                                       : w.add(new ZavoTextForm("Name"));
        auto *after = c.back ? nullptr : w.add(new QPushButton("Save"));
        QPushButton *save = c.back ? before : after;
        save->setEnabled(false);
        QStringList submitted;
        field->setSubmitOnFocusChange(true);
        QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &t) {
            submitted << t;
            save->setEnabled(!t.isEmpty());
        });
        w.open();
        field->lineEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field->lineEdit(), "12");
        QTest::keyClick(field->lineEdit(),
                        c.back ? Qt::Key_Backtab : Qt::Key_Tab,
                        c.back ? Qt::ShiftModifier : Qt::NoModifier);
        settle();
        EXPECT_TRUE(save->hasFocus())
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nowhere");
        EXPECT_EQ(submitted, QStringList{"12"});
    }
}

TEST(TextForm, ReadOnlyAndDisabledFieldsNeverSubmit)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Name"));
    QStringList submitted;
    field->setText("abc");
    field->setReadOnly(true);
    field->setSubmitOnFocusChange(true);
    QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &t) { submitted << t; });
    w.open();
    submitted.clear();
    field->lineEdit()->setFocus();
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    w.after->setFocus();
    EXPECT_TRUE(submitted.isEmpty());
}

// A disabled field is drawn greyed and shaded, not as an enabled one with
// the same text, and its text still reads on the shade.
TEST(TextForm, ADisabledFieldIsShadedAndItsTextStillReads)
{
    Window w;
    auto *enabled = w.add(new ZavoTextForm("Rate"));
    auto *disabled = w.add(new ZavoTextForm("Rate"));
    for (ZavoTextForm *field : {enabled, disabled}) {
        field->setText("5.5");
        field->setFixedWidth(240);
    }
    disabled->setEnabled(false);
    w.open();
    // Grabbed with what lies behind them, as the window shows them.
    const auto shown = [&w](QWidget *edit) {
        return w.grab(QRect(edit->mapTo(&w, QPoint(0, 0)), edit->size())).toImage();
    };
    const QImage on = shown(enabled->lineEdit());
    const QImage off = shown(disabled->lineEdit());
    ASSERT_EQ(on.size(), off.size());
    // Inside the outline, right of the text: the fill alone.
    const QPoint blank(on.width() - 20, on.height() / 2);
    EXPECT_NE(on.pixel(blank), off.pixel(blank)) << "the disabled fill is shaded";
    const QColor ink = disabled->lineEdit()->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_GE(contrastRatio(ink, off.pixelColor(blank)), 4.5)
        << ink.name().toStdString() << " on " << off.pixelColor(blank).name().toStdString() << " enabled "
        << on.pixelColor(blank).name().toStdString();
}

TEST(TextForm, TabHandlerTakesTabAndShiftTab)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Code"));
    auto *second = w.add(new ZavoTextForm("Name"));
    int tabs = 0;
    QObject::connect(field, &ZavoTextForm::tabPressed, [&] { ++tabs; });
    w.open();
    field->lineEdit()->setFocus();
    QTest::keyClick(field->lineEdit(), Qt::Key_Tab);
    QTest::keyClick(field->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tabs, 2);
    EXPECT_TRUE(field->lineEdit()->hasFocus()); // the handler did not move it

    // Without a handler Tab and Shift+Tab move through the fields.
    second->lineEdit()->setFocus();
    QTest::keyClick(second->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(w.after->hasFocus());
    QTest::keyClick(w.after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(second->lineEdit()->hasFocus());
}

TEST(TextForm, EscapeAndF4GoToHandlersOrBubble)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Code"));
    w.open();
    field->lineEdit()->setFocus();
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    QTest::keyClick(field->lineEdit(), Qt::Key_F4);
    EXPECT_EQ(w.bubbled, (QList<int>{Qt::Key_Escape, Qt::Key_F4}));

    int escapes = 0, f4 = 0;
    QObject::connect(field, &ZavoTextForm::escapePressed, [&] { ++escapes; });
    QObject::connect(field, &ZavoTextForm::f4Pressed, [&] { ++f4; });
    QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
    QTest::keyClick(field->lineEdit(), Qt::Key_F4);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(f4, 1);
    EXPECT_EQ(w.bubbled.size(), 2);
}

TEST(TextForm, ClearButtonAppearsAfterAChangeAndSubmitsEmpty)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Search"));
    field->setText("abc");
    field->setShowClear(true);
    QStringList submitted;
    QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &t) { submitted << t; });
    w.open();
    submitted.clear();
    EXPECT_FALSE(field->isClearButtonShown()); // opened with text: not yet
    field->lineEdit()->setFocus();
    QTest::keyClick(field->lineEdit(), Qt::Key_D);
    EXPECT_TRUE(field->isClearButtonShown());
    field->clearAndSubmit();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(submitted, QStringList{""});
    EXPECT_FALSE(field->isClearButtonShown());

    field->setText("x");
    field->setReadOnly(true);
    field->setText("xy");
    EXPECT_FALSE(field->isClearButtonShown());
}

TEST(TextForm, DoubleClickWithinTheWindowOnly)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Code"));
    int doubles = 0, taps = 0;
    QObject::connect(field, &ZavoTextForm::doubleTapped, [&] { ++doubles; });
    QObject::connect(field, &ZavoTextForm::tapped, [&] { ++taps; });
    field->setDoubleTapInterval(200);
    w.open();
    QTest::mousePress(field->lineEdit(), Qt::LeftButton);
    QTest::mouseRelease(field->lineEdit(), Qt::LeftButton);
    test::processEventsFor(60ms);
    QTest::mousePress(field->lineEdit(), Qt::LeftButton, {}, {}, 400);
    QTest::mouseRelease(field->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(doubles, 1);

    QTest::mousePress(field->lineEdit(), Qt::LeftButton, {}, {}, 400);
    test::processEventsFor(300ms);
    QTest::mousePress(field->lineEdit(), Qt::LeftButton, {}, {}, 400);
    EXPECT_EQ(doubles, 1);

    field->setReadOnly(true);
    QTest::mousePress(field->lineEdit(), Qt::LeftButton, {}, {}, 400);
    QTest::mousePress(field->lineEdit(), Qt::LeftButton, {}, {}, 400);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(taps, 6); // a tap still reaches a read-only field
}

TEST(TextForm, RequiredByDefaultWithOrWithoutMessage)
{
    ZavoTextForm field("Name");
    field.setText("   ");
    const auto result = field.validate();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isEmpty());
    EXPECT_TRUE(field.hasError());
    field.setShowErrorText(false);
    EXPECT_EQ(field.validate(), QString());
    field.setApplyValidators(false);
    EXPECT_EQ(field.validate(), std::nullopt);
    EXPECT_FALSE(field.hasError());
}

TEST(TextForm, LabelOverrideWhileFocusedOrFilled)
{
    Window w;
    auto *field = w.add(new ZavoTextForm("Label"));
    field->setTitleOverrideWhenFocusedOrNotEmpty(QString());
    w.open();
    EXPECT_EQ(field->shownLabel(), "Label");
    field->lineEdit()->setFocus();
    EXPECT_EQ(field->shownLabel(), "");
    QTest::keyClick(field->lineEdit(), Qt::Key_A);
    w.after->setFocus();
    EXPECT_EQ(field->shownLabel(), "");
    field->setText("");
    EXPECT_EQ(field->shownLabel(), "Label");
}

TEST(TextForm, HybridCodeEntryComesBackToAuto)
{
    Window w;
    auto *code = w.add(new ZavoTextForm("Code"));
    code->setFormatters(codeFieldFormatters());
    applyCodeEntry(*code, CodeInputTypeEnum::hybrid);
    w.open();
    EXPECT_EQ(code->text(), "<AUTO>");
    EXPECT_TRUE(code->isEnabled());
    code->lineEdit()->setFocus();
    code->lineEdit()->selectAll();
    QTest::keyClick(code->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(code->text(), "");
    QTest::keyClick(code->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(code->text(), "<AUTO>");

    auto *automatic = w.add(new ZavoTextForm("Code"));
    applyCodeEntry(*automatic, CodeInputTypeEnum::autoCode);
    EXPECT_EQ(automatic->text(), "<AUTO>");
    EXPECT_FALSE(automatic->isEnabled());
}

TEST(NumberForm, CompletesDecimalsWhenNotFocusedAndSelectsAllOnFocus)
{
    Window w;
    auto *number = w.add(new ZavoNumberForm);
    number->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(2));
    auto *defaults = w.add(new ZavoNumberForm);
    QStringList submitted;
    number->setSubmitOnFocusChange(true);
    QObject::connect(number, &ZavoTextForm::submitted, [&](const QString &t) { submitted << t; });
    number->setText("7");
    defaults->setText("7");
    EXPECT_EQ(number->text(), "7"); // read back at once: as set
    w.open();
    submitted.clear();
    settle();
    EXPECT_EQ(number->text(), "7,00");
    EXPECT_EQ(defaults->text(), "7,000");

    number->lineEdit()->setFocus();
    settle();
    EXPECT_EQ(number->lineEdit()->selectedText(), "7,00");
    QTest::keyClick(number->lineEdit(), Qt::Key_1);
    QTest::keyClick(number->lineEdit(), Qt::Key_2);
    EXPECT_EQ(number->text(), "12");
    QTest::keyClick(number->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(defaults->lineEdit()->hasFocus());
    EXPECT_EQ(submitted, QStringList{"12"}); // once, as typed
    EXPECT_EQ(number->text(), "12,00");
}

TEST(NumberForm, TabAndShiftTabHandlersOrFocusMoves)
{
    Window w;
    auto *first = w.add(new ZavoNumberForm);
    auto *number = w.add(new ZavoNumberForm);
    int tabs = 0, shiftTabs = 0;
    w.open();
    number->lineEdit()->setFocus();
    QTest::keyClick(number->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(w.after->hasFocus());
    number->lineEdit()->setFocus();
    QTest::keyClick(number->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(first->lineEdit()->hasFocus());

    QObject::connect(number, &ZavoTextForm::tabPressed, [&] { ++tabs; });
    QObject::connect(number, &ZavoNumberForm::shiftTabPressed, [&] { ++shiftTabs; });
    number->lineEdit()->setFocus();
    QTest::keyClick(number->lineEdit(), Qt::Key_Tab);
    QTest::keyClick(number->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(shiftTabs, 1);
    EXPECT_TRUE(number->lineEdit()->hasFocus());
    QTest::keyClick(number->lineEdit(), Qt::Key_Escape); // no handler: goes on
    EXPECT_EQ(w.bubbled, QList<int>{Qt::Key_Escape});
}

TEST(NumberForm, ATypedNumberIsNeverOverwrittenByALateCompletion)
{
    Window w;
    auto *number = w.add(new ZavoNumberForm);
    number->setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(2));
    w.open();
    number->setText("12");
    // Back in the field before the pending completion runs, and typing.
    number->lineEdit()->setFocus();
    number->lineEdit()->setCursorPosition(2);
    QTest::keyClick(number->lineEdit(), Qt::Key_3);
    settle();
    EXPECT_EQ(number->text(), "123");

    // The page sets another value before the completion runs: that value is completed.
    w.after->setFocus();
    EXPECT_EQ(number->text(), "123,00");
    number->setText("9");
    number->setText("45");
    settle();
    EXPECT_EQ(number->text(), "45,00");
}

// A line's plain texts ("3.0") shown by a form: the decimal comma, the field's decimals.
TEST(NumberForm, APlainNumberShowsInTheFieldsForm)
{
    struct Case
    {
        int decimals;
        const char *plain;
        const char *shown;
    };
    for (const Case &c : {Case{0, "3.0", "3"}, Case{0, "-2.0", "-2"}, Case{0, "12", "12"},
                          Case{2, "3.0", "3,00"}, Case{3, "0.25", "0,250"}}) {
        ZavoNumberForm number;
        number.setFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
            c.decimals, ZavoNumberFormatterOptions{}.negatives()));
        number.setText(c.plain);
        settle();
        EXPECT_EQ(number.text(), c.shown) << c.plain << " with " << c.decimals << " decimals";
    }
}

TEST(NumberForm, RefusedTextsAreLeftAsTheyAre)
{
    ZavoNumberForm number;
    number.setFormatter(
        std::make_shared<ZavoNumberTextInputFormatter>(2, ZavoNumberFormatterOptions{}.maximum(10)));
    number.setText("-");
    settle();
    EXPECT_EQ(number.text(), "-"); // negatives refused: left as the page set it
    number.setText("99");
    settle();
    EXPECT_EQ(number.text(), "99");
    EXPECT_EQ(number.completedText("3,5"), "3,50");
    ZavoNumberForm negative;
    EXPECT_EQ(negative.completedText("-"), "-,000");
}

TEST(FieldFocusWatcher, OneEnterAndLeavePerVisitOutsideOtherWindowsAndStayRules)
{
    QLineEdit edit;
    auto *watcher = new ZavoFieldFocusWatcher(&edit);
    bool follow = true, stay = false;
    watcher->setFollowWhen([&] { return follow; });
    watcher->setStayWhen([&] { return stay; });
    QStringList seen;
    QObject::connect(watcher, &ZavoFieldFocusWatcher::entered, [&] { seen << "in"; });
    QObject::connect(watcher, &ZavoFieldFocusWatcher::left, [&] { seen << "out"; });
    auto send = [&](QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QCoreApplication::sendEvent(&edit, &event);
    };
    send(QEvent::FocusIn, Qt::TabFocusReason);
    send(QEvent::FocusIn, Qt::ActiveWindowFocusReason);  // back from another window
    send(QEvent::FocusOut, Qt::ActiveWindowFocusReason); // another window: not leaving
    send(QEvent::FocusOut, Qt::PopupFocusReason);        // a context menu: not leaving
    stay = true;
    send(QEvent::FocusOut, Qt::MouseFocusReason); // the field's own overlay
    stay = false;
    send(QEvent::FocusOut, Qt::TabFocusReason);
    send(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(seen, (QStringList{"in", "out"}));
    follow = false; // a read-only field is neither entered nor left
    send(QEvent::FocusIn, Qt::TabFocusReason);
    send(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(seen.size(), 2);
}
