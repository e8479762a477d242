#include "gallery_registry.h"

#include <algorithm>

namespace zavo::gallery {

namespace {
// Function-local so registrations from other files' static initialisers are safe.
std::vector<GalleryPage> &registry()
{
    static std::vector<GalleryPage> all;
    return all;
}
} // namespace

void registerPage(const QString &name, PageFactory make)
{
    registry().push_back({name, std::move(make)});
}

std::vector<GalleryPage> pages()
{
    auto sorted = registry();
    std::stable_sort(sorted.begin(), sorted.end(), [](const GalleryPage &a, const GalleryPage &b) {
        return a.name < b.name;
    });
    return sorted;
}

} // namespace zavo::gallery
