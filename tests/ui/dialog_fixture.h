/*
 * Gives each test a fresh top-level window, built and activated before the test body and destroyed
 * after it. The helpers look up the focus and the top dialog at the moment of the call, so keys go
 * where a user's would and a wrong focus shows up as a wrong result.
 */
#pragma once

// A shown, active window with a small page (two line edits) to open dialogs on.
#include "helpers/dialog_helper_layer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {

class DialogWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        first = new QLineEdit(window.get());
        second = new QLineEdit(window.get());
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addStretch();
        window->show();
        QApplication::setActiveWindow(window.get());
        // QApplication::focusWidget() is null while no window is active, so the tests cannot start
        // before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        first->setFocus();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // Dialogs still open are children of the window and go with it.
        window.reset();
        QApplication::processEvents();
    }

    ModalLayer *top() const { return ModalLayer::topLayer(window.get()); }
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target = focus();
        // A failed assertion leaves this helper, not the calling test.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
    }
    // A click on the barrier, far from the centred dialog box.
    void clickOutside() const
    {
        ModalLayer *layer = top();
        ASSERT_NE(layer, nullptr);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
    }
    template<class T>
    static T *child(QWidget *in, const char *name)
    {
        // Searches by object name at any depth; a null parent gives null, so a missing dialog can
        // be passed straight in.
        return in ? in->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    static QPushButton *buttonWithText(QWidget *in, const QString &text)
    {
        // With several buttons of the same text the first found is returned.
        for (QPushButton *b : in->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
};

} // namespace zavo::test
