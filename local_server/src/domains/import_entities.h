#pragma once

// What the spreadsheet imports and exports know of each master-data entity:
// its sheet, its columns and how a row's creation body is stored.
#include "auto_code.h"
#include "domain.h"

#include <functional>
#include <string>
#include <vector>

namespace zavo::server::imports {

struct Column
{
    enum class Kind {
        Text,
        Number,
        Boolean,
        Code, // a code naming a record of `lookup`, sent as its id
    };

    std::string header; // as the template's first row writes it
    std::string field;  // key of the creation body
    Kind kind = Kind::Text;
    // For codes: "Unit", "Product", "Tariff" or "ValueItem:<list>".
    std::string lookup = {};
    // An unknown code of a value list becomes a new item of that list.
    bool createsItem = false;
};

struct Entity
{
    std::string path;       // "Products", as the routes name it
    std::string sheet;      // "Articles"
    std::string fileStem;   // of the exported files
    std::string collection; // what the export lists
    std::string codeField;  // the column that names a row in error reports
    std::vector<Column> columns;
    // Stores one row's body with the entity's creation rules; true when it
    // changed an existing record rather than creating one.
    std::function<bool(RequestContext &, const json &body)> store;
    // The numbering of records created without a code; none for tariff lines.
    const CodeNumbering *numbering = nullptr;
};

const std::vector<Entity> &entities();
const Entity *entityByPath(const std::string &path);

} // namespace zavo::server::imports
