/*
 * Keeps list positions in a hash by key and emits changed() when they are saved or removed. The
 * constructor ties clear() to the end of the session and to a folder change, so positions from one
 * folder are not handed out in the next.
 */
#include "notifier/providers/zavo_data_list_state_provider.h"

#include "core/zavo_config_notifier.h"

namespace zavo {

QString toString(const ListState &state)
{
    // Concatenated, not arg()-chained: a query may itself hold "%3".
    return QStringLiteral("ListState(page: ") + QString::number(state.page)
           + QStringLiteral(", query: \"") + state.query + QStringLiteral("\", filters: ")
           + QString::number(state.filters.size()) + QLatin1Char(')');
}

ZavoDataListStateProvider::ZavoDataListStateProvider(QObject *parent)
    : QObject(parent)
{
    auto &config = ZavoConfigNotifier::instance();
    connect(&config, &ZavoConfigNotifier::sessionEnded, this, &ZavoDataListStateProvider::clear);
    connect(&config, &ZavoConfigNotifier::folderChanged, this, &ZavoDataListStateProvider::clear);
}

std::optional<ListState> ZavoDataListStateProvider::getState(const QString &key) const
{
    const auto found = m_states.constFind(key);
    if (found == m_states.cend())
        return std::nullopt;
    return *found;
}

void ZavoDataListStateProvider::saveState(const QString &key, const ListState &state)
{
    // A position already held under the same key is replaced.
    m_states.insert(key, state);
    emit changed();
}

void ZavoDataListStateProvider::clearState(const QString &key)
{
    m_states.remove(key);
    emit changed();
}

void ZavoDataListStateProvider::clear()
{
    // With nothing stored no signal goes out, whereas clearState() emits even for an unknown key.
    if (m_states.isEmpty())
        return;
    m_states.clear();
    emit changed();
}

} // namespace zavo

#include "moc_zavo_data_list_state_provider.cpp"
