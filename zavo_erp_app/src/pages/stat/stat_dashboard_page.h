#pragma once

#include "models/statistic/stat_dashboard.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace zavo {

class StatDashboardGrid;
class StatDashboardNotifier;
class TravellingWrites;
class ZavoChip;
class ZavoElevatedButton;
class ZavoTextForm;

// One user-built dashboard: its name, period and widgets on the grid, view
// and edit modes, saving and the spreadsheet and PDF exports. Everything it
// shows is held by its StatDashboardNotifier; fixed texts are French.
class StatDashboardPage : public QWidget
{
    Q_OBJECT

public:
    StatDashboardPage(std::optional<StatDashboard> dashboard,
                      std::optional<qint64> folderId,
                      std::optional<QString> initialName,
                      QList<StatWidget> initialWidgets,
                      QWidget *parent = nullptr);
    ~StatDashboardPage() override;

    // Opens the widget builder for a new widget (none) or for one to edit.
    using WidgetBuilder = std::function<void(StatDashboardPage *page, std::optional<StatWidget> existing)>;
    static void setWidgetBuilder(WidgetBuilder builder);

    StatDashboardNotifier *notifier() const { return m_n; }
    StatDashboardGrid *grid() const { return m_grid; }
    QToolButton *backButton() const { return m_back; }
    QLabel *nameLabel() const { return m_nameLabel; }
    ZavoTextForm *nameField() const { return m_nameField; }
    ZavoChip *widgetBadge() const { return m_badge; }
    QComboBox *periodSelector() const { return m_period; }
    QPushButton *customDateButton(bool isStart) const { return isStart ? m_startDate : m_endDate; }
    QToolButton *resetPeriodButton() const { return m_resetPeriod; }
    QToolButton *refreshButton() const { return m_refresh; }
    QToolButton *exportButton() const { return m_export; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *editButton() const { return m_edit; }
    QWidget *editToolbar() const { return m_toolbar; }
    QScrollArea *gridScroll() const { return m_scroll; }
    ZavoElevatedButton *addWidgetButton() const { return m_add; }
    QLabel *emptyStateText() const { return m_emptyText; }
    bool showsEmptyState() const;

    // What the back button does: leaves, asking first when edits would be lost.
    void goBack();
    // True at once unless edits would be lost; otherwise the answer to the
    // question. The top bar's back arrow, the side bar and signing out ask it too.
    QFuture<bool> confirmLeave();
    void openExportMenu();
    void showWidgetBuilder();
    void showWidgetEditor(const StatWidget &widget);

    static QString widgetCountText(int count);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildNameArea(QWidget *parent);
    QWidget *buildPeriodSelector(QWidget *parent);
    QWidget *buildEditToolbar();
    QWidget *buildEmptyState();
    void startRenaming();
    void refresh();
    void refreshPeriod();
    void refreshModeButtons();
    void pickCustomDate(bool isStart);
    void save();
    QFuture<bool> askBeforeDropping();
    void leave();

    StatDashboardNotifier *m_n = nullptr;
    TravellingWrites *m_writes = nullptr; // the save under way
    QToolButton *m_back = nullptr;
    QStackedWidget *m_nameStack = nullptr;
    QLabel *m_nameLabel = nullptr;
    ZavoTextForm *m_nameField = nullptr;
    ZavoChip *m_badge = nullptr;
    QComboBox *m_period = nullptr;
    QWidget *m_customBounds = nullptr;
    QPushButton *m_startDate = nullptr;
    QPushButton *m_endDate = nullptr;
    QToolButton *m_resetPeriod = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_export = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_edit = nullptr;
    QWidget *m_toolbar = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    QStackedWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    StatDashboardGrid *m_grid = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyText = nullptr;
    std::pair<int, int> m_periodIcons{-1, -1};
    bool m_wasEditing = false;
    bool m_leaving = false;
};

} // namespace zavo
