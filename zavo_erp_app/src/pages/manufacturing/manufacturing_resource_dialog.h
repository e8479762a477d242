#pragma once

#include "models/value_list/value_item.h"

#include <QFuture>

#include <optional>
#include <utility>

class QWidget;

namespace zavo {

// "Ajouter ressource": a resource of "MANUFACTURING_RESOURCE" and its amount
// (an empty amount is 0); nothing when dismissed or no resource is chosen.
QFuture<std::optional<std::pair<ValueItem, double>>> chooseProductionResource(QWidget *context);

} // namespace zavo
