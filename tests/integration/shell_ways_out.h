#pragma once

// The shell's ways out of a page that shows no side bar, taken as a user
// takes them: the top bar's back arrow, the breadcrumb's home, signing out
// from the avatar's menu and closing the window. A page that holds an edit
// answers each with "Quitter sans sauvegarder ?", asked with no answer
// focused, so that an Enter typed by rhythm drops nothing.
#include "components/top_bar/top_bar_widget.h"
#include "components/top_bar/user_profile_avatar.h"
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "widgets/route_breadcrumb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <functional>

namespace zavo::testing {

struct ShellWayOut
{
    const char *what;
    std::function<void()> take;
};

inline QList<ShellWayOut> shellWaysOut(QWidget &window)
{
    QWidget *shown = &window;
    return {
        {"the back arrow", [shown] { click(shown->findChild<TopBarWidget *>()->backButton()); }},
        {"the breadcrumb's home", [shown] { click(shown->findChild<RouteBreadcrumbWidget *>()->homeButton()); }},
        {"signing out",
         [shown] {
             UserProfileAvatar *avatar = shown->findChild<TopBarWidget *>()->avatar();
             click(avatar);
             ASSERT_TRUE(avatar->isMenuOpen());
             click(avatar->menu()->findChild<QWidget *>("avatarMenuItem"));
         }},
        {"closing the window", [shown] { EXPECT_FALSE(shown->close()) << "closed without a question"; }},
    };
}

// The same ways out named, with Escape from the focused control in place of
// the breadcrumb's home, for the walks of a page left while a write travels.
enum class ShellWay { backArrow, escape, signingOut, closingTheWindow };

inline const char *shellWayName(ShellWay way)
{
    static const char *const names[] = {"backArrow", "Escape", "signingOut", "closingTheWindow"};
    return names[int(way)];
}

inline void takeShellWay(QWidget &window, ShellWay way)
{
    if (way != ShellWay::escape) {
        const QList<ShellWayOut> ways = shellWaysOut(window);
        ways[way == ShellWay::backArrow ? 0 : way == ShellWay::signingOut ? 2 : 3].take();
        return;
    }
    ASSERT_TRUE(zavo::test::waitUntil([] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

inline QString quitWithoutSavingQuestion()
{
    return tx("Quit without saving ?", "Quitter sans sauvegarder ?");
}

// `question` ("Quitter sans sauvegarder ?") is on top, neither of its answers focused.
inline ::testing::AssertionResult askedToQuitWithoutSaving(
    QWidget &window, const QString &question = quitWithoutSavingQuestion())
{
    QWidget *shown = &window;
    if (!zavo::test::waitUntil([shown] { return ModalLayer::topLayer(shown) != nullptr; }))
        return ::testing::AssertionFailure() << "no question";
    ModalLayer *layer = ModalLayer::topLayer(shown);
    QStringList texts;
    for (QLabel *label : layer->findChildren<QLabel *>())
        texts << label->text();
    if (!texts.contains(question))
        return ::testing::AssertionFailure() << "asked: " << texts.join(" | ").toStdString();
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !layer->isAncestorOf(focused))
        return ::testing::AssertionFailure() << "the keys are outside the question: " << focusName();
    if (qobject_cast<QAbstractButton *>(focused))
        return ::testing::AssertionFailure() << "an answer has the keys: " << focusName();
    return ::testing::AssertionSuccess();
}

// Clicks "Oui" (drop the edit) or "Annuler" (stay), then waits for the question to go.
inline void answerQuitQuestion(QWidget &window, bool drop)
{
    QPointer<ModalLayer> layer = ModalLayer::topLayer(&window);
    ASSERT_NE(layer, nullptr);
    auto *button = layer->findChild<QAbstractButton *>(drop ? "zavoDialogFilledButton"
                                                            : "zavoDialogTextButton");
    ASSERT_NE(button, nullptr);
    click(button);
    ASSERT_TRUE(zavo::test::waitUntil([layer] { return layer.isNull() || !layer->isVisible(); }));
}

// Each way out taken in turn from `page`, which holds an edit: each asks
// `question`, and "no" keeps the page, where it was, with the edit `kept`
// reads back.
inline void everyShellWayOutKeeps(QWidget &window,
                                  Router &router,
                                  QPointer<QWidget> page,
                                  const std::function<void()> &kept,
                                  const QString &question = quitWithoutSavingQuestion())
{
    const QString location = router.location();
    for (const ShellWayOut &way : shellWaysOut(window)) {
        SCOPED_TRACE(way.what);
        way.take();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(askedToQuitWithoutSaving(window, question));
        answerQuitQuestion(window, false);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(router.location(), location);
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page->isVisible());
        kept();
    }
}

} // namespace zavo::testing
