#pragma once

namespace zavo {

// Keeps the device cookies of the sign-ins (services/login/device_cookies.h)
// in the user's preferences, enciphered as the local configuration is, so
// that they outlive the process and no other account of the machine reads them.
void keepDeviceCookiesInPreferences();

} // namespace zavo
