/*
 * Serves a list page from a loopback HTTP server that lives in the test's own thread, so requests
 * are read and answered only while Qt events are processed, as in the fixture's waits. A request
 * is gathered from its socket, recorded, then either answered from the table of routes or kept
 * until released. Search answers are built from real model records turned into JSON and cut into
 * pages. SetUp() installs the routes and points the configuration at the server before showing the
 * window; a test then adds its list with show() and waits with settled().
 */
#pragma once

// The product, customer and supplier lists in a shown window against a fake
// ERP server that answers by method and path (the lists send their value
// lists, settings and searches in an order of their own): value lists with a
// few items, the tariffs, the arrival settings, and search pages of records
// made by the test. Every request is recorded.
#include "api_test_fixture.h"
#include "core/zavo_config.h"
#include "l10n/ui_language.h"
#include "models/customer/customer.h"
#include "models/json/json_fwd.h"
#include "models/product/product.h"
#include "models/supplier/supplier.h"
#include "models/tariff/tariff.h"
#include "notifier/app_context.h"
#include "services/app_config.h"
#include "services/preferences_store.h"
#include "theme/zavo_theme.h"
#include "wait_for.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <utility>

namespace zavo::test {

struct FakeRequest
{
    QByteArray method;
    QString path;
    QByteArray query;
    nlohmann::json body; // null without one
};

// An HTTP/1.1 loopback server whose answers are chosen by "METHOD /path".
class RoutedFakeServer : public QObject
{
public:
    using Answer = std::function<nlohmann::json(const FakeRequest &)>; // the envelope

    RoutedFakeServer()
    {
        // Port 0 lets the system pick a free port, so baseUrl() has a usable number only after
        // this call.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString baseUrl() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    void on(const char *method, const char *path, Answer answer)
    {
        // The key leaves out the query, so one answer serves all queries of a path and reads
        // request.query itself. A second call for the same route replaces the first, which lets a
        // test override what SetUp() installed.
        m_answers.insert(QByteArray(method) + ' ' + path, std::move(answer));
    }
    // The envelope of a payload.
    static nlohmann::json payload(nlohmann::json response) { return {{"response", response}}; }

    const QList<FakeRequest> &requests() const { return m_requests; }
    // Returns copies in order of arrival, so first() is the earliest. Held requests are included,
    // since serve() records a request before it looks at m_held.
    QList<FakeRequest> requestsTo(const char *method, const QString &path) const
    {
        QList<FakeRequest> found;
        for (const FakeRequest &request : m_requests)
            if (request.method == method && request.path == path)
                found.append(request);
        return found;
    }
    void clearRequests() { m_requests.clear(); }
    // Requests to "METHOD /path" are recorded but left unanswered until
    // releaseHeld(), which answers them last first.
    void hold(const char *method, const char *path)
    {
        m_held.insert(QByteArray(method) + ' ' + path);
    }
    void releaseHeld()
    {
        // Cleared before answering, so a request that arrives from now on is answered at once
        // instead of being held again.
        m_held.clear();
        const auto waiting = std::exchange(m_waiting, {});
        // HTTP/1.1 wants answers in request order on one connection, so the reverse order suits
        // requests that came on separate sockets. A socket deleted in the meantime has become null
        // in its QPointer and is skipped.
        for (auto it = waiting.crbegin(); it != waiting.crend(); ++it)
            if (it->first)
                answer(it->first, it->second);
    }

private:
    void serve(QTcpSocket *socket)
    {
        // readyRead may bring half a request or several at once. The bytes are therefore kept per
        // socket, and the loop takes out whole requests until the rest is incomplete.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        for (;;) {
            const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
            qsizetype length = 0;
            // Splitting at '\n' leaves a '\r' on each line, which trimmed() removes.
            // "content-length:" is 15 characters long, so "Content-Length: 20" gives 20; without
            // the header the length stays 0.
            for (const QByteArray &line : lines)
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            // The 4 is the blank line's "\r\n\r\n". With headerEnd at 100 and a length of 20, the
            // request is complete at 124 bytes; until then the buffer is left untouched for the
            // next readyRead.
            if (buffer.size() < headerEnd + 4 + length)
                return;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            FakeRequest request;
            request.method = first.value(0);
            const QByteArray target = first.value(1);
            const qsizetype mark = target.indexOf('?');
            request.path = QString::fromUtf8(mark < 0 ? target : target.left(mark));
            request.query = mark < 0 ? QByteArray() : target.mid(mark + 1);
            const QByteArray body = buffer.mid(headerEnd + 4, length);
            // Parsing without exceptions turns malformed text into a discarded value, so a bad
            // body does not throw out of a Qt slot.
            if (!body.isEmpty())
                request.body = nlohmann::json::parse(body.toStdString(), nullptr, false);
            buffer.remove(0, headerEnd + 4 + length);
            m_requests.append(request);
            if (m_held.contains(request.method + ' ' + request.path.toUtf8()))
                m_waiting.append({QPointer<QTcpSocket>(socket), request});
            else
                answer(socket, request);
        }
    }

    void answer(QTcpSocket *socket, const FakeRequest &request)
    {
        // The answer function runs here, not when the route is installed, so it sees the fixture's
        // values of this moment; for a held request that is the moment of release. A route without
        // an answer gets status 200 with a null "response".
        const auto found = m_answers.constFind(request.method + ' ' + request.path.toUtf8());
        const nlohmann::json envelope = found != m_answers.cend() ? (*found)(request)
                                                                  : payload(nullptr);
        // The length is counted on the UTF-8 bytes, not on characters. The connection stays open
        // after the answer, so the client relies on this length to know where the body ends.
        const QByteArray text = QByteArray::fromStdString(envelope.dump());
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                      "Content-Length: "
                      + QByteArray::number(text.size()) + "\r\n\r\n" + text);
    }

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<FakeRequest> m_requests;
    QSet<QByteArray> m_held;
    // Waiting requests in order of arrival, with guarded pointers because a client may hang up
    // before releaseHeld().
    QList<std::pair<QPointer<QTcpSocket>, FakeRequest>> m_waiting;
};

inline nlohmann::json fakeValueItem(int id, const char *list, const char *code, const char *name)
{
    return {{"id", id},
            {"code", code},
            {"name", name},
            {"complements", ""},
            {"actif", true},
            {"listIdentifier", list}};
}

template<class T>
nlohmann::json wireForm(const T &record)
{
    // Passing through text yields a plain nlohmann::json holding just what the application's own
    // encoder writes, so the fake records follow the models when their fields change.
    return nlohmann::json::parse(json::encode(record).dump());
}

inline nlohmann::json fakeProduct(int id, const QString &code, const QString &label)
{
    Product product;
    product.id = id;
    product.code = code;
    product.label1 = label;
    product.categoryId = 1;
    product.state = "1";
    product.sellable = true;
    // Derived from the id so that rows differ in a predictable way: product 3 is not buyable and
    // has a stock of 4.5, product 4 is buyable and has 6.
    product.buyable = id % 2 == 0;
    product.stockReal = id * 1.5;
    return wireForm(product);
}

// T is the partner model and C its contact model, such as Customer with CustomerContact. The
// partner gets a single contact, marked as the main one and sharing its id.
template<class T, class C>
nlohmann::json fakePartner(int id, const QString &code, const QString &company)
{
    T partner;
    partner.id = id;
    partner.code = code;
    partner.companyName = company;
    partner.commercialName = company;
    partner.city = "Lorient";
    C contact;
    contact.id = id;
    contact.mainContact = true;
    contact.firstname = "Camille";
    contact.lastname = "Durand";
    contact.phone = "02 97 00 00 00";
    contact.email = "camille@example.fr";
    partner.contacts = QList<C>{contact};
    return wireForm(partner);
}

inline nlohmann::json fakeTariff(qint64 id, const QString &code, const QString &name)
{
    Tariff tariff;
    tariff.id = id;
    tariff.code = code;
    tariff.name = name;
    return wireForm(tariff);
}

// A page of `total` records numbered from the request's "_Page" and "_Take".
inline nlohmann::json fakePage(const FakeRequest &request,
                               int total,
                               const std::function<nlohmann::json(int id)> &record)
{
    // The body must be a JSON object, since value() throws on other types. Pages below 1 count as
    // page 1, and a missing, zero or negative "_Take" returns all records.
    const int page = std::max(1, request.body.value("_Page", 1));
    const int take = request.body.value("_Take", -1);
    nlohmann::json list = nlohmann::json::array();
    // With 40 records, page 3 of 14 runs from 28 to min(40, 42), giving records 29 to 40. Page 4
    // starts at 42, past the end, so the list is empty while "totalListCount" still says 40.
    const int from = take > 0 ? (page - 1) * take : 0;
    const int to = take > 0 ? std::min(total, from + take) : total;
    for (int i = from; i < to; ++i)
        list.push_back(record(i + 1));
    return RoutedFakeServer::payload({{"totalListCount", total}, {"dataList", list}});
}

class ListsMasterFixture : public ApiTestFixture
{
protected:
    void SetUp() override
    {
        ApiTestFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // Preferences and configuration are process-wide, so they are redirected before a widget
        // exists that could read them.
        PreferencesStore::useFile(dir.filePath("preferences.ini"));
        ZavoConfig::setInstance(testConfig(fake.baseUrl()));
        applyUiLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ZavoTheme::apply(ThemeMode::light);
        fake.on("GET", "/ValueList/GetListByCode", [](const FakeRequest &request) {
            // Takes the value of the first query parameter: "a=B&c=d" becomes "B&c=d" after the
            // first '=', then "B". Both items carry that code as their list identifier.
            const QString list = QString::fromUtf8(request.query).section('=', 1).section('&', 0, 0);
            const std::string code = list.toStdString();
            return RoutedFakeServer::payload({fakeValueItem(1, code.c_str(), "A1", "First"),
                                              fakeValueItem(2, code.c_str(), "B2", "Second")});
        });
        fake.on("GET", "/Tariff/GetAll", [](const FakeRequest &) {
            return RoutedFakeServer::payload(
                {{"totalListCount", 1},
                 {"dataList", nlohmann::json::array({fakeTariff(88, "BASE", "Tarif de base")})}});
        });
        fake.on("GET", "/Configuration/Get/Arrival", [this](const FakeRequest &) {
            nlohmann::json rows = nlohmann::json::array();
            int id = 1;
            // Rows are numbered from 1 in the order of the vector; with no settings the answer is
            // an empty array, not null.
            for (const auto &[key, value] : arrivalSettings)
                rows.push_back({{"id", id++}, {"key", key}, {"value", value}});
            return RoutedFakeServer::payload(rows);
        });
        fake.on("POST", "/Product/Search", [this](const FakeRequest &request) {
            // The count is read at each request, so a test may change productCount after SetUp().
            // Codes are padded to four digits: product 7 is "P0007".
            return fakePage(request, productCount, [](int id) {
                return fakeProduct(id,
                                   QStringLiteral("P%1").arg(id, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("Product %1").arg(id));
            });
        });
        fake.on("POST", "/Customer/Search", [this](const FakeRequest &request) {
            return fakePage(request, partnerCount, [](int id) {
                return fakePartner<Customer, CustomerContact>(id,
                                                              QStringLiteral("C%1")
                                                                  .arg(id, 4, 10, QLatin1Char('0')),
                                                              QStringLiteral("Customer %1").arg(id));
            });
        });
        fake.on("POST", "/Supplier/Search", [this](const FakeRequest &request) {
            return fakePage(request, partnerCount, [](int id) {
                return fakePartner<Supplier, SupplierContact>(id,
                                                              QStringLiteral("F%1")
                                                                  .arg(id, 4, 10, QLatin1Char('0')),
                                                              QStringLiteral("Supplier %1").arg(id));
            });
        });

        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->show();
        // Activation is asked for and waited for because keyboard focus works only in an active
        // window.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown() even when SetUp() failed, so the window may be null here,
        // which reset() accepts. The widgets go first, while the server and the preferences file
        // they use still exist.
        window.reset();
        QApplication::processEvents();
        PreferencesStore::useFile(QString());
        applyUiLocale(std::nullopt);
        ApiTestFixture::TearDown();
    }

    template<class W>
    W *show(W *widget)
    {
        // The layout makes the window the widget's parent, so the window deletes it at the end
        // unless the test does so earlier.
        window->layout()->addWidget(widget);
        widget->show();
        QApplication::processEvents();
        return widget;
    }

    // Waits until the list has sent `count` searches to `path` and shows the last answer.
    template<class L>
    bool settled(L *list, const char *path, qsizetype count = 1)
    {
        // A request is recorded before it is answered, so the count alone would end the wait too
        // soon; the loading checks cover the rest. The count runs from the last clearRequests(),
        // so waiting for a second search needs 2, not 1.
        return waitUntil([this, list, path, count] {
            return list->dataList() && list->isStarted()
                   && fake.requestsTo("POST", QString::fromLatin1(path)).size() >= count
                   && !list->dataList()->isLoading() && list->dataList()->isInitialized();
        });
    }

    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    RoutedFakeServer fake;
    int productCount = 40;
    int partnerCount = 30;
    std::vector<std::pair<std::string, std::string>> arrivalSettings;
    QTemporaryDir dir;
    // Declared last, hence destroyed first, before the folder and the server.
    std::unique_ptr<QWidget> window;
};

} // namespace zavo::test
