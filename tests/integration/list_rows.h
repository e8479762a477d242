#pragma once

// What a walk reads of a data list's loaded rows, and how it drags one.

#include "components/data_list/reorder/data_list_reorder.h"
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_base.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "wait_for.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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

} // namespace zavo::testing
