#pragma once

#include "models/statistic/stat_dashboard.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <any>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace zavo {

class StatCardGrid;
class StatListCard;
class StatListNotifier;
class TravellingWrites;
class ZavoElevatedButton;
class ZavoLoader;

// The home of the user-built dashboards: templates, the folder breadcrumb,
// and the folders and dashboards of the current folder as cards.
class StatListPage : public QWidget
{
    Q_OBJECT

public:
    explicit StatListPage(QWidget *parent = nullptr);
    ~StatListPage() override;

    StatListNotifier *notifier() const { return m_n; }
    QList<StatListCard *> cards() const;
    QList<StatListCard *> breadcrumbChips() const { return m_chips; }
    QList<StatListCard *> templateTiles() const { return m_templates; }
    ZavoElevatedButton *newFolderButton() const { return m_newFolder; }
    StatCardGrid *grid() const { return m_grid; }
    bool showsEmptyState() const;

    // What the card menus and dialogs start; the menus call them.
    void askRenameFolder(const StatFolder &folder);
    void askDeleteFolder(const StatFolder &folder);
    void askDeleteDashboard(const StatDashboard &dashboard);

private:
    QWidget *buildHeader();
    QWidget *buildTemplates();
    QWidget *buildBreadcrumbRow();
    void rebuild();
    void applyNewFolderLook();
    void rebuildBreadcrumb();
    void rebuildGrid();
    StatListCard *folderCard(const StatFolder &folder);
    StatListCard *dashboardCard(const StatDashboard &dashboard);
    void openFolder(std::optional<qint64> folderId);
    void openDashboardPage(std::any extra);
    void moveDroppedDashboard(qint64 dashboardId, qint64 folderId);
    // A change of the folders or dashboards sent: the ways out wait for its answer.
    void holdChange(QFuture<void> answered);
    QFuture<bool> confirmLeave();

    StatListNotifier *m_n = nullptr;
    TravellingWrites *m_writes = nullptr;
    QWidget *m_chipRow = nullptr;
    QList<StatListCard *> m_chips;
    QList<StatListCard *> m_templates;
    ZavoElevatedButton *m_newFolder = nullptr;
    QStackedWidget *m_content = nullptr;
    ZavoLoader *m_loader = nullptr;
    StatCardGrid *m_grid = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_unread = nullptr;
    // The dashboard opened from its card: back on the list, the card made
    // anew for it has the keys again.
    std::optional<qint64> m_opened;
};

} // namespace zavo
