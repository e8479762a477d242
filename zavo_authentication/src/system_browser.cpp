/*
 * One browser is shared by the whole process, created as the desktop's on first use. Callers of
 * current() share its ownership, so a later replace() does not destroy one still in use.
 */
#include "system_browser.h"

#include <QDesktopServices>

namespace zavo::authentication {

namespace {
std::shared_ptr<SystemBrowser> &browserInForce()
{
    static std::shared_ptr<SystemBrowser> browser = std::make_shared<DesktopBrowser>();
    return browser;
}
} // namespace

bool DesktopBrowser::open(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

std::shared_ptr<SystemBrowser> SystemBrowser::current()
{
    return browserInForce();
}

void SystemBrowser::replace(std::shared_ptr<SystemBrowser> browser)
{
    browserInForce() = browser ? std::move(browser) : std::make_shared<DesktopBrowser>();
}

} // namespace zavo::authentication
