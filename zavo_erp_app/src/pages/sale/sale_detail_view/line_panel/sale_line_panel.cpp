#include "pages/sale/sale_detail_view/line_panel/sale_line_panel.h"

#include "components/key_tap.h"
#include "components/line_editing/line_field.h"
#include "components/selectors/zavo_lot_selector.h"
#include "components/small/zavo_switch.h"
#include "components/zavo_box_label.h"
#include "components/zavo_checkbox.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "components/zavo_warehouse_selector.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "l10n/tx.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_editor.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_fields.h"
#include "pages/sale/sale_detail_view/line_editing/sale_product_selector.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_displays.h"
#include "pages/sale/sale_detail_view/line_panel/sale_line_panel_tints.h"
#include "styles/own_style_sheet.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The grey of the panel's captions, in a shade that reads on the theme's page and cards.
QString panelCaptionInk()
{
    return readableOnThemeFill(ZavoTheme::current(), QColor(0xFF737373), Qt::transparent).name();
}

QFrame *panelThinLine(Qt::Orientation orientation)
{
    auto *line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #D9D9D9;"));
    return line;
}

QLabel *panelColumnTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text.toUpper(), parent);
    followTheme(title, [title] {
        title->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;").arg(panelCaptionInk()));
    });
    return title;
}

ZavoElevatedButton *panelButton(const char *objectName, QWidget *parent)
{
    auto *button = new ZavoElevatedButton(QString(), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Tab goes from field to field and to Add/Update: these are worked by the mouse.
    keepForTheMouse(button);
    return button;
}

// A number validator for the inputs that must hold a number.
ZavoFieldValidator panelNumberValidator()
{
    return [](const std::optional<QString> &text) { return ZavoValidators::isNumberValidator(text); };
}

} // namespace

SaleLinePanel::SaleLinePanel(QWidget *parent)
    : QWidget(parent)
    , m_productSelector(std::make_unique<SaleProductSelector>())
{
    setObjectName(QStringLiteral("saleLinePanel"));
    build();
    connectKeys();
    retranslate();
    refresh();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        applyControls();
        applyDisplays();
    });
}

SaleLinePanel::~SaleLinePanel() = default;

// ---- layout -------------------------------------------------------------------------

void SaleLinePanel::build()
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("saleLinePanelFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *box = new QVBoxLayout(frame);
    box->setContentsMargins(10, 8, 10, 8);
    box->setSpacing(6);
    box->addWidget(buildIdentification());
    box->addWidget(panelThinLine(Qt::Horizontal));

    auto *columns = new QHBoxLayout;
    columns->setSpacing(10);
    columns->addWidget(buildStockColumn(), 5);
    columns->addWidget(panelThinLine(Qt::Vertical));
    columns->addWidget(buildQuantityColumn(), 3);
    columns->addWidget(panelThinLine(Qt::Vertical));
    columns->addWidget(buildPriceColumn(), 4);
    box->addLayout(columns, 1);

    box->addWidget(panelThinLine(Qt::Horizontal));
    box->addWidget(buildFooter());

    // One focus group: the entry order, then the save button.
    const QList<QWidget *> order{m_code->lineEdit(),
                                 m_label1->lineEdit(),
                                 m_label2->lineEdit(),
                                 m_warehouse->field()->lineEdit(),
                                 m_preparation->lineEdit(),
                                 m_box->lineEdit(),
                                 m_unit->lineEdit(),
                                 m_weight->lineEdit(),
                                 m_tare->lineEdit(),
                                 m_grossPrice->lineEdit(),
                                 m_grossWeight->lineEdit(),
                                 m_priceEntry->lineEdit(),
                                 m_discount->lineEdit(),
                                 m_save};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QWidget *SaleLinePanel::buildIdentification()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_code = new ZavoTextForm(QString(), row);
    m_code->setObjectName(QStringLiteral("saleLinePanelCode"));
    m_code->setFormatters({std::make_shared<UpperCaseTextFormatter>(),
                           std::make_shared<CodeInputCommentFormatter>()});
    m_code->setApplyValidators(false);
    m_code->setSubmitOnFocusChange(true);
    connect(m_code, &ZavoTextForm::submitted, this, &SaleLinePanel::onCodeSubmitted);
    connect(m_code, &ZavoTextForm::textEdited, this, [this] { m_lastResolvedCode.reset(); });
    connect(m_code, &ZavoTextForm::doubleTapped, this, [this] { openProductSelector(); });

    m_label1 = new ZavoTextForm(QString(), row);
    m_label1->setObjectName(QStringLiteral("saleLinePanelLabel1"));
    m_label1->setMaxLength(50);
    m_label1->setValidator(
        [](const std::optional<QString> &text) { return ZavoValidators::isNullOrEmptyValidator(text); });

    m_label2 = new ZavoTextForm(QString(), row);
    m_label2->setObjectName(QStringLiteral("saleLinePanelLabel2"));
    m_label2->setMaxLength(50);
    m_label2->setApplyValidators(false);

    m_additionalInfo = panelButton("saleLinePanelAdditionalInfo", row);
    connect(m_additionalInfo, &QAbstractButton::clicked, this, &SaleLinePanel::openAdditionalInfo);

    layout->addWidget(m_code, 1);
    layout->addWidget(m_label1, 3);
    layout->addWidget(m_label2, 3);
    layout->addWidget(m_additionalInfo, 0, Qt::AlignBottom);
    return row;
}

QWidget *SaleLinePanel::buildStockColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_stockTitle = panelColumnTitle(QStringLiteral("Stock & préparation"), column);
    layout->addWidget(m_stockTitle);

    auto *lotRow = new QHBoxLayout;
    lotRow->setSpacing(6);
    m_lotSlot = new QWidget(column);
    auto *lotLayout = new QVBoxLayout(m_lotSlot);
    lotLayout->setContentsMargins(0, 0, 0, 0);
    lotRow->addWidget(m_lotSlot, 1);

    m_warehouseSlot = new QStackedWidget(column);
    m_warehouse = new ZavoWarehouseSelector([this](const Warehouse &w) { onWarehouseSelected(w); },
                                            [](const Warehouse &w) { return w.name; },
                                            m_warehouseSlot);
    m_warehouse->setObjectName(QStringLiteral("saleLinePanelWarehouse"));
    m_warehouse->setPrefillDefaultWarehouse(true);
    m_warehouse->field()->setApplyValidators(true);
    m_warehouse->field()->setValidator([this](const std::optional<QString> &text) {
        return m_controls.warehouse && m_inputs.confirmationMode && m_inputs.editor
                       && !m_inputs.editor->isComment()
                   ? ZavoValidators::isNullOrEmptyValidatorNoMessage(text)
                   : std::nullopt;
    });
    m_warehouse->field()->lineEdit()->installEventFilter(this);
    m_warehouseSlot->addWidget(m_warehouse);
    m_warehouseSlot->addWidget(new QWidget(m_warehouseSlot)); // a quote has no warehouse
    lotRow->addWidget(m_warehouseSlot, 1);

    m_lotInfo = panelButton("saleLinePanelLotInfo", column);
    connect(m_lotInfo, &QAbstractButton::clicked, this, &SaleLinePanel::openLotInfo);
    m_stockDetail = panelButton("saleLinePanelStockDetail", column);
    connect(m_stockDetail, &QAbstractButton::clicked, this, &SaleLinePanel::openStockDetail);
    lotRow->addWidget(m_lotInfo, 0, Qt::AlignBottom);
    lotRow->addWidget(m_stockDetail, 0, Qt::AlignBottom);
    layout->addLayout(lotRow);

    auto *preparationRow = new QHBoxLayout;
    m_preparation = new ZavoTextForm(QString(), column);
    m_preparation->setObjectName(QStringLiteral("saleLinePanelPreparation"));
    m_preparation->setMaxLength(255);
    m_preparation->setApplyValidators(false);
    m_instructions = panelButton("saleLinePanelInstructions", column);
    connect(m_instructions, &QAbstractButton::clicked, this, [this] { pickPreparationInstruction(); });
    preparationRow->addWidget(m_preparation, 1);
    preparationRow->addWidget(m_instructions, 0, Qt::AlignBottom);
    layout->addLayout(preparationRow);
    layout->addStretch(1);
    return column;
}

QWidget *SaleLinePanel::buildQuantityColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_quantityTitle = panelColumnTitle(QStringLiteral("Quantités"), column);
    layout->addWidget(m_quantityTitle);

    auto *quantities = new QHBoxLayout;
    m_box = new ZavoNumberForm(QString(), column);
    m_box->setObjectName(QStringLiteral("saleLinePanelBox"));
    m_unit = new ZavoNumberForm(QString(), column);
    m_unit->setObjectName(QStringLiteral("saleLinePanelUnit"));
    m_weight = new ZavoNumberForm(QString(), column);
    m_weight->setObjectName(QStringLiteral("saleLinePanelWeight"));
    for (ZavoNumberForm *form : {m_box, m_unit, m_weight}) {
        form->setApplyValidators(false);
        quantities->addWidget(form, 1);
    }
    layout->addLayout(quantities);

    m_tareRow = new QWidget(column);
    auto *tareLayout = new QHBoxLayout(m_tareRow);
    tareLayout->setContentsMargins(0, 0, 0, 0);
    m_tare = new ZavoNumberForm(QStringLiteral("Tare"), m_tareRow);
    m_tare->setObjectName(QStringLiteral("saleLinePanelTare"));
    m_tare->setValidator(panelNumberValidator());
    m_netWeight = new ZavoNumberForm(QString(), m_tareRow);
    m_netWeight->setObjectName(QStringLiteral("saleLinePanelNetWeight"));
    m_netWeight->setApplyValidators(false);
    m_netWeight->setFocusPolicy(Qt::NoFocus);
    m_netWeight->lineEdit()->setFocusPolicy(Qt::NoFocus);
    tareLayout->addWidget(m_tare, 1);
    tareLayout->addWidget(m_netWeight, 1);
    layout->addWidget(m_tareRow);

    m_billingRow = new QWidget(column);
    auto *billingLayout = new QHBoxLayout(m_billingRow);
    billingLayout->setContentsMargins(0, 0, 0, 0);
    m_netWeightBilling = new ZavoCheckbox(QStringLiteral("Facturation poids net"), false, m_billingRow);
    m_netWeightBilling->setObjectName(QStringLiteral("saleLinePanelNetWeightBilling"));
    keepForTheMouse(m_netWeightBilling);
    connect(m_netWeightBilling, &ZavoCheckbox::toggled, this, [this] { toggleNetWeightInvoicing(); });
    m_grossPrice = new ZavoNumberForm(QStringLiteral("Prix brut"), m_billingRow);
    m_grossPrice->setObjectName(QStringLiteral("saleLinePanelGrossPrice"));
    m_grossPrice->setApplyValidators(false);
    m_grossWeight = new ZavoNumberForm(QStringLiteral("Poids brut"), m_billingRow);
    m_grossWeight->setObjectName(QStringLiteral("saleLinePanelGrossWeight"));
    m_grossWeight->setValidator(panelNumberValidator());
    billingLayout->addWidget(m_netWeightBilling, 0, Qt::AlignBottom);
    billingLayout->addWidget(m_grossPrice, 1);
    billingLayout->addWidget(m_grossWeight, 1);
    layout->addWidget(m_billingRow);
    layout->addStretch(1);
    return column;
}

QWidget *SaleLinePanel::buildPriceColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto *titleRow = new QHBoxLayout;
    m_priceTitle = panelColumnTitle(QStringLiteral("Prix & marges"), column);
    m_free = new ZavoSwitch(QStringLiteral("Gratuit"), false, [this](bool) { toggleIsFree(); }, column);
    m_free->setObjectName(QStringLiteral("saleLinePanelFree"));
    keepForTheMouse(m_free);
    m_priceDetail = panelButton("saleLinePanelPriceDetail", column);
    connect(m_priceDetail, &QAbstractButton::clicked, this, &SaleLinePanel::openPriceDetail);
    titleRow->addWidget(m_priceTitle);
    titleRow->addWidget(m_free);
    titleRow->addStretch(1);
    titleRow->addWidget(m_priceDetail);
    layout->addLayout(titleRow);

    auto *prices = new QHBoxLayout;
    m_purchasePrice = new ZavoNumberForm(QString(), column);
    m_purchasePrice->setObjectName(QStringLiteral("saleLinePanelPurchasePrice"));
    followTheme(m_purchasePrice, [price = m_purchasePrice] {
        price->setBackgroundColor(sale_line_panel_tints::displayFill());
    });
    m_priceEntry = new ZavoNumberForm(QString(), column);
    m_priceEntry->setObjectName(QStringLiteral("saleLinePanelPriceEntry"));
    m_priceEntry->setValidator(panelNumberValidator());
    m_discount = new ZavoNumberForm(QString(), column);
    m_discount->setObjectName(QStringLiteral("saleLinePanelDiscount"));
    m_discount->setValidator(panelNumberValidator());
    m_netUnitPrice = new ZavoNumberForm(QString(), column);
    m_netUnitPrice->setObjectName(QStringLiteral("saleLinePanelNetUnitPrice"));
    QFont bold = m_netUnitPrice->lineEdit()->font();
    bold.setBold(true);
    m_netUnitPrice->lineEdit()->setFont(bold);
    for (ZavoNumberForm *display : {m_purchasePrice, m_netUnitPrice}) {
        display->setApplyValidators(false);
        display->setFocusPolicy(Qt::NoFocus);
        display->lineEdit()->setFocusPolicy(Qt::NoFocus);
    }
    for (ZavoNumberForm *form : {m_purchasePrice, m_priceEntry, m_discount, m_netUnitPrice})
        prices->addWidget(form, 1);
    layout->addLayout(prices);

    auto *margins = new QGridLayout;
    margins->setHorizontalSpacing(8);
    margins->setVerticalSpacing(0);
    const QStringList captions{QStringLiteral("Marge L. %"),
                               QStringLiteral("Marge L. Mnt"),
                               QStringLiteral("Marge Cde %"),
                               QStringLiteral("Marge Cde Mnt")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *caption = new QLabel(captions[i], column);
        followTheme(caption, [caption] {
            caption->setStyleSheet(QStringLiteral("color: %1;").arg(panelCaptionInk()));
        });
        auto *value = new ZavoBoxLabel(column);
        value->setObjectName(QStringLiteral("saleLinePanelMargin%1").arg(i));
        value->setMinimumHeight(22);
        followTheme(value, [value] {
            value->setBox(RoundedBoxLook{sale_line_panel_tints::displayFill(), Qt::transparent, 0, 3},
                          QMargins(6, 2, 6, 2));
        });
        margins->addWidget(caption, 0, i);
        margins->addWidget(value, 1, i);
        m_marginCaptions.append(caption);
        m_margins.append(value);
    }
    layout->addLayout(margins);
    layout->addStretch(1);
    return column;
}

QWidget *SaleLinePanel::buildFooter()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_totalCaption = new QLabel(QStringLiteral("MONTANT TOTAL LIGNE"), row);
    followTheme(m_totalCaption, [caption = m_totalCaption] {
        caption->setStyleSheet(
            QStringLiteral("font-weight: 600; color: %1;").arg(panelCaptionInk()));
    });
    m_total = new QLabel(row);
    m_total->setObjectName(QStringLiteral("saleLinePanelTotal"));
    m_total->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 16px;"));
    layout->addWidget(m_totalCaption);
    layout->addWidget(m_total);
    layout->addStretch(1);

    m_delete = panelButton("saleLinePanelDelete", row);
    m_delete->setBackgroundColor(QColor(0xE5, 0x39, 0x35));
    connect(m_delete, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.onDelete)
            m_inputs.onDelete();
    });
    m_remainder = panelButton("saleLinePanelRemainder", row);
    m_remainder->setBackgroundColor(QColor(0xF9, 0x73, 0x16));
    connect(m_remainder, &QAbstractButton::clicked, this, [this] { openRemainderModal(); });
    m_cancel = panelButton("saleLinePanelCancel", row);
    m_cancel->setBackgroundColor(QColor(0x73, 0x73, 0x73));
    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.onCancel)
            m_inputs.onCancel();
    });
    m_save = new ZavoElevatedButton(QString(), row);
    m_save->setObjectName(QStringLiteral("saleLinePanelSave"));
    m_save->setFocusPolicy(Qt::StrongFocus);
    m_save->setBoldLabel(true);
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    for (QWidget *button : {static_cast<QWidget *>(m_delete), static_cast<QWidget *>(m_remainder),
                            static_cast<QWidget *>(m_cancel), static_cast<QWidget *>(m_save)})
        layout->addWidget(button);
    return row;
}

void SaleLinePanel::retranslate()
{
    m_label1->setLabel(tx("Designation", "Désignation"));
    m_label2->setLabel(tx("Complementary designation", "Désignation complémentaire"));
    m_additionalInfo->setText(QStringLiteral("ⓘ ") + tx("Add. info", "Infos suppl."));
    m_warehouse->field()->setLabel(tx("Warehouse", "Entrepôt"));
    m_lotInfo->setText(tx("Lot info", "Info lot"));
    m_stockDetail->setText(tx("Stock detail", "Détails stock"));
    m_preparation->setLabel(tx("Preparation instructions", "Instructions de préparation"));
    m_instructions->setText(tx("Instructions", "Consignes") + QStringLiteral(" (F3)"));
    m_netWeight->setLabel(tx("Net Weight", "Poids Net"));
    m_priceDetail->setText(tx("Price detail", "Détail prix"));
    m_purchasePrice->setLabel(tx("Purchase Price", "Prix Achat"));
    m_priceEntry->setLabel(tx("Unit Price", "Prix Unitaire"));
    m_discount->setLabel(tx("Discount (%)", "Remise (%)"));
    m_netUnitPrice->setLabel(tx("Net U.P.", "P.U. Net"));
    m_delete->setText(tx("Delete", "Supprimer"));
    m_cancel->setText(tx("Cancel", "Annuler"));
    applyControls();
}

void SaleLinePanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// ---- inputs and binding ------------------------------------------------------------------

void SaleLinePanel::setInputs(SaleLinePanelInputs inputs)
{
    m_inputs = std::move(inputs);
    if (m_watchedEditor != m_inputs.editor) {
        if (m_watchedEditor)
            disconnect(m_watchedEditor, nullptr, this, nullptr);
        m_watchedEditor = m_inputs.editor;
        if (m_watchedEditor) {
            connect(m_watchedEditor, &LineEditor::changed, this, &SaleLinePanel::refresh);
            // A view may drop its editor and clear the fields before it hands
            // the panel the next one: the fields' echoes then find no line.
            connect(m_watchedEditor, &QObject::destroyed, this, [this] {
                m_inputs.editor = nullptr;
            });
        }
    }
    const bool allowOther = m_inputs.provider
                            && m_inputs.provider->saleLotSubstitution != SaleLotSubstitutionEnum::none;
    if (m_boundFields != m_inputs.fields || !m_lot || allowOther != m_lotAllowsOtherProduct) {
        m_lotAllowsOtherProduct = allowOther;
        bindFields();
    }
    refresh();
}

void SaleLinePanel::bind(ZavoTextForm *form, LineField *field)
{
    // The editor writes plain numbers; a number field not being typed in shows
    // them with the interface's separator and decimals from the first paint.
    const auto shown = [form](const QString &text) {
        auto *number = qobject_cast<ZavoNumberForm *>(form);
        return number && !form->lineEdit()->hasFocus() ? number->completedText(text) : text;
    };
    form->setText(shown(field->text()));
    connect(field, &LineField::textChanged, form, [form, shown](const QString &text) {
        form->setText(shown(text));
    });
    connect(form, &ZavoTextForm::textEdited, field, [field](const QString &text) {
        field->setText(text);
    });
    // The host moves the focus through the fields.
    connect(field, &LineField::focusRequested, form, [form] {
        if (form->isEnabled() && form->isVisible())
            form->lineEdit()->setFocus(Qt::OtherFocusReason);
    });
    form->lineEdit()->setProperty("zavoLineField", QVariant::fromValue<void *>(field));
    form->lineEdit()->installEventFilter(this);
}

void SaleLinePanel::bindFields()
{
    const QList<ZavoTextForm *> forms{m_code, m_label1, m_label2, m_warehouse->field(),
                                      m_preparation, m_box, m_unit, m_weight, m_tare,
                                      m_netWeight, m_grossPrice, m_grossWeight, m_purchasePrice,
                                      m_priceEntry, m_discount, m_netUnitPrice};
    if (m_boundFields) {
        for (LineField *field : m_boundFields->all())
            disconnect(field, nullptr, this, nullptr);
        for (ZavoTextForm *form : forms) {
            for (LineField *field : m_boundFields->all()) {
                disconnect(field, nullptr, form, nullptr);
                disconnect(form, nullptr, field, nullptr);
            }
        }
    }
    m_boundFields = m_inputs.fields;
    rebuildLotSelector();
    if (!m_boundFields)
        return;
    SaleLineFields &f = *m_boundFields;
    bind(m_code, &f.code);
    bind(m_label1, &f.label1);
    bind(m_label2, &f.label2);
    bind(m_warehouse->field(), &f.warehouse);
    bind(m_preparation, &f.preparationInstructions1);
    bind(m_box, &f.box);
    bind(m_unit, &f.unit);
    bind(m_weight, &f.weight);
    bind(m_tare, &f.tare);
    bind(m_netWeight, &f.netWeight);
    bind(m_grossPrice, &f.grossUnitPrice);
    bind(m_grossWeight, &f.grossWeight);
    bind(m_purchasePrice, &f.purchasePrice);
    bind(m_priceEntry, &f.priceEntry);
    bind(m_discount, &f.discount);
    bind(m_netUnitPrice, &f.netUnitPrice);
    if (m_lot)
        bind(m_lot->field(), &f.lotCode);
    connect(&f.lineAmount, &LineField::textChanged, this, [this] { applyDisplays(); });
    connect(&f.targetQuantity, &LineField::focusRequested, this, [this] {
        focusTarget(Target::quantity);
    });

    // Each submission goes to the editor's handler of that field.
    const auto route = [this](ZavoTextForm *form, void (SaleLineEditor::*handler)(const QString &),
                              bool redraw) {
        disconnect(form, &ZavoTextForm::submitted, this, nullptr);
        connect(form, &ZavoTextForm::submitted, this, [this, handler, redraw](const QString &text) {
            if (!m_inputs.editor)
                return;
            (m_inputs.editor->*handler)(text);
            if (redraw)
                refresh();
        });
        form->setSubmitOnFocusChange(true);
    };
    route(m_label1, &SaleLineEditor::onLabel1Submitted, true);
    route(m_label2, &SaleLineEditor::onLabel2Submitted, true);
    route(m_preparation, &SaleLineEditor::onPreparation1Submitted, true);
    route(m_box, &SaleLineEditor::onBoxSubmitted, false);
    route(m_unit, &SaleLineEditor::onUnitSubmitted, false);
    route(m_weight, &SaleLineEditor::onWeightSubmitted, false);
    route(m_tare, &SaleLineEditor::onTareSubmitted, false);
    route(m_grossPrice, &SaleLineEditor::onGrossPriceSubmitted, false);
    route(m_grossWeight, &SaleLineEditor::onGrossWeightSubmitted, false);
    route(m_priceEntry, &SaleLineEditor::onPriceEntrySubmitted, false);
    route(m_discount, &SaleLineEditor::onDiscountSubmitted, false);
}

void SaleLinePanel::rebuildLotSelector()
{
    delete m_lot;
    m_lot = nullptr;
    LotSelectorOptions options;
    options.withWarehouse = true;
    options.distinctWarehouse = true;
    options.allowOtherProduct = m_lotAllowsOtherProduct;
    options.selectorController = m_boundFields ? &m_boundFields->lotSelector() : nullptr;
    options.applyValidators = true;
    options.validator = [this](const std::optional<QString> &) -> std::optional<QString> {
        if (m_controls.lot && isLotRequiredAndEmpty())
            return QString(); // wrong, without message
        return std::nullopt;
    };
    m_lot = new ZavoLotSelector(options, m_lotSlot);
    m_lot->setObjectName(QStringLiteral("saleLinePanelLot"));
    m_lot->field()->setLabel(QStringLiteral("Lot"));
    m_lotSlot->layout()->addWidget(m_lot);
    m_lot->setOnLotAndWarehouseSelected(
        [this](const Lot &lot, qint64 warehouseId, bool replaceProduct) {
            onLotCodeSelection(lot.lotCode, warehouseId, replaceProduct);
        });
    m_lot->setOnLotChanged([this](const std::optional<Lot> &lot) {
        if (!lot)
            onClearLot();
    });
    ZavoTextForm *field = m_lot->field();
    connect(field, &ZavoTextForm::enterPressed, this, [this] { onEnter(Target::lot); });
    connect(field, &ZavoTextForm::escapePressed, this, [this] { onEscape(Target::lot); });
    connect(field, &ZavoTextForm::tabPressed, this, [this] {
        if (isLotRequiredAndEmpty()) {
            validate();
            return;
        }
        moveFocusToNeighbour(m_lot->field()->lineEdit(),
                             !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier));
    });
    QWidget::setTabOrder(m_label2->lineEdit(), field->lineEdit());
    QWidget::setTabOrder(field->lineEdit(), m_warehouse->field()->lineEdit());
}

} // namespace zavo

#include "moc_sale_line_panel.cpp"
