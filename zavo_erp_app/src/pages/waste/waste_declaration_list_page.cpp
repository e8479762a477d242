/*
 * Shows the waste declarations in a paged list and leads to creating or opening one. The list
 * calls back into load() for each request, and the page, its headers and the list configuration
 * share one filter map, from which each request body is decoded. A tapped row pushes the detail
 * route; the button opens the creation dialog, and a declaration made there goes on to the same
 * route. The controller reloads the list once that route is left, or when the dialog closes
 * without a declaration.
 */
#include "pages/waste/waste_declaration_list_page.h"

#include "components/data_list/columns/waste_declaration_columns.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/filter_map_codec.h"
#include "helpers/user_rights.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "pages/waste/waste_declaration_new_view.h"
#include "router/router.h"
#include "services/waste/waste_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"
#include "theme/icons/kit_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

WasteDeclarationListPage::WasteDeclarationListPage(QWidget *parent)
    : QWidget(parent)
    , m_controller(std::make_unique<ZavoDataListController<WasteDeclaration>>())
    , m_filters(std::make_shared<QVariantMap>(encodeFilterMap(initialFilters())))
{
    setObjectName(QStringLiteral("WasteDeclarationListPage"));
    // Lets the page itself take the keyboard focus, which keyPressEvent() needs to receive Escape
    // when no child has the focus.
    setFocusPolicy(Qt::StrongFocus);
    // Must be filled before config() runs below: the headers are built from these columns at once,
    // and the row builder reads them again for each row.
    m_columns = WasteDeclarationColumns::getDefaultColumns(this);
    auto *card = new ZavoShadowContainer(this);
    card->setHeaderShown(false);
    auto *content = new QWidget(card);
    auto *column = new QVBoxLayout(content);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_add = new ZavoElevatedButton(QStringLiteral("Ajouter"), content);
    m_add->setObjectName(QStringLiteral("wasteAddButton"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &ZavoElevatedButton::clicked, this, &WasteDeclarationListPage::addDeclaration);
    // Decided once, at construction, from the create right on stock.
    m_add->setVisible(UserRights::holds(UserRights::kStock, UserRights::Grant::create));
    actions->addWidget(m_add);
    column->addLayout(actions);
    m_list = new ZavoDataList<WasteDeclaration>(config(), content);
    m_list->setObjectName(QStringLiteral("wasteDeclarationList"));
    column->addWidget(m_list, 1);
    card->setContent(content);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(card);
    setFocus();
}

WasteDeclarationListPage::~WasteDeclarationListPage() = default;

WasteDeclarationFilters WasteDeclarationListPage::initialFilters()
{
    WasteDeclarationFilters filters;
    filters.page = 1;
    filters.take = kPageSize;
    filters.sortBy = SortBy{{QStringLiteral("declaration_code"), QStringLiteral("DESC")}};
    return filters;
}

QList<ZavoDataColumn> WasteDeclarationListPage::headers()
{
    return ZavoDataListFunctionHelper::buildColumns<WasteDeclaration>(this,
                                                                      m_columns,
                                                                      m_filters,
                                                                      [this](const QString &) {
                                                                          // The callback's argument is ignored: whichever
                                                                          // column was clicked, the headers are rebuilt and
                                                                          // the list reloaded.
                                                                          onSort();
                                                                      });
}

ZavoDataListConfig<WasteDeclaration> WasteDeclarationListPage::config()
{
    ZavoDataListConfig<WasteDeclaration> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = false;
    config.showCheckbox = false;
    config.keyboardNavigation = true;
    config.columns = headers();
    config.filters = m_filters;
    config.loadItems = [this](ZavoFilterMap filters) { return load(filters); };
    config.rowBuilder = [this](const SelectionItem<WasteDeclaration> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, m_columns);
    };
    config.onTap = [this](const WasteDeclaration &declaration, int) {
        openDeclaration(declaration);
    };
    // Handles Escape reported by the list; keyPressEvent() does the same for an Escape that
    // reaches the page.
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    config.controller = m_controller.get();
    return config;
}

// After the header's click handler has returned: the header is replaced.
void WasteDeclarationListPage::onSort()
{
    // With the page as context, the call is dropped if the page is destroyed first. The new
    // columns are set before the reload, so the headers already match the filters when the rows
    // arrive.
    QTimer::singleShot(0, this, [this] {
        m_list->setColumns(headers());
        m_controller->reload();
    });
}

QFuture<std::optional<ZavoList<WasteDeclaration>>> WasteDeclarationListPage::load(
    const ZavoFilterMap &filters)
{
    // The body is a decoded copy, so a later change to the shared map does not alter a request
    // already under way.
    const auto body = decodeFilterMap<WasteDeclarationFilters>(*filters);
    QPointer<WasteDeclarationListPage> self(this);
    return WasteService::searchDeclarations(body).then(
        this, [self](const ZavoResponseDTO<ZavoList<WasteDeclaration>> &envelope) {
            return ApiHelpers::readResponse(envelope, self.data(), false, true).result();
        });
}

void WasteDeclarationListPage::openDetail(qint64 chrono)
{
    Router *router = Router::of(this);
    if (!router)
        return;
    QPointer<WasteDeclarationListPage> self(this);
    // The chrono travels as a qint64 inside std::any, which does no numeric conversion: the
    // receiver must cast to exactly that type.
    router->push(QStringLiteral("/waste/declaration/detail"), std::any(chrono))
        .then(this, [self](const std::any &) {
            // The route's result is ignored, so the list is reloaded even if the declaration was
            // only looked at.
            if (self)
                self->m_controller->reload();
        });
}

void WasteDeclarationListPage::openDeclaration(const WasteDeclaration &declaration)
{
    openDetail(declaration.declarationChrono);
}

void WasteDeclarationListPage::addDeclaration()
{
    auto *header = new ZavoDialogModalHeader(QStringLiteral("Nouvelle déclaration de déchet"));
    auto *view = new WasteDeclarationNewView;
    CustomDialogOptions options;
    // Puts the cursor in the warehouse field, since the date already has a value.
    options.initialFocus = view->initialFocus();
    QPointer<WasteDeclarationListPage> self(this);
    DialogHelper::custom<WasteDeclaration>(this, header, view, options)
        .then(this, [self](const std::optional<WasteDeclaration> &created) {
            if (!self)
                return;
            // No reload is needed in this branch: openDetail() does it when the detail route is
            // left.
            if (created)
                self->openDetail(created->declarationChrono);
            else
                self->m_controller->reload();
        });
}

void WasteDeclarationListPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (Router *router = Router::of(this))
            router->pop();
        // Returning without the base handler leaves the event accepted, so Escape does not travel
        // on to a parent widget and get handled twice.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_waste_declaration_list_page.cpp"
