// The text form of several lines: what it shows, keeps and sends, against the
// one-line form it stands in for; and a stored text longer than either takes.
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"

#include <QApplication>
#include <QLineEdit>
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
    // Longer than the field takes, the page's text is kept whole, and marked.
    EXPECT_EQ(submitted.first().first().toString(), "set\nby the page");
    EXPECT_TRUE(form->isMarked());

    form->setReadOnly(true);
    EXPECT_TRUE(lines->isReadOnly());
    EXPECT_TRUE(form->isReadOnly());
}

// A stored text longer than the field takes is shown whole and marked, in
// one line and in several; it may be shortened, never lengthened, and
// passing through it sends nothing back.
TEST(ZavoTextFormStored, ATextLongerThanTheFieldIsShownWholeAndMarked)
{
    for (const int lines : {1, 3}) {
        SCOPED_TRACE(lines);
        QStringList submitted;
        QWidget w;
        auto *field = new ZavoTextForm(QStringLiteral("Name"), &w);
        auto *after = new QLineEdit(&w);
        after->move(0, 200);
        field->setMaxLength(5);
        field->setMaxLines(lines);
        field->setSubmitOnFocusChange(true);
        QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &t) { submitted << t; });
        w.resize(400, 400);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        after->setFocus();
        // As the sheets fill their fields: the one-line edit from the record.
        field->lineEdit()->refreshText("Entrepôt du port");
        QApplication::processEvents();
        EXPECT_EQ(field->text(), "Entrepôt du port");
        EXPECT_TRUE(field->isMarked());
        EXPECT_FALSE(field->validate().has_value()) << "marked, not invalid";
        EXPECT_TRUE(field->isMarked());
        QWidget *typed = lines > 1 ? static_cast<QWidget *>(field->multiLineEdit()) : field->lineEdit();
        typed->setFocus();
        after->setFocus();
        EXPECT_TRUE(submitted.isEmpty());
        typed->setFocus();
        QTest::keyClick(typed, Qt::Key_End);
        QTest::keyClick(typed, Qt::Key_X);
        EXPECT_EQ(field->text(), "Entrepôt du port") << "not lengthened";
        QTest::keyClick(typed, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "Entrepôt du por");
        EXPECT_TRUE(field->isMarked());
        after->setFocus();
        EXPECT_EQ(submitted, QStringList{"Entrepôt du por"});
        // Once it fits, the field's limit holds again and the mark goes.
        field->setText("Port");
        EXPECT_FALSE(field->isMarked());
        typed->setFocus();
        QTest::keyClick(typed, Qt::Key_End);
        QTest::keyClicks(typed, "abc");
        EXPECT_EQ(field->text(), "Porta");
    }
}

// A visit is no edit: passing through, or typing and taking it back,
// submits nothing; a text changed on the way is submitted on leaving, and
// Enter submits whatever the field holds, also when the page takes Enter.
TEST(ZavoTextFormVisit, LeavingAFieldAsItWasEnteredSubmitsNothing)
{
    QWidget w;
    auto *field = new ZavoTextForm(QStringLiteral("Name"), &w);
    auto *after = new QLineEdit(&w);
    after->move(0, 200);
    field->setText(QStringLiteral("abc"));
    field->setSubmitOnFocusChange(true);
    QStringList submitted;
    QObject::connect(field, &ZavoTextForm::submitted, [&](const QString &t) { submitted << t; });
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    after->setFocus();
    QLineEdit *edit = field->lineEdit();
    edit->setFocus();
    after->setFocus();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_D);
    QTest::keyClick(edit, Qt::Key_Backspace);
    after->setFocus();
    EXPECT_TRUE(submitted.isEmpty());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_D);
    after->setFocus();
    EXPECT_EQ(submitted, QStringList{"abcd"});
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(submitted, (QStringList{"abcd", "abcd"}));
    // The page takes Enter and moves on: the text counts as confirmed.
    QObject::connect(field, &ZavoTextForm::enterPressed, after, [after] { after->setFocus(); });
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(submitted, (QStringList{"abcd", "abcd", "abcd"}));
}

} // namespace
