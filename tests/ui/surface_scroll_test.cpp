// A card's fill shows through what it scrolls: the tag field's chip area on
// the product sheet, and any form scrolled in a card, in either theme. A
// scroll area fills the widget it scrolls with the window colour, which in
// the dark theme is the page's #121212 and not the card's.
#include "theme/surface_scroll.h"

#include "theme/components/zavo_shadow_container.h"
#include "theme/components/zavo_tag_autocomplete.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace zavo {
namespace {

QWidget *tagField()
{
    ZavoTagAutocomplete::Params params;
    params.placeholder = QStringLiteral("Associer un tag");
    params.emptyText = QStringLiteral("Aucun tag");
    return new ZavoTagAutocomplete(params);
}

QWidget *scrolledForm()
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    auto *form = new QWidget;
    (new QVBoxLayout(form))->addWidget(new QLabel(QStringLiteral("Afficher les prix"), form));
    column->addWidget(surfaceScroll(form, holder));
    return holder;
}

// The colour a pixel of the scrolled part shows, away from its texts.
QColor scrolledFill(ZavoShadowContainer &card)
{
    const QImage shot = card.grab().toImage();
    for (const QScrollArea *scroll : card.findChildren<QScrollArea *>()) {
        const QWidget *inside = scroll->widget();
        const QPoint corner = inside->mapTo(&card,
                                            QPoint(inside->width() - 3, inside->height() - 3));
        return shot.pixelColor(corner);
    }
    return {};
}

TEST(SurfaceScroll, ACardsFillShowsThroughWhatItScrollsInEitherTheme)
{
    const struct
    {
        const char *what;
        std::function<QWidget *()> content;
    } cases[] = {{"the tag field's chips", tagField}, {"a scrolled form", scrolledForm}};
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        ZavoTheme::apply(mode);
        for (const auto &c : cases) {
            ZavoShadowContainer card;
            card.setTitle(QStringLiteral("Tags Articles"));
            card.setContent(c.content());
            card.resize(420, 320);
            card.show();
            QApplication::processEvents();
            const QColor fill = scrolledFill(card);
            const QColor expected = card.effectiveDecoration().color;
            EXPECT_EQ(fill.name().toStdString(), expected.name().toStdString())
                << c.what << (mode == ThemeMode::dark ? ", dark" : ", light") << ": the page's "
                << ZavoTheme::current().background.name().toStdString() << " shows instead";
        }
    }
    ZavoTheme::apply(ThemeMode::light);
}

} // namespace
} // namespace zavo
