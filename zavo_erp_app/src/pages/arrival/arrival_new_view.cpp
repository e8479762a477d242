#include "pages/arrival/arrival_new_view.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "pages/supplier/supplier_list_modal.h"
#include "services/app_config.h"
#include "services/arrival/arrival_service.h"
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

ArrivalNewView::ArrivalNewView(OrderStatusEnum status, QWidget *parent)
    : QWidget(parent)
    , m_document(ArrivalHeaderCreate::create(status))
    , m_controller(std::make_unique<SupplierListModalController>())
{
    setObjectName(QStringLiteral("arrivalNewView"));
    setFocusPolicy(Qt::StrongFocus);
    const Scale scale = Scale::of(this);
    const QSizeF size = ZavoTheme::getModalContentSize(this);
    resize(size.toSize());
    setMinimumSize(size.toSize());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new ZavoShadowContainer(this);
    frame->setTitle(QStringLiteral("Selectionner un fournisseur"));
    m_stack = new QStackedWidget(frame);

    const QSizeF full = ZavoTheme::getFullscreenModalStepperContentSize(this);
    EntityListOptions<Supplier> options;
    options.onSelect = [this](const Supplier &supplier, int) { onSupplierPressed(supplier); };
    options.onEscape = [this] { DialogHelper::close(this); };
    options.rowHeight = scale.sh(32);
    options.pageSize = std::max(1, int(std::floor((full.height() - scale.sh(200)) / scale.sh(32))));
    options.initialPage = 1;
    options.initialFilters = AppConfig::userPreferences().baseArrivalSupplierFilters;
    options.showAddButton = false;
    options.autofocusSearch = true;
    m_list = new SupplierListModal(std::move(options), m_controller.get(), m_stack);
    m_list->setObjectName(QStringLiteral("arrivalNewSupplierList"));
    m_list->setMinimumWidth(int(std::min(full.width(), size.width())));
    m_stack->addWidget(m_list);
    m_stack->addWidget(new ZavoLoader(m_stack));
    frame->setContent(m_stack);
    layout->addWidget(frame);
    QTimer::singleShot(0, this, [this] { m_controller->focusSearch(); });
}

ArrivalNewView::~ArrivalNewView()
{
    // The list goes before its controller.
    delete m_list;
    m_list = nullptr;
}

QFuture<std::optional<ArrivalHeader>> ArrivalNewView::show(QWidget *context, OrderStatusEnum status)
{
    auto *header = new ZavoDialogModalHeader(ArrivalFunctionHelper::newOrderTitle(status));
    CustomDialogOptions options;
    // The dark theme keeps its own dialog surface so texts stay readable.
    options.backgroundColor = ZavoTheme::isDark() ? ZavoTheme::current().dialogBackground
                                                  : QColor(Qt::white);
    return DialogHelper::custom<ArrivalHeader>(context, header, new ArrivalNewView(status), options);
}

void ArrivalNewView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DialogHelper::close(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ArrivalNewView::onSupplierPressed(const Supplier &supplier)
{
    // The first pick wins: a second Enter or a double click creates nothing more.
    if (m_document.supplierId != 0)
        return;
    m_document.supplierId = supplier.id;
    m_stack->setCurrentIndex(1);
    onFinish();
}

void ArrivalNewView::onFinish()
{
    QPointer<ArrivalNewView> self(this);
    ArrivalService::createArrival(m_document).then([self](const ZavoResponseDTO<ArrivalHeader> &reply) {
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
