#pragma once

#include "services/audit/audit_service.h"

#include <QWidget>

#include <optional>

class QListWidget;
class QStackedLayout;

namespace zavo {

// The change history read through a search the caller hands in, newest
// pages appended while the user scrolls to the end. Each entry shows who
// changed what and when.
class AuditView : public QWidget
{
    Q_OBJECT
public:
    AuditView(std::optional<qint64> entityId, std::optional<QList<QString>> tables, QString region,
              QMap<QString, int> tableOrder, AuditService::Search searchFunction, QWidget *parent = nullptr);

    const QList<AuditEntry> &entries() const { return m_entries; }
    qint64 totalCount() const { return m_total; }
    QListWidget *timeline() const { return m_list; }

private:
    void fetchAudits();
    void fetchMoreAudits();
    void appendEntries(const QList<AuditEntry> &entries);

    AuditFilter m_filter;
    AuditService::Search m_search;
    QList<AuditEntry> m_entries;
    qint64 m_total = 0;
    bool m_loading = false;
    bool m_loadingMore = false;
    QStackedLayout *m_stack = nullptr;
    QListWidget *m_list = nullptr;
};

} // namespace zavo
