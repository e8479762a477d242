// The quit dialog of the sale editor: which ways out it offers for each
// document situation, what each key does (Enter quits, F11 bills and quits,
// F12 prints and quits, Escape and a click outside answer false), the chosen
// action running before the answer, a failed action keeping the dialog open,
// the fee warnings in both languages and the hover of the tiles.
#include "dialog_fixture.h"
#include "l10n/ui_language.h"
#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_content.h"
#include "pages/sale/sale_detail_view/quit/sale_confirm_quit_view.h"
#include "wait_for.h"

#include <QLabel>
#include <QPromise>

#include <stdexcept>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// What the dialog did with the actions handed in.
struct QuitCalls
{
    int billed = 0;
    int printed = 0;
};

class SaleConfirmQuitTest : public DialogWindowTest
{
protected:
    // The language is set after the base fixture's own setup and before a dialog is built, since
    // most of the expected texts below are French.
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        applyUiLocale(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        // The UI language is shared by the whole process, so it goes back to English here.
        // Otherwise tests that run later would inherit French texts.
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        DialogWindowTest::TearDown();
    }

    // Shows the dialog over the fixture's window and returns its still pending answer. An empty
    // printLabel stands for a document with nothing to print, and leaving warnings out means no
    // fee list was handed in. The counters are not reset here, so several calls in one test add
    // up.
    QFuture<bool> open(bool billing, const QString &printLabel,
                       std::optional<QList<FeeWaiverWarning>> warnings = std::nullopt)
    {
        SaleConfirmQuitOptions options;
        options.directBillingOffered = billing;
        options.printLabel = printLabel;
        options.feeWaiverWarnings = std::move(warnings);
        // Both actions count the call and hand back a future that is already finished, so the
        // answer waits on nothing but the dialog. They write through `this`, so a dialog must not
        // outlive the fixture.
        options.directBillingAction = [this] {
            ++calls.billed;
            return QtFuture::makeReadyFuture();
        };
        options.printAction = [this] {
            ++calls.printed;
            return QtFuture::makeReadyFuture();
        };
        QFuture<bool> answer = SaleConfirmQuitView::show(window.get(), options);
        // Callers look up content() right after this returns, so pending events are handled first.
        QApplication::processEvents();
        return answer;
    }
    // Looks the content up afresh on each call and gives null when no dialog is on top. Tests rely
    // on that to tell open from closed, and should not keep the pointer once the dialog has been
    // answered.
    SaleConfirmQuitContent *content() const
    {
        return top() ? top()->findChild<SaleConfirmQuitContent *>() : nullptr;
    }
    // Dereferences content() unchecked, so a caller must first assert that the dialog is there.
    QStringList shortcuts() const
    {
        QStringList list;
        for (const QuitOptionData &option : content()->options())
            list << option.shortcutLabel;
        return list;
    }

    // Starts at zero for each test, because GoogleTest builds a new fixture object per test.
    // Within one test it keeps counting unless it is reset by hand.
    QuitCalls calls;
};

struct QuitSituation
{
    const char *name;
    bool billing;
    const char *printLabel;
    QStringList shortcuts;
    QStringList titles;
};

TEST_F(SaleConfirmQuitTest, OffersTheWaysOutOfEachDocumentSituation)
{
    const QuitSituation situations[] = {
        {"quote", false, "Imprimer un devis", {"Entrée", "F12"},
         {"Quitter la commande", "Quitter + Imprimer un devis"}},
        {"order", false, "Imprimer bon de préparation", {"Entrée", "F12"},
         {"Quitter la commande", "Quitter + Imprimer bon de préparation"}},
        {"confirmed, billed directly", true, "Imprimer un bon de livraison",
         {"Entrée", "F11", "F12"},
         {"Quitter la commande", "Quitter avec facturation directe",
          "Quitter + Imprimer un bon de livraison"}},
        {"invoiced", false, "Imprimer une facture", {"Entrée", "F12"},
         {"Quitter la commande", "Quitter + Imprimer une facture"}},
        {"nothing to print", false, "", {"Entrée"}, {"Quitter la commande"}},
    };
    for (const QuitSituation &s : situations) {
        SCOPED_TRACE(s.name);
        // The labels are stored as plain char literals with accents, so they have to be decoded as
        // UTF-8 to match what the dialog shows.
        QFuture<bool> answer = open(s.billing, QString::fromUtf8(s.printLabel));
        ASSERT_NE(content(), nullptr);
        EXPECT_EQ(shortcuts(), s.shortcuts);
        QStringList titles;
        // The title is read from the label inside the tile, not from the option data, so this
        // covers the text on screen and the order of the tiles. For the quote row it yields
        // "Quitter la commande", then "Quitter + Imprimer un devis".
        for (QuitOptionTile *tile : content()->tiles())
            titles << tile->findChild<QLabel *>("quitOptionTitle")->text();
        EXPECT_EQ(titles, s.titles);
        for (QuitOptionTile *tile : content()->tiles())
            EXPECT_TRUE(tile->badge()->isHighlighted());
        EXPECT_EQ(child<QLabel>(top(), "quitTitle")->text(), "Quitter la commande ?");
        EXPECT_EQ(focus(), content()) << "the content takes the keyboard";
        // Cancelling ends each round, so the next row opens its dialog with none left on top. The
        // wait has to succeed before result() is read, because result() blocks on an unfinished
        // future.
        content()->cancelButton()->click();
        ASSERT_TRUE(waitFor(answer, 10s));
        EXPECT_FALSE(answer.result());
    }
}

struct QuitKeyCase
{
    const char *name;
    bool billing;
    const char *printLabel;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Three outcomes fit in here: true for quit, false for stay, and no value when the key must be
    // ignored.
    std::optional<bool> answer; // none: the dialog stays open
    int billed;
    int printed;
};

TEST_F(SaleConfirmQuitTest, EachKeyQuitsBillsPrintsOrIsLeftAlone)
{
    const QuitKeyCase cases[] = {
        {"Enter quits", true, "Imprimer un bon de livraison", Qt::Key_Return, {}, true, 0, 0},
        {"keypad Enter quits", false, "Imprimer un devis", Qt::Key_Enter, Qt::KeypadModifier, true,
         0, 0},
        {"F11 bills then quits", true, "Imprimer un bon de livraison", Qt::Key_F11, {}, true, 1, 0},
        {"F12 prints then quits", true, "Imprimer un bon de livraison", Qt::Key_F12, {}, true, 0, 1},
        {"F11 without direct billing", false, "Imprimer un devis", Qt::Key_F11, {}, std::nullopt, 0,
         0},
        {"F12 with nothing to print", false, "", Qt::Key_F12, {}, std::nullopt, 0, 0},
        {"Escape answers false", true, "Imprimer un bon de livraison", Qt::Key_Escape, {}, false, 0,
         0},
        {"another key is not an answer", true, "Imprimer un devis", Qt::Key_A, {}, std::nullopt, 0,
         0},
    };
    for (const QuitKeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the F12 row would still see the bill counted by the F11 row before
        // it.
        calls = {};
        QFuture<bool> answer = open(c.billing, QString::fromUtf8(c.printLabel));
        ASSERT_NE(content(), nullptr);
        press(c.key, c.modifiers);
        // This asks whether an answer is expected, not whether it is true. The Escape row holds
        // false and still takes this branch.
        if (c.answer) {
            ASSERT_TRUE(waitFor(answer, 10s));
            EXPECT_EQ(answer.result(), *c.answer);
            // Once answered, the dialog must also be gone and not merely have its future finished.
            EXPECT_EQ(top(), nullptr);
        } else {
            // Something that must not happen cannot be waited for, so a short pause gives a wrong
            // answer time to show up.
            QTest::qWait(50);
            EXPECT_FALSE(answer.isFinished());
            ASSERT_NE(content(), nullptr) << "still open";
            // The ignored key must not have started an action either. In the F11 row without
            // direct billing, the action is set but not offered.
            EXPECT_FALSE(content()->isRunning());
            // The dialog is still open in this branch, so it is closed by hand before the next
            // row.
            content()->cancelButton()->click();
            ASSERT_TRUE(waitFor(answer, 10s));
        }
        // Read after the dialog has closed in both branches, so an action started by the cancel
        // button would be caught too. The F11 row expects 1 billed and 0 printed.
        EXPECT_EQ(calls.billed, c.billed);
        EXPECT_EQ(calls.printed, c.printed);
    }
}

TEST_F(SaleConfirmQuitTest, AClickOutsideAnswersFalseAndATileClickRunsItsOption)
{
    // Both actions are on offer here, yet the click outside may run neither. The counts at the end
    // of the test cover this dialog as well.
    QFuture<bool> outside = open(true, "Imprimer un bon de livraison");
    clickOutside();
    ASSERT_TRUE(waitFor(outside, 10s));
    EXPECT_FALSE(outside.result());

    QFuture<bool> tapped = open(true, "Imprimer un bon de livraison");
    QLabel *title = child<QLabel>(top(), "quitTitle");
    // The title lies inside the dialog but on no tile, so the click must neither close the dialog
    // nor choose an option.
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    QApplication::processEvents();
    EXPECT_FALSE(tapped.isFinished()) << "a click on the dialog itself is not a click outside";
    // With direct billing offered and a print label given, the tiles are quit, bill, print, so
    // index 1 is the billing one.
    QuitOptionTile *billing = content()->tiles().at(1);
    QTest::mouseClick(billing, Qt::LeftButton, {}, billing->rect().center());
    ASSERT_TRUE(waitFor(tapped, 10s));
    EXPECT_TRUE(tapped.result());
    // The counters were not reset between the two dialogs, so exactly 1 also shows that the first
    // one billed nothing.
    EXPECT_EQ(calls.billed, 1);
    EXPECT_EQ(calls.printed, 0);
}

TEST_F(SaleConfirmQuitTest, TheAnswerWaitsForTheChosenActionAndAFailureKeepsTheDialogOpen)
{
    // The options are filled in by hand because the actions of open() finish at once, while this
    // test needs one that fails and one that stays pending.
    SaleConfirmQuitOptions options;
    options.printLabel = QStringLiteral("Imprimer un devis");
    // A QPromise can be moved but not copied. Sharing it through a pointer lets the action hold it
    // while the test keeps the means to finish it.
    auto printing = std::make_shared<QPromise<void>>();
    int attempts = 0;
    // The first call returns a future that already holds an exception, and the second one a future
    // that runs until the test calls finish(). The counter is captured by reference, so it must
    // outlive the dialog.
    options.printAction = [&attempts, printing] {
        ++attempts;
        if (attempts == 1)
            return QtFuture::makeExceptionalFuture(
                std::make_exception_ptr(std::runtime_error("printer gone")));
        printing->start();
        return printing->future();
    };
    QFuture<bool> answer = SaleConfirmQuitView::show(window.get(), options);
    QApplication::processEvents();

    press(Qt::Key_F12);
    EXPECT_EQ(attempts, 0) << "the action starts after the frame";
    // The key press only schedules the action, so its start has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return attempts == 1; }));
    // The counter goes up before the action returns its failed future, so the dialog needs a
    // moment more to deal with the failure.
    QTest::qWait(30);
    ASSERT_NE(content(), nullptr) << "a failed action leaves the dialog open";
    // The running state must be cleared after a failure. If it stayed set, the next F12 would be
    // swallowed like the presses during the second print.
    EXPECT_FALSE(content()->isRunning());

    press(Qt::Key_F12);
    ASSERT_TRUE(waitUntil([&] { return attempts == 2; }));
    press(Qt::Key_F12); // a second press while printing starts nothing
    press(Qt::Key_Return); // nor does Enter quit under a running action
    // Gives a wrongly accepted key time to start a third attempt or to finish the answer before
    // both are checked.
    QTest::qWait(30);
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(answer.isFinished()) << "open until the print is over";
    ASSERT_NE(content(), nullptr);
    EXPECT_TRUE(content()->isRunning());

    // Only now does the second print end. The answer was still pending just before, so it is this
    // finish that lets it through.
    printing->finish();
    ASSERT_TRUE(waitFor(answer, 10s));
    EXPECT_TRUE(answer.result());
}

TEST_F(SaleConfirmQuitTest, FeeWarningsAreListedInTheFrenchCurrencyFormatInBothLanguages)
{
    // The second warning has no name, so its line starts directly with the separator. Its
    // threshold is above a thousand to bring the group separator into play.
    const QList<FeeWaiverWarning> warnings{{QStringLiteral("Frais de port"), 15, 150},
                                           {std::nullopt, 4.5, 1234.5}};
    // The amounts carry a no-break space before the euro sign. An ordinary space looks the same on
    // screen but would fail the comparison.
    const QString nbsp = QString(QChar(0x00A0));
    // Taken from QLocale rather than typed in, because the French group separator depends on the
    // locale data Qt uses.
    const QString group = QLocale(QLocale::French, QLocale::France).groupSeparator();
    // 1234.5 becomes "1", the group separator, "234,50", a no-break space and the euro sign.
    const QString thousand = QStringLiteral("1") + group + QStringLiteral("234,50") + nbsp + "€";

    QFuture<bool> french = open(false, "Imprimer un devis", warnings);
    ASSERT_NE(child<QWidget>(top(), "quitFeeWarnings"), nullptr);
    EXPECT_EQ(content()->warningLines(),
              QStringList({"Frais de port : des frais de 15,00" + nbsp
                               + "€ seront facturés sur cette commande, le montant de franco "
                                 "est fixé à 150,00"
                               + nbsp + "€.",
                           " : des frais de 4,50" + nbsp
                               + "€ seront facturés sur cette commande, le montant de franco "
                                 "est fixé à "
                               + thousand + "."}));
    content()->cancelButton()->click();
    ASSERT_TRUE(waitFor(french, 10s));

    // The language changes while no dialog is open, so the next one is built with English texts
    // from the start.
    applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QFuture<bool> english = open(false, "Print a quote", warnings);
    // The sentence turns English while 4.5 is still written "4,50" with a comma. The unnamed line
    // now starts with ": ", without the space that precedes the colon in French.
    EXPECT_EQ(content()->warningLines().at(1),
              ": a fee of 4,50" + nbsp
                  + "€ will be billed on this order, the free-of-charge threshold is set at "
                  + thousand + ".");
    // The "Quitter + " prefix stays French in the English UI, and the print label is appended
    // exactly as it was passed in.
    EXPECT_EQ(content()->options().at(1).title, "Quitter + Print a quote");
    EXPECT_EQ(child<QLabel>(top(), "quitTitle")->text(), "Quit order ?");
    content()->cancelButton()->click();
    ASSERT_TRUE(waitFor(english, 10s));

    // A missing list and an empty list must give the same result, which is no warnings.
    for (const auto &none : {std::optional<QList<FeeWaiverWarning>>(),
                             std::optional<QList<FeeWaiverWarning>>(QList<FeeWaiverWarning>())}) {
        QFuture<bool> quiet = open(false, "Print a quote", none);
        // With nothing to warn about, the warning widget is not to be found at all, rather than
        // being there and empty.
        EXPECT_EQ(child<QWidget>(top(), "quitFeeWarnings"), nullptr);
        EXPECT_TRUE(content()->warningLines().isEmpty());
        content()->cancelButton()->click();
        ASSERT_TRUE(waitFor(quiet, 10s));
    }
}

TEST_F(SaleConfirmQuitTest, TheHighlightFollowsThePointerFromTileToTile)
{
    // The pointer starts off the tiles, wherever a test before left it: a
    // tile shown under it is highlighted at once, and a move to where it
    // already is moves nothing.
    QTest::mouseMove(window.get(), QPoint(2, 2));
    QFuture<bool> answer = open(true, "Imprimer un bon de livraison");
    const QList<QuitOptionTile *> tiles = content()->tiles();
    // Asserted rather than expected because tiles are indexed below, and a shorter list would be
    // read out of range.
    ASSERT_EQ(tiles.size(), 3);
    for (QuitOptionTile *tile : tiles)
        EXPECT_FALSE(tile->isHovered());

    QTest::mouseMove(tiles[0], tiles[0]->rect().center());
    ASSERT_TRUE(waitUntil([&] { return tiles[0]->isHovered(); }));
    QTest::mouseMove(tiles[1], tiles[1]->rect().center());
    // Both halves are checked in one wait, since leaving the old tile and entering the new one are
    // separate events.
    ASSERT_TRUE(waitUntil([&] { return tiles[1]->isHovered() && !tiles[0]->isHovered(); }));
    // The progress runs up over time, so this waits for its end value of exactly 1.0 and allows a
    // longer limit.
    ASSERT_TRUE(waitUntil([&] { return tiles[1]->hoverProgress() == 1.0; }, 10s))
        << "the chevron comes forward";
    // Moving back to the corner shows that the highlight can end with no tile taking it over.
    QTest::mouseMove(window.get(), QPoint(2, 2));
    ASSERT_TRUE(waitUntil([&] {
        return std::none_of(tiles.begin(), tiles.end(), [](QuitOptionTile *tile) {
            return tile->isHovered();
        });
    }));
    content()->cancelButton()->click();
    ASSERT_TRUE(waitFor(answer, 10s));
}

} // namespace
} // namespace zavo::test
