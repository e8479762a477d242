/*
 * Shows one supplier attribute model with a row for each attribute, and lets the user add or
 * delete attributes. Both changes take the same path: the list in m_model is altered, the rows are
 * rebuilt, the whole model is sent, and the model is read again so that the server's state
 * replaces the local one. m_busy marks a read or a save under way and turns away a second one, so
 * the save has to clear it before it starts the read. The form for a new attribute reaches the
 * page only through the store function it is given.
 */
#include "pages/supplier/supplier_attribute_view/supplier_attribute_detail_page.h"

#include "components/small/zavo_switch.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/attribute_deletion.h"
#include "helpers/dialog_helper.h"
#include "helpers/supplier_attribute_helper.h"
#include "l10n/app_localizations.h"
#include "l10n/tx.h"
#include "router/router.h"
#include "services/supplier/supplier_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"
#include "validators/zavo_validators.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

// An ordinary model shows its own name. An internal one shows the marketplace label looked up from
// its code, in parentheses, and its stored name is left out.
QString attributeModelShownName(const SupplierAttributeModel &model)
{
    if (!model.internal)
        return model.name;
    return QStringLiteral("(") + AppLocalizations::current().marketplaceIdentifiersLabel(model.code)
           + QStringLiteral(")");
}

} // namespace

// With code "DIM" and name "Sizes" the French title reads "Attribut(s) du modèle - DIM Sizes";
// were the model internal, the parenthesised label would stand in place of "Sizes".
QString SupplierAttributeDetailPage::titleOf(const SupplierAttributeModel &model)
{
    return tx("Model attribute(s) -", "Attribut(s) du modèle -") + u' ' + model.code + u' '
           + attributeModelShownName(model);
}

// Only the id of the given model is kept. The title and the rows stay empty until the first read
// has filled m_model, which is why the methods that change the list check m_model first.
SupplierAttributeDetailPage::SupplierAttributeDetailPage(SupplierAttributeModel model,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_id(model.id)
{
    setObjectName(QStringLiteral("SupplierAttributeDetailPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *top = new QHBoxLayout;
    m_title = new QLabel(content);
    m_title->setObjectName(QStringLiteral("attributeModelTitle"));
    auto *add = new ZavoElevatedButton(tx("Add an attribute", "Ajouter un attribut"), content);
    add->setObjectName(QStringLiteral("attributeAdd"));
    connect(add, &ZavoElevatedButton::clicked, this, [this] { openAttributeForm(); });
    top->addWidget(m_title, 1);
    top->addWidget(add);
    column->addLayout(top);
    auto *holder = new QWidget;
    m_rows = new QVBoxLayout(holder);
    // The scroll area stretches the holder to its own height; the alignment keeps a few rows
    // together at the top instead of spreading them.
    m_rows->setAlignment(Qt::AlignTop);
    auto *scroll = new QScrollArea(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    auto *frame = new ZavoShadowContainer;
    frame->setHeaderShown(false);
    frame->setContent(content);

    m_pages = new QStackedLayout(this);
    // The order of these two calls fixes the indexes: 0 is the loader, shown first, and 1 the
    // content that reloadAttributeModel() switches to.
    m_pages->addWidget(new ZavoLoader(this));
    m_pages->addWidget(frame);
    // The first read starts from the event loop, once the constructor has returned, so the creator
    // can connect to reloaded() before it is emitted.
    QTimer::singleShot(0, this, [this] { reloadAttributeModel(); });
}

void SupplierAttributeDetailPage::leave()
{
    if (Router *router = Router::of(this))
        router->pop();
}

// Reads the model by its id and replaces m_model and the rows with the answer. A call made while a
// read or a save is under way does nothing and emits nothing. The answer passes through two steps,
// the service's and then readResponse's, and the page is checked again in each because it may be
// closed in between.
void SupplierAttributeDetailPage::reloadAttributeModel()
{
    if (m_busy)
        return;
    m_busy = true;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<SupplierAttributeDetailPage> self(this);
    SupplierService::getSupplierAttributeModel(m_id).then(
        this, [self, ticket](const ZavoResponseDTO<SupplierAttributeModel> &envelope) {
            if (!self) {
                DialogHelper::hideLoadingDialog(ticket);
                return;
            }
            ApiHelpers::readResponse(envelope, self.data(), false, true)
                .then(self.data(), [self, ticket](std::optional<SupplierAttributeModel> model) {
                    DialogHelper::hideLoadingDialog(ticket);
                    if (!self)
                        return;
                    // Cleared before the signal and before any exit below, so that a slot
                    // connected to reloaded() can already start another change.
                    self->m_busy = false;
                    // Set for a missing model too: it tells that an answer came, not that a model
                    // was found.
                    self->m_loaded = true;
                    // Without a model there is nothing to show or edit, so listeners are told
                    // first and the page then leaves its route.
                    if (!model) {
                        emit self->reloaded(false);
                        self->leave();
                        return;
                    }
                    // Done before the copy into m_model, so that the rows and any later save start
                    // from the reset values.
                    SupplierAttributeHelper::resetValues(*model, 0);
                    self->m_model = *model;
                    self->rebuild();
                    self->m_pages->setCurrentIndex(1);
                    emit self->reloaded(true);
                });
        });
}

// Builds the title and all rows anew from m_model, which must be set. Each delete button holds the
// position its attribute had at that moment, so any change to the list has to be followed by a
// call here: with three attributes, removing position 1 moves the last one from 2 to 1, and only a
// rebuild gives its button the new number.
void SupplierAttributeDetailPage::rebuild()
{
    // Deletion is left to the event loop, since a widget of the old content may still be handling
    // an event. On the first call the pointer is null and there is nothing to remove.
    if (m_content)
        m_content->deleteLater();
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    m_rows->addWidget(m_content);
    m_title->setText(titleOf(*m_model));
    QFont font = m_title->font();
    font.setBold(true);
    m_title->setFont(font);
    // One model of one attribute per row, so that each row has its own input.
    for (qsizetype position = 0; position < m_model->supplierAttributes->size(); ++position) {
        // The copy has its list cut down to one attribute, while m_model keeps the full list that
        // a save sends. The getter passed below captures the shared pointer, so the copy lives as
        // long as the input holds that getter.
        auto single = std::make_shared<SupplierAttributeModel>(*m_model);
        single->supplierAttributes = QList<SupplierAttribute>{
            (*m_model->supplierAttributes)[position]};
        QList<ZavoTextForm *> checked;
        QWidget *input = SupplierAttributeHelper::buildSupplierAttributeValues(
            m_content, [single] { return single.get(); }, [](bool) {}, &checked);
        auto *remove = new QToolButton(m_content);
        remove->setObjectName(QStringLiteral("attributeDelete%1").arg(position));
        remove->setText(QStringLiteral("🗑"));
        remove->setStyleSheet(QStringLiteral("color: #E53935;"));
        connect(remove, &QToolButton::clicked, this, [this, position] { deleteAttribute(position); });
        auto *row = new QHBoxLayout;
        row->addWidget(input, 1);
        row->addWidget(remove);
        column->addLayout(row);
    }
}

void SupplierAttributeDetailPage::openAttributeForm()
{
    if (!m_model)
        return;
    auto *header = new ZavoDialogModalHeader(tx("Add an attribute to model",
                                                "Ajouter un attribut au modèle")
                                             + u' ' + attributeModelShownName(*m_model));
    CustomDialogOptions options;
    QPointer<SupplierAttributeDetailPage> self(this);
    // The form may call this after the page is gone; it then gets a ready false, the same answer
    // as for a refused save.
    auto *form = new SupplierAttributeAttributeView([self](const SupplierAttribute &attribute) {
        return self ? self->addAttribute(attribute) : QtFuture::makeReadyFuture(false);
    });
    DialogHelper::custom<SupplierAttribute>(this, header, form, options);
}

// The attribute appears in the rows before the server has answered. If the save is refused, the
// read that follows brings back the list without it. While the page is busy the answer is false at
// once and the list is untouched.
QFuture<bool> SupplierAttributeDetailPage::addAttribute(const SupplierAttribute &attribute)
{
    if (!m_model || m_busy)
        return QtFuture::makeReadyFuture(false);
    m_model->supplierAttributes->append(attribute);
    rebuild();
    return saveThenReload();
}

void SupplierAttributeDetailPage::deleteAttribute(qsizetype position)
{
    if (!m_model || m_busy || position >= m_model->supplierAttributes->size())
        return;
    const SupplierAttribute &attribute = (*m_model->supplierAttributes)[position];
    // The label is taken as a string of its own, since the reference into the list must not be
    // used once the question is open.
    const QString name = SupplierAttributeHelper::attributeLabel(attribute, m_model->internal);
    QPointer<SupplierAttributeDetailPage> self(this);
    attributeDeletion::askAttribute(this, name).then(this, [self, position](bool confirmed) {
        // The answer comes later, so the conditions are checked again: if position 2 was asked
        // about and the list has since shrunk to two attributes, 2 >= 2 ends it here.
        if (!self || !confirmed || !self->m_model || self->m_busy
            || position >= self->m_model->supplierAttributes->size())
            return;
        self->m_model->supplierAttributes->removeAt(position);
        self->rebuild();
        self->saveThenReload();
    });
}

// Sends the whole of m_model; callers make sure that it is set and that the page is not busy. The
// future gives the outcome of the save alone and is finished without waiting for the read started
// at its end.
QFuture<bool> SupplierAttributeDetailPage::saveThenReload()
{
    m_busy = true;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<SupplierAttributeDetailPage> self(this);
    return SupplierService::updateSupplierAttributeModel(
               SupplierAttributeModelUpdate::fromModel(*m_model))
        .then(this, [self, ticket](const ZavoResponseDTO<SupplierAttributeModel> &envelope) {
            // Hidden before the page is checked, so that the loading dialog does not depend on the
            // page still being there.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return false;
            const bool stored
                = ApiHelpers::readResponse(envelope, self.data(), false, true).result().has_value();
            // Has to come before the reload, which returns at once while m_busy is set. The reload
            // runs after a refusal too, to undo the local change.
            self->m_busy = false;
            self->reloadAttributeModel();
            return stored;
        });
}

void SupplierAttributeDetailPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

SupplierAttributeAttributeView::SupplierAttributeAttributeView(Store store, QWidget *parent)
    : QWidget(parent)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("SupplierAttributeAttributeView"));
    const Scale scale = Scale::of(this);
    m_title = new ZavoTextForm(tx("Title", "Titre"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("type"));
    // The blank first entry carries no data, so submit() reads an empty type from it and the user
    // has to make a choice.
    m_type->addItem(QString());
    for (const SupplierAttributeTypeEnum type : supplierAttributeTypes())
        m_type->addItem(supplierAttributeTypeCode(type), supplierAttributeTypeCode(type));
    m_typeError = new QLabel(tx("Please select a supplier attribute type",
                                "Veuillez sélectionner un type d'attribut fournisseur"),
                             this);
    m_typeError->setStyleSheet(QStringLiteral("color: #E53935;"));
    m_typeError->hide();
    auto *required = new ZavoSwitch(tx("Required", "Requis"), false, [this](bool on) {
        m_required = on;
    });
    required->setObjectName(QStringLiteral("required"));
    auto *add = new ZavoElevatedButton(tx("Add", "Ajouter"), this);
    add->setObjectName(QStringLiteral("attributeSubmit"));
    add->setBackgroundColor(QColor(0xFF3BA90F));
    connect(add, &ZavoElevatedButton::clicked, this, [this] { submit(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(new QLabel(QStringLiteral("Type"), this));
    layout->addWidget(m_type);
    layout->addWidget(m_typeError);
    layout->addWidget(required);
    layout->addWidget(add, 0, Qt::AlignRight);
    setFixedWidth(int(scale.sw(500)));
}

// Checks the title and the type, then hands a new attribute to m_store. The form closes only on
// true; on false it stays open with its input and can be sent again.
void SupplierAttributeAttributeView::submit()
{
    if (m_storing)
        return;
    // validate() returns the error if there is one, so no value means valid. The title is checked
    // before the type without returning in between, so both errors can show at once.
    const bool titled = !m_title->validate().has_value();
    const QString type = m_type->currentData().toString();
    m_typeError->setVisible(type.isEmpty());
    if (!titled || type.isEmpty())
        return;
    SupplierAttribute attribute = SupplierAttribute::create();
    attribute.title = m_title->text();
    attribute.type = type;
    attribute.required = m_required;
    attribute.supplierAttributeValue = SupplierAttributeValue::create();
    // Blocks further clicks until the store has answered, so that one form does not add the same
    // attribute twice.
    m_storing = true;
    m_store(attribute).then(this, [this, attribute](bool stored) {
        m_storing = false;
        if (stored)
            DialogHelper::closeWith(this, attribute);
    });
}

} // namespace zavo

#include "moc_supplier_attribute_detail_page.cpp"
