// The widget builder's preview against a scripted server: only the latest
// query's answer is shown, and a refused preview shows the server's message
// while the widget can still be added.
#include "api_test_fixture.h"
#include "pages/stat/stat_dashboards/widget_builder_dialog.h"
#include "theme/components/zavo_elevated_button.h"
#include "wait_for.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace zavo;
using zavo::test::ApiTestFixture;
using zavo::test::waitUntil;

namespace {

class WidgetBuilderDialogTest : public ApiTestFixture
{
protected:
    bool settled(const WidgetBuilderDialog &dialog)
    {
        return waitUntil([&] { return dialog.previewState() && !dialog.previewState()->loading; },
                         std::chrono::seconds(3));
    }
};

TEST_F(WidgetBuilderDialogTest, OnlyTheLatestPreviewIsShownAndARefusedOneStillAdds)
{
    server.enqueueJson(200, R"({"response": {"slow": {"f0": 1}}})", std::chrono::milliseconds(400));
    server.enqueueJson(200, R"({"response": {"fast": {"f0": 2}}})");
    QList<StatWidget> added;
    WidgetBuilderDialog dialog([&](const StatWidget &widget) { added.append(widget); }, std::nullopt, {},
                               StatDateRange{});
    dialog.show();
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    dialog.loadPreview();
    ASSERT_TRUE(waitUntil([&] { return server.answersSent() == 2; }, std::chrono::seconds(3)));
    QTest::qWait(150);
    ASSERT_TRUE(dialog.previewState() && dialog.previewState()->multiData);
    ASSERT_EQ(dialog.previewState()->multiData->size(), 1);
    EXPECT_EQ(dialog.previewState()->multiData->first().first, "fast") << "the older answer came last and is dropped";

    server.enqueueJson(500, R"({"response": null, "error": {"error": {"errorCode": "X",
        "errorMessage": "Table inconnue", "errorDescription": "", "errorDebugMessage": ""}, "errorDebugMessage": ""}})");
    dialog.loadPreview();
    ASSERT_TRUE(settled(dialog));
    EXPECT_EQ(dialog.previewState()->error, "Table inconnue");
    auto *message = qobject_cast<QLabel *>(dialog.preview());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Table inconnue");
    ASSERT_TRUE(dialog.mainButton()->isEnabled());
    dialog.mainButton()->click();
    ASSERT_EQ(added.size(), 1);
    EXPECT_LT(added.first().id, 0);
    EXPECT_EQ(added.first().widgetType, "bar");
}

} // namespace
