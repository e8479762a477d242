#include "components/zavo_dialog.h"
#include "components/zavo_dialog_helper.h"
#include "translations/zavo_package_localizations.h"
#include "wait_for.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace zavo;
using namespace zavo::test;
using namespace std::chrono_literals;

namespace {

ZavoDialog *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<ZavoDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

class DialogHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZavoPackageLocalizations::setCurrentLocale(QLocale(QLocale::French, QLocale::France));
        page.show();
    }
    void TearDown() override
    {
        while (ZavoDialog *dialog = openDialog())
            dialog->closeWith(std::nullopt);
        processEventsFor(10ms);
    }
    QWidget page;
};

TEST_F(DialogHelperTest, ConfirmGivesTrueForYesAndFalseForEscapeOrCancel)
{
    struct Case
    {
        const char *name;
        std::function<void(ZavoDialog *)> act;
        bool expected;
    } cases[] = {
        {"yes", [](ZavoDialog *d) { d->findChild<QPushButton *>("zavoConfirmYes")->click(); }, true},
        {"cancel",
         [](ZavoDialog *d) { d->findChild<QPushButton *>("zavoConfirmCancel")->click(); },
         false},
        {"escape", [](ZavoDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFuture<bool> answer = ZavoDialogHelper::confirm(&page, new QLabel("Supprimer ?"));
        EXPECT_FALSE(answer.isFinished()); // shown, not executed
        ZavoDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        auto *yes = dialog->findChild<QPushButton *>("zavoConfirmYes");
        EXPECT_EQ(yes->text(), "Oui");
        EXPECT_EQ(dialog->findChild<QPushButton *>("zavoConfirmCancel")->text(), "Annuler");
        EXPECT_FALSE(yes->isDefault());
        c.act(dialog);
        ASSERT_TRUE(waitFor(answer, 1s));
        EXPECT_EQ(answer.result(), c.expected);
    }
}

// Enter typed by rhythm on the deletion question keeps the record: the focus
// opens on "Annuler", and "Oui" answers only once the user has moved to it.
TEST_F(DialogHelperTest, EnterOnTheDeletionQuestionAnswersNoUntilTheUserMovesToYes)
{
    for (const bool tabbed : {false, true}) {
        SCOPED_TRACE(tabbed ? "tabbed to yes" : "as opened");
        QFuture<bool> answer = ZavoDialogHelper::confirm(&page, new QLabel("Supprimer ?"));
        ZavoDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        auto *yes = dialog->findChild<QPushButton *>("zavoConfirmYes");
        auto *cancel = dialog->findChild<QPushButton *>("zavoConfirmCancel");
        if (tabbed)
            yes->setFocus(Qt::TabFocusReason);
        QWidget *focused = dialog->focusWidget();
        EXPECT_EQ(focused, tabbed ? yes : cancel);
        QTest::keyClick(focused, Qt::Key_Return);
        ASSERT_TRUE(waitFor(answer, 1s));
        EXPECT_EQ(answer.result(), tabbed);
    }
}

TEST_F(DialogHelperTest, NonDismissibleDialogIgnoresEscapeAndClosesWithAValue)
{
    auto *content = new QLabel("content");
    QFuture<std::optional<int>> result
        = ZavoDialogHelper::customDialog<int>(&page, new QLabel("Title"), content, false);
    ZavoDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    dialog->close();
    processEventsFor(20ms);
    EXPECT_FALSE(result.isFinished());
    EXPECT_TRUE(dialog->isVisible());
    ZavoDialogHelper::close(content, QVariant(42));
    ASSERT_TRUE(waitFor(result, 1s));
    EXPECT_EQ(result.result(), 42);
}

TEST_F(DialogHelperTest, CloseButtonOnlyWithATitle)
{
    QFuture<std::optional<int>> untitled
        = ZavoDialogHelper::customDialog<int>(&page, nullptr, new QLabel("x"), true);
    ZavoDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QToolButton *>("zavoDialogClose"), nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(waitFor(untitled, 1s));
    EXPECT_EQ(untitled.result(), std::nullopt);

    QFuture<std::optional<int>> titled
        = ZavoDialogHelper::customDialog<int>(&page, new QLabel("T"), new QLabel("x"), false);
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    auto *close = dialog->findChild<QToolButton *>("zavoDialogClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->focusPolicy(), Qt::NoFocus);
    close->click();
    ASSERT_TRUE(waitFor(titled, 1s));
    EXPECT_EQ(titled.result(), std::nullopt);
}

} // namespace
