#pragma once

// The lot, document and invoice lists against a scripted server: the list
// pages and pickers registered as the application registers them, every
// search answered with an empty page unless the test queues rows, and the
// request bodies read back as JSON.
#include "api_test_fixture.h"
#include "app_list_pages.h"
#include "app_routes.h"
#include "components/selectors/list_pickers.h"
#include "models/common/zavo_list.h"
#include "models/json/json_fwd.h"
#include "notifier/app_context.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <memory>

namespace zavo::test {

inline const QByteArray kEmptyPage = R"({"response":{"totalListCount":0,"dataList":[]}})";

// One page of records as the server sends it.
template<class T>
QByteArray pageOf(const QList<T> &records, qint64 total = -1)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const T &record : records)
        rows.push_back(json::encode(record));
    nlohmann::ordered_json page{{"totalListCount", total < 0 ? qint64(records.size()) : total},
                                {"dataList", rows}};
    return QByteArray::fromStdString(nlohmann::ordered_json{{"response", page}}.dump());
}

class DocumentListsTest : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        server.setFallback(ScriptedAnswer::json(200, kEmptyPage));
        context = std::make_unique<AppContext>(&root);
        registerDocumentListPages(*context);
    }
    void TearDown() override
    {
        // The route table and the picker kinds are process-wide: later tests see placeholders.
        for (const char *page : {"LotListModal", "SaleListModal", "ArrivalListModal"})
            AppRoutes::registerPage(QString::fromLatin1(page), nullptr);
        for (PickerKind kind : {PickerKind::lot,
                                PickerKind::sale,
                                PickerKind::saleInvoice,
                                PickerKind::arrival,
                                PickerKind::arrivalInvoice})
            ListPickers::install(kind, {});
        host.reset();
        context.reset();
        ApiTestFixture::TearDown();
    }

    // Shows `list` in a window of the test.
    template<class W>
    W *show(W *list)
    {
        host = std::make_unique<QWidget>();
        host->resize(1400, 800);
        auto *layout = new QVBoxLayout(host.get());
        layout->addWidget(list);
        host->show();
        QApplication::setActiveWindow(host.get());
        return list;
    }

    bool waitForRequests(int count)
    {
        return waitUntil([&] { return server.requests().size() >= count; });
    }
    nlohmann::json body(int request) const
    {
        return nlohmann::json::parse(server.requests().at(request).body.toStdString());
    }
    nlohmann::json lastBody() const { return body(int(server.requests().size()) - 1); }

    QWidget root;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QWidget> host;
};

} // namespace zavo::test
