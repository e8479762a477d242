#pragma once

// What the trading-cycle walk reads back at each step: the stock of a lot and
// of a product, the lines of an accounting export, the text of a printed
// document, and the demo records the cycle trades with.
#include "integration_fixture.h"
#include "pdf_text.h"
#include "services/print/print_service.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"

#include <QStringList>

#include <map>

namespace zavo::testing::trading_cycle {

constexpr qint64 kSpanishSupplier = 17; // F0017, Bermeo: an intra-EU supplier
constexpr qint64 kSalmon = 1;           // SAUM01, sold by the kilo, 5.5 kg and one crate a box
constexpr qint64 kTuna = 7;             // THON01, sold by the kilo, 10 kg a box
constexpr qint64 kColdRoom = 2;
constexpr qint64 kFishmonger = 7; // C0007, tariff 88 and conditional prices, round 24 on weekdays
constexpr qint64 kCrate = 124;    // CRATE, 1.50 a crate at the normal rate

// The answer of a service call, a failure when the server gave none.
template<class T>
T must(QFuture<ZavoResponseDTO<T>> future)
{
    const auto answer = awaited(std::move(future));
    EXPECT_TRUE(answer.response) << answer.getErrorMessage().toStdString();
    return answer.response.value_or(T{});
}

// A lot's quantities in one warehouse.
struct Held
{
    double box = 0;
    double weight = 0;
};

inline Held lotStock(qint64 lotId, qint64 warehouseId)
{
    const auto lot = awaited(StockService::getLotById(lotId));
    EXPECT_TRUE(lot.response) << lot.getErrorMessage().toStdString();
    Held held;
    if (lot.response && lot.response->stocks)
        for (const Stock &row : *lot.response->stocks)
            if (row.warehouseId == warehouseId) {
                held.box += row.totalBox;
                held.weight += row.totalWeight;
            }
    return held;
}

// The documents that took from a lot, as its sheet lists them.
inline QList<LotHistoryEntry> lotSales(qint64 lotId)
{
    const auto lot = awaited(StockService::getLotById(lotId, true));
    EXPECT_TRUE(lot.response) << lot.getErrorMessage().toStdString();
    return lot.response && lot.response->lotHistory ? lot.response->lotHistory->salesEntries
                                                    : QList<LotHistoryEntry>{};
}

// The product's real stock, in its stock unit, and the sum of its stock rows'
// weights in a warehouse.
inline double productStock(qint64 productId)
{
    const auto product = awaited(ProductService::getProductById(productId));
    EXPECT_TRUE(product.response) << product.getErrorMessage().toStdString();
    return product.response ? product.response->stockReal.value_or(0) : 0;
}

// The text of a printed document; empty when the server made none.
inline QString printedText(QFuture<ZavoResponseDTO<FileResponse>> printing)
{
    const auto file = awaited(std::move(printing));
    EXPECT_TRUE(file.response) << file.getErrorMessage().toStdString();
    return file.response ? QString::fromStdString(pdfText(file.response->content.toStdString()))
                         : QString();
}

// One saga export line: "journal;DD/MM/YYYY;account;piece;label;debit;credit".
struct Entry
{
    QString journal;
    QString account;
    double debit = 0;
    double credit = 0;
};

// The entries of the piece `piece` in a saga export, header left out.
inline QList<Entry> entriesOf(const QStringList &lines, const QString &piece)
{
    QList<Entry> entries;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 7 || fields[3] != piece)
            continue;
        entries.append({fields[0], fields[2], fields[5].toDouble(), fields[6].toDouble()});
    }
    return entries;
}

// The amounts of the entries by account, debit less credit.
inline std::map<QString, double> balanceByAccount(const QList<Entry> &entries)
{
    std::map<QString, double> balances;
    for (const Entry &entry : entries)
        balances[entry.account] += entry.debit - entry.credit;
    return balances;
}

// A printed document's text without its spaces, so that a label and its
// figure read as one word whatever the layout put between them.
inline QString withoutSpaces(QString text)
{
    text.remove(QChar(0x202F));
    text.remove(QChar(0x00A0));
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace zavo::testing::trading_cycle
