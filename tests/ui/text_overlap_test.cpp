// The overlap check finds a text drawn into a control beside it (a label left
// wider than its place, a switch laid over a field) and keeps quiet about a
// row laid out with room, a field's legend on its outline's top edge, or a
// text inside the control that holds it. A
// switch in a column narrower than its label wraps the label at its words
// into the height it asks, each word whole.
#include "components/small/zavo_switch.h"
#include "text_fit.h"
#include "text_overlap.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::testing {
namespace {

const QString kSwitchLabel = QStringLiteral("Disponible sur le site de commande B2B");

struct OverlapCase
{
    const char *name;
    std::function<void(QWidget *window)> build;
    const char *under; // the control the text runs into, none when it runs into nothing
};

// A label and a field side by side in a row `width` wide; the label at
// least `least` wide.
void labelBesideAField(QWidget *window, int width, int least)
{
    auto *row = new QWidget(window);
    row->setGeometry(0, 0, width, 40);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(kSwitchLabel, row);
    label->setMinimumWidth(least);
    layout->addWidget(label);
    layout->addWidget(new QLineEdit(row));
}

// A field 40 high and a legend on its own fill, its middle `down` pixels
// under the field's top edge.
void legendOnAField(QWidget *window, int down)
{
    (new QLineEdit(window))->setGeometry(0, 20, 400, 40);
    auto *legend = new QLabel(kSwitchLabel, window);
    legend->setAutoFillBackground(true);
    const int height = legend->sizeHint().height();
    legend->setGeometry(8, 20 + down - height / 2, legend->sizeHint().width(), height);
}

const OverlapCase kOverlapCases[] = {
    {"a label beside a field with room",
     [](QWidget *window) { labelBesideAField(window, 500, 0); },
     nullptr},
    {"a label held wider than its place",
     [](QWidget *window) { labelBesideAField(window, 240, 230); },
     "QLineEdit"},
    {"a switch laid over a field",
     [](QWidget *window) {
         (new QLineEdit(window))->setGeometry(150, 0, 150, 32);
         (new ZavoSwitch(kSwitchLabel, true, [](bool) {}, window))->setGeometry(0, 0, 290, 32);
     },
     "QLineEdit"},
    {"a label over a button",
     [](QWidget *window) {
         (new QPushButton(QStringLiteral("Valider"), window))->setGeometry(100, 0, 100, 30);
         (new QLabel(kSwitchLabel, window))->setGeometry(0, 0, 290, 30);
     },
     "QPushButton"},
    {"a legend on the top edge of a field",
     [](QWidget *window) { legendOnAField(window, 0); },
     nullptr},
    {"a legend let down into the text of a field",
     [](QWidget *window) { legendOnAField(window, 10); },
     "QLineEdit"},
    {"a label inside the button that holds it",
     [](QWidget *window) {
         auto *button = new QPushButton(window);
         button->setGeometry(0, 0, 290, 30);
         (new QLabel(kSwitchLabel, button))->setGeometry(4, 4, 280, 22);
     },
     nullptr},
};

class TextOverlap : public ::testing::TestWithParam<OverlapCase>
{};

TEST_P(TextOverlap, ATextDrawnIntoAnotherControlIsFound)
{
    QWidget window;
    window.resize(520, 120);
    GetParam().build(&window);
    window.show();
    QApplication::processEvents();
    const QList<OverlappingText> found = overlappingTexts(&window);
    if (!GetParam().under) {
        for (const OverlappingText &text : found)
            ADD_FAILURE() << describe(text).toStdString();
        return;
    }
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().text, kSwitchLabel);
    EXPECT_TRUE(found.first().under.endsWith(QLatin1String(GetParam().under)))
        << describe(found.first()).toStdString();
    EXPECT_GT(found.first().overlap.width(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Texts,
                         TextOverlap,
                         ::testing::ValuesIn(kOverlapCases),
                         [](const ::testing::TestParamInfo<OverlapCase> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

// In a column narrower than its label, a switch shows every word of it on
// as many lines as it takes, and the column gives it their height.
TEST(SwitchLabel, ANarrowColumnWrapsTheLabelAtItsWordsIntoTheHeightItAsks)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *toggle = new ZavoSwitch(kSwitchLabel, true, [](bool) {}, &window);
    column->addWidget(new ZavoSwitch(QStringLiteral("Disponible CRM"), true, [](bool) {}, &window));
    column->addWidget(toggle);
    column->addStretch(1);
    const int wide = toggle->sizeHint().width();
    window.resize(wide - 60, 200);
    window.show();
    QApplication::processEvents();
    ASSERT_LT(toggle->width(), wide);
    for (const CutText &cut : cutTexts(&window))
        ADD_FAILURE() << describe(cut).toStdString();
    const QStringList lines = toggle->shownLines();
    EXPECT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), kSwitchLabel);
    EXPECT_GE(toggle->height(), 2 * toggle->fontMetrics().lineSpacing());

    // Wide again, the label stands on one line at the switch's height.
    window.resize(wide + 40, 200);
    QApplication::processEvents();
    EXPECT_EQ(toggle->shownLines(), QStringList{kSwitchLabel});
    EXPECT_EQ(toggle->height(), toggle->sizeHint().height());
}

} // namespace
} // namespace zavo::testing
