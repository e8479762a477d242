/*
 * Holds the folder's module record and answers settings questions only for active modules. Every
 * write ends in replace, which stores the full record and then signals; the single-module setters
 * copy the current record first so the other modules are kept. Only a whole catalogue clears the
 * unread mark.
 */
#include "notifier/providers/module_provider.h"

namespace zavo {

ModuleProvider::ModuleProvider(QObject *parent)
    : QObject(parent)
{}

bool ModuleProvider::alcoholBaseTariffTaxIncluded() const
{
    // The activity test must come first: the record is dereferenced right after it, and an
    // inactive module reads as false.
    return isModuleActive(m_modules.alcohol) && m_modules.alcohol->parameters.baseTariffTaxIncluded;
}

std::optional<double> ModuleProvider::supplyInputBaseMargin() const
{
    if (!isModuleActive(m_modules.supplyInput))
        return std::nullopt;
    return m_modules.supplyInput->parameters.baseMargin;
}

std::optional<QString> ModuleProvider::supplyInputAppUrl() const
{
    if (!isModuleActive(m_modules.supplyInput))
        return std::nullopt;
    const std::optional<QString> &url = m_modules.supplyInput->parameters.appUrl;
    // A blank address counts as not set; any other is returned as stored, without trimming.
    if (!url || url->trimmed().isEmpty())
        return std::nullopt;
    return url;
}

void ModuleProvider::applyAllModules(const AllModules &modules)
{
    m_unread = false;
    replace(modules);
}

void ModuleProvider::markUnread()
{
    // The held modules are left in place, so screens keep working from the last known record.
    m_unread = true;
    emit changed();
}

void ModuleProvider::setAlcoholModule(const AlcoholModule &module)
{
    AllModules modules = m_modules;
    modules.alcohol = module;
    replace(std::move(modules));
}

void ModuleProvider::setB2bModule(const B2bModule &module)
{
    AllModules modules = m_modules;
    modules.b2b = module;
    replace(std::move(modules));
}

void ModuleProvider::setQuadraModule(const QuadraModule &module)
{
    AllModules modules = m_modules;
    modules.quadra = module;
    replace(std::move(modules));
}

void ModuleProvider::setSupplyInputModule(const SupplyInputModule &module)
{
    AllModules modules = m_modules;
    modules.supplyInput = module;
    replace(std::move(modules));
}

void ModuleProvider::replace(AllModules modules)
{
    m_modules = std::move(modules);
    emit changed();
}

} // namespace zavo

#include "moc_module_provider.cpp"
