/*
 * Describes a nomenclature tree node, gives it a JSON codec, and hashes it together with its whole
 * subtree.
 */
#include "models/eu_nomenclature/eu_nomenclature_node.h"
#include "models/json/codec.h"

#include <QHashFunctions>

namespace zavo {
BOOST_DESCRIBE_STRUCT(EuNomenclatureNode, (), (id, code, label, supplementaryUnit, children))

size_t qHash(const EuNomenclatureNode &node, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, node.id);
    seed = combine(seed, node.code);
    seed = combine(seed, node.label);
    seed = combine(seed, node.supplementaryUnit);
    // Each child is hashed from seed 0, which recurses down to the leaves, and the result is then
    // folded in, so the order of the children counts.
    for (const EuNomenclatureNode &child : node.children)
        seed = combine(seed, qHash(child, 0));
    return seed;
}
} // namespace zavo

ZAVO_JSON_CODEC(zavo::EuNomenclatureNode,
                all(Default),
                on(Required | Truncate, &EuNomenclatureNode::id))
