#include "services/session_memory.h"

#include "core/zavo_config_notifier.h"
#include "styles/cached_text.h"

#include <QApplication>
#include <QObject>
#include <QPixmapCache>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zavo {
namespace {

// Qt's style-sheet style keeps the rules it worked out for each widget it
// draws, and drops them when the widget goes; but for a widget it leaves
// unstyled (a combo box's popup, a list's viewport) the entry outlives the
// widget, about 35 bytes for each combo box a page ever showed. Setting the
// sheet again works every rule out anew and forgets them all; after a
// sign-out only the sign-in window is left to restyle.
void forgetStyleSheetRules()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (app && !app->styleSheet().isEmpty())
        app->setStyleSheet(app->styleSheet());
}

} // namespace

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
    forgetStyleSheetRules();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace zavo
