// The profile dialog: the loader until the user is read, the three views
// kept alive while the side bar switches them, Escape, and a failed read.
#include "pages/profile/profile_page.h"

#include "components/side_bar/side_bar_widget.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "pages/profile/profile_general_view.h"
#include "profile_dialog.h"
#include "profile_fixture.h"

#include <QStackedWidget>

#include <gtest/gtest.h>

namespace zavo::test {
namespace {

// Runs the profile dialog in the fixture's window against a scripted server, from the first read
// of the user to closing. Each test sets the fallback answer before calling openDialog, because
// that answer decides whether the page leaves its loader. From the returned page the tests reach
// the side bar, the views and the loader. Closing is seen from outside: the window's top modal
// layer turns null.
class ProfilePageTest : public ProfileFixture
{
protected:
    // Returns once the modal layer is up, which may be before the user has been read, so a test
    // that needs the views waits on isLoading itself. The wait is an EXPECT because a fatal ASSERT
    // does not compile in a function that returns a value.
    ProfilePage *openDialog()
    {
        ProfilePage *page = showProfileDialog(*context, window.get(), QSize(1200, 800));
        EXPECT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
        return page;
    }
};

TEST_F(ProfilePageTest, OpensOnTheGeneralViewOnceTheUserIsReadAndKeepsTypedTextAcrossViews)
{
    server.setFallback(ScriptedAnswer::json(200, userEnvelope({{"lastname", "Martin-Server"}})));
    ProfilePage *page = openDialog();
    EXPECT_TRUE(page->isLoading());
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    const QList<RecordedRequest> reads = requestsTo("GET", "/User/GetByLogin");
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads[0].queryValue("login"), "alice");
    EXPECT_EQ(page->currentScreen(), 0);
    EXPECT_EQ(page->sideBarWidget()->selectedLabels(), QStringList({QString::fromUtf8("Général")}));
    ProfileGeneralView *general = page->generalView();
    EXPECT_EQ(general->lastnameField()->text(), "Martin-Server");

    general->firstnameField()->lineEdit()->setFocus();
    // The keys append to the loaded first name, "Alice" plus "-Marie"; a view rebuilt or refilled
    // on a switch would lose the addition.
    QTest::keyClicks(general->firstnameField()->lineEdit(), "-Marie");
    ASSERT_TRUE(page->sideBarWidget()->activate(QString::fromUtf8("Paramètres")));
    EXPECT_EQ(page->currentScreen(), 2);
    ASSERT_TRUE(page->sideBarWidget()->activate(QString::fromUtf8("Général")));
    EXPECT_EQ(page->currentScreen(), 0);
    EXPECT_EQ(general->firstnameField()->text(), "Alice-Marie");
    EXPECT_EQ(requestsTo("GET", "/User/GetByLogin").size(), 1) << "switching reloads nothing";
}

TEST_F(ProfilePageTest, EscapeInsideThePageClosesTheDialogAndAClickOutsideDoesNot)
{
    server.setFallback(ScriptedAnswer::json(200, userEnvelope()));
    ProfilePage *page = openDialog();
    ASSERT_TRUE(waitUntil([page] { return !page->isLoading(); }));
    ModalLayer *layer = ModalLayer::topLayer(window.get());
    // The point is in the corner of the layer, outside the page. Events are processed before the
    // check so that a close queued by the click would show.
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_EQ(ModalLayer::topLayer(window.get()), layer);

    ZavoLineEdit *field = page->generalView()->lastnameField()->lineEdit();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
}

TEST_F(ProfilePageTest, AFailedReadLeavesTheLoaderAndShowsOneErrorDialog)
{
    server.setFallback(ScriptedAnswer::json(404, errorEnvelope("NOT_FOUND", "No user alice")));
    ProfilePage *page = openDialog();
    ASSERT_TRUE(waitUntil([this] { return spy.dialogs.size() == 1; }));
    // Leaves time for a second dialog to turn up; without it the count below would only repeat the
    // wait above.
    QTest::qWait(50);
    EXPECT_TRUE(page->isLoading());
    EXPECT_TRUE(page->loader()->isVisible());
    EXPECT_EQ(spy.dialogs.size(), 1);
    EXPECT_EQ(page->generalView()->sessions(), nullptr);
    // Escape still closes it.
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) == nullptr; }));
}

} // namespace
} // namespace zavo::test
