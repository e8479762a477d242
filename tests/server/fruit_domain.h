#pragma once

// A small collection declared the way data-layer domains are, used to drive
// the generic operations.

#include "domain.h"

namespace zavo::server::testing {

// How the collection keeps its fields besides the JSON documents; every
// storage answers every search alike.
enum class FruitStorage {
    Documents, // bodies only
    Columns,   // code, name and origin in a side table too
    TextIndex, // code, name and origin in a trigram text index too
    Both,
};

inline Domain fruitDomain(FruitStorage storage = FruitStorage::Documents)
{
    CollectionSchema fruit;
    fruit.name = "Fruit";
    fruit.fields = {"id",
                    "createDate",
                    "createUser",
                    "code",
                    "name",
                    "origin",
                    "price",
                    "stock",
                    "active",
                    "lots",
                    "secret"};
    fruit.textFields = {"code", "name"};
    fruit.subLists = {SubList{"lots", "lotId", "id"}};
    fruit.hiddenFields = {"secret"};
    fruit.filters = {
        {"priceFrom", FilterRule::Kind::From, {"price"}, std::nullopt},
        {"priceTo", FilterRule::Kind::To, {"price"}, std::nullopt},
        {"originLike", FilterRule::Kind::Contains, {"origin"}, std::nullopt},
        {"stock", FilterRule::Kind::Equals, {}, json(-1)},
    };
    if (storage == FruitStorage::Columns || storage == FruitStorage::Both)
        fruit.indexedFields = {"code", "name", "origin"};
    if (storage == FruitStorage::TextIndex || storage == FruitStorage::Both)
        fruit.textIndexed = {"code", "name", "origin"};
    return Domain{"fruit",
                  {fruit},
                  {forEverySession(searchRoute("/Fruit/Search", "Fruit")),
                   forEverySession(getByIdRoute("/Fruit/GetById", "Fruit")),
                   forEverySession(getAllRoute("/Fruit/GetAll", "Fruit")),
                   forEverySession(createRoute("/Fruit/New", "Fruit")),
                   forEverySession(updateRoute("/Fruit/Update", "Fruit")),
                   forEverySession(deleteRoute("/Fruit/Delete", "Fruit"))}};
}

} // namespace zavo::server::testing
