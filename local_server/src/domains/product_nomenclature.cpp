#include "domains/product_nomenclature.h"

#include "json_values.h"
#include "server_state.h"

namespace zavo::server {

namespace {

constexpr const char *kNomenclature = "EuNomenclature";

// Whether `node` or a node under it (depth first) has `id`; when one has,
// the nodes from `node` down to it are added to `path`.
bool findFrom(const json &node, const json &id, std::vector<const json *> &path)
{
    path.push_back(&node);
    if (memberOf(node, "id") == id)
        return true;
    const json &children = memberOf(node, "children");
    if (children.is_array())
        for (const json &child : children)
            if (findFrom(child, id, path))
                return true;
    path.pop_back();
    return false;
}

// The node of the roots with `id`, searched in their order; the nodes from
// its root down to it in `path`.
const json *findInRoots(const std::vector<DocumentCache::Document> &roots,
                        const json &id,
                        std::vector<const json *> &path)
{
    for (const DocumentCache::Document &root : roots)
        if (findFrom(*root, id, path))
            return path.back();
    return nullptr;
}

// Records `node` and every node under it as held by the root `rootId`.
void learnNode(const json &node, long long rootId, std::unordered_map<long long, long long> &rootOfNode)
{
    const json &id = memberOf(node, "id");
    if (id.is_number_integer())
        rootOfNode.emplace(id.get<long long>(), rootId);
    const json &children = memberOf(node, "children");
    if (children.is_array())
        for (const json &child : children)
            learnNode(child, rootId, rootOfNode);
}

std::string labelOfPath(const std::vector<const json *> &path)
{
    std::string label;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0)
            label += '\n';
        label += path[i]->value("label", std::string());
    }
    return label;
}

} // namespace

std::optional<long long> NomenclatureRoots::rootOf(long long nodeId) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_rootOfNode.find(nodeId);
    if (found == m_rootOfNode.end())
        return std::nullopt;
    return found->second;
}

void NomenclatureRoots::learn(const std::vector<DocumentCache::Document> &roots)
{
    std::unordered_map<long long, long long> rootOfNode;
    for (const DocumentCache::Document &root : roots) {
        const json &rootId = memberOf(*root, "id");
        if (!rootId.is_number_integer())
            continue;
        learnNode(*root, rootId.get<long long>(), rootOfNode);
    }
    const std::lock_guard lock(m_mutex);
    m_rootOfNode = std::move(rootOfNode);
}

NomenclatureLookup::NomenclatureLookup(ServerState &state)
    : m_state(state)
{}

void NomenclatureLookup::fill(json &product)
{
    product["euNomenclatureCode"] = nullptr;
    product["euNomenclatureLabel"] = nullptr;
    const json &id = product["euNomenclatureId"];
    if (id.is_null())
        return;
    std::vector<const json *> path;
    const json *node = id.is_number_integer() ? nodeInRootOf(id.get<long long>(), path) : nullptr;
    if (!node) {
        path.clear();
        node = findInRoots(wholeTree(), id, path);
    }
    if (node) {
        product["euNomenclatureCode"] = memberOf(*node, "code");
        product["euNomenclatureLabel"] = labelOfPath(path);
    }
}

// The node in the root the last reading of the whole tree found it in.
const json *NomenclatureLookup::nodeInRootOf(long long nodeId, std::vector<const json *> &path)
{
    if (m_tree)
        return nullptr; // searched whole below, as this reply read it
    const std::optional<long long> rootId = m_state.nomenclatureRoots.rootOf(nodeId);
    if (!rootId)
        return nullptr;
    auto known = m_roots.find(*rootId);
    if (known == m_roots.end())
        known = m_roots.emplace(*rootId, m_state.store.findShared(kNomenclature, *rootId)).first;
    if (!known->second)
        return nullptr;
    return findInRoots({known->second}, json(nodeId), path);
}

const std::vector<DocumentCache::Document> &NomenclatureLookup::wholeTree()
{
    if (!m_tree) {
        m_tree = m_state.store.allShared(kNomenclature);
        m_state.nomenclatureRoots.learn(*m_tree);
    }
    return *m_tree;
}

} // namespace zavo::server
