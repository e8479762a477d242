/*
 * Turns module and category codes into text in the interface language and builds the labels, help
 * lines and icons that settings views are put together from. Each text function compares exact
 * codes and falls back to "N/A", so an unknown code still gives something to show. The widget
 * builders read the scale from the parent when they are called, while colours and kept sizes are
 * worked out in callbacks that can run again later.
 */
#include "pages/module/module_texts.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"
#include "theme/info_mark.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace zavo {

QString moduleDisplayName(const QString &code)
{
    struct Name
    {
        const char *code, *english, *french;
    };
    // Scanned from the top with an exact, case-sensitive comparison: "FISH" gives "Fish" or
    // "Marée", while "fish" matches no row and ends at "N/A".
    static constexpr Name kNames[] = {
        {"FISH", "Fish", "Marée"},
        {"ALCOHOL", "Alcohol", "Alcool"},
        {"CUSTOMS", "Customs", "Douane"},
        {"SUPPLY_INPUT", "Supply Input", "Saisie Approvisionnment"},
        {"MEAT", "Meat", "Produits Carnés"},
        {"B2B", "B2B order site", "Site de commande B2B"},
        {"QUADRA", "Quadra Accounting", "Compta Quadra"},
    };
    for (const Name &name : kNames)
        if (code == QLatin1String(name.code))
            return tx(name.english, name.french);
    return QStringLiteral("N/A");
}

QString moduleCategoryLabel(const QString &category)
{
    if (category == QLatin1String("ALL"))
        return tx("All", "Tous");
    if (category == QLatin1String("PRODUCT"))
        return tx("Product", "Article");
    if (category == QLatin1String("SALE"))
        return tx("Sale", "Vente");
    if (category == QLatin1String("ACCOUNTING"))
        return tx("Accounting", "Comptabilité");
    return QStringLiteral("N/A");
}

QString moduleSettingsSavedText(const QString &code)
{
    const QString name = moduleDisplayName(code);
    // The name has already been through the language choice, so the same word goes into both
    // sentences before one of them is picked. An unknown code gives a sentence that names "N/A".
    return tx(QStringLiteral("The settings for the \"%1\" plugin have been successfully saved !")
                  .arg(name),
              QStringLiteral("Les paramètres du module \"%1\" ont été sauvegardés avec succès!")
                  .arg(name));
}

QLabel *moduleBlockTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("moduleBlockTitle"));
    label->setFont(ZavoTheme::font(TextStyle::titleSmall, Scale::of(parent), QFont::Bold));
    label->setWordWrap(true);
    return label;
}

QLabel *moduleHelpLine(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("moduleHelpLine"));
    label->setWordWrap(true);
    // The colour is worked out inside the callback, so each run reads the theme that is current
    // then instead of keeping the first one.
    followTheme(label, [label] {
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; }")
                                 .arg(readableOnThemeFill(ZavoTheme::current(),
                                                          QColor::fromRgba(Palette::kFloatingLabel),
                                                          Qt::transparent)
                                          .name()));
    });
    return label;
}

CustomDialogOptions moduleDialogOptions()
{
    CustomDialogOptions options;
    return options;
}

void keepModuleSize(QWidget *widget, int width, int height)
{
    Scale::keep(widget, [widget, width, height] {
        // Read anew at each run, since a scale captured outside would keep the old window's
        // factors. With a height of 0 the width alone is fixed and the layout stays free to choose
        // the height.
        const Scale scale = Scale::of(widget);
        if (height > 0)
            widget->setFixedSize(int(scale.sw(width)), int(scale.sh(height)));
        else
            widget->setFixedWidth(int(scale.sw(width)));
    });
}

QLabel *moduleInfoIcon(const QString &explanation, QWidget *parent)
{
    auto *icon = new QLabel(parent);
    icon->setToolTip(explanation);
    icon->setFocusPolicy(Qt::NoFocus);
    const int side = int(Scale::of(parent).sf(18));
    icon->setFixedSize(side, side);
    // The side is captured once, so a theme change redraws the mark at the same size; the pixel
    // ratio is read at each run.
    followTheme(icon,
                [icon, side] { icon->setPixmap(infoMarkPixmap(side, icon->devicePixelRatioF())); });
    return icon;
}

} // namespace zavo

