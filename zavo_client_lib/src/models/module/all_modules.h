#pragma once

#include <QString>

#include <optional>

namespace zavo {

// The B2B order-portal module.
struct B2bModule
{
    bool enabled = false;

    bool operator==(const B2bModule &) const = default;
};

// The installed optional modules; an absent member is a module not installed.
struct AllModules
{
    std::optional<B2bModule> b2b;

    bool operator==(const AllModules &) const = default;
};

QString toString(const B2bModule &value);
QString toString(const AllModules &value);

} // namespace zavo
