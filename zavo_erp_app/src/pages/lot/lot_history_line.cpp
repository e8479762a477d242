/*
 * Turns one entry of a lot's history into a framed row showing stock effect, third party,
 * document, date, quantity, unit and an open button. Small functions without state derive each
 * colour and text from the entry, and the constructor puts their results into widgets. Two facts
 * steer nearly all of it: whether the entry is a credit note and whether it affects stock. The
 * side the line stands on matters only for the direction of the stock movement. The search test is
 * separate from the drawing and looks at the entry's data, not at the texts shown.
 */
#include "pages/lot/lot_history_line.h"

#include "l10n/tx.h"
#include "pages/lot/lot_quantities.h"
#include "theme/components/zavo_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo::lothistory {

bool isCreditNote(const LotHistoryEntry &entry)
{
    return entry.documentType == u"CREDIT_NOTE";
}

// Credit notes are coloured by their stock effect alone, red or grey, and their status is ignored.
// Other documents are blue for status "C" and orange for any other status.
QColor background(const LotHistoryEntry &entry)
{
    if (isCreditNote(entry))
        return QColor::fromRgba(entry.impactsStock ? 0xFFFEF2F2 : 0xFFF5F5F5);
    return QColor::fromRgba(entry.status == u"C" ? 0xFFEFF6FF : 0xFFFFF7ED);
}

// Tests the same cases as background(), with a darker shade of each tint, so a new case has to go
// into both.
QColor border(const LotHistoryEntry &entry)
{
    if (isCreditNote(entry))
        return QColor::fromRgba(entry.impactsStock ? 0xFFFECACA : 0xFFD4D4D4);
    return QColor::fromRgba(entry.status == u"C" ? 0xFFBFDBFE : 0xFFFED7AA);
}

// The side counts only once the entry is known to affect stock. A credit note reverses its side:
// on the entry side an order gives true != false, so into stock, while a credit note gives true !=
// true, so out.
StockImpact stockImpact(const LotHistoryEntry &entry, LotHistorySide side)
{
    if (!entry.impactsStock)
        return {StockImpact::Icon::none,
                QColor::fromRgba(0xFF737373),
                tx("No stock impact", "Sans effet sur le stock")};
    // Into stock: a receipt or production output, or a customer's return.
    const bool into = (side == LotHistorySide::entry) != isCreditNote(entry);
    if (into)
        return {StockImpact::Icon::intoStock,
                QColor::fromRgba(0xFF14532D),
                tx("Back into stock", "Rentre en stock")};
    return {StockImpact::Icon::outOfStock,
            QColor::fromRgba(0xFF7F1D1D),
            tx("Out of stock", "Sort du stock")};
}

// A blank header gives an empty text rather than a prefix with nothing after it.
QString reference(const LotHistoryEntry &entry)
{
    if (entry.header.trimmed().isEmpty())
        return {};
    const QString prefix = isCreditNote(entry) ? tx("Credit note", "Avoir") : tx("Ord", "Cde");
    return prefix + QStringLiteral(": ") + entry.header;
}

QString dateText(const LotHistoryEntry &entry)
{
    if (!entry.date)
        return {};
    return entry.date->localDate().toString(uiIsFrench() ? u"dd/MM/yyyy" : u"MM/dd/yyyy");
}

// Parentheses mark a quantity that leaves the stock unchanged, so 5 reads "(5)" around whatever
// measureText returns.
QString quantityText(const LotHistoryEntry &entry)
{
    const QString text = lotquantities::measureText(entry.quantityUnit.baseUnit, entry.quantity);
    return entry.impactsStock ? text : u'(' + text + u')';
}

// The date in its full default form, in local time: "2026-12-14 00:00:00.000".
bool matchesSearch(const LotHistoryEntry &entry, const QString &text)
{
    // Case counts here. The code must begin with the text, while name and header may hold it
    // anywhere: "AB" finds code "AB12", "12" does not. An empty text matches every entry.
    if (entry.thirdPartyCode.startsWith(text) || entry.thirdPartyName.contains(text)
        || entry.header.contains(text))
        return true;
    return entry.date
           && entry.date->toLocal().toQDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz").contains(text);
}

} // namespace zavo::lothistory

namespace zavo {

LotHistoryLine::LotHistoryLine(const LotHistoryEntry &entry,
                               LotHistorySide side,
                               std::function<void()> onOpen,
                               QWidget *parent)
    : QFrame(parent)
    , m_entry(entry)
{
    using namespace lothistory;
    setObjectName(QStringLiteral("lotHistoryLine"));
    // The object name in the selector keeps the frame's border off the child widgets. name() drops
    // the alpha, which loses nothing as these colours are opaque.
    setStyleSheet(QStringLiteral("#lotHistoryLine { background: %1; border: 1px solid %2; "
                                 "border-radius: 8px; } #lotHistoryLine QLabel { color: #262626; }")
                      .arg(background(entry).name(), border(entry).name()));
    auto *row = new QHBoxLayout(this);

    const StockImpact impact = stockImpact(entry, side);
    auto *icon = new QLabel(impact.icon == StockImpact::Icon::none        ? QStringLiteral("⊘")
                            : impact.icon == StockImpact::Icon::intoStock ? QStringLiteral("↓")
                                                                          : QStringLiteral("↑"));
    icon->setObjectName(QStringLiteral("lotHistoryImpact"));
    icon->setToolTip(impact.tooltip);
    icon->setFixedWidth(16);
    icon->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(impact.colour.name()));
    row->addWidget(icon);

    // Both values go through one arg() call, so a "%2" inside the code is not replaced by the
    // name. They are escaped because the label reads HTML.
    auto *party = new QLabel(
        QStringLiteral("<b>%1</b><br>%2")
            .arg(entry.thirdPartyCode.toHtmlEscaped(), entry.thirdPartyName.toHtmlEscaped()));
    party->setTextFormat(Qt::RichText);
    row->addWidget(party, 3);

    auto *document = new QWidget;
    auto *documentColumn = new QVBoxLayout(document);
    documentColumn->setContentsMargins(0, 0, 0, 0);
    auto *referenceLabel = new QLabel(reference(entry));
    referenceLabel->setObjectName(QStringLiteral("lotHistoryReference"));
    documentColumn->addWidget(referenceLabel);
    if (isCreditNote(entry)) {
        // Any type other than "PRICE", an empty one included, is shown as a return.
        const bool price = entry.creditNoteType == u"PRICE";
        auto *badge = new ZavoChip(price ? tx("Price credit note", "Avoir sur prix")
                                         : tx("Return credit note", "Avoir sur retour"),
                                   QColor::fromRgba(price ? 0xFF737373 : 0xFF7F1D1D));
        badge->setObjectName(QStringLiteral("lotHistoryCreditBadge"));
        if (entry.creditNoteReasonName && !entry.creditNoteReasonName->trimmed().isEmpty())
            badge->setToolTip(*entry.creditNoteReasonName);
        documentColumn->addWidget(badge, 0, Qt::AlignLeft);
    }
    row->addWidget(document, 3);

    auto *date = new QLabel(dateText(entry));
    date->setObjectName(QStringLiteral("lotHistoryDate"));
    row->addWidget(date, 2);
    auto *quantity = new QLabel(quantityText(entry));
    quantity->setObjectName(QStringLiteral("lotHistoryQuantity"));
    quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = quantity->font();
    font.setBold(entry.impactsStock);
    font.setItalic(!entry.impactsStock);
    quantity->setFont(font);
    if (!entry.impactsStock)
        quantity->setStyleSheet(QStringLiteral("color: #737373;"));
    row->addWidget(quantity, 1);
    auto *unit = new QLabel(entry.quantityUnit.code);
    row->addWidget(unit, 1);

    m_open = new QToolButton;
    m_open->setObjectName(QStringLiteral("lotHistoryOpen"));
    m_open->setText(QStringLiteral("↗"));
    m_open->setToolTip(isCreditNote(entry) ? tx("Navigate to credit note", "Aller à l'avoir")
                                           : tx("Navigate to order", "Aller à la commande"));
    // The callback lives in the connection. Calling an empty std::function would throw, so a line
    // made without one ignores the click.
    connect(m_open, &QToolButton::clicked, this, [onOpen = std::move(onOpen)] {
        if (onOpen)
            onOpen();
    });
    row->addWidget(m_open);
}

} // namespace zavo

#include "moc_lot_history_line.cpp"
