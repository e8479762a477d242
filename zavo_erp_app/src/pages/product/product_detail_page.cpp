/*
 * Loads one product by its code into a change notifier, lets the header and tabs edit that shared
 * object, and writes it back on request. The constructor builds the frame and header, then queues
 * fetchProduct; the first successful read builds the tabs, and later reads refill the notifier and
 * header. Saving goes from tab validation through one or two questions to sendUpdate, which leaves
 * the sheet on success. Server calls and dialogs answer through futures, so the continuations that
 * touch the page hold it in a QPointer and test it first.
 */
#include "pages/product/product_detail_page.h"

#include "components/files/zavo_document_management.h"
#include "components/files/zavo_photo_management.h"
#include "components/record_sheet/record_sheet_frame.h"
#include "components/small/read_failure_panel.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/product_sheet_rules.h"
#include "helpers/translation_languages.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "models/module/module_code.h"
#include "models/side_bar_menus.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "pages/product/product_detail_view/product_attribute_tab_view.h"
#include "pages/product/product_detail_view/product_barcode_view.h"
#include "pages/product/product_detail_view/product_deposit_view.h"
#include "pages/product/product_detail_view/product_general_view.h"
#include "pages/product/product_detail_view/product_lot_view.h"
#include "pages/product/product_detail_view/product_personnal_attribute_view.h"
#include "pages/product/product_detail_view/product_supplier_reference_view.h"
#include "pages/product/product_detail_view/product_traceability_view.h"
#include "pages/product/product_detail_view/sub_page/product_clone_view.h"
#include "services/app_config.h"
#include "services/product/product_service.h"
#include "services/stock/stock_service.h"
#include "theme/components/action_menu.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

namespace {

// Shared by save(), when a tab refuses validation, and by sendUpdate(), when no request body can
// be built from the product.
QString requiredFieldsMessage()
{
    return tx("Required fields are missing or invalid.",
              "Des champs obligatoires sont manquants ou invalides.");
}

} // namespace

// The context is kept by reference, so it must still be alive when the first successful read
// builds the tabs, well after this constructor has returned.
ProductDetailPage::ProductDetailPage(AppContext &context, QString code, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_productCode(std::move(code))
{
    setObjectName(QStringLiteral("ProductDetailPage"));
    // Must come before first() below, which needs a non-empty list. The language box does not
    // exist yet, so this call fills m_languages and stops there; buildHeader() calls it again to
    // fill the box.
    showLanguages();
    m_notifier.setLanguage(m_languages.first());

    m_frame = new RecordSheetFrame(context.sideBar(), m_notifier, QStringLiteral("Services"), this);
    m_frame->setHistoryVisible(false);
    m_frame->saveButton()->setText(tx("Save", "Sauvegarder"));
    m_frame->setHeader(buildHeader());
    m_action = new ZavoElevatedButton(QStringLiteral("Action"));
    m_action->setObjectName(QStringLiteral("productActionButton"));
    connect(m_action, &QAbstractButton::clicked, this, &ProductDetailPage::showActions);
    m_frame->addHeaderButton(m_action);
    connect(m_frame, &RecordSheetFrame::saveRequested, this, &ProductDetailPage::save);
    connect(m_frame, &RecordSheetFrame::deleteRequested, this, &ProductDetailPage::deleteProduct);
    UserRights::limitSheet(*m_frame, UserRights::kProduct);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    setFocusProxy(m_frame);
    // The zero timer starts the read from the event loop, once construction is over. With true, a
    // failed first read leaves the sheet, since there is no product to show.
    QTimer::singleShot(0, this, [this] { fetchProduct(true); });
}

ProductDetailPage::~ProductDetailPage() = default;

QWidget *ProductDetailPage::buildHeader()
{
    const Scale scale = Scale::of(this);
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    column->addLayout(row);
    m_code = new ZavoTextForm(QStringLiteral("Code"), header);
    m_code->setObjectName(QStringLiteral("productHeaderCode"));
    m_code->setReadOnly(true);
    m_label1 = new ZavoTextForm(tx("Designation", "Désignation"), header);
    m_label1->setObjectName(QStringLiteral("productHeaderLabel1"));
    m_label1->setMaxLength(50);
    // Moving the focus away submits too, so a typed designation reaches the product without an
    // explicit submit.
    m_label1->setSubmitOnFocusChange(true);
    m_label1->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_label1->setShowErrorText(false);
    connect(m_label1, &ZavoTextForm::submitted, this, [this](const QString &text) {
        submitLabel(true, text);
    });
    m_label2 = new ZavoTextForm(tx("Long designation", "Désignation longue"), header);
    m_label2->setObjectName(QStringLiteral("productHeaderLabel2"));
    m_label2->setMaxLength(100);
    m_label2->setSubmitOnFocusChange(true);
    connect(m_label2, &ZavoTextForm::submitted, this, [this](const QString &text) {
        submitLabel(false, text);
    });
    m_kind = new ZavoTextForm(QStringLiteral("Type"), header);
    m_kind->setObjectName(QStringLiteral("productHeaderKind"));
    m_kind->setReadOnly(true);
    m_language = new QComboBox(header);
    m_language->setObjectName(QStringLiteral("productLanguage"));
    showLanguages();
    // activated is emitted for a choice made by the user, not for setCurrentIndex(). Refilling the
    // box or resetting it after a reload therefore does not run changeLanguage(), and
    // fetchProduct() has to set the notifier's language itself.
    connect(m_language, &QComboBox::activated, this, &ProductDetailPage::changeLanguage);
    row->addWidget(m_code, 1);
    row->addWidget(m_label1, 2);
    row->addWidget(m_label2, 2);
    row->addWidget(m_kind, 1);
    row->addSpacing(int(scale.sw(12)));
    row->addWidget(m_language);
    // The panel is added when the languages are still unread as the header is built. Its callback
    // refills the existing box, so the header and any text in it stay in place.
    if (AppConfig::availableLanguagesUnread()) {
        ReadFailurePanel *unread = translationLanguagesUnreadPanel(header, [this](bool keys) {
            showLanguages();
            if (keys)
                m_language->setFocus(Qt::OtherFocusReason);
        });
        unread->setObjectName(QStringLiteral("productLanguagesUnread"));
        column->addWidget(unread);
    }
    return header;
}

// "Par défaut", the product's own labels, then the folder's languages.
void ProductDetailPage::showLanguages()
{
    Language byDefault;
    byDefault.name = QStringLiteral("Par défaut");
    // The name is taken before clear() empties the box, because positions may shift when the list
    // is read again.
    const QString shown = m_language ? m_language->currentText() : QString();
    // The default entry is at index 0 on every fill, which fetchProduct() relies on when it resets
    // the box to 0 and the notifier to first(). Box rows and m_languages share their indexes, so
    // both must be filled in the same order.
    m_languages = {byDefault};
    m_languages.append(AppConfig::availableLanguages());
    if (!m_language)
        return;
    m_language->clear();
    for (const Language &language : m_languages)
        m_language->addItem(language.name);
    // findText() gives -1 for a name that is no longer listed, and max() turns that into 0, the
    // default entry. A name that moved from row 2 to row 3 is selected again at row 3.
    m_language->setCurrentIndex(std::max(0, m_language->findText(shown)));
}

// Reads the product again and replaces what the notifier holds, unsaved edits included, so callers
// with edits at stake ask confirmDropEdits() first. When the read fails, leaveOnError decides
// between leaving the sheet and keeping the present product on screen.
void ProductDetailPage::fetchProduct(bool leaveOnError)
{
    QPointer<ProductDetailPage> self(this);
    ProductService::getProduct(m_productCode)
        .then(this, [self, leaveOnError](const ZavoResponseDTO<Product> &envelope) {
            if (!self)
                return;
            std::optional<Product> product
                = ApiHelpers::readResponse(envelope, self, false, true).result();
            if (!product) {
                if (leaveOnError)
                    self->m_frame->leave();
                return;
            }
            // Null lists become empty ones before the notifier receives the product, so the
            // substitution belongs to the loaded state and is not made later on the edited object.
            // The translations are not treated here: changeLanguage() creates that list when it
            // first needs it.
            if (!product->productSupplierReferences)
                product->productSupplierReferences = QList<ProductSupplierReference>();
            if (!product->productBarcodes)
                product->productBarcodes = QList<ProductBarcode>();
            if (!product->depositProductLinks)
                product->depositProductLinks = QList<DepositProductLink>();
            self->m_notifier.updateBaseObject(*product);
            // A reload shows the product's own labels again.
            self->m_language->setCurrentIndex(0);
            self->m_notifier.setLanguage(self->m_languages.first());
            self->fillHeader();
            // The tabs are built on the first successful read only. After a reload the same
            // widgets stay, and the views given the notifier work on its new content.
            if (!self->m_tabsBuilt)
                self->buildTabs(*product);
            self->m_frame->showEditor();
        });
}

// Creates the views and adds them to the frame, and must run once per page, because a second run
// would add every tab again. The flag is raised first, and fetchProduct() tests it before calling.
void ProductDetailPage::buildTabs(const Product &product)
{
    m_tabsBuilt = true;
    QPointer<ProductDetailPage> self(this);
    // The general view gets two callbacks: one reloads the product without leaving on failure, the
    // other asks whether unsaved edits may be dropped. Once the page is gone the first does
    // nothing and the second answers false, so nothing is reloaded on its behalf.
    m_general = new ProductGeneralView(
        m_context,
        m_notifier,
        [self] {
            if (self)
                self->fetchProduct(false);
        },
        [self] { return self ? self->confirmDropEdits() : QtFuture::makeReadyFuture(false); });
    m_traceability = new ProductTraceabilityView(m_notifier);
    m_deposits = new ProductDepositView(m_notifier);
    m_suppliers = new ProductSupplierReferenceView(m_notifier);
    m_barcodes = new ProductBarcodeView(m_notifier);
    QPointer<AppContext> context(&m_context);
    // The predicate is kept by the view and asks for the module's state at each call, not once at
    // construction. "FISH", for instance, gives the current state of the fish module; an unlisted
    // code, or a context already destroyed, gives false.
    m_specific = new ProductSpecificAttributeView(m_notifier, [context](const QString &code) {
        if (!context)
            return false;
        if (code == QLatin1String("MEAT"))
            return context->modules().isActive(ModuleCode::meat);
        if (code == QLatin1String("FISH"))
            return context->modules().isActive(ModuleCode::fish);
        if (code == QLatin1String("ALCOHOL"))
            return context->modules().isActive(ModuleCode::alcohol);
        return false;
    });
    m_personal = new ProductPersonnalAttributeView(m_notifier);
    // A model attached in the personal tab also concerns the specific tab, which refreshes its
    // models on this signal. Both views must exist before the connection is made.
    connect(m_personal,
            &ProductPersonnalAttributeView::modelAttached,
            m_specific,
            &ProductSpecificAttributeView::refreshModels);
    auto *photos = new ZavoPhotoManagement(QStringLiteral("PRODUCT"), product.id);
    auto *documents = new ZavoDocumentManagement(QStringLiteral("PRODUCT"), product.id, true);
    // The labels in the order of the tabs below.
    const QStringList labels = productSheetTabLabels();
    // Labels are matched to views by position, from labels[0] for the general view to labels[9]
    // for the documents, so the label list needs at least ten entries. Inserting a tab means
    // shifting both the labels and the indexes after it.
    m_frame->addTab({labels[0],
                     m_general,
                     [this] { return m_general->validateForm(); },
                     [this] { return m_general->firstInvalidField(); }});
    m_frame->addTab({labels[1],
                     m_traceability,
                     [this] { return m_traceability->validateForm(); },
                     [this] { return m_traceability->firstInvalidField(); }});
    // The list and file tabs have no form to validate.
    auto plain = [this](const QString &label, QWidget *view) {
        m_frame->addTab(RecordSheetTab{label, view, {}, {}});
    };
    // This view, like the photo and document ones, takes values copied from the first product read
    // rather than the notifier. A later reload does not pass them a new id or batch setting.
    plain(labels[2], new ProductLotView(product.id, product.batchManagement));
    plain(labels[3], m_deposits);
    plain(labels[4], m_suppliers);
    plain(labels[5], m_barcodes);
    m_frame->addTab({labels[6],
                     m_specific,
                     [this] { return m_specific->validateForm(); },
                     [this] { return m_specific->firstInvalidField(); }});
    m_frame->addTab({labels[7],
                     m_personal,
                     [this] { return m_personal->validateForm(); },
                     [this] { return m_personal->firstInvalidField(); }});
    plain(labels[8], photos);
    plain(labels[9], documents);
}

// Shows the product's own designations whatever language is selected, which is why fetchProduct()
// resets the language before calling it. Without a loaded product the fields keep their text.
void ProductDetailPage::fillHeader()
{
    const auto &product = m_notifier.object();
    if (!product)
        return;
    m_code->setText(product->code);
    m_label1->setText(product->label1);
    m_label2->setText(product->label2);
    m_kind->setText(ProductSheetRules::kindLabel(product->productDefinitionCode));
}

// Switches the two designation fields to the texts of the chosen language. The notifier's language
// is set as well, because submitLabel() reads it to decide where the next typed text goes.
void ProductDetailPage::changeLanguage(int index)
{
    // The method is public, so an index may come from elsewhere than the box; -1, which Qt uses
    // for no selection, is refused here too.
    if (index < 0 || index >= m_languages.size())
        return;
    const Language language = m_languages[index];
    m_notifier.setLanguage(language);
    Product *product = m_notifier.editObject();
    if (!product)
        return;
    // Identifier 0 stands for the product's own labels, which are stored on the product itself and
    // have no translation record.
    if (language.identifier == 0) {
        m_label1->setText(product->label1);
        m_label2->setText(product->label2);
        return;
    }
    if (!product->productTrads)
        product->productTrads = QList<ProductTrad>();
    // An existing record is shown and the method ends, so choosing the same language twice does
    // not add a second record for it.
    for (const ProductTrad &trad : *product->productTrads) {
        if (trad.langIdentifier == language.identifier) {
            m_label1->setText(trad.label1);
            m_label2->setText(trad.label2);
            return;
        }
    }
    // A language without a record gets one now, so that submitLabel() finds an entry to write
    // into. For product 12 and language 3, a record with those two ids is appended and both fields
    // are emptied; the next choice of language 3 stops in the loop above.
    ProductTrad trad;
    trad.productId = product->id;
    trad.langIdentifier = language.identifier;
    product->productTrads->append(trad);
    m_label1->setText(QString());
    m_label2->setText(QString());
}

// Writes one designation, label1 when first is true and label2 otherwise, to the product or to its
// translation in the current language. Each conditional expression yields the member itself, not a
// copy, so the assignment changes the stored text.
void ProductDetailPage::submitLabel(bool first, const QString &text)
{
    Product *product = m_notifier.editObject();
    if (!product)
        return;
    const qint64 language = m_notifier.language().identifier;
    if (language != 0 && product->productTrads) {
        // The loop variable must be a non-const reference: with a copy, the typed text would be
        // lost at the end of the iteration.
        for (ProductTrad &trad : *product->productTrads) {
            if (trad.langIdentifier == language) {
                (first ? trad.label1 : trad.label2) = text;
                break;
            }
        }
    } else {
        (first ? product->label1 : product->label2) = text;
    }
    // The text was written through a plain pointer, which the notifier cannot observe, so it has
    // to be told to compare its state again after the write.
    m_notifier.checkState();
}

// Validates the tabs, asks about related orders if one of two fields changed, asks for the save
// itself, then calls sendUpdate(). Nothing is sent before the last question is answered with yes.
void ProductDetailPage::save()
{
    // The busy mark is set by sendUpdate() until the server answers, so a second request made
    // meanwhile is ignored.
    if (!m_notifier.object() || m_frame->isBusy())
        return;
    if (!m_frame->validateTabs()) {
        DialogHelper::error(this,
                            requiredFieldsMessage(),
                            tx("Unable to save", "Impossible de sauvegarder"));
        return;
    }
    // Collects the changed fields that raise the question about orders. With both changed, the
    // message lists "Accounting charge, Tax profile"; with neither, the list is empty and that
    // question is skipped.
    QStringList changed;
    if (m_notifier.isFieldChanged(QStringLiteral("accountingChargeId")))
        changed << tx("Accounting charge", "Charge comptable");
    if (m_notifier.isFieldChanged(QStringLiteral("taxProfileId")))
        changed << tx("Tax profile", "Profil de taxe");
    QPointer<ProductDetailPage> self(this);
    // The lambda is copied into the continuation of the first question and runs after save() has
    // returned. It therefore captures the QPointer by value and nothing local by reference.
    auto askSave = [self](bool updateOrders) {
        if (!self)
            return;
        ConfirmOptions saving;
        saving.autofocusConfirm = true;
        saving.cancelText = tx("Cancel", "Annuler");
        saving.confirmText = tx("Yes", "Oui");
        DialogHelper::confirm(self,
                              tx("Save changes ?", "Sauvegarder les modifications ?"),
                              tx("Save", "Sauvegarder"),
                              saving)
            .then(self, [self, updateOrders](std::optional<bool> answer) {
                if (self && answer.value_or(false))
                    self->sendUpdate(updateOrders);
            });
    };
    if (changed.isEmpty()) {
        askSave(false);
        return;
    }
    ConfirmOptions options;
    options.cancelText = tx("No", "Non");
    options.confirmText = tx("Yes", "Oui");
    const QString message
        = tx("The following fields have been changed", "Les champs suivants ont été modifiés")
          + QStringLiteral(": ") + changed.join(QStringLiteral(", ")) + QStringLiteral("\n\n")
          + tx("Do you want to update the related unbilled orders with these new values?",
               "Voulez-vous mettre à jour les commandes non facturées associées avec ces nouvelles "
               "valeurs ?");
    // Answering no, or closing the question without an answer, gives updateOrders = false and does
    // not cancel the save: the second question still follows, and that is where the user can give
    // up.
    DialogHelper::confirm(this, message, tx("Update", "Modifier"), options)
        .then(this, [askSave](std::optional<bool> answer) { askSave(answer.value_or(false)); });
}

void ProductDetailPage::sendUpdate(bool updateOrders)
{
    const auto &product = m_notifier.object();
    if (!product)
        return;
    // The body is built from copies: the sheet keeps its display records.
    const std::optional<ProductUpdate> body = ProductUpdate::fromProduct(*product, updateOrders);
    // An empty result means the product cannot be turned into a request. It is reported with the
    // same message as a failed validation, and before the sheet is marked busy, so there is
    // nothing to undo.
    if (!body) {
        DialogHelper::error(this,
                            requiredFieldsMessage(),
                            tx("Unable to save", "Impossible de sauvegarder"));
        return;
    }
    // From here save() returns at once. The mark must be cleared when the answer comes, whether
    // good or bad, or the sheet could not be saved again.
    m_frame->setBusy(true);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<ProductDetailPage> self(this);
    ProductService::updateProduct(*body)
        .then(this, [self, ticket](const ZavoResponseDTO<Product> &envelope) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->m_frame->setBusy(false);
            // The response is dereferenced only after changeMade() has accepted the envelope. On a
            // refusal the sheet stays open with its edits, ready for another try.
            if (changeMade(envelope, self))
                self->m_frame->leave(*envelope.response);
        });
}

void ProductDetailPage::deleteProduct()
{
    const auto &product = m_notifier.object();
    if (!product)
        return;
    // The id is copied because product refers to the notifier's own object, which a reload could
    // replace while the question is open.
    const qint64 id = product->id;
    if (m_frame->deleting())
        return;
    QPointer<ProductDetailPage> self(this);
    DialogHelper::confirm(this,
                          tx("Delete product ?", "Supprimer l'article ?"),
                          tx("Deletion", "Suppression"))
        .then(this, [self, id](std::optional<bool> answer) {
            // Deletion is tested again here, since another one may have started between the first
            // test and the user's answer.
            if (!self || !answer.value_or(false) || self->m_frame->deleting())
                return;
            // The frame receives a future that yields true when the server has deleted the product
            // and false when it refused or the page is gone. The true does not wait for the
            // success message to be closed; leaving the sheet does.
            self->m_frame->holdDeletion(
                ProductService::deleteProduct(id)
                    .then(self, [self](const ZavoResponseDTO<bool> &envelope) {
                        if (!self || !changeMade(envelope, self))
                            return false;
                        DialogHelper::success(self,
                                              tx("Deletion completed successfully.",
                                                 "Suppression effectuée avec succès."),
                                              tx("Deletion", "Suppression"))
                            .then(self, [self] {
                                if (self)
                                    self->m_frame->leave();
                            });
                        return true;
                    }));
        });
}

// Builds the menu anew on each click, so it follows the rights held at that moment. It has one to
// three entries, as the history is added without a test.
void ProductDetailPage::showActions()
{
    auto item =
        [](const QString &title, std::optional<QString> description, std::function<void()> action) {
            ActionItem entry;
            entry.title = title;
            entry.description = std::move(description);
            entry.action = std::move(action);
            return entry;
        };
    // Duplicating writes a product, recomputing runs on the stock: each is
    // offered only to a profile that may.
    QList<ActionItem> items;
    if (UserRights::holds(UserRights::kProduct, UserRights::Grant::create))
        items.append(item(tx("Duplicate", "Dupliquer"),
                          tx("Duplicate product", "Dupliquer l'article"),
                          [this] { displayCloneProduct(); }));
    items.append(item(tx("Product history", "Historique article"),
                      std::nullopt,
                      [this] { showProductAudit(); }));
    if (UserRights::holds(UserRights::kStock, UserRights::Grant::execute))
        items.append(item(QStringLiteral("Recalculer le stock et les prix"),
                          std::nullopt,
                          [this] { recalculateStockAndPrices(); }));
    ZavoActionMenu::showFor(m_action, items);
}

void ProductDetailPage::displayCloneProduct()
{
    const auto &product = m_notifier.object();
    // With no product loaded the view gets id 0 and an empty designation instead of a dereferenced
    // null.
    auto *view = new ProductCloneView(product ? product->id : 0,
                                      product ? product->label1 : QString());
    QPointer<ProductDetailPage> self(this);
    DialogHelper::custom<QString>(this,
                                  new ZavoDialogModalHeader(
                                      tx("Clone a product", "Cloner un article")),
                                  view)
        .then(this, [self](std::optional<QString> code) {
            // No code means the dialog was closed without a duplicate, so the sheet stays as it
            // is. With a code, the notification shows it and the sheet is left.
            if (!self || !code)
                return;
            DialogHelper::showNotification(
                self,
                tx("Success: The product has been duplicated with the code ",
                   "Succès : L'article a été dupliqué avec le code ")
                    + *code,
                ToastKind::success);
            self->m_frame->leave();
        });
}

void ProductDetailPage::showProductAudit()
{
    // A product not loaded yet is passed on as "no id" rather than as id 0.
    const auto &product = m_notifier.object();
    RecordSheetFrame::showHistory(this,
                                  tx("Product history", "Historique article"),
                                  product ? std::optional<qint64>(product->id) : std::nullopt,
                                  AuditScopes::product());
}

QFuture<bool> ProductDetailPage::confirmDropEdits()
{
    if (!m_notifier.isModified())
        return QtFuture::makeReadyFuture(true);
    // Closing the question without an answer counts as a refusal, so the edits are kept. The
    // continuation uses nothing of the page and so needs no QPointer.
    return DialogHelper::confirm(this,
                                 tx("The product will be read again from the server: the changes "
                                    "not saved yet will be lost. Continue?",
                                    "L'article va être relu depuis le serveur : les modifications "
                                    "non sauvegardées seront perdues. Continuer ?"),
                                 tx("Editing in progress", "Modification en cours"))
        .then([](std::optional<bool> answer) { return answer.value_or(false); });
}

// Asks twice before acting: first whether unsaved edits may be lost, because success ends in a
// reload, then whether to recompute at all. The first question is skipped when nothing was edited.
void ProductDetailPage::recalculateStockAndPrices()
{
    const auto &product = m_notifier.object();
    if (!product)
        return;
    // Copied by value, as it has to last through two questions and a server call, during which the
    // notifier's object may change.
    const qint64 id = product->id;
    QPointer<ProductDetailPage> self(this);
    confirmDropEdits().then(this, [self, id](bool go) {
        if (!self || !go)
            return;
        DialogHelper::confirm(
            self,
            QStringLiteral(
                "Êtes-vous sûr de vouloir recalculer le stock et les prix de ce produit ?"),
            QStringLiteral("Recalculer le stock et les prix"))
            .then(self, [self, id](std::optional<bool> answer) {
                if (!self || !answer.value_or(false))
                    return;
                const LoadingTicket ticket
                    = DialogHelper::showLoadingDialog(self, QStringLiteral("Recalcul en cours..."));
                StockService::recalculProductStockAndPrices(id)
                    .then(self, [self, ticket](const ZavoResponseDTO<bool> &envelope) {
                        // The waiting dialog is closed before the answer is examined, so a refused
                        // recalculation does not leave it open.
                        DialogHelper::hideLoadingDialog(ticket);
                        if (!self)
                            return;
                        if (!changeMade(envelope, self.data()))
                            return;
                        DialogHelper::showNotification(
                            self,
                            QStringLiteral("Recalcul du stock et des prix terminé avec succès."),
                            ToastKind::success);
                        // The recalculation took place on the server, so the sheet must read the
                        // product again to show its results. With false, a failed read keeps the
                        // sheet open.
                        self->fetchProduct(false);
                    });
            });
    });
}

} // namespace zavo

#include "moc_product_detail_page.cpp"
