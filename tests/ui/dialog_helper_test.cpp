/*
 * Opens the application's dialogs on a small page, closes them in the ways a user or the code can,
 * and reads the outcome from the future that the opening call returned. An empty result means that
 * the dialog was dismissed; a value means that it was answered. Dialogs stack as layers on the
 * window, so the top layer is looked up again after each opening or close. Many checks follow a
 * close directly, because the future is finished and the focus given back by the close itself. The
 * later tests cover the question asked before typed data is dropped, which depends on what the
 * user edited, what a load wrote and whether the dialog has a button that saves. Language and
 * theme belong to the whole process, so the tests that switch them set them again at their end.
 */
#include "helpers/dialog_helper.h"

#include "dialog_fixture.h"
#include "components/data_list/zavo_data_list.h"
#include "components/small/zavo_switch.h"
#include "helpers/file_dialog.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "wait_for.h"
#include "theme/zavo_theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>

#include <algorithm>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// The two buttons give an answer; Escape and a click outside dismiss the question without one.
enum class Closing { confirmButton, cancelButton, escape, clickOutside };

// The parameter pairs a way of closing with the result expected from it.
class DialogConfirmTest
    : public DialogWindowTest
    , public ::testing::WithParamInterface<std::pair<Closing, std::optional<bool>>>
{};

TEST_P(DialogConfirmTest, FutureCarriesHowTheUserClosedIt)
{
    const auto [closing, expected] = GetParam();
    auto future = DialogHelper::confirm(first, "Delete the line?", "Confirm");
    ModalLayer *layer = top();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(future.isFinished());
    switch (closing) {
    case Closing::confirmButton:
        // The buttons are found by object name, since their texts change with the language.
        QTest::mouseClick(child<QPushButton>(layer, "zavoDialogFilledButton"), Qt::LeftButton);
        break;
    case Closing::cancelButton:
        QTest::mouseClick(child<QPushButton>(layer, "zavoDialogTextButton"), Qt::LeftButton);
        break;
    case Closing::escape:
        press(Qt::Key_Escape);
        break;
    case Closing::clickOutside:
        clickOutside();
        break;
    }
    ASSERT_TRUE(future.isFinished());
    // An optional holding false is not equal to an empty one, so a refusal and a dismissal are
    // told apart here.
    EXPECT_EQ(future.result(), expected);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(focus(), first) << "focus goes back to the page";
}

// Cancel gives false, while Escape and a click outside give no value. A caller that must act on
// agreement alone has to compare with true, not merely test that there is a value.
INSTANTIATE_TEST_SUITE_P(
    Closings,
    DialogConfirmTest,
    ::testing::Values(std::pair{Closing::confirmButton, std::optional<bool>(true)},
                      std::pair{Closing::cancelButton, std::optional<bool>(false)},
                      std::pair{Closing::escape, std::optional<bool>()},
                      std::pair{Closing::clickOutside, std::optional<bool>()}));

TEST_F(DialogWindowTest, ConfirmAutofocusLetsEnterConfirm)
{
    ConfirmOptions options;
    options.autofocusConfirm = true;
    options.confirmText = "Delete";
    options.cancelText = "Keep";
    auto future = DialogHelper::confirm(first, "Delete?", "Confirm", options);
    // The filled button is the one that confirms and the text button the one that cancels.
    auto *ok = child<QPushButton>(top(), "zavoDialogFilledButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "Delete");
    EXPECT_EQ(child<QPushButton>(top(), "zavoDialogTextButton")->text(), "Keep");
    // Return is sent to the focused widget, so this focus is what lets it confirm.
    EXPECT_EQ(focus(), ok);
    // The ring is drawn at the button's edge, around its label.
    EXPECT_EQ(ok->grab().toImage().pixelColor(1, ok->height() / 2), QColor(0xaf, 0x52, 0xde));
    press(Qt::Key_Return);
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result(), std::optional<bool>(true));
}

// A question that deletes, finishes or recomputes is asked with the defaults:
// Enter typed by rhythm answers none of them, with a message or a body.
TEST_F(DialogWindowTest, AQuestionAskedWithTheDefaultsWaitsForAnExplicitChoice)
{
    auto asked = DialogHelper::confirm(first, "Delete the order?", "Delete");
    EXPECT_NE(focus(), child<QPushButton>(top(), "zavoDialogFilledButton"));
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are tried.
    press(Qt::Key_Return);
    press(Qt::Key_Enter);
    EXPECT_FALSE(asked.isFinished());
    // Nothing has closed the question yet. Left open, it would lie under the next one.
    top()->closeWith(std::nullopt);

    auto body = DialogHelper::confirmWidget(first, new QLabel("2 lines"), "Deletion");
    EXPECT_NE(focus(), child<QPushButton>(top(), "zavoDialogFilledButton"));
    press(Qt::Key_Return);
    EXPECT_FALSE(body.isFinished());
    top()->closeWith(std::nullopt);
    ASSERT_TRUE(body.isFinished());
    // Closing from code without a value looks to the caller just like a dismissal.
    EXPECT_EQ(body.result(), std::nullopt);
}

// Opened from a click that left the focus nowhere (a button that takes
// none), a dialog gives the focus, once closed, to the page it was opened
// on, so that the page's keys work again.
TEST_F(DialogWindowTest, ADialogOpenedWithTheFocusNowhereLeavesItOnItsPage)
{
    auto *page = new QWidget(window.get());
    // The page itself can take the focus while its button cannot, so the page is the nearest place
    // above the button for the focus to go.
    page->setFocusPolicy(Qt::StrongFocus);
    auto *button = new QPushButton("Details", page);
    button->setFocusPolicy(Qt::NoFocus);
    window->layout()->addWidget(page);
    // The window is already on screen, so a widget added now stays hidden until it is shown.
    page->show();
    first->clearFocus();
    QApplication::processEvents();
    ASSERT_EQ(focus(), nullptr);
    // Message dialogs and custom ones are opened by different calls, so both are checked for the
    // same return of the focus.
    for (const bool message : {true, false}) {
        SCOPED_TRACE(message ? "message" : "custom");
        first->clearFocus();
        if (message)
            DialogHelper::information(button, "Computed from the tariff", "Price");
        else
            DialogHelper::customDialog(button, nullptr, new QLabel("detail"));
        ASSERT_NE(top(), nullptr);
        top()->closeWith(std::nullopt);
        QApplication::processEvents();
        EXPECT_EQ(focus(), page);
    }
}

TEST_F(DialogWindowTest, ConfirmWithoutAutofocusIgnoresEnterUntilTabbed)
{
    ConfirmOptions options;
    options.autofocusConfirm = false;
    auto future = DialogHelper::confirm(first, "Delete?", "Confirm", options);
    // press needs a focused widget, so something in the dialog has the focus here, but not a
    // button that would react to Return.
    press(Qt::Key_Return);
    EXPECT_FALSE(future.isFinished()) << "no button has the focus yet";
    // Because cancel is first in the tab order, one Tab followed by Return refuses; confirming
    // takes a further step.
    press(Qt::Key_Tab); // the cancel button comes first
    EXPECT_EQ(focus(), child<QPushButton>(top(), "zavoDialogTextButton"));
    press(Qt::Key_Return);
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result(), std::optional<bool>(false));
}

// Two options given to the dialog, then whether each way of closing is expected to work with them.
struct DismissCase
{
    bool barrier;
    bool escape;
    bool closedByEscape;
    bool closedByClickOutside;
};

// Runs the same two closings once for each combination of options.
class DialogDismissTest
    : public DialogWindowTest
    , public ::testing::WithParamInterface<DismissCase>
{};

TEST_P(DialogDismissTest, EscapeAndClickOutsideFollowTheOptions)
{
    const DismissCase c = GetParam();
    CustomDialogOptions options;
    options.barrierDismissible = c.barrier;
    options.escapeDismissible = c.escape;

    // The label can never answer, so an empty optional is the sole result possible; the int just
    // gives custom a type.
    auto byEscape = DialogHelper::custom<int>(first, nullptr, new QLabel("content"), options);
    press(Qt::Key_Escape);
    EXPECT_EQ(byEscape.isFinished(), c.closedByEscape);
    // A dialog that refused Escape is closed from code; otherwise the next one would open on top
    // of it and the layers would mix.
    if (!byEscape.isFinished())
        top()->closeWith(std::nullopt);
    else
        EXPECT_EQ(byEscape.result(), std::nullopt);

    auto byClick = DialogHelper::custom<int>(first, nullptr, new QLabel("content"), options);
    clickOutside();
    EXPECT_EQ(byClick.isFinished(), c.closedByClickOutside);
    if (!byClick.isFinished())
        top()->closeWith(std::nullopt);
    else
        EXPECT_EQ(byClick.result(), std::nullopt);
}

// Escape works when either option is set, while a click outside follows the barrier option alone.
// In the first row the barrier is on and escape is off, yet Escape still closes; in the third it
// is the reverse, and the click does nothing.
INSTANTIATE_TEST_SUITE_P(Options,
                         DialogDismissTest,
                         ::testing::Values(DismissCase{true, false, true, true},
                                           DismissCase{true, true, true, true},
                                           DismissCase{false, true, true, false},
                                           DismissCase{false, false, false, false}));

TEST_F(DialogWindowTest, ContentClosesWithATypedValue)
{
    auto *content = new QWidget;
    auto *choose = new QPushButton("Choose", content);
    // The content closes its own dialog by passing a widget inside it, without holding a handle to
    // the layer. The value is built as a QString because that is the type custom was asked for.
    QObject::connect(choose, &QPushButton::clicked, choose, [choose] {
        DialogHelper::closeWith(choose, QString("B-12"));
    });
    auto future = DialogHelper::custom<QString>(first, nullptr, content);
    QTest::mouseClick(choose, Qt::LeftButton);
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result(), std::optional<QString>("B-12"));
}

TEST_F(DialogWindowTest, KeysTheDialogLeavesUnhandledNeverReachThePage)
{
    int pageKeys = 0;
    // Counts the key presses that arrive at the window. An unhandled key travels from a widget to
    // its parent, so one that escaped the dialog would pass here. Returning false lets the event
    // go on as if the spy were absent.
    struct Spy : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++*count;
            return false;
        }
    } spy;
    // The pointer is set before the filter is installed, because the filter uses it at the first
    // key.
    spy.count = &pageKeys;
    window->installEventFilter(&spy);
    CustomDialogOptions options;
    // Without a dismissible barrier Escape does not close this dialog, so both keys below are ones
    // it has no use for.
    options.barrierDismissible = false;
    auto future = DialogHelper::customDialog(first, nullptr, new QLabel("busy"), options);
    press(Qt::Key_Escape);
    press(Qt::Key_F2);
    EXPECT_FALSE(future.isFinished());
    EXPECT_EQ(pageKeys, 0);
    // The dialog is closed from code, since Escape had no effect on it.
    top()->closeWith(std::nullopt);
}

TEST_F(DialogWindowTest, FocusStaysInTheTopDialogOfAStack)
{
    auto *lower = new QWidget;
    auto *lowerEdit = new QLineEdit(lower);
    (new QVBoxLayout(lower))->addWidget(lowerEdit);
    CustomDialogOptions lowerOptions;
    // A known starting field in the lower dialog makes it possible to check that the focus returns
    // to this exact widget later.
    lowerOptions.initialFocus = lowerEdit;
    auto lowerFuture = DialogHelper::customDialog(first, nullptr, lower, lowerOptions);
    EXPECT_EQ(focus(), lowerEdit);

    auto *upper = new QWidget;
    auto *a = new QLineEdit(upper);
    auto *b = new QLineEdit(upper);
    auto *l = new QVBoxLayout(upper);
    l->addWidget(a);
    l->addWidget(b);
    auto upperFuture = DialogHelper::customDialog(first, nullptr, upper);
    // Kept because the checks below ask whether the focus is inside this layer, whichever widget
    // has it.
    ModalLayer *upperLayer = top();

    // Five steps are more than the two fields, so the tab order has to wrap inside the dialog
    // instead of running on into the page.
    for (int i = 0; i < 5; ++i) {
        press(Qt::Key_Tab);
        EXPECT_TRUE(upperLayer->isAncestorOf(focus())) << "Tab " << i;
    }
    for (int i = 0; i < 5; ++i) {
        // Qt reports Shift+Tab as its own key, Key_Backtab, together with the Shift modifier.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(upperLayer->isAncestorOf(focus())) << "Shift+Tab " << i;
    }
    // Puts the focus on a known field, so that the two attempts below can be seen to change
    // nothing.
    a->setFocus();
    second->setFocus(); // the page below asks for the focus
    EXPECT_EQ(focus(), a);
    lowerEdit->setFocus(); // and so does the dialog under the top one
    EXPECT_EQ(focus(), a);

    press(Qt::Key_Escape); // closes only the top dialog
    ASSERT_TRUE(upperFuture.isFinished());
    EXPECT_FALSE(lowerFuture.isFinished());
    // Each dialog gives back the focus that was there before it: the upper one to the field of the
    // lower, the lower one to the page.
    EXPECT_EQ(focus(), lowerEdit);

    press(Qt::Key_Escape);
    ASSERT_TRUE(lowerFuture.isFinished());
    EXPECT_EQ(focus(), first);
}

TEST_F(DialogWindowTest, MessageDialogsFocusTheirButtonAndCloseOnEnterOrEscape)
{
    using Show = QFuture<void> (*)(QWidget *, const QString &, const QString &);
    // The four kinds share one signature, so a table of function pointers runs them all through
    // the same checks. Default arguments do not pass through a pointer, so parent, message and
    // title are all given.
    const std::pair<Show, QRgb> dialogs[] = {{&DialogHelper::error, DialogHelper::kErrorColour},
                                             {&DialogHelper::success, DialogHelper::kSuccessColour},
                                             {&DialogHelper::warning, DialogHelper::kWarningColour},
                                             {&DialogHelper::information,
                                              DialogHelper::kInformationColour}};
    for (const auto &[show, colour] : dialogs) {
        auto byEnter = show(first, "Server unreachable", "Title");
        ModalLayer *layer = top();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(child<QLabel>(layer, "zavoDialogMessage")->text(), "Server unreachable");
        EXPECT_EQ(child<QLabel>(layer, "zavoDialogTitle")->text(), "Title");
        EXPECT_EQ(focus(), child<QPushButton>(layer, "zavoDialogFilledButton"));
        press(Qt::Key_Enter);
        EXPECT_TRUE(byEnter.isFinished());

        // The Enter above closed the first dialog, so a second one is opened to try Escape.
        auto byEscape = show(first, "again", "Title");
        press(Qt::Key_Escape);
        EXPECT_TRUE(byEscape.isFinished());
        EXPECT_EQ(top(), nullptr);
    }
}

TEST_F(DialogWindowTest, MessageTextIsShownAsPlainText)
{
    DialogHelper::error(first, "<b>not bold</b>", "Error");
    // A label left to detect the format itself would take this text for markup and show it in
    // bold, without the tags. As plain text, a message from elsewhere appears exactly as received.
    EXPECT_EQ(child<QLabel>(top(), "zavoDialogMessage")->textFormat(), Qt::PlainText);
    top()->closeWith(std::nullopt);
}

// Each kind of dialog a page opens, opened once the focus has gone nowhere
// (a menu or a button that takes none closed over the page): closed, it gives
// the focus back to the control of the page that had it last, so Enter and
// Escape work at once.
enum class DialogKind { question, form, loading, fileDialog };

TEST_F(DialogWindowTest, EachKindOfDialogGivesTheFocusBackToThePageOnceClosed)
{
    auto *opener = new QPushButton("Open", window.get());
    // Like a menu entry that is gone after its click, this button never becomes the place to
    // return to.
    opener->setFocusPolicy(Qt::NoFocus);
    window->layout()->addWidget(opener);
    opener->show();
    const std::pair<DialogKind, const char *> kinds[] = {{DialogKind::question, "question"},
                                                         {DialogKind::form, "form"},
                                                         {DialogKind::loading, "loading"},
                                                         {DialogKind::fileDialog, "file dialog"}};
    for (const auto &[kind, name] : kinds) {
        SCOPED_TRACE(name);
        // The second field is focused and then cleared, so the dialog finds no current focus and
        // must know which control had it last. Using the second field rules out a mere return to
        // the first control of the page.
        second->setFocus();
        QApplication::processEvents(); // what the last dialog left to run
        second->clearFocus();
        QApplication::processEvents();
        ASSERT_EQ(focus(), nullptr);
        switch (kind) {
        case DialogKind::question:
            // The returned future is dropped on purpose. Destroying a QFuture does not cancel the
            // work behind it, so the dialog stays open.
            DialogHelper::confirm(opener, "Post the invoice?", "Post");
            ASSERT_NE(top(), nullptr);
            press(Qt::Key_Escape);
            break;
        case DialogKind::form: {
            auto *field = new QLineEdit;
            CustomDialogOptions options;
            // Here the field is the whole content and the starting focus at once.
            options.initialFocus = field;
            DialogHelper::customDialog(opener, nullptr, field, options);
            QTest::keyClicks(field, "12");
            // Closing from code with a value is an answer and not a dismissal, so what was typed
            // causes no question.
            DialogHelper::close(field, QVariant(field->text()));
            break;
        }
        case DialogKind::loading:
            DialogHelper::showLoadingDialog(opener);
            // No widget is passed: the helper itself knows which loading dialog is shown.
            DialogHelper::hideLoadingDialog();
            break;
        case DialogKind::fileDialog: {
            FileDialogRequest request;
            request.mode = FileDialogRequest::Mode::saveOne;
            auto chosen = openFileDialog(opener, request);
            QPointer<QFileDialog> files;
            // The file dialog may appear a little after the call, so it is looked up among the
            // window's children until it exists. The lambda stores the pointer it finds for the
            // steps below.
            ASSERT_TRUE(waitUntil([&] { return (files = window->findChild<QFileDialog *>()) != nullptr; }));
            // It is a window of its own, unlike the layers, and has to be active before it is
            // rejected.
            ASSERT_TRUE(QTest::qWaitForWindowActive(files));
            files->reject();
            ASSERT_TRUE(waitFor(chosen, 2s));
            // It may be hidden or already deleted by now. The QPointer covers the second case,
            // where a plain pointer would dangle.
            ASSERT_TRUE(waitUntil([&] { return !files || !files->isVisible(); }));
            break;
        }
        }
        // Whatever the kind, no layer may be left behind, or the next round would open on top of
        // it.
        EXPECT_EQ(top(), nullptr);
        // The control that takes the keys once the window is active again (the
        // offscreen system leaves a closed file dialog the active window).
        EXPECT_TRUE(waitUntil([&] { return window->focusWidget() == second; }));
        if (kind != DialogKind::fileDialog)
            EXPECT_EQ(focus(), second);
    }
}

// The answer's handler rebuilt the part of the page the question came from
// (the row that had the focus is gone): the focus goes to that part's first
// control, where the work goes on.
TEST_F(DialogWindowTest, AControlGoneWithTheAnswerLeavesTheFocusInItsPart)
{
    // The group holds the row that will vanish and the field expected to take over. The page's
    // first control is outside it, so a focus merely sent to the start of the page would fail the
    // test.
    auto *part = new QWidget(window.get());
    auto *column = new QVBoxLayout(part);
    auto *row = new QLineEdit(part);
    auto *next = new QLineEdit(part);
    column->addWidget(row);
    column->addWidget(next);
    window->layout()->addWidget(part);
    part->show();
    row->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(focus(), row);
    // The handler deletes through this guard, so it does nothing if the row is already gone.
    QPointer<QLineEdit> asked(row);
    // With the window as context the handler runs in the window's thread through the event loop,
    // after the dialog has closed. The focus may thus have returned to the row before the row is
    // deleted.
    auto answered = DialogHelper::confirm(row, "Delete the line?", "Delete")
                        .then(window.get(), [asked](std::optional<bool>) { delete asked.data(); });
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
    // The wait is for the continuation's future, which finishes once the row has been deleted.
    ASSERT_TRUE(waitFor(answered, 1s));
    EXPECT_TRUE(waitUntil([&] { return focus() == next; }))
        << "focus on " << (focus() ? focus()->metaObject()->className() : "nothing");
}

// A dialog closed before its content had answered (a record read, then its
// first field focused): the focus the late content takes goes back to the
// page, where the keys typed since are.
TEST_F(DialogWindowTest, AContentFocusingItselfAfterItsDialogClosedLeavesTheFocusOnThePage)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Guarded, because the content belongs to a dialog that is about to close and be deleted.
    QPointer<QLineEdit> late = new QLineEdit(content);
    column->addWidget(late);
    auto closed = DialogHelper::customDialog(first, nullptr, content);
    ASSERT_NE(top(), nullptr);
    press(Qt::Key_Escape);
    ASSERT_TRUE(closed.isFinished());
    ASSERT_EQ(focus(), first);
    // The focus leaves the field to which the close returned it, so the test can tell the latest
    // place from the one saved when the dialog opened.
    second->setFocus(); // the clerk went on meanwhile
    ASSERT_FALSE(late.isNull()) << "the closed dialog is still there as its answer runs";
    // Stands for a reply that arrives late and focuses the first field of a form no longer open.
    late->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(focus(), second) << "focus on "
                               << (focus() ? focus()->metaObject()->className() : "nothing");
    EXPECT_TRUE(second->isVisible());
}
TEST_F(DialogWindowTest, ClosingTheWindowCompletesOpenDialogs)
{
    auto future = DialogHelper::confirm(first, "?", "Confirm");
    // The window is destroyed with the question still on it. The future must finish even so, since
    // a caller waiting for the answer would otherwise wait for ever. TearDown resets the pointer
    // again, which does nothing on an empty one.
    window.reset();
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result(), std::nullopt);
}

} // namespace
} // namespace zavo::test

namespace zavo::test {
namespace {

TEST_F(DialogWindowTest, ConfirmWidgetShowsItsContentAndNoFocusBorder)
{
    auto *content = new QLabel("3 lines will be removed");
    // A name of its own lets the test find the content inside the layer and so prove that it was
    // put there.
    content->setObjectName("custom-body");
    auto future = DialogHelper::confirmWidget(first, content, "Remove", QString("Remove"));
    ModalLayer *layer = top();
    ASSERT_NE(child<QLabel>(layer, "custom-body"), nullptr);
    auto *ok = child<QPushButton>(layer, "zavoDialogFilledButton");
    EXPECT_EQ(ok->text(), "Remove");
    // This border belongs to a button that is focused as the dialog opens, and none is here.
    EXPECT_FALSE(ok->styleSheet().contains("3px solid"));
    EXPECT_NE(focus(), ok) << "no autofocus";
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(future.isFinished());
    EXPECT_EQ(future.result(), std::optional<bool>(true));
}

TEST_F(DialogWindowTest, ErrorWidgetClosesWithItsButton)
{
    auto future = DialogHelper::errorWidget(first, new QLabel("line 3: no price"), "Errors");
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
    // The future carries no value; that it is finished is all a caller learns.
    EXPECT_TRUE(future.isFinished());
    EXPECT_EQ(top(), nullptr);
}

} // namespace
} // namespace zavo::test

namespace zavo::test {
namespace {

// A plain TEST, since the case is the absence of any window.
TEST(DialogWithoutContext, CompletesAtOnceWithNothing)
{
    // With no widget to open on, the call returns a future that is already finished and empty.
    // Code that chains on the answer goes on as after a dismissal instead of hanging.
    auto custom = DialogHelper::custom<int>(nullptr, nullptr, new QLabel("orphan"));
    ASSERT_TRUE(custom.isFinished());
    EXPECT_EQ(custom.result(), std::nullopt);
    auto confirm = DialogHelper::confirm(nullptr, "?", "Confirm");
    ASSERT_TRUE(confirm.isFinished());
    EXPECT_EQ(confirm.result(), std::nullopt);
    EXPECT_TRUE(DialogHelper::error(nullptr, "x", "Error").isFinished());
}

} // namespace
} // namespace zavo::test

namespace zavo::test {
namespace {

// The language is switched as the application does it: the default locale
// changes, then every widget receives QEvent::LanguageChange.
void switchLanguage(QLocale::Language language)
{
    // The locale is set before the event is sent, because the texts are built again while the
    // event is handled. QApplication passes the event on to the widgets, so sending it to the
    // application is enough.
    QLocale::setDefault(QLocale(language));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &change);
    // Runs whatever the widgets posted in reply, so the new texts can be read on return.
    QCoreApplication::processEvents();
}

TEST_F(DialogWindowTest, FixedButtonTextsFollowALanguageChangeWhileOpen)
{
    // A default-constructed QLocale is a copy of the default in force, taken before the first
    // switch.
    const QLocale saved;
    switchLanguage(QLocale::English);
    ConfirmOptions options;
    options.confirmText = "Delete";
    auto confirm = DialogHelper::confirm(first, "Delete the line?", "Confirm", options);
    auto *confirmLayer = top();
    // The error opens over the question. Both layers are kept, because top() now gives the upper
    // one alone and the change must reach both.
    auto error = DialogHelper::error(first, "Server down", "Error");
    auto *errorLayer = top();
    ASSERT_NE(confirmLayer, errorLayer);
    EXPECT_EQ(child<QPushButton>(confirmLayer, "zavoDialogTextButton")->text(), "Cancel");
    EXPECT_EQ(child<QPushButton>(errorLayer, "zavoDialogFilledButton")->text(), "Close");

    // Both dialogs stay open through the switch, so texts fixed when the dialog was built would
    // still be English.
    switchLanguage(QLocale::French);
    EXPECT_EQ(child<QPushButton>(confirmLayer, "zavoDialogTextButton")->text(), "Annuler");
    EXPECT_EQ(child<QPushButton>(confirmLayer, "zavoDialogFilledButton")->text(), "Delete")
        << "a label given by the caller is left as given";
    EXPECT_EQ(child<QPushButton>(errorLayer, "zavoDialogFilledButton")->text(), "Fermer");
    // Later tests in the same process would otherwise run in French.
    switchLanguage(saved.language());
}

// A dialog's fill is asked again at each paint: opened in the light theme and
// left open across a switch, it takes the dark theme's colours.
TEST_F(DialogWindowTest, AnOpenDialogTakesTheNewThemesFillAfterASwitch)
{
    struct Case
    {
        const char *name;
        DialogFill fill;
        // An invalid colour stands for the theme's own background, which is looked up when it is
        // compared.
        QColor light;
        // A function and not a colour, since the dark theme's background can be read only after
        // that theme has been applied.
        std::function<QColor()> dark;
    };
    // The first two cases share this: a fill that is white in the light theme gives way to the
    // theme's background in the dark one.
    const auto darkDialog = [] { return ZavoTheme::current().dialogBackground; };
    const Case cases[] = {
        {"the theme's own", DialogFill(), QColor(), darkDialog},
        {"white in the light theme", lightThemeFill(Qt::white), Qt::white, darkDialog},
        {"black in both",
         [] { return QColor(Qt::black); },
         Qt::black,
         [] { return QColor(Qt::black); }},
    };
    // Renders the box afresh and reads one pixel at mid-height near the left edge, so what is
    // tested is what gets painted and not a stored setting.
    const auto shownFill = [this] {
        QWidget *box = child<QWidget>(top(), "zavoDialogBox");
        // Inside the content's padding, clear of the rounded corners.
        return box ? box->grab().toImage().pixelColor(8, box->height() / 2) : QColor();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous round ended in the dark theme, so each one starts by going back.
        ZavoTheme::apply(ThemeMode::light);
        CustomDialogOptions options;
        options.background = c.fill;
        auto *content = new QLabel("Notes");
        DialogHelper::customDialog(first, nullptr, content, options);
        QApplication::processEvents();
        // Compared by name, which is the red, green and blue part as text.
        EXPECT_EQ(shownFill().name(),
                  (c.light.isValid() ? c.light : ZavoTheme::current().dialogBackground).name());
        ZavoTheme::apply(ThemeMode::dark);
        QApplication::processEvents();
        // If the dark background were white too, the second case would pass without any change of
        // colour.
        ASSERT_NE(ZavoTheme::current().dialogBackground.name(), QColor(Qt::white).name());
        EXPECT_EQ(shownFill().name(), c.dark().name());
        // The content's own pointer is enough to find and close the dialog around it.
        DialogHelper::close(content);
        QApplication::processEvents();
        ASSERT_EQ(top(), nullptr);
    }
    // The theme is shared by the whole process, so the tests that follow get the light one.
    ZavoTheme::apply(ThemeMode::light);
}

// ---- no typed data dropped without a question -------------------------------

// A form in a dialog: one field of a kind, and the button that saves it.
struct TypedField
{
    // Also used to build the name of the test case.
    const char *kind;
    // Creates the field as a child of the dialog's content.
    std::function<QWidget *(QWidget *content)> make;
    std::function<void(QWidget *field)> edit; // as a user does, with keys or the mouse
};

// Serves both parameterised and plain tests. The plain ones must not call GetParam(), as they have
// no parameter.
class TypedDataDialogTest
    : public DialogWindowTest
    , public ::testing::WithParamInterface<TypedField>
{
protected:
    // A dialog holding the field and "Enregistrer" (or `button`), opened on the page.
    QWidget *openForm(const std::function<QWidget *(QWidget *)> &make,
                      const QString &button = QStringLiteral("Enregistrer"),
                      CustomDialogOptions options = {})
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        QWidget *field = make(content);
        column->addWidget(field);
        // The words on the button matter: with "Enregistrer" the dialog counts as one that saves,
        // and typed data is then guarded.
        column->addWidget(new QPushButton(button, content));
        future = DialogHelper::customDialog(first, nullptr, content, options);
        // press sends keys to the focused widget, so the field has to have the focus for an Escape
        // to start from it.
        field->setFocus();
        QApplication::processEvents();
        return field;
    }
    // The question on top of the form, once asked.
    bool asked() const
    {
        // The question is a dialog of its own above the form, so it is sought in the top layer. It
        // is recognised by its text in the current language.
        ModalLayer *layer = top();
        if (!layer)
            return false;
        for (QLabel *label : layer->findChildren<QLabel *>())
            if (label->text() == tx("Quit without saving ?", "Quitter sans sauvegarder ?"))
                return true;
        return false;
    }
    // Dropping the data is the filled button and keeping it the text button, as in any other
    // question.
    void answer(bool drop)
    {
        ASSERT_TRUE(asked());
        auto *button = top()->findChild<QPushButton *>(drop ? "zavoDialogFilledButton"
                                                            : "zavoDialogTextButton");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets the reaction to the answer run, such as closing the form under the question.
        QApplication::processEvents();
    }

    // Belongs to the form opened last; each call of openForm replaces it.
    QFuture<std::optional<QVariant>> future;
};

TEST_P(TypedDataDialogTest, EscapeAsksBeforeATypedValueIsDroppedAndNoKeepsIt)
{
    const TypedField c = GetParam();
    QWidget *field = openForm(c.make);
    c.edit(field);
    press(Qt::Key_Escape);
    // The question may come up after a turn of the event loop, hence the wait. A form that closed
    // without asking makes it run out.
    ASSERT_TRUE(waitUntil([&] { return asked(); }, 2s)) << c.kind << ": closed without a question";
    answer(false);
    EXPECT_FALSE(future.isFinished()) << "no keeps the form";
    // After a refusal the question is gone and the form is on top again, ready for the second
    // attempt.
    EXPECT_FALSE(asked());
    EXPECT_EQ(focus(), field) << c.kind << ": the keys are back where Escape was typed";
    // The close by a click outside asks the same.
    clickOutside();
    ASSERT_TRUE(waitUntil([&] { return asked(); }, 2s));
    answer(true);
    ASSERT_TRUE(future.isFinished());
    // Agreeing to drop the data ends the form without a value, like any dismissal.
    EXPECT_EQ(future.result(), std::nullopt);
}

// Each kind of field keeps its value in its own way, so each is edited by a key or click that
// really changes it. A new kind of input belongs in this list, or nothing shows that its edits are
// noticed.
INSTANTIATE_TEST_SUITE_P(
    Fields,
    TypedDataDialogTest,
    ::testing::Values(
        TypedField{"line",
                   [](QWidget *content) { return new QLineEdit(QStringLiteral("1,50"), content); },
                   [](QWidget *field) { QTest::keyClicks(field, "6"); }},
        TypedField{"text box",
                   [](QWidget *content) { return new QPlainTextEdit(content); },
                   [](QWidget *field) { QTest::keyClicks(field, "Reprise"); }},
        TypedField{"drop-down",
                   [](QWidget *content) {
                       auto *combo = new QComboBox(content);
                       // Two entries, so that Down moves from A to B and the value does change.
                       combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
                       return combo;
                   },
                   [](QWidget *field) { QTest::keyClick(field, Qt::Key_Down); }},
        TypedField{"check box",
                   [](QWidget *content) { return new QCheckBox(QStringLiteral("Actif"), content); },
                   [](QWidget *field) { QTest::keyClick(field, Qt::Key_Space); }},
        TypedField{"number box",
                   [](QWidget *content) { return new QSpinBox(content); },
                   [](QWidget *field) { QTest::keyClick(field, Qt::Key_Up); }},
        TypedField{"line typed in before its read answered",
                   [](QWidget *content) { return new QLineEdit(content); },
                   [](QWidget *field) {
                       // The user typed before the record arrived. The load then replaces "C00"
                       // with "C0003", but the form still counts as edited and asks.
                       QTest::keyClicks(field, "C00");
                       auto *edit = static_cast<QLineEdit *>(field);
                       TypedDataGuard::fillAsLoaded(edit, [&] { edit->setText(QStringLiteral("C0003")); });
                   }},
        TypedField{"switch",
                   [](QWidget *content) {
                       return new ZavoSwitch(QStringLiteral("Actif"), false, [](bool) {}, content);
                   },
                   [](QWidget *field) { QTest::mouseClick(field, Qt::LeftButton); }}),
    [](const auto &info) {
        // Test names may hold letters, digits and underscores, so "drop-down" becomes "drop_down".
        std::string name = info.param.kind;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// What does not hold an edit closes at once: nothing typed, a load's values,
// a number written again with the other decimal mark, a picker's search, a
// dialog that saves nothing; and the question goes away with what it guards.
TEST_F(TypedDataDialogTest, WhatHoldsNoEditClosesAtOnce)
{
    // The empty line edit used by the cases whose field does not matter.
    const auto line = [](QWidget *content) { return new QLineEdit(content); };
    const struct
    {
        const char *what;
        // Opens the form and brings it into the state to be tested. The Escape and the checks are
        // common to all the cases.
        std::function<void()> make;
    } cases[] = {
        {"nothing typed", [&] { openForm(line); }},
        {"a load's values",
         [&] {
             auto *edit = static_cast<QLineEdit *>(openForm(line));
             // A text set by code while the user has touched nothing is taken as the starting
             // value.
             edit->setText(QStringLiteral("chargé")); // before any key
         }},
        {"a read that names the field's record after the first key",
         [&] {
             auto *edit = static_cast<QLineEdit *>(openForm(line));
             QTest::keyClick(edit, Qt::Key_Tab); // the user's first key
             // A key has been pressed by now, so a plain setText could pass for an edit.
             // fillAsLoaded says that the value comes from a load; as nothing was typed, it
             // becomes the starting value.
             TypedDataGuard::fillAsLoaded(edit, [&] { edit->setText(QStringLiteral("C0003")); });
         }},
        {"a visit that writes the number again",
         [&] {
             auto *edit = static_cast<QLineEdit *>(openForm(line));
             edit->setText(QStringLiteral("1.5"));
             // End moves the cursor without changing the text, so the field has been visited but
             // not edited.
             QTest::keyClick(edit, Qt::Key_End);
             // "1.5" and "1,50" differ as texts but are the same number, so this is no edit.
             edit->setText(QStringLiteral("1,50")); // as a number field shows it once left
         }},
        {"a picker's search",
         [&] {
             QWidget *search = openForm([](QWidget *content) {
                 ZavoDataListConfig<QString> config;
                 config.filters = makeFilterMap(20);
                 config.columns = {{QStringLiteral("Code"), ZavoColumnSize::medium}};
                 config.loadItems = [](ZavoFilterMap) {
                     // An empty list in a future that is already finished: the picker has loaded
                     // at once and there is nothing to wait for.
                     return QtFuture::makeReadyFuture(std::optional<ZavoList<QString>>(ZavoList<QString>{}));
                 };
                 config.rowBuilder = [](const SelectionItem<QString> &item, int) {
                     ZavoDataRow row;
                     row.row.cells = {item.item};
                     return row;
                 };
                 auto *list = new ZavoDataList<QString>(config);
                 list->setParent(content);
                 return list;
             });
             QLineEdit *typed = search->findChild<QLineEdit *>();
             // Within a lambda a failed assertion leaves the lambda only; the checks after make()
             // still run.
             ASSERT_NE(typed, nullptr);
             typed->setFocus();
             // A search narrows the list and is not data to save, so it may be lost without a
             // question, even in a dialog with a save button.
             QTest::keyClicks(typed, "SAUM");
         }},
        {"a dialog that saves nothing",
         [&] {
             // "Imprimer" is not a save, so nothing typed here could have been kept anyway.
             QTest::keyClicks(openForm(line, QStringLiteral("Imprimer")), "x");
         }},
        {"a dialog that keeps nothing typed",
         [&] {
             CustomDialogOptions options;
             // The option prevails over the button: this form has "Enregistrer" and typed text,
             // yet closes at once.
             options.keepsNoTypedData = true;
             QTest::keyClicks(openForm(line, QStringLiteral("Enregistrer"), options), "x");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        press(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(asked());
        EXPECT_TRUE(future.isFinished());
        // If a case fails, both the form and its question may be open. Removing every layer keeps
        // the failure from spreading to the next case.
        while (top())
            top()->closeWith(std::nullopt);
    }
}

// A content whose edits are not all in its fields (lines held until saved)
// says so; once it saved and stays open, what it shows is unedited again.
TEST_F(TypedDataDialogTest, AContentTellsOfItsOwnEditsAndAStayingSaveRebases)
{
    // A content that is also a DialogEdits is asked for its own state when the dialog is about to
    // close, in addition to what its fields show.
    struct Lines : QWidget, DialogEdits
    {
        bool holdsEdits() const override { return added; }
        bool added = false;
    };
    auto *lines = new Lines;
    new QVBoxLayout(lines);
    auto *remark = new QLineEdit(lines);
    lines->layout()->addWidget(remark);
    // "Créer" counts as a save just as "Enregistrer" does, without being marked.
    lines->layout()->addWidget(new QPushButton(QStringLiteral("Créer"), lines));
    future = DialogHelper::customDialog(first, nullptr, lines);
    // No field has been touched, so the question below can come from holdsEdits alone.
    lines->added = true;
    press(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return asked(); }, 2s));
    answer(false);
    // The content now reports nothing, which leaves the remark typed below as the one edit.
    lines->added = false;
    remark->setFocus();
    QTest::keyClicks(remark, "Palettes");
    // Takes what the fields show now as the new starting point, so "Palettes" is no longer an
    // edit. Without this call the Escape below would bring up the question.
    TypedDataGuard::of(lines)->rebase(); // saved, the dialog stays
    press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(asked());
    EXPECT_TRUE(future.isFinished());
}

// A confirm button whose words are not a save's ("Valider", "Confirmer",
// "Ok") counts as one once marked: what is typed is then asked about.
TEST_F(TypedDataDialogTest, AMarkedConfirmButtonGuardsWhatIsTyped)
{
    for (const char *words : {"Valider", "Confirmer", "Ok"}) {
        SCOPED_TRACE(words);
        // An unmarked button with one of these words does not make the dialog one that saves.
        QWidget *field = openForm([](QWidget *content) { return new QLineEdit(content); },
                                  QString::fromLatin1(words));
        // The field's parent is the form's content, and its single button is the one to mark. It
        // is marked before anything is typed.
        TypedDataGuard::markSaves(field->parentWidget()->findChild<QPushButton *>());
        QTest::keyClicks(field, "3");
        press(Qt::Key_Escape);
        ASSERT_TRUE(waitUntil([&] { return asked(); }, 2s)) << "closed without a question";
        // Dropping the text also closes the form, so the next word starts from the bare page.
        answer(true);
        ASSERT_TRUE(future.isFinished());
    }
}

} // namespace
} // namespace zavo::test
