/*
 * Holds the model a module view edits and gives its subclasses the lookups, the change report and
 * the dialog frame. The constructors only store the model source; a subclass creates its fields
 * and then hands them to install(). In dialog use install() also makes the "Ok" button, so
 * setConfirmEscape() has an effect only after it. Confirming checks the fields registered through
 * checkField() and closes the dialog with the copy.
 */
#include "pages/product/product_detail_view/module_attribute_view/module_attribute_view_base.h"

#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace zavo {

namespace {

// Enter and Escape on the "Ok" button: confirm, or back to the last field.
class ConfirmKeys : public QObject
{
public:
    // The parent owns the filter, so passing the watched button as parent makes both end together.
    ConfirmKeys(std::function<void()> enter, std::function<void()> escape, QObject *parent)
        : QObject(parent)
        , m_enter(std::move(enter))
        , m_escape(std::move(escape))
    {}

protected:
    // Returning true consumes the key, so neither the button nor the dialog around it handles the
    // same press again. Key_Return is the main key and Key_Enter the one on the keypad.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_enter();
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_escape();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_enter;
    std::function<void()> m_escape;
};

} // namespace

ModuleAttributeViewBase::ModuleAttributeViewBase(const ProductAttributeModel &model, QWidget *parent)
    : QWidget(parent)
    , m_copy(model.clone())
{
    // Points into m_copy, so both uses read and write through the same access.
    m_access = [this]() -> ProductAttributeModel * { return m_copy ? &*m_copy : nullptr; };
}

// Leaves m_copy empty, which is what isEmbedded() tests.
ModuleAttributeViewBase::ModuleAttributeViewBase(ProductAttributeHelper::ModelAccess access,
                                                 std::function<void()> onChanged,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_access(std::move(access))
    , m_onChanged(std::move(onChanged))
{}

const ProductAttributeModel *ModuleAttributeViewBase::model() const
{
    return m_access ? m_access() : nullptr;
}

// True even when the attribute has no value record, a case in which valueOf() gives null.
bool ModuleAttributeViewBase::hasAttribute(const QString &code) const
{
    const ProductAttributeModel *current = model();
    if (!current || !current->productAttributes)
        return false;
    for (const ProductAttribute &attribute : *current->productAttributes)
        if (attribute.code == code)
            return true;
    return false;
}

// The result points into the model's list and should not be kept across changes to the model. A
// first match without a record ends the search with null.
ProductAttributeValue *ModuleAttributeViewBase::valueOf(const QString &code) const
{
    ProductAttributeModel *current = m_access ? m_access() : nullptr;
    if (!current || !current->productAttributes)
        return nullptr;
    for (ProductAttribute &attribute : *current->productAttributes)
        if (attribute.code == code)
            return attribute.productAttributeValue ? &*attribute.productAttributeValue : nullptr;
    return nullptr;
}

// To be called once per view, as it sets the view's layout. Embedded, it returns before the button
// is made and m_confirm stays null.
void ModuleAttributeViewBase::install(QWidget *fields, const QString &moduleCode)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (isEmbedded()) {
        layout->addWidget(fields);
        return;
    }
    auto *card = new ZavoShadowContainer(this);
    card->setTitle(ProductAttributeHelper::moduleLabel(moduleCode));
    card->setContent(fields);
    layout->addWidget(card);
    m_confirm = new ZavoElevatedButton(QStringLiteral("Ok"), this);
    m_confirm->setObjectName(QStringLiteral("moduleConfirm"));
    TypedDataGuard::markSaves(m_confirm); // "Ok" hands back the edited copy
    connect(m_confirm, &QAbstractButton::clicked, this, &ModuleAttributeViewBase::confirm);
    layout->addWidget(m_confirm, 0, Qt::AlignRight);
    setMinimumWidth(int(Scale::of(this).sw(500)));
}

// Without a button, `escape` is simply dropped, so a subclass can call this in both uses.
void ModuleAttributeViewBase::setConfirmEscape(std::function<void()> escape)
{
    if (m_confirm)
        m_confirm->installEventFilter(
            new ConfirmKeys([this] { confirm(); }, std::move(escape), m_confirm));
}

// The callback is empty in dialog use, where changes stay in the copy until it is confirmed.
void ModuleAttributeViewBase::notifyChanged()
{
    update();
    if (m_onChanged)
        m_onChanged();
}

void ModuleAttributeViewBase::confirm()
{
    // A view that is no longer shown does not confirm, so a further click or Enter after the
    // dialog has been hidden cannot close it a second time.
    if (!m_copy || !isVisible())
        return;
    bool valid = true;
    for (ZavoTextForm *field : m_checked)
        if (field->isEnabled() && field->validate().has_value())
            valid = false; // every invalid field shows its error state
    if (valid)
        DialogHelper::closeWith(this, *m_copy);
}

} // namespace zavo
