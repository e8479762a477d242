#pragma once

// The EU nomenclature node a product names: its code and its path of labels.
#include "document_cache.h"
#include "envelope.h"

#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zavo::server {

struct ServerState;

// The root of the nomenclature tree that holds each node, by node id, kept
// from the last time the tree was read whole: a product's reply then reads
// that root alone, not the whole tree (about 10,000 codes in a real folder).
// Only a hint: the root is searched for the node, and a node it does not
// hold (a tree changed since) has the tree read whole again.
class NomenclatureRoots
{
public:
    std::optional<long long> rootOf(long long nodeId) const;
    // Learns the roots of every node of the tree read whole, in the order
    // it is searched (a node listed twice: its first root).
    void learn(const std::vector<DocumentCache::Document> &roots);

private:
    mutable std::mutex m_mutex;
    std::unordered_map<long long, long long> m_rootOfNode;
};

// The nomenclature nodes of the products of one reply: the roots it reads
// are read once for all its products, and the whole tree at most once.
class NomenclatureLookup
{
public:
    explicit NomenclatureLookup(ServerState &state);

    // Sets the product's "euNomenclatureCode" and "euNomenclatureLabel"
    // (the labels from its chapter down to its own, one a line) from the
    // node its "euNomenclatureId" names; null when it names none the tree has.
    void fill(json &product);

private:
    const json *nodeInRootOf(long long nodeId, std::vector<const json *> &path);
    const std::vector<DocumentCache::Document> &wholeTree();

    ServerState &m_state;
    std::unordered_map<long long, DocumentCache::Document> m_roots;
    std::optional<std::vector<DocumentCache::Document>> m_tree;
};

} // namespace zavo::server
