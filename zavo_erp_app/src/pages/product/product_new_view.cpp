/*
 * Creates a product from a form, after reading the active modules and the way codes are numbered.
 * start() chains the two reads and ends in applyCodeInputType() or showUnread(); a stacked layout
 * shows the loader, the form or the failure panel to match. Value-list fields are registered under
 * string keys that the handlers, the validation and buildBody() share. onAddPressed() validates,
 * builds the body and, when a module is chosen, asks for its values in a second dialog. send() and
 * tellCreated() then bring the form back on a refusal, or announce the product and close the
 * dialog with it.
 */
#include "pages/product/product_new_view.h"

#include "components/small/read_failure_panel.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_attribute_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "pages/product/product_detail_view/module_attribute_view/alcohol_module_attribute_view.h"
#include "pages/product/product_detail_view/module_attribute_view/fish_module_attribute_view.h"
#include "pages/product/product_detail_view/module_attribute_view/meat_module_attribute_view.h"
#include "pages/product/product_new_view/product_module_view.h"
#include "services/configuration/configuration_service.h"
#include "services/product/product_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Shown in the code field in place of a code. buildBody() compares the field with this exact text
// and then sends no code, so both places must use the same constant.
const QString kNewProductAuto = QString::fromLatin1(autoCodeText);

// The value-list fields in the order of the form, which is also the order
// in which the first invalid one is looked for.
const char *const kNewProductListKeys[] = {"categoryId",
                                           "familyId",
                                           "subFamilyId",
                                           "originId",
                                           "brandId",
                                           "defaultSellUnitId",
                                           "defaultOrderUnitId",
                                           "defaultBuyUnitId",
                                           "vatApplianceId",
                                           "taxProfileId",
                                           "accountingChargeId"};

// The click handler keeps its own copy of the text, and `parent` is the connection's context as
// well as the host of the message, so the handler ends with it.
QWidget *newProductInfoIcon(QWidget *parent, const QString &text)
{
    auto *info = new QToolButton(parent);
    info->setText(QStringLiteral("ⓘ"));
    info->setAutoRaise(true);
    info->setToolTip(QStringLiteral("Cliquez pour plus d'infos"));
    QObject::connect(info, &QToolButton::clicked, parent, [parent, text] {
        DialogHelper::information(parent, text, QStringLiteral("Info"));
    });
    return info;
}

} // namespace

ProductNewView::ProductNewView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProductNewView"));
    m_stack = new QStackedLayout(this);
    // The order of these three calls fixes the indexes setLoading() relies on: 0 is the loader, 1
    // the form. The failure panel is shown by its pointer.
    m_stack->addWidget(new ZavoLoader);
    m_stack->addWidget(buildForm());
    m_stack->addWidget(buildUnread());
    m_stack->setCurrentIndex(0);
    // Started from the event loop, once the constructor has returned, so the creator can place the
    // view and connect to its signals first.
    QTimer::singleShot(0, this, &ProductNewView::start);
}

// Builds one value-list field and registers it under `key`: the hidden id line edit in m_ids, the
// visible selector in m_selectors. Lookups by key dereference the result without a test, so a
// field must be added before anything asks for it, and its key must stand in kNewProductListKeys
// to be validated.
ZavoTextFormSelector *ProductNewView::addSelector(const QString &key,
                                                  ETypeList list,
                                                  const QString &label,
                                                  bool required,
                                                  bool pickerEdits)
{
    auto *id = new QLineEdit(this);
    id->hide();
    m_ids.insert(key, id);
    m_required.insert(key, required);
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.listType = list;
    options.idController = id;
    options.canAdd = pickerEdits;
    options.canEdit = pickerEdits;
    // Required and empty, or a typed code that names no item: marked, not explained.
    options.validator = [id, required](const std::optional<QString> &text) -> std::optional<QString> {
        // The hidden id decides, not the visible text. For an optional field, "ABC" typed with no
        // id behind it is an error, while an empty field passes; for a required one both are
        // errors.
        const bool chosen = !id->text().trimmed().isEmpty();
        if (chosen)
            return std::nullopt;
        if (required || !text.value_or(QString()).trimmed().isEmpty())
            return QString();
        return std::nullopt;
    };
    auto *selector = new ZavoTextFormSelector(options, this);
    selector->setObjectName(QStringLiteral("productNew_") + key);
    // Ids are also written by code: a new category clears the family, and the ALCOHOL module fills
    // the units. This link tells the selector of such changes.
    connect(id, &QLineEdit::textChanged, selector, [selector] { selector->idControllerChanged(); });
    m_selectors.insert(key, selector);
    return selector;
}

QWidget *ProductNewView::buildForm()
{
    const Scale scale = Scale::of(this);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setSpacing(int(scale.sh(10)));

    m_code = new ZavoTextForm(QStringLiteral("Code"), form);
    m_code->setObjectName(QStringLiteral("productNewCode"));
    m_code->setMaxLength(15);
    m_code->setFormatters(codeFieldFormatters());
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_code->setShowErrorText(false);
    // Leaving the field counts as submitting it, so the handler below also runs when the user
    // clicks or tabs away.
    m_code->setSubmitOnFocusChange(true);
    connect(m_code, &ZavoTextForm::submitted, this, [this](const QString &text) {
        // In hybrid numbering an emptied code goes back to the automatic text, which the validator
        // accepts. In manual numbering it stays empty and is marked as missing.
        if (m_codeInputType == CodeInputTypeEnum::hybrid && text.trimmed().isEmpty())
            m_code->setText(kNewProductAuto);
    });
    m_label1 = new ZavoTextForm(tx("Designation", "Désignation"), form);
    m_label1->setObjectName(QStringLiteral("productNewLabel1"));
    m_label1->setMaxLength(50);
    m_label1->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_label1->setShowErrorText(false);
    // Optional: it has no validator and firstInvalidField() does not ask it.
    m_label2 = new ZavoTextForm(tx("Long designation", "Désignation longue"), form);
    m_label2->setObjectName(QStringLiteral("productNewLabel2"));
    m_label2->setMaxLength(100);
    auto *header = new QHBoxLayout;
    header->addWidget(m_code, 1);
    header->addWidget(m_label1, 3);
    column->addLayout(header);
    column->addWidget(m_label2);

    // General information.
    auto *general = new QWidget;
    auto *generalColumn = new QVBoxLayout(general);
    ZavoTextFormSelector *category = addSelector(QStringLiteral("categoryId"),
                                                 ETypeList::productCategory,
                                                 tx("Category", "Catégorie"),
                                                 true,
                                                 true);
    ZavoTextFormSelector *family = addSelector(QStringLiteral("familyId"),
                                               ETypeList::productFamily,
                                               tx("Family", "Famille"),
                                               false,
                                               true);
    ZavoTextFormSelector *subFamily = addSelector(QStringLiteral("subFamilyId"),
                                                  ETypeList::productSubFamily,
                                                  tx("Subfamily", "Sous-famille"),
                                                  false,
                                                  true);
    generalColumn->addWidget(category);
    generalColumn->addWidget(family);
    generalColumn->addWidget(subFamily);
    generalColumn->addWidget(addSelector(QStringLiteral("originId"),
                                         ETypeList::productOrigin,
                                         tx("Origin", "Origine"),
                                         false,
                                         true));
    generalColumn->addWidget(addSelector(QStringLiteral("brandId"),
                                         ETypeList::productBrand,
                                         tx("Brand", "Marque"),
                                         false,
                                         true));
    generalColumn->addStretch(1);
    // Neither parent has an id yet; the two handlers below enable each field once its parent has
    // one.
    family->setEnabledField(false);
    subFamily->setEnabledField(false);
    // A family belongs to a category, a sub-family to a family.
    connect(m_ids.value(QStringLiteral("categoryId")), &QLineEdit::textChanged, this, [this] {
        const auto id = idValue(QStringLiteral("categoryId"));
        auto *familySelector = m_selectors.value(QStringLiteral("familyId"));
        // Clearing the family fires the next handler, which does the same to the sub-family. With
        // category 3, family 12 and sub-family 40, a change to category 5 empties 12, which
        // empties 40 and disables the sub-family; the family is then enabled again under parent 5.
        // If the category is emptied, the family ends up disabled too.
        if (m_ids.value(QStringLiteral("familyId"))->text().size())
            m_ids.value(QStringLiteral("familyId"))->clear();
        familySelector->setParentId(id);
        familySelector->setEnabledField(id.has_value());
    });
    connect(m_ids.value(QStringLiteral("familyId")), &QLineEdit::textChanged, this, [this] {
        const auto id = idValue(QStringLiteral("familyId"));
        auto *subSelector = m_selectors.value(QStringLiteral("subFamilyId"));
        // The old sub-family is dropped before the parent changes, so that it is not held under a
        // family it does not belong to.
        if (m_ids.value(QStringLiteral("subFamilyId"))->text().size())
            m_ids.value(QStringLiteral("subFamilyId"))->clear();
        subSelector->setParentId(id);
        subSelector->setEnabledField(id.has_value());
    });

    // Technical information.
    auto *technical = new QWidget;
    auto *technicalColumn = new QVBoxLayout(technical);
    // The callback stores only the user's wish; refreshSwitches() decides what is shown. Turned
    // off while a module is chosen, the switch goes back on, but the wish is kept and applies once
    // the module is given up.
    m_batch = new ZavoSwitch(QStringLiteral("Gestion lot"), false, [this](bool on) {
        m_batchManagement = on;
        refreshSwitches();
    });
    m_batch->setObjectName(QStringLiteral("productNewBatch"));
    auto *batchRow = new QHBoxLayout;
    batchRow->addWidget(m_batch);
    batchRow->addWidget(newProductInfoIcon(this,
                                 QStringLiteral("Determine si l'article est géré par lot ou non. "
                                                "N'est pas changeable après création.")));
    batchRow->addStretch(1);
    technicalColumn->addLayout(batchRow);
    technicalColumn->addWidget(addSelector(QStringLiteral("defaultSellUnitId"),
                                           ETypeList::unit,
                                           tx("Sell unit", "Unité de vente"),
                                           true,
                                           false));
    technicalColumn->addWidget(addSelector(QStringLiteral("defaultOrderUnitId"),
                                           ETypeList::unit,
                                           QStringLiteral("Unité de commande"),
                                           true,
                                           false));
    technicalColumn->addWidget(addSelector(QStringLiteral("defaultBuyUnitId"),
                                           ETypeList::unit,
                                           tx("Buy unit", "Unité d'achat"),
                                           true,
                                           false));
    // The switch is the inverse of the stored value: consumable on means m_sellable false, which
    // is what the body sends.
    m_consumable = new ZavoSwitch(QStringLiteral("Consommable"), false, [this](bool on) {
        m_sellable = !on;
        refreshSwitches();
    });
    m_consumable->setObjectName(QStringLiteral("productNewConsumable"));
    auto *consumableRow = new QHBoxLayout;
    consumableRow->addWidget(m_consumable);
    consumableRow->addWidget(
        newProductInfoIcon(this,
                 QStringLiteral("Un consommable n'est pas vendable, il ne sert uniquement au "
                                "productions, sinon l'article sera considéré comme un produit "
                                "standard (composant en production).")));
    consumableRow->addStretch(1);
    technicalColumn->addLayout(consumableRow);
    technicalColumn->addStretch(1);

    auto *generalCard = new ZavoShadowContainer;
    generalCard->setTitle(tx("General information", "Informations générales"));
    generalCard->setContent(general);
    auto *technicalCard = new ZavoShadowContainer;
    technicalCard->setTitle(QStringLiteral("Informations Techniques"));
    technicalCard->setContent(technical);
    auto *middle = new QHBoxLayout;
    middle->addWidget(generalCard, 1);
    middle->addWidget(technicalCard, 1);
    column->addLayout(middle);

    // Accounting information and modules.
    auto *accounting = new QWidget;
    auto *accountingColumn = new QVBoxLayout(accounting);
    accountingColumn->addWidget(addSelector(QStringLiteral("vatApplianceId"),
                                            ETypeList::vatProductAppliance,
                                            QStringLiteral("Regime TVA"),
                                            true,
                                            false));
    accountingColumn->addWidget(addSelector(QStringLiteral("taxProfileId"),
                                            ETypeList::taxProductProfile,
                                            QStringLiteral("Profile de taxe"),
                                            false,
                                            false));
    accountingColumn->addWidget(addSelector(QStringLiteral("accountingChargeId"),
                                            ETypeList::accountingCharge,
                                            QStringLiteral("Imputation spécifique"),
                                            false,
                                            true));
    auto *accountingCard = new ZavoShadowContainer;
    accountingCard->setTitle(QStringLiteral("Informations Comptables"));
    accountingCard->setContent(accounting);
    // Left empty here, since the modules are not known until start() has read them. The layout
    // belongs to the widget and is found again through layout() in applyCodeInputType().
    m_moduleList = new QWidget;
    new QVBoxLayout(m_moduleList);
    auto *moduleCard = new ZavoShadowContainer;
    moduleCard->setTitle(QStringLiteral("Modules Articles"));
    moduleCard->setContent(m_moduleList);
    // Hidden until the list has been read, and left so when it holds no module.
    moduleCard->hide();
    m_moduleCard = moduleCard;
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(accountingCard, 2);
    bottom->addWidget(moduleCard, 1);
    column->addLayout(bottom);

    m_add = new ZavoElevatedButton(QStringLiteral("Ajouter"), form);
    m_add->setObjectName(QStringLiteral("productNewAdd"));
    connect(m_add, &QAbstractButton::clicked, this, &ProductNewView::onAddPressed);
    column->addWidget(m_add, 0, Qt::AlignRight);

    // Enter moves along the required fields, Escape back.
    auto chain = [this](ZavoTextForm *field, QWidget *next, QWidget *previous) {
        // `next` and `previous` are fixed when the chain is built. Without a previous widget,
        // Escape dismisses the dialog; the code field is the one chained that way.
        connect(field, &ZavoTextForm::enterPressed, this, [next] {
            if (next)
                next->setFocus();
        });
        connect(field, &ZavoTextForm::escapePressed, this, [this, previous] {
            if (previous)
                previous->setFocus();
            else
                DialogHelper::dismiss(this);
        });
    };
    // Looks the selector up without a test, so the chains must come after the addSelector() calls
    // above.
    auto code = [this](const char *key) -> QWidget * {
        return m_selectors.value(QString::fromLatin1(key))->codeField();
    };
    // Enter thus leads from the code through designation, category, the sell, order and buy units,
    // the VAT scheme and the tax profile to the add button. The long designation is left out of
    // that path, but has its own way on and back.
    chain(m_code, m_label1, nullptr);
    chain(m_label1, code("categoryId"), m_code);
    chain(m_label2, code("categoryId"), m_label1);
    chain(m_selectors.value(QStringLiteral("categoryId"))->codeField(),
          code("defaultSellUnitId"),
          m_label1);
    // These optional fields are not stops on the path. Enter in any of them rejoins it at the sell
    // unit, and Escape goes back to the category.
    for (const char *key : {"familyId", "subFamilyId", "originId", "brandId"})
        chain(m_selectors.value(QString::fromLatin1(key))->codeField(),
              code("defaultSellUnitId"),
              code("categoryId"));
    chain(m_selectors.value(QStringLiteral("defaultSellUnitId"))->codeField(),
          code("defaultOrderUnitId"),
          code("categoryId"));
    chain(m_selectors.value(QStringLiteral("defaultOrderUnitId"))->codeField(),
          code("defaultBuyUnitId"),
          code("defaultSellUnitId"));
    chain(m_selectors.value(QStringLiteral("defaultBuyUnitId"))->codeField(),
          code("vatApplianceId"),
          code("defaultOrderUnitId"));
    chain(m_selectors.value(QStringLiteral("vatApplianceId"))->codeField(),
          code("taxProfileId"),
          code("defaultBuyUnitId"));
    chain(m_selectors.value(QStringLiteral("taxProfileId"))->codeField(), m_add, code("vatApplianceId"));
    chain(m_selectors.value(QStringLiteral("accountingChargeId"))->codeField(),
          m_add,
          code("taxProfileId"));
    Scale::keep(this, [this] { setMinimumWidth(int(Scale::of(this).sw(1000))); });
    return form;
}

// Retrying runs start() from its first read, whichever of the two reads had failed.
QWidget *ProductNewView::buildUnread()
{
    auto *unread = new ReadFailurePanel(
        {"The product modules or the numbering of products could not be read: no product can "
         "be created.",
         "Les modules articles ou la numérotation des articles n'ont pas pu être lus : aucun "
         "article ne peut être créé."});
    unread->setObjectName(QStringLiteral("productNewUnread"));
    unread->retryButton()->setObjectName(QStringLiteral("productNewRetry"));
    connect(unread, &ReadFailurePanel::retryClicked, this, &ProductNewView::start);
    m_unread = unread;
    m_retry = unread->retryButton();
    return m_unread;
}

// Picks the panel by pointer instead of calling setLoading(false), which would show the form.
// Without the modules and the numbering the form must stay out of reach. The focus on the retry
// button lets the keyboard answer at once.
void ProductNewView::showUnread()
{
    m_loading = false;
    m_stack->setCurrentWidget(m_unread);
    m_retry->setFocus();
}

void ProductNewView::start()
{
    // On a retry this also replaces the failure panel with the loader until both reads are done.
    setLoading(true);
    QPointer<ProductNewView> self(this);
    ConfigurationService::getActivatedProductModuleList().then(
        this, [self](const ZavoResponseDTO<ZavoList<ProductAttributeModel>> &envelope) {
            if (!self)
                return;
            const auto modules = ApiHelpers::readResponse(envelope, self, false, true).result();
            // No list and a failed read are told apart: the failure stops here, while any other
            // answer without a list counts as "no modules" and the form opens without the module
            // card.
            if (!modules && ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                self->showUnread();
                return;
            }
            self->m_productModules = modules.value_or(ZavoList<ProductAttributeModel>());
            // Asked for only after the modules are stored, because applyCodeInputType(), at the
            // end of this read, builds the switches from them.
            ConfigurationService::getConfigurationByKey(QStringLiteral("product.code_input_type"))
                .then(self, [self](const ZavoResponseDTO<Configuration> &setting) {
                    if (!self)
                        return;
                    // Either read can end in the failure panel, so the form appears only when
                    // neither has failed.
                    const auto row = ApiHelpers::readResponse(setting, self, false, true).result();
                    // A setting the folder does not have is the manual code.
                    if (!row && ApiHelpers::readOutcome(setting) == ApiHelpers::ReadOutcome::failed)
                        self->showUnread();
                    else
                        self->applyCodeInputType(row ? row->value : std::nullopt);
                });
        });
}

// Ends the loading and opens the form. It appends the module switches without emptying the list
// first, so it may run only once per view: start() is called again only by the retry button, which
// is out of sight once the form shows.
void ProductNewView::applyCodeInputType(const std::optional<QString> &value)
{
    m_codeInputType = codeInputTypeFromConfiguration(value);
    // Automatic and hybrid numbering both begin with the automatic text. Only the automatic kind
    // locks the field; in hybrid the user may type a code over it.
    if (m_codeInputType != CodeInputTypeEnum::manual)
        m_code->setText(kNewProductAuto);
    m_code->setReadOnly(m_codeInputType == CodeInputTypeEnum::autoCode);
    // The module switches, in the list's order.
    for (int index = 0; index < m_productModules.dataList.size(); ++index) {
        const ProductAttributeModel &module = m_productModules.dataList[index];
        const QString label = module.name.trimmed().isEmpty()
                                  ? ProductAttributeHelper::moduleLabel(module.code)
                                  : module.name;
        // The index is the module's position in m_productModules.dataList and, since the switches
        // are appended in that order, in m_moduleSwitches as well. selectModule() and
        // refreshSwitches() depend on the two lists staying aligned.
        auto *moduleSwitch = new ZavoSwitch(label, false, [this, index](bool on) {
            selectModule(on ? std::optional<int>(index) : std::nullopt);
        });
        moduleSwitch->setObjectName(QStringLiteral("productNewModule_") + module.code);
        m_moduleSwitches.append(moduleSwitch);
        m_moduleList->layout()->addWidget(moduleSwitch);
    }
    m_moduleCard->setVisible(!m_productModules.dataList.isEmpty());
    // The form has to be the visible page before its code field is given the focus.
    setLoading(false);
    m_code->setFocus();
    // The result is not used: the call is made for its marks, so the missing required fields show
    // as soon as the form opens. ready() follows, when the marks are in place.
    QTimer::singleShot(0, this, [this] {
        firstInvalidField();
        emit ready();
    });
}

// False means the form, not merely the end of a wait, so call it only when the form may be used.
// The flag also makes onAddPressed() ignore a press.
void ProductNewView::setLoading(bool loading)
{
    m_loading = loading;
    m_stack->setCurrentIndex(loading ? 0 : 1);
}

// Gives nothing for an empty or non-numeric id. `key` must have been registered by addSelector(),
// as the line edit is used without a test.
std::optional<qint64> ProductNewView::idValue(const QString &key) const
{
    bool ok = false;
    const qint64 id = m_ids.value(key)->text().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Sets each switch from the state, whatever the user has just clicked. This is what keeps the
// module switches exclusive.
void ProductNewView::refreshSwitches()
{
    // A module implies batch management; buildBody() applies the same rule, so what is shown is
    // what is sent.
    m_batch->setValue(m_batchManagement || m_selectedModule.has_value());
    m_consumable->setValue(!m_sellable);
    // An empty optional equals no index, so without a module they all go off. With module 1 chosen
    // out of three, the result is off, on, off.
    for (int index = 0; index < m_moduleSwitches.size(); ++index)
        m_moduleSwitches[index]->setValue(m_selectedModule == index);
}

// The choice is stored and shown before the module's own effects are applied, because for ALCOHOL
// they wait on a read that may withdraw the choice again.
void ProductNewView::selectModule(std::optional<int> index)
{
    m_selectedModule = index;
    refreshSwitches();
    handleProductDefinitionModule(
        index ? std::optional<QString>(m_productModules.dataList[*index].code) : std::nullopt);
}

// Locking does not remove the ids: buildBody() still reads them, while firstInvalidField() passes
// over the disabled selectors.
void ProductNewView::setUnitsEnabled(bool enabled)
{
    m_unitsEnabled = enabled;
    for (const char *key : {"defaultSellUnitId", "defaultOrderUnitId", "defaultBuyUnitId"})
        m_selectors.value(QString::fromLatin1(key))->setEnabledField(enabled);
}

void ProductNewView::handleProductDefinitionModule(const std::optional<QString> &code)
{
    // An empty optional differs from the text as well, so giving a module up and choosing any
    // other module both end here. The units become editable and keep the ids they have.
    if (code != QStringLiteral("ALCOHOL")) {
        setUnitsEnabled(true);
        return;
    }
    // Spirits are counted in pieces: the three units are set and locked.
    QPointer<ProductNewView> self(this);
    // Only the item's code is known here, so the id to put in the three fields has to be read
    // first.
    ValueListService::getValueItemByCode(QStringLiteral("UNIT"))
        .then(this, [self](const ZavoResponseDTO<ValueItem> &envelope) {
            if (!self)
                return;
            const auto item = ApiHelpers::readResponse(envelope, self, false, true).result();
            // Without the item the units cannot be filled in, so the module is switched off again
            // instead of being left chosen without them.
            if (!item) {
                self->m_selectedModule.reset();
                self->refreshSwitches();
                return;
            }
            self->setUnitsEnabled(false);
            for (const char *key : {"defaultSellUnitId", "defaultOrderUnitId", "defaultBuyUnitId"})
                self->m_ids.value(QString::fromLatin1(key))->setText(QString::number(item->id));
            // Called for its side effect: the units, now disabled, lose any error mark they
            // carried from when they were empty.
            self->firstInvalidField();
        });
}

// Goes through the whole form without stopping, so one call marks every wrong field it checks; the
// first of them in form order is returned, or null when there is none. Some callers want only the
// marks and drop the result.
QWidget *ProductNewView::firstInvalidField()
{
    QWidget *first = nullptr;
    auto note = [&first](ZavoTextForm *field) {
        // `!first` stands last, so validate() also runs on the fields after the first wrong one.
        // Moved to the front, it would leave those unmarked.
        if (field->isEnabled() && field->validate().has_value() && !first)
            first = field->lineEdit();
    };
    // A read-only code holds the automatic text, which the user could not correct anyway.
    if (!m_code->isReadOnly())
        note(m_code);
    note(m_label1);
    for (const char *key : kNewProductListKeys) {
        ZavoTextFormSelector *selector = m_selectors.value(QString::fromLatin1(key));
        if (!selector->isFieldEnabled()) {
            // A field may have been marked while it was enabled. The user cannot act on it now, so
            // the old mark is removed and the field does not hold up the creation.
            selector->codeField()->clearError();
            continue;
        }
        note(selector->codeField());
    }
    return first;
}

// Expects a form that firstInvalidField() has passed. The zeros given to the required ids are only
// the fallback for an id that cannot be read; optional ids are left unset in that case.
ProductCreate ProductNewView::buildBody() const
{
    ProductCreate body = ProductCreate::create();
    const QString code = m_code->text();
    // The automatic text becomes "no code"; anything else, say "ART01", is sent as it stands.
    body.code = code == kNewProductAuto ? std::nullopt : std::optional<QString>(code);
    body.label1 = m_label1->text();
    body.label2 = m_label2->text();
    body.categoryId = idValue(QStringLiteral("categoryId")).value_or(0);
    body.defaultSellUnitId = idValue(QStringLiteral("defaultSellUnitId")).value_or(0);
    body.defaultOrderUnitId = idValue(QStringLiteral("defaultOrderUnitId")).value_or(0);
    body.defaultBuyUnitId = idValue(QStringLiteral("defaultBuyUnitId")).value_or(0);
    body.vatApplianceId = idValue(QStringLiteral("vatApplianceId")).value_or(0);
    body.familyId = idValue(QStringLiteral("familyId"));
    body.subFamilyId = idValue(QStringLiteral("subFamilyId"));
    body.originId = idValue(QStringLiteral("originId"));
    body.brandId = idValue(QStringLiteral("brandId"));
    body.taxProfileId = idValue(QStringLiteral("taxProfileId"));
    body.accountingChargeId = idValue(QStringLiteral("accountingChargeId"));
    // The chosen module wins over a wish left at off, as in refreshSwitches().
    body.batchManagement = m_batchManagement || m_selectedModule.has_value();
    body.sellable = m_sellable;
    // The form has no field for these two, so each product created here is sent with both set.
    body.crmAvailability = true;
    body.b2bAvailability = true;
    return body;
}

void ProductNewView::onAddPressed()
{
    if (m_loading)
        return;
    // One call marks all the wrong fields and gives the first, which receives the focus. Nothing
    // has been sent or hidden yet.
    if (QWidget *invalid = firstInvalidField()) {
        invalid->setFocus();
        return;
    }
    // The loader covers the form from here on, so a path that ends without a product has to lift
    // it: the cancelled module dialog does so below, the refusal in tellCreated().
    setLoading(true);
    // Taken before the module dialog opens; the module's values are added to it afterwards.
    ProductCreate body = buildBody();
    if (!m_selectedModule) {
        send(body);
        return;
    }
    // The chosen module's values are filled in first, on a copy.
    ProductAttributeModel module = m_productModules.dataList[*m_selectedModule].clone();
    // Must come before the view is built, since the view is given this prepared copy.
    ProductAttributeHelper::ensureValues(module, false, 0);
    QWidget *view = nullptr;
    if (module.code == QLatin1String("MEAT"))
        view = new MeatModuleSpecificAttributeView(module);
    else if (module.code == QLatin1String("FISH"))
        view = new FishModuleSpecificAttributeView(module);
    else if (module.code == QLatin1String("ALCOHOL"))
        view = new AlcoholModuleSpecificAttributeView(module);
    else
        view = new ProductModuleView(module);
    CustomDialogOptions options;
    // A click beside the dialog does not throw away the values typed in it; Escape still leaves
    // it.
    options.barrierDismissible = false;
    options.escapeDismissible = true;
    QPointer<ProductNewView> self(this);
    DialogHelper::custom<ProductAttributeModel>(this,
                                                new ZavoDialogModalHeader(
                                                    tx("New product", "Nouvel article")),
                                                view,
                                                options)
        .then(this, [self, body](std::optional<ProductAttributeModel> filled) mutable {
            if (!self)
                return;
            // Leaving the dialog without an answer sends nothing: the form returns with its
            // entries and the module is no longer chosen.
            if (!filled) {
                self->setLoading(false);
                self->m_selectedModule.reset();
                self->refreshSwitches();
                return;
            }
            // The lambda owns its copy of the body, and is `mutable` so that the module can be
            // added to it.
            body.module = *filled;
            self->send(body);
        });
}

// A way out taken while the product travels (Escape, a click beside the
// dialog) waits until it is told created and handed over, or refused.
void ProductNewView::send(ProductCreate body)
{
    QPointer<ProductNewView> self(this);
    // tellCreated() itself returns a future, so unwrap() is needed to get one that ends when the
    // success message has been closed, not when the server answers. The guard below holds until
    // that point. If the view is gone, a finished future releases it at once.
    QFuture<void> answered = ProductService::createProduct(body)
                                 .then(this,
                                       [self](const ZavoResponseDTO<Product> &envelope) {
                                           return self ? self->tellCreated(envelope)
                                                       : QtFuture::makeReadyFuture();
                                       })
                                 .unwrap();
    TypedDataGuard::holdUntilAnswered(this, std::move(answered));
}

QFuture<void> ProductNewView::tellCreated(const ZavoResponseDTO<Product> &envelope)
{
    // After a refusal the form comes back as it was filled in, so the user can correct it and add
    // again.
    if (!changeMade(envelope, this)) {
        setLoading(false);
        return QtFuture::makeReadyFuture();
    }
    // Copied out of the envelope, which is only a reference here, because the callback below needs
    // the product after this method has returned.
    const Product made = *envelope.response;
    // Listeners learn of the product before the message appears, without waiting for the user to
    // close it.
    emit created(made);
    QPointer<ProductNewView> self(this);
    // The dialog closes with the product only after the message is answered. Loading is not lifted
    // on this path, so the add button cannot send the same form twice in between.
    return DialogHelper::success(this,
                                 QStringLiteral("Création de l'article réussi."),
                                 tx("Success", "Succès"))
        .then(this, [self, made] {
            if (self)
                DialogHelper::closeWith(self.data(), made);
        });
}

} // namespace zavo

#include "moc_product_new_view.cpp"
