/*
 * Builds the scrollable general page of a product and keeps its widgets in step with the notifier
 * that holds the edited product. The build functions create cards whose fields go through
 * addSelector, addNumber, addText and addSwitch, which register them by product path such as
 * "familyId". User edits travel from a field through valueOnChange or a commit helper into the
 * product, and updateControllersValue carries product values back to numbers, switches, selectors
 * and tags. Selectors can depend on a parent list, and a change of parent clears the levels below
 * it. Tag and nomenclature lists are read asynchronously into caches shared by all instances, so
 * the continuations check that the view still exists.
 */
#include "pages/product/product_detail_view/product_general_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/small/zavo_switch.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "l10n/tx.h"
#include "models/_general/form_validator_registry.h"
#include "pages/product/product_detail_view/eu_nomenclature_picker_modal.h"
#include "pages/product/product_detail_view/product_record_texts.h"
#include "pages/product/product_detail_view/product_storage_backend.h"
#include "services/eu_nomenclature/eu_nomenclature_service.h"
#include "services/value_list/value_list_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/components/zavo_tag_autocomplete.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

// The initialiser list gives the weight formatter 5 decimals, the same number weightDecimals()
// falls back to, so a product without its own setting needs no new formatter on the first refresh.
ProductGeneralView::ProductGeneralView(AppContext &context,
                                       ProductDetailChangeNotifier &notifier,
                                       std::function<void()> reload,
                                       std::function<QFuture<bool>()> confirmReload,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_notifier(notifier)
    , m_reload(std::move(reload))
    , m_confirmReload(std::move(confirmReload))
    , m_weightFormatter(std::make_shared<ZavoNumberTextInputFormatter>(5))
    , m_wholeFormatter(std::make_shared<ZavoNumberTextInputFormatter>(0))
    , m_decimalCountFormatter(std::make_shared<ZavoNumberTextInputFormatter>(
          0, ZavoNumberFormatterOptions{}.integerDigits(1).maximum(5)))
{
    setObjectName(QStringLiteral("productGeneralView"));
    // Must exist before the parts are built, because addSelector registers the rules of required
    // fields in it.
    formKey = new FormValidatorRegistry(this);
    const Scale scale = Scale::of(this);

    // Created without a parent on purpose: setWidget below hands its ownership to the scroll area.
    auto *body = new QWidget;
    auto *grid = new QGridLayout(body);
    const int gap = int(scale.sf(10));
    grid->setSpacing(gap);
    auto *left = new QGridLayout;
    left->setSpacing(gap);
    left->addWidget(buildGeneralPart(), 0, 0);
    left->addWidget(buildStockPart(), 0, 1);
    // Row 1, column 0, spanning one row and two columns, so this part lies under both the general
    // and the stock part.
    left->addWidget(buildCommercialPart(), 1, 0, 1, 2);
    auto *right = new QVBoxLayout;
    right->setSpacing(gap);
    // The stretch factors 2 and 1 share spare height two to one between preparation and tags.
    right->addWidget(buildPreparationPart(), 2);
    right->addWidget(buildTagPart(), 1);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);

    auto *scroll = new QScrollArea(this);
    // Lets the body follow the width of the viewport instead of keeping its size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    initFormViewPage(&m_notifier);
    // Opens the guard in updateControllersValue, which returns early until this point; a refresh
    // requested during construction therefore cannot touch fields that are not built yet.
    m_initialised = true;
    if (const auto &product = m_notifier.object()) {
        // The supplier and nomenclature texts are filled here by hand because
        // updateControllersValue does not write them.
        m_defaultSupplier->setText(supplierDisplay(product->defaultSupplier).code);
        m_euCode->setText(product->euNomenclatureCode.value_or(QString()));
        m_euPath->setText(
            ProductSheetRules::formatEuNomenclatureLabel(product->euNomenclatureLabel));
    }
    // Needs m_tags, so it has to follow buildTagPart.
    loadAvailableTags();
    checkCascadeDependencies();
    updateControllersValue();
}

ProductGeneralView::~ProductGeneralView()
{
    // Runs in the destructor body, while the members of this class are still alive.
    disposeFormViewPage();
}

// One list for the whole process, created on first use and returned by reference so that callers
// can change it. An empty list also means "not read yet": loadAvailableTags asks the service again
// as long as nothing is in it.
QList<ProductTag> &ProductGeneralView::availableTagsCache()
{
    static QList<ProductTag> tags;
    return tags;
}

// The optional separates "not read yet" from a tree that was read and is empty, so an empty tree
// is not requested a second time.
std::optional<QList<EuNomenclatureNode>> &ProductGeneralView::euNomenclatureCache()
{
    static std::optional<QList<EuNomenclatureNode>> tree;
    return tree;
}

// Pairs a visible selector with a hidden line edit that holds the id of the chosen item as text.
// The path is the key in controllers, m_selectors and m_ids, so it must be unique on the page.
// Without a commit function the id is written straight to the path; lists with dependent levels
// pass their own.
ZavoTextFormSelector *ProductGeneralView::addSelector(
    const QString &path,
    const QString &label,
    ETypeList list,
    SelectorRule rule,
    std::function<void(std::optional<qint64>)> commit)
{
    auto *id = new QLineEdit(this);
    id->hide();
    ZavoTextFormSelectorOptions options;
    options.label = label;
    options.listType = list;
    options.idController = id;
    options.canAdd = rule.flags & kCanAdd;
    options.canEdit = rule.flags & kCanEdit;
    options.canDelete = rule.flags & kCanDelete;
    options.requiresParent = !rule.parentPath.isEmpty();
    if (list == ETypeList::warehouse || list == ETypeList::stockAisle
        || list == ETypeList::stockLocation)
        options.backend = productStorageBackend();
    if (!commit)
        commit = [this, path](std::optional<qint64> value) { commitId(path, value); };
    // An emptied selection arrives as an item without value and is passed on as nullopt, which
    // commitId turns into a null form value.
    options.onItemSubmitted = [commit](const std::optional<ValueItem> &item) {
        commit(item ? std::optional<qint64>(item->id) : std::nullopt);
    };
    auto *selector = new ZavoTextFormSelector(options);
    selector->setObjectName(QStringLiteral("productField_") + path);
    // A text written into the hidden edit from outside reaches the selector through this signal.
    // The selector is the context object, so the connection ends with it.
    connect(id, &QLineEdit::textChanged, selector, [selector] { selector->idControllerChanged(); });
    controllers.insert(path, id);
    m_selectors.insert(path, selector);
    m_ids.insert(path, id);
    if (rule.flags & kRequired) {
        // The rule is attached to the visible code field but tests the hidden id: a code that was
        // typed without an item being chosen still counts as missing. The invalid case returns an
        // optional that holds an empty text, the valid case returns nullopt.
        formKey->addField(
            selector->codeField()->lineEdit(),
            [id](const std::optional<QString> &) -> std::optional<QString> {
                return id->text().trimmed().isEmpty() ? std::optional<QString>(QString())
                                                      : std::nullopt;
            },
            nullptr,
            false);
        // The order of registration is the order in which firstInvalidField searches.
        m_validatedFields.append(selector);
    }
    // Both properties are read back by name in updateControllersValue, and the parent path in
    // checkCascadeDependencies too, so the strings must stay equal in these places.
    selector->setProperty("zavoParentPath", rule.parentPath);
    selector->setProperty("zavoLanguageNames", bool(rule.flags & kLanguageNames));
    return selector;
}

// Creates and registers the field without connecting its submit signal and without adding it to
// controllers. Its text comes from updateControllersValue, which picks the formatter by path.
ZavoNumberForm *ProductGeneralView::addNumber(const QString &path, const QString &label)
{
    auto *field = new ZavoNumberForm(label);
    field->setObjectName(QStringLiteral("productField_") + path);
    field->setSubmitOnFocusChange(true);
    m_numbers.insert(path, field);
    return field;
}

ZavoTextForm *ProductGeneralView::addText(const QString &path, const QString &label, int maxLength)
{
    auto *field = new ZavoTextForm(label);
    field->setObjectName(QStringLiteral("productField_") + path);
    field->setSubmitOnFocusChange(true);
    // Zero or a negative length leaves the field's own limit in place.
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    controllers.insert(path, field->lineEdit());
    connect(field, &ZavoTextForm::submitted, this, [this, path](const QString &text) {
        valueOnChange(FormValue(text), path, true);
    });
    m_texts.insert(path, field);
    return field;
}

ZavoSwitch *ProductGeneralView::addSwitch(const QString &path, const QString &label)
{
    auto *toggle = new ZavoSwitch(label, false, [this, path](bool on) {
        valueOnChange(FormValue(on), path, true);
    });
    toggle->setObjectName(QStringLiteral("productField_") + path);
    m_switches.insert(path, toggle);
    return toggle;
}

// Writes a chosen id, or null when nothing is chosen, so that clearing a selector also clears the
// value in the product.
void ProductGeneralView::commitId(const QString &path, std::optional<qint64> id)
{
    valueOnChange(id ? FormValue(*id) : FormValue(nullptr), path, true);
}

// Clears the dependent levels before writing the new id. Changing categoryId from 3 to 7 first
// sets familyId and subFamilyId to null, then stores 7; submitting 3 again leaves both untouched.
// The cleared list must run from the nearest level to the deepest.
void ProductGeneralView::commitCascade(const QString &path,
                                       std::optional<qint64> id,
                                       const QStringList &cleared)
{
    // Read before any write, since commitId below replaces this value.
    const std::optional<qint64> current = m_notifier.getInteger(path);
    // The levels below a list that does not follow its parent keep their items.
    if (id != current)
        for (const QString &child : cleared) {
            // A break and not a continue: if the family keeps its item, the subfamily under it
            // still has the same parent and keeps its item as well.
            if (!followsParent(child))
                break;
            valueOnChange(FormValue(nullptr), child, true);
        }
    commitId(path, id);
}

// Finds dependent lists whose items name no parent at all and frees their selectors from the
// parent. With dependanceId values of null and 0 the list is freed; a single item with 4 is enough
// to keep the dependency.
void ProductGeneralView::checkCascadeDependencies()
{
    for (auto it = m_selectors.cbegin(); it != m_selectors.cend(); ++it) {
        if (it.value()->property("zavoParentPath").toString().isEmpty())
            continue;
        QPointer<ProductGeneralView> self(this);
        // Copied because the answer arrives after the iterator has moved on.
        const QString path = it.key();
        ValueListService::getValueList(code(it.value()->options().listType))
            .then(this, [self, path](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
                if (!self || !envelope.response)
                    return;
                const QList<ValueItem> &items = *envelope.response;
                const bool namesParents = std::any_of(items.cbegin(), items.cend(), [](const ValueItem &item) {
                    return item.dependanceId.value_or(0) > 0;
                });
                // An empty list proves nothing about its parents, so the selector stays dependent,
                // as it does when the read gives no response.
                if (items.isEmpty() || namesParents)
                    return;
                self->m_parentFreePaths.insert(path);
                self->m_selectors.value(path)->setRequiresParent(false);
                // The answer comes after the first refresh, so the fields are refreshed again to
                // enable a selector that was waiting for a parent.
                self->updateControllersValue();
            });
    }
}

QWidget *ProductGeneralView::buildGeneralPart()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("General", "Général"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *category = addSelector(QStringLiteral("categoryId"),
                                 tx("Category", "Catégorie"),
                                 ETypeList::productCategory,
                                 SelectorRule{kRequired | kCanAdd | kCanEdit | kCanDelete
                                                  | kLanguageNames,
                                              QString()},
                                 [this](std::optional<qint64> id) {
                                     // A new category makes both lower levels stale. The family
                                     // comes first because commitCascade stops at the first level
                                     // that does not follow its parent.
                                     commitCascade(QStringLiteral("categoryId"),
                                                   id,
                                                   {QStringLiteral("familyId"),
                                                    QStringLiteral("subFamilyId")});
                                 });
    auto *family = addSelector(QStringLiteral("familyId"),
                               tx("Family", "Famille"),
                               ETypeList::productFamily,
                               SelectorRule{kCanAdd | kCanEdit | kCanDelete | kLanguageNames,
                                            QStringLiteral("categoryId")},
                               [this](std::optional<qint64> id) {
                                   commitCascade(QStringLiteral("familyId"),
                                                 id,
                                                 {QStringLiteral("subFamilyId")});
                               });
    // The lowest level has nothing to clear, so it uses the default commit of addSelector.
    auto *subFamily = addSelector(QStringLiteral("subFamilyId"),
                                  tx("Subfamily", "Sous-famille"),
                                  ETypeList::productSubFamily,
                                  SelectorRule{kCanAdd | kCanEdit | kCanDelete | kLanguageNames,
                                               QStringLiteral("familyId")});
    column->addWidget(category);
    column->addWidget(family);
    column->addWidget(subFamily);
    column->addWidget(addSelector(QStringLiteral("brandId"),
                                  tx("Brand", "Marque"),
                                  ETypeList::productBrand,
                                  SelectorRule{kCanAdd | kCanEdit | kCanDelete, QString()}));
    column->addWidget(addSelector(QStringLiteral("originId"),
                                  tx("Origin", "Origine"),
                                  ETypeList::productOrigin,
                                  SelectorRule{kCanAdd | kCanEdit | kCanDelete, QString()}));
    column->addWidget(addSelector(QStringLiteral("workshopId"),
                                  tx("Workshop", "Atelier"),
                                  ETypeList::productWorkshop,
                                  SelectorRule{kCanAdd | kCanEdit, QString()}));
    focusNodes.insert(QStringLiteral("categoryId"), category);
    focusNodes.insert(QStringLiteral("familyId"), family);
    // Enter in the category code moves to the family, and from there past the remaining selectors
    // of this card to the default sell unit.
    connect(category->codeField(), &ZavoTextForm::enterPressed, this, [this] {
        setNextFocus(QStringLiteral("familyId"));
    });
    connect(family->codeField(), &ZavoTextForm::enterPressed, this, [this] {
        setNextFocus(QStringLiteral("defaultSellUnitId"));
    });

    m_euCode = new ZavoTextForm(tx("EU Nomenclature", "Nomenclature UE"), content);
    m_euCode->setObjectName(QStringLiteral("productEuNomenclature"));
    // The code cannot be typed: a tap opens the picker, and showPickedPath writes the code, the
    // path and the id together so that they stay consistent.
    m_euCode->setReadOnly(true);
    m_euCode->setShowSearch(true);
    connect(m_euCode, &ZavoTextForm::tapped, this, &ProductGeneralView::openEuNomenclaturePicker);
    // The path of levels down to the code's own label is long: it takes the
    // column's width under the field, on as many lines as it needs.
    m_euPath = new QLabel(content);
    m_euPath->setObjectName(QStringLiteral("productEuNomenclaturePath"));
    // Labels are shown literally, so a character such as < in a label is not taken for markup.
    m_euPath->setTextFormat(Qt::PlainText);
    m_euPath->setWordWrap(true);
    // An explicit minimum replaces the label's own size hint, so a long word cannot force the
    // column wider.
    m_euPath->setMinimumWidth(1);
    column->addWidget(m_euCode);
    column->addWidget(m_euPath);

    ZavoTextForm *shortcut = addText(QStringLiteral("shortcut"),
                                     tx("Shortcut", "Raccourci d'appel"),
                                     15);
    shortcut->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    column->addWidget(shortcut);
    column->addStretch(1);
    card->setContent(content);
    return card;
}

QWidget *ProductGeneralView::buildTagPart()
{
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(tx("Product Tags", "Tags Articles"));
    ZavoTagAutocomplete::Params params;
    // This may still be empty at this moment; loadAvailableTags supplies the list once it is read.
    params.availableTags = availableTagsCache();
    params.placeholder = tx("Search or create a tag...", "Associer un tag");
    params.emptyText = tx("No tag", "Aucun tag");
    params.onChanged = [this](const QList<ProductTag> &tags) {
        // Tags are set on the product directly and not through valueOnChange, so the notifier has
        // to be told to check its state. Without an editable product the change is dropped.
        if (Product *product = m_notifier.editObject()) {
            product->productTags = tags;
            m_notifier.checkState();
        }
    };
    // Trimmed here once, so the derived code and the stored name start from the same text.
    params.onCreate = [this](const QString &name) { return createTag(name.trimmed()); };
    params.onReadAgain = [this] { loadAvailableTags(); };
    m_tags = new ZavoTagAutocomplete(params);
    m_tags->setObjectName(QStringLiteral("productTags"));
    card->setContent(m_tags);
    return card;
}

// Fills the tag field from the shared cache or, if that is empty, from the service. It runs at
// construction and again when the field asks for another read after a failure.
void ProductGeneralView::loadAvailableTags()
{
    if (!availableTagsCache().isEmpty()) {
        // Another instance may have filled the cache since this field's read failed; the field
        // then takes that list without a new request.
        if (m_tags->isAvailableUnread())
            m_tags->setAvailableTags(availableTagsCache());
        return;
    }
    m_tags->setAvailableReading();
    QPointer<ProductGeneralView> self(this);
    ValueListService::getValueList(code(ETypeList::productTag))
        .then(this, [self](const ZavoResponseDTO<QList<ValueItem>> &envelope) {
            if (!self)
                return;
            const auto items = ApiHelpers::readResponse(envelope, self).result();
            // Tags that could not be read are not a folder without any:
            // a name typed is not offered for creation, it may exist.
            if (!items && ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                self->m_tags->setAvailableUnread();
                return;
            }
            // Reached with items, or without any when the read did not count as failed; the second
            // case gives an empty list, which the next call will read again.
            QList<ProductTag> tags;
            for (const ValueItem &item : items.value_or(QList<ValueItem>()))
                tags.append(ProductTag{item.id,
                                       std::nullopt,
                                       std::nullopt,
                                       item.code,
                                       item.name,
                                       std::nullopt});
            availableTagsCache() = tags;
            self->m_tags->setAvailableTags(tags);
        });
}

// Creates a tag on the server and returns it, or nullopt if the creation fails or the view is
// gone. The codes already in the cache are passed to deriveTagCode as taken.
QFuture<std::optional<ProductTag>> ProductGeneralView::createTag(const QString &name)
{
    QList<QString> taken;
    for (const ProductTag &tag : availableTagsCache())
        taken.append(tag.code);
    ValueItemCreate body;
    body.code = ProductSheetRules::deriveTagCode(name, taken);
    body.name = name;
    QPointer<ProductGeneralView> self(this);
    return ValueListService::createValueItem(body, code(ETypeList::productTag))
        .then(this, [self](const ZavoResponseDTO<ValueItem> &envelope) -> std::optional<ProductTag> {
            if (!self)
                return std::nullopt;
            const auto item = ApiHelpers::readResponse(envelope, self, false, true).result();
            if (!item)
                return std::nullopt;
            ProductTag tag{item->id,
                           std::nullopt,
                           std::nullopt,
                           item->code,
                           item->name,
                           std::nullopt};
            // Added to the cache first, so the field gets the full list and the next call to
            // createTag sees the new code as taken.
            availableTagsCache().append(tag);
            self->m_tags->setAvailableTags(availableTagsCache());
            return tag;
        });
}

// Opens the picker on the cached tree, or reads the tree first behind a loading dialog.
// m_pickerOpening stays set from the tap until the picker closes or the read fails, so further
// taps in between do nothing; each new way out after it is set must reset it, or the field stops
// responding.
void ProductGeneralView::openEuNomenclaturePicker()
{
    if (m_pickerOpening)
        return;
    m_pickerOpening = true;
    QPointer<ProductGeneralView> self(this);
    // Shared by the cached and the freshly read case, so both preselect the current code and
    // release the flag in the same way.
    auto open = [self](const QList<EuNomenclatureNode> &tree) {
        if (!self)
            return;
        const QString initial = self->m_euCode->text();
        EuNomenclaturePickerModal::show(self,
                                        tree,
                                        initial.isEmpty() ? std::nullopt
                                                          : std::optional<QString>(initial))
            .then(self, [self](std::optional<EuNomenclaturePath> path) {
                if (!self)
                    return;
                self->m_pickerOpening = false;
                // Closing the picker without a choice leaves the product and both texts as they
                // were. The check for an empty path protects the calls to last() in
                // showPickedPath.
                if (path && !path->nodes.isEmpty())
                    self->showPickedPath(path->nodes);
            });
    };
    if (euNomenclatureCache()) {
        open(*euNomenclatureCache());
        return;
    }
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    EuNomenclatureService::getTree()
        .then(this,
              [self, ticket, open](const ZavoResponseDTO<QList<EuNomenclatureNode>> &envelope) {
                  // Comes before the check on the view, so the loading dialog is closed even if
                  // the view no longer exists.
                  DialogHelper::hideLoadingDialog(ticket);
                  if (!self)
                      return;
                  const auto tree = ApiHelpers::readResponse(envelope, self, false, true).result();
                  if (!tree) {
                      self->m_pickerOpening = false;
                      return;
                  }
                  // Stored after a successful read only, so a failed one is tried again at the
                  // next tap.
                  euNomenclatureCache() = *tree;
                  open(*tree);
              });
}

// Stores the id of the deepest node and shows its code, with the labels of all levels below. The
// path must not be empty.
void ProductGeneralView::showPickedPath(const QList<EuNomenclatureNode> &path)
{
    valueOnChange(FormValue(path.last().id), QStringLiteral("euNomenclatureId"));
    m_euCode->setText(path.last().code);
    m_euPath->setText(ProductSheetRules::joinPathLabels(path));
}

std::optional<double> ProductGeneralView::productReal(const QString &path) const
{
    return m_notifier.getReal(path);
}

// Decimals for the weight fields, 5 without a product or a setting. A setting of 0 is a real value
// and is kept, because the test asks whether it is present.
int ProductGeneralView::weightDecimals() const
{
    const auto &product = m_notifier.object();
    return product && product->weightDecimal ? *product->weightDecimal : 5;
}

// Replaces the weight formatter when the product's decimals differ from it: a setting of 3 after
// the initial 5 gives the three weight fields a new one. These paths must already be registered
// through addNumber, as the lookup result is used without a null check.
void ProductGeneralView::refreshFormatters()
{
    if (m_weightFormatter->decimals() != weightDecimals()) {
        m_weightFormatter = std::make_shared<ZavoNumberTextInputFormatter>(weightDecimals());
        for (const char *path : {"weightPerBox", "tarePerBox", "weightPerUnit"})
            m_numbers.value(QString::fromLatin1(path))->setFormatter(m_weightFormatter);
    }
}

void ProductGeneralView::updateControllersValue()
{
    if (!m_initialised || !m_notifier.object())
        return;
    // Has to precede the loop, which formats weights with m_weightFormatter and would otherwise
    // use the decimals of the previous setting.
    refreshFormatters();
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it) {
        const auto value = productReal(it.key());
        const bool weight = it.key() == QStringLiteral("weightPerBox")
                            || it.key() == QStringLiteral("tarePerBox")
                            || it.key() == QStringLiteral("weightPerUnit");
        const bool whole = it.key() == QStringLiteral("unitPerBox");
        // Three cases by path: weights use the product's decimals, unitPerBox is a whole number,
        // and any other number field gets the formatter for one digit up to 5. A new number field
        // falls into this last case unless it is added above.
        const ZavoNumberTextInputFormatter &formatter = weight  ? *m_weightFormatter
                                                        : whole ? *m_wholeFormatter
                                                                : *m_decimalCountFormatter;
        // A missing value gives an empty field, which keeps it distinct from a stored 0.
        const QString text = value ? ZavoDoubleExtension::storedNumberText(*value, formatter)
                                   : QString();
        // A focused field is left alone so that a refresh does not overwrite what is being typed;
        // equal text is not set again.
        if (it.value()->text() != text && !it.value()->lineEdit()->hasFocus())
            it.value()->setText(text);
    }
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it)
        it.value()->setValue(m_notifier.getBool(it.key()).value_or(false));
    for (ZavoTextFormSelector *selector : std::as_const(m_selectors)) {
        const QString parentPath = selector->property("zavoParentPath").toString();
        // A selector freed from its parent gets no parent filter and stays usable even while the
        // parent is empty.
        if (!parentPath.isEmpty() && !followsParent(m_selectors.key(selector))) {
            selector->setParentId(std::nullopt);
            selector->setEnabledField(true);
        } else if (!parentPath.isEmpty()) {
            const auto parentId = m_notifier.getInteger(parentPath);
            // Ids start above zero here: a parent of 12 filters by 12 and enables the field, while
            // null, 0 or a negative id removes the filter and disables it.
            selector->setParentId(parentId.value_or(-1) > 0 ? parentId : std::nullopt);
            selector->setEnabledField(parentId.value_or(0) > 0);
        }
        if (selector->property("zavoLanguageNames").toBool())
            selector->setLangIdentifier(m_notifier.language().identifier);
    }
    // Tags absent from the product become an empty selection, so those of an earlier state do not
    // remain visible.
    if (const auto &product = m_notifier.object())
        m_tags->setSelectedTags(product->productTags.value_or(QList<ProductTag>()));
    refreshFigures();
}

void ProductGeneralView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}

// Returns the first required field in error, in order of registration, or nullptr if there is
// none.
QWidget *ProductGeneralView::firstInvalidField() const
{
    for (QWidget *field : m_validatedFields) {
        QWidget *checked = field;
        // The error is stored under the inner line edit, because addSelector registered that one;
        // the caller still receives the whole selector.
        if (auto *selector = qobject_cast<ZavoTextFormSelector *>(field))
            checked = selector->codeField()->lineEdit();
        if (formKey->errorOf(checked))
            return field;
    }
    return nullptr;
}

} // namespace zavo

#include "moc_product_general_view.cpp"
