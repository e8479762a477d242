/*
 * Sets a breadcrumb above the navigator it is given and refreshes it when the router's location,
 * the title override or the language changes.
 */
#include "router/shell_page.h"

#include "router/router.h"
#include "widgets/route_breadcrumb.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zavo {

ShellPage::ShellPage(Router &router, QWidget *navigator, QWidget *parent)
    : QWidget(parent)
    , m_router(router)
    , m_breadcrumb(new RouteBreadcrumbWidget(this))
{
    setObjectName(QStringLiteral("ShellPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 0);
    layout->setSpacing(8);
    layout->addWidget(m_breadcrumb);
    // The layout reparents the navigator into this page, and stretch 1 gives it the remaining
    // height.
    layout->addWidget(navigator, 1);
    connect(&router, &Router::locationChanged, this, &ShellPage::refreshBreadcrumb);
    // While the router is still building a shell, the new location is not set yet; the
    // locationChanged that follows brings it.
    refreshBreadcrumb();
}

// The override lasts across navigations until the next call; nullopt removes it.
void ShellPage::setTitleOverride(std::optional<QString> title)
{
    m_titleOverride = std::move(title);
    refreshBreadcrumb();
}

void ShellPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        refreshBreadcrumb();
    QWidget::changeEvent(event);
}

void ShellPage::refreshBreadcrumb()
{
    m_breadcrumb->setModel(currentRouterParam(m_router.location(), m_titleOverride));
}

} // namespace zavo
