#pragma once

#include <functional>

class QWidget;

namespace zavo {

class ReadFailurePanel;

// The warning a language choice shows while the sign-in could not read the
// languages. Its "Réessayer" reads them again; once read, the panel goes and
// `read` is called, told whether the keys were on "Réessayer".
ReadFailurePanel *translationLanguagesUnreadPanel(QWidget *parent,
                                                  std::function<void(bool keys)> read);

} // namespace zavo
