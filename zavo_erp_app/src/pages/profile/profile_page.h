#pragma once

// The signed-in user's profile, shown in the top bar's "User profile" dialog:
// a side bar of its own (never hidden, with its own provider, not the
// app-wide one) beside the views General, Preferences and Parameters. The
// user's record is read once when the page opens; the loader shows until then.
#include <QWidget>

class QStackedWidget;

namespace zavo {

class AppContext;
class ProfileGeneralView;
class ProfileParametersView;
class ProfilePreferencesView;
class SideBarProvider;
class SideBarWidget;
class UserDetailChangeNotifier;
class ZavoLoader;

class ProfilePage : public QWidget
{
    Q_OBJECT
public:
    explicit ProfilePage(AppContext &context, QWidget *parent = nullptr);

    SideBarProvider &sideBar() const { return *m_sideBar; }
    SideBarWidget *sideBarWidget() const { return m_sideBarWidget; }
    UserDetailChangeNotifier &userNotifier() const { return *m_user; }
    int currentScreen() const;
    bool isLoading() const { return m_loading; }
    QStackedWidget *screens() const { return m_screens; }
    ZavoLoader *loader() const { return m_loader; }
    ProfileGeneralView *generalView() const { return m_general; }
    ProfilePreferencesView *preferencesView() const { return m_preferences; }
    ProfileParametersView *parametersView() const { return m_parameters; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void handleScreenChanged(int index);
    void loadUser();

    AppContext &m_context;
    SideBarProvider *m_sideBar;
    UserDetailChangeNotifier *m_user;
    SideBarWidget *m_sideBarWidget = nullptr;
    QStackedWidget *m_content = nullptr; // the loader, then the views
    ZavoLoader *m_loader = nullptr;
    QWidget *m_ready = nullptr;
    QStackedWidget *m_screens = nullptr;
    ProfileGeneralView *m_general = nullptr;
    ProfilePreferencesView *m_preferences = nullptr;
    ProfileParametersView *m_parameters = nullptr;
    bool m_loading = true;
};

} // namespace zavo
