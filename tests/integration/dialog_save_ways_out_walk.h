#pragma once

// What the walks of a dialog left while its save travels share: Escape, the
// window closed or the save pressed again once it was pressed, the server
// answering late, and what must follow each answer: a stored change closes
// the dialog as any save does, with nothing asked; a refused one is told,
// then a way out asks "Quitter sans sauvegarder ?", and "Annuler" keeps the
// dialog with what was typed. A second press sends nothing more.
#include "helpers/dialog_helper_layer.h"
#include "hosted_app_fixture.h"
#include "late_save_walk.h"
#include "wait_for.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace zavo::testing {

inline std::string answerName(const ::testing::TestParamInfo<SaveAnswer> &info)
{
    return info.param.what;
}

// How a dialog is left, or its save pressed again, while the save travels.
enum class WayOut { escape, closingTheWindow, secondPress };

// A dialog left by Escape, by closing the window or by a second press of its
// save, its save answered so.
struct WayAndAnswer
{
    WayOut way;
    SaveAnswer answer;
};

inline const WayAndAnswer kWaysAndAnswers[] = {{WayOut::escape, kSaveAnswers[0]},
                                               {WayOut::escape, kSaveAnswers[1]},
                                               {WayOut::closingTheWindow, kSaveAnswers[0]},
                                               {WayOut::closingTheWindow, kSaveAnswers[1]},
                                               {WayOut::secondPress, kSaveAnswers[0]},
                                               {WayOut::secondPress, kSaveAnswers[1]}};

inline std::string wayAndAnswerName(const ::testing::TestParamInfo<WayAndAnswer> &info)
{
    static const char *const kWays[] = {"Escape_", "closingTheWindow_", "secondPress_"};
    return kWays[static_cast<int>(info.param.way)] + std::string(info.param.answer.what);
}

inline const SaveAnswer &answerOf(const SaveAnswer &answer)
{
    return answer;
}

inline const SaveAnswer &answerOf(const WayAndAnswer &param)
{
    return param.answer;
}

template<class Walk, class Param = SaveAnswer>
class DialogSaveWaysOut
    : public LateSaveWalk<Walk>
    , public ::testing::WithParamInterface<Param>
{
protected:
    bool refused() const { return answerOf(this->GetParam()).refused; }

    // Once the save was pressed, Escape: nothing asked while the save
    // travels; stored, the dialog gone with nothing asked; refused, the
    // refusal told, then the question, whose "Annuler" keeps the dialog.
    void escapeWhileSaving(QPointer<QWidget> content)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        judgeWayOut(content);
    }

    // The window closed instead: it stays while the save travels; stored, it
    // closes with nothing asked; refused, it asks as Escape does.
    void closeWindowWhileSaving(QPointer<QWidget> content)
    {
        EXPECT_FALSE(this->window->close()) << "closed with the save still travelling";
        if (!refused()) {
            zavo::test::processEventsFor(std::chrono::milliseconds(300));
            EXPECT_FALSE(this->quitQuestionOnTop())
                << "asked to quit without saving while the save travels";
            EXPECT_TRUE(zavo::test::waitUntil([this] { return !this->window->isVisible(); },
                                              std::chrono::seconds(10)))
                << "the window stays after its save was stored";
            return;
        }
        judgeWayOut(content);
        EXPECT_TRUE(this->window->isVisible());
    }

    void leaveWhileSaving(bool byWindow, QPointer<QWidget> content)
    {
        if (byWindow)
            closeWindowWhileSaving(content);
        else
            escapeWhileSaving(content);
    }

    void leaveWhileSaving(WayOut way, QPointer<QWidget> content, QAbstractButton *save)
    {
        if (way == WayOut::secondPress)
            pressAgainWhileSaving(save, content);
        else
            leaveWhileSaving(way == WayOut::closingTheWindow, content);
    }

    // The save pressed again, as a user can while it shows: nothing more is
    // sent; stored, the dialog closes with nothing asked; refused, it is told
    // and the dialog stays with nothing asked.
    void pressAgainWhileSaving(QPointer<QAbstractButton> save, QPointer<QWidget> content)
    {
        if (save && save->isVisible() && save->isEnabled())
            click(save);
        zavo::test::processEventsFor(std::chrono::milliseconds(300));
        EXPECT_FALSE(this->quitQuestionOnTop());
        if (!refused()) {
            EXPECT_TRUE(
                zavo::test::waitUntil([&] { return content.isNull() || !content->isVisible(); },
                                      std::chrono::seconds(10)))
                << "the dialog stays after its save was stored";
            return;
        }
        EXPECT_TRUE(m_refusalInDialog
                        ? zavo::test::waitUntil([this] { return refusalDialogShown(); },
                                                std::chrono::seconds(10))
                        : this->toldWriteFailure(Walk::WriteFailure::refused))
            << "the refusal was not told";
        EXPECT_FALSE(this->quitQuestionOnTop());
        ASSERT_FALSE(content.isNull()) << "the dialog went with what was typed";
        EXPECT_TRUE(content->isVisible());
    }

    void judgeWayOut(QPointer<QWidget> content)
    {
        zavo::test::processEventsFor(std::chrono::milliseconds(300));
        EXPECT_FALSE(this->quitQuestionOnTop())
            << "asked to quit without saving while the save travels";
        if (!refused()) {
            EXPECT_TRUE(
                zavo::test::waitUntil([&] { return content.isNull() || !content->isVisible(); },
                                      std::chrono::seconds(10)))
                << "the dialog stays after its save was stored";
            zavo::test::processEventsFor(std::chrono::milliseconds(300));
            EXPECT_FALSE(this->quitQuestionOnTop());
            return;
        }
        ASSERT_TRUE(zavo::test::waitUntil([&] { return this->quitQuestionOnTop(); },
                                          std::chrono::seconds(10)))
            << "no question";
        EXPECT_TRUE(m_refusalInDialog ? refusalDialogShown()
                                      : this->toldWriteFailure(Walk::WriteFailure::refused))
            << "the refusal was not told";
        this->HostedAppTest::answerQuestion(false);
        ASSERT_TRUE(zavo::test::waitUntil([&] { return !this->quitQuestionOnTop(); }));
        ASSERT_FALSE(content.isNull()) << "the dialog went with what was typed";
        EXPECT_TRUE(content->isVisible());
    }

    // The dialog showing `content` left by Escape, or by closing the window,
    // while a write sent from one of its rows travels, nothing typed: nothing
    // is asked and the dialog stays until the answer, then the way out goes
    // on with nothing asked; a refusal is told first.
    void leaveWhileRowWriteTravels(QPointer<QWidget> content, bool byWindow)
    {
        if (byWindow)
            EXPECT_FALSE(this->window->close()) << "closed with the write still travelling";
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                        : content.data(),
                            Qt::Key_Escape);
        zavo::test::processEventsFor(std::chrono::milliseconds(300));
        EXPECT_FALSE(this->quitQuestionOnTop()) << "asked to quit while the write travels";
        EXPECT_TRUE(content && content->isVisible())
            << "the dialog went before the write was answered";
        EXPECT_TRUE(zavo::test::waitUntil(
            [&] {
                return byWindow ? !this->window->isVisible() : !content || !content->isVisible();
            },
            std::chrono::seconds(10)))
            << "the way out did not go on once the write was answered";
        EXPECT_FALSE(this->quitQuestionOnTop());
        if (refused())
            EXPECT_TRUE(this->toldWriteFailure(Walk::WriteFailure::refused))
                << "the refusal was not told";
    }

    // Whether a dialog open over the window gives the server's refusal.
    bool refusalDialogShown() const
    {
        for (ModalLayer *layer : ModalLayer::layers(this->window.get()))
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (label->text().contains(QString::fromUtf8(Walk::kTestRefusal)))
                    return true;
        return false;
    }

    // The page of the dialog walked tells its refusals in a dialog of their own.
    bool m_refusalInDialog = false;
};

} // namespace zavo::testing
