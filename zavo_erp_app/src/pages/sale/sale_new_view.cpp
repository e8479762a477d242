/*
 * Turns one pick in a customer list into a creation request. Choosing a row stores the customer's
 * id in the pending body, turns the stack to its second page and sends the body through
 * SaleService. That id is also the view's state: zero means that nothing is being created, so it
 * is set before the request and cleared when pickAgain brings the list back.
 */
#include "pages/sale/sale_new_view.h"

#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "pages/customer/customer_list_modal.h"
#include "pages/document_editor/new_document_pick.h"
#include "services/app_config.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QTimer>

namespace zavo {

SaleNewView::SaleNewView(OrderStatusEnum status, QWidget *parent)
    : QWidget(parent)
    , m_document(SaleHeaderCreate::create(status))
    , m_controller(std::make_unique<CustomerListModalController>())
{
    setObjectName(QStringLiteral("saleNewView"));
    m_stack = NewDocumentPick::buildFrame(this, QStringLiteral("Selectionner un client"));
    const NewDocumentPick::ListGeometry geometry = NewDocumentPick::listGeometry(this);
    EntityListOptions<Customer> options;
    options.picker = true;
    options.onSelect = [this](const Customer &customer, int) { onCustomerPressed(customer); };
    options.onEscape = [this] { DialogHelper::dismiss(this); };
    options.rowHeight = geometry.rowHeight;
    options.pageSize = geometry.pageSize;
    options.initialPage = 1;
    options.initialFilters = AppConfig::userPreferences().baseSaleCustomerFilters;
    options.showAddButton = false;
    options.autofocusSearch = true;
    // The list gets a raw pointer to the controller; ownership stays with this view.
    m_list = new CustomerListModal(std::move(options), m_controller.get(), m_stack);
    m_list->setObjectName(QStringLiteral("saleNewCustomerList"));
    NewDocumentPick::addList(m_stack, m_list);
    // Runs once control is back in the event loop, after the constructor has returned; with this
    // as context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { m_controller->focusSearch(); });
}

// C++ destroys the members before QWidget deletes its children, so without the explicit delete the
// list would outlive the controller it points to.
SaleNewView::~SaleNewView()
{
    // The list goes before its controller.
    delete m_list;
    m_list = nullptr;
}

QFuture<std::optional<SaleHeader>> SaleNewView::show(QWidget *context, OrderStatusEnum status)
{
    auto *header = new ZavoDialogModalHeader(SaleFunctionHelper::newOrderTitle(status));
    return DialogHelper::custom<SaleHeader>(context,
                                       header,
                                       new SaleNewView(status),
                                       NewDocumentPick::dialogOptions());
}

void SaleNewView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DialogHelper::dismiss(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void SaleNewView::onCustomerPressed(const Customer &customer)
{
    // The first pick wins: a second Enter or a double click creates nothing more.
    if (m_document.customerId != 0)
        return;
    m_document.customerId = customer.id;
    m_stack->setCurrentIndex(1);
    onFinish();
}

void SaleNewView::onFinish()
{
    NewDocumentPick::create(this, SaleService::createSale(m_document), &SaleNewView::pickAgain);
}

// After a refused creation the list comes back as it was left, to pick again.
void SaleNewView::pickAgain()
{
    // Zero reopens the guard in onCustomerPressed; otherwise later picks would be ignored.
    m_document.customerId = 0;
    m_stack->setCurrentIndex(0);
    m_controller->focusSearch();
}

} // namespace zavo

#include "moc_sale_new_view.cpp"
