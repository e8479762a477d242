/*
 * Binds a scrollable page of attribute inputs to the product sheet's notifier. When the loaded
 * attribute models differ from those last built from, updateControllersValue() schedules a
 * rebuild, which replaces the content and lets the subclass fill it. The inputs reach the edited
 * product through modelAccess() and report through changeReporter(). Rebuilds wait for the event
 * loop, so an input is not replaced while it is still reporting.
 */
#include "pages/product/product_detail_view/product_attribute_tab.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "theme/components/zavo_shadow_container.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

ProductAttributeTab::ProductAttributeTab(ProductDetailChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    m_holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(m_holder);
    holderLayout->setAlignment(Qt::AlignTop);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_holder);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The subclass is not constructed yet at this point. A rebuild requested from here is still
    // fine, because it runs later, when the pure virtual fill() has its implementation.
    initFormViewPage(&m_notifier);
}

ProductAttributeTab::~ProductAttributeTab()
{
    disposeFormViewPage();
}

// A missing product or list gives a shared empty list, so callers can loop without a null check.
const QList<ProductAttributeModel> &ProductAttributeTab::models() const
{
    static const QList<ProductAttributeModel> none;
    const auto &product = m_notifier.object();
    return product && product->productAttributeModels ? *product->productAttributeModels : none;
}

void ProductAttributeTab::updateControllersValue()
{
    // Inputs are made once the product is there, and again when the sheet
    // reads it anew; edits in between come from the inputs themselves.
    const auto &memory = m_notifier.memory();
    if (!memory)
        return;
    const auto &loaded = memory->productAttributeModels;
    // m_built is needed because a product loaded without a list equals the initial empty
    // m_builtFrom; without the flag that product's first build would be skipped.
    if (m_built && m_builtFrom == loaded)
        return;
    m_builtFrom = loaded;
    scheduleRebuild();
}

// Several requests before the event loop runs give a single rebuild.
void ProductAttributeTab::scheduleRebuild()
{
    if (m_rebuildScheduled)
        return;
    m_rebuildScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a request made while filling schedules another one
        // instead of being lost.
        m_rebuildScheduled = false;
        rebuild();
    });
}

// The checked list is emptied first, since fill() registers the new inputs again. The old content
// is deleted later, once control is back in the event loop.
void ProductAttributeTab::rebuild()
{
    m_built = true;
    m_checked.clear();
    m_firstInvalid = nullptr;
    if (m_content)
        m_content->deleteLater();
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignTop);
    m_holder->layout()->addWidget(m_content);
    fill(column);
    emit rebuilt();
}

// Looks the model up again at each call, so it still works after the product was replaced. It
// gives null when the tab or the list is gone or the list became too short: with 3 models, index 3
// gives null. The index must not be negative, as only the upper end is checked.
ProductAttributeHelper::ModelAccess ProductAttributeTab::modelAccess(qsizetype index)
{
    QPointer<ProductAttributeTab> self(this);
    return [self, index]() -> ProductAttributeModel * {
        Product *edited = self ? self->editedProduct() : nullptr;
        if (!edited || !edited->productAttributeModels
            || index >= edited->productAttributeModels->size())
            return nullptr;
        return &(*edited->productAttributeModels)[index];
    };
}

// Each change refreshes the sheet's state, but the inputs are made anew only when `relinked` is
// set. The report may outlive the tab and then does nothing.
ProductAttributeHelper::OnChanged ProductAttributeTab::changeReporter()
{
    QPointer<ProductAttributeTab> self(this);
    return [self](bool relinked) {
        if (!self)
            return;
        self->m_notifier.checkState();
        if (relinked)
            self->scheduleRebuild();
    };
}

// The card has no parent yet; it gets one when the caller adds it to a layout.
ZavoShadowContainer *ProductAttributeTab::card(const QString &title,
                                               QWidget *content,
                                               QWidget *trailing)
{
    auto *container = new ZavoShadowContainer;
    container->setTitle(title);
    if (trailing)
        container->setHeaderTrailing(trailing);
    container->setContent(content);
    return container;
}

// Goes on after the first error, so each enabled input is validated. The first invalid one in
// registration order is kept for firstInvalidField(). Inputs already destroyed read as null and
// are skipped.
bool ProductAttributeTab::validateForm()
{
    m_firstInvalid = nullptr;
    for (const QPointer<ZavoTextForm> &field : m_checked) {
        if (!field || !field->isEnabled())
            continue;
        if (field->validate().has_value() && !m_firstInvalid)
            m_firstInvalid = field->lineEdit();
    }
    return !m_firstInvalid;
}

} // namespace zavo

#include "moc_product_attribute_tab.cpp"
