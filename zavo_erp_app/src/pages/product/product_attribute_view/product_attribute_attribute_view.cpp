/*
 * Builds a form for a title, a type and a required switch, and offers the resulting attribute to
 * the caller's store function. The button runs submit(), which gets a complete value from
 * attribute(), passes it to the store and closes the dialog with it when the answer is true.
 * attribute() is more than a getter: each call also updates the errors shown on the form.
 */
#include "pages/product/product_attribute_view/product_attribute_attribute_view.h"

#include "components/small/zavo_switch.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "theme/components/zavo_elevated_button.h"
#include "validators/zavo_validators.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

ProductAttributeAttributeView::ProductAttributeAttributeView(Store store, QWidget *parent)
    : QWidget(parent)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("ProductAttributeAttributeView"));
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(int(scale.sh(10)));
    m_title = new ZavoTextForm(tx("Title", "Titre"), this);
    m_title->setObjectName(QStringLiteral("attributeTitle"));
    m_title->setValidator(&ZavoValidators::isNullOrEmptyValidator);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("attributeType"));
    m_type->setPlaceholderText(QStringLiteral("Type"));
    // The type code serves as both label and item data. attribute() reads the data, so a label
    // could change without altering what is stored.
    for (ProductAttributeTypeEnum type : productAttributeTypes())
        m_type->addItem(productAttributeTypeCode(type), productAttributeTypeCode(type));
    // Index -1 stands for no choice: the placeholder shows, and attribute() refuses the form until
    // a type is picked.
    m_type->setCurrentIndex(-1);
    m_typeError = new QLabel(tx("Please select a product attribute type",
                                "Veuillez sélectionner un type d'attribut article"),
                             this);
    m_typeError->setObjectName(QStringLiteral("attributeTypeError"));
    m_typeError->setStyleSheet(QStringLiteral("color:#E40F0F"));
    m_typeError->hide();
    connect(m_type, &QComboBox::currentIndexChanged, m_typeError, [this](int index) {
        if (index >= 0)
            m_typeError->hide();
    });
    m_required = new ZavoSwitch(tx("Required", "Requis"), false, [](bool) {}, this);
    m_required->setObjectName(QStringLiteral("attributeRequired"));
    m_add = new ZavoElevatedButton(tx("Add", "Ajouter"), this);
    m_add->setObjectName(QStringLiteral("attributeAddButton"));
    connect(m_add, &QAbstractButton::clicked, this, &ProductAttributeAttributeView::submit);
    column->addWidget(m_title);
    column->addWidget(new QLabel(QStringLiteral("Type"), this));
    column->addWidget(m_type);
    column->addWidget(m_typeError);
    column->addWidget(m_required);
    column->addWidget(m_add, 0, Qt::AlignRight);
    setMinimumWidth(int(scale.sw(420)));
    setFocusProxy(m_title);
}

std::optional<ProductAttribute> ProductAttributeAttributeView::attribute()
{
    // validate() gives an error or nothing, hence the negation. Both checks run before the return,
    // so an empty title and a missing type are reported together.
    const bool titleValid = !m_title->validate();
    const bool typeChosen = m_type->currentIndex() >= 0;
    m_typeError->setVisible(!typeChosen);
    if (!titleValid || !typeChosen)
        return std::nullopt;
    ProductAttribute attribute = ProductAttribute::create();
    attribute.title = m_title->text();
    attribute.type = m_type->currentData().toString();
    attribute.required = m_required->value();
    ProductAttributeValue value = ProductAttributeValue::create();
    attribute.productAttributeValue = value;
    return attribute;
}

void ProductAttributeAttributeView::submit()
{
    if (m_storing)
        return;
    const auto made = attribute();
    if (!made)
        return;
    // Blocks a second click while the store is working, which would otherwise add the attribute
    // twice. Either answer clears it, so a refused attribute can be sent again.
    m_storing = true;
    // The handler keeps its own copy of the attribute, so the dialog closes with what was stored
    // even if the form was edited meanwhile.
    m_store(*made).then(this, [this, made](bool stored) {
        m_storing = false;
        if (stored)
            DialogHelper::closeWith(this, *made);
    });
}

} // namespace zavo

#include "moc_product_attribute_attribute_view.cpp"
