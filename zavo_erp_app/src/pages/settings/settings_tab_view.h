#pragma once

// A row of settings tabs over the view of the selected one. Only the tab on
// screen exists: a switch discards the view left and creates the new one.
// While the page's unsaved-changes flag is up, a switch first asks.
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace zavo {

class PendingEdit;
class SettingProvider;
class SettingsTabStrip;

struct SettingsTab
{
    const char *english;
    const char *french;
    std::function<QWidget *(QWidget *parent)> create;
};

class SettingsTabView : public QWidget
{
    Q_OBJECT
public:
    SettingsTabView(SettingProvider &provider, QList<SettingsTab> tabs, QWidget *parent = nullptr);

    int count() const { return int(m_tabs.size()); }
    int currentIndex() const { return m_current; }
    QWidget *currentView() const { return m_view; }
    QWidget *tabHeader(int index) const { return m_headers.value(index); }
    SettingProvider &provider() const { return m_provider; }

    // The switch every header asks for: nothing for the tab shown, the
    // question while edits are unsaved, then the flag cleared and the tab shown.
    void changeTab(int index);
    // A widget laid over the right end of the tab bar (the history button).
    void setCornerWidget(QWidget *widget);

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Once a save under way has its answer.
    void decideSwitch(int index, const PendingEdit &pending);
    void decideSwitchOnceAnswered(int index, const PendingEdit &pending);
    void showTab(int index);
    void placeCorner();

    SettingProvider &m_provider;
    QList<SettingsTab> m_tabs;
    QList<QWidget *> m_headers;
    SettingsTabStrip *m_strip = nullptr;
    QScrollArea *m_bar = nullptr;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_corner;
    int m_current = -1;
    bool m_asking = false;
};

// The confirmation texts of a switch with unsaved edits.
QString unsavedChangesTitle();
QString unsavedChangesMessage();

} // namespace zavo
