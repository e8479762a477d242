#pragma once

// The dialog that holds one module's settings view, chosen by module code.
#include <QFuture>
#include <QString>

class QWidget;

namespace zavo {

class AppContext;

// The settings view of a module code; none for a code without one.
QWidget *moduleSettingsView(AppContext &context, const QString &code);

// Opens the settings dialog of the module over `anchor`; completes once it
// has closed, however it closed.
QFuture<void> openModuleSettingsDialog(AppContext &context, QWidget *anchor, const QString &code);

} // namespace zavo
