// The text form of several lines: what it shows, keeps and sends, against the
// one-line form it stands in for.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace zavo;

TEST(ZavoTextFormLines, OneLineUnlessMoreAreAsked)
{
    ZavoTextForm single(QStringLiteral("Comment"));
    EXPECT_EQ(single.maxLines(), 1);
    EXPECT_EQ(single.multiLineEdit(), nullptr);
    single.setMaxLines(1);
    EXPECT_EQ(single.multiLineEdit(), nullptr);
}

TEST(ZavoTextFormLines, EnterStartsANewLineAndTheTextKeepsItsLimitAndSettings)
{
    QWidget window;
    auto *form = new ZavoTextForm(QStringLiteral("Comment"), &window);
    auto *next = new ZavoTextForm(QStringLiteral("Next"), &window);
    next->move(0, 200);
    form->setPlaceholder(QStringLiteral("Add a note"));
    form->setText(QStringLiteral("kept"));
    form->setMaxLength(12);
    form->setSubmitOnFocusChange(true);
    form->setMaxLines(3);
    window.resize(400, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QPlainTextEdit *lines = form->multiLineEdit();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->isVisible());
    EXPECT_FALSE(form->lineEdit()->isVisible());
    EXPECT_EQ(form->text(), "kept") << "the text typed before stays";
    EXPECT_EQ(lines->placeholderText(), "Add a note");
    EXPECT_GT(lines->height(), form->lineEdit()->sizeHint().height()) << "room for three lines";

    QSignalSpy edited(form, &ZavoTextForm::textEdited);
    QSignalSpy submitted(form, &ZavoTextForm::submitted);
    form->setFocus();
    lines->moveCursor(QTextCursor::End);
    QTest::keyClick(lines, Qt::Key_Return);
    QTest::keyClicks(lines, "ab");
    EXPECT_EQ(form->text(), "kept\nab");
    EXPECT_EQ(edited.last().first().toString(), "kept\nab");
    EXPECT_TRUE(submitted.isEmpty()) << "Enter is a new line, not a submission";

    QTest::keyClicks(lines, "cdefghij");
    EXPECT_EQ(form->text(), "kept\nabcdefg") << "at most 12 characters";

    const int edits = int(edited.size());
    form->setText(QStringLiteral("set\nby the page"));
    EXPECT_EQ(int(edited.size()), edits) << "a text set by the page is no user edit";

    next->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(submitted.size(), 1) << "leaving the field submits it";
    EXPECT_EQ(submitted.first().first().toString(), "set\nby the p");

    form->setReadOnly(true);
    EXPECT_TRUE(lines->isReadOnly());
    EXPECT_TRUE(form->isReadOnly());
}

} // namespace
