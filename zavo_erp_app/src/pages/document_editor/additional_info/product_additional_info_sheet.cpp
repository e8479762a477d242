/*
 * Loads one product, and optionally the portions of its document line, then shows them as a
 * read-only sheet. The sheet starts on a loader in a stacked layout; load() starts the reads and
 * partLoaded() holds everything back until they have all answered. A missing product closes the
 * dialog, otherwise rebuild() draws the content from the members. The VAT and accounting labels
 * are then resolved one after the other from value lists, with a redraw after each, and finish()
 * emits resolved() at the end. The build methods keep no state of their own: they read the
 * product, portions and label members, so these must be set before a redraw.
 */
#include "pages/document_editor/additional_info/product_additional_info_sheet.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "extensions/zavo_double_extension.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "models/value_list/value_item.h"
#include "services/product/product_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "theme/readable_colour.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

namespace additional_info_sheet {

// Small upper-case heading. The size is relative to the label's own font, so 10 points become 8.5,
// and the grey is set through followTheme because the light and dark themes need different shades.
QLabel *aiCaption(const QString &text, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text.toUpper(), parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    followTheme(label, [label] {
        label->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(ZavoTheme::isDark() ? QStringLiteral("#A3A3A3") : QStringLiteral("#737373")));
    });
    return label;
}

// Bordered chip for a code. The object name is also the style sheet's selector, so renaming one
// without the other loses the border. The Maximum policy keeps the chip from growing beyond its
// text, which leaves the rest of the row to the name.
QLabel *aiCodeChip(const QString &text, QWidget *parent = nullptr)
{
    auto *chip = new QLabel(text, parent);
    chip->setObjectName(QStringLiteral("additionalInfoCode"));
    QFont font = chip->font();
    font.setWeight(QFont::Bold);
    chip->setFont(font);
    chip->setStyleSheet(QStringLiteral("QLabel#additionalInfoCode { border: 1px solid %1; "
                                       "border-radius: 4px; padding: 1px 6px; }")
                            .arg(ZavoTheme::current().outline.name()));
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// A tag chip: the brand's colour on a tint of it, in the shade of it that
// reads on the dialog's fill.
void paintTagChip(QLabel *chip)
{
    const ThemeSpec &theme = ZavoTheme::current();
    // The ink is computed against this tint and not the bare dialog fill, so the tint has to be
    // known first. HexArgb is needed below to keep its alpha: the default colour name has only
    // red, green and blue and would paint the chip solid.
    const QColor tint = withAlpha(theme.primary, 0.10);
    const QColor ink = readableOnThemeFill(theme, theme.primary, tint);
    chip->setStyleSheet(
        QStringLiteral("QLabel#additionalInfoTag { color: %1; background: %2; "
                       "border: 1px solid %1; border-radius: 9px; padding: 1px 8px; }")
            .arg(ink.name(), tint.name(QColor::HexArgb)));
}

// Theme icon on a faint square of the primary colour. The tint is written with its alpha, as 12%
// opacity would otherwise turn into the full colour and hide the icon drawn in that same colour.
QWidget *aiIconSquare(KitIcon icon)
{
    const ThemeSpec &theme = ZavoTheme::current();
    auto *square = new QFrame;
    square->setObjectName(QStringLiteral("additionalInfoIcon"));
    QColor tint = theme.primary;
    tint.setAlphaF(0.12);
    square->setStyleSheet(QStringLiteral("QFrame#additionalInfoIcon { background: %1; border-radius: 6px; }")
                              .arg(tint.name(QColor::HexArgb)));
    auto *layout = new QHBoxLayout(square);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *mark = new KitIconWidget(icon, theme.primary, 18);
    followThemeColour(mark, themeIconColour(&ThemeSpec::primary));
    layout->addWidget(mark);
    return square;
}

// A caption above an icon, the code chip and the name.
QWidget *aiInfoRow(const QString &label,
                 KitIcon icon,
                 const ProductAdditionalInfoSheet::RowTexts &texts,
                 const QString &objectName)
{
    auto *row = new QWidget;
    row->setObjectName(objectName);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    column->addWidget(aiCaption(label));
    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(aiIconSquare(icon));
    // An empty chip text adds no widget at all, so a row with a name but no code starts with the
    // name right after the icon instead of an empty bordered box.
    if (!texts.chip.isEmpty())
        line->addWidget(aiCodeChip(texts.chip));
    auto *name = new QLabel(texts.name);
    name->setObjectName(QStringLiteral("additionalInfoName"));
    name->setToolTip(texts.name);
    // Ignored makes the layout disregard the text's width, so a long name is cut off instead of
    // widening the sheet. The tooltip set above is then the way to read it in full.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(name, 1);
    column->addLayout(line);
    return row;
}

// Titled box with selectable text. Text that is empty or only spaces shows as "-", while other
// text is kept untrimmed. The minimum height is in pixels, so the caller scales it beforehand.
QWidget *aiTextBox(const QString &title, const QString &text, double minimumHeight, const QString &objectName)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aiCaption(title));
    auto *edit = new QPlainTextEdit(text.trimmed().isEmpty() ? QStringLiteral("-") : text);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // Without this, Tab would be kept by the text box and keyboard users could not move on to the
    // next widget.
    edit->setTabChangesFocus(true);
    // Comes after setReadOnly, which resets the interaction flags to its own choice. Keyboard
    // selection is added here so that the text can be selected and copied without a mouse.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setMinimumHeight(int(minimumHeight));
    layout->addWidget(edit, 1);
    return box;
}

// Weight with two decimals and no unit, as the table cells show it: 1.5 gives "1.50". The total
// adds the unit itself.
QString aiWeightText(double weight)
{
    return QString::number(weight, 'f', 2);
}

} // namespace additional_info_sheet

using namespace additional_info_sheet;

ProductAdditionalInfoSheet::ProductAdditionalInfoSheet(QString productCode,
                                                       ProductAdditionalInfoOptions options,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_productCode(std::move(productCode))
    , m_options(std::move(options))
{
    setObjectName(m_options.objectName);
    m_stack = new QStackedLayout(this);
    auto *loader = new ZavoLoader;
    loader->setMinimumHeight(int(Scale::of(this).sh(m_options.loaderHeight)));
    m_stack->addWidget(loader);
    // The reads start from the event loop, after the constructor has returned. The creator can
    // thus connect to resolved() and place the sheet in its dialog before anything arrives, which
    // matters because partLoaded() may close that dialog.
    QTimer::singleShot(0, this, &ProductAdditionalInfoSheet::load);
}

CustomDialogOptions ProductAdditionalInfoSheet::dialogOptions()
{
    CustomDialogOptions options;
    return options;
}

// Either part may be missing, and a missing value counts as an empty one. Code "A1" without a name
// gives the chip "A1" alone, a name without a code gives no chip, and neither gives the chip "-",
// so that a row is never blank.
ProductAdditionalInfoSheet::RowTexts ProductAdditionalInfoSheet::rowTexts(
    const std::optional<QString> &code, const std::optional<QString> &name)
{
    const QString c = code.value_or(QString());
    const QString n = name.value_or(QString());
    if (c.isEmpty() && n.isEmpty())
        return {QStringLiteral("-"), QString()};
    return {c, n};
}

// Falls back step by step so that there is always some text. With id 7, an item named "Standard"
// gives "Standard", and an unreadable list, an unknown id or an item without name and code gives
// "7".
QString ProductAdditionalInfoSheet::itemLabel(const std::optional<QList<ValueItem>> &items, qint64 id)
{
    if (items)
        for (const ValueItem &item : *items)
            if (item.id == id) {
                if (!item.name.isEmpty())
                    return item.name;
                if (!item.code.isEmpty())
                    return item.code;
                // The first item with this id decides, even when it has no text: the search stops
                // and the id is shown.
                break;
            }
    return QString::number(id);
}

QString ProductAdditionalInfoSheet::piecesText(double pieces)
{
    // A value equal to its floor is whole: 3.0 prints as "3", while 2.5 prints as "2.50".
    if (pieces == std::floor(pieces))
        return QString::number(qint64(pieces));
    return QString::number(pieces, 'f', 2);
}

// The sum is rounded before it is formatted because piecesText() tests for an exact whole number.
// A sum just below 1 would fail that test and print as "1.00" instead of "1".
QString ProductAdditionalInfoSheet::totalPiecesText(const QList<ProductPortion> &portions)
{
    double total = 0;
    for (const ProductPortion &portion : portions)
        total += portion.pieces;
    // Portions of 0.2, 0.7 and 0.1 make one piece, not 0.9999999999999999.
    return piecesText(ZavoDoubleExtension::toPrecision(total, 10));
}

QString ProductAdditionalInfoSheet::totalWeightText(const QList<ProductPortion> &portions)
{
    double total = 0;
    for (const ProductPortion &portion : portions)
        total += portion.weight;
    return aiWeightText(total) + QStringLiteral(" kg");
}

// A tag without a name, or with an empty one, shows its code.
QString ProductAdditionalInfoSheet::tagText(const ProductTag &tag)
{
    const QString name = tag.name.value_or(QString());
    return name.isEmpty() ? tag.code : name;
}

// The complements when there are any, else the same text as the chip, which also helps when the
// chip is cut off.
QString ProductAdditionalInfoSheet::tagTooltip(const ProductTag &tag)
{
    const QString complements = tag.complements.value_or(QString());
    return complements.isEmpty() ? tagText(tag) : complements;
}

// Starts both reads without waiting for one before the other; they may answer in either order. The
// continuations are bound to the sheet, so they do not run once it has been destroyed.
void ProductAdditionalInfoSheet::load()
{
    // Without a portions loader that part counts as read from the start; otherwise partLoaded()
    // would wait for it forever. It is set before the product is requested so that the answer
    // finds the right value.
    m_portionsRead = !m_options.loadPortions;
    ProductService::getProduct(m_productCode).then(this, [this](const ZavoResponseDTO<Product> &answer) {
        ApiHelpers::readResponse(answer, this, false, m_options.notifyErrors)
            .then(this, [this](std::optional<Product> product) { productArrived(std::move(product)); });
    });
    if (m_options.loadPortions)
        m_options.loadPortions().then(this, [this](std::optional<QList<ProductPortion>> portions) {
            // A failed read and an empty list both leave m_portions empty, and this flag is what
            // tells them apart: the first shows a message, the second shows nothing. All three
            // members are set before partLoaded(), which may redraw at once.
            m_portionsUnread = !portions;
            m_portions = portions.value_or(QList<ProductPortion>());
            m_portionsRead = true;
            partLoaded();
        });
}

// Marks the product as read even when none came, so that partLoaded() can tell a failed read from
// one still under way.
void ProductAdditionalInfoSheet::productArrived(std::optional<Product> product)
{
    m_product = std::move(product);
    m_productRead = true;
    partLoaded();
}

// Meeting point of the two reads. The first answer returns at the guard and the second goes on, so
// the steps below run once per load, whichever read was slower.
void ProductAdditionalInfoSheet::partLoaded()
{
    if (!m_productRead || !m_portionsRead)
        return;
    // Without its product the sheet has nothing to show, even if the portions were read, and the
    // build methods dereference m_product. The dialog closes and resolved() is not emitted.
    if (!m_product) {
        DialogHelper::close(this);
        return;
    }
    // Shows the product right away, with "-" in both taxation rows until their labels are known.
    rebuild();
    const Product &product = *m_product;
    // Second link of the chain, run after the VAT label or directly when the product has no VAT
    // id. Each branch leads to finish(), so resolved() comes also for a product with neither id.
    // It reads m_product again instead of capturing the local reference, since it may run long
    // after partLoaded() has returned.
    auto accounting = [this] {
        if (m_product && m_product->accountingChargeId)
            resolveLabel(QStringLiteral("ACCOUNTING_CHARGE"),
                         *m_product->accountingChargeId,
                         m_accountingText,
                         [this] { finish(); });
        else
            finish();
    };
    if (product.vatApplianceId)
        resolveLabel(QStringLiteral("VAT_PRODUCT_APPLIANCE"), *product.vatApplianceId, m_vatText, accounting);
    else
        accounting();
}

// Reads one value list, stores the label for the id in target, redraws and calls next. A failed
// read still goes on: itemLabel() then gives the id as text, so one unreadable list does not stop
// the chain.
void ProductAdditionalInfoSheet::resolveLabel(const QString &listCode,
                                              qint64 id,
                                              std::optional<QString> &target,
                                              std::function<void()> next)
{
    // The continuations run after this call has returned, so they carry a pointer to the target.
    // The target must be a member of the sheet: it then lives as long as the sheet to which the
    // continuations are bound.
    std::optional<QString> *slot = &target;
    ValueListService::getValueList(listCode).then(
        this, [this, id, slot, next](const ZavoResponseDTO<QList<ValueItem>> &answer) {
            ApiHelpers::readResponse(answer, this, false, m_options.notifyErrors)
                .then(this, [this, id, slot, next](std::optional<QList<ValueItem>> items) {
                    *slot = itemLabel(items, id);
                    rebuild();
                    next();
                });
        });
}

void ProductAdditionalInfoSheet::finish()
{
    m_resolved = true;
    emit resolved();
}

// Replaces the whole content instead of updating single rows, so a scroll position or text
// selection in the old content is lost. Requires m_product. Pointers to widgets inside the content
// must not be kept across calls.
void ProductAdditionalInfoSheet::rebuild()
{
    if (m_content) {
        // The old content leaves the stack now but is deleted later, from the event loop. The
        // loader stays in the stack, behind the current page.
        m_stack->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(buildCard());
    if (!m_portions.isEmpty())
        layout->addWidget(buildPortions());
    if (m_portionsUnread) {
        // Portions that could not be read are not a line without any.
        auto *unread = new QLabel(tx("The line's portions could not be read.",
                                     "Les portions de la ligne n'ont pas pu être lues."));
        unread->setObjectName(QStringLiteral("additionalInfoPortionsUnread"));
        unread->setWordWrap(true);
        layout->addWidget(unread);
    }
    layout->addStretch(1);
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_content);
}

QWidget *ProductAdditionalInfoSheet::buildCard()
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("additionalInfoCard"));
    card->setStyleSheet(QStringLiteral("QFrame#additionalInfoCard { border: 1px solid %1; border-radius: 8px; }")
                            .arg(ZavoTheme::current().outline.name()));
    auto *halves = new QHBoxLayout(card);
    halves->setContentsMargins(12, 12, 12, 12);
    halves->setSpacing(12);
    // Both halves have the same stretch, so they share the width left by the separator equally.
    halves->addWidget(buildClassification(), 1);
    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::VLine);
    separator->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::current().divider.name()));
    halves->addWidget(separator);
    halves->addWidget(buildTexts(), 1);
    return card;
}

// Left half: classification rows, tags and taxation. The section captions appear only together
// with the brand row, under the same option.
QWidget *ProductAdditionalInfoSheet::buildClassification()
{
    const Product &product = *m_product;
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // A product without this item passes two missing values to rowTexts(), so the row stays in
    // place and shows "-".
    const auto itemRow = [](const QString &label,
                            KitIcon icon,
                            const std::optional<ValueItem> &item,
                            const QString &name) {
        return aiInfoRow(label,
                       icon,
                       rowTexts(item ? std::optional(item->code) : std::nullopt,
                                item ? std::optional(item->name) : std::nullopt),
                       name);
    };
    if (m_options.showBrand)
        layout->addWidget(aiCaption(QStringLiteral("Classification")));
    layout->addWidget(itemRow(tx("Category", "Catégorie"), KitIcon::list, product.category, "additionalInfoCategory"));
    layout->addWidget(itemRow(tx("Family", "Famille"), KitIcon::inventory, product.family, "additionalInfoFamily"));
    layout->addWidget(
        itemRow(tx("Subfamily", "Sous-famille"), KitIcon::orders, product.subFamily, "additionalInfoSubFamily"));
    if (m_options.showBrand)
        layout->addWidget(itemRow(tx("Brand", "Marque"), KitIcon::handshake, product.brand, "additionalInfoBrand"));

    auto *tags = new QWidget;
    tags->setObjectName(QStringLiteral("additionalInfoTags"));
    auto *tagsColumn = new QVBoxLayout(tags);
    tagsColumn->setContentsMargins(0, 2, 0, 2);
    tagsColumn->setSpacing(2);
    tagsColumn->addWidget(aiCaption(QStringLiteral("Tags")));
    auto *tagLine = new QHBoxLayout;
    tagLine->addWidget(aiIconSquare(KitIcon::tag));
    const QList<ProductTag> productTags = product.productTags.value_or(QList<ProductTag>());
    if (productTags.isEmpty()) {
        auto *none = new QLabel(QStringLiteral("-"));
        none->setObjectName(QStringLiteral("additionalInfoNoTag"));
        QFont font = none->font();
        font.setWeight(QFont::Bold);
        none->setFont(font);
        tagLine->addWidget(none, 1);
    } else {
        auto *chips = new QWidget;
        auto *flow = new ChipFlowLayout(chips);
        flow->setSpacings(6, 4);
        for (const ProductTag &tag : productTags) {
            auto *chip = new QLabel(tagText(tag));
            chip->setObjectName(QStringLiteral("additionalInfoTag"));
            chip->setToolTip(tagTooltip(tag));
            // Painting goes through followTheme because both colours are derived from the theme
            // and have to be worked out again when it changes.
            followTheme(chip, [chip] { paintTagChip(chip); });
            flow->addWidget(chip);
        }
        QScrollArea *scroll = surfaceScroll(chips, nullptr);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Many tags scroll vertically within this height instead of pushing the taxation rows
        // down. The width is fixed by the sheet, so the chips wrap and no horizontal bar is
        // needed.
        scroll->setMaximumHeight(int(Scale::of(this).sh(48)) + 8);
        tagLine->addWidget(scroll, 1);
    }
    tagsColumn->addLayout(tagLine);
    layout->addWidget(tags);

    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(ZavoTheme::current().divider.name()));
    layout->addWidget(divider);
    if (m_options.showBrand)
        layout->addWidget(aiCaption(tx("Taxation", "Fiscalité")));
    // The label is passed as the code, so it appears in the bordered chip with an empty name
    // beside it. A label not yet resolved, or a product without the id, shows "-".
    const auto labelRow = [](const QString &label, KitIcon icon, const std::optional<QString> &text, const char *name) {
        return aiInfoRow(label, icon, rowTexts(text, std::nullopt), QString::fromLatin1(name));
    };
    layout->addWidget(labelRow(tx("VAT rate", "Taux TVA"), KitIcon::percent, m_vatText, "additionalInfoVat"));
    layout->addWidget(labelRow(tx("Accounting breakdown", "Ventilation comptable"),
                               KitIcon::building,
                               m_accountingText,
                               "additionalInfoAccounting"));
    layout->addStretch(1);
    return column;
}

QWidget *ProductAdditionalInfoSheet::buildTexts()
{
    const Product &product = *m_product;
    const double minimum = Scale::of(this).sh(80);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aiTextBox(tx("Product description", "Information(s) sur l'article"),
                              product.description,
                              minimum,
                              QStringLiteral("additionalInfoDescription")),
                      1);
    layout->addWidget(aiTextBox(tx("Internal notes", "Remarque(s) interne(s)"),
                              product.internalNotes,
                              minimum,
                              QStringLiteral("additionalInfoNotes")),
                      1);
    return column;
}

// Heading with the count and totals above a table that scrolls on its own. rebuild() calls it only
// when there is at least one portion.
QWidget *ProductAdditionalInfoSheet::buildPortions()
{
    const Scale scale = Scale::of(this);
    auto *part = new QWidget;
    part->setObjectName(QStringLiteral("additionalInfoPortions"));
    auto *layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("PORTIONS (%1)").arg(m_portions.size()));
    title->setObjectName(QStringLiteral("additionalInfoPortionsTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    heading->addWidget(title);
    heading->addStretch(1);
    auto *totals = new QLabel(tx("Pieces", "Pièces") + QStringLiteral(" : ") + totalPiecesText(m_portions)
                              + QStringLiteral("    ") + tx("Weight", "Poids") + QStringLiteral(" : ")
                              + totalWeightText(m_portions));
    totals->setObjectName(QStringLiteral("additionalInfoPortionsTotals"));
    heading->addWidget(totals);
    layout->addLayout(heading);

    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, int(scale.sw(52)));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    const auto cell = [](const QString &text, Qt::Alignment alignment, bool header = false) {
        auto *label = header ? aiCaption(text) : new QLabel(text);
        label->setAlignment(alignment | Qt::AlignVCenter);
        return label;
    };
    grid->addWidget(cell(QStringLiteral("N°"), Qt::AlignLeft, true), 0, 0);
    grid->addWidget(cell(tx("Pieces", "Pièces"), Qt::AlignRight, true), 0, 1);
    grid->addWidget(cell(tx("Weight", "Poids"), Qt::AlignRight, true), 0, 2);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The fixed-width system font can come with another size, so it takes the sheet's point size
    // to match the other cells.
    mono.setPointSizeF(font().pointSizeF());
    for (int row = 0; row < m_portions.size(); ++row) {
        const ProductPortion &portion = m_portions[row];
        auto *number = cell(QStringLiteral("#%1").arg(portion.partNumber), Qt::AlignLeft);
        number->setFont(mono);
        // Grid row 0 holds the headings, so portion 0 goes to row 1. The number shown is the
        // portion's own partNumber, not its place in the list.
        grid->addWidget(number, row + 1, 0);
        grid->addWidget(cell(piecesText(portion.pieces), Qt::AlignRight), row + 1, 1);
        grid->addWidget(cell(aiWeightText(portion.weight), Qt::AlignRight), row + 1, 2);
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("additionalInfoPortionsTable"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Caps the table's height, so a long list scrolls here while the totals above stay in view.
    scroll->setMaximumHeight(int(scale.sh(180)));
    scroll->setWidget(table);
    layout->addWidget(scroll);
    return part;
}

} // namespace zavo

#include "moc_product_additional_info_sheet.cpp"
