// The frame every record sheet shares: the leave rule, the save button's
// state, the save's walk over the form tabs and the side bar's sub-menu; and
// the leave question other pages put on the back button, there while the page
// shows and never clearing a guard set after it.
#include "components/record_sheet/record_sheet_frame.h"

#include "components/record_sheet/page_back_guard.h"
#include "dialog_fixture.h"
#include "form_test_models.h"
#include "notifier/side_bar_provider.h"
#include "theme/components/zavo_elevated_button.h"

#include <QLabel>

namespace {

using namespace zavo;
using namespace zavo::test;

// Puts a three-tab sheet over a test record in the window. The validators read generalValid and
// attributesValid when they are called, so a test changes a tab's validity by setting the flag;
// left counts the times the sheet asked to be left.
class RecordSheetFrameTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        notifier = std::make_unique<FormTestNotifier>();
        // The record goes in before the frame is built, and its values are what later edits are
        // compared with: the save button starts disabled and is disabled again once the name
        // returns to "Pommes".
        notifier->updateBaseObject(formTestRecord());
        frame = new RecordSheetFrame(sideBar, *notifier, QStringLiteral("Services"), window.get());
        window->layout()->addWidget(frame);
        general = new QWidget;
        generalField = new QLineEdit(general);
        frame->addTab({.label = QStringLiteral("Général"),
                       .view = general,
                       .validate = [this] { return generalValid; },
                       .firstInvalid = [this]() -> QWidget * { return generalField; }});
        // This tab has neither a validator nor a field to focus, so validation has to pass over
        // it: with only the attributes invalid, it goes from tab 0 straight to tab 2.
        frame->addTab({.label = QStringLiteral("Contacts"), .view = new QLabel("contacts")});
        attributes = new QWidget;
        attributeField = new QLineEdit(attributes);
        frame->addTab({.label = QStringLiteral("Attributs"),
                       .view = attributes,
                       .validate = [this] { return attributesValid; },
                       .firstInvalid = [this]() -> QWidget * { return attributeField; }});
        connect();
        frame->showEditor();
        frame->setFocus();
        QApplication::processEvents();
    }

    void connect()
    {
        QObject::connect(frame, &RecordSheetFrame::leaving, [this] { ++left; });
    }

    // Any name other than the loaded "Pommes" makes the sheet count as changed.
    void modify() { notifier->updateField(QStringLiteral("Poires"), QStringLiteral("name")); }

    SideBarProvider sideBar;
    std::unique_ptr<FormTestNotifier> notifier;
    RecordSheetFrame *frame = nullptr;
    QWidget *general = nullptr;
    QLineEdit *generalField = nullptr;
    QWidget *attributes = nullptr;
    QLineEdit *attributeField = nullptr;
    bool generalValid = true;
    bool attributesValid = true;
    int left = 0;
};

TEST_F(RecordSheetFrameTest, EscapeOnAnUnchangedSheetLeavesWithoutAsking)
{
    QTest::keyClick(frame, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(left, 1);
}

TEST_F(RecordSheetFrameTest, EscapeOnAChangedSheetLeavesOnlyOnYes)
{
    modify();
    frame->selectTab(1);
    // Refuses the question twice, first with the dialog's text button, then with Escape inside the
    // dialog. "escape" is no object name, it only picks the keyboard branch. Tab 1 was selected
    // beforehand so that a jump back to the first tab would show.
    for (const char *button : {"zavoDialogTextButton", "escape"}) {
        QTest::keyClick(frame, Qt::Key_Escape);
        ModalLayer *layer = top();
        ASSERT_NE(layer, nullptr);
        EXPECT_NE(layer->findChild<QLabel *>(), nullptr);
        if (QString::fromLatin1(button) == "escape")
            press(Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(layer, button), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(left, 0) << button;
        EXPECT_EQ(frame->currentTab(), 1) << "the tab and the edits stay";
        EXPECT_EQ(notifier->object()->name, "Poires");
    }
    // The same key asks a third time, which shows that the refusals did not use the question up;
    // only the filled button lets the sheet go.
    QTest::keyClick(frame, Qt::Key_Escape);
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogFilledButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(left, 1);
}

TEST_F(RecordSheetFrameTest, TheBackEntryAsksTheSameQuestion)
{
    ASSERT_TRUE(sideBar.onBackPressed());
    // The first call fetches the guard and the second runs it. Unchanged, the sheet answers true
    // at once without a dialog; changed, its future stays open until a button is clicked.
    auto unchanged = sideBar.onBackPressed()();
    ASSERT_TRUE(unchanged.isFinished());
    EXPECT_TRUE(unchanged.result());

    modify();
    auto changed = sideBar.onBackPressed()();
    EXPECT_FALSE(changed.isFinished());
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogTextButton"), Qt::LeftButton);
    QApplication::processEvents();
    // QFuture::result() blocks while the future is unfinished, so this has to stop the test first,
    // or a missing answer would hang it.
    ASSERT_TRUE(changed.isFinished());
    EXPECT_FALSE(changed.result());
}

TEST_F(RecordSheetFrameTest, SaveIsEnabledOnlyWhileModifiedAndNotBusy)
{
    int saves = 0;
    QObject::connect(frame, &RecordSheetFrame::saveRequested, [&saves] { ++saves; });
    EXPECT_FALSE(frame->saveButton()->isEnabled());
    modify();
    EXPECT_TRUE(frame->saveButton()->isEnabled());
    // Busy wins over modified. The edit is still there when busy ends, so the button comes back
    // without another change.
    frame->setBusy(true);
    EXPECT_FALSE(frame->saveButton()->isEnabled());
    frame->setBusy(false);
    QTest::mouseClick(frame->saveButton(), Qt::LeftButton);
    EXPECT_EQ(saves, 1);
    // Nothing here handled saveRequested, so the loaded values are still the reference. Modified
    // is a comparison with them and not a record that an edit took place.
    notifier->updateField(QStringLiteral("Pommes"), QStringLiteral("name"));
    EXPECT_FALSE(frame->saveButton()->isEnabled()) << "back to the loaded values";
}

TEST_F(RecordSheetFrameTest, ValidationShowsTheFirstInvalidTabInStackOrder)
{
    EXPECT_TRUE(frame->validateTabs());
    attributesValid = false;
    generalValid = false;
    // Starts on the tab without a validator, so that the move to tab 0 is the validation's doing.
    // With both flags false the first tab wins; once it is valid, the same call ends on tab 2.
    frame->selectTab(1);
    EXPECT_FALSE(frame->validateTabs());
    EXPECT_EQ(frame->currentTab(), 0);
    EXPECT_EQ(sideBar.selectedIndex(), 0);
    generalValid = true;
    EXPECT_FALSE(frame->validateTabs());
    EXPECT_EQ(frame->currentTab(), 2);
    EXPECT_EQ(sideBar.selectedIndex(), 2);
    QApplication::processEvents();
    EXPECT_EQ(focus(), attributeField) << "focused after the next frame";
}

TEST_F(RecordSheetFrameTest, TheSubMenuFollowsTheSheet)
{
    ASSERT_TRUE(sideBar.onMenuSelected());
    // The menu is one group under the frame's title with one item per tab, whose path is the tab's
    // index as text: "2" for the third.
    const QList<GroupedMenuModel> menu = sideBar.menuBuilder()(frame);
    ASSERT_EQ(menu.size(), 1);
    EXPECT_EQ(menu[0].title, "Services");
    ASSERT_EQ(menu[0].items.size(), 3);
    EXPECT_EQ(menu[0].items[2].label, "Attributs");
    EXPECT_EQ(menu[0].items[2].path, "2");

    sideBar.handleNavigation(2);
    EXPECT_EQ(frame->currentTab(), 2);

    frame->hide();
    EXPECT_FALSE(sideBar.onMenuSelected()) << "a hidden sheet gives the side bar back";
    frame->show();
    ASSERT_TRUE(sideBar.onMenuSelected());
    EXPECT_EQ(sideBar.selectedIndex(), 2) << "the shown tab stays selected";

    // Another page's menu, put in while the sheet was covered, stays.
    sideBar.setSideBar([](QWidget *) { return QList<GroupedMenuModel>{}; }, [](int) {});
    // Read after the other menu is in, so an equal number below shows that the frame's destruction
    // neither set nor cleared anything in the side bar.
    const int generation = sideBar.menuGeneration();
    delete frame;
    EXPECT_EQ(sideBar.menuGeneration(), generation);
    EXPECT_TRUE(sideBar.onMenuSelected());
}

// Covered by a page pushed over it, a changed sheet keeps its question for
// the ways out that drop every page, after the shown page's; shown again, or
// gone, it is held no more.
TEST_F(RecordSheetFrameTest, ACoveredSheetStillAsksTheWaysOutOfEveryPage)
{
    modify();
    int shownAsked = 0;
    // Hiding comes first, so the sheet hands the side bar back before the next page's guard goes
    // in. That page brings no menu, only a guard that agrees to leave.
    const auto coverTheSheet = [&] {
        frame->hide();
        sideBar.setSideBar(nullptr, [](int) {}, [&] {
            ++shownAsked;
            return QtFuture::makeReadyFuture(true);
        });
    };
    coverTheSheet();
    const QList<BackGuard> guards = sideBar.stackGuards();
    ASSERT_EQ(guards.size(), 2);
    EXPECT_TRUE(guards[0]().result());
    EXPECT_EQ(shownAsked, 1) << "the shown page first";
    // Running the second guard opens the sheet's dialog over the other page; refusing there gives
    // false and keeps the edit.
    QFuture<bool> sheet = guards[1]();
    ASSERT_NE(top(), nullptr) << "the covered sheet asks";
    QTest::mouseClick(child<QPushButton>(top(), "zavoDialogTextButton"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(sheet.isFinished());
    EXPECT_FALSE(sheet.result());
    EXPECT_EQ(notifier->object()->name, "Poires");

    frame->show();
    EXPECT_EQ(sideBar.stackGuards().size(), 1) << "shown, the sheet's question is the side bar's";
    coverTheSheet();
    // Deleted while covered, the sheet must take its held question along: one guard remains, the
    // shown page's, instead of two.
    delete frame;
    frame = nullptr;
    EXPECT_EQ(sideBar.stackGuards().size(), 1);
}

// Pages here share one counter and one answer, both used when a guard runs, so a test can change
// the answer after the page is built.
class PageBackGuardTest : public DialogWindowTest
{
protected:
    QWidget *addPage()
    {
        auto *page = new QWidget;
        window->layout()->addWidget(page);
        new PageBackGuard(
            page,
            [this] {
                ++asked;
                return QtFuture::makeReadyFuture(answer);
            },
            &sideBar);
        page->show();
        QApplication::processEvents();
        return page;
    }
    // Needs a guard in place, so callers assert onBackPressed() first. An unfinished future counts
    // as staying, which also keeps result() from blocking.
    bool backLeaves()
    {
        QFuture<bool> leaves = sideBar.onBackPressed()();
        return leaves.isFinished() && leaves.result();
    }

    SideBarProvider sideBar;
    int asked = 0;
    bool answer = false;
};

TEST_F(PageBackGuardTest, TheBackButtonAsksThePageWhileItShows)
{
    QWidget *page = addPage();
    ASSERT_TRUE(sideBar.onBackPressed());
    EXPECT_FALSE(backLeaves());
    answer = true;
    EXPECT_TRUE(backLeaves());
    EXPECT_EQ(asked, 2);

    page->hide();
    EXPECT_FALSE(sideBar.onBackPressed());
    page->show();
    ASSERT_TRUE(sideBar.onBackPressed());
    // Deleted while it still shows, without a hide() before it, the page must clear its guard too.
    delete page;
    EXPECT_FALSE(sideBar.onBackPressed());
}

TEST_F(PageBackGuardTest, ACoveredPageStillAsksTheWaysOutOfEveryPage)
{
    QWidget *covered = addPage();
    addPage();
    covered->hide();
    answer = true;
    const QList<BackGuard> guards = sideBar.stackGuards();
    ASSERT_EQ(guards.size(), 2);
    for (const BackGuard &guard : guards)
        EXPECT_TRUE(guard().result());
    EXPECT_EQ(asked, 2);

    covered->show();
    EXPECT_EQ(sideBar.stackGuards().size(), 1) << "shown, the page's question is the side bar's";
    // Showing the covered page replaced the second page's guard, and the second page is not shown
    // anew to put it back. Once the covered page is hidden and deleted, no guard is left.
    covered->hide();
    delete covered;
    EXPECT_TRUE(sideBar.stackGuards().isEmpty());
}

TEST_F(PageBackGuardTest, APageLeavingKeepsTheGuardOfThePageAfterIt)
{
    QWidget *first = addPage();
    // Another page (or a record sheet's sub-menu) takes the button over.
    int sheetAsked = 0;
    sideBar.setSideBar(nullptr, [](int) {}, [&] {
        ++sheetAsked;
        return QtFuture::makeReadyFuture(true);
    });
    // The new guard is already in when the page hides, so the page has to notice that the button
    // is no longer its own. The two counters tell whose guard ran.
    first->hide();
    ASSERT_TRUE(sideBar.onBackPressed());
    EXPECT_TRUE(backLeaves());
    EXPECT_EQ(sheetAsked, 1);
    EXPECT_EQ(asked, 0);
}

} // namespace
