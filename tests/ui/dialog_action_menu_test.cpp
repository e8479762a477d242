/*
 * Drives the action menu and the hover card with synthetic keys, clicks and pointer events in the
 * fixture's window. Pointer events are built by hand and sent straight to the widget, so the hover
 * checks do not depend on where the real pointer is. The actions of the common menu write their
 * name and the menu's visibility into a shared list, so one string shows both which entry ran and
 * whether the menu had closed by then. Hover delays are shortened, and the checks wait for a state
 * with a generous limit instead of sleeping for an exact time.
 */
#include "components/hover_card.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "styles/zavo_palette.h"
#include "theme/components/action_menu.h"
#include "theme/theme_definition.h"
#include "wait_for.h"

#include <QEnterEvent>
#include <QLabel>

namespace zavo::test {
namespace {

// The position is in the widget's own coordinates, and the event also needs it relative to the
// window and to the screen. sendEvent delivers at once, so the widget has handled the event on
// return.
void sendEnter(QWidget *w, QPoint at)
{
    QEnterEvent enter(at, w->mapTo(w->window(), at), w->mapToGlobal(at));
    QApplication::sendEvent(w, &enter);
}

// No button is held, so the widget sees a hover and not a drag.
void sendMove(QWidget *w, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove,
                     at,
                     w->mapTo(w->window(), at),
                     w->mapToGlobal(at),
                     Qt::NoButton,
                     Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void sendLeave(QWidget *w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

class ActionMenuTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        // The button is placed by hand outside the page's layout, so its position is known to the
        // placement test. It is shown explicitly because a child added to a window already on
        // screen starts hidden.
        button = new QPushButton("Actions", window.get());
        button->move(600, 100);
        button->show();
        // The delay is static and outlives the test, which is why TearDown sets 300 ms again.
        ZavoActionMenu::setTooltipDelay(std::chrono::milliseconds(40));
    }
    void TearDown() override
    {
        ZavoActionMenu::setTooltipDelay(std::chrono::milliseconds(300));
        DialogWindowTest::TearDown();
    }
    // The tests rely on this order: entry 0 is plain, entry 1 has a description, entry 2 is marked
    // as dangerous.
    QList<ActionItem> items()
    {
        return {{"Print", std::nullopt, [this] { ran << "print:" + state(); }, QIcon(), false},
                {"Send by e-mail",
                 QString("Sends the PDF to the customer"),
                 [this] { ran << "mail:" + state(); },
                 QIcon(),
                 false},
                {"Cancel the invoice",
                 std::nullopt,
                 [this] { ran << "cancel:" + state(); },
                 QIcon(),
                 true}};
    }
    QString state() const
    {
        // A menu already deleted and one merely hidden both count as gone.
        return menu && menu->isVisible() ? QString("menu still shown") : QString("menu gone");
    }

    QPushButton *button = nullptr;
    // Becomes null by itself when the menu is deleted, so the actions and the tests can look at it
    // after a close.
    QPointer<ZavoActionMenu> menu;
    QStringList ran;
};

TEST_F(ActionMenuTest, KeysMoveTheHighlightAndEnterRunsTheEntryAfterClosing)
{
    menu = ZavoActionMenu::showFor(first, items());
    EXPECT_EQ(focus(), menu.data());
    EXPECT_EQ(menu->hoveredIndex(), 0) << "the first entry is current as the menu opens";
    press(Qt::Key_Down);
    EXPECT_EQ(menu->hoveredIndex(), 1);
    // From entry 1 the first Up reaches 0, and the second goes past the top to the last entry, 2.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(menu->hoveredIndex(), 2) << "wraps to the last";
    // Home goes to 0 and Down to 1, so Return must run the e-mail entry.
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    EXPECT_EQ(menu->hoveredIndex(), 1);
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ran, QStringList{"mail:menu gone"});
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(focus(), first) << "focus back where it was";
}

// Enter right after the menu opened runs its first entry: no Down is needed first.
TEST_F(ActionMenuTest, EnterAtOnceRunsTheFirstEntry)
{
    menu = ZavoActionMenu::showFor(first, items());
    press(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ran, QStringList{"print:menu gone"});
}

TEST_F(ActionMenuTest, TheActionRunsWithTheMenuAlreadyHidden)
{
    // Starts as true, so an action that never ran fails the test as well.
    bool menuVisible = true;
    QList<ActionItem> list{
        {"Print", std::nullopt, [&] { menuVisible = menu && menu->isVisible(); }, QIcon(), false}};
    menu = ZavoActionMenu::showFor(button, list);
    QTest::mousePress(menu->entry(0), Qt::LeftButton); // the press, not the release
    EXPECT_FALSE(menuVisible);
}

TEST_F(ActionMenuTest, EscapeAndAClickOutsideCloseWithoutAction)
{
    menu = ZavoActionMenu::showFor(button, items());
    press(Qt::Key_Down);
    press(Qt::Key_Escape);
    // An object given to deleteLater goes when its DeferredDelete event is delivered. Sending
    // those events by hand lets the null check follow at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());

    menu = ZavoActionMenu::showFor(button, items());
    // The menu's parent is the layer that receives clicks beside it. The point (5, 700) is far
    // left of the menu, which opens near x = 533.
    QWidget *layer = menu->parentWidget();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 700));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull());
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(ActionMenuTest, PlacedUnderTheButtonAndWithinTheWindow)
{
    menu = ZavoActionMenu::showFor(button, items());
    // The visible frame starts 16 pixels right and 12 down inside the widget; the same 16 on both
    // sides is the 32 taken off the width below.
    const QPoint frame = menu->mapTo(window.get(), QPoint(16, 12));
    // Sizes scale from a 1920 by 1080 design. At 1280 by 800 the frame is expected near x = 600 -
    // 66.7 = 533.3 and y = 100 + 32.6 = 132.6, with a width of 186.7; the tolerance of 2 absorbs
    // rounding.
    const double w = window->width() / 1920.0, h = window->height() / 1080.0;
    EXPECT_NEAR(frame.x(), 600 - 100 * w, 2);
    EXPECT_NEAR(frame.y(), 100 + 44 * h, 2);
    EXPECT_NEAR(menu->width() - 32, 280 * w, 2);
}

TEST_F(ActionMenuTest, DangerEntriesAreRedAndDescriptionsShowAfterTheDelay)
{
    menu = ZavoActionMenu::showFor(button, items());
    EXPECT_EQ(menu->titleColour(2).rgba(), Palette::kError);
    EXPECT_EQ(menu->hoverColour(2), HalvoAppColors::kError20Op());
    EXPECT_NE(menu->titleColour(0).rgba(), Palette::kError);
    EXPECT_EQ(menu->infoIcon(0), nullptr);
    ASSERT_NE(menu->infoIcon(1), nullptr);

    // The cast is unchecked and holds because the icon of an entry with a description is a hover
    // widget.
    auto *hover = static_cast<ZavoHoverWidget *>(menu->infoIcon(1));
    sendEnter(hover, QPoint(4, 4));
    EXPECT_FALSE(hover->isCardShown());
    EXPECT_TRUE(waitUntil([&] { return hover->isCardShown(); }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(static_cast<QLabel *>(hover->hoverContent())->text(), "Sends the PDF to the customer");
    sendLeave(hover);
    EXPECT_FALSE(hover->isCardShown());
}

TEST_F(ActionMenuTest, LongListsScrollInsideTheFrame)
{
    QList<ActionItem> many;
    for (int i = 0; i < 30; ++i)
        many.append({QString("Action %1").arg(i), std::nullopt, {}, QIcon(), false});
    menu = ZavoActionMenu::showFor(button, many);
    // At a height of 800 the limit is about 237 + 42 = 279 pixels, under ten for each of the
    // thirty entries, so the list has to scroll.
    EXPECT_LE(menu->height(), 320 * window->height() / 1080.0 + 12 + 28 + 2);
    press(Qt::Key_End);
    // The visible region is clipped by the parents, so it is empty for an entry scrolled out of
    // the frame.
    EXPECT_TRUE(menu->entry(29)->visibleRegion().boundingRect().height() > 0)
        << "scrolled to the highlight";
}

TEST_F(ActionMenuTest, InsideADialogEscapeClosesOnlyTheMenu)
{
    auto *content = new QWidget;
    auto *anchor = new QPushButton("Actions", content);
    (new QVBoxLayout(content))->addWidget(anchor);
    CustomDialogOptions options;
    // The anchor has the focus before the menu opens, so it is where the first Escape must return
    // it.
    options.initialFocus = anchor;
    auto dialog = DialogHelper::customDialog(first, nullptr, content, options);
    menu = ZavoActionMenu::showFor(anchor, items());
    EXPECT_EQ(focus(), menu.data()) << "the dialog lets its own menu have the focus";
    press(Qt::Key_Escape);
    EXPECT_FALSE(dialog.isFinished());
    EXPECT_EQ(focus(), anchor);
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isFinished());
}

class HoverCardTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        card = new QLabel("card");
        card->setFixedSize(200, 100);
        hover = new ZavoHoverWidget(new QLabel("child"),
                                    card,
                                    std::chrono::milliseconds(60),
                                    window.get());
        // With the widget at (100, 100), a pointer at (10, 10) inside it is at (110, 110) in the
        // window, the coordinates that cardPosition uses.
        hover->setGeometry(100, 100, 100, 30);
        hover->show();
    }
    QLabel *card = nullptr;
    ZavoHoverWidget *hover = nullptr;
};

TEST_F(HoverCardTest, ShownAfterTheDelayBelowThePointerAndFollowsIt)
{
    sendEnter(hover, QPoint(10, 10));
    processEventsFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(hover->isCardShown());
    EXPECT_TRUE(waitUntil([&] { return hover->isCardShown(); }, std::chrono::milliseconds(1000)));
    EXPECT_EQ(hover->cardPosition(), QPoint(110, 110 + 16));
    EXPECT_EQ(card->parentWidget(), window.get());
    EXPECT_TRUE(card->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The card follows without a new delay: (20, 5) is (120, 105) in the window, and the card
    // stays 16 below.
    sendMove(hover, QPoint(20, 5));
    EXPECT_EQ(hover->cardPosition(), QPoint(120, 105 + 16));
}

TEST_F(HoverCardTest, LeavingBeforeTheDelayShowsNothing)
{
    sendEnter(hover, QPoint(10, 10));
    processEventsFor(std::chrono::milliseconds(20));
    sendLeave(hover);
    // Together with the first wait this makes 140 ms, well past the delay of 60, so a timer left
    // running would have shown the card.
    processEventsFor(std::chrono::milliseconds(120));
    EXPECT_FALSE(hover->isCardShown());
}

TEST_F(HoverCardTest, StaysInsideTheWindowAtTheRightAndBottomEdges)
{
    hover->setGeometry(window->width() - 50, window->height() - 20, 50, 20);
    sendEnter(hover, QPoint(40, 10));
    ASSERT_TRUE(waitUntil([&] { return hover->isCardShown(); }, std::chrono::milliseconds(1000)));
    // The pointer is 10 pixels from the right edge, with no room for the 200 wide card on its
    // right, so the card ends at the pointer instead.
    EXPECT_EQ(hover->cardPosition().x(), window->width() - 200 - 10);
    EXPECT_EQ(hover->cardPosition().y(), window->height() - 100 - 10 + 16);
}

TEST_F(HoverCardTest, RemovingThePageRemovesTheCard)
{
    sendEnter(hover, QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return hover->isCardShown(); }, std::chrono::milliseconds(1000)));
    // Once shown, the card is a child of the window and not of the hover widget, so Qt's parent
    // ownership would not delete it here; the hover widget must.
    QPointer<QLabel> guard(card);
    delete hover;
    EXPECT_TRUE(guard.isNull());
}

} // namespace
} // namespace zavo::test
