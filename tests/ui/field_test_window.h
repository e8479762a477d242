#pragma once

// A window of fields in a column for the field widgets' tests.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zavo::test {


inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A window with fields in a column and a last plain line edit; records the keys that
// bubble up to it, as a dialog that closes on Escape would see them.
class Window : public QWidget
{
public:
    Window()
    {
        layout = new QVBoxLayout(this);
        resize(600, 500);
    }
    template<class W>
    W *add(W *widget)
    {
        layout->addWidget(widget);
        return widget;
    }
    void open()
    {
        after = add(new QLineEdit);
        show();
        activateWindow();
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
        // Start with no field focused, whatever the window chose on activation.
        after->setFocus();
        settle();
    }
    QList<int> bubbled;
    QLineEdit *after = nullptr;
    QVBoxLayout *layout = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Shift)
            bubbled << event->key();
        event->accept();
    }
};


} // namespace zavo::test
