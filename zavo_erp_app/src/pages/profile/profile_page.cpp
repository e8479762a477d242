#include "pages/profile/profile_page.h"

#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "l10n/tx.h"
#include "models/side_bar_menus.h"
#include "notifier/side_bar_provider.h"
#include "services/app_config.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zavo {

ProfilePage::ProfilePage(QWidget *parent)
    : QWidget(parent)
    , m_sideBar(new SideBarProvider(this))
    , m_screens(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ProfilePage"));
    m_sideBar->setSideBar(getProfileGroupedMenus, [this](int index) { showScreen(index); });
    m_sideBarWidget = new SideBarWidget(*m_sideBar, nullptr, false, this);
    m_sideBarWidget->setObjectName(QStringLiteral("profileSideBar"));

    // General, Preferences and Parameters: the signed-in user's name heads each.
    for (int i = 0; i < 3; ++i) {
        auto *screen = new QWidget(m_screens);
        screen->setObjectName(QStringLiteral("profileScreen%1").arg(i));
        auto *column = new QVBoxLayout(screen);
        auto *title = new QLabel(screen);
        title->setObjectName(QStringLiteral("profileScreenTitle"));
        m_titles << title;
        column->addWidget(title);
        const std::optional<User> &user = AppConfig::user();
        auto *who = new QLabel(user ? user->firstname + QLatin1Char(' ') + user->lastname : QString(), screen);
        column->addWidget(who);
        column->addStretch(1);
        m_screens->addWidget(screen);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sideBarWidget);
    row->addWidget(m_screens, 1);
    retranslate();
}

int ProfilePage::currentScreen() const { return m_screens->currentIndex(); }

void ProfilePage::showScreen(int index)
{
    if (index >= 0 && index < m_screens->count())
        m_screens->setCurrentIndex(index);
}

void ProfilePage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void ProfilePage::retranslate()
{
    const QString titles[] = {tx("General", "Général"), tx("Preferences", "Préférences"),
                              tx("Parameters", "Paramètres")};
    for (int i = 0; i < m_titles.size(); ++i)
        m_titles[i]->setText(titles[i]);
}

} // namespace zavo
