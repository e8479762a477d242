// Utilities of pages: the new code and name dialog and the focus of a form field.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "dialog_fixture.h"
#include "helpers/utils.h"
#include "l10n/tx.h"
#include "wait_for.h"

#include <QLabel>

namespace {

using zavo::Utils;

// Puts a text field `depth` levels below `field` (1: a direct child), at the
// end of a chain of last children; each level also holds an earlier sibling.
zavo::ZavoTextForm *nested(int depth, QWidget *field)
{
    QWidget *at = field;
    for (int level = 1; level < depth; ++level) {
        new QWidget(at); // an earlier sibling: the walk takes the last child
        at = new QWidget(at);
    }
    return new zavo::ZavoTextForm(QStringLiteral("Code"), at);
}

TEST(Kit3Utils, FocusNodeWithinFiveLevels)
{
    for (int depth : {1, 2, 5}) {
        QWidget field;
        auto *form = nested(depth, &field);
        EXPECT_EQ(Utils::getFocusNode(&field), form->lineEdit()) << depth;
    }
    QWidget deep;
    nested(6, &deep);
    EXPECT_EQ(Utils::getFocusNode(&deep), nullptr);
}

class Kit3NewCodeTest : public zavo::test::DialogWindowTest
{};

TEST_F(Kit3NewCodeTest, TheCodeIsRequiredUpperCaseAndLimited)
{
    auto result = Utils::getNewCodeAndName(window.get());
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != nullptr; }));
    auto *code = child<zavo::ZavoTextForm>(top(), "code");
    auto *name = child<zavo::ZavoTextForm>(top(), "name");
    auto *ok = child<QWidget>(top(), "ok");
    ASSERT_TRUE(code && name && ok);
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    QApplication::processEvents();
    EXPECT_FALSE(result.isFinished()); // empty code: the dialog stays
    EXPECT_TRUE(code->hasError());
    EXPECT_EQ(code->errorText(), "Le code est obligatoire");
    code->lineEdit()->setFocus();
    QTest::keyClicks(code->lineEdit(), "rec-1 !/_x23456789012345");
    EXPECT_EQ(code->text(), "REC-1/_X2345678");
    QTest::keyClicks(name->lineEdit(), "Soupe de poisson");
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    ASSERT_TRUE(zavo::test::waitFor(result));
    ASSERT_TRUE(result.result().has_value());
    EXPECT_EQ(result.result()->first, "REC-1/_X2345678");
    EXPECT_EQ(result.result()->second, "Soupe de poisson");
}

// A code typed and not yet handed back by "Ok" is not dropped by Escape
// without the question; untouched, the dialog is dismissed at once.
TEST_F(Kit3NewCodeTest, EscapeAsksBeforeDroppingATypedCode)
{
    auto untouched = Utils::getNewCodeAndName(window.get());
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != nullptr; }));
    press(Qt::Key_Escape);
    ASSERT_TRUE(zavo::test::waitFor(untouched));
    EXPECT_FALSE(untouched.result().has_value());

    auto result = Utils::getNewCodeAndName(window.get());
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != nullptr; }));
    zavo::ModalLayer *editor = top();
    auto *code = child<zavo::ZavoTextForm>(editor, "code");
    ASSERT_NE(code, nullptr);
    QTest::keyClicks(focus(), "rec-2");
    EXPECT_EQ(code->text(), "REC-2");
    press(Qt::Key_Escape);
    ASSERT_TRUE(zavo::test::waitUntil([&] { return top() != editor; })) << "closed without a question";
    zavo::ModalLayer *question = top();
    ASSERT_NE(question, nullptr);
    QStringList texts;
    for (QLabel *label : question->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(zavo::tx("Quit without saving ?", "Quitter sans sauvegarder ?"))) << texts.join(" | ").toStdString();
    EXPECT_FALSE(result.isFinished());
}

} // namespace
