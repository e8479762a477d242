/*
 * Loads one lot, shows it as an editable sheet and saves it. Loading is a chain of asynchronous
 * reads: the lot, its origin document, its label, and only then the editor, which is built once
 * and filled by refreshControllers(). The notifier holds the lot being edited and the remembered
 * one it is compared with; edits are written to its edit object and followed by checkState().
 * Widgets are found by key in m_fields, m_ids and m_selectors, so the build methods and
 * refreshControllers() must use the same keys. Saving sends the lot, then the attributes, then
 * reads the lot again.
 */
#include "pages/lot/lot_detail_page.h"

#include "components/bi_directional_bar.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/small/zavo_banners.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_text_form.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/value_list/e_type_list.h"
#include "notifier/app_context.h"
#include "notifier/lot/lot_detail_change_notifier.h"
#include "pages/lot/lot_attribute_cards.h"
#include "pages/lot/lot_page_parts.h"
#include "pages/lot/lot_quantities.h"
#include "router/router.h"
#include "services/arrival/arrival_service.h"
#include "services/manufacturing/manufacturing_service.h"
#include "services/print/print_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

// An absent id becomes empty text, which is how the hidden id fields express that nothing is
// chosen.
QString lotSheetIdText(const std::optional<qint64> &id)
{
    return id ? QString::number(*id) : QString();
}

} // namespace

LotDetailPage::LotDetailPage(AppContext &context, qint64 lotId, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_lotId(lotId)
    , m_notifier(new LotDetailChangeNotifier(this))
{
    setObjectName(QStringLiteral("lotDetailPage"));
    // The frame is built on the notifier, so the notifier is given a lot from Lot::create() first;
    // takeLot() replaces it when the read answers.
    m_notifier->updateBaseObject(Lot::create());
    m_frame = new RecordSheetFrame(context.sideBar(), *m_notifier, tx("Lot", "Lot"), this);
    m_frame->setDeleteVisible(false);
    UserRights::limitSheet(*m_frame, UserRights::kStock);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("lotDetailTitle"));
    QFont font = m_title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    m_title->setFont(font);
    m_frame->setHeader(m_title);
    connect(m_frame, &RecordSheetFrame::saveRequested, this, &LotDetailPage::save);
    connect(m_frame, &RecordSheetFrame::historyRequested, this, [this] {
        RecordSheetFrame::showHistory(this,
                                      tx("Lot history", "Historique du lot"),
                                      m_lotId,
                                      AuditScopes::lot());
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Escape on the sheet is the frame's: the leave rule.
    setFocusProxy(m_frame);
    // The reads start once the page has been shown.
    QTimer::singleShot(0, this, &LotDetailPage::open);
}

LotDetailPage::~LotDetailPage() = default;

// Points into the notifier's own object and is null when there is none. Ask again after an update
// instead of keeping the pointer.
const Lot *LotDetailPage::lot() const
{
    return m_notifier->object() ? &*m_notifier->object() : nullptr;
}

void LotDetailPage::open()
{
    // The reads run once per page, even if this is called again; a second run would add a second
    // editor tab through showLoaded().
    if (m_opened)
        return;
    m_opened = true;
    StockService::getLotById(m_lotId, true).then(this, [this](ZavoResponseDTO<Lot> answer) {
        ApiHelpers::readResponse(answer, this, false, true)
            .then(this, [this](std::optional<Lot> lot) { onLotRead(std::move(lot)); });
    });
}

void LotDetailPage::onLotRead(std::optional<Lot> lot)
{
    // Without a lot there is nothing to show, so the page leaves the router and the rest of the
    // chain does not run.
    if (!lot) {
        if (Router *router = Router::of(this))
            router->pop();
        return;
    }
    // The lot must be taken first: readOrigin() chooses the service by the origin stored in it.
    takeLot(*lot);
    readOrigin();
}

void LotDetailPage::takeLot(const Lot &lot)
{
    m_notifier->updateBaseObject(lot);
    m_title->setText(tx("Lot %1 details", "Fiche lot %1").arg(lot.lotCode));
}

// An origin document that cannot be read leaves the lot open with a warning,
// its origin marked unread; "Voir" reads it again. A made lot's origin is the
// order that made it.
void LotDetailPage::readOrigin()
{
    // The label is read after the origin whatever came of it, so a missing origin document does
    // not stop the sheet from opening.
    readOriginDocument([this] { readLabel(); });
}

// Runs the given continuation once on each path, after the answer for a made or an arrived lot and
// immediately for other origins. openOrigin() uses it with a different continuation to try again
// without rebuilding the page.
void LotDetailPage::readOriginDocument(std::function<void()> then)
{
    if (lot()->lotOrigin == u"PRODUCTION") {
        ManufacturingService::getProductionByLotId(m_lotId)
            .then(this, [this, then](ZavoResponseDTO<ManufacturingProduction> answer) {
                takeOrigin(m_production, answer);
                then();
            });
        return;
    }
    if (lot()->lotOrigin == u"ARRIVAL") {
        const auto taken = [this, then](const ZavoResponseDTO<ArrivalHeader> &answer) {
            takeOrigin(m_arrival, answer);
            then();
        };
        ArrivalService::getArrivalByLotId(m_lotId).then(this, taken);
        return;
    }
    then();
}

template<class Document>
void LotDetailPage::takeOrigin(std::optional<Document> &kept,
                               const ZavoResponseDTO<Document> &answer)
{
    // Tells a failed read from a document that does not exist: only the first sets the flag and so
    // allows another try from the view button. It must be set before warnOriginMissing(), which
    // picks its text by it, and a later successful read clears it.
    m_originUnread = !answer.response
                     && ApiHelpers::readOutcome(answer) == ApiHelpers::ReadOutcome::failed;
    if (answer.response)
        kept = answer.response;
    else
        warnOriginMissing(answer.getErrorMessage());
}

void LotDetailPage::warnOriginMissing(const QString &reason)
{
    DialogHelper::showNotification(this,
                                   m_originUnread ? tx("The origin document could not be read",
                                                       "Le document d'origine n'a pas pu être lu")
                                                  : tx("Origin document not found",
                                                       "Document d'origine introuvable"),
                                   ToastKind::warning,
                                   reason);
}

void LotDetailPage::readLabel()
{
    // The whole answer is kept, not only the file, and the editor opens in either case; the label
    // column is built from that answer.
    PrintService::printArrivalLabel(m_lotId).then(this,
                                                  [this](ZavoResponseDTO<FileResponse> answer) {
                                                      m_label = std::move(answer);
                                                      showLoaded();
                                                  });
}

void LotDetailPage::showLoaded()
{
    // refreshControllers() returns early until this flag is set, and it looks up widgets that
    // buildEditor() creates. So the flag and the tab both come before the refresh, and the editor
    // is displayed with its values already in place.
    m_loaded = true;
    m_frame->addTab({tx("Lot", "Lot"), buildEditor(), {}, {}});
    refreshControllers();
    m_frame->showEditor();
}

QWidget *LotDetailPage::buildEditor()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("lotDetailEditor"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    // The four columns have the same stretch and share the width. The attributes column is kept in
    // a member because refreshAttributes() hides it for a lot without attributes, which leaves its
    // room to the others.
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(24, 24, 24, 24);
    columns->setSpacing(16);

    auto *first = new QVBoxLayout;
    first->addWidget(buildSupplierCard());
    first->addWidget(buildLotCard());
    first->addStretch(1);
    columns->addLayout(first, 1);

    auto *second = new QVBoxLayout;
    second->addWidget(buildProductCard());
    second->addStretch(1);
    columns->addLayout(second, 1);

    m_attributesColumn = buildAttributesColumn();
    columns->addWidget(m_attributesColumn, 1);
    columns->addWidget(buildLabelColumn(), 1);
    scroll->setWidget(content);
    return scroll;
}

ZavoTextForm *LotDetailPage::readOnlyField(const QString &key, const QString &label)
{
    // The key serves twice, in the object name and in the map from which refreshControllers()
    // fills the field. A key that differs there is passed over without a message, and the field
    // stays empty.
    auto *field = lotparts::readOnlyField(label, QStringLiteral("lotField_") + key);
    m_fields.insert(key, field);
    return field;
}

QWidget *LotDetailPage::buildSupplierCard()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(readOnlyField(QStringLiteral("supplierCode"), tx("Code", "Code")));
    layout->addWidget(readOnlyField(QStringLiteral("supplierCompanyName"), tx("Name", "Nom")));
    return lotparts::titledCard(tx("Supplier infos", "Infos fournisseur"), body);
}

QWidget *LotDetailPage::buildLotCard()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(readOnlyField(QStringLiteral("unit"), tx("Unit", "Unité")));
    // Puts two read-only fields side by side on one row of the card.
    const auto pair =
        [&](const QString &a, const QString &aLabel, const QString &b, const QString &bLabel) {
            auto *row = new QHBoxLayout;
            row->addWidget(readOnlyField(a, aLabel));
            row->addWidget(readOnlyField(b, bLabel));
            layout->addLayout(row);
        };
    pair(QStringLiteral("quantity"),
         tx("Actual quantity", "Quantité réelle"),
         QStringLiteral("orderedQuantity"),
         tx("Quantity ordered", "Quantité commandée"));
    pair(QStringLiteral("inOrderQuantity"),
         tx("Quantity on order", "Quantité en commande"),
         QStringLiteral("deliveredQuantity"),
         tx("Quantity delivered", "Quantité livrée"));

    auto *originRow = new QHBoxLayout;
    // The lot is already known when the card is built, so the label can name the kind of origin;
    // refreshControllers() sets it again after each change.
    originRow->addWidget(readOnlyField(QStringLiteral("origin"), originLabel()), 1);
    m_originButton = new ZavoElevatedButton(tx("View", "Voir"));
    m_originButton->setObjectName(QStringLiteral("lotOriginView"));
    connect(m_originButton, &QAbstractButton::clicked, this, &LotDetailPage::openOrigin);
    originRow->addWidget(m_originButton, 0, Qt::AlignBottom);
    layout->addLayout(originRow);

    m_totalChip = new ZavoChip(QString(), QColor::fromRgba(lotparts::kGreyText));
    m_totalChip->setObjectName(QStringLiteral("lotStockTotal"));
    layout->addWidget(lotparts::warehouseHeader(m_totalChip));

    auto *lines = new QScrollArea;
    lines->setWidgetResizable(true);
    lines->setFrameShape(QFrame::NoFrame);
    // A lot in many warehouses scrolls inside this height instead of stretching the card. The
    // lines themselves are added by refreshWarehouses().
    lines->setMaximumHeight(200);
    m_warehouseLines = new QWidget;
    m_warehouseLines->setObjectName(QStringLiteral("lotWarehouseLines"));
    auto *linesLayout = new QVBoxLayout(m_warehouseLines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(8);
    lines->setWidget(m_warehouseLines);
    layout->addWidget(lines);
    return lotparts::titledCard(tx("Lot infos", "Infos lot"), body);
}

QString LotDetailPage::originReference() const
{
    // The unread mark comes first, so a failed read is not shown as an empty reference. Otherwise
    // the text comes from the document that matches the lot's origin, and is empty when that
    // document is absent.
    if (m_originUnread)
        return tx("Could not be read", "Lecture impossible");
    const QString origin = lot() ? lot()->lotOrigin : QString();
    if (origin == u"ARRIVAL" && m_arrival)
        return m_arrival->header;
    if (origin == u"PRODUCTION" && m_production)
        return m_production->production;
    return {};
}

QString LotDetailPage::originLabel() const
{
    const QString origin = lot() ? lot()->lotOrigin : QString();
    if (origin == u"ARRIVAL")
        return tx("Arrival", "Arrivage");
    if (origin == u"PRODUCTION")
        return QStringLiteral("Production");
    return tx("Unknown", "Inconnu");
}

// The prefix decides whether the field can be edited. With one, a choice goes to
// chooseClassification() under that name; with an empty one, the selector only displays the value.
// The key is for finding the widgets, the prefix for finding the lot's fields.
ZavoTextFormSelector *LotDetailPage::classificationSelector(const QString &key,
                                                            const QString &label,
                                                            int listType,
                                                            const QString &prefix)
{
    // This hidden line edit carries the chosen id as text between the page and the selector. It is
    // a child of the page, which therefore deletes it.
    auto *id = new QLineEdit(this);
    id->hide();
    m_ids.insert(key, id);
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.idController = id;
    options.listType = ETypeList(listType);
    if (prefix.isEmpty()) {
        options.readOnly = true;
        options.enabled = false;
    } else {
        options.showClear = true;
        // Clearing the selector arrives as an absent item and is passed on as an absent id, which
        // empties the classification in the lot.
        options.onItemSubmitted = [this, prefix](const std::optional<ValueItem> &item) {
            chooseClassification(prefix,
                                 item ? std::optional<qint64>(item->id) : std::nullopt,
                                 item ? item->code : QString(),
                                 item ? item->name : QString());
        };
    }
    auto *selector = new ZavoTextFormSelector(std::move(options));
    selector->setObjectName(QStringLiteral("lotSelector_") + key);
    m_selectors.insert(key, selector);
    return selector;
}

QWidget *LotDetailPage::buildProductCard()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(readOnlyField(QStringLiteral("productCode"), tx("Code", "Code")));
    // Both labels follow the same path and differ in title, length limit (50 and 100 characters)
    // and the flag that tells applyLabel() which one to write.
    for (const bool first : {true, false}) {
        const QString key = first ? QStringLiteral("label1") : QStringLiteral("label2");
        auto *field = new ZavoTextForm(first ? tx("Label 1", "Libellé 1")
                                             : tx("Label 2", "Libellé 2"));
        field->setObjectName(QStringLiteral("lotField_") + key);
        field->setMaxLength(first ? 50 : 100);
        field->setSubmitOnFocusChange(true);
        // The text reaches the lot when the field submits it, not with each keystroke.
        connect(field, &ZavoTextForm::submitted, this, [this, first](const QString &text) {
            applyLabel(first, text);
        });
        m_fields.insert(key, field);
        layout->addWidget(field);
    }
    layout->addWidget(classificationSelector(QStringLiteral("originId"),
                                             tx("Origin", "Origine"),
                                             int(ETypeList::productOrigin),
                                             QStringLiteral("origin")));
    layout->addWidget(classificationSelector(QStringLiteral("brandId"),
                                             tx("Brand", "Marque"),
                                             int(ETypeList::productBrand),
                                             QStringLiteral("brand")));
    layout->addWidget(classificationSelector(QStringLiteral("categoryId"),
                                             tx("Category", "Catégorie"),
                                             int(ETypeList::productCategory),
                                             QStringLiteral("category")));
    // Key and prefix are compared with case: the sub-family selector below is found as
    // "subfamilyId", while its choice is handled as "subFamily". Changing the spelling of one in a
    // single place breaks the link.
    layout->addWidget(classificationSelector(QStringLiteral("familyId"),
                                             tx("Family", "Famille"),
                                             int(ETypeList::productFamily),
                                             QStringLiteral("family")));
    layout->addWidget(classificationSelector(QStringLiteral("subfamilyId"),
                                             tx("Subfamily", "Sous-famille"),
                                             int(ETypeList::productSubFamily),
                                             QStringLiteral("subFamily")));
    // The VAT appliance and the tax profile have no prefix, so they are display only and
    // chooseClassification() has no branch for them.
    layout->addWidget(classificationSelector(QStringLiteral("vatApplianceId"),
                                             tx("VAT appliance", "Régime TVA"),
                                             int(ETypeList::vatProductAppliance),
                                             QString()));
    layout->addWidget(classificationSelector(QStringLiteral("taxProfileId"),
                                             tx("Tax profile", "Profil de taxe"),
                                             int(ETypeList::taxProductProfile),
                                             QString()));
    return lotparts::titledCard(tx("Product infos", "Infos article"), body);
}

QWidget *LotDetailPage::buildAttributesColumn()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("lotAttributesColumn"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    // Only the empty layout is made here; refreshAttributes() fills it and empties it again on
    // each refresh.
    m_attributesHost = new QVBoxLayout(content);
    m_attributesHost->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    return scroll;
}

QWidget *LotDetailPage::buildLabelColumn()
{
    // Needs the label answer, which is why the editor is built after the last read of the chain.
    QWidget *column = lotparts::labelPreview(m_label,
                                             QStringLiteral("Etiquette de lot non configurée"));
    column->setMinimumWidth(300);
    return column;
}

void LotDetailPage::applyLabel(bool first, const QString &text)
{
    Lot *edited = m_notifier->editObject();
    if (!edited)
        return;
    // An empty second label stays absent if it was absent, so submitting an untouched field is not
    // an edit. A label "Box" that is emptied becomes an empty string instead, which differs from
    // the stored text and counts as a change.
    if (first)
        edited->label1 = text;
    else
        edited->label2 = text.isEmpty() && !edited->label2 ? std::nullopt
                                                           : std::optional<QString>(text);
    m_notifier->checkState();
}

// A new category empties the family and the sub-family, a new family the
// sub-family; choosing the item already chosen keeps them.
void LotDetailPage::chooseClassification(const QString &prefix,
                                         const std::optional<qint64> &id,
                                         const QString &code,
                                         const QString &name)
{
    Lot *edited = m_notifier->editObject();
    // The classification lives in the lot's extension; for a lot without one the choice is
    // dropped.
    if (!edited || !edited->lotExtension)
        return;
    LotExtension &extension = *edited->lotExtension;
    // Id, code and name are set or emptied together, so a cleared id leaves no old code or name
    // behind.
    const std::optional<QString> codeValue = id ? std::optional<QString>(code) : std::nullopt;
    const std::optional<QString> nameValue = id ? std::optional<QString>(name) : std::nullopt;
    const auto clearSubFamily = [&] {
        extension.subFamilyId.reset();
        extension.subFamilyCode.reset();
        extension.subFamilyName.reset();
    };
    if (prefix == u"origin") {
        std::tie(extension.originId, extension.originCode, extension.originName)
            = std::tuple(id, codeValue, nameValue);
    } else if (prefix == u"brand") {
        std::tie(extension.brandId, extension.brandCode, extension.brandName)
            = std::tuple(id, codeValue, nameValue);
    } else if (prefix == u"category") {
        // Compared before the new id is written below, since afterwards the two would be equal.
        // With category 3 and family 7, choosing 3 again keeps the family; choosing 4 empties the
        // family and the sub-family.
        if (id != extension.categoryId) {
            extension.familyId.reset();
            extension.familyCode.reset();
            extension.familyName.reset();
            clearSubFamily();
        }
        std::tie(extension.categoryId, extension.categoryCode, extension.categoryName)
            = std::tuple(id, codeValue, nameValue);
    } else if (prefix == u"family") {
        if (id != extension.familyId)
            clearSubFamily();
        std::tie(extension.familyId, extension.familyCode, extension.familyName)
            = std::tuple(id, codeValue, nameValue);
    } else if (prefix == u"subFamily") {
        std::tie(extension.subFamilyId, extension.subFamilyCode, extension.subFamilyName)
            = std::tuple(id, codeValue, nameValue);
    }
    m_notifier->checkState();
    // Carries the emptied family and sub-family to their selectors, and gives the sub-family
    // selector its new parent.
    refreshControllers();
}

// Copies the lot into the widgets, and does nothing until the editor exists. It can run after any
// edit, because fields and ids that already hold the right text are left alone; the warehouse
// lines and attribute cards, however, are built anew each time.
void LotDetailPage::refreshControllers()
{
    const Lot *current = lot();
    if (!current || !m_loaded)
        return;
    const auto set = [this](const QString &key, const QString &text) {
        if (ZavoTextForm *field = m_fields.value(key); field && field->text() != text)
            field->setText(text);
    };
    set(QStringLiteral("supplierCode"), current->supplierCode.value_or(QString()));
    set(QStringLiteral("supplierCompanyName"), current->supplierCompanyName.value_or(QString()));
    set(QStringLiteral("productCode"), current->productCode);
    set(QStringLiteral("label1"), current->label1);
    set(QStringLiteral("label2"), current->label2.value_or(QString()));
    const std::optional<LotExtension> &extension = current->lotExtension;
    const auto setId = [this](const QString &key, const QString &text) {
        QLineEdit *id = m_ids.value(key);
        // The selector is told about an id only when it differs, so a refresh after one choice
        // does not disturb the other selectors. Ids and selectors are stored under the same key,
        // which makes the lookup below find its partner.
        if (!id || id->text() == text)
            return;
        id->setText(text);
        m_selectors.value(key)->idControllerChanged();
    };
    setId(QStringLiteral("originId"), extension ? lotSheetIdText(extension->originId) : QString());
    setId(QStringLiteral("brandId"), extension ? lotSheetIdText(extension->brandId) : QString());
    setId(QStringLiteral("categoryId"),
          extension ? lotSheetIdText(extension->categoryId) : QString());
    setId(QStringLiteral("familyId"), extension ? lotSheetIdText(extension->familyId) : QString());
    setId(QStringLiteral("subfamilyId"),
          extension ? lotSheetIdText(extension->subFamilyId) : QString());
    setId(QStringLiteral("vatApplianceId"), QString::number(current->vatApplianceId));
    setId(QStringLiteral("taxProfileId"), lotSheetIdText(current->taxProfileId));
    // The sub-family list is that of the family. Families are not filed under
    // a category in the value lists (a family holds fresh and frozen goods
    // alike), so the family list stays whole.
    m_selectors.value(QStringLiteral("subfamilyId"))
        ->setParentId(extension ? extension->familyId : std::nullopt);

    set(QStringLiteral("unit"),
        extension ? extension->defaultBuyUnitName.value_or(QString()) : QString());
    // The four quantities are worked out together once and then written to their fields as text.
    const auto figures = lotquantities::cardFigures(*current);
    set(QStringLiteral("quantity"), lotquantities::cardText(figures.actual));
    set(QStringLiteral("orderedQuantity"), lotquantities::cardText(figures.ordered));
    set(QStringLiteral("inOrderQuantity"), lotquantities::cardText(figures.onOrder));
    set(QStringLiteral("deliveredQuantity"), lotquantities::cardText(figures.delivered));
    // Read without a null check: the field exists because m_loaded is set only when the editor is
    // being built.
    m_fields.value(QStringLiteral("origin"))->setLabel(originLabel());
    set(QStringLiteral("origin"), originReference());
    refreshWarehouses();
    refreshAttributes();
}

void LotDetailPage::refreshWarehouses()
{
    const Lot &current = *lot();
    // The total is worked out once, for the chip and for each warehouse line, which gets it along
    // with its own stock.
    const double total = lotquantities::total(current);
    m_totalChip->setLabel(QStringLiteral("Total: ") + lotquantities::withUnit(current, total));
    auto *layout = static_cast<QVBoxLayout *>(m_warehouseLines->layout());
    // takeAt() hands the item over to the caller. The item does not own its widget, so both are
    // deleted; without the first delete the old line would stay visible under the new ones.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Stock &stock : current.stocks.value_or(QList<Stock>()))
        layout->addWidget(lotparts::warehouseLine(current, stock, total, false));
}

void LotDetailPage::refreshAttributes()
{
    // A copy of the list, which the new cards then keep as their own; edits come back through the
    // callback below and not through this list.
    const QList<LotAttribute> attributes = lot()->lotAttributes.value_or(QList<LotAttribute>());
    m_attributesColumn->setVisible(!attributes.isEmpty());
    while (QLayoutItem *item = m_attributesHost->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old cards are already gone at this point, so a lot that has lost its attributes does not
    // keep showing them.
    if (attributes.isEmpty())
        return;
    // The warning needs a sales entry in the history; a lot without history, or with an empty list
    // of sales, gets the cards alone.
    if (lot()->lotHistory && !lot()->lotHistory->salesEntries.isEmpty())
        m_attributesHost->addWidget(new ZavoWarningBox(
            QStringLiteral("Ce lot a déjà été vendu. Modifier ses attributs peut "
                           "créer des incohérences avec les ventes existantes.")));
    m_attributesHost->addWidget(
        new LotAttributeCards(attributes, true, [this](int index, const LotAttribute &attribute) {
            // The index counts in the list the cards were built from, which has the order of the
            // lot's own list. The bounds are checked because the edited lot may hold another list
            // by now.
            Lot *edited = m_notifier->editObject();
            if (!edited || !edited->lotAttributes || index >= edited->lotAttributes->size())
                return;
            (*edited->lotAttributes)[index] = attribute;
            // No refreshControllers() here: it would delete the cards while one of them is still
            // calling this function.
            m_notifier->checkState();
        }));
}

void LotDetailPage::openOrigin()
{
    Router *router = Router::of(this);
    if (!router || !lot())
        return;
    // The click first repeats the failed read and updates the reference. It calls itself again
    // only once the flag is cleared, so a read that keeps failing ends with the warning and does
    // not loop.
    if (m_originUnread) {
        readOriginDocument([this] {
            m_fields.value(QStringLiteral("origin"))->setText(originReference());
            if (!m_originUnread)
                openOrigin();
        });
        return;
    }
    // A document is opened only if it matches the lot's origin and was found; in other cases the
    // click does nothing.
    if (lot()->lotOrigin == u"ARRIVAL" && m_arrival)
        router->push(QStringLiteral("/arrival/detail"), lotparts::arrivalExtra(*m_arrival));
    else if (lot()->lotOrigin == u"PRODUCTION" && m_production)
        router->push(QStringLiteral("/manufacturing/detail"), *m_production);
}

// Saving: the lot update when the lot itself changed, then the attribute
// update when the lot has attributes, then a fresh read and "Success". A
// refused request, or one the server answers without making the change, ends
// the save there with the edits left on the page, still to be saved: the
// fresh read would put the stored lot over them. A lot stored whose
// attributes are not is told so, and the next save sends the attributes only.
void LotDetailPage::save()
{
    // Nothing is sent without a change, and a second request during a running save is ignored.
    if (!m_notifier->isModified() || m_frame->isBusy())
        return;
    // The busy state and the loading dialog last across all the requests of a save. Each way out
    // must release both, through endRefusedSave() or at the end of rereadAfterSave().
    m_frame->setBusy(true);
    DialogHelper::showLoadingDialog(this);
    if (!m_notifier->lotChanged()) {
        // Only the attributes were edited, so the lot request is skipped; false records that this
        // save has not stored the lot.
        updateAttributes(false);
        return;
    }
    StockService::updateLot(LotUpdate::fromLot(*lot()))
        .then(this,
              [this](ZavoResponseDTO<Lot> answer) { afterLotUpdate(changeMade(answer, this)); });
}

void LotDetailPage::afterLotUpdate(bool made)
{
    if (!made) {
        endRefusedSave();
        return;
    }
    // The lot's own fields are now stored but its attributes are not, so the remembered lot takes
    // the new fields and keeps the old attributes. If the label and one attribute were edited and
    // the attribute update is refused, the label no longer counts as a change while the attribute
    // still does.
    Lot stored = *lot();
    stored.lotAttributes = m_notifier->memory()->lotAttributes;
    m_notifier->updateMemory(stored);
    updateAttributes(true);
}

// Leaves the notifier untouched, so the edits remain on the page and the sheet can be saved again.
void LotDetailPage::endRefusedSave()
{
    DialogHelper::hideLoadingDialog();
    m_frame->setBusy(false);
}

// Sends the complete list of attributes, not only the edited ones. The flag tells whether the lot
// update went through just before, which decides whether a refusal here means a half-finished
// save.
void LotDetailPage::updateAttributes(bool lotStored)
{
    const QList<LotAttribute> attributes = lot()->lotAttributes.value_or(QList<LotAttribute>());
    if (attributes.isEmpty()) {
        rereadAfterSave();
        return;
    }
    StockService::updateLotAttributes(m_lotId, attributes)
        .then(this, [this, lotStored](ZavoResponseDTO<QList<LotAttribute>> answer) {
            // Reduces the answered attributes to those of this lot, and the check that the change
            // was made is done on that result.
            const auto ofThisLot = [this](const QList<LotAttribute> &answered) {
                return lotparts::attributesOfLot(answered, m_lotId);
            };
            if (changeMadeOnRecord(answer, this, ofThisLot)) {
                rereadAfterSave();
                return;
            }
            // If the lot was not sent in this save, nothing has been stored and the message about
            // a saved lot would be untrue.
            if (lotStored)
                DialogHelper::showNotification(
                    this,
                    tx("The lot is saved, its attributes are not: they stay "
                       "to be saved.",
                       "Le lot est enregistré, ses attributs ne le sont pas : "
                       "ils restent à enregistrer."),
                    ToastKind::warning);
            endRefusedSave();
        });
}

void LotDetailPage::rereadAfterSave()
{
    StockService::getLotById(m_lotId, true).then(this, [this](ZavoResponseDTO<Lot> answer) {
        ApiHelpers::readResponse(answer, this, false, true)
            .then(this, [this](std::optional<Lot> fresh) {
                // The dialog and the busy state are released before the result is examined, so
                // both outcomes leave a usable page.
                DialogHelper::hideLoadingDialog();
                m_frame->setBusy(false);
                if (!fresh) {
                    // Stored as sent: nothing is left to save again.
                    m_notifier->updateMemory(*lot());
                    DialogHelper::showNotification(
                        this,
                        tx("The lot is saved but could not be read again.",
                           "Le lot est enregistré mais n'a pas pu être relu."),
                        ToastKind::warning);
                    return;
                }
                // The fresh lot replaces the edited one in the notifier first, then the widgets
                // are filled from it, so values the server has adjusted appear on the page. The
                // origin document and the label are not read again.
                takeLot(*fresh);
                refreshControllers();
                DialogHelper::showNotification(this, tx("Success", "Succès"), ToastKind::success);
            });
    });
}

} // namespace zavo

#include "moc_lot_detail_page.cpp"
