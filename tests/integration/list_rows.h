#pragma once

// What a walk reads of a data list's loaded rows, and how it drags one.

#include "components/data_list/reorder/data_list_reorder.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "clerk_typist.h"
#include "helpers/type_ahead.h"
#include "wait_for.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace zavo::testing {

// The first text of a loaded row that reads as a code ("AV000009", "C0007",
// "SAUM01"): what a user types to find that row. Empty when none does.
inline QString codeOfRow(ZavoDataListBase *list, int item)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9][A-Z0-9_/-]+$"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    ZavoDataListModel *model = list->model();
    const int row = model->displayRowOfItem(item);
    if (row < 0)
        return {};
    QString lettersOnly;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!model->pageColumn(column))
            continue;
        const QString text = model->data(model->index(row, column)).toString().trimmed();
        if (!code.match(text).hasMatch())
            continue;
        if (text.contains(digit))
            return text;
        if (lettersOnly.isEmpty())
            lettersOnly = text;
    }
    return lettersOnly;
}

// Drags the loaded row `item` by its handle with the mouse and drops it on the
// upper edge of the row `before`: it is asked to take that row's place.
inline void dragRowByHandle(ZavoDataListBase *list, int item, int before)
{
    ZavoDataListModel *model = list->model();
    const int handle = model->columnOf(ZavoDataListModel::ColumnKind::handle);
    QWidget *surface = list->table()->viewport();
    const QRect from = list->table()->visualRect(model->index(model->displayRowOfItem(item), handle));
    const QRect to = list->table()->visualRect(model->index(model->displayRowOfItem(before), handle));
    const QPoint drop(to.center().x(), to.top() + 2);
    QTest::mousePress(surface, Qt::LeftButton, {}, from.center());
    QTest::mouseMove(surface, from.center() + QPoint(0, (drop.y() < from.center().y() ? -8 : 8)));
    QTest::mouseMove(surface, drop);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, drop);
}


// The second of two rows dragged above the first, twice. The first move, with
// `unmade` armed, is answered without the row: it is told once (`notices`)
// and both rows keep their places, on the server (`stored`) and in the list.
// The second, answered, swaps them.
template<class T>
void expectUnmadeMoveToldThenMoveMade(ZavoDataList<T> *list,
                                      const std::function<void()> &unmade,
                                      const std::function<QList<qint64>()> &stored,
                                      const std::function<int()> &notices)
{
    using namespace std::chrono_literals;
    const auto atRest = [list] {
        return !list->isLoading() && !(list->reorderHandler() && list->reorderHandler()->isBusy());
    };
    ASSERT_TRUE(zavo::test::waitUntil(atRest, 10s));
    const QList<qint64> before = stored();
    ASSERT_EQ(before.size(), 2);
    const int noticesBefore = notices();
    unmade();
    dragRowByHandle(list, 1, 0);
    EXPECT_TRUE(zavo::test::waitUntil([&] { return notices() == noticesBefore + 1; }, 10s));
    ASSERT_TRUE(zavo::test::waitUntil(atRest, 10s));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(list->items().value(1).item.id, before.value(1));

    dragRowByHandle(list, 1, 0);
    const QList<qint64> swapped{before.value(1), before.value(0)};
    ASSERT_TRUE(zavo::test::waitUntil([&] { return stored() == swapped; }, 10s));
    ASSERT_TRUE(zavo::test::waitUntil(atRest, 10s));
    EXPECT_EQ(list->items().value(0).item.id, before.value(1));
    EXPECT_EQ(notices(), noticesBefore + 1);
}

// Three lines moved by the keys, typed as a clerk types, keys 40 ms apart
// and ahead of the screen. Down shows the first line; Control+Down twice takes
// it to the end, on the server (`stored`, the ids in their order) and in the
// list, and the view still shows it (`shownLine`). Control+Up, with `unmade`
// armed, is answered without the line: told once (`notices`), nothing moves.
// Once more, answered, it moves up one place. The keys go where the focus is
// in `window`.
template<class T>
void expectLineMovedByKeys(QWidget &window,
                           ZavoDataList<T> *list,
                           const std::function<void()> &unmade,
                           const std::function<QList<qint64>()> &stored,
                           const std::function<int()> &notices,
                           const std::function<std::optional<qint64>()> &shownLine)
{
    using namespace std::chrono_literals;
    const auto atRest = [list] {
        return !list->isLoading() && !(list->reorderHandler() && list->reorderHandler()->isBusy());
    };
    const auto typed = [&window](std::function<void(zavo::test::ClerkTypist &)> keys) {
        zavo::test::ClerkTypist clerk(window);
        keys(clerk);
        ASSERT_TRUE(clerk.finish()) << clerk.journal().join('\n').toStdString();
    };
    // The window's keys typed ahead of the screen wait for it, as in the application.
    const auto typeAhead = std::make_unique<TypeAhead>(nullptr);
    ASSERT_TRUE(zavo::test::waitUntil(atRest, 10s));
    const QList<qint64> before = stored();
    ASSERT_EQ(before.size(), 3);
    const qint64 moved = before[0];
    const QList<qint64> atTheEnd{before[1], before[2], moved};
    typed([](auto &clerk) {
        clerk.key(Qt::Key_Down).key(Qt::Key_Down, Qt::ControlModifier).key(Qt::Key_Down, Qt::ControlModifier);
    });
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(zavo::test::waitUntil([&] { return stored() == atTheEnd && atRest(); }, 10s))
        << "stored in the order of " << stored().size() << " lines";
    EXPECT_EQ(list->items().value(2).item.id, moved);
    EXPECT_EQ(shownLine(), moved) << "the moved line is still the one shown";

    const int noticesBefore = notices();
    unmade();
    typed([](auto &clerk) { clerk.key(Qt::Key_Up, Qt::ControlModifier); });
    EXPECT_TRUE(zavo::test::waitUntil([&] { return notices() == noticesBefore + 1; }, 10s));
    ASSERT_TRUE(zavo::test::waitUntil(atRest, 10s));
    EXPECT_EQ(stored(), atTheEnd);
    EXPECT_EQ(list->items().value(2).item.id, moved);
    EXPECT_EQ(shownLine(), moved);

    typed([](auto &clerk) { clerk.key(Qt::Key_Up, Qt::ControlModifier); });
    const QList<qint64> upOne{before[1], moved, before[2]};
    EXPECT_TRUE(zavo::test::waitUntil([&] { return stored() == upOne && atRest(); }, 10s));
    EXPECT_EQ(list->items().value(1).item.id, moved);
    EXPECT_EQ(shownLine(), moved);
    EXPECT_EQ(notices(), noticesBefore + 1);
}

} // namespace zavo::testing
