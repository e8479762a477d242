/*
 * Exercises toasts, the shared loading overlay and its loader through the DialogHelper calls that
 * pages use, against the window the dialog fixture provides. Toast tests show notifications and
 * then inspect the ToastHost found for the same widget. Overlay tests show, hide and update, then
 * read the outcome from LoadingOverlay's static functions and from the window's modal layers.
 * Toast timings and overlay depth are static state that outlives a single test, so the two
 * fixtures put them back before the base TearDown runs. The plain TEST cases check colours,
 * contrast, percentages and animation curves without a window.
 */
#include "components/loading_overlay.h"
#include "components/toast.h"
#include "components/zavo_loader.h"
#include "core/shown_text.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "styles/readable_ink.h"
#include "theme/widgets/word_breaking_label.h"
#include "wait_for.h"

#include <QEvent>
#include <QLabel>

namespace zavo::test {
namespace {

// Swaps in short timings because the expiry test waits at most 2000 ms for a toast to go, while
// the default life of 4500 ms would outlast that wait.
class ToastTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        // Must be read before setTimings, or TearDown would restore the short values and leave
        // them to later tests.
        saved = ToastHost::timings();
        ToastHost::setTimings({std::chrono::milliseconds(150), std::chrono::milliseconds(0)});
    }
    void TearDown() override
    {
        ToastHost::setTimings(saved);
        DialogWindowTest::TearDown();
    }
    ToastTimings saved;
};

TEST(ToastKinds, DefaultLifeAndColours)
{
    EXPECT_EQ(ToastTimings{}.lifetime, std::chrono::milliseconds(4500));
    // rgba() gives 0xAARRGGBB, so the leading FF also pins each fill as fully opaque.
    EXPECT_EQ(toastColour(ToastKind::success).rgba(), 0xFF32BC32u);
    EXPECT_EQ(toastColour(ToastKind::error).rgba(), 0xFFFF3A30u);
    EXPECT_EQ(toastColour(ToastKind::info).rgba(), 0xFF47AFFFu);
    EXPECT_EQ(toastColour(ToastKind::warning).rgba(), 0xFFFFB600u);
}

// The fills are each kind's own; the ink on them reads (4.5:1): white on
// the darker fills, a darker shade on the light ones.
TEST(ToastKinds, TheInkReadsOnEveryFill)
{
    // The kinds are listed by hand; a new ToastKind is covered only once it is added here.
    for (const ToastKind kind :
         {ToastKind::success, ToastKind::error, ToastKind::info, ToastKind::warning}) {
        SCOPED_TRACE(int(kind));
        EXPECT_GE(contrastRatio(toastInk(kind), toastColour(kind)), 4.5)
            << toastInk(kind).name().toStdString() << " on "
            << toastColour(kind).name().toStdString();
    }
}

// The dialog opens between the two notifications, so the host already exists when the dialog
// covers the page and has to end up above it again.
TEST_F(ToastTest, StackNewestFirstAtTheTopRightAboveDialogs)
{
    DialogHelper::showNotification(first, "Saved", ToastKind::success);
    auto dialog = DialogHelper::confirm(first, "?", "Confirm");
    DialogHelper::showNotification(first, "Server error", ToastKind::error, QString("Timeout"));
    QApplication::processEvents();

    ToastHost *host = ToastHost::existing(first);
    ASSERT_NE(host, nullptr);
    const QList<ZavoToast *> toasts = host->toasts();
    ASSERT_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[0]->title(), "Server error");
    EXPECT_EQ(toasts[0]->subtitle(), std::optional<QString>("Timeout"));
    EXPECT_EQ(toasts[1]->title(), "Saved");
    EXPECT_EQ(toasts[1]->subtitle(), std::nullopt) << "no subtitle, one line";
    // Both positions are mapped into the window's coordinates so they can be compared directly; a
    // smaller y is higher up.
    EXPECT_LT(toasts[0]->mapTo(window.get(), QPoint(0, 0)).y(),
              toasts[1]->mapTo(window.get(), QPoint(0, 0)).y());

    const QRect area = host->geometry();
    // In a window 800 wide, the host must reach at least x = 776 and start left of x = 600.
    // QRect::right() is one less than the true edge, so a flush host would report 799.
    EXPECT_LE(area.top(), 20);
    EXPECT_GE(area.right(), window->width() - 24);
    EXPECT_LT(area.left(), window->width() - 200);

    const QObjectList stacking = window->children(); // bottom to top
    // top() still yields the dialog while toasts are showing. A host that was not a direct child
    // of the window would give index -1 and fail here.
    EXPECT_GT(stacking.indexOf(host), stacking.indexOf(top())) << "toasts above the dialog";
    EXPECT_EQ(toasts[0]->closeButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(top()->isAncestorOf(focus())) << "a toast takes no focus from the dialog";
    top()->closeWith(std::nullopt);
}

// The 60 ms pause staggers the expiries: with a 150 ms life, "one" ends near 150 ms and "two" near
// 210 ms. Without that gap both could vanish between two polls and the size of 1 would never be
// seen.
TEST_F(ToastTest, ClosesAfterItsLifetimeOrByItsButton)
{
    DialogHelper::showNotification(first, "one", ToastKind::info);
    ToastHost *host = ToastHost::existing(first);
    processEventsFor(std::chrono::milliseconds(60));
    DialogHelper::showNotification(first, "two", ToastKind::warning);
    DialogHelper::showNotification(first, "three", ToastKind::warning);
    ASSERT_EQ(host->toasts().size(), 3);

    QTest::mouseClick(host->toasts()[0]->closeButton(), Qt::LeftButton); // "three"
    // No events are processed after the click, so the list has to shrink within the click itself.
    EXPECT_EQ(host->toasts().size(), 2);

    EXPECT_TRUE(
        waitUntil([&] { return host->toasts().size() == 1; }, std::chrono::milliseconds(2000)));
    EXPECT_EQ(host->toasts()[0]->title(), "two") << "the oldest goes first";
    EXPECT_TRUE(
        waitUntil([&] { return host->toasts().isEmpty(); }, std::chrono::milliseconds(2000)));
}

// Depth is shared by the whole process, so a test that ends with the overlay open, even on a
// failed assertion, would otherwise pass its depth on to the next one.
class LoadingOverlayTest : public DialogWindowTest
{
protected:
    void TearDown() override
    {
        // Each hide without a ticket lowers the depth by one, so nested shows need as many rounds
        // as there are levels.
        while (LoadingOverlay::depth() > 0)
            DialogHelper::hideLoadingDialog();
        DialogWindowTest::TearDown();
    }
};

// Opening the overlay takes the focus from the field that asked for it; a
// field that confirms its value on leaving may ask again right then.
TEST_F(LoadingOverlayTest, AShowAskedWhileTheOverlayOpensJoinsIt)
{
    // Asks for a second overlay from inside the first request: FocusOut is delivered while the
    // outer showLoadingDialog is still on the stack, before it has returned its ticket.
    class FocusWatcher : public QObject
    {
    public:
        QList<LoadingTicket> tickets;
        QWidget *context = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusOut)
                tickets << DialogHelper::showLoadingDialog(context);
            // The base filter returns false, so the field still handles its own focus loss as
            // usual.
            return QObject::eventFilter(watched, event);
        }
    } watcher;
    watcher.context = first;
    first->setFocus();
    QApplication::processEvents();
    // Only a field that really holds the focus can lose it, so the rest proves nothing unless this
    // holds.
    ASSERT_TRUE(first->hasFocus());
    first->installEventFilter(&watcher);
    const LoadingTicket outer = DialogHelper::showLoadingDialog(first);
    // Removed before any hide, since focus moving again as the overlay closes could otherwise take
    // further tickets.
    first->removeEventFilter(&watcher);
    ASSERT_FALSE(watcher.tickets.isEmpty()) << "the field lost the focus to the overlay";
    EXPECT_EQ(ModalLayer::layers(window.get()).size(), 1) << "one overlay, not one per caller";
    for (const LoadingTicket ticket : std::as_const(watcher.tickets))
        DialogHelper::hideLoadingDialog(ticket);
    EXPECT_TRUE(LoadingOverlay::isShown());
    DialogHelper::hideLoadingDialog(outer);
    EXPECT_FALSE(LoadingOverlay::isShown());
    // isShown() turns false at once, while the layer itself is given time to leave the window.
    EXPECT_TRUE(zavo::test::waitUntil([this] { return top() == nullptr; }));
}

// The depth runs 1, 2, 1, 0 and stays 0 after the surplus hide. The first show decides message and
// progress; what a nested show passes is ignored.
TEST_F(LoadingOverlayTest, NestedShowsShareOneOverlayUntilTheLastHide)
{
    DialogHelper::showLoadingDialog(first, QString("Saving"));
    ModalLayer *overlay = LoadingOverlay::layer();
    ASSERT_NE(overlay, nullptr);
    DialogHelper::showLoadingDialog(first, QString("dropped"), 0.5);
    EXPECT_EQ(LoadingOverlay::layer(), overlay) << "one overlay at a time";
    EXPECT_EQ(ModalLayer::layers(window.get()).size(), 1);
    EXPECT_EQ(LoadingOverlay::loader()->message(), std::optional<QString>("Saving"));
    EXPECT_EQ(LoadingOverlay::loader()->progress(), std::nullopt);

    DialogHelper::hideLoadingDialog();
    EXPECT_TRUE(LoadingOverlay::isShown()) << "the outer operation still runs";
    DialogHelper::hideLoadingDialog();
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_EQ(top(), nullptr);
    DialogHelper::hideLoadingDialog(); // one too many: harmless
    EXPECT_EQ(LoadingOverlay::depth(), 0);

    // Had the surplus hide taken the depth to -1, this show would only bring it back to 0 and open
    // nothing.
    DialogHelper::showLoadingDialog(first);
    EXPECT_TRUE(LoadingOverlay::isShown()) << "a later show opens a new overlay";
}

// The overlay has to be found by its ticket and not by its position, because the error dialog is
// now the topmost layer and closing that would lose the user's message.
TEST_F(LoadingOverlayTest, HideClosesTheOverlayNotTheDialogOnTopOfIt)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(first);
    auto error = DialogHelper::error(first, "Failed", "Error");
    DialogHelper::hideLoadingDialog(ticket);
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_FALSE(error.isFinished()) << "the error dialog stays for the user";
    ASSERT_NE(top(), nullptr);
    // The message label identifies the remaining layer as the error dialog and not a leftover
    // overlay.
    EXPECT_NE(child<QLabel>(top(), "zavoDialogMessage"), nullptr);
    EXPECT_TRUE(top()->isAncestorOf(focus()));
    press(Qt::Key_Escape);
    EXPECT_TRUE(error.isFinished());
}

// With two shows the depth is 2; the first release of inner makes it 1 and the repeat must leave
// it at 1. A bare counter would reach 0 there and close the overlay while outer is still held.
TEST_F(LoadingOverlayTest, ATicketReleasedTwiceDoesNotCloseAnotherCallersOverlay)
{
    const LoadingTicket outer = DialogHelper::showLoadingDialog(first);
    const LoadingTicket inner = DialogHelper::showLoadingDialog(first);
    DialogHelper::hideLoadingDialog(inner);
    DialogHelper::hideLoadingDialog(inner);
    EXPECT_TRUE(LoadingOverlay::isShown());
    DialogHelper::hideLoadingDialog(outer);
    EXPECT_FALSE(LoadingOverlay::isShown());
}

TEST_F(LoadingOverlayTest, NeitherEscapeNorClickOutsideCloseIt)
{
    DialogHelper::showLoadingDialog(first);
    press(Qt::Key_Escape);
    clickOutside();
    EXPECT_TRUE(LoadingOverlay::isShown());
    // Asks for the focus from code, which blocking mouse and keys alone would not stop.
    second->setFocus();
    EXPECT_NE(focus(), second) << "the page below is blocked";
}

TEST_F(LoadingOverlayTest, AnOverlayGoneWithItsWindowDoesNotStayOpen)
{
    DialogHelper::showLoadingDialog(first);
    DialogHelper::showLoadingDialog(first);
    // Destroys the window at depth 2 with no hide called, so the static state has to be cleared by
    // the destruction itself.
    window.reset();
    EXPECT_FALSE(LoadingOverlay::isShown());
    EXPECT_EQ(LoadingOverlay::depth(), 0);
    DialogHelper::updateLoadingMessage(QString("ignored")); // no loader: nothing happens
}

// A flow that forgets a path, or whose page closes before the answer, must
// not leave the window blocked: a ticket goes with the widget that took it.
TEST_F(LoadingOverlayTest, ATicketIsReleasedWhenTheWidgetThatTookItGoes)
{
    auto *page = new QLabel(QStringLiteral("page"), first);
    auto *other = new QLabel(QStringLiteral("other"), first);
    // The ticket is dropped on purpose: nothing but the deletion of page can release this level.
    DialogHelper::showLoadingDialog(page);
    const LoadingTicket kept = DialogHelper::showLoadingDialog(other);
    ASSERT_TRUE(LoadingOverlay::isShown());
    delete page;
    // The release is polled for because it need not have happened by the time delete returns.
    // Depth goes from 2 to 1, leaving the level owned by other.
    ASSERT_TRUE(waitUntil([] { return LoadingOverlay::depth() == 1; }));
    EXPECT_TRUE(LoadingOverlay::isShown()) << "the other flow still runs";
    DialogHelper::hideLoadingDialog(kept);
    EXPECT_FALSE(LoadingOverlay::isShown());
}

TEST_F(LoadingOverlayTest, UpdatesChangeTheShownLoader)
{
    DialogHelper::showLoadingDialog(first, QString("Importing"), 0.1);
    // The same pointer is used to the end, so updates must change this loader in place and not
    // replace it.
    ZavoLoader *loader = LoadingOverlay::loader();
    DialogHelper::updateLoadingProgress(0.456);
    EXPECT_EQ(loader->progressText(), "46%");
    EXPECT_EQ(loader->message(), std::optional<QString>("Importing"));
    DialogHelper::updateLoadingMessage(QString("Line 12"));
    EXPECT_EQ(loader->message(), std::optional<QString>("Line 12"));
    const int withMessage = loader->sizeHint().height();
    // Lets the layout settle, so the height taken next is that of the box with its message line.
    QApplication::processEvents();
    const int boxWithMessage = LoadingOverlay::layer()->box()->height();
    // Sets both values, so an empty message removes the line, whereas updateLoadingProgress above
    // left the message alone.
    DialogHelper::updateLoadingDialog(std::nullopt, 1.0);
    QApplication::processEvents();
    EXPECT_LT(LoadingOverlay::layer()->box()->height(), boxWithMessage)
        << "the dialog follows its content";
    EXPECT_EQ(loader->message(), std::nullopt);
    EXPECT_LT(loader->sizeHint().height(), withMessage) << "the message line is gone";
    EXPECT_EQ(loader->progressText(), "100%");
    DialogHelper::updateLoadingProgress(std::nullopt);
    EXPECT_EQ(loader->progressText(), "");
}

TEST(ZavoLoaderAnimation, PercentagesAndPulse)
{
    const std::pair<double, const char *> cases[]
        = {{0.0, "0%"}, {0.456, "46%"}, {0.995, "100%"}, {1.0, "100%"}, {0.004, "0%"}};
    for (const auto &[progress, text] : cases)
        EXPECT_EQ(ZavoLoader::progressText(progress), text) << progress;
    EXPECT_DOUBLE_EQ(ZavoLoader::logoScale(0), 0.8);
    EXPECT_DOUBLE_EQ(ZavoLoader::logoScale(1), 1.5);
    EXPECT_DOUBLE_EQ(ZavoLoader::logoOpacity(0), 0.0);
    EXPECT_DOUBLE_EQ(ZavoLoader::logoOpacity(0.3), 1.0);
    EXPECT_DOUBLE_EQ(ZavoLoader::logoOpacity(0.8), 1.0);
    EXPECT_LT(ZavoLoader::logoOpacity(0.15), 0.5);
}

// A question or a notice naming a record whose name a server sent megabytes
// long lays out the first characters of its text, not the megabytes, which
// held the window for minutes.
TEST_F(ToastTest, AMessageNamingARecordOfMegabytesLaysOutItsFirstCharacters)
{
    // One unbroken run of a wide letter, with no space at which a line could wrap.
    const QString megabyte(1'000'000, QLatin1Char('W'));
    auto question = DialogHelper::confirm(first, "Delete the customer " + megabyte + "?", "Delete");
    DialogHelper::showNotification(first, megabyte, ToastKind::success, megabyte);
    QApplication::processEvents();

    QList<WordBreakingLabel *> labels = top()->findChildren<WordBreakingLabel *>();
    ToastHost *host = ToastHost::existing(first);
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->toasts().size(), 1);
    labels += host->toasts()[0]->findChildren<WordBreakingLabel *>();
    ASSERT_GE(labels.size(), 3) << "the question and the notice's title and subtitle";
    for (const WordBreakingLabel *label : labels) {
        // The limit applies to the text the label holds, not just to what is painted; one
        // character beyond kLongestShownText is allowed.
        EXPECT_LE(label->text().size(), kLongestShownText + 1);
        EXPECT_FALSE(label->text().isEmpty());
    }
    // The cut must fall at the end, so the words that say what is being asked survive.
    EXPECT_TRUE(child<QLabel>(top(), "zavoDialogMessage")
                    ->text()
                    .startsWith(QStringLiteral("Delete the customer WWW")));
    EXPECT_TRUE(host->toasts()[0]->findChild<WordBreakingLabel *>()->text().startsWith("WWW"));
    top()->closeWith(std::nullopt);
}

} // namespace
} // namespace zavo::test
