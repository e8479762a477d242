#pragma once

#include "models/value_list/value_item.h"

#include <QFuture>

#include <memory>
#include <optional>
#include <utility>

class QWidget;

namespace zavo {

class ZavoNumberTextInputFormatter;

// "Ajouter ressource": a resource of "MANUFACTURING_RESOURCE" and its amount,
// typed through the page's number formatter (no negatives; an empty amount
// is 0); nothing when dismissed or no resource is chosen.
QFuture<std::optional<std::pair<ValueItem, double>>> chooseProductionResource(
    QWidget *context, std::shared_ptr<const ZavoNumberTextInputFormatter> amounts);

} // namespace zavo
