#pragma once

// The folder's administration: ten tabs of settings views sharing one
// unsaved-changes flag, which a tab switch and leaving the page consult.
#include "helpers/leave_guard.h"

#include <QFuture>
#include <QWidget>

namespace zavo {

class SettingProvider;
class SettingsTabView;

class GeneralSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralSettingsPage(QWidget *parent = nullptr);

    SettingProvider &provider() const { return *m_provider; }
    SettingsTabView *tabs() const { return m_tabs; }
    // True at once without unsaved edits; otherwise the answer to the
    // question a tab switch asks. Ways out taken meanwhile share that answer.
    QFuture<bool> confirmLeave();

private:
    void judgeLeave();

    SettingProvider *m_provider = nullptr;
    SharedLeaveAnswer m_leave;
    SettingsTabView *m_tabs = nullptr;
};

// The "Général" tab: its one sub-tab "Entreprise", which never switches.
class GeneralSettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralSettingsView(SettingProvider &provider, QWidget *parent = nullptr);

    SettingsTabView *tabs() const { return m_tabs; }

private:
    SettingsTabView *m_tabs = nullptr;
};

} // namespace zavo
