#include "notifier/stat/stat_list_notifier.h"

#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "services/stat/stat_dashboard_service.h"

#include <QSet>
#include <QWidget>

#include <memory>

namespace zavo {

namespace {

const QString kDefaultFolderName = QStringLiteral("Nouveau dossier");

// A reply without an error that still did not make the change (false, or no
// record) has no message of its own: it would read "null".
template<class Reply>
QString failureTitle(const Reply &reply)
{
    if (reply.error)
        return reply.getErrorMessage();
    return changeNotMadeText();
}

StatField measure(std::optional<QString> path, const QString &aggregator = QStringLiteral("sum"))
{
    return StatField{std::move(path), aggregator, std::nullopt, std::nullopt};
}

StatWidget templateWidget(qint64 id,
                          const QString &type,
                          const QString &title,
                          const QString &table,
                          QList<QString> groupBy,
                          QList<qint64> grid)
{
    StatWidget widget;
    widget.id = id;
    widget.widgetType = type;
    widget.title = title;
    widget.tableSlug = table;
    widget.groupBy = std::move(groupBy);
    widget.valueFields = QList<StatField>{measure(QStringLiteral("total_excl_tax"))};
    widget.gridX = grid[0];
    widget.gridY = grid[1];
    widget.colSpan = grid[2];
    widget.rowSpan = grid[3];
    return widget;
}

StatFilter filterOf(const QString &field, const QString &value)
{
    return StatFilter{field, QStringLiteral("in"), {value}};
}

QList<StatWidget> revenueTemplate()
{
    const QString revenue = QStringLiteral("Chiffre d'affaire");
    StatWidget pending = templateWidget(-3, "kpi", revenue + " en attente de facturation",
                                        "sal_header", {}, {0, 2, 2, 2});
    pending.filters = QList<StatFilter>{filterOf("invoiced", "false"), filterOf("order_status", "C")};
    StatWidget previous = templateWidget(-4, "kpi", revenue + " (pér. préc.)", "sal_invoice", {},
                                         {0, 4, 2, 2});
    previous.usePreviousPeriod = true;
    return {templateWidget(-1, "kpi", revenue, "sal_invoice", {}, {0, 0, 2, 2}),
            templateWidget(-2, "line", revenue + " par semaine", "sal_invoice", {"date_week"},
                           {2, 0, 6, 2}),
            pending,
            previous,
            templateWidget(-5, "pie", revenue + " par article", "sal_invoice_detail", {"product"},
                           {2, 2, 3, 4}),
            templateWidget(-6, "pie", revenue + " par client", "sal_invoice", {"customer"},
                           {5, 2, 3, 4})};
}

QList<StatWidget> customersTemplate()
{
    // Titled as an average, so it averages (the sum would repeat the widget before it).
    StatWidget average = templateWidget(-2, "pie", "Montant moyen HT par client", "sal_invoice",
                                        {"customer"}, {4, 0, 4, 4});
    average.valueFields = QList<StatField>{measure(QStringLiteral("total_excl_tax"), QStringLiteral("avg"))};
    return {templateWidget(-1, "pie", "Chiffre d'affaire par client", "sal_invoice", {"customer"},
                           {0, 0, 4, 4}),
            average};
}

QList<StatWidget> representativesTemplate()
{
    StatWidget byRepresentative = templateWidget(-1, "pie", "Chiffre d'affaire par commercial",
                                                 "sal_header", {"representative"}, {0, 0, 3, 3});
    byRepresentative.filters = QList<StatFilter>{filterOf("invoiced", "true")};
    StatWidget perOrder = templateWidget(-2, "bar", "Montant HT / Nombre de Commande", "sal_header",
                                         {"representative"}, {3, 0, 5, 3});
    perOrder.valueFields = QList<StatField>{measure(QStringLiteral("total_excl_tax")),
                                            measure(std::nullopt)};
    perOrder.normalize = true;
    return {byRepresentative, perOrder};
}

} // namespace

const QList<StatDashboardTemplate> &statDashboardTemplates()
{
    static const QList<StatDashboardTemplate> templates{
        {QStringLiteral("Chiffre d'affaire"), QStringLiteral("trending_up"), revenueTemplate()},
        {QStringLiteral("Clients"), QStringLiteral("people_outline"), customersTemplate()},
        {QStringLiteral("Commerciaux"), QStringLiteral("badge_outline"), representativesTemplate()},
        {QStringLiteral("Tableau vierge"), QStringLiteral("dashboard_outline"), {}},
    };
    return templates;
}

StatListNotifier::StatListNotifier(QObject *parent)
    : QObject(parent)
{}

QFuture<void> StatListNotifier::loadData()
{
    m_loading = true;
    emit changed();
    QPointer<StatListNotifier> self(this);
    const std::optional<qint64> folder = m_currentFolderId;
    // A folder left before its lists came: their answer is not the one shown.
    const quint64 load = ++m_loadCount;
    return StatDashboardService::listFolders()
        .then(this,
              [self, folder](ZavoResponseDTO<QList<StatFolder>> folders) {
                  return StatDashboardService::listDashboards(folder).then(
                      [folders](ZavoResponseDTO<QList<StatDashboard>> dashboards) {
                          return std::make_pair(folders, dashboards);
                      });
              })
        .unwrap()
        .then(this, [self, load](std::pair<ZavoResponseDTO<QList<StatFolder>>,
                                           ZavoResponseDTO<QList<StatDashboard>>> replies) {
            if (!self || self->m_disposed || load != self->m_loadCount)
                return;
            const bool foldersRead = !replies.first.error && replies.first.response;
            const bool dashboardsRead = !replies.second.error && replies.second.response;
            if (foldersRead)
                self->m_folders = *replies.first.response;
            if (dashboardsRead)
                self->m_dashboards = *replies.second.response;
            self->m_readFailed = !foldersRead || !dashboardsRead;
            self->m_loading = false;
            emit self->changed();
        });
}

void StatListNotifier::navigateTo(std::optional<qint64> folderId)
{
    m_currentFolderId = folderId;
    emit changed();
}

QList<StatFolder> StatListNotifier::currentFolders() const
{
    QList<StatFolder> out;
    for (const StatFolder &folder : m_folders)
        if (folder.parentId == m_currentFolderId)
            out.append(folder);
    return out;
}

QList<StatDashboard> StatListNotifier::currentDashboards() const
{
    QList<StatDashboard> out;
    for (const StatDashboard &dashboard : m_dashboards)
        if (dashboard.folderId == m_currentFolderId)
            out.append(dashboard);
    return out;
}

QList<StatFolder> StatListNotifier::breadcrumb() const
{
    QList<StatFolder> chain;
    std::optional<qint64> id = m_currentFolderId;
    // A loop among folders cannot hold more links than there are folders.
    while (id && chain.size() <= m_folders.size()) {
        const auto it = std::find_if(m_folders.begin(), m_folders.end(), [&](const StatFolder &f) {
            return f.id == *id;
        });
        if (it == m_folders.end())
            break;
        chain.prepend(*it);
        id = it->parentId;
    }
    return chain;
}

std::optional<QString> StatListNotifier::folderPathLabel(std::optional<qint64> folderId) const
{
    if (!folderId)
        return std::nullopt;
    auto find = [this](qint64 id) -> const StatFolder * {
        for (const StatFolder &folder : m_folders)
            if (folder.id == id)
                return &folder;
        return nullptr;
    };
    const StatFolder *folder = find(*folderId);
    if (!folder)
        return std::nullopt;
    if (folder->parentId)
        if (const StatFolder *parent = find(*folder->parentId))
            return parent->name + QStringLiteral(" / ") + folder->name;
    return folder->name;
}

int StatListNotifier::folderItemCount(qint64 folderId) const
{
    QSet<qint64> children;
    for (const StatFolder &folder : m_folders)
        if (folder.parentId == folderId)
            children.insert(folder.id);
    int count = int(children.size());
    for (const StatDashboard &dashboard : m_dashboards)
        if (dashboard.folderId && (*dashboard.folderId == folderId || children.contains(*dashboard.folderId)))
            ++count;
    return count;
}

void StatListNotifier::notify(QWidget *context, const QString &title, bool success) const
{
    if (context)
        DialogHelper::showNotification(context, title, success ? ToastKind::success : ToastKind::error);
}

QFuture<void> StatListNotifier::createFolder(QWidget *context)
{
    StatFolder folder;
    folder.name = kDefaultFolderName;
    folder.parentId = m_currentFolderId;
    QPointer<StatListNotifier> self(this);
    QPointer<QWidget> shown(context);
    return StatDashboardService::createFolder(folder)
        .then(this,
              [self, shown](ZavoResponseDTO<StatFolder> reply) -> QFuture<void> {
                  if (!self || self->m_disposed)
                      return QtFuture::makeReadyFuture();
                  self->m_lastChangeRefused = bool(reply.error);
                  if (reply.error) {
                      self->notify(shown, reply.getErrorMessage(), false);
                      return QtFuture::makeReadyFuture();
                  }
                  // A folder answered without its stored record has no id that a
                  // rename, a move or a deletion could name: the lists show what
                  // the server holds instead.
                  if (!reply.response || reply.response->id <= 0)
                      return self->loadData();
                  QList<StatFolder> next = self->m_folders;
                  next.append(*reply.response);
                  self->m_folders = next;
                  emit self->changed();
                  return QtFuture::makeReadyFuture();
              })
        .unwrap();
}

template<class Reply>
QFuture<void> StatListNotifier::afterBoolReply(QFuture<Reply> reply,
                                               QWidget *context,
                                               const QString &success)
{
    QPointer<StatListNotifier> self(this);
    QPointer<QWidget> shown(context);
    return reply
        .then(this,
              [self, shown, success](Reply answer) -> QFuture<void> {
                  if (!self || self->m_disposed)
                      return QtFuture::makeReadyFuture();
                  self->m_lastChangeRefused = answer.error || !answer.response || !*answer.response;
                  if (self->m_lastChangeRefused) {
                      self->notify(shown, failureTitle(answer), false);
                      return QtFuture::makeReadyFuture();
                  }
                  self->notify(shown, success, true);
                  return self->loadData();
              })
        .unwrap();
}

QFuture<void> StatListNotifier::renameFolder(const StatFolder &folder,
                                             const QString &newName,
                                             QWidget *context)
{
    return afterBoolReply(StatDashboardService::renameFolder(folder.id, newName),
                          context,
                          QStringLiteral("Dossier renommé"));
}

QFuture<void> StatListNotifier::deleteFolder(const StatFolder &folder, QWidget *context)
{
    return afterBoolReply(StatDashboardService::deleteFolder(folder.id),
                          context,
                          QStringLiteral("Dossier supprimé"));
}

QFuture<void> StatListNotifier::deleteDashboard(qint64 dashboardId, QWidget *context)
{
    return afterBoolReply(StatDashboardService::deleteDashboard(dashboardId),
                          context,
                          QStringLiteral("Tableau supprimé"));
}

QFuture<void> StatListNotifier::moveDashboard(const StatDashboard &dashboard,
                                              std::optional<qint64> targetFolderId,
                                              QWidget *context)
{
    QPointer<StatListNotifier> self(this);
    QPointer<QWidget> shown(context);
    return StatDashboardService::getDashboardById(dashboard.id)
        .then(this,
              [self, shown, targetFolderId](ZavoResponseDTO<StatDashboard> fetched) {
                  if (!self || self->m_disposed)
                      return QtFuture::makeReadyFuture();
                  if (fetched.error || !fetched.response) {
                      self->m_lastChangeRefused = true;
                      self->notify(shown, failureTitle(fetched), false);
                      return QtFuture::makeReadyFuture();
                  }
                  StatDashboard moved = *fetched.response;
                  moved.folderId = targetFolderId;
                  return self->afterMoveReply(StatDashboardService::updateDashboard(moved), shown);
              })
        .unwrap();
}

QFuture<void> StatListNotifier::afterMoveReply(QFuture<ZavoResponseDTO<StatDashboard>> reply,
                                               QWidget *context)
{
    QPointer<StatListNotifier> self(this);
    QPointer<QWidget> shown(context);
    return reply
        .then(this,
              [self, shown](ZavoResponseDTO<StatDashboard> updated) {
                  if (!self || self->m_disposed)
                      return QtFuture::makeReadyFuture();
                  self->m_lastChangeRefused = updated.error || !updated.response;
                  if (self->m_lastChangeRefused) {
                      self->notify(shown, failureTitle(updated), false);
                      return QtFuture::makeReadyFuture();
                  }
                  self->notify(shown, QStringLiteral("Tableau déplacé"), true);
                  return self->loadData();
              })
        .unwrap();
}

void StatListNotifier::dispose()
{
    m_disposed = true;
    disconnect(this, &StatListNotifier::changed, nullptr, nullptr);
}

void StatListNotifier::setLists(QList<StatFolder> folders, QList<StatDashboard> dashboards)
{
    m_folders = std::move(folders);
    m_dashboards = std::move(dashboards);
    emit changed();
}

} // namespace zavo

#include "moc_stat_list_notifier.cpp"
