// The screen of the supply-input line editor: the identity section, the
// quantity and price sections, the recap of the stored layers and the
// footer, and how they follow the editor's state.
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "formatter/code_input_formatter.h"
#include "helpers/dialog_helper.h"
#include "helpers/discount_range.h"
#include "helpers/sale_function_helper.h"
#include "l10n/tx.h"
#include "models/product/product_quantity_helper.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/product/product_stock_detail_page.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_palette.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_panels.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/widgets/supply_input_status_card.h"
#include "extensions/scale.h"
#include "theme/components/zavo_elevated_button.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

using namespace supply_input_numbers;

namespace {

const QStringList kSupplyComputedKeys{QStringLiteral("saleUnitPrice"), QStringLiteral("netPrice"),
                                      QStringLiteral("totalPrice"), QStringLiteral("vatRate"),
                                      QStringLiteral("buyPriceExcludingTax"), QStringLiteral("buyTotal"),
                                      QStringLiteral("marginAmount")};

QString supplyColour(QRgb rgb)
{
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

QFrame *supplyBlock(const QString &objectName, QRgb, QRgb)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    return frame;
}

void supplyStyleBlock(QWidget *root, const char *objectName, QRgb background, QRgb border, QRgb text)
{
    if (auto *frame = root->findChild<QFrame *>(QLatin1String(objectName)))
        frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 6px; }"
                                            " QLabel { color: %4; background: transparent; border: none; }")
                                 .arg(QLatin1String(objectName), supplyColour(background), supplyColour(border),
                                      supplyColour(text)));
}

void supplyClear(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->widget())
            item->widget()->hide();
        delete item;
    }
}

std::shared_ptr<const ZavoNumberTextInputFormatter> supplyShared(const ZavoNumberTextInputFormatter &f)
{
    return std::make_shared<const ZavoNumberTextInputFormatter>(f);
}

} // namespace

ZavoTextForm *SaleSupplyInputView::makeField(const QString &key, const QString &label, bool number)
{
    // Owned by the editor from the start: the price cells move between rows.
    ZavoTextForm *form = number ? new ZavoNumberForm(label, this) : new ZavoTextForm(label, this);
    form->setObjectName(QStringLiteral("supplyInput_") + key);
    form->setApplyValidators(false);
    m_fields.insert(key, form);
    return form;
}

// The grey magnifier at the end of a field that opens its picker; as a
// button of the line edit it never takes the focus.
QAction *SaleSupplyInputView::addSearchAction(ZavoTextForm *field)
{
    return field->lineEdit()->addAction(magnifierIcon(field->palette().color(QPalette::PlaceholderText)),
                                        QLineEdit::TrailingPosition);
}

void SaleSupplyInputView::wireField(const QString &key, std::function<void(const QString &)> onSubmit)
{
    ZavoTextForm *form = m_fields.value(key);
    form->setSubmitOnFocusChange(true);
    connect(form, &ZavoTextForm::enterPressed, this, [this, key] { focusNext(key); });
    connect(form, &ZavoTextForm::escapePressed, this, [this, key] { focusPrevious(key); });
    if (onSubmit)
        connect(form, &ZavoTextForm::submitted, this, [this, onSubmit](const QString &text) {
            // A field left as the dialog closes under a page gone takes nothing.
            if (m_provider)
                onSubmit(text);
        });
}

void SaleSupplyInputView::buildFields()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *form = new QVBoxLayout;
    form->setSpacing(12);
    form->addWidget(buildIdentitySection());
    form->addWidget(buildQuantitySection());
    form->addWidget(buildPriceSection());
    form->addWidget(buildRecap(), 1);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(16);
    columns->addLayout(form, 1);
    columns->addWidget(buildSideColumn());
    root->addLayout(columns, 1);
    root->addWidget(buildFooter());
}

QWidget *SaleSupplyInputView::buildSideColumn()
{
    auto *side = new QFrame;
    side->setObjectName(QStringLiteral("supplyInputSide"));
    side->setFocusPolicy(Qt::NoFocus);
    side->setFixedWidth(int(Scale::of(this).sw(550)));
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(10, 10, 10, 10);
    m_salesPanel = new SupplyInputSalesPanel;
    m_salesPanel->setRetry([this] { loadCustomerSales(); });
    m_historyPanel = new SupplyInputHistoryPanel;
    m_historyPanel->setRetry([this] { loadHistory(); });
    column->addWidget(m_salesPanel, 1);
    column->addWidget(m_historyPanel, 1);
    return side;
}

QWidget *SaleSupplyInputView::buildIdentitySection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("supplyInputIdentity"));
    auto *rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(11);

    auto *first = new QHBoxLayout;
    ZavoTextForm *code = makeField(QStringLiteral("code"), QStringLiteral("Code (F4)"), false);
    code->setFormatters(codeFieldFormatters());
    // Enter and leaving the field both look the typed code up.
    code->setSubmitOnFocusChange(true);
    connect(code, &ZavoTextForm::submitted, this, [this](const QString &text) {
        if (!m_currentLine)
            onCodeSelection(text);
    });
    connect(code, &ZavoTextForm::escapePressed, this, [this] { handleEscape(); });
    connect(code, &ZavoTextForm::f4Pressed, this, [this] {
        if (!m_currentLine)
            afterFrame([this] { onProductSelection(); });
    });
    connect(code, &ZavoTextForm::doubleTapped, this, [this] {
        if (!m_currentLine)
            onProductSelection();
    });
    first->addWidget(code, 1);
    ZavoTextForm *label1 = makeField(QStringLiteral("label1"), tx("Designation", "Désignation"), false);
    label1->setMaxLength(50);
    wireField(QStringLiteral("label1"), [this](const QString &text) {
        if (m_currentLine)
            m_currentLine->label1 = text;
    });
    first->addWidget(label1, 2);
    ZavoTextForm *label2 = makeField(QStringLiteral("label2"), tx("Long designation", "Désignation longue"), false);
    label2->setMaxLength(100);
    wireField(QStringLiteral("label2"), [this](const QString &text) {
        if (m_currentLine)
            m_currentLine->label2 = text;
    });
    first->addWidget(label2, 2);
    rows->addLayout(first);

    auto *second = new QHBoxLayout;
    ZavoTextForm *lot = makeField(QStringLiteral("lot"), QStringLiteral("Lot"), false);
    lot->setFormatters(codeFieldFormatters());
    connect(addSearchAction(lot), &QAction::triggered, this, [this] {
        if (m_currentLine)
            onLotSelection();
    });
    wireField(QStringLiteral("lot"), [this](const QString &text) {
        if (!m_currentLine || !lotMode())
            return;
        if (text == m_currentLine->lotCode.value_or(QString()))
            return;
        onLotCodeSelection(text);
    });
    connect(lot, &ZavoTextForm::doubleTapped, this, [this] { onLotSelection(); });
    second->addWidget(lot, 1);
    ZavoTextForm *supplier = makeField(QStringLiteral("supplierCode"), tx("Supplier", "Fournisseur"), false);
    supplier->setFormatters(codeFieldFormatters());
    connect(addSearchAction(supplier), &QAction::triggered, this, [this] { onSupplierSelection(); });
    wireField(QStringLiteral("supplierCode"), [this](const QString &text) {
        const auto *extension = m_currentLine && m_currentLine->detailExtension
                                    ? &*m_currentLine->detailExtension
                                    : nullptr;
        if (!m_currentLine || text == (extension ? extension->supplierCode.value_or(QString()) : QString()))
            return;
        onSupplierCodeSelection(text);
    });
    connect(supplier, &ZavoTextForm::doubleTapped, this, [this] { onSupplierSelection(); });
    second->addWidget(supplier, 1);

    m_originId = new QLineEdit(this);
    m_originId->hide();
    ZavoTextFormSelectorOptions origin;
    origin.label = tx("Origin", "Origine");
    origin.listType = ETypeList::productOrigin;
    origin.idController = m_originId;
    origin.applyValidators = false;
    origin.codeFlex = 1;
    origin.valueFlex = 1;
    origin.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        if (m_currentLine && m_currentLine->detailExtension)
            m_currentLine->detailExtension->originId = item ? std::optional<qint64>(item->id) : std::nullopt;
    };
    origin.onEnterPressed = [this] { focusNext(QStringLiteral("originId")); };
    origin.onEscapePressed = [this] { focusPrevious(QStringLiteral("originId")); };
    m_origin = new ZavoTextFormSelector(origin);
    m_origin->setObjectName(QStringLiteral("supplyInput_originId"));
    second->addWidget(m_origin, 1);
    m_statusCard = new SupplyInputStatusCard;
    connect(m_statusCard, &SupplyTapFrame::tapped, this, [this] { onSupplyTracking(); });
    second->addWidget(m_statusCard, 2);
    rows->addLayout(second);

    auto *third = new QHBoxLayout;
    const QString instructions = tx("Preparation instructions", "Instructions de préparation");
    ZavoTextForm *first1 = makeField(QStringLiteral("preparationInstructions1"), instructions + QStringLiteral(" 1"), false);
    first1->setMaxLength(100);
    wireField(QStringLiteral("preparationInstructions1"), [this](const QString &text) {
        if (m_currentLine)
            m_currentLine->preparationInstructions1 = text;
    });
    third->addWidget(first1, 1);
    ZavoTextForm *second2 = makeField(QStringLiteral("preparationInstructions2"), instructions + QStringLiteral(" 2"), false);
    second2->setMaxLength(100);
    wireField(QStringLiteral("preparationInstructions2"), [this](const QString &text) {
        if (m_currentLine)
            m_currentLine->preparationInstructions2 = text;
    });
    third->addWidget(second2, 1);
    m_moreInfo = new ZavoElevatedButton(tx("+ More info", "+ Infos suppl."));
    m_moreInfo->setObjectName(QStringLiteral("supplyInputMoreInfo"));
    m_moreInfo->setFocusPolicy(Qt::NoFocus);
    connect(m_moreInfo, &ZavoElevatedButton::clicked, this, [this] {
        if (m_currentLine)
            SaleFunctionHelper::displayAdditionalInfo(this, m_currentLine->productCode, m_currentLine->id);
    });
    third->addWidget(m_moreInfo);
    rows->addLayout(third);
    return section;
}

QWidget *SaleSupplyInputView::buildQuantitySection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("supplyInputQuantities"));
    auto *row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char *key;
        QString label;
    } quantities[] = {{"box", tx("Box", "Colis")}, {"unit", tx("Pieces", "Pièces")}, {"weight", tx("Weight", "Poids")}};
    for (const auto &quantity : quantities) {
        const QString key = QString::fromLatin1(quantity.key);
        makeField(key, quantity.label, true);
        wireField(key, [this, key](const QString &text) {
            if (!m_currentLine)
                return;
            const auto &f = m_engine.formatters;
            const double value = (key == u"box"    ? f.boxFormatter
                                  : key == u"unit" ? f.unitFormatter
                                                   : f.weightFormatter)
                                     .formatToDouble(text, false)
                                     .value_or(0);
            (key == u"box" ? m_currentLine->box : key == u"unit" ? m_currentLine->unit : m_currentLine->weight)
                = value;
            // Boxes give the pieces and the weight, pieces the weight, from the
            // product's packaging, as in the line editor.
            if (const auto &packaging = m_currentLine->detailExtension; packaging && key != u"weight") {
                const int unitDecimals = int(m_currentLine->unitDecimal.value_or(0));
                const int weightDecimals = int(m_currentLine->weightDecimal.value_or(3));
                const QuantityResult follows
                    = key == u"box" ? ProductQuantityHelper::onBoxChanged(value, unitDecimals, packaging->unitPerBox,
                                                                          weightDecimals, packaging->weightPerBox)
                                    : ProductQuantityHelper::onUnitChanged(value, weightDecimals,
                                                                           packaging->weightPerUnit);
                if (follows.unit) {
                    m_currentLine->unit = follows.unit;
                    m_fields.value(QStringLiteral("unit"))->setText(toSafeString(follows.unit, f.unitFormatter));
                }
                if (follows.weight) {
                    m_currentLine->weight = follows.weight;
                    m_fields.value(QStringLiteral("weight"))->setText(toSafeString(follows.weight, f.weightFormatter));
                }
            }
            updatePrices();
        });
        row->addWidget(m_fields.value(key), 1);
    }
    ZavoTextForm *buyUnit = makeField(QStringLiteral("buyUnit"), tx("Unit", "Unité"), false);
    buyUnit->setEnabled(false);
    buyUnit->setFixedWidth(110);
    row->addWidget(buyUnit);
    return section;
}

QWidget *SaleSupplyInputView::buildPriceSection()
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    QFrame *section = supplyBlock(QStringLiteral("supplyInputPrices"), palette.priceBackground, palette.priceBorder);
    auto *column = new QVBoxLayout(section);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(tx("PRICE", "PRIX"));
    title->setObjectName(QStringLiteral("supplyInputPriceTitle"));
    header->addWidget(title);
    m_purchaseOption = new ZavoElevatedButton(tx("Purchase base", "Base achat"));
    m_purchaseOption->setObjectName(QStringLiteral("supplyInputPurchaseMode"));
    m_saleOption = new ZavoElevatedButton(tx("Sale excl. tax", "Vente HT"));
    m_saleOption->setObjectName(QStringLiteral("supplyInputSaleMode"));
    for (ZavoElevatedButton *option : {m_purchaseOption, m_saleOption}) {
        option->setFocusPolicy(Qt::NoFocus);
        header->addWidget(option);
    }
    connect(m_purchaseOption, &ZavoElevatedButton::clicked, this, [this] { onPriceModeChanged(true); });
    connect(m_saleOption, &ZavoElevatedButton::clicked, this, [this] { onPriceModeChanged(false); });
    m_taxIncluded = new ZavoCheckbox(tx("Price entered incl. tax", "Prix saisi en TTC"));
    m_taxIncluded->setObjectName(QStringLiteral("supplyInputTaxIncluded"));
    connect(m_taxIncluded, &ZavoCheckbox::toggled, this, [this] { onTaxIncludedToggled(); });
    header->addWidget(m_taxIncluded);
    header->addStretch(1);
    m_priceDetail = new ZavoElevatedButton(tx("Price details", "Détail prix"));
    m_priceDetail->setObjectName(QStringLiteral("supplyInputPriceDetail"));
    m_priceDetail->setFocusPolicy(Qt::NoFocus);
    connect(m_priceDetail, &ZavoElevatedButton::clicked, this, [this] {
        if (m_currentLine && m_currentLine->productId)
            SaleFunctionHelper::displayPriceDetail(this, *m_currentLine->productId, m_currentLine->lotId, *m_provider);
    });
    header->addWidget(m_priceDetail);
    column->addLayout(header);

    makeField(QStringLiteral("unitPrice"), QString(), true);
    wireField(QStringLiteral("unitPrice"), [this](const QString &text) {
        if (m_currentLine)
            m_engine.takeUnitPrice(*m_currentLine, text);
        updatePrices();
    });
    makeField(QStringLiteral("margin"), tx("Margin %", "Marge %"), true);
    wireField(QStringLiteral("margin"), [this](const QString &text) {
        m_engine.takeMargin(text);
        updatePrices();
    });
    makeField(QStringLiteral("discount"), tx("Discount", "Remise"), true);
    wireField(QStringLiteral("discount"), [this](const QString &text) {
        if (m_currentLine)
            m_engine.takeDiscount(*m_currentLine, text);
        updatePrices();
    });
    const QList<QPair<QString, QString>> computed{
        {QStringLiteral("saleUnitPrice"), tx("Un. sale price (excl. tax)", "Px vente Un. (HT)")},
        {QStringLiteral("netPrice"), tx("NET sale price (excl. tax)", "Px vente NET (HT)")},
        {QStringLiteral("totalPrice"), tx("Sale total (excl. tax)", "Total vente (HT)")},
        {QStringLiteral("vatRate"), tx("VAT %", "TVA %")},
        {QStringLiteral("buyPriceExcludingTax"), tx("Un. purchase price (excl. tax)", "Prix Un. achat (HT)")},
        {QStringLiteral("buyTotal"), tx("Purchase total (excl. tax)", "Total achat (HT)")},
        {QStringLiteral("marginAmount"), tx("Margin", "Marge")}};
    for (const auto &[key, label] : computed) {
        ZavoTextForm *cell = makeField(key, label, true);
        cell->setEnabled(false);
        cell->setReadOnly(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setTextAlign(Qt::AlignRight);
    }
    for (const char *key : {"unitPrice", "margin", "discount"})
        m_fields.value(QString::fromLatin1(key))->setTextAlign(Qt::AlignRight);
    // The rows place the cells their mode shows (arrangePriceRows).
    for (const QString &key : kSupplyComputedKeys + QStringList{"unitPrice", "margin", "discount"})
        m_fields.value(key)->hide();

    m_purchaseRowView = new QWidget;
    auto *purchase = new QHBoxLayout(m_purchaseRowView);
    purchase->setContentsMargins(0, 0, 0, 0);
    auto *purchaseTitle = new QLabel(tx("PURCHASE", "ACHAT"));
    purchaseTitle->setFixedWidth(56);
    purchase->addWidget(purchaseTitle);
    m_purchaseRow = new QHBoxLayout;
    purchase->addLayout(m_purchaseRow, 1);
    column->addWidget(m_purchaseRowView);
    auto *sale = new QHBoxLayout;
    auto *saleTitle = new QLabel(tx("SALE", "VENTE"));
    saleTitle->setFixedWidth(56);
    sale->addWidget(saleTitle);
    m_saleRow = new QHBoxLayout;
    sale->addLayout(m_saleRow, 1);
    column->addLayout(sale);
    return section;
}

void SaleSupplyInputView::arrangePriceRows()
{
    supplyClear(m_purchaseRow);
    supplyClear(m_saleRow);
    const auto place = [this](QBoxLayout *row, const QStringList &keys) {
        for (const QString &key : keys) {
            ZavoTextForm *cell = m_fields.value(key);
            row->addWidget(cell, 1);
            cell->show();
        }
        for (qsizetype empty = keys.size(); empty < 6; ++empty)
            row->addStretch(1);
    };
    const bool purchase = m_engine.purchaseMode;
    m_purchaseRowView->setVisible(purchase);
    ZavoTextForm *unitPrice = m_fields.value(QStringLiteral("unitPrice"));
    if (purchase) {
        unitPrice->setLabel(m_engine.buyPriceTaxIncluded
                                ? tx("Un. purchase price (incl. tax)", "Prix Un. achat (TTC)")
                                : tx("Un. purchase price (excl. tax)", "Prix Un. achat (HT)"));
        QStringList purchaseKeys{QStringLiteral("unitPrice")};
        if (m_engine.buyPriceTaxIncluded)
            purchaseKeys.append(QStringLiteral("buyPriceExcludingTax"));
        purchaseKeys << QStringLiteral("vatRate") << QStringLiteral("buyTotal");
        place(m_purchaseRow, purchaseKeys);
        place(m_saleRow, {QStringLiteral("margin"), QStringLiteral("marginAmount"), QStringLiteral("saleUnitPrice"),
                          QStringLiteral("discount"), QStringLiteral("netPrice"), QStringLiteral("totalPrice")});
    } else {
        unitPrice->setLabel(tx("Un. sale price (excl. tax)", "Px vente Un. (HT)"));
        place(m_saleRow, {QStringLiteral("unitPrice"), QStringLiteral("discount"), QStringLiteral("netPrice"),
                          QStringLiteral("totalPrice")});
    }
}

QWidget *SaleSupplyInputView::buildRecap()
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("supplyInputRecap"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    QFrame *table = supplyBlock(QStringLiteral("supplyInputRecapTable"), palette.cardBackground, palette.panelBorder);
    m_recap = new QGridLayout(table);
    m_recap->setHorizontalSpacing(6);
    const QStringList headings{tx("Seizure", "Saisie"), tx("Box", "Colis"), tx("Pieces", "Pièces"),
                               tx("Weight", "Poids"), tx("Unit", "Unité"), tx("Buy Price", "Px Achat"),
                               tx("Sale Price", "Px Vente"), tx("Margin %", "Marge %"), QStringLiteral("Total")};
    for (int column = 0; column < headings.size(); ++column) {
        auto *heading = new QLabel(headings.at(column));
        heading->setStyleSheet(QStringLiteral("font-weight: 600;"));
        heading->setAlignment(column == 0 || column == 4 ? Qt::AlignLeft : Qt::AlignRight);
        m_recap->addWidget(heading, 0, column);
    }
    const QStringList rows{tx("Quote", "Devis"), tx("Order", "Commande"), tx("Confirmed", "Confirmé")};
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < headings.size(); ++column) {
            auto *cell = new QLabel(column == 0 ? rows.at(row) : QStringLiteral("—"));
            cell->setObjectName(QStringLiteral("supplyRecap_%1_%2").arg(row).arg(column));
            cell->setAlignment(column == 0 || column == 4 ? Qt::AlignLeft : Qt::AlignRight);
            if (row == 1 && column == 0)
                cell->setStyleSheet(QStringLiteral("font-weight: 700;"));
            m_recap->addWidget(cell, row + 1, column);
        }
    m_recap->setRowStretch(4, 1);
    scroll->setWidget(table);
    return scroll;
}

void SaleSupplyInputView::refreshRecap()
{
    struct Values
    {
        std::optional<double> box, unit, weight, purchasePrice, priceEntry, priceExcludingTax, amountExcludingTax;
    };
    std::optional<Values> layers[3];
    if (m_storedLine) {
        const SaleDetail &line = *m_storedLine;
        if (line.quoteDetail) {
            const auto &q = *line.quoteDetail;
            layers[0] = Values{q.box, q.unit, q.weight, q.purchasePrice, q.priceEntry, q.priceExcludingTax, q.amountExcludingTax};
        }
        if (line.orderDetail) {
            const auto &o = *line.orderDetail;
            layers[1] = Values{o.box, o.unit, o.weight, o.purchasePrice, o.priceEntry, o.priceExcludingTax, o.amountExcludingTax};
        }
        layers[2] = Values{line.box, line.unit, line.weight, line.purchasePrice, line.priceEntry, line.priceExcludingTax, line.amountExcludingTax};
    }
    const auto &f = m_engine.formatters;
    const QString unitName = m_storedLine && m_storedLine->detailExtension
                                 ? m_storedLine->detailExtension->defaultSellUnitName.value_or(QString())
                                 : QString();
    for (int row = 0; row < 3; ++row) {
        const auto cellText = [&](int column) -> QString {
            if (!layers[row])
                return QStringLiteral("—");
            const Values &v = *layers[row];
            const auto shown = [](std::optional<double> value, const ZavoNumberTextInputFormatter &formatter) {
                return value ? toSafeString(value, formatter) : QStringLiteral("—");
            };
            switch (column) {
            case 1: return shown(v.box, f.boxFormatter);
            case 2: return shown(v.unit, f.unitFormatter);
            case 3: return shown(v.weight, f.weightFormatter);
            case 4: return unitName.isEmpty() ? QStringLiteral("—") : unitName;
            case 5: return shown(v.purchasePrice, f.priceFormatter);
            case 6: return shown(v.priceExcludingTax, f.priceFormatter);
            case 7: {
                const double pe = orZero(v.priceEntry);
                if (pe == 0)
                    return QStringLiteral("—");
                return toSafeString(safeDivide(pe - orZero(v.purchasePrice), pe) * 100, f.amountFormatter);
            }
            default: return shown(v.amountExcludingTax, f.amountFormatter);
            }
        };
        for (int column = 1; column < 9; ++column)
            if (auto *cell = qobject_cast<QLabel *>(m_recap->itemAtPosition(row + 1, column)->widget()))
                cell->setText(cellText(column));
    }
}

QWidget *SaleSupplyInputView::buildFooter()
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    QFrame *footer = supplyBlock(QStringLiteral("supplyInputFooter"), palette.footerBackground, palette.footerBorder);
    auto *row = new QHBoxLayout(footer);
    const auto button = [this, row](const QString &name, const QString &label, QRgb colour, bool filled) {
        auto *action = new ZavoElevatedButton(label);
        action->setObjectName(QStringLiteral("supplyInputFooter_") + name);
        if (filled) {
            action->setBackgroundColor(QColor::fromRgba(colour));
            action->setForegroundColor(QColor(Qt::white));
        } else {
            action->setBackgroundColor(QColor(Qt::transparent));
            action->setForegroundColor(QColor::fromRgba(colour));
            action->setBorderSide(BorderSide{QColor::fromRgba(colour), name == u"stock" ? 1.5 : 1.0});
        }
        action->setFocusedBorderSide(BorderSide{QColor::fromRgba(0xFF194A7A), 5});
        m_buttons.insert(name, action);
        row->addWidget(action);
        return action;
    };
    auto *stock = button(QStringLiteral("stock"), tx("Stock details", "Détails stock"), 0xFFE0326E, false);
    stock->setFocusPolicy(Qt::NoFocus);
    connect(stock, &ZavoElevatedButton::clicked, this, [this] {
        if (m_currentLine && m_currentLine->productId)
            ProductStockDetailPage::open(this, *m_currentLine->productId, m_currentLine->productCode,
                                         m_currentLine->label1);
    });
    row->addStretch(1);
    connect(button(QStringLiteral("delete"), tx("Delete", "Supprimer"), 0xFFE40F0F, false),
            &ZavoElevatedButton::clicked, this, [this] { deleteCurrentOrderDetail(); });
    auto *cancelButton = button(QStringLiteral("cancel"), tx("Cancel", "Annuler"), palette.cancelText, false);
    cancelButton->setBackgroundColor(QColor::fromRgba(palette.fieldFill));
    cancelButton->setBorderSide(BorderSide{QColor::fromRgba(palette.cancelBorder), 1});
    connect(cancelButton, &ZavoElevatedButton::clicked, this, [this] { cancel(); });
    auto *add = button(QStringLiteral("add"), m_isNew ? tx("Add", "Ajouter") : tx("Update", "Modifier"), 0xFF3F9D47, true);
    connect(add, &ZavoElevatedButton::clicked, this, [this] {
        if (m_isNew)
            addCurrentOrderDetail();
        else
            updateCurrentOrderDetail();
    });
    connect(add, &ZavoElevatedButton::escapePressed, this, [this] { focusPrevious(QStringLiteral("addButton")); });
    connect(button(QStringLiteral("close"), tx("Close", "Fermer"), 0xFF3F9D47, true), &ZavoElevatedButton::clicked,
            this, [this] { DialogHelper::close(this); });
    return footer;
}

void SaleSupplyInputView::setControllers()
{
    if (!m_currentLine)
        return;
    const SaleDetail &line = *m_currentLine;
    const auto &f = m_engine.formatters;
    static_cast<ZavoNumberForm *>(m_fields.value(QStringLiteral("box")))
        ->setFormatter(supplyShared(f.boxFormatter));
    static_cast<ZavoNumberForm *>(m_fields.value(QStringLiteral("unit")))
        ->setFormatter(supplyShared(f.unitFormatter));
    static_cast<ZavoNumberForm *>(m_fields.value(QStringLiteral("weight")))
        ->setFormatter(supplyShared(f.weightFormatter));
    for (const char *key :
         {"unitPrice", "saleUnitPrice", "netPrice", "buyPriceExcludingTax", "marginAmount"})
        static_cast<ZavoNumberForm *>(m_fields.value(QString::fromLatin1(key)))
            ->setFormatter(supplyShared(f.priceFormatter));
    static_cast<ZavoNumberForm *>(m_fields.value(QStringLiteral("discount")))
        ->setFormatter(supplyShared(discountFormatter(f.priceFormatter)));
    for (const char *key : {"margin", "vatRate", "totalPrice", "buyTotal"})
        static_cast<ZavoNumberForm *>(m_fields.value(QString::fromLatin1(key)))->setFormatter(supplyShared(f.amountFormatter));

    const auto set = [this](const char *key, const QString &text) { m_fields.value(QString::fromLatin1(key))->setText(text); };
    set("code", line.productCode);
    set("label1", line.label1.value_or(QString()));
    set("label2", line.label2.value_or(QString()));
    set("preparationInstructions1", line.preparationInstructions1.value_or(QString()));
    set("preparationInstructions2", line.preparationInstructions2.value_or(QString()));
    set("lot", line.lotCode.value_or(QString()));
    const auto &extension = line.detailExtension;
    set("supplierCode", extension ? extension->supplierCode.value_or(QString()) : QString());
    // The buy unit by its name, not the measure code it counts in ("W").
    set("buyUnit", extension ? extension->defaultBuyUnitName.value_or(extension->defaultBuyUnitCode.value_or(QString()))
                             : QString());
    m_originId->setText(extension && extension->originId ? QString::number(*extension->originId) : QString());
    m_origin->idControllerChanged();
    set("margin", toSafeString(m_engine.margin, f.amountFormatter));
    set("box", toSafeString(line.box, f.boxFormatter));
    set("unit", toSafeString(line.unit, f.unitFormatter));
    set("weight", toSafeString(line.weight, f.weightFormatter));
    set("discount", toSafeString(line.discount, f.priceFormatter));
    set("unitPrice", m_engine.unitPriceText(line));
}

void SaleSupplyInputView::updatePrices()
{
    if (!m_currentLine)
        return;
    const QMap<QString, QString> texts = m_engine.computedTexts(&*m_currentLine);
    for (const QString &key : kSupplyComputedKeys)
        m_fields.value(key)->setText(texts.value(key));
    // A blank rate that could not be read is not a line without VAT.
    m_fields.value(QStringLiteral("vatRate"))
        ->setMark(m_saleVatRateUnread ? tx("Could not be read", "Lecture impossible") : QString());
}

void SaleSupplyInputView::refreshEnabling()
{
    const bool line = m_currentLine.has_value();
    const bool readOnly = m_isInvoiced;
    ZavoTextForm *code = m_fields.value(QStringLiteral("code"));
    code->setEnabled(!line);
    code->setReadOnly(readOnly || line);
    code->setLabel(line ? QStringLiteral("Code") : QStringLiteral("Code (F4)"));
    for (const char *key : {"label1", "label2", "preparationInstructions1", "preparationInstructions2", "box", "unit",
                            "weight", "margin", "discount"}) {
        m_fields.value(QString::fromLatin1(key))->setEnabled(line);
        m_fields.value(QString::fromLatin1(key))->setReadOnly(readOnly);
    }
    // The sell quantity, the one the totals use, carries the sell unit's name.
    const auto sellField = supply_input_chain::quantityField(chainState());
    const QList<QPair<QString, QString>> quantities{{QStringLiteral("box"), tx("Box", "Colis")},
                                                   {QStringLiteral("unit"), tx("Pieces", "Pièces")},
                                                   {QStringLiteral("weight"), tx("Weight", "Poids")}};
    for (const auto &[key, label] : quantities) {
        const bool sold = sellField == key;
        m_fields.value(key)->setLabel(sold ? sellUnitLabel() : label);
        m_fields.value(key)->setBackgroundColor(sold ? QColor::fromRgba(SupplyInputPalette::of(this).softFill) : QColor());
    }
    ZavoTextForm *lot = m_fields.value(QStringLiteral("lot"));
    lot->setEnabled(line && lotMode());
    lot->setReadOnly(readOnly);
    lot->setLabel(line && lotMode() ? QStringLiteral("Lot (F4)") : QStringLiteral("Lot"));
    ZavoTextForm *supplier = m_fields.value(QStringLiteral("supplierCode"));
    supplier->setEnabled(line && !m_lotLocked);
    supplier->setReadOnly(readOnly);
    m_origin->setEnabledField(line && !m_lotLocked);
    m_origin->setReadOnlyField(readOnly);
    ZavoTextForm *unitPrice = m_fields.value(QStringLiteral("unitPrice"));
    unitPrice->setEnabled(line && !m_lotLocked);
    unitPrice->setReadOnly(readOnly);

    const bool toggleEnabled = line && !readOnly && !m_lotLocked;
    for (ZavoElevatedButton *option : {m_purchaseOption, m_saleOption}) {
        const bool selected = (option == m_purchaseOption) == m_engine.purchaseMode;
        option->setEnabled(toggleEnabled);
        option->setBackgroundColor(QColor::fromRgba(selected ? 0xFFE0326E : SupplyInputPalette::of(this).softFill));
        option->setForegroundColor(selected ? QColor(Qt::white) : QColor::fromRgba(SupplyInputPalette::of(this).priceMutedText));
    }
    m_taxIncluded->setVisible(m_engine.purchaseMode);
    m_taxIncluded->setEnabled(!readOnly);
    m_taxIncluded->setValue(m_engine.buyPriceTaxIncluded);
    QString taxLabel = tx("Price entered incl. tax", "Prix saisi en TTC");
    if (m_engine.buyPriceTaxIncluded && m_engine.supplierVatRate)
    {
        const double rate = *m_engine.supplierVatRate;
        QString shown = QString::number(rate, 'g', 15);
        if (!shown.contains(u'.') && !shown.contains(u'e'))
            shown += QStringLiteral(".0");
        taxLabel += QStringLiteral(" (%1%)").arg(shown);
    }
    m_taxIncluded->setTitle(taxLabel);
    m_priceDetail->setEnabled(line);
    m_moreInfo->setEnabled(line);

    m_buttons.value(QStringLiteral("delete"))->setVisible(!m_isNew && !readOnly);
    m_buttons.value(QStringLiteral("cancel"))->setVisible(!readOnly);
    m_buttons.value(QStringLiteral("add"))->setVisible(!readOnly);
    m_buttons.value(QStringLiteral("add"))->setEnabled(line);
    m_buttons.value(QStringLiteral("close"))->setVisible(readOnly);
    m_buttons.value(QStringLiteral("stock"))->setEnabled(line && m_currentLine->productId.has_value());
}

void SaleSupplyInputView::applyPalette()
{
    const SupplyInputPalette &palette = SupplyInputPalette::of(this);
    supplyStyleBlock(this, "supplyInputPrices", palette.priceBackground, palette.priceBorder, palette.priceMutedText);
    supplyStyleBlock(this, "supplyInputRecapTable", palette.cardBackground, palette.panelBorder, palette.rowText);
    supplyStyleBlock(this, "supplyInputSide", palette.sidePanelBackground, palette.panelBorder, palette.rowText);
    supplyStyleBlock(this, "supplyInputFooter", palette.footerBackground, palette.footerBorder, palette.rowText);
    if (auto *title = findChild<QLabel *>(QStringLiteral("supplyInputPriceTitle")))
        title->setStyleSheet(QStringLiteral("color: %1; font-weight: 700;").arg(supplyColour(palette.priceStrongText)));
    ZavoElevatedButton *cancelButton = m_buttons.value(QStringLiteral("cancel"));
    cancelButton->setBackgroundColor(QColor::fromRgba(palette.fieldFill));
    cancelButton->setForegroundColor(QColor::fromRgba(palette.cancelText));
    cancelButton->setBorderSide(BorderSide{QColor::fromRgba(palette.cancelBorder), 1});
    refreshEnabling();
    // Later: the theme restyles every widget first, and the panels replace rows.
    QMetaObject::invokeMethod(this, [this] { refreshPanels(); }, Qt::QueuedConnection);
}

void SaleSupplyInputView::refresh()
{
    if (!m_provider)
        return;
    refreshEnabling();
    arrangePriceRows();
    refreshRecap();
    refreshPanels();
    emit refreshed();
}

} // namespace zavo
