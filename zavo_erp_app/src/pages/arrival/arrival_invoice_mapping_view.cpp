/*
 * Lays out one invoice's automatic reading as a scrollable column of cards, one for the supplier,
 * one per line and one per deposit line, and collects the user's picks in m_choices. Selectors and
 * switches report through the choose and set methods, which store the pick and, where the screen
 * depends on it, refresh the matching card or the generate button. generate() sends the invoice id
 * with the overrides built from those picks. The answer either closes the dialog, or replaces
 * m_result, is merged into m_choices and has the cards built again. The yes/no decisions come from
 * the ai_mapping functions, so this code mainly binds them to widgets.
 */
#include "pages/arrival/arrival_invoice_mapping_view.h"

#include "components/selectors/zavo_product_selector.h"
#include "components/selectors/zavo_supplier_selector.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "services/ai/ai_purchase_invoice_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

namespace {

// An absent value and an empty one look the same on screen: both become a dash, so a supplier read
// without a VAT number shows "VAT —".
QString aiMappingDash(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? *value : QStringLiteral("—");
}

// A points value of 0 keeps the size of the label's inherited font; only a positive size is handed
// to setPointSizeF, which does not accept zero or less.
QLabel *aiMappingLabel(const QString &text, QWidget *parent, bool bold = false, double points = 0)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    if (bold)
        font.setWeight(QFont::DemiBold);
    if (points > 0)
        font.setPointSizeF(points);
    label->setFont(font);
    return label;
}

QFrame *aiMappingCard(QWidget *parent)
{
    auto *card = new QFrame(parent);
    // This name stays only on the supplier card; lineCard and depositCard replace it with one that
    // carries their index.
    card->setObjectName(QStringLiteral("aiMappingCard"));
    card->setFrameShape(QFrame::StyledPanel);
    return card;
}

// The non-empty texts, one per line.
QString aiMappingTooltip(std::initializer_list<std::optional<QString>> parts)
{
    // Order follows the arguments: "A12", nothing, "Red" gives two lines, "A12" then "Red", with
    // no blank line for the missing text. When every part is missing the result is empty.
    QStringList lines;
    for (const auto &part : parts)
        if (part && !part->isEmpty())
            lines << *part;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The fixed frame (scroll area, divider, buttons) is built once here, while the cards inside
// m_content are left to rebuild(), which can run again later.
ArrivalInvoiceMappingView::ArrivalInvoiceMappingView(AiPurchaseInvoice invoice,
                                                     AiPurchaseInvoiceGenerationResult result,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_invoice(std::move(invoice))
    , m_result(std::move(result))
{
    setObjectName(QStringLiteral("arrivalInvoiceMappingView"));
    const Scale scale = Scale::of(parent);
    setMinimumSize(int(scale.sw(1100)), int(scale.sh(650)));
    ai_mapping::initSelections(m_choices, m_result);
    // The snapshot is taken after the preselection, so matches and suggestions filled in by
    // initSelections do not count as edits in holdsEdits(). It is not taken again when an
    // incomplete answer comes back, so picks made before that answer still count.
    m_openedChoices = m_choices;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Only the cards scroll. The divider and the buttons sit outside the scroll area, so they stay
    // visible on a long invoice and are untouched when the cards are replaced.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget(scroll);
    m_contentLayout = new QVBoxLayout(m_content);
    scroll->setWidget(m_content);
    layout->addWidget(scroll, 1);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(tx("Cancel", "Annuler"), this);
    m_cancel->setObjectName(QStringLiteral("aiMappingCancel"));
    m_cancel->setFlat(true);
    connect(m_cancel, &QPushButton::clicked, this, [this] { DialogHelper::close(this); });
    buttons->addWidget(m_cancel);
    m_generate = new ZavoElevatedButton(tx("Generate the order", "Générer la commande"), this);
    m_generate->setObjectName(QStringLiteral("aiMappingGenerate"));
    connect(m_generate, &QAbstractButton::clicked, this, [this] { generate(); });
    buttons->addWidget(m_generate);
    layout->addLayout(buttons);
    // Must come after m_generate is created, because rebuild() ends in refreshButton(), which uses
    // that pointer without a null check.
    rebuild();
}

QFuture<std::optional<AiPurchaseInvoiceGenerationResult>> ArrivalInvoiceMappingView::show(
    QWidget *context, const AiPurchaseInvoice &invoice, const AiPurchaseInvoiceGenerationResult &result)
{
    // An invoice without a file name leaves the part after the dash empty.
    auto *header = new ZavoDialogModalHeader(tx("Invoice mapping", "Mapping de la facture")
                                             + QStringLiteral(" — ")
                                             + invoice.filename.value_or(QString()));
    auto *view = new ArrivalInvoiceMappingView(invoice, result, context);
    // The template type has to agree with what generate() passes to closeWith, since that answer
    // is what completes this future once the order is created.
    return DialogHelper::custom<AiPurchaseInvoiceGenerationResult>(context, header, view);
}

bool ArrivalInvoiceMappingView::canGenerate() const
{
    // The running flag goes in with the choices, so the button and the guard in generate() rest on
    // the same decision.
    return ai_mapping::canGenerate(m_generating, m_choices, m_result);
}

// Throws away all cards and builds them from the current m_result and m_choices. Both must
// therefore be up to date before the call, and no pointer to a card widget may be kept across it.
void ArrivalInvoiceMappingView::rebuild()
{
    // takeAt hands the layout item over to the caller, so it is deleted here. Deleting the item
    // does not delete its widget, hence the separate deleteLater; the closing stretch has no
    // widget and only its item goes.
    while (QLayoutItem *item = m_contentLayout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // These lists hold bare pointers into the cards just scheduled for deletion. They are emptied
    // before the new cards are made, because lineCard and depositCard append to them.
    m_lines.clear();
    m_deposits.clear();
    m_depositIds.clear();
    m_contentLayout->addWidget(supplierCard());
    // The count is shown even for an invoice without lines, as "Invoice lines (0)", whereas the
    // deposit heading further down is left out entirely when there are no deposits.
    m_contentLayout->addWidget(aiMappingLabel(tx("Invoice lines (", "Lignes de la facture (")
                                                  + QString::number(m_result.lines.size())
                                                  + QLatin1Char(')'),
                                              m_content,
                                              true));
    for (const auto &line : m_result.lines)
        m_contentLayout->addWidget(lineCard(line));
    if (!m_result.deposits.isEmpty()) {
        m_contentLayout->addWidget(aiMappingLabel(tx("Invoice deposits (", "Consignes de la facture (")
                                                      + QString::number(m_result.deposits.size())
                                                      + QLatin1Char(')'),
                                                  m_content,
                                                  true));
        for (const auto &deposit : m_result.deposits)
            m_contentLayout->addWidget(depositCard(deposit));
    }
    m_contentLayout->addStretch(1);
    // A new answer can change whether generation is possible, so the button is worked out again
    // along with the cards.
    refreshButton();
}

// Puts what was read on the paper next to the selector, so that the user can compare the two.
// Picks go to chooseSupplier, which does not rebuild this card.
QWidget *ArrivalInvoiceMappingView::supplierCard()
{
    const Scale scale = Scale::of(this);
    QFrame *card = aiMappingCard(m_content);
    auto *row = new QHBoxLayout(card);
    const auto &read = m_result.extractedSupplier;
    auto *readLabel = aiMappingLabel(tx("Read on the invoice: ", "Lu sur la facture : ")
                                         + aiMappingDash(read.name) + tx(" — VAT ", " — TVA ")
                                         + aiMappingDash(read.vatIntracom) + QStringLiteral(" — SIRET ")
                                         + aiMappingDash(read.siret),
                                     card);
    readLabel->setObjectName(QStringLiteral("aiMappingReadSupplier"));
    readLabel->setWordWrap(true);
    row->addWidget(readLabel, 1);
    SupplierSelectorOptions options;
    // The field opens on the supplier the server matched; without a match it gets no initial id.
    options.initialSupplierId = m_result.matchedSupplierId;
    options.showLabel = true;
    auto *selector = new ZavoSupplierSelector(options,
                                              [this](const std::optional<Supplier> &supplier) {
                                                  // An emptied field arrives as nullopt and is stored
                                                  // that way, which removes the earlier pick instead
                                                  // of leaving it in place.
                                                  chooseSupplier(supplier ? std::optional(supplier->id)
                                                                          : std::nullopt);
                                              },
                                              card);
    selector->setObjectName(QStringLiteral("aiMappingSupplier"));
    selector->setFixedWidth(int(scale.sw(460)));
    row->addWidget(selector);
    return card;
}

// Left column: what the invoice says. Right column: what the user decides. The card also registers
// its widgets in m_lines, which is how chooseProduct finds them again later.
QWidget *ArrivalInvoiceMappingView::lineCard(const AiPurchaseInvoiceLineMapping &line)
{
    const Scale scale = Scale::of(this);
    QFrame *card = aiMappingCard(m_content);
    card->setObjectName(QStringLiteral("aiMappingLine%1").arg(line.index));
    auto *row = new QHBoxLayout(card);
    auto *left = new QVBoxLayout;
    QStringList titleParts;
    // Skipping an empty reference avoids a title that starts with a dash: "A12" and "Apples" give
    // "A12 — Apples", no reference gives just "Apples".
    if (line.reference && !line.reference->isEmpty())
        titleParts << *line.reference;
    titleParts << line.designation1.value_or(QString());
    // Holds all three texts in full, and is set on both the title and the second designation so
    // that hovering either one shows the same thing.
    const QString tooltip = aiMappingTooltip({line.reference, line.designation1, line.designation2});
    auto *title = aiMappingLabel(titleParts.join(QStringLiteral(" — ")), card, true);
    title->setToolTip(tooltip);
    left->addWidget(title);
    if (line.designation2 && !line.designation2->isEmpty()) {
        auto *second = aiMappingLabel(*line.designation2, card);
        second->setToolTip(tooltip);
        second->setStyleSheet(QStringLiteral("color: #6B7280;"));
        left->addWidget(second);
    }
    auto *quantities = aiMappingLabel(ai_mapping::formatQuantities(line), card);
    quantities->setObjectName(QStringLiteral("aiMappingQuantities"));
    left->addWidget(quantities);
    if (line.lotNumber && !line.lotNumber->isEmpty())
        left->addWidget(aiMappingLabel(tx("Supplier lot: ", "Lot fournisseur : ") + *line.lotNumber, card));
    row->addLayout(left, 1);

    auto *right = new QWidget(card);
    // Same scaled width as the supplier selector and the right side of the deposit cards, so the
    // input column lines up from card to card.
    right->setFixedWidth(int(scale.sw(460)));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    ProductSelectorOptions options;
    // The selector is seeded with the proposed code and label, while m_choices stores only the
    // product's id.
    options.initialCode = line.proposedProductCode;
    options.initialLabel = line.proposedProductLabel;
    options.showLabel = true;
    // Copied so that the callbacks capture a plain number. The line itself lives in m_result,
    // which generate() replaces, so a captured reference to it could outlive its target.
    const qint64 index = line.index;
    auto *selector = new ZavoProductSelector(options,
                                             [this, index](const std::optional<Product> &product) {
                                                 chooseProduct(index,
                                                               product ? std::optional(product->id)
                                                                       : std::nullopt);
                                             },
                                             right);
    selector->setObjectName(QStringLiteral("aiMappingProduct%1").arg(index));
    rightLayout->addWidget(selector);
    // Filled in step by step and appended at the end. If the selector reported a product before
    // that, chooseProduct would find no entry in m_lines and only store the choice; the
    // refreshLine call below then picks it up.
    LineWidgets widgets;
    widgets.index = index;
    widgets.suggestion = aiMappingLabel(tx("AI suggestion — please check",
                                           "Proposition de l'IA — à vérifier"),
                                        right);
    widgets.suggestion->setObjectName(QStringLiteral("aiMappingSuggestion"));
    QFont italic = widgets.suggestion->font();
    italic.setItalic(true);
    widgets.suggestion->setFont(italic);
    rightLayout->addWidget(widgets.suggestion);
    const QString reference = line.reference.value_or(QString());
    // Both switches are created for every line, whatever it carries; refreshLine decides whether
    // they are shown. That lets a later product pick reveal them without building the card again.
    widgets.saveReference = new ZavoSwitch(
        tx(QStringLiteral("Save reference \"") + reference + QStringLiteral("\" on the product"),
           QStringLiteral("Enregistrer la référence « ") + reference + QStringLiteral(" » dans l'article")),
        ai_mapping::saveReferenceValue(line, m_choices, m_result),
        [this, index](bool value) { setSaveReference(index, value); },
        right);
    widgets.saveReference->setObjectName(QStringLiteral("aiMappingSaveReference"));
    rightLayout->addWidget(widgets.saveReference);
    const QString ean = line.ean.value_or(QString());
    widgets.saveBarcode = new ZavoSwitch(
        tx(QStringLiteral("Save EAN code \"") + ean + QStringLiteral("\" on the product"),
           QStringLiteral("Enregistrer le code EAN « ") + ean + QStringLiteral(" » dans l'article")),
        ai_mapping::saveBarcodeValue(line, m_choices, m_result),
        [this, index](bool value) { setSaveBarcode(index, value); },
        right);
    widgets.saveBarcode->setObjectName(QStringLiteral("aiMappingSaveBarcode"));
    rightLayout->addWidget(widgets.saveBarcode);
    row->addWidget(right);
    // The list keeps a copy of the struct, but its pointers lead to the same widgets, so
    // refreshing through either copy has the same effect.
    m_lines.append(widgets);
    refreshLine(widgets);
    return card;
}

// Mirrors lineCard for a deposit line, with two differences: the product is picked through a
// generic list selector that works with an id field, and there is no barcode switch.
QWidget *ArrivalInvoiceMappingView::depositCard(const AiPurchaseInvoiceDepositMapping &deposit)
{
    const Scale scale = Scale::of(this);
    QFrame *card = aiMappingCard(m_content);
    card->setObjectName(QStringLiteral("aiMappingDeposit%1").arg(deposit.index));
    auto *row = new QHBoxLayout(card);
    auto *left = new QVBoxLayout;
    QStringList titleParts;
    if (deposit.reference && !deposit.reference->isEmpty())
        titleParts << *deposit.reference;
    titleParts << deposit.designation.value_or(QString());
    auto *title = aiMappingLabel(titleParts.join(QStringLiteral(" — ")), card, true);
    title->setToolTip(aiMappingTooltip({deposit.reference, deposit.designation}));
    left->addWidget(title);
    left->addWidget(aiMappingLabel(ai_mapping::formatDepositAmounts(deposit), card));
    row->addLayout(left, 1);

    auto *right = new QWidget(card);
    right->setFixedWidth(int(scale.sw(460)));
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    const qint64 index = deposit.index;
    // Hidden carrier of the chosen id as text, handed to the selector as its idController. It is a
    // child of the right column, so it is destroyed with the card.
    auto *idField = new QLineEdit(right);
    idField->hide();
    // Filled before the selector is created. A stored id of 42 becomes the text "42"; an index
    // without a choice yields a default entry with no id, and the field stays empty.
    if (const auto chosen = m_choices.deposits.value(index).depositProductId)
        idField->setText(QString::number(*chosen));
    m_depositIds.append(idField);
    ZavoTextFormSelectorOptions options;
    options.label = tx("Deposit product", "Produit de consigne");
    options.listType = ETypeList::depositProduct;
    options.codeFlex = 1;
    options.valueFlex = 1;
    options.idController = idField;
    options.applyValidators = false;
    options.onItemSubmitted = [this, index](const std::optional<ValueItem> &item) {
        // The id comes straight from the submitted item, not from the hidden field's text;
        // clearing the selector gives nullopt.
        chooseDepositProduct(index, item ? std::optional(item->id) : std::nullopt);
    };
    auto *selector = new ZavoTextFormSelector(options, right);
    selector->setObjectName(QStringLiteral("aiMappingDepositProduct%1").arg(index));
    rightLayout->addWidget(selector);
    // The struct is shared with the product lines, but saveBarcode stays null here. Such an entry
    // may go to refreshDeposit, never to refreshLine, which uses that pointer unconditionally.
    LineWidgets widgets;
    widgets.index = index;
    widgets.suggestion = aiMappingLabel(tx("AI suggestion — please check",
                                           "Proposition de l'IA — à vérifier"),
                                        right);
    QFont italic = widgets.suggestion->font();
    italic.setItalic(true);
    widgets.suggestion->setFont(italic);
    rightLayout->addWidget(widgets.suggestion);
    const QString reference = deposit.reference.value_or(QString());
    widgets.saveReference = new ZavoSwitch(
        tx(QStringLiteral("Save reference \"") + reference + QStringLiteral("\" on the deposit product"),
           QStringLiteral("Enregistrer la référence « ") + reference + QStringLiteral(" » dans la consigne")),
        ai_mapping::saveDepositReferenceValue(deposit, m_choices, m_result),
        [this, index](bool value) { setSaveDepositReference(index, value); },
        right);
    rightLayout->addWidget(widgets.saveReference);
    row->addWidget(right);
    m_deposits.append(widgets);
    refreshDeposit(widgets);
    return card;
}

// Brings one card's suggestion note and switches in line with m_choices. The line is looked up by
// its index field, which need not equal its position in the list; an index that no line carries
// changes nothing.
void ArrivalInvoiceMappingView::refreshLine(const LineWidgets &widgets)
{
    for (const auto &line : m_result.lines) {
        if (line.index != widgets.index)
            continue;
        // value() returns a default entry for an unknown index without inserting it. Using
        // operator[] here would add entries during a mere refresh and make holdsEdits() report
        // changes nobody made.
        const bool chosen = m_choices.lines.value(line.index).productId.has_value();
        widgets.suggestion->setVisible(ai_mapping::isSuggestion(line, m_choices));
        // Remembering a reference or a barcode needs a product to put it on, so both switches stay
        // hidden until one is chosen.
        widgets.saveReference->setVisible(chosen && ai_mapping::canSaveReference(line));
        widgets.saveReference->setValue(ai_mapping::saveReferenceValue(line, m_choices, m_result));
        widgets.saveBarcode->setVisible(chosen && ai_mapping::canSaveBarcode(line));
        widgets.saveBarcode->setValue(ai_mapping::saveBarcodeValue(line, m_choices, m_result));
    }
}

// Deposit counterpart of refreshLine, reading the deposits map; it leaves saveBarcode alone
// because that pointer is null for deposits.
void ArrivalInvoiceMappingView::refreshDeposit(const LineWidgets &widgets)
{
    for (const auto &deposit : m_result.deposits) {
        if (deposit.index != widgets.index)
            continue;
        const bool chosen = m_choices.deposits.value(deposit.index).depositProductId.has_value();
        widgets.suggestion->setVisible(ai_mapping::isDepositSuggestion(deposit, m_choices));
        widgets.saveReference->setVisible(chosen && ai_mapping::canSaveDepositReference(deposit));
        widgets.saveReference->setValue(
            ai_mapping::saveDepositReferenceValue(deposit, m_choices, m_result));
    }
}

void ArrivalInvoiceMappingView::refreshButton()
{
    m_generate->setEnabled(canGenerate());
}

// No card depends on the chosen supplier, so only the button has to be worked out again.
void ArrivalInvoiceMappingView::chooseSupplier(std::optional<qint64> supplierId)
{
    m_choices.supplierId = supplierId;
    refreshButton();
}

void ArrivalInvoiceMappingView::chooseProduct(qint64 lineIndex, std::optional<qint64> productId)
{
    // operator[] creates the entry on the first pick and otherwise changes just this field, so a
    // switch the user already flipped keeps its setting when the product changes.
    m_choices.lines[lineIndex].productId = productId;
    for (const auto &widgets : m_lines)
        if (widgets.index == lineIndex)
            refreshLine(widgets);
    refreshButton();
}

void ArrivalInvoiceMappingView::chooseDepositProduct(qint64 depositIndex,
                                                     std::optional<qint64> depositProductId)
{
    m_choices.deposits[depositIndex].depositProductId = depositProductId;
    for (const auto &widgets : m_deposits)
        if (widgets.index == depositIndex)
            refreshDeposit(widgets);
    refreshButton();
}

// Stores the setting without touching the switch, which is normally the caller. Code that calls
// this directly sees the switch follow at the next refreshLine.
void ArrivalInvoiceMappingView::setSaveReference(qint64 lineIndex, bool value)
{
    m_choices.lines[lineIndex].saveReference = value;
}

void ArrivalInvoiceMappingView::setSaveBarcode(qint64 lineIndex, bool value)
{
    m_choices.lines[lineIndex].saveBarcode = value;
}

void ArrivalInvoiceMappingView::setSaveDepositReference(qint64 depositIndex, bool value)
{
    m_choices.deposits[depositIndex].saveReference = value;
}

void ArrivalInvoiceMappingView::generate()
{
    // Needed although the button is disabled at such times, because the method is public and can
    // be called without the button.
    if (!canGenerate())
        return;
    // Set before refreshButton() so that the button is judged with the request already under way.
    m_generating = true;
    refreshButton();
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ArrivalInvoiceMappingView> self(this);
    // The overrides are computed before the request leaves, so it carries the choices as they
    // stand at this moment.
    AiPurchaseInvoiceService::generate(m_invoice.id, ai_mapping::buildOverrides(m_choices, m_result), true)
        .then(this, [self, ticket](const ZavoResponseDTO<AiPurchaseInvoiceGenerationResult> &envelope) {
            // The user may have left while the server was working; no member may be used before
            // this check.
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                return;
            }
            // An answer without the mapping keeps the user's choices on screen.
            const auto answer = changeMade(envelope, self.data()) ? envelope.response : std::nullopt;
            DialogHelper::hideLoadingDialog(ticket);
            // Cleared before every path below, since refreshButton() and rebuild() both feed this
            // flag into canGenerate().
            self->m_generating = false;
            // Covers a refused change as well as a reply without content. The button is worked out
            // again so that the user can retry with the same picks.
            if (!answer) {
                self->refreshButton();
                return;
            }
            // The order exists, so the answer is passed on to the caller of show() and the dialog
            // ends here.
            if (answer->created) {
                DialogHelper::closeWith(self.data(), *answer);
                return;
            }
            // Order matters: initSelections reads the new result, and rebuild() then draws from
            // both. Picks on lines for which the server still has neither match nor suggestion
            // survive this step.
            self->m_result = *answer;
            ai_mapping::initSelections(self->m_choices, self->m_result);
            self->rebuild();
            DialogHelper::showNotification(self.data(),
                                           tx("Some mappings are still missing",
                                              "Des correspondances sont encore manquantes"),
                                           ToastKind::warning);
        });
}

} // namespace zavo

#include "moc_arrival_invoice_mapping_view.cpp"
