#include "services/session_memory.h"

#include "core/zavo_config_notifier.h"
#include "styles/cached_text.h"

#include <QObject>
#include <QPixmapCache>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zavo {

void SessionMemory::releaseAtSignOut(QObject *context)
{
    QObject::connect(&ZavoConfigNotifier::instance(),
                     &ZavoConfigNotifier::sessionEnded,
                     context,
                     [context] {
                         // Once the pages the sign-out closed are deleted.
                         QTimer::singleShot(0, context, &SessionMemory::release);
                     });
}

void SessionMemory::release()
{
    QPixmapCache::clear();
    clearCachedTexts();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace zavo
