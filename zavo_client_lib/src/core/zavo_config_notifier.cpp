/*
 * Creates the single notifier on first use and keeps it until exit.
 */
#include "core/zavo_config_notifier.h"

namespace zavo {

ZavoConfigNotifier &ZavoConfigNotifier::instance()
{
    static ZavoConfigNotifier notifier;
    return notifier;
}

} // namespace zavo

#include "moc_zavo_config_notifier.cpp"
