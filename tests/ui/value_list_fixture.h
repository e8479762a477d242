/*
 * Builds ValueItem records and serves them through a ValueListBackend whose functions are lambdas
 * over one FakeValueLists. A test seeds items with add(), sets the flags it needs and gives
 * backend() to the widget under test. A read, creation, change or deletion is first recorded, then
 * the flags choose its answer, and later() delivers that answer from a timer. Reads see what
 * creations and deletions did to `items`. The lambdas hold a plain pointer to the struct, so it
 * must stay in place and outlive calls made through the backend.
 */
#pragma once

// A value-list backend held in memory: lists by code and parent, every call
// recorded, and refusals on demand. Answers come after the event loop turns,
// as a server's would.
#include "components/text_form_selector/value_list_backend.h"
#include "wait_for.h"

#include <QApplication>
#include <QPromise>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace zavo::test {

inline ValueItem valueItem(qint64 id,
                           const QString &code,
                           const QString &name,
                           std::optional<qint64> parent = std::nullopt,
                           QList<ValueItemTrad> trads = {})
{
    ValueItem item;
    item.id = id;
    item.code = code;
    item.name = name;
    item.dependanceId = parent;
    // Without translations the member keeps its default instead of being assigned an empty list.
    if (!trads.isEmpty())
        item.valueItemTrads = trads;
    return item;
}

inline ValueItemTrad trad(qint64 lang, const QString &name, const QString &complements = {})
{
    ValueItemTrad t;
    t.langIdentifier = lang;
    t.name = name;
    t.complements = complements;
    return t;
}

struct FakeValueLists
{
    struct ListCall
    {
        QString code;
        std::optional<qint64> parentId;
    };
    QList<ValueItem> items;        // every list and parent together; filtered by code prefix below
    // Keyed by id alone, so ids must be unique across lists: id 1 added again under a second code
    // would answer to that code and no longer to the first.
    QHash<qint64, QString> codeOf; // item id -> list code
    QList<ListCall> listCalls;
    QList<QPair<ValueItemCreate, QString>> creates;
    QList<QPair<ValueItemUpdate, QString>> updates;
    QList<QPair<qint64, QString>> deletes;
    bool refuseLists = false;
    bool refuseWrites = false;
    bool deletesUnmade = false; // a deletion answered false, without an error
    bool writesUnmade = false;  // a creation or change answered without its record or an error
    // Read when a call is made, so a change leaves answers already on their way untouched.
    int delayMs = 0;

    void add(const QString &code, const ValueItem &item)
    {
        items.append(item);
        codeOf.insert(item.id, code);
    }

    // The timer's lambda shares ownership of the promise and keeps it alive after the return; a
    // QPromise destroyed before finish() cancels its future.
    template<class T>
    static QFuture<ZavoResponseDTO<T>> later(ZavoResponseDTO<T> envelope, int delayMs)
    {
        auto promise = std::make_shared<QPromise<ZavoResponseDTO<T>>>();
        promise->start();
        QTimer::singleShot(delayMs, qApp, [promise, envelope] {
            promise->addResult(envelope);
            promise->finish();
        });
        return promise->future();
    }
    template<class T>
    static ZavoResponseDTO<T> refused()
    {
        return ZavoResponseDTO<T>::fromMessage(QStringLiteral("INVALID_REQUEST"),
                                               QStringLiteral("refused"));
    }

    ValueListBackendPtr backend()
    {
        auto made = std::make_shared<ValueListBackend>();
        made->getValueList = [this](const QString &code, std::optional<qint64> parent) {
            listCalls.append({code, parent});
            if (refuseLists)
                return later(refused<QList<ValueItem>>(), delayMs);
            ZavoResponseDTO<QList<ValueItem>> envelope;
            QList<ValueItem> found;
            // Without a parent, the items of every parent match; with parent 17, those whose
            // dependanceId is 17.
            for (const ValueItem &item : items)
                if (codeOf.value(item.id) == code && (!parent || item.dependanceId == parent))
                    found.append(item);
            // Filtered at the call, not at delivery: an item deleted during the delay is still in
            // the answer.
            envelope.response = found;
            return later(envelope, delayMs);
        };
        made->createValueItem = [this](const ValueItemCreate &body, const QString &code) {
            creates.append({body, code});
            if (refuseWrites)
                return later(refused<ValueItem>(), delayMs);
            if (writesUnmade)
                return later(ZavoResponseDTO<ValueItem>{}, delayMs);
            // `creates` already holds this call, so a first creation gets id 1001; refused and
            // unmade ones use up a number too.
            ValueItem stored
                = valueItem(1000 + creates.size(), body.code, body.name, body.dependanceId);
            add(code, stored);
            ZavoResponseDTO<ValueItem> envelope;
            envelope.response = stored;
            return later(envelope, delayMs);
        };
        made->updateValueItem = [this](const ValueItemUpdate &body, const QString &code) {
            updates.append({body, code});
            if (refuseWrites)
                return later(refused<ValueItem>(), delayMs);
            if (writesUnmade)
                return later(ZavoResponseDTO<ValueItem>{}, delayMs);
            // `items` is left as it was, so a later read still gives the old name; the answer
            // carries an empty code.
            ZavoResponseDTO<ValueItem> envelope;
            envelope.response = valueItem(body.valueItemId, QString(), body.name);
            return later(envelope, delayMs);
        };
        made->deleteValueItem = [this](qint64 id, const QString &code) {
            deletes.append({id, code});
            // refuseWrites has no effect on deletions; deletesUnmade alone decides.
            ZavoResponseDTO<bool> envelope;
            envelope.response = !deletesUnmade;
            if (deletesUnmade)
                return later(envelope, delayMs);
            items.removeIf([id](const ValueItem &item) { return item.id == id; });
            return later(envelope, delayMs);
        };
        // Neither recorded nor slowed by delayMs.
        made->searchAudits = [](const QString &, const AuditFilter &) {
            AuditService::Page page;
            page.response = ZavoList<AuditEntry>{};
            return later(page, 0);
        };
        return made;
    }
};

} // namespace zavo::test
