// The test support's clerk: keys played at their pace through the window
// system, to whatever has the focus when they fall due, never before their
// time, and together in order after the event loop was busy.
#include "clerk_typist.h"

#include "wait_for.h"
#include "window_activation.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QShortcut>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

class ClerkTypistTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        auto *layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        first->setObjectName("first");
        second->setObjectName("second");
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        ASSERT_TRUE(activateWindow(window));
        first->setFocus();
    }

    QWidget window;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
};

TEST_F(ClerkTypistTest, KeysGoWhereTheFocusIsWhenTheyFallDueInOrderAfterABusyLoop)
{
    constexpr int kDue[] = {0, 40, 80, 120, 160, 560, 600};
    ClerkTypist clerk(window);
    clerk.type(QStringLiteral("Ab")).key(Qt::Key_Tab).type(QStringLiteral("é1"));
    clerk.pause(400ms).type(QStringLiteral("xy"));
    // The screen busy after the first key: the four keys falling due meanwhile
    // come once it is free, in order, the Tab among them.
    QTimer::singleShot(20, &window, [] { QThread::msleep(200); });
    // The focus moved by the program during the pause, as a screen opening moves it.
    QTimer::singleShot(300, &window, [this] { first->setFocus(); });
    QElapsedTimer watch;
    watch.start();
    int early = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Never ahead of the pace: 40 ms between keys, none before its time.
        const qint64 elapsed = watch.elapsed();
        const auto dueByNow = std::count_if(std::begin(kDue), std::end(kDue), [elapsed](int due) {
            return due <= elapsed;
        });
        if (clerk.journal().size() > dueByNow)
            ++early;
    });
    probe.start(5);
    ASSERT_TRUE(clerk.finish(10s)) << clerk.journal().join('\n').toStdString();
    EXPECT_EQ(first->text(), "Abxy");
    EXPECT_EQ(second->text(), "é1");
    EXPECT_EQ(early, 0);
    EXPECT_EQ(clerk.length(), 600ms);
    EXPECT_GE(watch.elapsed(), 600);
    // The journal names where each key went.
    ASSERT_EQ(clerk.journal().size(), 7);
    EXPECT_TRUE(clerk.journal().at(3).endsWith("QLineEdit second"))
        << clerk.journal().at(3).toStdString();
    EXPECT_TRUE(clerk.journal().at(5).endsWith("QLineEdit first"))
        << clerk.journal().at(5).toStdString();
}

TEST_F(ClerkTypistTest, AKeyReachesTheWindowsShortcutsAndActsRunInTurn)
{
    int saved = 0;
    QShortcut save(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(&save, &QShortcut::activated, [&] { ++saved; });
    QStringList order;
    ClerkTypist clerk(window);
    clerk.type(QStringLiteral("1"))
        .key(Qt::Key_F10)
        .act(QStringLiteral("a click"), [&] { order << first->text(); })
        .key(Qt::Key_A, Qt::ControlModifier)
        .type(QStringLiteral("2"));
    ASSERT_TRUE(clerk.finish(10s));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(order, QStringList{"1"});
    EXPECT_EQ(first->text(), "2") << "Ctrl+A selected what was typed before";
    EXPECT_EQ(clerk.journal().size(), 5);
}

} // namespace
} // namespace zavo::test
