/*
 * Drives the check box and the tab strip with real key and mouse events and measures how check box
 * titles wrap. The fixture tests share one window with a line edit ahead of the box and record the
 * reported toggles in order. The title tests build their own layouts and compare the lines shown
 * with the widget's size hints, so they follow the font in use instead of fixed widths. The tab
 * strip tests collect the reported tabs and compare the whole sequence.
 */
#include "components/zavo_checkbox.h"
#include "components/zavo_toggle_header.h"
#include "extensions/scale.h"
#include "text_fit.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

// The window owns the line edit and the box, so the raw pointers are not deleted here. "changes"
// gathers the values reported by toggled, which lets a test see a missing or an extra report as
// well as a wrong value.
struct CheckboxFixture : ::testing::Test
{
    void SetUp() override
    {
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        // Created before the box because Qt's default Tab order follows creation: Tab leads from
        // here to the box and Backtab leads back.
        before = new QLineEdit(&window);
        box = new ZavoCheckbox(QStringLiteral("Active"), false, &window);
        QObject::connect(box, &ZavoCheckbox::toggled, [this](bool v) { changes.push_back(v); });
        layout->addWidget(before);
        layout->addWidget(box);
        window.show();
        // Keyboard focus needs an active window; the events are then processed so that showing and
        // activation take effect before a test starts.
        window.activateWindow();
        QApplication::processEvents();
    }
    QWidget window;
    QLineEdit *before = nullptr;
    ZavoCheckbox *box = nullptr;
    std::vector<bool> changes;
};

TEST_F(CheckboxFixture, EnterWithAListenerDoesNotToggle)
{
    int entered = 0;
    // Connecting to enterPressed is what changes the behaviour: with a listener Enter is handed
    // over and the value stays as it was.
    QObject::connect(box, &ZavoCheckbox::enterPressed, [&] { ++entered; });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(box->value(), false);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CheckboxFixture, WithoutListenersEnterAndSpaceToggleAndEscapeBubbles)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Space);
    // The box starts unchecked, so Return reports true and Space then reports false.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    int escaped = 0;
    // Counts Escape presses that reach the window. Qt passes a key event on to the parent only
    // when the widget ignores it, so a count here means the box let the key go. Returning false
    // keeps the filter a mere observer.
    struct Catcher : QObject
    {
        int *n;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                ++*n;
            return false;
        }
    } catcher;
    catcher.n = &escaped;
    window.installEventFilter(&catcher);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(escaped, 1);
    int own = 0;
    // Once escapePressed has a listener the box keeps the key: its own count rises to 1 and the
    // window's stays at 1.
    QObject::connect(box, &ZavoCheckbox::escapePressed, [&] { ++own; });
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(escaped, 1);
}

TEST_F(CheckboxFixture, FocusFrameFollowsTabFocus)
{
    before->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(box->showsFocusFrame());
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->showsFocusFrame());
    QTest::keyClick(box, Qt::Key_Backtab);
    EXPECT_FALSE(box->showsFocusFrame());
}

TEST_F(CheckboxFixture, ClickTogglesAMissingValueToChecked)
{
    // A box may hold no value at all. The single entry expected below also shows that setting this
    // state is not reported as a toggle.
    box->setValue(std::nullopt);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->value(), true);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

// Two columns of check boxes in a narrow card: each title wraps at its words
// and shows whole, the row growing to hold its lines; wide enough, it stays
// on one line.
TEST(ZavoCheckboxTitle, ANarrowRowWrapsTheTitleAtItsWordsAndShowsEveryWord)
{
    const QStringList titles{QStringLiteral("Bon de commande"),
                             QStringLiteral("Relevés de facture")};
    for (const int width : {220, 300, 900}) {
        SCOPED_TRACE(width);
        QWidget card;
        auto *grid = new QGridLayout(&card);
        QList<ZavoCheckbox *> boxes;
        for (int i = 0; i < titles.size(); ++i) {
            boxes.append(new ZavoCheckbox(titles[i], false, &card));
            grid->addWidget(boxes.last(), 0, i);
        }
        card.resize(width, 200);
        card.show();
        QApplication::processEvents();
        for (ZavoCheckbox *box : boxes) {
            const QStringList lines = box->shownLines();
            // Joining the lines with single spaces gives the title back only if the breaks fall
            // between words and no word is lost.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), box->title());
            EXPECT_GE(box->height(), box->heightForWidth(box->width()));
            // Whether one line is expected follows from the width the layout really gave, compared
            // with the box's own hint. The check works both ways: a roomy box must not wrap and a
            // tight one must.
            const bool roomy = box->width() >= box->sizeHint().width();
            EXPECT_EQ(lines.size() == 1, roomy)
                << box->width() << " of " << box->sizeHint().width();
            for (const QString &line : lines)
                EXPECT_FALSE(line.endsWith(QChar(0x2026))) << line.toStdString();
        }
    }
}

// Two columns of mailing choices as a new partner's contact shows them: a
// title wrapped on two lines keeps its descenders ("compte") clear of the
// focus frame, the row growing to hold both.
TEST(ZavoCheckboxTitle, TwoLinesOfATitleStayClearOfTheFocusFrame)
{
    ZavoTheme::apply(ThemeMode::light);
    QWidget window;
    window.resize(1920, 1080);
    auto *card = new QWidget(&window);
    auto *grid = new QGridLayout(card);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const QStringList titles{QStringLiteral("Devis"),
                             QStringLiteral("Bon de commande"),
                             QStringLiteral("Bon de livraison"),
                             QStringLiteral("Facture"),
                             QStringLiteral("Relevés de facture"),
                             QStringLiteral("Relevés de compte")};
    // Fills the grid column by column, three rows deep: index 4 goes to row 1 of column 1, so both
    // "Relevés" titles stand in the second column.
    for (int i = 0; i < titles.size(); ++i)
        grid->addWidget(new ZavoCheckbox(titles[i], false, card), i % 3, i / 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Less the spacing of 6, 368 pixels remain for two columns of equal stretch, 184 each if their
    // minimum widths allow it.
    card->setGeometry(0, 0, 374, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    // The focus frame is a 2-pixel line 1 pixel inside the edge.
    const QFontMetricsF fm(ZavoTheme::font(TextStyle::bodyLarge, Scale::of(card)));
    for (ZavoCheckbox *box : card->findChildren<ZavoCheckbox *>()) {
        const qsizetype lines = box->shownLines().size();
        // Makes sure the wrapped case really occurs; on one line the height check would prove
        // nothing about two.
        if (box->title().startsWith(QLatin1String("Relevés")))
            ASSERT_EQ(lines, 2) << box->title().toStdString();
        // The first line takes the font's full height and each further one adds a line spacing.
        // The frame uses 1 + 2 = 3 pixels at the top and again at the bottom, so a box 50 high
        // leaves 44 for the text.
        const double block = fm.height() + (lines - 1) * fm.lineSpacing();
        EXPECT_LE(block, box->height() - 2 * 3.0) << box->title().toStdString();
    }
    for (const zavo::testing::CutText &cut : zavo::testing::cutTexts(&window, card))
        ADD_FAILURE() << zavo::testing::describe(cut).toStdString();
}

// Held to the height of a plain row, a title that needs more lines than it
// holds is cut with an ellipsis on its last line: no word is left out unseen.
TEST(ZavoCheckboxTitle, HeldToARowsHeightTheLastLineIsCutWithAnEllipsis)
{
    QWidget window;
    window.resize(1920, 1080);
    auto *box = new ZavoCheckbox(QStringLiteral("Relevés de compte mensuels"), false, &window);
    window.show();
    QApplication::processEvents();
    // No layout manages this box, so the size set here stays: the narrowest width the box asks
    // for, with the height from its size hint.
    box->setGeometry(0, 0, box->minimumSizeHint().width(), box->sizeHint().height());
    const QStringList lines = box->shownLines();
    // Checked first because last() must not be called on an empty list.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.join('|').toStdString();
    // Confirms that the title needed more height than it was given, so the ellipsis comes from
    // lack of room.
    EXPECT_GT(box->heightForWidth(box->width()), box->height());
}

TEST(ZavoToggleHeader, TapChoosesAndReportsEvenTheCurrentTab)
{
    std::vector<QString> reported;
    ZavoToggleHeader strip({QStringLiteral("Fees"),
                            QStringLiteral("Charges"),
                            QStringLiteral("Taxes")},
                           QStringLiteral("Fees"),
                           [&](const QString &t) { reported.push_back(t); });
    strip.resize(300, 48);
    strip.show();
    EXPECT_EQ(strip.height(), 48);
    EXPECT_EQ(strip.currentTab(), QStringLiteral("Fees"));
    // The strip is 300 wide with three tabs: 150 and 160 both have to hit the second one, and 299,
    // the last pixel, still belongs to the third. The second click on Charges is reported again
    // although nothing changes.
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_EQ(strip.currentTab(), QStringLiteral("Charges"));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(160, 20));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(299, 20));
    EXPECT_EQ(reported,
              (std::vector<QString>{QStringLiteral("Charges"),
                                    QStringLiteral("Charges"),
                                    QStringLiteral("Taxes")}));
    // The initial tab only counts until the user has chosen; afterwards setting it leaves the
    // choice alone.
    strip.setInitialTab(QStringLiteral("Fees"));
    EXPECT_EQ(strip.currentTab(), QStringLiteral("Taxes")) << "a rebuild does not move the choice";
    // Separators stand between tabs, so three tabs have two.
    EXPECT_EQ(strip.separatorCount(), 2);
}

TEST(ZavoToggleHeader, IsAStopOfTabWhoseArrowsChooseTheTabBeside)
{
    std::vector<QString> reported;
    ZavoToggleHeader strip({QStringLiteral("Fees"), QStringLiteral("Charges")},
                           QStringLiteral("Fees"),
                           [&](const QString &t) { reported.push_back(t); });
    EXPECT_TRUE(strip.focusPolicy() & Qt::TabFocus);
    // Built and sent by hand because the test needs the event afterwards, to see whether the strip
    // accepted it.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&strip, &left);
    EXPECT_FALSE(left.isAccepted()) << "nothing left of the first tab: the key goes on";
    QTest::keyClick(&strip, Qt::Key_Right);
    EXPECT_EQ(strip.currentTab(), QStringLiteral("Charges"));
    // Charges is already the last tab, so this press reports nothing; the list below holds only
    // the move right and the move back.
    QTest::keyClick(&strip, Qt::Key_Right);
    QTest::keyClick(&strip, Qt::Key_Left);
    EXPECT_EQ(reported, (std::vector<QString>{QStringLiteral("Charges"), QStringLiteral("Fees")}));
}

TEST(ZavoToggleHeader, UnknownInitialTabChoosesNothingAndOneTabHasNoSeparator)
{
    // A name that matches no tab is accepted without failing, and the current tab is then none of
    // the labels. No callback is given, and none is needed as nothing is tapped.
    ZavoToggleHeader strip({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("Z"), {});
    EXPECT_FALSE(strip.labels().contains(strip.currentTab()));
    ZavoToggleHeader single({QStringLiteral("Only")}, QStringLiteral("Only"), {});
    EXPECT_EQ(single.separatorCount(), 0);
}

} // namespace
