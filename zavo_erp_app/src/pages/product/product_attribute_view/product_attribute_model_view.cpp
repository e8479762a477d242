/*
 * Edits the code and name of an attribute model and sends them to the product service, as a
 * creation or as a renaming. Whether a model was given at construction settles which one: the same
 * optional decides the initial texts, the read-only code, the focus and the request. The button
 * and Enter in the name field both run submit(), which checks the fields and gives either request
 * the same answer handler.
 */
#include "pages/product/product_attribute_view/product_attribute_model_view.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "services/product/product_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

ProductAttributeModelView::ProductAttributeModelView(std::optional<ProductAttributeModel> model,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_model(std::move(model))
{
    setObjectName(QStringLiteral("ProductAttributeModelView"));
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(int(scale.sh(10)));
    m_code = new ZavoTextForm(QStringLiteral("Code"), this);
    m_code->setObjectName(QStringLiteral("attributeModelCode"));
    m_code->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    // The update request carries only the id and the name, so a code edited here would never reach
    // the server.
    m_code->setReadOnly(m_model.has_value());
    m_name = new ZavoTextForm(tx("Name", "Nom"), this);
    m_name->setObjectName(QStringLiteral("attributeModelName"));
    m_name->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    if (m_model) {
        m_code->setText(m_model->code);
        m_name->setText(m_model->name);
    }
    m_confirm = new ZavoElevatedButton(m_model ? tx("Update", "Modifier") : tx("Add", "Ajouter"),
                                       this);
    m_confirm->setObjectName(QStringLiteral("attributeModelConfirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, &ProductAttributeModelView::submit);
    // Enter in the code field moves on instead of sending, since the name is required too.
    connect(m_code, &ZavoTextForm::enterPressed, m_name, [this] { m_name->setFocus(); });
    connect(m_name, &ZavoTextForm::enterPressed, this, &ProductAttributeModelView::submit);
    column->addWidget(m_code);
    column->addWidget(m_name);
    column->addWidget(m_confirm, 0, Qt::AlignRight);
    setMinimumWidth(int(scale.sw(420)));
    // Focus starts in the first field that can be edited: the name when renaming, the code when
    // creating.
    setFocusProxy(m_model ? m_name : m_code);
}

void ProductAttributeModelView::submit()
{
    if (m_sending)
        return;
    // Both fields are checked before the test, so that two empty fields show two errors at once.
    const bool codeValid = !m_code->validate();
    const bool nameValid = !m_name->validate();
    if (!codeValid || !nameValid)
        return;
    // Set before the request leaves: the button and Enter both lead here, and a second call before
    // the answer would send the model twice.
    m_sending = true;
    // Leaving meanwhile waits for the answer: a stored model closes the
    // dialog, a refusal is told before the question.
    QPointer<ProductAttributeModelView> self(this);
    auto done = [self](const ZavoResponseDTO<ProductAttributeModel> &envelope) {
        if (!self)
            return;
        // Cleared before the answer is judged, so that after a refusal the form can be sent again.
        self->m_sending = false;
        // A refusal is told and the dialog stays with the code and name typed.
        if (changeMade(envelope, self.data()))
            DialogHelper::close(self);
    };
    if (m_model) {
        ProductAttributeModelUpdate body = ProductAttributeModelUpdate::create();
        body.productAttributeModelId = m_model->id;
        body.name = m_name->text();
        // The future held is the one that ends after the handler has run, not the bare request.
        // Waiting on the request alone could let the dialog go before the refusal is told.
        TypedDataGuard::holdUntilAnswered(this,
                                          ProductService::updateProductAttributeModel(body)
                                              .then(this, done));
    } else {
        ProductAttributeModelCreate body = ProductAttributeModelCreate::create();
        body.code = m_code->text();
        body.name = m_name->text();
        TypedDataGuard::holdUntilAnswered(this,
                                          ProductService::createProductAttributeModel(body)
                                              .then(this, done));
    }
}

} // namespace zavo

#include "moc_product_attribute_model_view.cpp"
