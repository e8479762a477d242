#include "pages/arrival/arrival_new_view.h"

#include "helpers/arrival_function_helper.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/document_editor/new_document_pick.h"
#include "pages/supplier/supplier_list_modal.h"
#include "services/app_config.h"
#include "services/arrival/arrival_service.h"
#include "theme/components/zavo_dialog_modal_header.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QTimer>

namespace zavo {

ArrivalNewView::ArrivalNewView(OrderStatusEnum status, QWidget *parent)
    : QWidget(parent)
    , m_document(ArrivalHeaderCreate::create(status))
    , m_controller(std::make_unique<SupplierListModalController>())
{
    setObjectName(QStringLiteral("arrivalNewView"));
    m_stack = NewDocumentPick::buildFrame(this, tx("Select a supplier", "Sélectionner un fournisseur"));
    const NewDocumentPick::ListGeometry geometry = NewDocumentPick::listGeometry(this);
    EntityListOptions<Supplier> options;
    options.picker = true;
    options.onSelect = [this](const Supplier &supplier, int) { onSupplierPressed(supplier); };
    options.onEscape = [this] { DialogHelper::dismiss(this); };
    options.rowHeight = geometry.rowHeight;
    options.pageSize = geometry.pageSize;
    options.initialPage = 1;
    options.initialFilters = AppConfig::userPreferences().baseArrivalSupplierFilters;
    options.showAddButton = false;
    options.autofocusSearch = true;
    m_list = new SupplierListModal(std::move(options), m_controller.get(), m_stack);
    m_list->setObjectName(QStringLiteral("arrivalNewSupplierList"));
    NewDocumentPick::addList(m_stack, m_list);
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
    return DialogHelper::custom<ArrivalHeader>(context,
                                       header,
                                       new ArrivalNewView(status),
                                       NewDocumentPick::dialogOptions());
}

void ArrivalNewView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        DialogHelper::dismiss(this);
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
    NewDocumentPick::create(this,
                            ArrivalService::createArrival(m_document),
                            &ArrivalNewView::pickAgain);
}

// After a refused creation the list comes back as it was left, to pick again.
void ArrivalNewView::pickAgain()
{
    m_document.supplierId = 0;
    m_stack->setCurrentIndex(0);
    m_controller->focusSearch();
}

} // namespace zavo

#include "moc_arrival_new_view.cpp"
