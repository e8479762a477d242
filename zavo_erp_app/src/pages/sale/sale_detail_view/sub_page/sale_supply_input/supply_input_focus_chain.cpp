/*
 * Works out every focus move from the state passed in and keeps nothing between calls, so a change
 * of price mode or sell unit counts from the next key press. chain() lists the keys in walking
 * order, anchor() maps a key to the entry that stands for its group, and next() and previous()
 * find that entry and step one place.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_focus_chain.h"

namespace zavo::supply_input_chain {

QString sourcingField(const SupplyInputChainState &state)
{
    return state.hasLine && !state.isQuote && state.batchManagement ? QStringLiteral("lot")
                                                                   : QStringLiteral("supplierCode");
}

std::optional<QString> quantityField(const SupplyInputChainState &state)
{
    if (!state.hasLine)
        return std::nullopt;
    if (state.sellUnitBase == u"W")
        return QStringLiteral("weight");
    if (state.sellUnitBase == u"B")
        return QStringLiteral("box");
    if (state.sellUnitBase == u"U")
        return QStringLiteral("unit");
    return std::nullopt;
}

QStringList chain(const SupplyInputChainState &state)
{
    QStringList keys{QStringLiteral("label1"), QStringLiteral("label2"), sourcingField(state),
                     QStringLiteral("originId"), QStringLiteral("preparationInstructions1"),
                     QStringLiteral("preparationInstructions2")};
    if (const auto quantity = quantityField(state))
        keys.append(*quantity);
    // The unit price drops out only when a purchase price goes with a locked lot; Enter then goes
    // from the quantity straight to the margin.
    if (!state.purchaseMode || !state.lotLocked)
        keys.append(QStringLiteral("unitPrice"));
    if (state.purchaseMode)
        keys.append(QStringLiteral("margin"));
    keys.append(QStringLiteral("addButton"));
    return keys;
}

QString anchor(const SupplyInputChainState &state, const QString &key)
{
    // With sell unit base "U", "box" is looked up as "unit". Without a quantity field the key
    // stays itself, is not found in the chain, and focus stays put.
    if (key == u"box" || key == u"unit" || key == u"weight")
        return quantityField(state).value_or(key);
    if (key == u"lot" || key == u"supplierCode")
        return sourcingField(state);
    return key;
}

std::optional<QString> next(const SupplyInputChainState &state, const QString &key)
{
    // The discount has no place in the chain, so it must be answered before the lookup, which
    // would return none.
    if (key == u"discount")
        return QStringLiteral("addButton");
    const QStringList keys = chain(state);
    const qsizetype at = keys.indexOf(anchor(state, key));
    if (at < 0 || at == keys.size() - 1)
        return std::nullopt;
    return keys.at(at + 1);
}

std::optional<QString> previous(const SupplyInputChainState &state, const QString &key, bool *atStart)
{
    if (atStart)
        *atStart = false;
    if (key == u"discount")
        return QStringLiteral("unitPrice");
    const QStringList keys = chain(state);
    const qsizetype at = keys.indexOf(anchor(state, key));
    if (at < 0)
        return std::nullopt;
    // An unknown key also returns none, so only this flag tells the two cases apart.
    if (at == 0) {
        if (atStart)
            *atStart = true;
        return std::nullopt;
    }
    return keys.at(at - 1);
}

} // namespace zavo::supply_input_chain
