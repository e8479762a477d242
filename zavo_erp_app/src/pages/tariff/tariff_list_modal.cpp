/*
 * Lists the tariffs in a table driven by the keyboard and offers a button that opens the form for
 * a new one. The constructor puts the whole behaviour in one config: its callbacks load the rows,
 * build their cells, pass an activated row to the caller and leave on Escape. The controller links
 * the two halves: the list is given it, and the code that runs after the form's dialog asks it to
 * reload.
 */
#include "pages/tariff/tariff_list_modal.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/tariff_helper.h"
#include "l10n/tx.h"
#include "pages/tariff/views/tariff_view.h"
#include "router/router.h"
#include "services/tariff/tariff_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace zavo {

TariffListModal::TariffListModal(Activate onActivate, QWidget *parent)
    : QWidget(parent)
    , m_onActivate(std::move(onActivate))
    , m_controller(std::make_unique<ZavoDataListController<Tariff>>())
{
    setObjectName(QStringLiteral("TariffListModal"));
    setFocusPolicy(Qt::StrongFocus);
    m_add = new ZavoElevatedButton(tx("Add", "Ajouter"));
    m_add->setObjectName(QStringLiteral("tariffListAdd"));
    m_add->setIcon(kitIcon(KitIcon::add, Qt::white));
    connect(m_add, &QAbstractButton::clicked, this, &TariffListModal::onNewOrUpdateTariff);

    ZavoDataListConfig<Tariff> config;
    config.showHeader = true;
    config.showSearch = false;
    // The button has to exist before the config is filled, since the list takes it as its trailing
    // widget.
    config.trailing = m_add;
    config.keyboardNavigation = true;
    const auto column = [](const QString &label) {
        ZavoDataColumn c;
        c.label = label;
        c.size = ZavoColumnSize::medium;
        return c;
    };
    config.columns = {column(QStringLiteral("Code")),
                      column(tx("Name", "Nom")),
                      column(QStringLiteral("Type")),
                      column(tx("Reference", "Référence"))};
    config.filters = makeFilterMap(-1,
                                   {{QStringLiteral("_Page"), 1},
                                    {QStringLiteral("search"), QString()}});
    // The filter map is dropped here: loadTariffs() takes no argument, so the page and search text
    // set above do not reach the service.
    config.loadItems = [this](ZavoFilterMap) { return loadTariffs(); };
    config.rowBuilder = [](const SelectionItem<Tariff> &item, int) {
        ZavoDataRow row;
        // Cells follow the order of config.columns. A tariff without a reference still gets an
        // empty fourth cell, so the row keeps as many cells as there are columns.
        row.row.cells = {ZavoDataCell(item.item.code),
                         ZavoDataCell(item.item.name),
                         ZavoDataCell(TariffHelper::getTariffTypeLabel(item.item.type)),
                         ZavoDataCell(item.item.reference
                                          ? TariffHelper::getTariffReferenceLabel(item.item.reference)
                                          : QString())};
        return row;
    };
    // The caller may pass an empty function; calling one would throw, hence the test.
    config.onTap = [this](const Tariff &tariff, int row) {
        if (m_onActivate)
            m_onActivate(tariff, row);
    };
    config.onEscape = [this] {
        if (Router *router = Router::of(this))
            router->pop();
    };
    // The list gets a bare pointer. This modal keeps ownership and reloads through the same object
    // later.
    config.controller = m_controller.get();
    m_list = new ZavoDataList<Tariff>(std::move(config), this);
    m_list->setObjectName(QStringLiteral("tariffList"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
}

TariffListModal::~TariffListModal() = default;

void TariffListModal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The rows take the arrows and Enter at once.
    m_list->focusTable();
}

void TariffListModal::keyPressEvent(QKeyEvent *event)
{
    // Repeats of a held key are left out, so one long press on Escape pops one route, not several.
    // Returning before the base handler matters too: QWidget would ignore the event and let it
    // travel on to the parent.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        if (Router *router = Router::of(this))
            router->pop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The filter asks for every row: the whole answer is one page.
QFuture<std::optional<ZavoList<Tariff>>> TariffListModal::loadTariffs()
{
    // The reply may come after the modal is gone; the QPointer then reads as null instead of
    // dangling.
    QPointer<TariffListModal> self(this);
    return TariffService::getTariffs().then(
        this, [self](const ZavoResponseDTO<ZavoList<Tariff>> &reply) -> std::optional<ZavoList<Tariff>> {
            return ApiHelpers::readResponse(reply, self.data(), false, true).result();
        });
}

void TariffListModal::onNewOrUpdateTariff()
{
    auto *header = new ZavoDialogModalHeader(tx("New rate", "Nouveau tarif"));
    header->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPointer<TariffListModal> self(this);
    // The dialog's result is not looked at, so closing the form without saving reloads the list as
    // well.
    DialogHelper::customDialog(this, header, new TariffView).then(this, [self](std::optional<QVariant>) {
        if (self)
            self->m_controller->reload();
    });
}

} // namespace zavo

#include "moc_tariff_list_modal.cpp"
