#pragma once

#include "components/audit/audit_value_names.h"
#include "helpers/queued_read.h"
#include "services/audit/audit_service.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class ReadFailurePanel;
class ZavoLoader;

// The change history of a record, a kind of record or an area, as a
// timeline in the server's order. Pages of 10 are read through the search the
// caller hands in; the next one when the user scrolls near the end.
class AuditView : public QWidget
{
    Q_OBJECT
public:
    AuditView(std::optional<qint64> entityId,
              std::optional<QList<QString>> tables,
              QString region,
              QMap<QString, int> tableOrder,
              AuditService::Search searchFunction,
              QWidget *parent = nullptr);

    const QList<AuditEntry> &entries() const { return m_entries; }
    qint64 totalCount() const { return m_total; }
    const AuditFilter &filter() const { return m_filter; }
    // From its opening (the first page is asked on the next turn) until the page is shown.
    bool isLoading() const { return m_loading || m_firstFetch.pending(); }
    bool isLoadingMore() const { return m_loadingMore; }
    QScrollArea *timeline() const { return m_scroll; }

    // The action a timeline entry is drawn with: its first table's, else "UPDATE".
    static QString entryAction(const AuditEntry &entry);
    // "d MMM yyyy 'at' HH:mm" (French: 'à') in the interface language, as received.
    static QString formatEntryDate(const ZavoDateTime &date);

private:
    void fetchAudits();
    void showUnread();
    void onScroll();
    void fetchMoreAudits();
    void showTimeline();
    void endLoadingMore();
    void appendEntries(const QList<AuditEntry> &entries);
    QWidget *buildTimelineEntry(const AuditEntry &entry);
    QWidget *buildEntryHeader(const AuditEntry &entry, QWidget *parent);
    void markLastEntry();
    std::function<void()> namesArrived();
    void rebuildEntries();

    AuditFilter m_filter;
    QMap<QString, int> m_tableOrder;
    AuditService::Search m_search;
    AuditValueNames m_names;
    QList<AuditEntry> m_entries;
    qint64 m_total = 0;
    bool m_loading = false;
    bool m_loadingMore = false;
    QueuedRead m_firstFetch;

    QStackedLayout *m_stack = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_items = nullptr;
    QLabel *m_empty = nullptr;
    ZavoLoader *m_moreLoader = nullptr;
    ReadFailurePanel *m_moreUnread = nullptr;
    QList<QWidget *> m_entryWidgets;
};

} // namespace zavo
