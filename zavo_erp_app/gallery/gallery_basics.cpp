// A first page so the gallery starts with something to show.
#include "gallery_registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The page belongs to the parent and its widgets to the page, so deleting the page removes them
// all.
ZAVO_GALLERY_PAGE(qt_basics, "qt-basics")
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Plain Qt widgets under the current theme"), page));
    layout->addWidget(new QLineEdit(QStringLiteral("Text"), page));
    layout->addWidget(new QPushButton(QStringLiteral("Button"), page));
    layout->addWidget(new QCheckBox(QStringLiteral("Check"), page));
    // The stretch takes the spare height, which keeps the widgets together at the top.
    layout->addStretch();
    return page;
}
