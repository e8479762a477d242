#pragma once

#include "models/module/all_modules.h"

#include <QObject>

namespace zavo {

// The optional modules installed on the folder; none until the sign-in or the
// marketplace records them.
class ModuleProvider : public QObject
{
    Q_OBJECT
public:
    explicit ModuleProvider(QObject *parent = nullptr)
        : QObject(parent)
    {}

    const AllModules &modules() const { return m_modules; }
    void setModules(const AllModules &modules)
    {
        m_modules = modules;
        emit changed();
    }
    // The record the folder answered after sign-in replaces the held one.
    void applyAllModules(const AllModules &modules) { setModules(modules); }

signals:
    void changed();

private:
    AllModules m_modules;
};

} // namespace zavo
