#pragma once

// The native plug-ins the host registered, as the application reaches them.
// Without a host (tests, the gallery) the window manager acts directly on the
// application's window and the other plug-ins are absent (null).
#include "platform/host_interface.h"

class QWidget;

namespace zavo {

class NativeServices
{
public:
    NativeServices() = delete;

    // The host's registry (may be null) and the window the application lives in.
    static void install(const EngineProject &project,
                        NativePluginRegistry *registry,
                        QWidget *window);

    // What the host said of the application (empty without a host).
    static const EngineProject &project();

    static WindowManagerPlugin &windowManager();
    static NativePluginRegistry *registry();
    template<class T>
    static T *plugin()
    {
        return registry() ? registry()->get<T>() : nullptr;
    }
};

} // namespace zavo
