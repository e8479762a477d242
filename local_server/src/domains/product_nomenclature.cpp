#include "domains/product_nomenclature.h"

#include "json_values.h"
#include "server_state.h"

namespace zavo::server {

namespace {

// The node of the nomenclature tree with `id`, searched depth first.
const json *findNode(const json &nodes, const json &id, std::string &label)
{
    if (!nodes.is_array())
        return nullptr;
    for (const auto &node : nodes) {
        const std::string own = node.value("label", std::string());
        if (memberOf(node, "id") == id) {
            label += own;
            return &node;
        }
        std::string below = label + own + "\n";
        if (!node.contains("children"))
            continue;
        if (const json *found = findNode(memberOf(node, "children"), id, below)) {
            label = below;
            return found;
        }
    }
    return nullptr;
}

} // namespace

// The folder's nomenclature tree, read whole (a product names one of its nodes).
json readNomenclatureTree(ServerState &state)
{
    json tree = json::array();
    for (auto &root : state.store.all("EuNomenclature"))
        tree.push_back(std::move(root));
    return tree;
}

// The code and the path of labels of the product's nomenclature node.
void fillNomenclature(json &product, const std::function<const json &()> &tree)
{
    product["euNomenclatureCode"] = nullptr;
    product["euNomenclatureLabel"] = nullptr;
    if (product["euNomenclatureId"].is_null())
        return;
    std::string label;
    if (const json *node = findNode(tree(), product["euNomenclatureId"], label)) {
        product["euNomenclatureCode"] = memberOf(*node, "code");
        product["euNomenclatureLabel"] = label;
    }
}

} // namespace zavo::server
