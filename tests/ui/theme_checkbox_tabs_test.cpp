#include "components/zavo_checkbox.h"
#include "components/zavo_toggle_header.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

struct CheckboxFixture : ::testing::Test
{
    void SetUp() override
    {
        window.resize(1920, 1080);
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        box = new ZavoCheckbox(QStringLiteral("Active"), false, &window);
        QObject::connect(box, &ZavoCheckbox::toggled, [this](bool v) { changes.push_back(v); });
        layout->addWidget(before);
        layout->addWidget(box);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    QWidget window;
    QLineEdit *before = nullptr;
    ZavoCheckbox *box = nullptr;
    std::vector<bool> changes;
};

TEST_F(CheckboxFixture, EnterWithAListenerDoesNotToggle)
{
    int entered = 0;
    QObject::connect(box, &ZavoCheckbox::enterPressed, [&] { ++entered; });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(box->value(), false);
    EXPECT_TRUE(changes.empty());
}

TEST_F(CheckboxFixture, WithoutListenersEnterAndSpaceToggleAndEscapeBubbles)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    int escaped = 0;
    struct Catcher : QObject
    {
        int *n;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress
                && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                ++*n;
            return false;
        }
    } catcher;
    catcher.n = &escaped;
    window.installEventFilter(&catcher);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(escaped, 1);
    int own = 0;
    QObject::connect(box, &ZavoCheckbox::escapePressed, [&] { ++own; });
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(escaped, 1);
}

TEST_F(CheckboxFixture, FocusFrameFollowsTabFocus)
{
    before->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(box->showsFocusFrame());
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_TRUE(box->showsFocusFrame());
    QTest::keyClick(box, Qt::Key_Backtab);
    EXPECT_FALSE(box->showsFocusFrame());
}

TEST_F(CheckboxFixture, ClickTogglesAMissingValueToChecked)
{
    box->setValue(std::nullopt);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->value(), true);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST(ZavoToggleHeader, TapChoosesAndReportsEvenTheCurrentTab)
{
    std::vector<QString> reported;
    ZavoToggleHeader strip({QStringLiteral("Fees"),
                            QStringLiteral("Charges"),
                            QStringLiteral("Taxes")},
                           QStringLiteral("Fees"),
                           [&](const QString &t) { reported.push_back(t); });
    strip.resize(300, 48);
    strip.show();
    EXPECT_EQ(strip.height(), 48);
    EXPECT_EQ(strip.currentTab(), QStringLiteral("Fees"));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_EQ(strip.currentTab(), QStringLiteral("Charges"));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(160, 20));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(299, 20));
    EXPECT_EQ(reported,
              (std::vector<QString>{QStringLiteral("Charges"),
                                    QStringLiteral("Charges"),
                                    QStringLiteral("Taxes")}));
    strip.setInitialTab(QStringLiteral("Fees"));
    EXPECT_EQ(strip.currentTab(), QStringLiteral("Taxes")) << "a rebuild does not move the choice";
    EXPECT_EQ(strip.separatorCount(), 2);
}

TEST(ZavoToggleHeader, UnknownInitialTabChoosesNothingAndOneTabHasNoSeparator)
{
    ZavoToggleHeader strip({QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("Z"), {});
    EXPECT_FALSE(strip.labels().contains(strip.currentTab()));
    ZavoToggleHeader single({QStringLiteral("Only")}, QStringLiteral("Only"), {});
    EXPECT_EQ(single.separatorCount(), 0);
}

} // namespace
