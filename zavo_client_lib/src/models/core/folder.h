#pragma once

#include <QString>

namespace zavo {

// A company data set reachable on one server, as kept in the local
// configuration's folder list.
struct Folder
{
    QString api;       // base URL of the folder's server
    bool isUp = false; // whether the last health probe succeeded
    QString zavoId;    // identifier of the folder on the server
    QString name;

    bool operator==(const Folder &) const = default;
};

QString toString(const Folder &value);

} // namespace zavo
