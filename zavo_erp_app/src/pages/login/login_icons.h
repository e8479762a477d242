#pragma once

// The few line icons of the sign-in screens the kit does not draw.
#include <QColor>
#include <QIcon>

namespace zavo {

enum class LoginIcon { refresh, eye, eyeOff, gear };

QIcon loginIcon(LoginIcon icon, const QColor &colour, int size = 24);

} // namespace zavo
