/*
 * Builds the small widgets, texts and colours of the invoice control page and measures the columns
 * of its note list. Column widths come from one table of headings, in which -1 marks the column
 * that takes the remaining room, so header and rows can share them. Translucent tints are laid
 * over the card colour before a readable text colour is chosen. The labels, buttons and rows are
 * created without a parent and belong to the page once the caller puts them in a layout.
 */
#include "pages/arrival/arrival_invoice_control/invoice_control_widgets.h"

#include "components/small/zavo_info_button.h"
#include "components/text_form_selector/value_list_selector_page.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "styles/own_style_sheet.h"
#include "styles/zavo_palette.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>
#include <memory>

namespace zavo::invoice_control {

// Qt sends the release to the widget that was pressed, so dragging off the row before letting go
// cancels the click.
void ClickableRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler still runs on this row after the signal, so a slot must not delete the row
    // directly; the deferred deletion in clearLayout allows for that.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void ClickableRow::paintEvent(QPaintEvent *)
{
    // Lets the style sheet's background show on a plain widget subclass.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

namespace {

// A light blue-grey on the light page; on the dark page the brand's
// blue-grey, deepened by the page, under the dark theme's light text.
QColor tickedRowFill()
{
    // Both colours are translucent, so a contrast computed against them alone would be wrong;
    // noteRowFill gives the colour over the card.
    return ZavoTheme::isDark() ? QColor(94, 129, 162, 90) : QColor(209, 219, 228, 153);
}

// The faint blue-grey band of a due-date group, over its card.
QColor groupRowFill()
{
    return colourOver(QColor(94, 129, 162, 45), ZavoTheme::current().dialogBackground);
}

} // namespace

// The labels are captured as plain pointers and have to live as long as the row whose callback
// uses them.
void styleGroupRow(QWidget *row, const QList<QLabel *> &accents)
{
    followTheme(row, [row, accents] {
        // The theme is read inside the callback so that each run takes the current colours. name()
        // writes no alpha, which is why the fill is blended with the card beforehand.
        const QColor fill = groupRowFill();
        // On the row only: labels laid over it take no second coat.
        setBoxStyleSheet(row, QStringLiteral("background:%1;").arg(fill.name()));
        const QString accent = readableOn(QColor(0xFF1F5E9C), fill).name();
        for (QLabel *label : accents)
            label->setStyleSheet(QStringLiteral("font-weight:bold;color:%1;").arg(accent));
    });
}

// The colour a row really shows, against which typeChip chooses its text colour.
QColor noteRowFill(bool ticked)
{
    const QColor card = ZavoTheme::current().dialogBackground;
    return ticked ? colourOver(tickedRowFill(), card) : card;
}

// The tint is written with its alpha, so whatever lies behind the row shows through. The theme is
// read once, at the call.
void styleTickedRow(QWidget *row)
{
    setBoxStyleSheet(row,
                     QStringLiteral("background:%1;").arg(tickedRowFill().name(QColor::HexArgb)));
}

int scaled(const QWidget *context, double designWidth)
{
    // The conversion cuts the fraction off instead of rounding.
    return int(Scale::of(context).sw(designWidth));
}

// The French form is used in both interface languages, so 1234.5 reads "1 234,50 €". parseAmount
// drops the no-break spaces and the sign, and can read it back.
QString money(double value)
{
    static const QLocale french(QLocale::French, QLocale::France);
    return french.toCurrencyString(value, QStringLiteral("€"), 2);
}

// 4 March is "04/03" in French and "03/04" in English, each followed by the year. An invalid date
// gives an empty text.
QString listDate(const QDate &day)
{
    return day.toString(uiIsFrench() ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy"));
}

QDate calendarDay(const ZavoDateTime &value)
{
    // Converting to local time has to come before taking the day: 23:30 UTC on the 31st is already
    // the 1st in Paris.
    const ZavoDateTime local = value.toLocal();
    return QDate(local.year(), local.month(), local.day());
}

QWidget *card(QWidget *content)
{
    auto *frame = new ZavoCard(content);
    frame->setPadding(QMarginsF(12, 12, 12, 12));
    return frame;
}

QWidget *labelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *title = new QLabel(label.toUpper());
    title->setStyleSheet(QStringLiteral("font-size:11px;font-weight:bold;"));
    layout->addWidget(title);
    // The layout makes the box the parent of the field, which is then destroyed with it.
    layout->addWidget(field);
    return box;
}

QLabel *sectionBadge(const QString &text)
{
    auto *badge = new QLabel(text);
    badge->setAlignment(Qt::AlignCenter);
    // The 11 px radius below is half this side and makes the badge round; the two change together.
    badge->setFixedSize(22, 22);
    // The brand blue in the theme's button shade, which white text reads on.
    badge->setStyleSheet(
        QStringLiteral("background:%1;color:white;border-radius:11px;font-weight:bold;")
            .arg(readableOn(QColor(0xFF5E81A2), Qt::white).name()));
    return badge;
}

QLabel *boldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight:bold;"));
    return label;
}

QLabel *chipLabel()
{
    auto *label = new QLabel;
    label->setStyleSheet(QStringLiteral(
        "background:rgba(94,129,162,40);border-radius:8px;padding:2px 8px;"));
    return label;
}

QLabel *centredLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setMinimumHeight(80);
    return label;
}

QLabel *fixedCell(const QString &text, int width, Qt::Alignment alignment)
{
    auto *label = new QLabel;
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The tooltip holds the whole text and resizeFixedCell cuts from it, so it has to be set
    // before that call.
    label->setToolTip(text);
    if (width > 0) {
        resizeFixedCell(label, width);
    } else {
        // A width of 0 or less marks the column that takes the rest: its text is not cut, and the
        // layout may shrink it to 40.
        label->setText(text);
        label->setMinimumWidth(40);
    }
    return label;
}

// Cutting starts from the tooltip and not from the shown text, so widening a cell brings back
// letters lost earlier. A tooltip changed elsewhere would become the cell's text.
void resizeFixedCell(QLabel *cell, int width)
{
    cell->setFixedWidth(width);
    cell->setText(cell->fontMetrics().elidedText(cell->toolTip(), Qt::ElideRight, width - 4));
}

int regimeIconRoom(const QWidget *context)
{
    // The 4 is the spacing regimeCell sets between code and icon; the two change together. With a
    // font 16 high the room is 22, which leaves 78 for the code in a cell of 100.
    return context->fontMetrics().height() + 2 + 4;
}

QWidget *regimeCell(const QString &code, const QString &information, int width)
{
    auto *cell = new QWidget;
    cell->setObjectName(QStringLiteral("invoiceControlVatRegime"));
    cell->setFixedWidth(width);
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    auto *info = ZavoInfoButton::withTooltip(information, cell);
    info->setObjectName(QStringLiteral("invoiceControlVatRegimeInfo"));
    QLabel *label = fixedCell(code, std::max(0, width - regimeIconRoom(cell)), Qt::AlignRight);
    label->setObjectName(QStringLiteral("invoiceControlVatRegimeCode"));
    followTheme(label, [label] {
        label->setStyleSheet(QStringLiteral("color:%1;")
                                 .arg(readableOnThemeFill(ZavoTheme::current(),
                                                          QColor(Palette::kNeutral500),
                                                          Qt::transparent)
                                          .name()));
    });
    line->addWidget(label);
    line->addWidget(info);
    return cell;
}

QLabel *typeChip(const QString &type, int width, bool ticked)
{
    // Any type other than this exact text is shown as an order.
    const bool credit = type == QLatin1String("CREDIT_NOTE");
    auto *chip = new QLabel(credit ? tx("Credit note", "Avoir") : tx("Order", "Commande"));
    chip->setAlignment(Qt::AlignCenter);
    chip->setFixedWidth(width);
    // The tint's own colour, darkened or lightened until it reads on the
    // tinted chip over its row.
    followTheme(chip, [chip, credit, ticked] {
        const QColor tint = credit ? QColor(0xFD7F0B) : QColor(0x5E81A2);
        // The text is judged against this tint laid over the row, because the chip lets the row
        // show through.
        const QColor fill = withAlpha(tint, 40 / 255.0);
        chip->setStyleSheet(
            QStringLiteral("background:%1;color:%2;border-radius:6px;")
                .arg(fill.name(QColor::HexArgb),
                     readableOn(tint, colourOver(fill, noteRowFill(ticked))).name()));
    });
    return chip;
}

QPushButton *textButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *segmentButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setCheckable(true);
    // Qt applies this exclusion among the buttons of one parent, so two independent groups need
    // separate parents.
    button->setAutoExclusive(true);
    return button;
}

namespace {

struct NoteHeading
{
    QString text;
    double designWidth; // -1: the column that takes the rest
    Qt::Alignment alignment;
};

// The position in this list is the column number used by the widths and the header; cells of the
// note rows have to follow the same order.
QList<NoteHeading> noteHeadings()
{
    return {{QString(), 32, Qt::AlignLeft},
            {tx("Delivery", "Livraison"), 90, Qt::AlignCenter},
            {QStringLiteral("Type"), 100, Qt::AlignLeft},
            {tx("Order no.", "N° Cde"), 120, Qt::AlignLeft},
            {tx("Supplier BL", "BL fournisseur"), 120, Qt::AlignLeft},
            {tx("Reception info", "Info réception"), -1, Qt::AlignLeft},
            {tx("Due date", "Échéance"), 90, Qt::AlignCenter},
            {tx("Amount excl. tax", "Montant HT"), 100, Qt::AlignRight}};
}

// The headings' font, as the heading row's style gives it: bold, 11 pixels,
// whatever the screen.
QFont noteHeadingFont(const QWidget *context)
{
    QFont font = context->font();
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

} // namespace

// A column never gets narrower than its heading plus 8 pixels. On a small screen a design width of
// 90 may scale to 45; a heading 60 wide then gives 68. The -1 is passed on for the caller to treat
// as the free column.
QList<int> noteColumnWidths(const QWidget *context)
{
    const QFontMetrics heading(noteHeadingFont(context));
    QList<int> widths;
    for (const NoteHeading &column : noteHeadings())
        widths.append(column.designWidth < 0
                          ? -1
                          : std::max(scaled(context, column.designWidth),
                                     heading.horizontalAdvance(column.text) + 8));
    return widths;
}

QWidget *noteHeaderRow(const QWidget *context)
{
    auto *row = new QWidget;
    // noteHeadingFont repeats this weight and size to measure the headings. Changing one alone
    // would make the widths wrong.
    row->setStyleSheet(QStringLiteral("font-weight:bold;font-size:11px;"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    const QList<NoteHeading> headings = noteHeadings();
    const QList<int> widths = noteColumnWidths(context);
    for (int c = 0; c < headings.size(); ++c) {
        auto *label = new QLabel(headings[c].text);
        label->setAlignment(headings[c].alignment | Qt::AlignVCenter);
        // Only the free column has a stretch factor, so it alone takes the extra width.
        layout->addWidget(label, widths[c] > 0 ? 0 : 1);
    }
    sizeNoteHeaderRow(row, context);
    return row;
}

// Can be called again on an existing header when the scale changes. It relies on item c of the
// layout being the label of column c, as noteHeaderRow builds it.
void sizeNoteHeaderRow(QWidget *row, const QWidget *context)
{
    const QList<int> widths = noteColumnWidths(context);
    QLayout *layout = row->layout();
    for (int c = 0; c < widths.size() && c < layout->count(); ++c) {
        // Each column is as wide as its heading needs: nothing to cut.
        QWidget *label = layout->itemAt(c)->widget();
        if (widths[c] > 0) {
            label->setFixedWidth(widths[c]);
        } else {
            // Both limits are set because a fixed width would hold both of them.
            label->setMinimumWidth(40);
            label->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

void clearLayout(QLayout *layout)
{
    // takeAt hands over the item without deleting it or its widget, so both are dealt with here.
    // It returns null once the layout is empty, which ends the loop. Nested layouts are not
    // searched for widgets.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Out of the page at once, so nothing finds a row that is going.
            widget->hide();
            widget->setParent(nullptr);
            // Deletion waits for the event loop, so a row can be cleared from within its own
            // click.
            widget->deleteLater();
        }
        delete item;
    }
}

// The answer does not travel through the dialog's result: onSelect stores it in a shared value
// that the continuation reads once the dialog has ended. A null context gives a finished future
// without a choice.
QFuture<std::optional<ValueItem>> pickValueItem(QWidget *context,
                                                const QString &listIdentifier,
                                                const QString &title,
                                                bool editable,
                                                std::function<bool(const ValueItem &)> filter)
{
    if (!context)
        return QtFuture::makeReadyFuture(std::optional<ValueItem>());
    // Starts without a value, so cancelling or closing the dialog in another way gives no choice.
    auto chosen = std::make_shared<std::optional<ValueItem>>();
    // The callbacks are made before the page exists, so they share this holder, filled once it
    // does. The QPointer turns null if the page is destroyed first, and nothing is closed then.
    auto held = std::make_shared<QPointer<QWidget>>();
    ValueListSelectorParams params;
    params.listIdentifier = listIdentifier;
    params.canAdd = params.canEdit = params.canDelete = editable;
    params.itemFilter = std::move(filter);
    // The choice is stored before the dialog closes, because closing leads to the continuation
    // that reads it.
    params.onSelect = [chosen, held](const ValueItem &item, int) {
        *chosen = item;
        if (*held)
            DialogHelper::close(*held);
    };
    params.onCancel = [held] {
        if (*held)
            DialogHelper::close(*held);
    };
    auto *page = new ValueListSelectorPage(std::move(params));
    *held = page;
    const QSizeF size = ZavoTheme::getModalContentSize(context);
    page->setFixedSize(scaled(context, 900), int(size.height()));
    CustomDialogOptions options;
    options.contentPadding = QMargins();
    // The dialog's own result is ignored; the captured pointer keeps the choice alive until this
    // runs.
    return DialogHelper::customDialog(context, new ZavoDialogModalHeader(title), page, options)
        .then([chosen](std::optional<QVariant>) { return *chosen; });
}

} // namespace zavo::invoice_control

#include "moc_invoice_control_widgets.cpp"
