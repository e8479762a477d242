/*
 * Asks for the code and label of a product copy and sends the clone request. A stack shows one of
 * three pages: a loader, the form, or a panel with a retry button. The numbering setting is read
 * first, since it decides whether the code is typed, prefilled or locked; the form appears only
 * once that is known. After a successful clone the dialog closes with the code of the new product,
 * and after a refusal it stays open for another try.
 */
#include "pages/product/product_detail_view/sub_page/product_clone_view.h"

#include "components/small/read_failure_panel.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_loader.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "formatter/code_input_formatter.h"
#include "formatter/upper_case_text_formatter.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "l10n/tx.h"
#include "services/configuration/configuration_service.h"
#include "services/product/product_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "validators/zavo_validators.h"

#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QString kCloneAutoCode = QString::fromLatin1(autoCodeText);

} // namespace

ProductCloneView::ProductCloneView(qint64 sourceProductId, const QString &label1, QWidget *parent)
    : QWidget(parent)
    , m_sourceId(sourceProductId)
{
    setObjectName(QStringLiteral("productCloneView"));
    setMinimumWidth(int(Scale::of(this).sw(420)));
    // The loader must stay the first page: readCodeInputType() selects it by index 0, and the
    // stack shows its first page from the start. The two others are selected by pointer.
    m_stack = new QStackedLayout(this);
    m_stack->addWidget(new ZavoLoader);
    m_stack->addWidget(buildForm(label1));
    m_stack->addWidget(buildUnread());
    // The read waits for the event loop, so the constructor has finished and all three pages exist
    // before an answer can touch them.
    QTimer::singleShot(0, this, &ProductCloneView::readCodeInputType);
}

QWidget *ProductCloneView::buildForm(const QString &label1)
{
    const Scale scale = Scale::of(this);
    m_form = new QWidget;
    auto *card = new ZavoShadowContainer(m_form);
    card->setTitle(tx("Cloning information", "Informations de clonage"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(int(scale.sh(10)));

    m_code = new ZavoTextForm(tx("New code", "Nouveau code"), content);
    m_code->setObjectName(QStringLiteral("productCloneCode"));
    m_code->setMaxLength(15);
    m_code->setFormatters(
        {std::make_shared<UpperCaseTextFormatter>(), std::make_shared<CodeInputFormatter>()});
    m_code->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_code->setShowErrorText(false);
    // In hybrid mode, Enter on an emptied code puts the automatic code back, so a user who deleted
    // it need not retype it.
    connect(m_code, &ZavoTextForm::enterPressed, this, [this] {
        if (m_mode == CodeInputType::hybrid && m_code->text().trimmed().isEmpty())
            m_code->setText(kCloneAutoCode);
    });

    m_label = new ZavoTextForm(tx("Label 1", "Libellé 1"), content);
    m_label->setObjectName(QStringLiteral("productCloneLabel"));
    m_label->setMaxLength(50);
    m_label->setText(label1);
    m_label->setValidator(&ZavoValidators::isNullOrEmptyValidatorNoMessage);
    m_label->setShowErrorText(false);

    m_clone = new ZavoElevatedButton(tx("Clone", "Cloner"), content);
    m_clone->setObjectName(QStringLiteral("productCloneButton"));
    // Cloning makes a product of what the dialog shows: Escape asks first.
    TypedDataGuard::markSaves(m_clone);
    connect(m_clone, &QAbstractButton::clicked, this, &ProductCloneView::onClone);

    column->addWidget(m_code);
    column->addWidget(m_label);
    column->addWidget(m_clone, 0, Qt::AlignRight);
    card->setContent(content);
    auto *layout = new QVBoxLayout(m_form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    return m_form;
}

// Without the numbering the code could be asked of a folder that numbers
// its products itself.
QWidget *ProductCloneView::buildUnread()
{
    auto *unread = new ReadFailurePanel(
        {"The numbering of products could not be read: no product can be cloned.",
         "La numérotation des articles n'a pas pu être lue : aucun article ne peut être cloné."});
    unread->setObjectName(QStringLiteral("productCloneUnread"));
    unread->retryButton()->setObjectName(QStringLiteral("productCloneRetry"));
    connect(unread, &ReadFailurePanel::retryClicked, this, &ProductCloneView::readCodeInputType);
    m_unread = unread;
    m_retry = unread->retryButton();
    return m_unread;
}

// Runs at opening and on each retry, both before the form has been shown, so setting the code
// afterwards cannot overwrite typed text.
void ProductCloneView::readCodeInputType()
{
    m_stack->setCurrentIndex(0);
    QPointer<ProductCloneView> self(this);
    ConfigurationService::getConfigurationByKey(QStringLiteral("product.code_input_type"))
        .then(this, [self](const ZavoResponseDTO<Configuration> &envelope) {
            // self turns null once the dialog is destroyed, and a late answer is then dropped.
            if (!self)
                return;
            const auto setting = ApiHelpers::readResponse(envelope, self, false, true).result();
            // A setting the folder does not have is the manual code.
            if (!setting && ApiHelpers::readOutcome(envelope) == ApiHelpers::ReadOutcome::failed) {
                self->m_stack->setCurrentWidget(self->m_unread);
                self->m_retry->setFocus();
                return;
            }
            // The mode must be applied before showForm(), which picks the focused field from it. A
            // missing setting or value is passed on as an empty text and ends as manual.
            self->applyCodeInputType(setting ? setting->value.value_or(QString()) : QString());
            self->showForm();
        });
}

void ProductCloneView::showForm()
{
    m_stack->setCurrentWidget(m_form);
    // An automatic code is read-only, so typing starts in the label.
    ZavoTextForm *first = m_mode == CodeInputType::automatic ? m_label : m_code;
    first->lineEdit()->setFocus();
}

// The match is exact: "auto" locks the code, "hybrid" prefills it but leaves it editable, and
// anything else, an empty text or "Auto" included, means manual with an empty field.
void ProductCloneView::applyCodeInputType(const QString &value)
{
    if (value == QStringLiteral("auto"))
        m_mode = CodeInputType::automatic;
    else if (value == QStringLiteral("hybrid"))
        m_mode = CodeInputType::hybrid;
    else
        m_mode = CodeInputType::manual;
    if (m_mode != CodeInputType::manual)
        m_code->setText(kCloneAutoCode);
    m_code->setReadOnly(m_mode == CodeInputType::automatic);
}

void ProductCloneView::onClone()
{
    // A second click while a request is under way would otherwise create a second copy.
    if (m_sending)
        return;
    // Both fields are validated before either result is tested, so a bad code does not keep the
    // label from being checked.
    const bool codeValid = !m_code->validate();
    const bool labelValid = !m_label->validate();
    if (!codeValid || !labelValid)
        return;
    ProductClone body;
    body.sourceProductId = m_sourceId;
    // The automatic code is a marker, not a real code: while the field still holds it, newCode
    // stays unset. A typed "ABC1" is sent as it stands.
    if (m_code->text() != kCloneAutoCode)
        body.newCode = m_code->text();
    body.newLabel1 = m_label->text();
    m_sending = true;
    QPointer<ProductCloneView> self(this);
    // Leaving meanwhile waits for the answer: the copy made closes the
    // dialog, a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this,
                                      ProductService::cloneProduct(body).then(
                                          this, [self](const ZavoResponseDTO<Product> &envelope) {
                                              if (!self)
                                                  return;
                                              // Released before the outcome is examined, so the
                                              // button works again after a refusal.
                                              self->m_sending = false;
                                              // A refusal is told and the dialog stays with the code and label typed.
                                              if (changeMade(envelope, self.data()))
                                                  DialogHelper::closeWith(self.data(),
                                                                          envelope.response->code);
                                          }));
}

} // namespace zavo

#include "moc_product_clone_view.cpp"
