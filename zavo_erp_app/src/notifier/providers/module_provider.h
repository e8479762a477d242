#pragma once

// Which optional modules the signed-in folder has installed, for every screen
// that shows a part only with a module. Screens read it when they build or
// load such a part; sign-in, the marketplace and the settings views write it.
#include "models/module/all_modules.h"

#include <QObject>
#include <QString>

#include <optional>

namespace zavo {

class ModuleProvider : public QObject
{
    Q_OBJECT
public:
    // Every module reads as not installed until the first successful load;
    // sign-out and a change of folder keep the last value.
    explicit ModuleProvider(QObject *parent = nullptr);

    const AllModules &modules() const { return m_modules; }
    bool isActive(ModuleCode code) const { return m_modules.isActive(code); }
    // Whether the last read of every module failed, so that what is held may
    // not be what the folder has installed; the next whole catalogue clears it.
    bool isUnread() const { return m_unread; }
    void markUnread();

    // The settings screens read, each only while its module is active.
    // Alcohol: whether an arrival's base-tariff update includes the duties.
    bool alcoholBaseTariffTaxIncluded() const;
    // Supply input: the margin proposed in supply-driven sales entry.
    std::optional<double> supplyInputBaseMargin() const;
    // Supply input: the provisioning application's address, when set.
    std::optional<QString> supplyInputAppUrl() const;

    // Each write replaces the whole value and notifies at once. The fish,
    // customs and meat modules change only with the whole catalogue.
    void applyAllModules(const AllModules &modules);
    void setAlcoholModule(const AlcoholModule &module);
    void setB2bModule(const B2bModule &module);
    void setQuadraModule(const QuadraModule &module);
    void setSupplyInputModule(const SupplyInputModule &module);

signals:
    void changed();

private:
    void replace(AllModules modules);

    AllModules m_modules;
    bool m_unread = false;
};

} // namespace zavo
