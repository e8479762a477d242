// The reach check finds a field no scroll bar brings whole into view (partly
// below the content that holds it, or past the window's edge) and keeps quiet
// about a field far down a scroll area, which scrolls to all of it and not
// only to its text cursor, or one in a window with room.
#include "reachable_controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace zavo::testing {
namespace {

struct ReachCase
{
    const char *name;
    std::function<void(QWidget *window)> build;
    const char *cutBy; // the widget that cuts the field, none when it can be reached
};

// A scroll area filling the window whose content holds `fields` line edits
// one under another.
QWidget *fieldsInAScrollArea(QWidget *window, int fields)
{
    auto *scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("area"));
    scroll->setGeometry(window->rect());
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    auto *column = new QVBoxLayout(content);
    for (int i = 0; i < fields; ++i)
        column->addWidget(new QLineEdit(content));
    scroll->setWidget(content);
    return content;
}

// The content's last field set partly below the content's own height.
void aFieldBelowItsContent(QWidget *window)
{
    QWidget *content = fieldsInAScrollArea(window, 10);
    window->show();
    QApplication::processEvents();
    auto *last = new QLineEdit(content);
    last->setGeometry(10, content->height() - 10, 200, 30);
    last->show();
}

const ReachCase kReachCases[] = {
    {"a field far down a scroll area", [](QWidget *window) { fieldsInAScrollArea(window, 20); },
     nullptr},
    {"a field in a window with room",
     [](QWidget *window) { (new QLineEdit(window))->setGeometry(10, 10, 200, 30); }, nullptr},
    {"a field past the window's edge",
     [](QWidget *window) { (new QLineEdit(window))->setGeometry(10, 190, 200, 30); }, "the window"},
    {"a field partly below the content that holds it",
     aFieldBelowItsContent, "content"},
};

class ReachableControls : public ::testing::TestWithParam<ReachCase>
{};

TEST_P(ReachableControls, AFieldNoScrollBarBringsWholeIsFound)
{
    QWidget window;
    window.resize(300, 200);
    GetParam().build(&window);
    window.show();
    QApplication::processEvents();
    const QList<UnreachableControl> found = unreachableControls(&window);
    if (!GetParam().cutBy) {
        for (const UnreachableControl &control : found)
            ADD_FAILURE() << describe(control).toStdString();
        return;
    }
    ASSERT_FALSE(found.isEmpty());
    for (const UnreachableControl &control : found) {
        EXPECT_TRUE(control.where.endsWith(QLatin1String("QLineEdit"))) << describe(control).toStdString();
        EXPECT_TRUE(control.cutBy.endsWith(QLatin1String(GetParam().cutBy)))
            << describe(control).toStdString();
        EXPECT_LT(control.shown.height(), control.whole.height()) << describe(control).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fields,
                         ReachableControls,
                         ::testing::ValuesIn(kReachCases),
                         [](const ::testing::TestParamInfo<ReachCase> &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             name.remove(QLatin1Char('\''));
                             return name.toStdString();
                         });

} // namespace
} // namespace zavo::testing
