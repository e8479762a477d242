#pragma once

// The secrets the server gives a client at a successful sign-in ("device
// cookies"): a client that sends one back with the same login is the device
// that signed in with it before, a standing no other process can read or
// make up (the device identifier a client sends is a user name and a
// world-readable machine id). Only their SHA-256 is kept, with the login
// they were given for; each login keeps those of its latest devices.

#include "clock.h"
#include "database.h"

#include <optional>
#include <string>

namespace zavo::server {

class DeviceCookies
{
public:
    DeviceCookies(Database &database, const Clock &clock);

    // The device a cookie names for this login, as a text that says
    // nothing of the cookie; nothing when the login was not given it.
    std::optional<std::string> deviceOf(const std::string &login, const std::string &cookie);
    // After a right password: the cookie the device signs in with from now
    // on, the one it sent when this login gave it, else a new one.
    std::string confirm(const std::string &login, const std::string &sent);

private:
    void declare();

    Database &db_;
    const Clock &clock_;
};

} // namespace zavo::server
