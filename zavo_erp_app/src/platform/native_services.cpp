/*
 * Keeps what the host handed over for the whole process and gives access to it. Until install() is
 * called the project holds its defaults and the registry is null.
 */
#include "platform/native_services.h"

#include "platform/widget_window_manager.h"

namespace zavo {

namespace {

// Borrowed, not owned: the registry must outlive its use through this pointer.
NativePluginRegistry *g_registry = nullptr;

EngineProject &projectSlot()
{
    static EngineProject project;
    return project;
}

WidgetWindowManager &ownWindowManager()
{
    static WidgetWindowManager manager;
    return manager;
}

} // namespace

void NativeServices::install(const EngineProject &project,
                             NativePluginRegistry *registry,
                             QWidget *window)
{
    projectSlot() = project;
    g_registry = registry;
    ownWindowManager().setWindow(window);
}

WindowManagerPlugin &NativeServices::windowManager()
{
    // A window manager registered by the host takes precedence over the application's own.
    if (g_registry)
        if (auto *manager = g_registry->get<WindowManagerPlugin>())
            return *manager;
    return ownWindowManager();
}

const EngineProject &NativeServices::project()
{
    return projectSlot();
}

NativePluginRegistry *NativeServices::registry()
{
    return g_registry;
}

} // namespace zavo
