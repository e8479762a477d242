/*
 * Builds the summary band once, with empty value labels, and later fills those labels from a
 * DocumentSynthesis. Each figure tile or total line is registered in m_figures under its English
 * title, and that title is the key by which showFigures, figureText and the language change find
 * it again. The VAT grid is not registered: it is emptied and rebuilt on each fill. The stored
 * synthesis lets the band fill itself again after a language change without a new read.
 */
#include "pages/document_editor/synthesis/document_synthesis_summary.h"

#include "components/zavo_loader.h"
#include "components/key_tap.h"
#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/document_editor/synthesis/document_synthesis_format.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace document_synthesis_summary_detail {

QFont summaryNumberFont(const QWidget *context)
{
    return ZavoTheme::fontOfPixels(Scale::of(context).sf(18), QFont::Black);
}

// The button is made without a parent; the layout it is added to gives it one. Its colour is
// computed inside the followTheme callback because the style sheet holds a fixed colour name,
// which has to be written again for another theme.
QToolButton *summaryInfoButton(const QString &objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(QStringLiteral("ⓘ"));
    button->setAutoRaise(true);
    reachByTab(button);
    button->setCursor(Qt::PointingHandCursor);
    followTheme(button, [button] {
        const ThemeSpec &theme = ZavoTheme::current();
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: bold; }")
                                  .arg(readableOnThemeFill(theme, theme.primary, Qt::transparent).name()));
    });
    return button;
}

} // namespace document_synthesis_summary_detail

using namespace document_synthesis_summary_detail;

// Both discount texts are kept as bare pointers, in m_discountEnglish and in m_figures, so they
// must outlive the widget; string literals do.
DocumentSynthesisSummary::DocumentSynthesisSummary(const QString &prefix,
                                                   const char *discountEnglish,
                                                   const char *discountFrench,
                                                   QWidget *parent)
    : QStackedWidget(parent)
    , m_prefix(prefix)
    , m_discountEnglish(discountEnglish)
{
    setObjectName(prefix + QStringLiteral("SynthesisSummary"));
    // The loader must be added first: it becomes page 0, which a QStackedWidget shows by itself,
    // and the figures become page 1. setSynthesis and showFigures switch by these numbers.
    addWidget(new ZavoLoader);

    auto *summary = new QWidget;
    auto *row = new QHBoxLayout(summary);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(12)));

    auto *quantities = new QWidget;
    auto *quantityGrid = new QGridLayout(quantities);
    quantityGrid->setContentsMargins(0, 0, 0, 0);
    // The English texts here and below are keys as well as titles: one that differs from its entry
    // in showFigures would leave that figure without a value.
    addFigure(quantityGrid, 0, 0, "Products", "Articles");
    addFigure(quantityGrid, 0, 1, "Lines", "Lignes");
    addFigure(quantityGrid, 1, 0, "Box", "Colis");
    addFigure(quantityGrid, 1, 1, "Pieces", "Pièces");
    addFigure(quantityGrid, 2, 0, "Weight", "Poids");

    auto *vatCard = new QWidget;
    vatCard->setObjectName(prefix + QStringLiteral("SynthesisVat"));
    m_vatGrid = new QGridLayout(vatCard);
    m_vatGrid->setContentsMargins(8, 8, 8, 8);

    auto *totals = new QWidget;
    totals->setObjectName(prefix + QStringLiteral("SynthesisTotals"));
    auto *totalGrid = new QGridLayout(totals);
    totalGrid->setContentsMargins(8, 8, 8, 8);
    auto *totalTitle = new QLabel(QStringLiteral("Total"));
    totalTitle->setFont(ZavoTheme::font(TextStyle::titleMedium, Scale::of(this)));
    totalGrid->addWidget(totalTitle, 0, 0, 1, 3);
    // The order matters: the title takes row 0 and these take rows 1 to 5, so fees land on row 4
    // and taxes on row 5, the rows the two information buttons are placed on below.
    const std::pair<const char *, const char *> totalLabels[] = {
        {"Gross total ex tax", "Total brut HT"},
        {discountEnglish, discountFrench},
        {"Net total ex tax", "Total net HT"},
        {"Total fees", "Total frais"},
        {"Total taxes", "Total taxes"},
    };
    int line = 1;
    for (const auto &[english, french] : totalLabels) {
        auto *label = new QLabel(tx(english, french));
        auto *value = new QLabel;
        value->setObjectName(QString::fromLatin1(english));
        value->setFont(summaryNumberFont(this));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalGrid->addWidget(label, line, 0);
        // Column 1 stays free between label and value for the information buttons.
        totalGrid->addWidget(value, line, 2);
        m_figures.append(Figure{english, french, label, value});
        ++line;
    }
    m_feesInfo = summaryInfoButton(prefix + QStringLiteral("SynthesisFeesInfo"));
    m_taxesInfo = summaryInfoButton(prefix + QStringLiteral("SynthesisTaxesInfo"));
    totalGrid->addWidget(m_feesInfo, 4, 1);
    totalGrid->addWidget(m_taxesInfo, 5, 1);
    // The label column takes the spare width, which keeps the buttons and the values together on
    // the right.
    totalGrid->setColumnStretch(0, 1);
    connect(m_feesInfo, &QToolButton::clicked, this, &DocumentSynthesisSummary::feesInfoClicked);
    connect(m_taxesInfo, &QToolButton::clicked, this, &DocumentSynthesisSummary::taxesInfoClicked);

    auto *amounts = new QWidget;
    auto *amountGrid = new QGridLayout(amounts);
    amountGrid->setContentsMargins(0, 0, 0, 0);
    // addFigure returns the value label, so a tile can be right-aligned here; the span of 2 makes
    // this tile as wide as the VAT and deposit tiles under it.
    addFigure(amountGrid, 0, 0, "Total excluding VAT", "Total hors TVA", 2)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addFigure(amountGrid, 1, 0, "Total VAT", "Total TVA")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addFigure(amountGrid, 1, 1, "Total deposits", "Total consignes");
    addFigure(amountGrid, 2, 0, "Total including tax", "Total TTC", 2)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (QWidget *part : {quantities, vatCard, totals, amounts})
        row->addWidget(part, 1);
    // The selector names the card itself, so the border is not inherited by the labels and buttons
    // inside it.
    for (QWidget *card : {vatCard, totals})
        card->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                                .arg(card->objectName(), ZavoTheme::current().outline.name()));
    addWidget(summary);
}

// Makes one bordered tile with a title over a value, puts it in the grid and registers both
// labels. The value stays empty until showFigures runs.
QLabel *DocumentSynthesisSummary::addFigure(QGridLayout *grid,
                                            int row,
                                            int column,
                                            const char *english,
                                            const char *french,
                                            int columnSpan)
{
    auto *tile = new QWidget;
    // The tiles share one object name, which only serves the border's selector. To find a single
    // figure, use the value label's name, its English title.
    const QString tileName = m_prefix + QStringLiteral("SynthesisFigure");
    tile->setObjectName(tileName);
    auto *box = new QVBoxLayout(tile);
    box->setContentsMargins(8, 6, 8, 6);
    auto *title = new QLabel(tx(english, french), tile);
    auto *value = new QLabel(tile);
    value->setObjectName(QString::fromLatin1(english));
    value->setFont(summaryNumberFont(this));
    box->addWidget(title);
    box->addWidget(value);
    tile->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                            .arg(tileName, ZavoTheme::current().outline.name()));
    grid->addWidget(tile, row, column, 1, columnSpan);
    m_figures.append(Figure{english, french, title, value});
    return value;
}

void DocumentSynthesisSummary::setSynthesis(const std::optional<DocumentSynthesis> &synthesis)
{
    // The copy is stored before the page is chosen, since vatRows reads it while showFigures runs.
    // With none, the band goes back to the loader and vatRows gives no rows.
    m_synthesis = synthesis;
    if (!m_synthesis) {
        setCurrentIndex(0);
        return;
    }
    showFigures(*m_synthesis);
}

void DocumentSynthesisSummary::showFigures(const DocumentSynthesis &s)
{
    using namespace DocumentSynthesisFormat;
    // Pairs each title with its formatted text. The discount has no fixed title, so its entry uses
    // the text given to the constructor. Weight goes through plain: twelve reads "12.0 KG", while
    // twelve boxes read "12".
    const std::pair<const char *, QString> values[] = {
        {"Products", QString::number(s.productNumber)},
        {"Lines", QString::number(s.lineNumber)},
        {"Box", whole(s.totalBox)},
        {"Pieces", whole(s.totalUnit)},
        {"Weight", plain(s.totalWeight) + QStringLiteral(" KG")},
        {"Gross total ex tax", money(s.totalGrossAmount)},
        {m_discountEnglish, money(s.totalDiscountAmount)},
        {"Net total ex tax", money(s.totalNetAmount)},
        {"Total fees", money(s.totalFeesAmount)},
        {"Total taxes", money(s.totalTaxesAmount)},
        {"Total excluding VAT", money(s.totalAmountExcludingTax)},
        {"Total VAT", money(s.totalVatAmount)},
        {"Total deposits", money(s.totalDepositAmount)},
        {"Total including tax", money(s.totalAmount)},
    };
    // qstrcmp compares the characters, not the pointers: equal literals written in two places need
    // not share an address.
    for (const auto &[english, text] : values)
        for (const Figure &figure : std::as_const(m_figures))
            if (qstrcmp(figure.english, english) == 0)
                figure.value->setText(text);

    // takeAt only takes the item out of the layout; the label would stay a child of the card and
    // remain visible, so it is deleted too. The loop ends when takeAt returns null on an empty
    // grid.
    while (QLayoutItem *item = m_vatGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont cellFont = ZavoTheme::fontOfPixels(Scale::of(this).sf(18), QFont::Medium);
    const QString heads[] = {tx("VAT", "TVA"), tx("Rate", "Taux"), tx("Excluding VAT", "Base HTVA"), tx("Amount", "Montant")};
    for (int column = 0; column < 4; ++column) {
        auto *head = new QLabel(heads[column]);
        head->setFont(cellFont);
        m_vatGrid->addWidget(head, 0, column);
    }
    // Read from m_synthesis rather than from the parameter, so the cells match what the public
    // vatRows gives.
    const QList<QStringList> rows = vatRows();
    for (int r = 0; r < rows.size(); ++r)
        for (int column = 0; column < 4; ++column) {
            auto *cell = new QLabel(rows[r][column]);
            cell->setFont(cellFont);
            if (column > 0)
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Row 0 holds the heads, so the first VAT row goes to grid row 1.
            m_vatGrid->addWidget(cell, r + 1, column);
        }
    const int weights[] = {1, 2, 3, 2};
    for (int column = 0; column < 4; ++column)
        m_vatGrid->setColumnStretch(column, weights[column]);
    m_vatGrid->setRowStretch(int(rows.size()) + 1, 1);
    // The page is switched last, once its texts are in place.
    setCurrentIndex(1);
}

QList<QStringList> DocumentSynthesisSummary::vatRows() const
{
    if (!m_synthesis)
        return {};
    // Sorting works in place, so it is done on a copy; the stored synthesis keeps the server's
    // order.
    QList<DocumentVatInfo> vat = m_synthesis->vatDetails;
    return DocumentSynthesisFormat::vatRows(vat);
}

QString DocumentSynthesisSummary::figureText(const QString &englishTitle) const
{
    // Reads the label itself, so the result is the formatted text, such as "12.50 €". An unknown
    // title gives an empty string, and so does a known one before the first fill.
    for (const Figure &figure : m_figures)
        if (englishTitle == QLatin1String(figure.english))
            return figure.value->text();
    return QString();
}

void DocumentSynthesisSummary::changeEvent(QEvent *event)
{
    QStackedWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    for (const Figure &figure : std::as_const(m_figures))
        figure.title->setText(tx(figure.english, figure.french));
    // Filling again renews the VAT heads, which are translated only when they are made. Without a
    // synthesis this is skipped, as showFigures would replace the loader with empty figures.
    if (m_synthesis)
        showFigures(*m_synthesis);
}

} // namespace zavo

#include "moc_document_synthesis_summary.cpp"
