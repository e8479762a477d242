#pragma once

// The start of the application: the entry function the host calls once it has
// loaded the library, and the three reactions the request frame starts when a
// session expires or an error is to be shown.
#include "models/zavo_dto/zavo_error.h"
#include "platform/host_interface.h"

#include <QFuture>
#include <QString>

class QWidget;

namespace zavo::app {

// The start-up sequence; returns the root view for `window` (null when the
// view cannot be made). Without `plugins` the window is managed directly.
QWidget *startApplication(const EngineProject &project,
                          NativePluginRegistry *plugins,
                          QWidget *window);

// One expiry at a time: the dialog "Token expired, returning to the login
// page.", then the sign-out (not awaited), one step back, and "/login".
// Calls arriving while one is handled are dropped.
QFuture<void> onSessionExpired(QWidget *context);
// Whether an expiry is being handled now.
bool sessionExpiryInProgress();

void onErrorDialog(QWidget *context, const ZavoError &error, const ZavoError &cause);
void onErrorNotification(QWidget *context, const ZavoError &error, const ZavoError &cause);

// Whether windows of that platform get a title bar from the system (a window
// manager, the desktop's compositor); the main window is then made frameless.
bool platformDrawsTitleBars(const QString &platformName);

// Accented letters to their plain letters ("Hélène" -> "Helene").
QString removeDiacritics(const QString &text);

} // namespace zavo::app
