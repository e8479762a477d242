#include "pages/profile/profile_page.h"

#include "components/route_wrapper/shell_route_wrapper.h"
#include "components/side_bar/side_bar_widget.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "models/side_bar_menus.h"
#include "notifier/side_bar_provider.h"
#include "notifier/user_form_notifiers.h"
#include "pages/profile/profile_general_view.h"
#include "pages/profile/profile_parameters_view.h"
#include "pages/profile/profile_preferences_view.h"
#include "services/app_config.h"
#include "services/user/user_service.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

namespace zavo {

ProfilePage::ProfilePage(AppContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_sideBar(new SideBarProvider(this))
    , m_user(new UserDetailChangeNotifier(std::nullopt, this))
    , m_content(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ProfilePage"));
    setFocusPolicy(Qt::StrongFocus);
    m_sideBar->setSideBar(getProfileGroupedMenus, [this](int index) { handleScreenChanged(index); });
    m_sideBarWidget = new SideBarWidget(*m_sideBar, nullptr, false, this);
    m_sideBarWidget->setObjectName(QStringLiteral("profileSideBar"));

    m_loader = new ZavoLoader(m_content);
    m_loader->setObjectName(QStringLiteral("profileLoader"));
    m_content->addWidget(m_loader);

    // The three views are made at once and stay alive: switching entries keeps
    // what was typed in each.
    m_ready = new QWidget(m_content);
    m_ready->setObjectName(QStringLiteral("profileViews"));
    m_screens = new QStackedWidget(m_ready);
    m_general = new ProfileGeneralView(context, *m_user, m_screens);
    m_preferences = new ProfilePreferencesView(context, m_screens);
    m_parameters = new ProfileParametersView(context, m_screens);
    m_screens->addWidget(m_general);
    m_screens->addWidget(m_preferences);
    m_screens->addWidget(m_parameters);
    auto *padded = new QHBoxLayout(m_ready);
    const int padding = int(Scale::of(this).sf(8));
    padded->setContentsMargins(padding, padding, padding, padding);
    padded->addWidget(m_screens);
    m_content->addWidget(m_ready);
    m_content->setCurrentWidget(m_loader);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_sideBarWidget);
    row->addWidget(m_content, 1);

    QTimer::singleShot(0, this, &ProfilePage::loadUser);
}

int ProfilePage::currentScreen() const
{
    return m_screens->currentIndex();
}

void ProfilePage::handleScreenChanged(int index)
{
    if (index >= 0 && index < m_screens->count())
        m_screens->setCurrentIndex(index);
}

void ProfilePage::loadUser()
{
    setFocus(Qt::OtherFocusReason); // Escape closes the dialog, also while loading
    QPointer<ProfilePage> self(this);
    UserService::getUser(AppConfig::login())
        .then(this, [self](const ZavoResponseDTO<User> &envelope) {
            ApiHelpers::readResponse(envelope, self.data(), true)
                .then(self.data(), [self](std::optional<User> user) {
                    if (!self || !user)
                        return; // the error dialog is shown; the loader stays
                    self->m_user->updateBaseObject(*user);
                    self->m_loading = false;
                    self->m_content->setCurrentWidget(self->m_ready);
                    self->setFocus(Qt::OtherFocusReason);
                });
        });
}

void ProfilePage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        DialogHelper::dismiss(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_profile_page.cpp"
