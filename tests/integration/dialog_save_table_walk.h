#pragma once

// The table walk of dialogs left while their save travels: a dialog opened
// from its page and changed, its save pressed, then left by Escape, by
// closing the window or by pressing the save again, the server answering
// 900 ms later, stored or refused.
#include "dialog_openers.h"
#include "dialog_save_ways_out_walk.h"
#include "hosted_app_fixture.h"
#include "pages/settings/general_settings_page.h"
#include "pages/settings/settings_tab_view.h"
#include "pages/settings/value_lists/value_record_list_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>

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
    // Once a deletion was confirmed: Escape, the window closed, or the
    // deletion pressed again (`pressAgain`), which must not ask (`asks`)
    // again; a question asked all the same is answered yes.
    void leaveWhileDeleting(WayOut way,
                            const std::function<void()> &pressAgain,
                            const std::function<bool()> &asks)
    {
        switch (way) {
        case WayOut::escape:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            break;
        case WayOut::closingTheWindow:
            EXPECT_FALSE(window->close()) << "closed with the deletion still travelling";
            break;
        case WayOut::secondPress:
            pressAgain();
            break;
        }
        zavo::test::processEventsFor(std::chrono::milliseconds(300));
        if (way != WayOut::secondPress)
            return;
        EXPECT_FALSE(asks()) << "asked again to delete a record being deleted";
        if (asks())
            answerQuestion(true);
    }

    // The settings' value list `code` opened from its tile in the dialog.
    bool openValueListTile(const QString &code)
    {
        router()->push(QStringLiteral("/settings/dashboard"));
        GeneralSettingsPage *settings = nullptr;
        if (!zavo::test::waitUntil(
                [&] { return (settings = current<GeneralSettingsPage>()) && settings->isVisible(); },
                std::chrono::seconds(10))) {
            ADD_FAILURE() << "the settings' dashboard, not shown within 10 s";
            return false;
        }
        click(settings->tabs()->tabHeader(5));
        QWidget *tile = nullptr;
        if (!zavo::test::waitUntil(
                [&] {
                    tile = settings->findChild<QWidget *>(QStringLiteral("valueListTile_") + code);
                    return tile && tile->isVisible();
                },
                std::chrono::seconds(10))) {
            ADD_FAILURE() << "the value list tile " << code.toStdString()
                          << ", not shown within 10 s";
            return false;
        }
        click(tile);
        return true;
    }

    // The settings' list of remainder types, once it has read them.
    ValueRecordListPage *remainderTypes()
    {
        if (!openValueListTile(QStringLiteral("REMAINDER_TYPE")))
            return nullptr;
        ValueRecordListPage *list = nullptr;
        const bool read = zavo::test::waitUntil(
            [&] {
                list = window->findChild<ValueRecordListPage *>();
                return list && list->records() && !list->records()->isEmpty();
            },
            std::chrono::seconds(10));
        EXPECT_TRUE(read) << "the remainder types' list, not shown with its records within 10 s";
        return read ? list : nullptr;
    }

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
