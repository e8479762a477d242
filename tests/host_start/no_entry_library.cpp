// A library that loads but exports no entry function under the host's name.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int zavo_app_unrelated_function()
{
    return 0;
}
