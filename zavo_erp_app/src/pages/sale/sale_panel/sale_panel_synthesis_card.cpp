/*
 * Presents the totals of one sale as tiles, a VAT table and a block of amounts, with a loader in
 * their place while there is no synthesis. The build methods create the labels empty and register
 * them in m_figures under their English name, which then serves as the key for filling,
 * translating, colouring and reading them. setSynthesis stores the data, fills the labels and then
 * turns the page. Texts and colours are applied apart from the building, so a change of language
 * or theme reworks the existing widgets.
 */
#include "pages/sale/sale_panel/sale_panel_synthesis_card.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

struct PanelTileLook
{
    // Used as the displayed text and as the lookup key. Figure keeps these pointers, which is
    // sound for string literals, as they last as long as the program.
    const char *english;
    const char *french;
    KitIcon icon;
    // Read with QColor::fromRgba, so the leading FF is the alpha and makes the colour opaque:
    // 0xFF3B82F6 is red 59, green 130, blue 246.
    QRgb colour;
};

// A tile gets its value through the entry of the same English name in showFigures; a tile added
// here without one there would stay blank.
const PanelTileLook kPanelTiles[] = {
    {"Products", "Articles", KitIcon::tag, 0xFF3B82F6},
    {"Lines", "Lignes", KitIcon::list, 0xFF8B5CF6},
    {"Box", "Colis", KitIcon::inventory, 0xFFF59E0B},
    {"Pieces", "Pièces", KitIcon::receipt, 0xFF10B981},
    {"Weight", "Poids", KitIcon::lorry, 0xFFEF4444},
};

// Listed in display order. The total including tax is not among them because buildTotalsCard adds
// it in bold below the separator.
const std::pair<const char *, const char *> kPanelTotals[] = {
    {"Gross total ex tax", "Total brut HT"},
    {"Footer discount", "Remise pied de page"},
    {"Net total ex tax", "Total net HT"},
    {"Total fees", "Total frais"},
    {"Total VAT", "Total TVA"},
};

// Shared by setDocument, retranslate and title(), so the text reported is built the same way as
// the one shown.
QString panelTitleText(const QString &code)
{
    return tx("Summary", "Synthèse") + QStringLiteral(" — ") + code;
}

} // namespace

SalePanelSynthesisCard::SalePanelSynthesisCard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("salePanelSynthesisCard"));
    const Scale &scale = Scale::of(this);
    m_card = new ZavoShadowContainer(this);
    m_customer = new QLabel;
    m_customer->setObjectName(QStringLiteral("salePanelCustomer"));
    m_customer->setFont(ZavoTheme::font(TextStyle::titleSmall, scale, QFont::DemiBold));
    m_card->setHeaderTrailing(m_customer);

    m_stack = new QStackedWidget;
    // The order of the pages matters: the loader is index 0 and the summary index 1, the numbers
    // setSynthesis switches between.
    m_stack->addWidget(new ZavoLoader);
    auto *summary = new QWidget;
    auto *column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(10)));
    column->addWidget(buildTiles());
    auto *lower = new QHBoxLayout;
    lower->setSpacing(int(scale.sw(10)));
    lower->addWidget(buildVatCard(), 1);
    lower->addWidget(buildTotalsCard(), 1);
    column->addLayout(lower, 1);
    m_stack->addWidget(summary);
    m_card->setContent(m_stack);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &SalePanelSynthesisCard::restyle);
    // Both calls must come after the build methods, since they go through the labels and frames
    // created there and use m_vatTitle and m_totalLine without a null test.
    retranslate();
    restyle();
}

QWidget *SalePanelSynthesisCard::buildTiles()
{
    const Scale &scale = Scale::of(this);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(scale.sw(8)));
    for (const PanelTileLook &look : kPanelTiles) {
        auto *tile = new QFrame;
        tile->setObjectName(QStringLiteral("salePanelTile"));
        // Kept on the widget so that restyle can work out the fill and border again for each theme
        // without going back to the table.
        tile->setProperty("accent", QColor::fromRgba(look.colour));
        auto *grid = new QGridLayout(tile);
        grid->setContentsMargins(int(scale.sw(10)),
                                 int(scale.sh(6)),
                                 int(scale.sw(10)),
                                 int(scale.sh(6)));
        // The icon spans both rows of the first column, beside the title above and the value
        // below.
        grid->addWidget(new KitIconWidget(look.icon, QColor::fromRgba(look.colour), scale.sf(22)),
                        0,
                        0,
                        2,
                        1,
                        Qt::AlignVCenter);
        auto *title = new QLabel;
        title->setFont(ZavoTheme::font(TextStyle::labelSmall, scale));
        auto *value = new QLabel;
        value->setObjectName(QString::fromLatin1(look.english));
        value->setFont(ZavoTheme::fontOfPixels(scale.sf(20), QFont::Bold));
        grid->addWidget(title, 0, 1);
        grid->addWidget(value, 1, 1);
        grid->setColumnStretch(1, 1);
        layout->addWidget(tile, 1);
        m_tiles.append(tile);
        // Both labels are still empty: retranslate writes the title and showFigures the value.
        m_figures.append(Figure{look.english, look.french, title, value});
    }
    return row;
}

QWidget *SalePanelSynthesisCard::buildVatCard()
{
    const Scale &scale = Scale::of(this);
    m_vatCard = new QFrame;
    m_vatCard->setObjectName(QStringLiteral("salePanelVatCard"));
    auto *column = new QVBoxLayout(m_vatCard);
    column->setContentsMargins(int(scale.sw(10)),
                               int(scale.sh(8)),
                               int(scale.sw(10)),
                               int(scale.sh(8)));
    m_vatTitle = new QLabel;
    m_vatTitle->setFont(ZavoTheme::font(TextStyle::titleSmall, scale, QFont::Bold));
    column->addWidget(m_vatTitle);

    // The headings stay put while the rows scroll under them.
    auto *heads = new QGridLayout;
    heads->setContentsMargins(0, 0, 0, 0);
    // Four columns here, four texts in retranslate and four cells per row in showVatRows: the
    // three have to change together.
    for (int c = 0; c < 4; ++c) {
        auto *head = new QLabel;
        head->setObjectName(QStringLiteral("salePanelVatHead"));
        head->setFont(ZavoTheme::font(TextStyle::labelSmall, scale));
        heads->addWidget(head, 0, c);
        m_vatHeads.append(head);
    }
    column->addLayout(heads);

    auto *rows = new QWidget;
    m_vatGrid = new QGridLayout(rows);
    m_vatGrid->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("salePanelVatRows"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the rows follow the width of the viewport, which matters because there is no
    // horizontal scroll bar to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(rows);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which switches autoFillBackground on for the widget it takes; set
    // earlier, it would be undone and the rows would paint their own background over the card.
    rows->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    // Headings and rows are separate grids that know nothing of each other's widths. Equal stretch
    // factors line them up: of 9 parts, the third column gets 3, a third of the width, and the
    // others 2 each.
    const int weights[] = {2, 2, 3, 2};
    for (int c = 0; c < 4; ++c) {
        heads->setColumnStretch(c, weights[c]);
        m_vatGrid->setColumnStretch(c, weights[c]);
    }
    return m_vatCard;
}

QWidget *SalePanelSynthesisCard::buildTotalsCard()
{
    const Scale &scale = Scale::of(this);
    m_totalsCard = new QFrame;
    m_totalsCard->setObjectName(QStringLiteral("salePanelTotalsCard"));
    auto *grid = new QGridLayout(m_totalsCard);
    grid->setContentsMargins(int(scale.sw(10)),
                             int(scale.sh(8)),
                             int(scale.sw(10)),
                             int(scale.sh(8)));
    auto *heading = new QLabel(QStringLiteral("TOTAL"));
    heading->setFont(ZavoTheme::font(TextStyle::titleSmall, scale, QFont::Bold));
    grid->addWidget(heading, 0, 0, 1, 2);
    int line = 1;
    // Adds one row at the current line and moves the counter on, so the order of the calls is the
    // order on screen.
    const auto addAmount = [&](const char *english, const char *french, bool strong) {
        auto *label = new QLabel;
        auto *value = new QLabel;
        value->setObjectName(QString::fromLatin1(english));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QFont font = ZavoTheme::font(TextStyle::bodyMedium,
                                           scale,
                                           strong ? QFont::Bold : QFont::Normal);
        label->setFont(font);
        value->setFont(font);
        grid->addWidget(label, line, 0);
        grid->addWidget(value, line, 1);
        m_figures.append(Figure{english, french, label, value});
        ++line;
    };
    for (const auto &[english, french] : kPanelTotals)
        addAmount(english, french, false);
    m_totalLine = new QLabel;
    m_totalLine->setObjectName(QStringLiteral("salePanelTotalSeparator"));
    // An empty label one pixel high serves as the rule; its colour is the background set in
    // restyle.
    m_totalLine->setFixedHeight(1);
    grid->addWidget(m_totalLine, line++, 0, 1, 2);
    addAmount("Total including tax", "Total TTC", true);
    grid->setColumnStretch(0, 1);
    // The heading is row 0, the five totals rows 1 to 5, the separator row 6 and the grand total
    // row 7, so line is now 8: an empty row that takes the spare height and keeps the others
    // together at the top.
    grid->setRowStretch(line, 1);
    return m_totalsCard;
}

// Independent of the synthesis, so the heading can already name the new sale while its figures are
// loading.
void SalePanelSynthesisCard::setDocument(const QString &code, const QString &customerName)
{
    m_code = code;
    m_card->setTitle(panelTitleText(m_code));
    m_customer->setText(customerName);
}

void SalePanelSynthesisCard::setSynthesis(std::optional<SaleSynthesis> synthesis)
{
    m_synthesis = std::move(synthesis);
    // The labels keep their old texts behind the loader, so figureText still returns the previous
    // figures until the next synthesis arrives.
    if (!m_synthesis) {
        m_vatRows.clear();
        m_stack->setCurrentIndex(0);
        return;
    }
    m_vatRows = DocumentSynthesisFormat::vatRows(m_synthesis->vatDetails);
    // The labels are filled before the page is turned, so the figures of the previous sale do not
    // appear for a moment.
    showFigures();
    showVatRows();
    m_stack->setCurrentIndex(1);
}

bool SalePanelSynthesisCard::isLoading() const
{
    // Derived from the data and not kept as a flag, so it agrees with the page chosen in
    // setSynthesis.
    return !m_synthesis.has_value();
}

QString SalePanelSynthesisCard::title() const
{
    return panelTitleText(m_code);
}

QString SalePanelSynthesisCard::customerName() const
{
    return m_customer->text();
}

QString SalePanelSynthesisCard::figureText(const QString &englishLabel) const
{
    // The key is the English name whatever the display language: "Total VAT" finds its amount even
    // when the label reads "Total TVA". An unknown name gives a null string.
    for (const Figure &figure : m_figures)
        if (englishLabel == QLatin1String(figure.english))
            return figure.value->text();
    return QString();
}

void SalePanelSynthesisCard::showFigures()
{
    // Needs a synthesis to be present; setSynthesis calls this after its test for an empty one.
    const SaleSynthesis &s = *m_synthesis;
    using namespace DocumentSynthesisFormat;
    const std::pair<const char *, QString> values[] = {
        {"Products", QString::number(s.productNumber)},
        {"Lines", QString::number(s.lineNumber)},
        {"Box", whole(s.totalBox)},
        {"Pieces", whole(s.totalUnit)},
        {"Weight", plain(s.totalWeight) + QStringLiteral(" KG")},
        {"Gross total ex tax", money(s.totalGrossAmount)},
        {"Footer discount", money(s.totalDiscountAmount)},
        {"Net total ex tax", money(s.totalNetAmount)},
        {"Total fees", money(s.totalFeesAmount)},
        {"Total VAT", money(s.totalVatAmount)},
        {"Total including tax", money(s.totalAmount)},
    };
    // The names are compared by content because equal literals in different places need not share
    // an address. With 11 values and 11 figures this is 121 short comparisons at most, each time a
    // sale is shown.
    for (const auto &[english, text] : values)
        for (const Figure &figure : m_figures)
            if (qstrcmp(figure.english, english) == 0)
                figure.value->setText(text);
}

void SalePanelSynthesisCard::showVatRows()
{
    // takeAt only detaches the item from the layout. Deleting the item does not delete its label,
    // so both are deleted, the label first because it is reached through the item.
    while (QLayoutItem *item = m_vatGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont font = ZavoTheme::font(TextStyle::bodyMedium, Scale::of(this));
    // Each row is expected to hold at least four texts, one per heading.
    for (int r = 0; r < m_vatRows.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            auto *cell = new QLabel(m_vatRows[r][c]);
            cell->setObjectName(QStringLiteral("salePanelVatCell"));
            cell->setFont(font);
            m_vatGrid->addWidget(cell, r, c);
        }
    m_vatGrid->setRowStretch(int(m_vatRows.size()), 1);
}

void SalePanelSynthesisCard::restyle()
{
    const ThemeSpec &theme = ZavoTheme::current();
    for (QWidget *tile : m_tiles) {
        QColor accent = tile->property("accent").value<QColor>();
        QColor fill = accent;
        // The tile is filled with a faint tint of its own accent, twice as strong on a dark theme.
        fill.setAlphaF(theme.isDark() ? 0.16 : 0.08);
        // The fill is written with HexArgb because the plain name() drops the alpha; the border
        // uses plain name() and is opaque. The #salePanelTile selector keeps the border off the
        // labels inside, which are frames too.
        tile->setStyleSheet(QStringLiteral("#salePanelTile { background: %1; border: 1px solid %2;"
                                           " border-radius: 8px; }")
                                .arg(fill.name(QColor::HexArgb), accent.name()));
    }
    // The selector is built from the object name, so renaming either card needs no change here.
    for (QWidget *card : {m_vatCard, m_totalsCard})
        card->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                                .arg(card->objectName(), theme.outline.name()));
    QColor muted = theme.onSurface;
    muted.setAlphaF(0.6);
    for (QLabel *head : m_vatHeads)
        head->setStyleSheet(QStringLiteral("color: %1;").arg(muted.name(QColor::HexArgb)));
    m_totalLine->setStyleSheet(QStringLiteral("background: %1;").arg(theme.outline.name()));
    // The grand total is found by its key, and its title and amount get the same colour.
    for (const Figure &figure : m_figures)
        if (qstrcmp(figure.english, "Total including tax") == 0) {
            const QColor total = readableOnThemeFill(theme, theme.primary, Qt::transparent);
            figure.title->setStyleSheet(QStringLiteral("color: %1;").arg(total.name()));
            figure.value->setStyleSheet(QStringLiteral("color: %1;").arg(total.name()));
        }
}

void SalePanelSynthesisCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void SalePanelSynthesisCard::retranslate()
{
    m_card->setTitle(panelTitleText(m_code));
    for (const Figure &figure : m_figures) {
        const QString text = tx(figure.english, figure.french);
        // The tiles' labels are written in capitals.
        const bool tile = std::any_of(std::begin(kPanelTiles),
                                      std::end(kPanelTiles),
                                      [&](const PanelTileLook &look) {
                                          return qstrcmp(look.english, figure.english) == 0;
                                      });
        // Tiles and totals share m_figures, so a figure counts as a tile when its name is in
        // kPanelTiles: "Lines" becomes "LINES", while "Total VAT" keeps its case.
        figure.title->setText(tile ? text.toUpper() : text);
    }
    m_vatTitle->setText(tx("VAT", "TVA").toUpper());
    const QString heads[] = {tx("VAT", "TVA"),
                             tx("Rate", "Taux"),
                             tx("Excluding VAT", "Base HTVA"),
                             tx("Amount", "Montant")};
    // The loop is bounded by the labels, not by the texts: a fifth heading label would need a
    // fifth text, or the read would go past the end of the array.
    for (int c = 0; c < m_vatHeads.size(); ++c)
        m_vatHeads[c]->setText(heads[c]);
}

} // namespace zavo

#include "moc_sale_panel_synthesis_card.cpp"
