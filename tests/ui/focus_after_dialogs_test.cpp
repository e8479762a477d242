// The test-wide watch on the focus a closed dialog leaves: it fails the test
// where the focus is then nowhere or on a control that cannot take keys, and
// stays quiet where the focus went back, or where the close is none of its
// business (the window left, another dialog opened from the answer).

#include "focus_after_dialogs.h"

#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "wait_for.h"
#include "window_activation.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace zavo;
using namespace zavo::test;

namespace {

class FocusAfterDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        auto *layout = new QVBoxLayout(window.get());
        form = new QWidget(window.get());
        auto *formLayout = new QVBoxLayout(form);
        field = new QLineEdit(form);
        formLayout->addWidget(field);
        layout->addWidget(form);
        layout->addWidget(new QLineEdit(window.get())); // another part of the page
        layout->addStretch();
        window->show();
        ASSERT_TRUE(activateWindow(*window));
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        watch = FocusAfterDialogsWatch::instance();
        ASSERT_NE(watch, nullptr) << "the test main installs the watch";
        judgedBefore = watch->judged();
    }

    void TearDown() override { window.reset(); }

    QFuture<void> inform()
    {
        return DialogHelper::information(field, "Fiche enregistrée.", "Info");
    }
    void escape() const
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // The event loop run until the watch has judged what the close left.
    void settle() const
    {
        ASSERT_TRUE(waitUntil([this] { return !watch->isSettling(); }));
    }
    int judged() const { return watch->judged() - judgedBefore; }
    // `step` run a few queued turns after now: after the kit's own give-back.
    void later(std::function<void()> step, int turns = 3)
    {
        QTimer::singleShot(0, window.get(), [this, step, turns] {
            if (turns <= 1)
                step();
            else
                later(step, turns - 1);
        });
    }

    std::unique_ptr<QWidget> window;
    QWidget *form = nullptr;
    QLineEdit *field = nullptr;
    FocusAfterDialogsWatch *watch = nullptr;
    int judgedBefore = 0;
};

} // namespace

TEST_F(FocusAfterDialogsTest, FailsWhereTheAnswerTakesAwayThePartHoldingTheFocus)
{
    EXPECT_NONFATAL_FAILURE(
        {
            inform().then(window.get(), [this] {
                later([this] {
                    delete form;
                    form = nullptr;
                });
            });
            escape();
            settle();
        },
        "the keyboard focus is nowhere (it was on QLineEdit");
    EXPECT_EQ(judged(), 1);
}

TEST_F(FocusAfterDialogsTest, FailsWhereTheAnswerDisablesThePartHoldingTheFocus)
{
    // Qt clears the focus of a control whose part is disabled (as it does of
    // one whose part is hidden or moved into a hidden one).
    EXPECT_NONFATAL_FAILURE(
        {
            inform().then(window.get(), [this] { later([this] { form->setEnabled(false); }); });
            escape();
            settle();
        },
        "the keyboard focus is nowhere");
}

TEST_F(FocusAfterDialogsTest, FailsWhereAPopupGoesWithTheKeys)
{
    // A menu over the page that takes the keys and is deleted with them.
    EXPECT_NONFATAL_FAILURE(
        {
            auto *menu = new QWidget(window.get());
            menu->setFocusPolicy(Qt::StrongFocus);
            menu->setGeometry(20, 20, 200, 120);
            menu->show();
            menu->setFocus(Qt::PopupFocusReason);
            ASSERT_TRUE(menu->hasFocus());
            QPointer<QWidget> open(menu);
            QTimer::singleShot(0, menu, [menu] { delete menu; });
            ASSERT_TRUE(waitUntil([&open] { return open.isNull(); }));
            settle();
        },
        "the keyboard focus is nowhere");
}

TEST_F(FocusAfterDialogsTest, FailsWhereAClosedPopupTakesTheFocusBackLate)
{
    // Qt lets a hidden control take the focus: the popup's field, focused
    // by an answer that came once the popup was gone.
    EXPECT_NONFATAL_FAILURE(
        {
            auto *popup = new QWidget(window.get());
            auto *inside = new QLineEdit(popup);
            popup->setGeometry(20, 20, 200, 120);
            popup->show();
            inside->setFocus(Qt::PopupFocusReason);
            QTimer::singleShot(0, popup, [this, popup, inside] {
                popup->hide();
                field->setFocus();
                QTimer::singleShot(0, inside, [inside] { inside->setFocus(); });
            });
            ASSERT_TRUE(waitUntil([popup] { return !popup->isVisible(); }));
            settle();
        },
        "the keyboard focus is on a hidden QLineEdit");
}

TEST_F(FocusAfterDialogsTest, LeavesAFocusTheTestMovedItselfToTheTest)
{
    inform();
    escape();
    delete form; // the focus with it, nowhere
    form = nullptr;
    settle();
    EXPECT_EQ(judged(), 0);
}

TEST_F(FocusAfterDialogsTest, LeavesAFocusTheTestMovedToTheTestWhileAnotherThreadHandlesAnEvent)
{
    // A worker thread held in the middle of one of its own events.
    QThread worker;
    QObject receiver;
    receiver.moveToThread(&worker);
    QSemaphore entered;
    QSemaphore leave;
    worker.start();
    QMetaObject::invokeMethod(
        &receiver,
        [&entered, &leave] {
            entered.release();
            leave.acquire();
        },
        Qt::QueuedConnection);
    entered.acquire();
    const auto stopWorker = qScopeGuard([&] {
        leave.release();
        worker.quit();
        worker.wait();
    });
    inform();
    escape();
    delete form;
    form = nullptr;
    settle();
    EXPECT_EQ(judged(), 0);
}

TEST_F(FocusAfterDialogsTest, IsQuietWhereTheFocusGoesBackOnceTheAnswerRebuiltThePage)
{
    inform();
    escape();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The answer rebuilds the part that had the focus and focuses the new
    // field a few queued steps later.
    inform().then(window.get(), [this] {
        delete form;
        form = nullptr;
        auto *rebuilt = new QLineEdit(window.get());
        window->layout()->addWidget(rebuilt);
        rebuilt->show();
        QTimer::singleShot(0, rebuilt, [rebuilt] {
            QTimer::singleShot(0, rebuilt, [rebuilt] { rebuilt->setFocus(); });
        });
    });
    escape();
    settle();
    EXPECT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(judged(), 2);
}

TEST_F(FocusAfterDialogsTest, WaitsForADialogTheAnswerOpensAndIgnoresAWindowLeft)
{
    // The answer asks a question: the focus is the question's until it closes.
    inform().then(window.get(), [this] { inform(); });
    escape();
    ASSERT_TRUE(waitUntil([this] { return ModalLayer::topLayer(window.get()) != nullptr; }));
    escape();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(judged(), 1);

    // Another window taken the keys meanwhile: what this one holds is not judged.
    QWidget other;
    other.resize(300, 200);
    inform().then(window.get(), [this, &other] {
        delete form;
        form = nullptr;
        other.show();
        activateWindow(other);
    });
    escape();
    settle();
    EXPECT_EQ(judged(), 1);
}
