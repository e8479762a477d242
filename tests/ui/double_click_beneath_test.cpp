// A double click whose first click takes away what it pressed (a dialog's
// button that closes it, a button that puts another page in its place): its
// second press lands on what the first uncovered, which the user never
// pressed. It acts on nothing there, as on a screen that waited for it.
#include "data_list_fixture.h"
#include "dialog_fixture.h"
#include "helpers/dialog_helper.h"
#include "helpers/double_click_target.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace zavo::test {
namespace {

using namespace std::chrono_literals;

// The window system's own double click at `at`: a click, the event loop
// turning for a moment as it does between a user's two presses, then the
// second press, which the window system makes a double click, and its release.
void doubleClickAt(QWindow *window, QPoint at)
{
    const QPointF global = window->mapToGlobal(QPointF(at));
    const auto send = [&](Qt::MouseButtons state, QEvent::Type type, int after) {
        QTest::lastMouseTimestamp += after;
        qt_handleMouseEvent(window,
                            QPointF(at),
                            global,
                            state,
                            Qt::LeftButton,
                            type,
                            {},
                            QTest::lastMouseTimestamp);
        QApplication::processEvents();
    };
    send(Qt::LeftButton, QEvent::MouseButtonPress, 1);
    send(Qt::NoButton, QEvent::MouseButtonRelease, 60);
    processEventsFor(90ms);
    send(Qt::LeftButton, QEvent::MouseButtonPress, 90);
    send(Qt::NoButton, QEvent::MouseButtonRelease, 60);
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    processEventsFor(50ms);
}

class DoubleClickBeneathTest : public DialogWindowTest
{
protected:
    void SetUp() override
    {
        DialogWindowTest::SetUp();
        keepDoubleClicksOnTheirTarget(window.get());
    }

    QPoint centreOf(QWidget *widget) const
    {
        return widget->mapTo(window.get(), widget->rect().center());
    }

    // A dialog whose one button closes it at once; the button.
    QPushButton *dialogClosedByItsButton()
    {
        auto *content = new QWidget;
        content->setFixedSize(300, 120);
        auto *close = new QPushButton(QStringLiteral("Fermer"), content);
        close->setGeometry(0, 0, 300, 120);
        QObject::connect(close, &QPushButton::clicked, content, [content] {
            DialogHelper::close(content);
        });
        DialogHelper::customDialog(window.get(), nullptr, content);
        EXPECT_TRUE(waitUntil([close] { return close->isVisible(); }));
        return close;
    }
};

// Beneath the dialog, a button over the whole window: the double click on
// the dialog's button closes the dialog and presses nothing beneath.
TEST_F(DoubleClickBeneathTest, ADialogClosedByTheFirstClickLeavesTheButtonBeneathUnpressed)
{
    auto *beneath = new QPushButton(QStringLiteral("Supprimer"), window.get());
    beneath->setGeometry(window->rect());
    beneath->show();
    int pressedBeneath = 0;
    QObject::connect(beneath, &QPushButton::clicked, [&] { ++pressedBeneath; });
    QPushButton *close = dialogClosedByItsButton();
    doubleClickAt(window->windowHandle(), centreOf(close));
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(pressedBeneath, 0);
    EXPECT_FALSE(beneath->isDown());
    // A double click of its own on that button still presses it.
    doubleClickAt(window->windowHandle(), centreOf(beneath));
    EXPECT_GE(pressedBeneath, 1);
}

// Beneath the dialog, a list whose rows open on a double click: none opens.
TEST_F(DoubleClickBeneathTest, ADialogClosedByTheFirstClickOpensNoRowBeneath)
{
    FakeListLoader<ListRecord> fake;
    ZavoDataListConfig<ListRecord> config = namedRows(fake, 20);
    QStringList opened;
    config.onDoubleTap = [&](const ListRecord &record, int) { opened << record.name; };
    auto *list = new ZavoDataList<ListRecord>(config, window.get());
    list->setGeometry(window->rect());
    list->show();
    ASSERT_TRUE(waitUntil([&] { return fake.count() > 0; }));
    fake.answerLast();
    ASSERT_TRUE(waitUntil([&] { return list->items().size() == 20; }));
    QPushButton *close = dialogClosedByItsButton();
    doubleClickAt(window->windowHandle(), centreOf(close));
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(opened.join(QLatin1Char('/')).toStdString(), "");
    // A double click of its own on a row opens it.
    ZavoDataListView *view = list->table();
    const QPoint row
        = view->viewport()->mapTo(window.get(),
                                  view->visualRect(list->model()->index(1, 0)).center());
    doubleClickAt(window->windowHandle(), row);
    EXPECT_EQ(opened.join(QLatin1Char('/')).toStdString(), "R2");
}

// A button that puts another page in the place of its own: the new page's
// button under the pointer is not pressed by the second press.
TEST_F(DoubleClickBeneathTest, AButtonThatOpensAPageLeavesThatPagesButtonUnpressed)
{
    auto *pages = new QStackedWidget(window.get());
    pages->setGeometry(window->rect());
    auto *open = new QPushButton(QStringLiteral("Ouvrir"));
    auto *create = new QPushButton(QStringLiteral("Nouveau"));
    pages->addWidget(open);
    pages->addWidget(create);
    pages->show();
    QObject::connect(open, &QPushButton::clicked, pages, [pages, create] {
        pages->setCurrentWidget(create);
    });
    int created = 0;
    QObject::connect(create, &QPushButton::clicked, [&] { ++created; });
    doubleClickAt(window->windowHandle(), centreOf(open));
    EXPECT_EQ(pages->currentWidget(), create);
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(create->isDown());
}

} // namespace
} // namespace zavo::test
