// An application library whose entry function makes no view: the host must
// refuse to start rather than show an empty window.
#include "platform/host_interface.h"

#include <QWidget>

extern "C" Q_DECL_EXPORT QWidget *zavo_app_create_view(const zavo::EngineProject *,
                                                       zavo::NativePluginRegistry *, QWidget *)
{
    return nullptr;
}
