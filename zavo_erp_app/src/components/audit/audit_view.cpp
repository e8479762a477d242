#include "components/audit/audit_view.h"

#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "l10n/tx.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>

namespace zavo {

namespace {

QString actionLabel(const QString &action)
{
    if (action == QLatin1String("INSERT") || action == QLatin1String("CREATE"))
        return tx("Created", "Création");
    if (action == QLatin1String("UPDATE"))
        return tx("Modified", "Modification");
    if (action == QLatin1String("DELETE"))
        return tx("Deleted", "Suppression");
    return action;
}

QString entryText(const AuditEntry &entry)
{
    const QString action = entry.tables.isEmpty() ? QString() : entry.tables.first().action;
    QString when;
    if (entry.date)
        when = entry.date->toQDateTime().toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    return QStringLiteral("%1  ·  %2  ·  %3").arg(entry.userName, when, actionLabel(action));
}

} // namespace

AuditView::AuditView(std::optional<qint64> entityId, std::optional<QList<QString>> tables, QString region,
                     QMap<QString, int> tableOrder, AuditService::Search searchFunction, QWidget *parent)
    : QWidget(parent), m_search(std::move(searchFunction))
{
    Q_UNUSED(tableOrder);
    m_filter.page = 0;
    m_filter.take = 10;
    m_filter.entityId = entityId;
    m_filter.tables = std::move(tables);
    if (!region.isEmpty())
        m_filter.region = region;

    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader(this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("auditTimeline"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_list);
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_list->verticalScrollBar()->maximum() - 4)
            fetchMoreAudits();
    });
    QTimer::singleShot(0, this, &AuditView::fetchAudits);
}

void AuditView::fetchAudits()
{
    if (!m_search)
        return;
    m_loading = true;
    m_stack->setCurrentIndex(0);
    m_search(m_filter).then(this, [this](const AuditService::Page &envelope) {
        m_loading = false;
        const auto page = ApiHelpers::readResponse(envelope, this, false, true).result();
        m_stack->setCurrentIndex(1);
        if (!page)
            return;
        m_total = page->totalListCount;
        appendEntries(page->dataList);
    });
}

void AuditView::fetchMoreAudits()
{
    if (m_loading || m_loadingMore || !m_search || m_entries.size() >= m_total)
        return;
    m_loadingMore = true;
    AuditFilter next = m_filter;
    next.page = m_filter.page + 1;
    m_search(next).then(this, [this, next](const AuditService::Page &envelope) {
        m_loadingMore = false;
        const auto page = ApiHelpers::readResponse(envelope, this, false, true).result();
        if (!page)
            return;
        m_filter = next;
        appendEntries(page->dataList);
    });
}

void AuditView::appendEntries(const QList<AuditEntry> &entries)
{
    for (const AuditEntry &entry : entries) {
        m_entries.append(entry);
        m_list->addItem(entryText(entry));
    }
    if (m_entries.isEmpty() && m_list->count() == 0)
        m_list->addItem(tx("No history", "Aucun historique"));
}

} // namespace zavo
