#pragma once

#include <QUrl>

#include <memory>

namespace zavo::authentication {

// The system's web browser: identity providers refuse sign-in from browser
// views embedded in an application, so the sign-in page opens there.
class SystemBrowser
{
public:
    virtual ~SystemBrowser() = default;
    // Opens the address; false when no browser took it.
    virtual bool open(const QUrl &address) = 0;

    // The browser in force: the desktop's, or one a test put in its place.
    static std::shared_ptr<SystemBrowser> current();
    // Replaces it; none restores the desktop's.
    static void replace(std::shared_ptr<SystemBrowser> browser);
};

// The desktop's URL handler (QDesktopServices).
class DesktopBrowser : public SystemBrowser
{
public:
    bool open(const QUrl &address) override;
};

} // namespace zavo::authentication
