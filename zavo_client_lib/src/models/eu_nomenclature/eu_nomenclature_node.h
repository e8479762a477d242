#pragma once

#include <QList>
#include <QString>

#include <cstddef>

namespace zavo {

// One node of the EU combined nomenclature (goods classification codes); it
// holds its whole sub-tree. Nodes are values: nothing changes them once read.
struct EuNomenclatureNode
{
    qint64 id = 0;
    QString code;                       // "" when absent or null
    QString label;                      // "" when absent or null
    QString supplementaryUnit;          // "" when absent or null
    QList<EuNomenclatureNode> children; // in the server's order; empty when absent or null

    bool isLeaf() const { return children.isEmpty(); }

    bool operator==(const EuNomenclatureNode &) const = default;
};

// Equal trees hash alike: the sub-tree takes part.
size_t qHash(const EuNomenclatureNode &node, size_t seed = 0);

QString toString(const EuNomenclatureNode &value);

} // namespace zavo
