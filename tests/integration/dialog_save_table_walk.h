#pragma once

// The table walk of dialogs left while their save travels: a dialog opened
// from its page and changed, its save pressed, then left by Escape, by
// closing the window or by pressing the save again, the server answering
// 900 ms later, stored or refused.
#include "dialog_openers.h"
#include "dialog_save_ways_out_walk.h"
#include "hosted_app_fixture.h"

#include <QAbstractButton>
#include <QPointer>

#include <chrono>
#include <functional>

namespace zavo::testing {

// A dialog opened from its page, changed, its save not pressed yet.
struct ChangedDialog
{
    QPointer<QWidget> content;
    QAbstractButton *save = nullptr;
    // What the dialog shows of the change.
    std::function<QString()> shown;
    // Where Escape is typed once the save is pressed, when not on the save.
    QWidget *escapeFrom = nullptr;
    // The save is on its way, when pressing it is not enough (a sign-in first).
    std::function<bool()> sent = {};
};

// One dialog of the table: the write its save sends, how it is opened and
// changed to show `typed`, and how many of its records the server holds
// with `typed`.
struct DialogEdit
{
    const char *route;
    std::function<ChangedDialog(const QString &typed)> open;
    std::function<int(const QString &typed)> stored;
    // Where a stored save leads once its dialog closed (the record made
    // opened), when it leads somewhere.
    std::function<bool()> followed = {};
};

class DialogTableWalk
    : public DialogSaveWaysOut<DialogOpeners<SignedInModulesShellTest>, WayAndAnswer>
{
protected:
    // The change saved, then the dialog left by Escape or by closing the
    // window, or its save pressed again.
    void walkWaysOut(const DialogEdit &edit)
    {
        const auto [way, answer] = GetParam();
        const auto keep = keepToastsUp();
        // The folder outlives each test: every run types a text of its own.
        static int runs = 0;
        const QString typed = QStringLiteral("TARD%1").arg(++runs);
        const ChangedDialog changed = edit.open(typed);
        ASSERT_TRUE(changed.content && changed.save) << "the dialog never showed";
        ASSERT_EQ(changed.shown(), typed);
        answerLate(QString::fromLatin1(edit.route), answer.refused);
        click(changed.save);
        if (changed.sent)
            ASSERT_TRUE(zavo::test::waitUntil(changed.sent, std::chrono::seconds(10)))
                << "the save never left";
        if (changed.escapeFrom)
            changed.escapeFrom->setFocus();
        leaveWhileSaving(way, changed.content, changed.save);
        ASSERT_FALSE(HasFatalFailure());
        if (answer.refused)
            EXPECT_EQ(changed.shown(), typed);
        EXPECT_EQ(edit.stored(typed), answer.refused ? 0 : 1);
        if (!answer.refused && edit.followed)
            EXPECT_TRUE(zavo::test::waitUntil(edit.followed, std::chrono::seconds(10)))
                << "the save stored led nowhere";
    }
};

} // namespace zavo::testing
