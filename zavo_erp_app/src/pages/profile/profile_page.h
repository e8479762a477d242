#pragma once

// The signed-in user's profile, shown in the top bar's "User profile" dialog:
// a side bar of its own (never hidden, with its own provider, not the
// app-wide one) beside the views General, Preferences and Parameters.
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace zavo {

class SideBarProvider;
class SideBarWidget;

class ProfilePage : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilePage(QWidget *parent = nullptr);

    SideBarProvider &sideBar() const { return *m_sideBar; }
    SideBarWidget *sideBarWidget() const { return m_sideBarWidget; }
    int currentScreen() const;
    QStackedWidget *screens() const { return m_screens; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showScreen(int index);
    void retranslate();

    SideBarProvider *m_sideBar;
    SideBarWidget *m_sideBarWidget = nullptr;
    QStackedWidget *m_screens;
    QList<QLabel *> m_titles;
};

} // namespace zavo
