// A module installed or removed through its marketplace card while the
// modules cannot be read again (the server errs, the connection closes, the
// answer is not JSON, the right is refused): the session's modules are marked
// unread, so that no screen takes the modules held before the change for what
// the folder has now, and the next change read back replaces them.
#include "marketplace_walk_fixture.h"

namespace zavo::testing {
namespace {

class ModuleChangeReadWalk : public MarketplaceWalk
{
protected:
    // Installs or removes `code` through its card with the modules' read
    // failing as `failure`, and closes the result dialog.
    void toggleWhileUnread(const QString &code, ReadFailure failure)
    {
        MarketplacePage *page = openMarketplace();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->card(code), nullptr);
        failReads("/Module/GetAll", failure);
        click(page->card(code)->installButton());
        answerQuestion();
        ASSERT_TRUE(
            waitUntil([&] { return page->errorCard()->isVisible(); }, std::chrono::seconds(10)));
        answerQuestion(); // the success dialog's OK
        ASSERT_TRUE(waitUntil([this] { return topLayer() == nullptr; }));
        deleteFaults();
        router()->go("/dashboard/home");
        ASSERT_TRUE(waitUntil([this] { return router()->location() == "/dashboard/home"; }));
    }
};

TEST_F(ModuleChangeReadWalk, AChangeWhoseModulesCannotBeReadAgainLeavesThemUnread)
{
    signIn("admin");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(modules().isUnread());
    bool installed = modules().isActive(ModuleCode::customs);
    for (const ReadFailure failure : readFailures()) {
        SCOPED_TRACE(failureName(failure).toStdString());
        toggleWhileUnread("CUSTOMS", failure);
        ASSERT_FALSE(HasFatalFailure());
        installed = !installed;
        EXPECT_EQ(awaited(ModuleService::getAllModules()).response->isActive(ModuleCode::customs),
                  installed);
        EXPECT_TRUE(modules().isUnread())
            << "the modules held before the change are not the folder's";
    }
    openMarketplace();
    toggleThroughCard("CUSTOMS", !installed);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(modules().isUnread()) << "the modules read back after a change are the folder's";
}

} // namespace
} // namespace zavo::testing
