#include "pages/sale/sale_new_view.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/sale_function_helper.h"
#include "pages/customer/customer_list_modal.h"
#include "services/app_config.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/zavo_theme.h"

#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace zavo {

SaleNewView::SaleNewView(OrderStatusEnum status, QWidget *parent)
    : QWidget(parent)
    , m_document(SaleHeaderCreate::create(status))
    , m_controller(std::make_unique<CustomerListModalController>())
{
    setObjectName(QStringLiteral("saleNewView"));
    setFocusPolicy(Qt::StrongFocus);
    const Scale scale = Scale::of(this);
    const QSizeF size = ZavoTheme::getModalContentSize(this);
    resize(size.toSize());
    setMinimumSize(size.toSize());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new ZavoShadowContainer(this);
    frame->setTitle(QStringLiteral("Selectionner un client"));
    m_stack = new QStackedWidget(frame);

    const QSizeF full = ZavoTheme::getFullscreenModalStepperContentSize(this);
    EntityListOptions<Customer> options;
    options.onSelect = [this](const Customer &customer, int) { onCustomerPressed(customer); };
    options.onEscape = [this] { DialogHelper::close(this); };
    options.rowHeight = scale.sh(32);
    options.pageSize = std::max(1, int(std::floor((full.height() - scale.sh(200)) / scale.sh(32))));
    options.initialPage = 1;
    options.initialFilters = AppConfig::userPreferences().baseSaleCustomerFilters;
    options.showAddButton = false;
    options.autofocusSearch = true;
    m_list = new CustomerListModal(std::move(options), m_controller.get(), m_stack);
    m_list->setObjectName(QStringLiteral("saleNewCustomerList"));
    m_list->setMinimumWidth(int(std::min(full.width(), size.width())));
    m_stack->addWidget(m_list);
    m_stack->addWidget(new ZavoLoader(m_stack));
    frame->setContent(m_stack);
    layout->addWidget(frame);
    QTimer::singleShot(0, this, [this] { m_controller->focusSearch(); });
}

SaleNewView::~SaleNewView()
{
    // The list goes before its controller.
    delete m_list;
    m_list = nullptr;
}

QFuture<std::optional<SaleHeader>> SaleNewView::show(QWidget *context, OrderStatusEnum status)
{
    auto *header = new ZavoDialogModalHeader(SaleFunctionHelper::newOrderTitle(status));
    CustomDialogOptions options;
    // The dark theme keeps its own dialog surface so texts stay readable.
    options.backgroundColor = ZavoTheme::isDark() ? ZavoTheme::current().dialogBackground
                                                  : QColor(Qt::white);
    return DialogHelper::custom<SaleHeader>(context, header, new SaleNewView(status), options);
}

void SaleNewView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DialogHelper::close(this);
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
    QPointer<SaleNewView> self(this);
    SaleService::createSale(m_document).then([self](const ZavoResponseDTO<SaleHeader> &reply) {
        if (!self)
            return;
        const auto created = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        if (created)
            DialogHelper::closeWith(self.data(), *created);
        else
            DialogHelper::close(self.data());
    });
}

} // namespace zavo
