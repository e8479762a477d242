// The commercial and preparation sections of the general tab and its stock
// and price figures.
#include "components/data_list/entity_list_modal.h"
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_info_button.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/_general/form_validator_registry.h"
#include "models/module/module_code.h"
#include "models/product/product_quantity_helper.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/product/product_detail_view/sub_page/tariff_base_view.h"
#include "pages/supplier/supplier_list_modal.h"
#include "styles/picture_icon.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/follow_theme.h"
#include "theme/readable_colour.h"
#include "theme/zavo_theme.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// The stock section's figures, where their lines stand, and what each one's
// information icon explains (none for the number of open lots).
const ProductGeneralView::StockFigure kStockFigures[] = {
    {"stockReal",
     1,
     0,
     "Actual stock :",
     "Stock réel :",
     "Physical stock currently held.",
     "Stock actuel physique détenu"},
    {"stockAvailable",
     2,
     0,
     "Available stock :",
     "Stock disponible :",
     "Forecast stock once customer orders are taken into account.",
     "Stock prévisionnel après prise en compte des commandes clients"},
    {"stockInOrder",
     3,
     0,
     "Stock on order :",
     "Stock en commande :",
     "Quantity of the supplier orders awaiting receipt.",
     "Quantité des commandes fournisseurs en attente de réception"},
    {"stockForward",
     4,
     0,
     "Future stock :",
     "Stock à terme :",
     "Forecast future stock once the current customer and supplier orders are taken into account.",
     "Stock prévisionnel à terme après prise en compte des commandes clients et fournisseurs en "
     "cours"},
    {"lotOpened", 5, 0, "Opened lot number :", "Nombre de lots ouverts :", nullptr, nullptr},
    {"tariffBase",
     1,
     2,
     "Base tariff :",
     "Tarif de base :",
     "Base purchase tariff of the product.",
     "Tarif de base d'achat de l'article"},
    {"weightedAveragePurchasePrice",
     2,
     2,
     "WACP :",
     "PMPA :",
     "Weighted average purchase price: the quantity-weighted average of all the confirmed "
     "purchases of the product.",
     "Prix moyen pondéré d'achat: moyenne pondérée en quantité de tous les achats confirmés de "
     "l'article."},
    {"weightedAverageStockPrice",
     3,
     2,
     "WASP :",
     "PMPS :",
     "Weighted average stock price: a weighted average that takes the stock level into account at "
     "each new purchase.",
     "Prix moyen pondéré de stock: moyenne pondérée avec prise en compte de l'etat des stocks à "
     "chaque nouvel achat."},
    {"weightedAverageCostPrice",
     4,
     2,
     "Cost price :",
     "Prix de revient :",
     "Cost price: the weighted average stock price including the charges, waste and other indirect "
     "items that affect the cost of the product.",
     "Prix de revient: prix moyen pondéré de stock avec prise en compte des charges, déchets et "
     "autres éléments indirects, impactant le coût de l'article."},
};

// A solid pencil: the text glyph's hairlines blur into the button's fill.
QIcon solidPencilIcon()
{
    // The canvas is 36 pixels a side and the origin is moved to its centre, so a shape stays whole
    // at any angle while it keeps within 18 of the origin. The farthest point drawn is the tip at
    // (0, 16), and the body's far corners (5, -15) are about 15.8 away, so the rotation clips
    // nothing. Larger shapes need a larger side.
    constexpr int side = 36;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(side / 2.0, side / 2.0);
    p.rotate(45);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The body ends at y = 7 and the tip starts at y = 9. The gap of 2 keeps the two apart in a
    // single colour. Before the rotation the pencil points down; turned by 45 degrees its tip is
    // at the lower left.
    p.drawRoundedRect(QRectF(-5, -15, 10, 22), 1.5, 1.5);
    QPainterPath tip;
    tip.moveTo(-5, 9);
    tip.lineTo(5, 9);
    tip.lineTo(0, 16);
    tip.closeSubpath();
    p.drawPath(tip);
    return pictureIcon(pixmap);
}

QFrame *sectionDivider()
{
    // Created without a parent: the layout it is added to hands it to the widget that owns the
    // layout.
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

// Builds the card from four blocks: units, packaging, tax and accounting. Most fields come from
// the add helpers and are known by their path, the same string that is later given to
// valueOnChange, so a path must be spelled alike wherever it appears. The weight and whole-number
// formatters must exist before this runs, as the number fields take them here and the submit
// handlers dereference them.
QWidget *ProductGeneralView::buildCommercialPart()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Commercial profile", "Profil commercial"));
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);

    auto *units = new QVBoxLayout;
    auto *sell = addSelector(QStringLiteral("defaultSellUnitId"),
                             tx("Sell unit", "Unité de vente"),
                             ETypeList::unit,
                             SelectorRule{kRequired, QString()});
    auto *buy = addSelector(QStringLiteral("defaultBuyUnitId"),
                            tx("Buy unit", "Unité d'achat"),
                            ETypeList::unit,
                            SelectorRule{kRequired, QString()});
    // The keys are the ones setNextFocus is called with: Enter in the sell unit's code field moves
    // on to the buy unit. Renaming a key here means renaming it in that call too.
    focusNodes.insert(QStringLiteral("defaultSellUnitId"), sell);
    focusNodes.insert(QStringLiteral("defaultBuyUnitId"), buy);
    connect(sell->codeField(), &ZavoTextForm::enterPressed, this, [this] {
        setNextFocus(QStringLiteral("defaultBuyUnitId"));
    });
    units->addWidget(sell);
    units->addWidget(buy);
    units->addWidget(addSelector(QStringLiteral("defaultOrderUnitId"),
                                 tx("Order unit", "Unité de commande"),
                                 ETypeList::unit,
                                 SelectorRule{0, QString()}));
    units->addWidget(
        addSwitch(QStringLiteral("crmAvailability"), tx("CRM available", "Disponible CRM")));
    // The switch is created even when the module is off and then only hidden, so its path has its
    // field either way. The module is tested once, while the card is built.
    ZavoSwitch *b2bSwitch = addSwitch(QStringLiteral("b2bAvailability"),
                                      tx("Available on the B2B order site",
                                         "Disponible sur le site de commande B2B"));
    units->addWidget(b2bSwitch);
    // Only hidden here: shown while it has no parent yet, the switch would
    // open as a window of its own and take the keyboard from the main one.
    if (!m_context.modules().isActive(ModuleCode::b2b))
        b2bSwitch->hide();
    units->addStretch(1);

    auto *packaging = new QGridLayout;
    ZavoNumberForm *weightPerBox = addNumber(QStringLiteral("weightPerBox"),
                                             tx("Weight per box", "Poids par colis"));
    ZavoNumberForm *unitPerBox = addNumber(QStringLiteral("unitPerBox"),
                                           tx("Unit per box", "Pièces par colis"));
    ZavoNumberForm *tarePerBox = addNumber(QStringLiteral("tarePerBox"),
                                           tx("Tare per box", "Tare par colis"));
    ZavoNumberForm *weightPerUnit = addNumber(QStringLiteral("weightPerUnit"),
                                              tx("Weight per unit", "Poids par pièce"));
    // The three weights share one formatter. The count of units is set apart because it takes the
    // whole-number one, and the read lambda below has to make the same split.
    for (ZavoNumberForm *field : {weightPerBox, tarePerBox, weightPerUnit})
        field->setFormatter(m_weightFormatter);
    unitPerBox->setFormatter(m_wholeFormatter);
    // Turns submitted text into a number with the formatter that belongs to the path. An empty
    // result stands for no value, which the handlers store as null. The lambda is copied into each
    // slot; the slots have this object as context, so they do not outlive the formatters' owner.
    auto read = [this](const QString &path, const QString &text) {
        const auto *field = m_numbers.value(path);
        Q_UNUSED(field);
        const bool whole = path == QStringLiteral("unitPerBox");
        return (whole ? *m_wholeFormatter : *m_weightFormatter).formatToDouble(text, true);
    };
    // Weight per box, units per box and weight per unit depend on each other, so each goes to a
    // handler that stores the value and then works out another of the three.
    connect(weightPerBox, &ZavoNumberForm::submitted, this, [this, read](const QString &text) {
        onWeightPerBoxSubmitted(read(QStringLiteral("weightPerBox"), text));
    });
    connect(unitPerBox, &ZavoNumberForm::submitted, this, [this, read](const QString &text) {
        onUnitPerBoxSubmitted(read(QStringLiteral("unitPerBox"), text));
    });
    connect(weightPerUnit, &ZavoNumberForm::submitted, this, [this, read](const QString &text) {
        onWeightPerUnitSubmitted(read(QStringLiteral("weightPerUnit"), text));
    });
    // The tare takes no part in that calculation and is stored directly. Text that gives no number
    // stores null.
    connect(tarePerBox, &ZavoNumberForm::submitted, this, [this, read](const QString &text) {
        const auto value = read(QStringLiteral("tarePerBox"), text);
        valueOnChange(value ? FormValue(*value) : FormValue(nullptr), QStringLiteral("tarePerBox"));
    });
    packaging->addWidget(weightPerBox, 0, 0);
    packaging->addWidget(unitPerBox, 1, 0);
    packaging->addWidget(tarePerBox, 2, 0);
    packaging->addWidget(weightPerUnit, 0, 1);
    packaging->addWidget(addSwitch(QStringLiteral("splitable"),
                                   tx("Box splittable", "Colis fractionnable")),
                         1,
                         1);
    packaging->addWidget(addSwitch(QStringLiteral("cuttable"), tx("Cuttable", "Découpable")), 2, 1);

    auto *tax = new QVBoxLayout;
    tax->addWidget(addSelector(QStringLiteral("vatApplianceId"),
                               tx("VAT appliance", "Régime TVA"),
                               ETypeList::vatProductAppliance,
                               SelectorRule{kRequired, QString()}));
    tax->addWidget(addSelector(QStringLiteral("taxProfileId"),
                               tx("Tax profile", "Profil de taxe"),
                               ETypeList::taxProductProfile,
                               SelectorRule{0, QString()}));
    // This field is made directly and not through an add helper. It is read-only and shows a
    // supplier code, while the product holds an id under defaultSupplierId, so
    // onDefaultSupplierSelection has to set both the id and the text.
    m_defaultSupplier = new ZavoTextForm(tx("Default supplier", "Fournisseur par défaut"), content);
    m_defaultSupplier->setObjectName(QStringLiteral("productDefaultSupplier"));
    m_defaultSupplier->setReadOnly(true);
    connect(m_defaultSupplier,
            &ZavoTextForm::tapped,
            this,
            &ProductGeneralView::onDefaultSupplierSelection);
    connect(m_defaultSupplier,
            &ZavoTextForm::doubleTapped,
            this,
            &ProductGeneralView::onDefaultSupplierSelection);
    tax->addWidget(m_defaultSupplier);
    auto *accounting = new QVBoxLayout;
    accounting->addWidget(addSelector(QStringLiteral("accountingChargeId"),
                                      QStringLiteral("Imputation"),
                                      ETypeList::productAccountingCharge,
                                      SelectorRule{kCanAdd | kCanEdit | kCanDelete, QString()}));
    accounting->addWidget(addSelector(QStringLiteral("tariffSegmentId"),
                                      QStringLiteral("Segment Tarif"),
                                      ETypeList::productTariffSegment,
                                      SelectorRule{kCanAdd | kCanEdit | kCanDelete, QString()}));
    accounting->addStretch(1);

    grid->addLayout(units, 0, 0);
    // Packaging covers two of the three columns. With equal stretches below, the units get one
    // third of the spare width and the packaging two, and the divider must span all three columns
    // to reach across the card.
    grid->addLayout(packaging, 0, 1, 1, 2);
    grid->addWidget(sectionDivider(), 1, 0, 1, 3);
    grid->addLayout(tax, 2, 0);
    grid->addLayout(accounting, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    card->setContent(content);
    return card;
}

// Stores the submitted weight, then derives one of the two other packaging values from it. The
// submitted value is stored first and whatever happens next, even when it is null.
void ProductGeneralView::onWeightPerBoxSubmitted(std::optional<double> value)
{
    valueOnChange(value ? FormValue(*value) : FormValue(nullptr), QStringLiteral("weightPerBox"));
    // A cleared field stops here: there is nothing to calculate from, and the two other fields
    // keep their values.
    if (!value)
        return;
    // The two other values are read from the product, while the new weight is passed in directly.
    // The decimals are read at each call, so a change to the product's weight decimals counts from
    // the next submission.
    const ProductParamsResult derived
        = ProductQuantityHelper::onWeightPerBoxChanged(productReal(QStringLiteral("unitPerBox")),
                                                       weightDecimals(),
                                                       productReal(QStringLiteral("weightPerUnit")),
                                                       *value);
    // At most one value is written, and weight per unit has priority: if the result held both a
    // weight per unit of 2 and 6 units per box, only the weight would be stored. A derived count
    // of 0 is stored as null, which leaves the field without a value instead of claiming a box of
    // zero units.
    if (derived.weightPerUnit)
        valueOnChange(FormValue(*derived.weightPerUnit), QStringLiteral("weightPerUnit"), true);
    else if (derived.unitPerBox)
        valueOnChange(*derived.unitPerBox == 0 ? FormValue(nullptr) : FormValue(*derived.unitPerBox),
                      QStringLiteral("unitPerBox"),
                      true);
}

// Same course as for the weight per box, started from the number of units. Null is stored too, but
// nothing is derived from it.
void ProductGeneralView::onUnitPerBoxSubmitted(std::optional<double> value)
{
    valueOnChange(value ? FormValue(*value) : FormValue(nullptr), QStringLiteral("unitPerBox"));
    if (!value)
        return;
    const ProductParamsResult derived
        = ProductQuantityHelper::onUnitPerBoxChanged(weightDecimals(),
                                                     productReal(QStringLiteral("weightPerBox")),
                                                     productReal(QStringLiteral("weightPerUnit")),
                                                     *value);
    // Weight per unit again comes before weight per box. Both candidates are weights and are
    // stored as they come; only a derived unit count has its zero turned into null in the sibling
    // handlers.
    if (derived.weightPerUnit)
        valueOnChange(FormValue(*derived.weightPerUnit), QStringLiteral("weightPerUnit"), true);
    else if (derived.weightPerBox)
        valueOnChange(FormValue(*derived.weightPerBox), QStringLiteral("weightPerBox"), true);
}

// Same course again, started from the weight of one unit; the units and weight per box already in
// the product are the other two inputs.
void ProductGeneralView::onWeightPerUnitSubmitted(std::optional<double> value)
{
    valueOnChange(value ? FormValue(*value) : FormValue(nullptr), QStringLiteral("weightPerUnit"));
    if (!value)
        return;
    const ProductParamsResult derived
        = ProductQuantityHelper::onWeightPerUnitChanged(productReal(QStringLiteral("unitPerBox")),
                                                        weightDecimals(),
                                                        productReal(QStringLiteral("weightPerBox")),
                                                        *value);
    // Here weight per box has priority and the unit count is the fallback, so a known number of
    // units is kept and the box weight follows it. A fallback count of 0 is stored as null, as in
    // onWeightPerBoxSubmitted.
    if (derived.weightPerBox)
        valueOnChange(FormValue(*derived.weightPerBox), QStringLiteral("weightPerBox"), true);
    else if (derived.unitPerBox)
        valueOnChange(*derived.unitPerBox == 0 ? FormValue(nullptr) : FormValue(*derived.unitPerBox),
                      QStringLiteral("unitPerBox"),
                      true);
}

void ProductGeneralView::onDefaultSupplierSelection()
{
    const Scale scale = Scale::of(this);
    QPointer<ProductGeneralView> self(this);
    // The select callback has to close the list, but the list is only built afterwards, from the
    // options that contain the callback. The shared holder breaks this circle: the callback
    // captures it empty and it is filled once the list exists. The QPointer inside turns null if
    // the list is destroyed first.
    auto holder = std::make_shared<QPointer<QWidget>>();
    EntityListOptions<Supplier> options;
    options.pageSize = 15;
    options.picker = true;
    // The picker may still answer after this view is gone, hence the guarded pointer instead of
    // this.
    options.onSelect = [self, holder](const Supplier &supplier, int) {
        if (!self)
            return;
        // The id goes into the product and the code into the read-only field. Leaving out either
        // one would make the sheet show a supplier other than the one it holds.
        self->valueOnChange(FormValue(supplier.id), QStringLiteral("defaultSupplierId"), true);
        self->m_defaultSupplier->setText(supplier.code);
        if (*holder)
            DialogHelper::close(*holder);
    };
    auto *list = new SupplierListModal(options);
    list->setObjectName(QStringLiteral("productDefaultSupplierPicker"));
    *holder = list;
    const QSizeF area = ZavoTheme::getModalContentSize(this);
    // The height left out is a scaled 200, so it follows the display scale. With a content height
    // of 900 and sh(200) giving 150, the list asks for at least 750. Fractions are cut off by the
    // int conversion.
    list->setMinimumSize(QSize(int(area.width()), int(area.height() - scale.sh(200))));
    DialogHelper::customDialog(this,
                               new ZavoDialogModalHeader(tx("Default supplier selection",
                                                            "Sélection fournisseur par défaut")),
                               list);
}

// Builds the descriptions, the decimal counts and the default storage place. The count fields take
// m_decimalCountFormatter here, so it must be set beforehand.
QWidget *ProductGeneralView::buildPreparationPart()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Preparation", "Préparation"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    ZavoTextForm *description = addText(QStringLiteral("description"),
                                        tx("Product description", "Information(s) sur l'article"),
                                        0);
    ZavoTextForm *notes = addText(QStringLiteral("internalNotes"),
                                  tx("Internal notes", "Remarque(s) interne(s)"),
                                  0);
    // Two lines each; Enter submits.
    for (ZavoTextForm *lines : {description, notes}) {
        lines->setMaxLines(2);
        lines->setEnterSubmits(true);
        column->addWidget(lines);
    }
    const QString instructions = tx("Preparation instructions", "Instructions de préparation");
    column->addWidget(addText(QStringLiteral("preparationInstructions1"),
                              instructions + QStringLiteral(" 1"),
                              100));
    column->addWidget(addText(QStringLiteral("preparationInstructions2"),
                              instructions + QStringLiteral(" 2"),
                              100));
    column->addWidget(sectionDivider());
    const QString decimals = QStringLiteral(" (déc.)");
    // Each entry pairs a field path with its label. The order decides the place in the grid, so
    // inserting an entry shifts those after it.
    const QList<QPair<const char *, QString>> counts
        = {{"weightDecimal", tx("Weight", "Poids") + decimals},
           {"boxDecimal", tx("Box", "Colis") + decimals},
           {"unitDecimal", tx("Unit", "Pièce") + decimals},
           {"volumeDecimal", QStringLiteral("Volume (déc.)")},
           {"priceDecimal", QStringLiteral("Prix (déc.)")},
           {"tareDecimal", QStringLiteral("Tare (déc.)")}};
    auto *grid = new QGridLayout;
    for (int index = 0; index < counts.size(); ++index) {
        const QString path = QString::fromLatin1(counts[index].first);
        ZavoNumberForm *field = addNumber(path, counts[index].second);
        field->setFormatter(m_decimalCountFormatter);
        // The path is captured by value because it is a local of the loop body and the slot runs
        // long after the loop has ended.
        connect(field, &ZavoNumberForm::submitted, this, [this, path](const QString &text) {
            bool ok = false;
            // Only a whole number is accepted. Text such as "2.5", or an empty field, fails the
            // conversion and stores null, whereas "0" converts and stores 0. The ok flag is what
            // tells these two apart.
            const int count = text.trimmed().toInt(&ok);
            valueOnChange(ok ? FormValue(count) : FormValue(nullptr), path, true);
        });
        // Three fields to a row: index 4, the price decimals, gives row 4 / 3 = 1 and column 4 % 3
        // = 1, the middle of the second row.
        grid->addWidget(field, index / 3, index % 3);
    }
    column->addLayout(grid);
    column->addWidget(sectionDivider());
    // Warehouse, aisle and location form a chain, where the last part of an aisle's or location's
    // rule names the field above it. A change is committed together with the paths of all the
    // levels below: the warehouse names aisle and location, the aisle only the location. A new
    // level would have to be added to each list above it. The location itself has nothing below
    // and so needs no callback.
    column->addWidget(addSelector(QStringLiteral("defaultWarehouseId"),
                                  tx("Warehouse", "Entrepôt"),
                                  ETypeList::warehouse,
                                  SelectorRule{kRequired, QString()},
                                  [this](std::optional<qint64> id) {
                                      commitCascade(QStringLiteral("defaultWarehouseId"),
                                                    id,
                                                    {QStringLiteral("defaultAisleId"),
                                                     QStringLiteral("defaultLocationId")});
                                  }));
    auto *storage = new QHBoxLayout;
    storage->addWidget(addSelector(QStringLiteral("defaultAisleId"),
                                   tx("Aisle", "Allée de stock"),
                                   ETypeList::stockAisle,
                                   SelectorRule{0, QStringLiteral("defaultWarehouseId")},
                                   [this](std::optional<qint64> id) {
                                       commitCascade(QStringLiteral("defaultAisleId"),
                                                     id,
                                                     {QStringLiteral("defaultLocationId")});
                                   }));
    storage->addWidget(addSelector(QStringLiteral("defaultLocationId"),
                                   tx("Location", "Emplacement"),
                                   ETypeList::stockLocation,
                                   SelectorRule{0, QStringLiteral("defaultAisleId")}));
    column->addLayout(storage);
    column->addStretch(1);
    card->setContent(content);
    return card;
}

// Creates the labels and the tariff button but fills in no figures; refreshFigures does that. This
// must therefore run first, since refreshFigures and colourPriceState dereference the labels made
// here without a test.
QWidget *ProductGeneralView::buildStockPart()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(QStringLiteral("Stock"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    m_lotState = new QLabel(content);
    m_lotState->setObjectName(QStringLiteral("productLotState"));
    column->addWidget(m_lotState);
    column->addWidget(sectionDivider());
    // The grid has a title row 0, the stock figures in columns 0 and 1, the prices in columns 2
    // and 3, and the tariff button in column 4. The rows and columns in kStockFigures rely on this
    // plan, each figure taking its own column for the label and the next for the value.
    auto *figures = new QGridLayout;
    figures->addWidget(new QLabel(tx("Stock State", "État Stock"), content), 0, 0);
    for (const StockFigure &figure : kStockFigures)
        addStockFigure(figures, content, figure);
    auto *priceTitle = new QHBoxLayout;
    priceTitle->addWidget(new QLabel(tx("Prices", "Prix"), content));
    priceTitle->addStretch(1);
    m_priceState = new QLabel(content);
    m_priceState->setObjectName(QStringLiteral("productPriceState"));
    // Registered only after the label exists, because the callback changes its palette.
    followTheme(m_priceState, [this] { colourPriceState(); });
    priceTitle->addWidget(m_priceState);
    m_priceStateInfo = new ZavoInfoButton(
        tx("The stock and prices must be recalculated for the prices to be correct. Available in "
           "Action.",
           "Le recalcul du stock et des prix est nécessaire pour que les prix soient corrects. "
           "Disponible dans action."),
        content);
    m_priceStateInfo->setObjectName(QStringLiteral("productPriceStateInfo"));
    priceTitle->addWidget(m_priceStateInfo);
    figures->addLayout(priceTitle, 0, 2, 1, 2);
    // The button has a parent from the start, so setting it visible below does not open it as a
    // window of its own.
    m_tariffButton = new ZavoElevatedButton(QString(), content);
    m_tariffButton->setIcon(solidPencilIcon());
    m_tariffButton->setObjectName(QStringLiteral("productTariffBaseButton"));
    m_tariffButton->setToolTip(tx("Base tariff :", "Tarif de base :"));
    connect(m_tariffButton,
            &QAbstractButton::clicked,
            this,
            &ProductGeneralView::openTariffBaseModal);
    // The base tariff is written on the tariff right.
    m_tariffButton->setVisible(UserRights::holds(UserRights::kTariff, UserRights::Grant::update));
    // Row 1, column 4 is just right of the base tariff's value, which kStockFigures puts in row 1
    // with its label in column 2 and so its value in column 3. Moving that figure means moving the
    // button.
    figures->addWidget(m_tariffButton, 1, 4);
    column->addLayout(figures);
    column->addStretch(1);
    card->setContent(content);
    return card;
}

// One figure's line: its label, the information icon that explains it when
// it has a description, and its value on the right.
void ProductGeneralView::addStockFigure(QGridLayout *figures,
                                        QWidget *content,
                                        const StockFigure &figure)
{
    // The name from the table becomes both the key in the two maps and the end of the object
    // names. refreshFigures looks the widgets up by these exact names.
    const QString name = QString::fromLatin1(figure.name);
    auto *label = new QWidget(content);
    auto *row = new QHBoxLayout(label);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tx(figure.englishLabel, figure.frenchLabel), label));
    // Only the French description is tested, so the table must give both descriptions or neither.
    // The open lots have neither and get no icon.
    if (figure.frenchDescription) {
        auto *info = new ZavoInfoButton(tx(figure.englishDescription, figure.frenchDescription),
                                        label);
        info->setObjectName(QStringLiteral("productFigureInfo_") + name);
        row->addWidget(info);
    }
    // The stretch takes up the spare width, which keeps the icon next to its label instead of
    // spreading the two over the column.
    row->addStretch(1);
    figures->addWidget(label, figure.row, figure.column);
    auto *value = new QLabel(content);
    value->setObjectName(QStringLiteral("productFigure_") + name);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figures->addWidget(value, figure.row, figure.column + 1);
    m_figures.insert(name, value);
    // The stored widget holds the label and its icon together, so hiding it and the value clears
    // the whole line.
    m_figureLabels.insert(name, label);
}

// Copies the product's current state into the labels of the stock part. Without a product it
// returns early and the labels keep what they last showed. A name used here that is absent from
// kStockFigures would find no label to write to, so the two must be changed together.
void ProductGeneralView::refreshFigures()
{
    const auto &product = m_notifier.object();
    if (!product)
        return;
    const bool lots = product->batchManagement;
    m_lotState->setText(tx("Lot management", "Gestion lots") + QStringLiteral(" : ")
                        + (lots ? tx("Enabled", "Activé") : tx("Disabled", "Désactivé")));
    QPalette colours = m_lotState->palette();
    // Green when lots are managed, red when they are not. The palette is a copy, so it takes
    // effect only once it is set back on the label.
    colours.setColor(QPalette::WindowText, lots ? QColor(0xFF2E7D32) : QColor(0xFFC62828));
    m_lotState->setPalette(colours);
    // A product without a default sell unit gives two empty strings, so the figures are still
    // written, with no unit to name.
    const QString base = product->defaultSellUnit ? product->defaultSellUnit->baseUnit : QString();
    const QString unit = product->defaultSellUnit ? product->defaultSellUnit->name : QString();
    const ProductSheetRules::StockDecimals decimals{product->boxDecimal,
                                                    product->unitDecimal,
                                                    product->weightDecimal,
                                                    product->volumeDecimal};
    using ProductSheetRules::priceText;
    using ProductSheetRules::stockFigureText;
    // The four stock quantities share the same base unit, decimals and unit name, so they are all
    // expressed alike and can be compared.
    m_figures[QStringLiteral("stockReal")]->setText(
        stockFigureText(product->stockReal, base, decimals, unit));
    m_figures[QStringLiteral("stockAvailable")]->setText(
        stockFigureText(product->stockAvailable, base, decimals, unit));
    m_figures[QStringLiteral("stockInOrder")]->setText(
        stockFigureText(product->stockInOrder, base, decimals, unit));
    m_figures[QStringLiteral("stockForward")]->setText(
        stockFigureText(product->stockForward, base, decimals, unit));
    // A missing count shows a dash, while a count of 0 shows 0.
    m_figures[QStringLiteral("lotOpened")]->setText(
        product->lotOpened ? QString::number(*product->lotOpened) : QStringLiteral("-"));
    // Value and label sit in separate grid cells and must be hidden together, otherwise half of
    // the line would remain when lots are not managed.
    m_figures[QStringLiteral("lotOpened")]->setVisible(lots);
    m_figureLabels[QStringLiteral("lotOpened")]->setVisible(lots);
    const auto price = product->priceDecimal;
    // A product may have no base tariff. That is passed on as an empty optional, not as 0, so that
    // priceText can tell no price from a price of zero. The three weighted prices below use the
    // same price decimals.
    m_figures[QStringLiteral("tariffBase")]->setText(
        priceText(product->tariffBase ? std::optional<double>(product->tariffBase->tariff)
                                      : std::nullopt,
                  price));
    m_figures[QStringLiteral("weightedAveragePurchasePrice")]->setText(
        priceText(product->weightedAveragePurchasePrice, price));
    m_figures[QStringLiteral("weightedAverageStockPrice")]->setText(
        priceText(product->weightedAverageStockPrice, price));
    m_figures[QStringLiteral("weightedAverageCostPrice")]->setText(
        priceText(product->weightedAverageCostPrice, price));
    // The state is kept in a member because a theme change also calls colourPriceState, at a
    // moment when no refresh is running. It has to be set before the call at the end.
    m_pricesCorrect = product->weightedAveragePricesCorrect;
    m_priceState->setText(m_pricesCorrect
                              ? QStringLiteral("✔ ") + tx("Prices correct", "Prix corrects")
                              : QStringLiteral("⚠ ") + tx("Update needed", "MAJ nécessaire"));
    // The icon explains how to get the prices corrected, so it shows only beside the warning.
    m_priceStateInfo->setVisible(!m_pricesCorrect);
    colourPriceState();
}

// Green or orange, in the shade that reads on the sheet in the current theme.
void ProductGeneralView::colourPriceState()
{
    // Works from the stored flag alone and reads no product, which lets the theme callback call it
    // at any time once the label exists. The hue is only a starting point; readableOnThemeFill is
    // given the current theme to settle the colour.
    const QColor hue = m_pricesCorrect ? QColor(0xFF2E7D32) : QColor(0xFFEF6C00);
    QPalette state = m_priceState->palette();
    state.setColor(QPalette::WindowText,
                   readableOnThemeFill(ZavoTheme::current(), hue, Qt::transparent));
    m_priceState->setPalette(state);
}

// Opens the base tariff dialog once the user has agreed to a reload. The answer comes later, so
// the checks made before asking are made again afterwards.
void ProductGeneralView::openTariffBaseModal()
{
    if (!m_notifier.object())
        return;
    QPointer<ProductGeneralView> self(this);
    // The dialog's saves reload the product: unsaved edits of the sheet would go.
    m_confirmReload().then(this, [self](bool go) {
        // While the question was open the view may have been destroyed or the product taken away.
        // The view is tested first, because the product is reached through it.
        if (!self || !go || !self->m_notifier.object())
            return;
        const Product &product = *self->m_notifier.object();
        // The dialog gets the tariff as it stands now, and the reload callback to bring the sheet
        // up to date. Without price decimals on the product it uses 2; a product with 3 keeps 3,
        // and one with 0 keeps 0, since value_or replaces only a missing value.
        auto *view = new TariffBaseView(product.id,
                                        product.priceDecimal.value_or(2),
                                        product.tariffBase,
                                        self->m_reload);
        DialogHelper::customDialog(self,
                                   new ZavoDialogModalHeader(tx("Base tariff :", "Tarif de base :")),
                                   view);
    });
}

} // namespace zavo
