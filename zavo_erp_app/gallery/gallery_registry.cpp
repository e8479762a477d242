/*
 * Holds the list of pages that static Registration objects fill as their files are initialised,
 * and hands it out sorted by name. Registering only appends; the sort works on a copy at each
 * pages() call, so a caller can change its result without touching the list.
 */
#include "gallery_registry.h"

#include "theme/zavo_theme.h"

#include <QLabel>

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

// Colour and font are read from the theme at the time of the call and stored in the label.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ZavoTheme::current().textFieldHint);
    label->setPalette(palette);
    label->setFont(ZavoTheme::font(TextStyle::bodySmall, Scale::of(parent)));
    return label;
}

std::vector<GalleryPage> pages()
{
    // The sort is stable, so two pages with the same name keep the order in which they were
    // registered.
    auto sorted = registry();
    std::stable_sort(sorted.begin(), sorted.end(), [](const GalleryPage &a, const GalleryPage &b) {
        return a.name < b.name;
    });
    return sorted;
}

} // namespace zavo::gallery
