// Gallery pages of the theme kit: building blocks, checkbox and tab strip.
#include "components/zavo_checkbox.h"
#include "components/zavo_toggle_header.h"
#include "extensions/scale.h"
#include "gallery_registry.h"
#include "l10n/tx.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_circle.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace zavo;
using zavo::gallery::caption;

namespace {

// Lays the items out from left to right, packed to the left by the trailing stretch. Items may
// arrive without a parent: adding them to the layout makes them children of the row, and so of the
// page.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> items)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget *item : items)
        l->addWidget(item);
    l->addStretch();
    return w;
}

} // namespace

ZAVO_GALLERY_PAGE(blocks, "building-blocks")
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(12);

    layout->addWidget(
        caption(QStringLiteral("ZavoElevatedButton — label, key badge, focused side, disabled"),
                page));
    // The buttons are created without a parent and stay unowned until row() adopts them, so a
    // button left out of that call would neither show nor be freed.
    auto *save = new ZavoElevatedButton(tx("Save", "Enregistrer"));
    save->setBadgeText(QStringLiteral("F1"));
    save->setFocusedBorderSide(BorderSide{QColor::fromRgb(Palette::kFocusedButtonSide), 5});
    auto *print = new ZavoElevatedButton(tx("Print", "Imprimer"));
    print->setBadgeText(QStringLiteral("F2"));
    auto *cancel = new ZavoElevatedButton(tx("Cancel", "Annuler"));
    // Qt ignores the alpha byte in fromRgb(QRgb), so the leading FF has no effect here or in the
    // chips below; a translucent colour would need fromRgba().
    cancel->setBackgroundColor(QColor::fromRgb(0xFFE40F0F));
    auto *disabled = new ZavoElevatedButton(tx("Disabled", "Désactivé"));
    disabled->setEnabled(false);
    layout->addWidget(row(page, {save, print, cancel, disabled}));

    layout->addWidget(
        caption(QStringLiteral("ZavoChip — tinted, outlined, flat, with delete"), page));
    auto *tinted = new ZavoChip(tx("Paid", "Payé"), QColor::fromRgb(0xFF22C55E));
    auto *outlined = new ZavoChip(tx("Draft", "Brouillon"),
                                  QColor::fromRgb(0xFF476F95),
                                  ZavoChipStyle::outlined);
    auto *flat = new ZavoChip(tx("Delivered", "Livré"), Qt::white, ZavoChipStyle::flat);
    auto *deletable = new ZavoChip(QStringLiteral("Bruxelles"), QColor::fromRgb(0xFFFD7F0B));
    deletable->setDeletable(true);
    layout->addWidget(row(page, {tinted, outlined, flat, deletable}));

    layout->addWidget(caption(QStringLiteral("ZavoCircle — full and every half side"), page));
    auto *circles = new QWidget(page);
    auto *cl = new QHBoxLayout(circles);
    cl->setContentsMargins(0, 0, 0, 0);
    // The full circle comes first, then one half circle for each of the eight sides listed, four
    // edges and four corners: nine in a row.
    cl->addWidget(new ZavoCircle(QColor::fromRgb(0xFF22C55E), 16));
    for (auto side : {ZavoCircleHalfSide::left,
                      ZavoCircleHalfSide::right,
                      ZavoCircleHalfSide::top,
                      ZavoCircleHalfSide::bottom,
                      ZavoCircleHalfSide::topLeft,
                      ZavoCircleHalfSide::topRight,
                      ZavoCircleHalfSide::bottomLeft,
                      ZavoCircleHalfSide::bottomRight})
        cl->addWidget(new ZavoCircle(QColor::fromRgb(0xFF476F95), 16, ZavoCircleFill::half, side));
    cl->addStretch();
    layout->addWidget(circles);

    layout->addWidget(
        caption(QStringLiteral("ZavoCard with style1 shadow — ZavoShadowContainer — modal header"),
                page));
    auto *cards = new QWidget(page);
    auto *grid = new QHBoxLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *card = new ZavoCard(new QLabel(
        tx("Turnover this month\n12 480,00 €", "Chiffre d'affaires du mois\n12 480,00 €")));
    card->setShadowStyle(BoxShadowStyleEnum::style1);
    // The card, the panel and the modal each get stretch 1, so the spare width is shared evenly
    // between the three.
    grid->addWidget(card, 1);
    auto *panel = new ZavoShadowContainer;
    panel->setTitle(tx("Delivery address", "Adresse de livraison"));
    // The panel is given one content widget, so the two edits are grouped in body first. Zero
    // margins keep body from adding its own inset to the panel's.
    auto *body = new QWidget;
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->addWidget(new QLineEdit(QStringLiteral("Rue de la Loi 16")));
    bl->addWidget(new QLineEdit(QStringLiteral("1000 Bruxelles")));
    panel->setContent(body);
    auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"));
    panel->setHeaderTrailing(add);
    grid->addWidget(panel, 1);
    auto *modal = new QWidget;
    auto *ml = new QVBoxLayout(modal);
    ml->setContentsMargins(0, 0, 0, 0);
    auto *header = new ZavoDialogModalHeader(tx("Select a customer", "Sélectionner un client"));
    header->setSubtitle(tx("Folder DEMO", "Dossier DEMO"));
    // The header sits in an ordinary widget inside the page, not in a dialog, so there is no
    // dialog for it to close.
    header->setClosesDialog(false);
    ml->addWidget(header);
    ml->addWidget(new QLabel(tx("Modal content", "Contenu du modal")));
    ml->addStretch();
    grid->addWidget(modal, 1);
    layout->addWidget(cards);

    // Measured once, while the page is being built, so the caption does not follow later window
    // resizes. Each side is shown with one decimal: 800 reads 800.0.
    const QSizeF content = ZavoTheme::getModalContentSize(page);
    layout->addWidget(caption(QStringLiteral("getModalContentSize here: %1 × %2")
                                  .arg(content.width(), 0, 'f', 1)
                                  .arg(content.height(), 0, 'f', 1),
                              page));
    layout->addStretch();
    return page;
}

ZAVO_GALLERY_PAGE(checkbox_tabs, "checkbox-tabs")
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(caption(QStringLiteral("ZavoToggleHeader — 48 high, equal tabs"), page));
    // Created before the header so the callback can capture it, but added to the layout after it,
    // so the text appears under the tabs.
    auto *status = new QLabel(page);
    // The second argument repeats the first tab's text, as a tab is named by its label here and
    // the callback also receives a label. Changing the wording of that tab means changing both
    // places.
    layout->addWidget(new ZavoToggleHeader(
        {tx("Fees", "Frais"), tx("Charges", "Charges"), tx("Taxes", "Taxes")},
        tx("Fees", "Frais"),
        [status](const QString &tab) { status->setText(tab); },
        page));
    layout->addWidget(status);
    layout->addWidget(
        caption(QStringLiteral("ZavoCheckbox — the focused one shows its frame"), page));
    auto *active = new ZavoCheckbox(tx("Active customer", "Client actif"), true, page);
    auto *blocked = new ZavoCheckbox(tx("Blocked for sales", "Bloqué à la vente"), false, page);
    // nullopt is the third state, neither checked nor unchecked.
    auto *mixed = new ZavoCheckbox(tx("Partly delivered", "Partiellement livré"),
                                   std::nullopt,
                                   page);
    auto *after = new ZavoCheckbox(tx("Checkbox after the title", "Case après le titre"),
                                   true,
                                   page);
    after->setPlacement(ZavoCheckbox::Placement::trailing);
    for (auto *box : {active, blocked, mixed, after})
        layout->addWidget(box);
    // The page is not on screen yet; Qt remembers the focus request and applies it once the window
    // is shown and active. The caption above relies on one box having the focus.
    active->setFocus();
    layout->addStretch();
    return page;
}
