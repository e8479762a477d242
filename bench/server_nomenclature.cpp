/*
 * Compares the processor time of three requests on the nomenclature tree the folder came with and
 * on the same tree enlarged by generated chapters. The chapters are written straight into the
 * store, each as one document holding its whole subtree, while the measured requests go through
 * `calls`. One lambda times both states, so the two printed lines can be set side by side. A last
 * measurement moves one product to the far end of the enlarged tree. The product is then put back
 * and the chapters are removed by the root ids kept from their creation.
 */
#include "server_nomenclature.h"

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zavo::bench {

namespace {

// Each chapter has 1 + 12 x (1 + 8) = 109 nodes, so 97 chapters add 10,573 nodes, 9,312 of them
// leaves.
constexpr int kChapters = 97;
constexpr int kHeadingsPerChapter = 12;
constexpr int kCodesPerHeading = 8;

// Only a node without children gets a unit. Braced initialisers are evaluated from left to right,
// so `children` is tested before it is moved into the last entry.
json generatedNode(long long id, const std::string &code, const std::string &label, json children)
{
    return {{"id", id},
            {"code", code},
            {"label", label},
            {"supplementaryUnit", children.empty() ? "kg" : ""},
            {"children", std::move(children)}};
}

std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Chapters of headings of eight-digit codes, with labels as long as the
// Combined Nomenclature's, their ids after `firstId`; the ids of the roots.
std::vector<long long> addGeneratedChapters(ServerState &state, long long firstId)
{
    std::vector<long long> roots;
    long long next = firstId;
    // One transaction around all the chapters spares a commit for each of them.
    state.database.transaction([&] {
        for (int chapter = 0; chapter < kChapters; ++chapter) {
            const std::string chapterCode = twoDigits(chapter);
            // A parent takes its id before its children: after a `firstId` of 1000 the chapter is
            // 1001, its first heading 1002, that heading's codes 1003 to 1010 and the next heading
            // 1011.
            const long long chapterId = ++next;
            json headings = json::array();
            for (int heading = 0; heading < kHeadingsPerChapter; ++heading) {
                const std::string headingCode = chapterCode + twoDigits(heading + 1);
                const long long headingId = ++next;
                json codes = json::array();
                for (int code = 0; code < kCodesPerHeading; ++code) {
                    const long long codeId = ++next;
                    // Chapter 1, second heading, first code gives "0102 01 90": chapters count
                    // from 00, headings and codes from 01.
                    codes.push_back(generatedNode(codeId,
                                                  headingCode + " " + twoDigits(code + 1) + " 90",
                                                  "Autres, d'une teneur en poids de matières "
                                                  "grasses excédant 40 %, code "
                                                      + std::to_string(codeId),
                                                  json::array()));
                }
                headings.push_back(generatedNode(headingId,
                                                 headingCode,
                                                 "Position " + headingCode
                                                     + " : produits frais, réfrigérés ou congelés",
                                                 std::move(codes)));
            }
            state.store.put("EuNomenclature",
                            generatedNode(chapterId,
                                          chapterCode,
                                          "Chapitre " + chapterCode
                                              + " : marchandises de la nomenclature combinée",
                                          std::move(headings)));
            roots.push_back(chapterId);
        }
    });
    return roots;
}

// Counts every node, chapters and headings included, not the leaves alone. A leaf ends the
// recursion with an empty list; each node needs a "children" entry, as the const lookup cannot add
// one.
long long codesOf(const json &nodes)
{
    long long codes = 0;
    for (const json &node : nodes)
        codes += 1 + codesOf(node["children"]);
    return codes;
}

} // namespace

void measureNomenclatureReplies(Engine &engine, EngineCalls &calls, int samples)
{
    ServerState &state = engine.state();
    json named; // a product naming a node
    for (const json &product : state.store.all("Product"))
        if (!product["euNomenclatureId"].is_null()) {
            // The whole product is copied, since this copy is what restores the store at the end.
            named = product;
            break;
        }
    if (named.is_null())
        throw std::runtime_error("no product of the folder names a nomenclature node");
    const QueryMap byId{{"id", std::to_string(named["id"].get<long long>())}};
    const std::vector<std::pair<const char *, std::function<void()>>> requests{
        {"product by id", [&] { calls.call("GET", "/Product/GetById", nullptr, byId); }},
        {"product page of 50",
         [&] { calls.call("POST", "/Product/Search", {{"_Page", 1}, {"_Take", 50}}); }},
        {"every sales line",
         [&] { calls.call("POST", "/Sale/Detail/Search", {{"_Page", 1}, {"_Take", 100000}}); }},
    };
    const auto measure = [&](const std::string &tree) {
        std::printf("nomenclature of %lld codes (%s), server CPU mean:",
                    codesOf(calls.call("GET", "/EuNomenclature/GetTree")),
                    tree.c_str());
        for (const auto &[name, run] : requests) {
            run(); // warm-up
            // The page of every line takes seconds: its samples stop after 5 s.
            const double before = threadCpuMs();
            int runs = 0;
            // At least two runs are made when `samples` allows, then the 5 s limit applies before
            // each new one. At 2 s a run, a third starts after 4 s and ends at 6 s, and no fourth
            // follows.
            while (runs < samples && (runs < 2 || threadCpuMs() - before < 5000)) {
                run();
                ++runs;
            }
            // The mean is over the runs really made, so their number is printed with it.
            std::printf(" %s %.3f ms (%d)", name, (threadCpuMs() - before) / runs, runs);
        }
        std::printf("\n");
        std::fflush(stdout);
    };
    measure("the demo's");

    long long highest = 0;
    for (const json &root : state.store.all("EuNomenclature"))
        highest = std::max(highest, root["id"].get<long long>());
    // The generated ids stay clear of every demo node's.
    const std::vector<long long> roots = addGeneratedChapters(state, highest * 1000);
    measure("the demo's chapters and generated ones");
    // A product naming a code of the last chapter, read by id.
    const json lastChapter = *state.store.find("EuNomenclature", roots.back());
    json moved = named;
    // The last code of the last heading, "9612 08 90": a search that walks the tree in order would
    // come to it last.
    moved["euNomenclatureId"] = lastChapter["children"].back()["children"].back()["id"];
    state.store.put("Product", moved);
    // One untimed read after the change, so that the mean leaves out any work done only the first
    // time.
    calls.call("GET", "/Product/GetById", nullptr, byId);
    const double before = threadCpuMs();
    for (int i = 0; i < samples; ++i)
        calls.call("GET", "/Product/GetById", nullptr, byId);
    std::printf("  a product naming a code of the last chapter, by id: server CPU mean %.3f ms\n",
                (threadCpuMs() - before) / samples);
    std::fflush(stdout);
    // The product goes back before the chapters are removed, so it never names a node that is no
    // longer there.
    state.store.put("Product", named);
    state.database.transaction([&] {
        for (const long long root : roots)
            state.store.remove("EuNomenclature", root);
    });
}

} // namespace zavo::bench
