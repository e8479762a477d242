#pragma once

// A small collection declared the way data-layer domains are, used to drive
// the generic operations.

#include "domain.h"

namespace zavo::server::testing {

inline Domain fruitDomain()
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
    return Domain{"fruit",
                  {fruit},
                  {searchRoute("/Fruit/Search", "Fruit"),
                   getByIdRoute("/Fruit/GetById", "Fruit"),
                   getAllRoute("/Fruit/GetAll", "Fruit"),
                   createRoute("/Fruit/New", "Fruit"),
                   updateRoute("/Fruit/Update", "Fruit"),
                   deleteRoute("/Fruit/Delete", "Fruit")}};
}

} // namespace zavo::server::testing
