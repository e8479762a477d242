// Closing the window over an open dialog: a dialog holding what the user
// typed asks before the window goes (its caption bar stays usable over
// dialogs), "no" keeps the window, the dialog and the text; a dialog holding
// nothing lets the window close at once; the page's own question follows the
// dialog's.
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"
#include "l10n/tx.h"
#include "shell_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;
using namespace std::chrono_literals;
using zavo::test::ShellFixture;
using zavo::test::waitUntil;

struct DialogOverShell : ShellFixture
{
    // A form with one line and "Enregistrer", the keys in its line.
    QLineEdit *openForm()
    {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *line = new QLineEdit(content);
        column->addWidget(line);
        column->addWidget(new QPushButton(QStringLiteral("Enregistrer"), content));
        dialog = DialogHelper::customDialog(router->currentPage(), nullptr, content, {});
        line->setFocus();
        QApplication::processEvents();
        return line;
    }
    ModalLayer *top() const { return ModalLayer::topLayer(router.get()); }
    bool asked() const
    {
        if (ModalLayer *layer = top())
            for (QLabel *label : layer->findChildren<QLabel *>())
                if (label->text() == tx("Quit without saving ?", "Quitter sans sauvegarder ?"))
                    return true;
        return false;
    }
    void answer(bool drop)
    {
        ASSERT_TRUE(waitUntil([this] { return asked(); }, 2s));
        QPointer<ModalLayer> question = top();
        QTest::mouseClick(question->findChild<QPushButton *>(drop ? "zavoDialogFilledButton"
                                                                   : "zavoDialogTextButton"),
                          Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&question] { return question.isNull() || question->isClosed(); }, 2s));
        settle();
    }

    QFuture<std::optional<QVariant>> dialog;
};

TEST(ShellWindowClose, ADialogHoldingTypedTextAsksBeforeTheWindowClosesAndNoKeepsIt)
{
    DialogOverShell f;
    QLineEdit *line = f.openForm();
    QTest::keyClicks(line, "Livrer avant 8h");

    EXPECT_FALSE(f.router->close()) << "the window closed over the typed text";
    ASSERT_TRUE(waitUntil([&f] { return f.asked(); }, 2s));
    f.answer(false);
    EXPECT_TRUE(f.router->isVisible());
    EXPECT_FALSE(f.dialog.isFinished()) << "the form went";
    EXPECT_EQ(line->text(), "Livrer avant 8h");

    f.router->close();
    f.answer(true);
    EXPECT_FALSE(f.router->isVisible());
}

TEST(ShellWindowClose, ADialogHoldingNothingTypedLetsTheWindowCloseAtOnce)
{
    DialogOverShell f;
    f.openForm();
    EXPECT_TRUE(f.router->close());
    EXPECT_FALSE(f.asked());
}

TEST(ShellWindowClose, ThePagesQuestionFollowsTheDialogsOnlyOnceTheDialogMayGo)
{
    DialogOverShell f;
    int pageAsked = 0;
    f.provider().setBackGuard([&pageAsked] {
        ++pageAsked;
        return QtFuture::makeReadyFuture(false); // the page holds an edit too
    });
    QTest::keyClicks(f.openForm(), "12");

    f.router->close();
    f.answer(false);
    EXPECT_EQ(pageAsked, 0) << "the page was asked while the dialog kept the window";
    f.router->close();
    f.answer(true);
    EXPECT_EQ(pageAsked, 1);
    EXPECT_TRUE(f.router->isVisible()) << "the page's no keeps the window";
}

} // namespace
