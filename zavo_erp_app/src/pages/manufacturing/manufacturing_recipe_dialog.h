#pragma once

#include "models/value_list/value_item.h"

#include <QFuture>

#include <optional>

class QWidget;

namespace zavo {

// "Nouvelle transformation": the recipe a new order starts from, chosen on
// "MANUFACTURING_BOM"; "Sans recette" answers an item of identifier 0, the
// close button or a click beside it nothing.
QFuture<std::optional<ValueItem>> chooseProductionRecipe(QWidget *context);

} // namespace zavo
