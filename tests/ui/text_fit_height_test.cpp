// The clipping check measures a label's lines in height as well as in width:
// a line taller than its label, or laid out past the edge of a parent that
// clips it, is reported; one that fits, or that a scroll area shows in part,
// is not.
#include "text_fit.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::testing {
namespace {

QLabel *largeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
    return label;
}

struct HeightCase
{
    const char *name;
    // Builds the label's surroundings in the window.
    std::function<void(QWidget *window)> build;
    const char *reported; // the part of the report, none when it shows whole
};

const HeightCase kCases[] = {
    {"laid out with its height",
     [](QWidget *window) { (new QVBoxLayout(window))->addWidget(largeLabel("3 249,40 €", window)); },
     nullptr},
    {"shorter than its line",
     [](QWidget *window) {
         QLabel *label = largeLabel("3 249,40 €", window);
         label->setGeometry(10, 10, 200, 12);
     },
     "[height]"},
    {"past the bottom of its box",
     [](QWidget *window) {
         auto *box = new QWidget(window);
         box->setGeometry(10, 10, 200, 16);
         largeLabel("3 249,40 €", box)->setGeometry(0, 0, 200, 30);
     },
     "[clipped by QWidget]"},
    {"scrolled half out of a list",
     [](QWidget *window) {
         auto *area = new QScrollArea(window);
         area->setGeometry(10, 10, 200, 40);
         auto *content = new QWidget;
         content->resize(180, 300);
         largeLabel("3 249,40 €", content)->setGeometry(0, 28, 180, 24);
         area->setWidget(content);
     },
     nullptr},
};

class TextFitHeight : public ::testing::TestWithParam<HeightCase>
{};

TEST_P(TextFitHeight, ALineIsCutWhereItsRoomOrItsParentIsShorter)
{
    QWidget window;
    window.resize(300, 200);
    GetParam().build(&window);
    window.show();
    QApplication::processEvents();
    const QList<CutText> cut = cutTexts(&window);
    if (!GetParam().reported) {
        for (const CutText &text : cut)
            ADD_FAILURE() << describe(text).toStdString();
        return;
    }
    ASSERT_EQ(cut.size(), 1);
    EXPECT_EQ(cut.first().text, "3 249,40 €");
    EXPECT_TRUE(cut.first().where.contains(QLatin1String(GetParam().reported)))
        << describe(cut.first()).toStdString();
    EXPECT_GT(cut.first().needed, cut.first().room);
}

INSTANTIATE_TEST_SUITE_P(Labels,
                         TextFitHeight,
                         ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HeightCase> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

// A wrapped label breaks only between words: a word wider than the label
// runs past its edge and is reported, unless the label breaks such words.
TEST(TextFitWords, AWordWiderThanItsWrappedLabelIsCutUnlessTheLabelBreaksIt)
{
    const QString word = QStringLiteral("Livraison:") + QString(120, QLatin1Char('x'));
    for (const bool breaking : {false, true}) {
        SCOPED_TRACE(breaking ? "breaking label" : "plain label");
        QWidget window;
        window.resize(300, 400);
        QLabel *label = breaking ? new WordBreakingLabel(word, &window) : new QLabel(word, &window);
        label->setWordWrap(true);
        label->setGeometry(10, 10, 200, label->heightForWidth(200));
        window.show();
        QApplication::processEvents();
        const QList<CutText> cut = cutTexts(&window);
        if (breaking) {
            for (const CutText &text : cut)
                ADD_FAILURE() << describe(text).toStdString();
            continue;
        }
        ASSERT_EQ(cut.size(), 1);
        EXPECT_TRUE(cut.first().where.contains(QLatin1String("[word past its edge]")))
            << describe(cut.first()).toStdString();
    }
}

} // namespace
} // namespace zavo::testing
