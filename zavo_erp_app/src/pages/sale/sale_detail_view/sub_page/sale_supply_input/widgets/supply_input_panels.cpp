/*
 * Builds the two side panels of the line editor, the follow-up history and the sales, on a shared
 * base that holds the frame, the count badge, the hover state and a stack of three pages. A
 * `display` call makes one row per entry with makeRow, fills it and hands the list to setRows,
 * which replaces the old rows and picks the page. The texts and dot colours come from free
 * functions in `supply_panels` that need no widget. On a theme change applyColours repaints the
 * frame, while rows take their colours when they are built.
 */
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_panels.h"

#include "extensions/scale.h"
#include "l10n/tx.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_palette.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_tap_frame.h"
#include "theme/components/zavo_circle.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/widgets/elided_label.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zavo {

namespace {

// Keeps the alpha in the text: 0xFFF5A623 becomes "#fff5a623", a form that Qt style sheets read as
// alpha first. inkOn leaves the alpha out.
QString panelColour(QRgb rgb)
{
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// `ink` as dark or as light as `fill` needs for a text to read on it.
QString inkOn(QRgb ink, QRgb fill)
{
    return readableOn(QColor::fromRgba(ink), QColor::fromRgba(fill)).name();
}

// An absent value and one made of blanks both show as a dash; any other text is returned
// untrimmed.
QString historyValueText(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty() ? *value : QStringLiteral("—");
}

// An empty side of a team change reads as a word instead of a dash, so a change from nothing to
// "North" gives "none → North".
QString historyTeamName(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty() ? *value : tx("none", "aucune");
}

// The event holds a status code, which is looked up in `statuses` for its label. A code that the
// list does not have is shown as it is, so the event still tells what was stored.
QString historyStatusName(const std::optional<QString> &value, const QList<SupplyStatus> &statuses)
{
    if (!value || value->trimmed().isEmpty())
        return QStringLiteral("—");
    for (const SupplyStatus &status : statuses)
        if (status.code == *value)
            return status.label();
    return *value;
}

QString historyArrow(const QString &from, const QString &to)
{
    return from + QStringLiteral(" → ") + to;
}

// The date column of the history: as wide as a whole date and time in the
// label's own font, whatever the font and the screen, so that every row's
// label starts at the same place.
class HistoryDateLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // The width comes from a sample of 16 characters, as long as the dates historyDate writes, and
    // not from the label's own text. A row whose date is only a dash therefore keeps the same
    // column.
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00")) + 2 * margin()
                    + 2,
                QLabel::sizeHint().height()};
    }
    // With the minimum equal to the hint, a narrow panel takes its room from the event label and
    // not from the date.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

} // namespace

namespace supply_panels {

// An event type that is not recognised and a supplier change both end as a bare "old → new"
// without a heading. A comment event shows the new text alone. A price going from "12.5" to "13"
// reads "Purchase price: 12.5 → 13" in English.
QString historyLabel(const ProvisioningLineHistory &entry, const QList<SupplyStatus> &statuses)
{
    const auto kind = entry.eventTypeEnum();
    if (!kind)
        return historyArrow(historyValueText(entry.oldValue), historyValueText(entry.newValue));
    switch (*kind) {
    case SupplyHistoryEventEnum::status:
        return tx("Status: ", "Statut : ")
               + historyArrow(historyStatusName(entry.oldValue, statuses), historyStatusName(entry.newValue, statuses));
    case SupplyHistoryEventEnum::team:
        return tx("Team: ", "Équipe : ") + historyArrow(historyTeamName(entry.oldValue), historyTeamName(entry.newValue));
    case SupplyHistoryEventEnum::price:
        return tx("Purchase price: ", "Prix d'achat : ")
               + historyArrow(historyValueText(entry.oldValue), historyValueText(entry.newValue));
    case SupplyHistoryEventEnum::comment:
        return tx("Comment: ", "Commentaire : ") + historyValueText(entry.newValue);
    case SupplyHistoryEventEnum::quantity:
        return tx("Received quantity: ", "Quantité reçue : ")
               + historyArrow(historyValueText(entry.oldValue), historyValueText(entry.newValue));
    case SupplyHistoryEventEnum::supplier:
        break;
    }
    return historyArrow(historyValueText(entry.oldValue), historyValueText(entry.newValue));
}

// Team and price have fixed colours, the same in each theme; the palette gives the others.
// Supplier events and unrecognised types share the muted colour.
QRgb historyDotColour(const std::optional<SupplyHistoryEventEnum> &kind, const SupplyInputPalette &palette)
{
    if (!kind)
        return palette.mutedText;
    switch (*kind) {
    case SupplyHistoryEventEnum::status: return palette.statusEvent;
    case SupplyHistoryEventEnum::team: return 0xFFF5A623;
    case SupplyHistoryEventEnum::price: return 0xFFE0326E;
    case SupplyHistoryEventEnum::comment: return palette.commentEvent;
    case SupplyHistoryEventEnum::quantity: return palette.quantityEvent;
    case SupplyHistoryEventEnum::supplier: break;
    }
    return palette.mutedText;
}

// The row cuts a long label with an ellipsis, so the tooltip repeats it whole. The user goes on a
// second line, left out when the name is absent or blank.
QString historyTooltip(const ProvisioningLineHistory &entry, const QList<SupplyStatus> &statuses)
{
    QString text = historyLabel(entry, statuses);
    const QString user = entry.userName.value_or(QString()).trimmed();
    if (!user.isEmpty())
        text += QLatin1Char('\n') + user;
    return text;
}

QString historyDate(const ProvisioningLineHistory &entry)
{
    if (!entry.date)
        return QStringLiteral("—");
    // The server stamps its events in UTC.
    return entry.date->toLocal().toQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

// The change to local time must come before the time is dropped, or a date near midnight shows the
// wrong day: 23:30 UTC on 4 May is already 5 May at UTC+2.
QDate documentDay(const ZavoDateTime &date)
{
    return date.toLocal().toQDateTime().date();
}

// The eight texts stand in the column order of kSalesHeadings, kSalesWidths, kSalesRight and the
// styles in SupplyInputSalesPanel::display. Moving one here means moving it in all of them.
QStringList salesRowTexts(const SaleHistory &sale, const SupplyInputFormatters &formatters)
{
    using supply_input_numbers::toSafeString;
    return {documentDay(sale.deliveryDate).toString(QStringLiteral("dd/MM/yyyy")),
            sale.header,
            toSafeString(sale.box, formatters.boxFormatter),
            toSafeString(sale.unit, formatters.unitFormatter),
            toSafeString(sale.weight, formatters.weightFormatter),
            sale.sellUnitName,
            toSafeString(sale.priceExcludingTax, formatters.priceFormatter),
            toSafeString(sale.amountExcludingTax, formatters.amountFormatter)};
}

} // namespace supply_panels

// ---- shared frame ----------------------------------------------------------------------------

SupplyInputPanelBase::SupplyInputPanelBase(const QString &objectName,
                                           const QString &title,
                                           const QString &emptyText,
                                           const QString &unreadText,
                                           bool salesBadge,
                                           QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel(title.toUpper()))
    , m_badge(new QLabel)
    , m_empty(new QLabel(emptyText))
    , m_emptyText(emptyText)
    , m_unreadText(unreadText)
    , m_card(new QFrame)
    , m_stack(new QStackedLayout)
    , m_rows(new QVBoxLayout)
    , m_tooltipTimer(new QTimer(this))
    , m_salesBadge(salesBadge)
{
    setObjectName(objectName);
    setFocusPolicy(Qt::NoFocus);
    // One timer serves all rows: entering a row starts it again, so a tooltip shows only after the
    // mouse has rested 400 ms.
    m_tooltipTimer->setSingleShot(true);
    m_tooltipTimer->setInterval(400);
    connect(m_tooltipTimer, &QTimer::timeout, this, [this] {
        // The row is null once the mouse has left it or the rows were replaced, and then nothing
        // is shown.
        if (m_tooltipRow)
            QToolTip::showText(QCursor::pos(), m_pendingTooltip, m_tooltipRow);
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *titleLine = new QHBoxLayout;
    m_badge->setObjectName(QStringLiteral("supplyPanelBadge"));
    titleLine->addWidget(m_title);
    titleLine->addWidget(m_badge);
    titleLine->addStretch(1);
    column->addLayout(titleLine);
    m_card->setObjectName(QStringLiteral("supplyPanelCard"));
    auto *cardColumn = new QVBoxLayout(m_card);
    // One pixel on each side keeps the content off the card's 1px border, which a header or row
    // would otherwise paint over.
    cardColumn->setContentsMargins(1, 1, 1, 1);
    cardColumn->setSpacing(0);
    cardColumn->addLayout(m_stack, 1);
    auto *ring = new QProgressBar;
    // An equal minimum and maximum turn the bar into a busy indicator that shows no progress
    // value.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedSize(40, 6);
    auto *ringPage = new QWidget;
    auto *ringLine = new QHBoxLayout(ringPage);
    ringLine->addWidget(ring, 0, Qt::AlignCenter);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    auto *emptyPage = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(m_empty);
    m_retry = new ZavoElevatedButton(tx("Retry", "Réessayer"));
    m_retry->setObjectName(QStringLiteral("supplyPanelRetry"));
    m_retry->hide();
    // The callback is read at the click, so setRetry may come after construction or replace an
    // earlier one.
    connect(m_retry, &QAbstractButton::clicked, this, [this] {
        if (m_onRetry)
            m_onRetry();
    });
    emptyColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addLayout(m_rows);
    // The stretch under the rows holds a short list at the top instead of spreading it over the
    // height.
    listColumn->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The order of these three calls fixes the page numbers that setRows, emptyShown and
    // unreadShown rely on: 0 busy, 1 message, 2 rows.
    m_stack->addWidget(ringPage);
    m_stack->addWidget(emptyPage);
    m_stack->addWidget(scroll);
    column->addWidget(m_card, 1);
    followTheme(this, [this] { applyColours(); });
}

// The header goes above the stack and outside its pages, so it stays in place while the panel
// loads or is empty. The cast relies on the constructor giving the card a QVBoxLayout. `paint` is
// kept and runs at each applyColours, so what it captures must live as long as the panel.
void SupplyInputPanelBase::setHeader(QWidget *header,
                                     std::function<void(const SupplyInputPalette &)> paint)
{
    static_cast<QVBoxLayout *>(m_card->layout())->insertWidget(0, header);
    m_paintHeader = std::move(paint);
    applyColours();
}

// Each ink is fitted to the surface it lies on: the title to the side panel, the message to the
// card. It may run before a header is set, hence the test on m_paintHeader.
void SupplyInputPanelBase::applyColours()
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    m_title->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;")
                               .arg(inkOn(palette.panelTitle, palette.sidePanelBackground)));
    m_badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 7px; padding: 0 6px;")
                               .arg(panelColour(m_salesBadge ? palette.salesBadge : palette.historyBadge),
                                    m_salesBadge ? QStringLiteral("#ffffff") : panelColour(palette.panelTitle)));
    m_empty->setStyleSheet(
        QStringLiteral("color: %1;").arg(inkOn(palette.mutedText, palette.cardBackground)));
    // The border is tied to the card's object name because a plain QFrame rule would also reach
    // the header and the labels, which are QFrames too. The transparent scroll area lets the
    // card's background show through.
    m_card->setStyleSheet(QStringLiteral("QFrame#supplyPanelCard { background: %1; border: 1px solid %2;"
                                         " border-radius: 7px; } QScrollArea, QScrollArea > QWidget > QWidget"
                                         " { background: transparent; }")
                              .arg(panelColour(palette.cardBackground), panelColour(palette.panelBorder)));
    if (m_paintHeader)
        m_paintHeader(palette);
}

// Takes over the widgets in `rows` and deletes the previous ones, so a pointer obtained earlier
// from row() must not be used after this call.
void SupplyInputPanelBase::setRows(const QList<QWidget *> &rows, bool loading, bool unread)
{
    // The pending tooltip is dropped before the old rows go, as it would otherwise be shown for a
    // deleted widget.
    m_tooltipTimer->stop();
    m_tooltipRow = nullptr;
    // takeAt hands over the layout item but deletes neither it nor its widget, so both are deleted
    // by hand.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QWidget *row : rows)
        m_rows->addWidget(row);
    m_badge->setText(QString::number(rows.size()));
    // Rows that could not be read are not counted as none.
    m_badge->setVisible(!loading && !unread);
    m_empty->setText(unread ? m_unreadText : m_emptyText);
    // The button needs a callback to be shown, so setRetry must be called before the failed read
    // is displayed.
    m_retry->setVisible(unread && !loading && m_onRetry);
    // Loading wins over the rest. A failed read without rows gives page 1 with the unread text, a
    // read list of three rows gives page 2.
    m_stack->setCurrentIndex(loading ? 0 : rows.isEmpty() ? 1 : 2);
    applyColours();
}

// The row has no parent until setRows puts it into the layout, so the caller must pass it on. The
// colours and the tooltip are copied into the hover callback and stay as they were when the row
// was built.
QWidget *SupplyInputPanelBase::makeRow(int index, const QString &tooltip)
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    auto *row = new SupplyTapFrame;
    row->setObjectName(QStringLiteral("supplyPanelRow"));
    const QString divider = panelColour(palette.rowDivider);
    const auto paint = [row, divider, hover = panelColour(palette.rowHover)](bool hovered) {
        row->setStyleSheet(QStringLiteral("QFrame#supplyPanelRow { background: %1; border: none;"
                                          " border-bottom: 1px solid %2; }")
                               .arg(hovered ? hover : QStringLiteral("transparent"), divider));
    };
    // m_hovered is an index and outlives the widgets, so a row rebuilt at the hovered place starts
    // highlighted instead of flickering.
    paint(m_hovered == index);
    row->setOnHover([this, row, index, tooltip, paint](bool entered) {
        paint(entered);
        if (entered) {
            m_hovered = index;
        } else if (m_hovered == index) {
            // Only the row that still holds the hover clears it. If row 3 was entered before row 2
            // reported the leave, m_hovered is already 3 and stays so.
            m_hovered.reset();
        }
        // Rows without a tooltip, such as those of the sales, leave the shared timer and its state
        // alone.
        if (tooltip.isEmpty())
            return;
        m_tooltipTimer->stop();
        m_tooltipRow = entered ? row : nullptr;
        m_pendingTooltip = tooltip;
        if (entered)
            m_tooltipTimer->start();
        else
            QToolTip::hideText();
    });
    return row;
}

QString SupplyInputPanelBase::badgeText() const
{
    return m_badge->text();
}

// isHidden reports the badge's own flag, so the answer also holds while the panel itself is not on
// screen; isVisible would then be false.
bool SupplyInputPanelBase::badgeShown() const
{
    return !m_badge->isHidden();
}

// An empty list and a failed read share page 1, and only the text tells them apart, so a panel's
// two texts must differ.
bool SupplyInputPanelBase::emptyShown() const
{
    return m_stack->currentIndex() == 1 && m_empty->text() == m_emptyText;
}

bool SupplyInputPanelBase::unreadShown() const
{
    return m_stack->currentIndex() == 1 && m_empty->text() == m_unreadText;
}

void SupplyInputPanelBase::setRetry(std::function<void()> retry)
{
    m_onRetry = std::move(retry);
}

QAbstractButton *SupplyInputPanelBase::retryButton() const
{
    return m_retry;
}

// Counts layout items, one per row. It gives 0 after a `display` that is loading, since no rows
// are passed then.
int SupplyInputPanelBase::rowCount() const
{
    return m_rows->count();
}

// An index outside the rows gives null, as itemAt finds no item there.
QWidget *SupplyInputPanelBase::row(int index) const
{
    QLayoutItem *item = m_rows->itemAt(index);
    return item ? item->widget() : nullptr;
}

// ---- history ----------------------------------------------------------------------------------

SupplyInputHistoryPanel::SupplyInputHistoryPanel(QWidget *parent)
    : SupplyInputPanelBase(QStringLiteral("supplyInputHistoryPanel"),
                           tx("History", "Historique"),
                           tx("No history", "Aucun historique"),
                           tx("The history could not be read.", "L'historique n'a pas pu être lu."),
                           false,
                           parent)
{
}

// While loading, the loop is skipped whatever `history` holds, so a list from before makes no rows
// behind the busy page.
void SupplyInputHistoryPanel::display(const QList<ProvisioningLineHistory> &history,
                                      const QList<SupplyStatus> &statuses,
                                      bool loading,
                                      bool unread)
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    QList<QWidget *> rows;
    for (qsizetype i = 0; !loading && i < history.size(); ++i) {
        const ProvisioningLineHistory &entry = history[i];
        QWidget *row = makeRow(int(i), supply_panels::historyTooltip(entry, statuses));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 5, 8, 5);
        // The dot follows the screen scale but never gets smaller than 5, so that its colour can
        // still be told.
        line->addWidget(new ZavoCircle(QColor::fromRgba(supply_panels::historyDotColour(entry.eventTypeEnum(), palette)),
                                       std::max(5.0, Scale::of(this).sf(8))),
                        0, Qt::AlignVCenter);
        auto *date = new HistoryDateLabel(supply_panels::historyDate(entry));
        date->setObjectName(QStringLiteral("supplyHistoryDate"));
        date->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The fixed policy holds the date at its hint, and the event label, with the only stretch,
        // takes the rest of the row.
        date->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        date->setStyleSheet(QStringLiteral("color: %1; font-family: monospace;").arg(panelColour(palette.mutedText)));
        line->addWidget(date);
        auto *label = new ElidedLabel(supply_panels::historyLabel(entry, statuses));
        label->setObjectName(QStringLiteral("supplyHistoryLabel"));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(panelColour(palette.strongText)));
        line->addWidget(label, 1);
        rows.append(row);
    }
    setRows(rows, loading, unread);
}

// ---- sales ------------------------------------------------------------------------------------

namespace {

// Widths in design units; the order (1) and unit (5) columns share the rest.
const int kSalesWidths[8] = {80, 0, 48, 48, 48, 0, 60, 60};
// Each pair is English then French, the order tx takes. headingWordWidth measures both, so a
// longer word in either language can widen its column for both.
const char *const kSalesHeadings[8][2] = {{"Date", "Date"},
                                          {"Order", "Commande"},
                                          {"Box", "Colis"},
                                          {"Pieces", "Pièces"},
                                          {"Weight", "Poids"},
                                          {"Unit", "Unité"},
                                          {"Un. sale price", "PU vente"},
                                          {"Total excl. tax", "Total HT"}};
// The figures are aligned right so that their digits line up from row to row; the date stays left.
const bool kSalesRight[8] = {false, false, true, true, true, false, true, true};

// A heading of the sales columns: one longer than its fixed column takes a
// second line; the order heading, in the column that takes the rest, is cut
// with an ellipsis like the orders under it.
QLabel *salesHeading(const QString &text, int column)
{
    // A design width of 0 marks a column that shares the rest. Its heading can be cut, hence the
    // tooltip with the whole text.
    if (kSalesWidths[column]) {
        auto *label = new QLabel(text);
        label->setWordWrap(true);
        return label;
    }
    auto *label = new ElidedLabel(text);
    label->setToolTip(text);
    return label;
}

// The date column: as wide as a whole date in the figures of equal width its
// rows are written in, never narrower than its design width, so that the
// heading and the rows keep one column whatever the font and the screen.
// A fixed column is also as wide as the longest word of its heading in
// either language: a heading wraps between its words, never inside one.
int headingWordWidth(int column, const QWidget *context)
{
    // The weight matches the 600 of the header's style sheet; measuring a lighter font would give
    // a column too narrow for the bold word.
    QFont heading = context->font();
    heading.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(heading);
    double widest = 0;
    // For "Un. sale price" and "PU vente" the result is the widest of "Un.", "sale", "price", "PU"
    // and "vente", not the length of a whole heading.
    for (const char *text : kSalesHeadings[column])
        for (const QString &word : QString::fromUtf8(text).split(QLatin1Char(' ')))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    // Rounded up, since losing a fraction of a pixel could be enough to break the word.
    return int(std::ceil(widest));
}

int salesColumnWidth(int column, const QWidget *context, const Scale &scale)
{
    // For the two columns of width 0 this is only the heading's widest word, and salesLine does
    // not apply it.
    const int design = std::max(int(std::lround(scale.sw(kSalesWidths[column]))),
                                headingWordWidth(column, context));
    if (column != 0)
        return design;
    // `display` writes the dates in monospace, so they are measured in that family and not in the
    // panel's font. With figures 8 pixels wide, ten characters plus 2 make 82, which wins over a
    // scaled design width of 80.
    QFont figures = context->font();
    figures.setFamily(QStringLiteral("monospace"));
    figures.setStyleHint(QFont::Monospace);
    return std::max(design,
                    QFontMetrics(figures).horizontalAdvance(QStringLiteral("00/00/0000")) + 2);
}

// A sale's order and its unit, in the columns that share the rest, are cut
// with an ellipsis only where even that room is too narrow; the others show whole.
QLabel *salesCell(const QString &text, int column, int width)
{
    if (!kSalesWidths[column]) {
        auto *label = new ElidedLabel(text);
        label->setToolTip(text);
        return label;
    }
    return new QLabel(text);
}

// Heading and rows both pass through here with the same margins, spacing and `context`, which
// keeps the cells under their headings. Widths are measured on `context` because a new row has no
// parent yet to take a font from. `row` owns the layout and, through it, the cells.
QHBoxLayout *salesLine(QWidget *row,
                       const QStringList &texts,
                       const QWidget *context,
                       bool heading = false)
{
    const Scale scale = Scale::of(context);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 5, 8, 5);
    line->setSpacing(int(std::lround(scale.sw(3))));
    for (int column = 0; column < 8; ++column) {
        const int width = salesColumnWidth(column, context, scale);
        QLabel *cell = heading ? salesHeading(texts.value(column), column)
                               : salesCell(texts.value(column), column, width);
        cell->setObjectName(QStringLiteral("supplySalesCell%1").arg(column));
        cell->setAlignment((kSalesRight[column] ? Qt::AlignRight : Qt::AlignLeft)
                           | Qt::AlignVCenter);
        // A minimum of 1 lets the sharing columns shrink below their text. setFixedWidth sets the
        // minimum too, so it has to come after this for the fixed columns.
        cell->setMinimumWidth(1);
        if (kSalesWidths[column])
            cell->setFixedWidth(width);
        // Only the columns without a fixed width get a stretch, so the order and the unit divide
        // the spare room between them.
        line->addWidget(cell, kSalesWidths[column] ? 0 : 1);
    }
    return line;
}

// Finds the cells by the names salesLine gave them, so it must run after salesLine. A column that
// `styles` does not reach gets an empty style.
void colourSalesCells(QWidget *row, const QStringList &styles)
{
    for (int column = 0; column < 8; ++column)
        if (auto *cell = row->findChild<QLabel *>(QStringLiteral("supplySalesCell%1").arg(column)))
            cell->setStyleSheet(styles.value(column));
}

} // namespace

SupplyInputSalesPanel::SupplyInputSalesPanel(QWidget *parent)
    : SupplyInputPanelBase(QStringLiteral("supplyInputSalesPanel"),
                           tx("Sales to this customer", "Ventes à ce client"),
                           tx("No sale", "Aucune vente"),
                           tx("The sales could not be read.", "Les ventes n'ont pas pu être lues."),
                           true,
                           parent)
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("supplySalesHeader"));
    QStringList headings;
    for (const auto &heading : kSalesHeadings)
        headings.append(tx(heading[0], heading[1]));
    salesLine(header, headings, this, true);
    // The callback keeps a plain pointer to the header, which the card owns from setHeader on, so
    // both last as long as the panel.
    setHeader(header, [header](const SupplyInputPalette &palette) {
        header->setStyleSheet(
            QStringLiteral(
                "QFrame#supplySalesHeader { background: %1; border: none;"
                " border-bottom: 1px solid %2; } QLabel { color: %3; font-weight: 600; }")
                .arg(panelColour(palette.headerRowBackground),
                     panelColour(palette.panelBorder),
                     inkOn(palette.mutedText, palette.headerRowBackground)));
    });
}

void SupplyInputSalesPanel::display(const QList<SaleHistory> &sales,
                                    bool loading,
                                    const SupplyInputFormatters &formatters,
                                    bool unread)
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    // The inks are fitted to the card's background because a row is transparent until it is
    // hovered.
    const auto ink = [&palette](QRgb colour) { return inkOn(colour, palette.cardBackground); };
    const QString text = QStringLiteral("color: %1;").arg(ink(palette.rowText));
    // One style per column in column order, built once and shared by the rows. The first two are
    // monospace, and salesColumnWidth counts on that for the date.
    const QStringList
        styles{QStringLiteral("color: %1; font-family: monospace;").arg(ink(palette.panelTitle)),
               QStringLiteral("color: %1; font-family: monospace;").arg(ink(palette.amountText)),
               text,
               text,
               text,
               QStringLiteral("color: %1;").arg(ink(palette.mutedText)),
               QStringLiteral("color: %1; font-weight: 600;").arg(ink(palette.strongText)),
               QStringLiteral("color: %1; font-weight: 600;").arg(ink(palette.rowText))};
    QList<QWidget *> rows;
    for (qsizetype i = 0; !loading && i < sales.size(); ++i) {
        QWidget *row = makeRow(int(i), QString());
        salesLine(row, supply_panels::salesRowTexts(sales[i], formatters), this);
        colourSalesCells(row, styles);
        rows.append(row);
    }
    setRows(rows, loading, unread);
}

} // namespace zavo
