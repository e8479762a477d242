#include "pages/deposit/views/deposit_product_view.h"

#include "components/formatter/zavo_number_text_input_formatter.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_number_form.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/user_rights.h"
#include "pages/deposit/views/deposit_supplier_reference_view.h"
#include "services/deposit/deposit_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/follow_theme.h"
#include "theme/icons/kit_icons.h"
#include "validators/zavo_validators.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zavo {

namespace {

const auto kDepositItemPriceFormatter
    = std::make_shared<ZavoNumberTextInputFormatter>(2, ZavoNumberFormatterOptions{}.negatives());

std::optional<QString> depositBlankToNull(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<qint64> depositChosenId(const QLineEdit *field)
{
    bool ok = false;
    const qint64 id = field->text().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

DepositProductView::DepositProductView(std::optional<DepositProduct> product, QWidget *parent)
    : QWidget(parent)
    , m_product(std::move(product))
    , m_mayWrite(
          UserRights::holds(UserRights::kProduct,
                            m_product ? UserRights::Grant::update : UserRights::Grant::create))
{
    setObjectName(QStringLiteral("DepositProductView"));
    if (m_product)
        m_references = m_product->supplierReferences;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(Scale::of(this).sw(16)));
    row->addWidget(buildForm(), 1);
    if (m_product) {
        row->addWidget(buildSupplierReferences());
        QTimer::singleShot(0, this, [this] { loadSupplierReferences(); });
    }
    chainKeys();
}

QWidget *DepositProductView::initialFocus() const
{
    return m_product ? static_cast<QWidget *>(m_name->lineEdit())
                     : static_cast<QWidget *>(m_code->lineEdit());
}

QWidget *DepositProductView::buildForm()
{
    auto *form = new QWidget(this);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    m_code = new ZavoTextForm(QStringLiteral("Code"), form);
    m_code->setObjectName(QStringLiteral("depositProductCode"));
    m_code->setMaxLength(15);
    m_code->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_name = new ZavoTextForm(QStringLiteral("Nom"), form);
    m_name->setObjectName(QStringLiteral("depositProductName"));
    m_name->setMaxLength(50);
    m_price = new ZavoNumberForm(QStringLiteral("Prix unitaire"), form);
    m_price->setObjectName(QStringLiteral("depositProductPrice"));
    m_price->setFormatter(kDepositItemPriceFormatter);

    m_unitId = new QLineEdit(form);
    m_unitId->hide();
    m_vatId = new QLineEdit(form);
    m_vatId->hide();
    auto selector = [this, form](const QString &label,
                                 ETypeList type,
                                 QLineEdit *id,
                                 std::function<void()> enter,
                                 std::function<void()> escape) {
        ZavoTextFormSelectorOptions options;
        options.label = label;
        options.readOnly = !m_mayWrite;
        options.listType = type;
        options.idController = id;
        options.onEnterPressed = std::move(enter);
        options.onEscapePressed = std::move(escape);
        options.validator = &ZavoValidators::isNullOrEmptyValidatorNoMessage;
        return new ZavoTextFormSelector(options, form);
    };
    m_unit = selector(
        QStringLiteral("Unité"), ETypeList::unit, m_unitId,
        [this] { m_vat->codeField()->lineEdit()->setFocus(); },
        [this] { m_price->lineEdit()->setFocus(); });
    m_unit->setObjectName(QStringLiteral("depositProductUnit"));
    m_vat = selector(
        QStringLiteral("Régime TVA"), ETypeList::vatProductAppliance, m_vatId,
        [this] { m_save->setFocus(); }, [this] { m_unit->codeField()->lineEdit()->setFocus(); });
    m_vat->setObjectName(QStringLiteral("depositProductVat"));

    if (m_product) {
        m_code->setText(m_product->code);
        m_code->setReadOnly(true);
        m_code->setEnabled(false);
        m_name->setText(m_product->name.value_or(QString()));
        m_price->setText(QString::number(m_product->unitPrice, 'f', 2));
        m_unitId->setText(QString::number(m_product->unitId));
        m_unit->idControllerChanged();
        m_vatId->setText(QString::number(m_product->vatApplianceId));
        m_vat->idControllerChanged();
    }
    m_name->setReadOnly(!m_mayWrite);
    m_price->setReadOnly(!m_mayWrite);
    m_save = new ZavoElevatedButton(m_product ? QStringLiteral("Modifier")
                                              : QStringLiteral("Ajouter"),
                                    form);
    m_save->setObjectName(QStringLiteral("depositProductSave"));
    m_save->setFocusPolicy(Qt::StrongFocus);
    m_save->setFocusedBorderSide(BorderSide{QColor(0xFF194A7A), 5});
    m_save->setVisible(m_mayWrite);
    connect(m_save, &ZavoElevatedButton::clicked, this, [this] { save(); });
    connect(m_save, &ZavoElevatedButton::escapePressed, this, [this] {
        m_vat->codeField()->lineEdit()->setFocus();
    });
    for (QWidget *field : {static_cast<QWidget *>(m_code), static_cast<QWidget *>(m_name),
                           static_cast<QWidget *>(m_price), static_cast<QWidget *>(m_unit),
                           static_cast<QWidget *>(m_vat)})
        column->addWidget(field);
    column->addStretch();
    column->addWidget(m_save, 0, Qt::AlignRight);
    return form;
}

// Enter goes forward and Escape back along the fields; Escape in the code
// field closes the dialog unsaved.
void DepositProductView::chainKeys()
{
    connect(m_code, &ZavoTextForm::enterPressed, this, [this] { m_name->lineEdit()->setFocus(); });
    connect(m_code, &ZavoTextForm::escapePressed, this, [this] { DialogHelper::dismiss(this); });
    connect(m_name, &ZavoTextForm::enterPressed, this, [this] { m_price->lineEdit()->setFocus(); });
    connect(m_name, &ZavoTextForm::escapePressed, this, [this] {
        if (isNew())
            m_code->lineEdit()->setFocus();
        else
            DialogHelper::dismiss(this);
    });
    connect(m_price, &ZavoTextForm::enterPressed, this, [this] {
        m_unit->codeField()->lineEdit()->setFocus();
    });
    connect(m_price, &ZavoTextForm::escapePressed, this, [this] { m_name->lineEdit()->setFocus(); });
}

QWidget *DepositProductView::buildSupplierReferences()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("depositReferencesPanel"));
    m_panel->setFixedWidth(int(Scale::of(this).sw(320)));
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Références fournisseur"), m_panel);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    auto *add = new QToolButton(m_panel);
    add->setObjectName(QStringLiteral("depositReferenceAdd"));
    followThemeIcon(add, KitIcon::add, themeColour(&ThemeSpec::onBackground));
    add->setToolTip(QStringLiteral("Ajouter une référence fournisseur"));
    add->setAutoRaise(true);
    add->setVisible(m_mayWrite);
    connect(add, &QToolButton::clicked, this, [this] { addSupplierReference(); });
    header->addWidget(title, 1);
    header->addWidget(add);
    column->addLayout(header);
    m_entries = new QVBoxLayout;
    column->addLayout(m_entries);
    column->addStretch();
    showSupplierReferences(m_references);
    return m_panel;
}

void DepositProductView::showSupplierReferences(const QList<DepositSupplierReference> &references)
{
    m_references = references;
    while (QLayoutItem *item = m_entries->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (references.isEmpty()) {
        auto *hint = new QLabel(QStringLiteral("Aucune référence — les factures de ce fournisseur "
                                               "ne seront pas reconnues automatiquement."),
                                m_panel);
        hint->setObjectName(QStringLiteral("depositReferencesHint"));
        hint->setWordWrap(true);
        followReadableInk(hint, QColor(0xFF737373));
        m_entries->addWidget(hint);
        return;
    }
    for (const DepositSupplierReference &reference : references) {
        auto *entry = new QWidget(m_panel);
        entry->setObjectName(QStringLiteral("depositReferenceEntry"));
        auto *line = new QHBoxLayout(entry);
        line->setContentsMargins(0, 0, 0, 0);
        auto *texts = new QVBoxLayout;
        auto *title = new QLabel(reference.supplierReference, entry);
        QStringList parts;
        for (const auto &part : {reference.supplierCode, reference.supplierName})
            if (part && !part->isEmpty())
                parts << *part;
        auto *subtitle = new QLabel(entry);
        subtitle->setObjectName(QStringLiteral("depositReferenceSubtitle"));
        const QString text = parts.join(QStringLiteral(" — "));
        subtitle->setText(subtitle->fontMetrics().elidedText(text, Qt::ElideRight,
                                                             int(Scale::of(this).sw(260))));
        subtitle->setToolTip(text);
        texts->addWidget(title);
        texts->addWidget(subtitle);
        auto *remove = new QToolButton(entry);
        remove->setObjectName(QStringLiteral("depositReferenceDelete"));
        remove->setIcon(kitIcon(KitIcon::bin, QColor(0xFFDC2626)));
        remove->setToolTip(QStringLiteral("Supprimer"));
        remove->setAutoRaise(true);
        remove->setVisible(m_mayWrite);
        const qint64 id = reference.id;
        connect(remove, &QToolButton::clicked, this, [this, id] { deleteSupplierReference(id); });
        line->addLayout(texts, 1);
        line->addWidget(remove);
        m_entries->addWidget(entry);
    }
}

void DepositProductView::loadSupplierReferences()
{
    QPointer<DepositProductView> self(this);
    DepositService::getDepositProductById(m_product->id)
        .then(this, [self](const ZavoResponseDTO<DepositProduct> &reply) {
            if (!self)
                return;
            if (const auto product = ApiHelpers::readResponse(reply, self.data(), false, true).result())
                self->showSupplierReferences(product->supplierReferences);
        });
}

void DepositProductView::takeProductReply(const ZavoResponseDTO<DepositProduct> &reply)
{
    if (const auto product = changeAnswer(reply, this))
        showSupplierReferences(product->supplierReferences);
}

void DepositProductView::addSupplierReference()
{
    auto *view = new DepositSupplierReferenceView(m_product->id);
    auto *header = new ZavoDialogModalHeader(QStringLiteral("Référence fournisseur"));
    header->setFixedHeight(int(Scale::of(this).sh(40)));
    QPointer<DepositProductView> self(this);
    DialogHelper::custom<DepositProduct>(this, header, view)
        .then(this, [self](std::optional<DepositProduct> product) {
            if (self && product)
                self->showSupplierReferences(product->supplierReferences);
        });
}

void DepositProductView::deleteSupplierReference(qint64 referenceId)
{
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DepositProductView> self(this);
    DepositService::deleteSupplierReference(referenceId)
        .then(this, [self, ticket](const ZavoResponseDTO<DepositProduct> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (self)
                self->takeProductReply(reply);
        });
}

bool DepositProductView::validated()
{
    bool valid = !m_code->validate();
    valid = !m_unit->codeField()->validate() && valid;
    valid = !m_vat->codeField()->validate() && valid;
    return valid && depositChosenId(m_unitId) && depositChosenId(m_vatId);
}

std::optional<DepositProductCreate> DepositProductView::createBody()
{
    if (!validated())
        return std::nullopt;
    DepositProductCreate body = DepositProductCreate::create();
    body.code = m_code->text();
    body.name = depositBlankToNull(m_name->text());
    body.unitPrice = kDepositItemPriceFormatter->formatToDouble(m_price->text()).value_or(0);
    body.unitId = *depositChosenId(m_unitId);
    body.vatApplianceId = *depositChosenId(m_vatId);
    return body;
}

std::optional<DepositProductUpdate> DepositProductView::updateBody()
{
    if (!validated())
        return std::nullopt;
    DepositProductUpdate body = DepositProductUpdate::create();
    body.depositProductId = m_product->id;
    body.name = depositBlankToNull(m_name->text());
    body.unitPrice = kDepositItemPriceFormatter->formatToDouble(m_price->text()).value_or(0);
    body.unitId = *depositChosenId(m_unitId);
    body.vatApplianceId = *depositChosenId(m_vatId);
    return body;
}

void DepositProductView::save()
{
    if (isNew())
        onCreate();
    else
        onUpdate();
}

void DepositProductView::onCreate()
{
    const auto body = createBody();
    if (!body)
        return;
    m_save->setEnabled(false);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DepositProductView> self(this);
    DepositService::createDepositProduct(*body).then(
        this, [self, ticket](const ZavoResponseDTO<DepositProduct> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->m_save->setEnabled(true);
            if (changeMade(reply, self.data()))
                DialogHelper::close(self.data());
        });
}

void DepositProductView::onUpdate()
{
    const auto body = updateBody();
    if (!body)
        return;
    m_save->setEnabled(false);
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    QPointer<DepositProductView> self(this);
    DepositService::updateDepositProduct(*body).then(
        this, [self, ticket](const ZavoResponseDTO<DepositProduct> &reply) {
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            self->m_save->setEnabled(true);
            if (changeMade(reply, self.data()))
                DialogHelper::close(self.data());
        });
}

} // namespace zavo

#include "moc_deposit_product_view.cpp"
