/*
 * Lists the taxes in one card and leads from there to a tax's detail route or to the dialog that
 * creates or edits it. The list's config carries the callbacks: the loader asks TaxService, the
 * row builder fills the cells, and a tap passes the tax to the router. Closing the dialog reloads
 * the list through the controller, which the page owns and must create before the config.
 */
#include "pages/tax/tax_tax_list_page.h"

#include "helpers/api_helpers.h"
#include "l10n/follow_language.h"
#include "l10n/tx.h"
#include "pages/tax/tax_page_parts.h"
#include "pages/tax/tax_tax_view/tax_tax_view.h"
#include "router/router.h"
#include "services/tax/tax_service.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_elevated_button.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <any>

namespace zavo {

TaxTaxPage::TaxTaxPage(bool customs, QWidget *parent)
    : QWidget(parent)
    , m_customs(customs)
    , m_controller(std::make_unique<ZavoDataListController<TaxTax>>())
{
    setObjectName(QStringLiteral("TaxTaxPage"));
    setFocusPolicy(Qt::StrongFocus);
    m_list = new ZavoDataList<TaxTax>(config(), this);
    m_list->setObjectName(QStringLiteral("taxList"));
    auto *layout = new QVBoxLayout(this);
    // m_add is null until taxCard fills it in, so the button is named and connected after this
    // call.
    layout->addWidget(taxCard("Taxes", "Taxes", m_list, m_add, this));
    m_add->setObjectName(QStringLiteral("taxAdd"));
    followLanguage(m_list, [this] { m_list->setColumns(columns()); });
    connect(m_add, &QAbstractButton::clicked, this, [this] { openTax(std::nullopt); });
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

TaxTaxPage::~TaxTaxPage() = default;

// Same order as the cells of the row builder in config().
QList<ZavoDataColumn> TaxTaxPage::columns()
{
    return {ZavoDataColumn{QStringLiteral("Code")},
            ZavoDataColumn{tx("Name", "Nom"), ZavoColumnSize::large},
            ZavoDataColumn{QStringLiteral("Type")}};
}

ZavoDataListConfig<TaxTax> TaxTaxPage::config()
{
    ZavoDataListConfig<TaxTax> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showActions = true;
    // Reached by Tab: Up and Down walk the taxes, Enter opens the highlighted one.
    config.keyboardNavigation = true;
    // Handles Escape pressed within the list; keyPressEvent does so when the key reaches the page.
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    config.columns = columns();
    config.filters
        = makeFilterMap(-1, {{QStringLiteral("_Page"), 1}, {QStringLiteral("search"), QString()}});
    // The filter map is ignored, as the request takes no arguments.
    config.loadItems = [this](ZavoFilterMap) {
        QPointer<TaxTaxPage> self(this);
        return TaxService::getTaxes()
            .then(this, [self](const ZavoResponseDTO<ZavoList<TaxTax>> &envelope) {
                return self ? ApiHelpers::readResponse(envelope, self.data(), false, true).result()
                            : std::optional<ZavoList<TaxTax>>();
            });
    };
    config.rowBuilder = [](const SelectionItem<TaxTax> &item, int) {
        ZavoDataRow row;
        row.row.cells = {ZavoDataCell(item.item.code),
                         ZavoDataCell(item.item.name),
                         ZavoDataCell(item.item.taxType)};
        row.row.selected = item.isSelected;
        return row;
    };
    config.onTap = [this](const TaxTax &tax, int) {
        // The route receives a copy of the tax in a std::any, so the reader must cast it back to
        // exactly TaxTax.
        if (Router *router = Router::of(this))
            router->push(QStringLiteral("/tax/detail"), std::any(tax));
    };
    config.onEdit = [this](const TaxTax &tax, int) { openTax(tax); };
    config.controller = m_controller.get();
    return config;
}

// An empty tax opens the dialog for a new one. The list reloads whatever the dialog answered,
// unless the page is gone.
void TaxTaxPage::openTax(const std::optional<TaxTax> &tax)
{
    auto *view = new TaxTaxView(tax, m_customs);
    QPointer<TaxTaxPage> self(this);
    openTaxDialog(this,
                  tax ? tx("Update tax", "Mise à jour taxe") : tx("New tax", "Nouvelle taxe"),
                  view)
        .then(this, [self](std::optional<QVariant>) {
            if (self)
                self->m_controller->reload();
        });
}

void TaxTaxPage::keyPressEvent(QKeyEvent *event)
{
    // The default handling is for keys that popOnEscape did not take.
    if (!popOnEscape(this, event))
        QWidget::keyPressEvent(event);
}

} // namespace zavo

#include "moc_tax_tax_list_page.cpp"
