#pragma once

#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QWidget;

// Pages of the gallery. Each area registers its pages from its own
// m_gallery<area>.cpp with ZAVO_GALLERY_PAGE; the window lists them by name.
namespace zavo::gallery {

using PageFactory = std::function<QWidget *(QWidget *parent)>;

struct GalleryPage
{
    QString name;     // used by --page and shown in the page list
    PageFactory make; // builds the page; called once, the first time it is shown
};

void registerPage(const QString &name, PageFactory make);
// A small caption in the theme's hint colour, above or beside a sample.
QLabel *caption(const QString &text, QWidget *parent);
// Registered pages, sorted by name.
std::vector<GalleryPage> pages();

struct Registration
{
    Registration(const char *name, PageFactory make)
    {
        registerPage(QString::fromUtf8(name), std::move(make));
    }
};

} // namespace zavo::gallery

// ZAVO_GALLERY_PAGE(checkbox, "checkbox") { auto *page = new QWidget(parent); ...; return page; }
#define ZAVO_GALLERY_PAGE(id, name) \
    static QWidget *zavoGalleryMake_##id(QWidget *parent); \
    static const zavo::gallery::Registration zavoGalleryRegistration_##id(name, \
                                                                          &zavoGalleryMake_##id); \
    static QWidget *zavoGalleryMake_##id(QWidget *parent)
