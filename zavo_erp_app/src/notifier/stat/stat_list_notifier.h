#pragma once

#include "models/statistic/stat_dashboard.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;

namespace zavo {

// A starting point for a new dashboard on the statistics home.
struct StatDashboardTemplate
{
    QString name;
    QString icon; // name of the kit icon
    QList<StatWidget> widgets;
};

// The four templates, in the order of their tiles.
const QList<StatDashboardTemplate> &statDashboardTemplates();

// The state behind the dashboards home: every folder, the dashboards of the
// folder shown, and the operations on them. Replies that arrive after
// dispose(), or to a load since followed by another, change nothing and show
// nothing.
class StatListNotifier : public QObject
{
    Q_OBJECT

public:
    explicit StatListNotifier(QObject *parent = nullptr);

    const QList<StatFolder> &folders() const { return m_folders; }
    const QList<StatDashboard> &dashboards() const { return m_dashboards; }
    std::optional<qint64> currentFolderId() const { return m_currentFolderId; }
    bool isLoading() const { return m_loading; }
    // The last read of the folders or of the dashboards failed.
    bool readFailed() const { return m_readFailed; }
    bool isDisposed() const { return m_disposed; }
    // The last change of the folders or dashboards (a creation, a rename, a
    // deletion, a move) was refused, or answered other than with its result.
    bool lastChangeRefused() const { return m_lastChangeRefused; }

    QFuture<void> loadData();
    // Sets the folder shown (none: the root) without reloading.
    void navigateTo(std::optional<qint64> folderId);

    QList<StatFolder> currentFolders() const;
    QList<StatDashboard> currentDashboards() const;
    // From the top-level folder down to the current one; empty at the root.
    QList<StatFolder> breadcrumb() const;
    bool canCreateSubFolder() const { return breadcrumb().size() < 2; }
    // "Parent / Folder", or the folder's name alone; none for the root or an unknown id.
    std::optional<QString> folderPathLabel(std::optional<qint64> folderId) const;
    // Direct sub-folders plus the loaded dashboards filed in the folder or in them.
    int folderItemCount(qint64 folderId) const;

    QFuture<void> createFolder(QWidget *context);
    QFuture<void> renameFolder(const StatFolder &folder, const QString &newName, QWidget *context);
    QFuture<void> deleteFolder(const StatFolder &folder, QWidget *context);
    QFuture<void> deleteDashboard(qint64 dashboardId, QWidget *context);
    QFuture<void> moveDashboard(const StatDashboard &dashboard,
                                std::optional<qint64> targetFolderId,
                                QWidget *context);

    void dispose();

    // For tests: the lists as loaded.
    void setLists(QList<StatFolder> folders, QList<StatDashboard> dashboards);

signals:
    void changed();

private:
    template<class Reply>
    QFuture<void> afterBoolReply(QFuture<Reply> reply, QWidget *context, const QString &success);
    QFuture<void> afterMoveReply(QFuture<ZavoResponseDTO<StatDashboard>> reply, QWidget *context);
    void notify(QWidget *context, const QString &title, bool success) const;

    QList<StatFolder> m_folders;
    QList<StatDashboard> m_dashboards;
    std::optional<qint64> m_currentFolderId;
    quint64 m_loadCount = 0;
    bool m_loading = false;
    bool m_readFailed = false;
    bool m_disposed = false;
    bool m_lastChangeRefused = false;
};

} // namespace zavo
