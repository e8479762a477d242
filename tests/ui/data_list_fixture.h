#pragma once

// Shared fakes of the data-list tests: a small record, a loader whose answers
// the test releases one by one in any order, and a shown window hosting a list.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_list_model.h"
#include "components/data_list/zavo_data_list_view.h"
#include "wait_for.h"

#include <QApplication>
#include <QPromise>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {

struct ListRecord
{
    qint64 id = 0;
    QString name{};
    int amount = 0;
    bool operator==(const ListRecord &) const = default;
};

// `count` records with ids 1..count, named "R1", "R2"...
inline QList<ListRecord> listRecords(int count)
{
    QList<ListRecord> records;
    for (int i = 1; i <= count; ++i)
        records.append({i, QStringLiteral("R%1").arg(i), i * 10});
    return records;
}

// A loader that keeps every request open until the test answers it.
template<class T>
class FakeListLoader
{
public:
    using Answer = std::optional<ZavoList<T>>;
    struct Request
    {
        QVariantMap filters; // the request map as it was sent
        std::shared_ptr<QPromise<Answer>> promise;
    };

    QList<T> data; // what answerPage slices pages from
    QList<Request> requests;

    std::function<QFuture<Answer>(ZavoFilterMap)> loader()
    {
        return [this](ZavoFilterMap filters) {
            auto promise = std::make_shared<QPromise<Answer>>();
            promise->start();
            requests.append({*filters, promise});
            return promise->future();
        };
    }

    int count() const { return int(requests.size()); }
    int page(int request) const
    {
        return requests[request].filters.value(QStringLiteral("_Page")).toInt();
    }

    void answer(int request, Answer answer)
    {
        auto &promise = *requests[request].promise;
        promise.addResult(std::move(answer));
        promise.finish();
        QApplication::processEvents();
    }
    // The page the request asked for, cut from `data` by its "_Page" and "_Take".
    void answerPage(int request) { answer(request, pageFor(requests[request].filters)); }
    void answerLast() { answerPage(count() - 1); }

    ZavoList<T> pageFor(const QVariantMap &filters) const
    {
        const int take = filters.value(QStringLiteral("_Take")).toInt();
        const int page = std::max(1, filters.value(QStringLiteral("_Page")).toInt());
        ZavoList<T> list;
        list.totalListCount = data.size();
        if (take < 1)
            list.dataList = data;
        else
            list.dataList = data.mid((page - 1) * take, take);
        return list;
    }
};

// A list of `count` rows named R1, R2... read through `fake`, one "Name"
// column; taps and double taps left to the test.
inline ZavoDataListConfig<ListRecord> namedRows(FakeListLoader<ListRecord> &fake, int count)
{
    fake.data = listRecords(count);
    ZavoDataListConfig<ListRecord> config;
    config.loadItems = fake.loader();
    config.filters = makeFilterMap(20);
    config.columns = {{QStringLiteral("Name")}};
    config.rowBuilder = [](const SelectionItem<ListRecord> &item, int) {
        ZavoDataRow row;
        row.row.cells = {item.item.name};
        return row;
    };
    return config;
}

// A shown window holding one list of ListRecord, built from a config the test edits first.
class DataListTest : public ::testing::Test
{
protected:
    using List = ZavoDataList<ListRecord>;

    void SetUp() override
    {
        ZavoDataListBase::setDoubleTapInterval(40);
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        layout = new QVBoxLayout(window.get());
        fake.data = listRecords(45);
        config.loadItems = fake.loader();
        config.filters = makeFilterMap(20);
        config.columns = {{QStringLiteral("Name")}, {QStringLiteral("Amount")}};
        config.rowBuilder = [](const SelectionItem<ListRecord> &item, int) {
            ZavoDataRow row;
            row.row.cells = {item.item.name, QString::number(item.item.amount)};
            row.subRows = QList<ZavoDataTableRow>{
                ZavoDataTableRow{{QStringLiteral("sub of ") + item.item.name}}};
            return row;
        };
    }

    void TearDown() override
    {
        list = nullptr;
        window.reset();
        ZavoDataListBase::setDoubleTapInterval(-1);
    }

    // Creates the list and lets its first request go out (it stays unanswered).
    List *create()
    {
        list = new List(config, window.get());
        layout->addWidget(list);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitUntil([this] { return fake.count() > 0; }));
        return list;
    }
    // Creates the list and answers its first request.
    List *createLoaded()
    {
        create();
        fake.answerLast();
        return list;
    }

    QStringList pageNames() const
    {
        QStringList names;
        for (const ListRecord &record : list->getPageItems())
            names.append(record.name);
        return names;
    }

    QList<qint64> selectedIds() const
    {
        QList<qint64> ids;
        for (const ListRecord &record : *list->selectedItems())
            ids.append(record.id);
        return ids;
    }

    // Clicks the centre of the cell shown at (row, column) of the table.
    void clickCell(int row, int column, bool twice = false)
    {
        ZavoDataListView *view = list->table();
        const QPoint at = view->visualRect(list->model()->index(row, column)).center();
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    FakeListLoader<ListRecord> fake;
    ZavoDataListConfig<ListRecord> config;
    std::unique_ptr<QWidget> window;
    QVBoxLayout *layout = nullptr;
    List *list = nullptr;
};

} // namespace zavo::test
