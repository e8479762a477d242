#pragma once
// The order in which Enter walks the supply-input editor's fields, rebuilt
// from the editor's state at every step. The code and the discount are not
// in the chain; quantity and sourcing fields outside it continue from the
// chain position of their group.
#include <QString>
#include <QStringList>

#include <optional>

namespace zavo {

struct SupplyInputChainState
{
    // A line is being entered (a product is chosen).
    bool hasLine = false;
    bool isQuote = false;
    bool batchManagement = false;
    // Base of the line's sell unit ("W", "B", "U", "V" or "").
    QString sellUnitBase;
    bool purchaseMode = true;
    bool lotLocked = false;
};

namespace supply_input_chain {

// "lot" for a batch-managed product off quotes, else "supplierCode".
QString sourcingField(const SupplyInputChainState &state);
// "weight", "box" or "unit" by the sell unit base; none otherwise.
std::optional<QString> quantityField(const SupplyInputChainState &state);
QStringList chain(const SupplyInputChainState &state);
QString anchor(const SupplyInputChainState &state, const QString &key);

// The key focus goes to; none when it stays. `atStart` is set when the key
// is the first of the chain (the editor then asks whether to drop the entry).
std::optional<QString> next(const SupplyInputChainState &state, const QString &key);
std::optional<QString> previous(const SupplyInputChainState &state, const QString &key, bool *atStart);

} // namespace supply_input_chain

} // namespace zavo
