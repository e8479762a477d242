/*
 * Shows the lines of a sale as a paged list under a row of action buttons, and opens the supply
 * editor on a line or on a new product. The list, the bulk actions and the keyboard handling share
 * one controller, which holds the loaded page and the selection. Clicks and keys lead to
 * openEditor(), and runEditor() then reloads the document and the page after the dialog closes and
 * may open the next one. Mode changes follow one pattern: change the flag, give the list a new
 * configuration, then refresh the buttons.
 */
#include "pages/sale/sale_detail_view/supply_input_grid/sale_supply_input_grid_view.h"

#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "notifier/app_context.h"
#include "notifier/providers/module_provider.h"
#include "notifier/sale/sale_detail_change_notifier.h"
#include "router/router.h"
#include "pages/document_editor/document_line_list.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"
#include "pages/sale/sale_detail_view/line_editing/sale_multi_line_actions.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/sale_supply_input_view.h"
#include "services/app_config.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kSupplyGridModeColour = 0xFF5E81A2;
constexpr QRgb kSupplyGridModeBorder = 0xFFEAB308;

// An already finished future, so callers can chain on the result even when there is nothing to
// wait for.
QFuture<void> supplyGridDone()
{
    return QtFuture::makeReadyFuture();
}

} // namespace

SaleSupplyInputGridView::SaleSupplyInputGridView(SaleDetailChangeNotifier &provider,
                                                 SaleDocumentCallbacks callbacks,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_provider(&provider)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("SaleSupplyInputGrid"));
    setFocusPolicy(Qt::StrongFocus);
    if (AppContext *app = AppContext::current())
        m_baseMargin = app->modules().supplyInputBaseMargin();
    const auto &document = m_provider->object();
    // The confirmation mode takes its starting value from the document here only. The change
    // handler below updates m_invoiced but leaves this flag alone, so a later change of the
    // document does not undo the user's toggle.
    m_confirmationMode = document && document->statusOrigin == u"C";
    m_invoiced = document && document->invoiceId.has_value();
    m_filters = makeFilterMap(kPageSize,
                              {{QStringLiteral("_Page"), 1},
                               {QStringLiteral("_SortBy"), QVariantMap{{QStringLiteral("code"), QStringLiteral("ASC")}}},
                               {QStringLiteral("headerId"), m_provider->headerId()}});
    // Once a bulk action reports back through the second callback, selection mode ends and the
    // list is configured again. That callback uses m_list, which is created further down, so it
    // must not run before the constructor has finished.
    m_multiLine = std::make_unique<SaleMultiLineActions>(
        m_controller,
        provider,
        [this] { return m_callbacks.reload ? m_callbacks.reload() : supplyGridDone(); },
        [this] {
            m_selectionMode = false;
            m_list->setConfig(listConfig());
            refreshActionLine();
        });
    m_multiLine->setSupplyInputWording(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The buttons must exist before the list: its configuration carries a callback to
    // refreshActionLine(), which uses the entries of m_buttons without checking them.
    layout->addWidget(buildActionLine());
    m_list = new ZavoDataList<SaleDetail>(listConfig(), this);
    m_list->setObjectName(QStringLiteral("saleSupplyInputList"));
    // The list takes no focus, so key presses stay with this widget and reach handleKey().
    m_list->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_list, 1);
    connect(m_provider, &FormChangeNotifierBase::changed, this, [this] {
        const auto &current = m_provider->object();
        m_invoiced = current && current->invoiceId.has_value();
        refreshActionLine();
    });
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] {
        if (m_list)
            m_list->refreshRows();
    });
    refreshActionLine();
}

SaleSupplyInputGridView::~SaleSupplyInputGridView()
{
    // The list is a child widget, so Qt would delete it only in the QWidget destructor, after
    // m_controller and the other members are gone. Its configuration is built on those members,
    // hence the early deletion.
    delete m_list;
    m_list = nullptr;
}

ZavoElevatedButton *SaleSupplyInputGridView::button(const QString &name) const
{
    return m_buttons.value(name);
}

ZavoDataListConfig<SaleDetail> SaleSupplyInputGridView::listConfig()
{
    // The selection mode is passed by value at this point, so a change of m_selectionMode shows
    // only after setConfig() with a fresh listConfig().
    auto config = document_line_list::baseConfig<SaleDetail>(
        m_filters, m_controller, m_selectionMode, [this] { refreshActionLine(); });
    const auto columns = sale_line_reads::columns(this);
    config.columns = ZavoDataListFunctionHelper::buildColumns<SaleDetail>(this, columns);
    config.rowBuilder = [this, columns](const SelectionItem<SaleDetail> &item, int) {
        // Rows are matched by line id rather than by position, and the id is read when the row is
        // built. The highlight thus stays with its line if the order changes.
        const bool highlighted = m_highlightedId && *m_highlightedId == item.item.id;
        return ZavoDataListFunctionHelper::buildSelectableRow<SaleDetail>(
            this, item, columns, highlighted, [](QWidget *, const SelectionItem<SaleDetail> &) {
                // The neutral row colour of the light theme; the dark theme keeps its own.
                return ZavoTheme::isDark() ? std::optional<QColor>() : std::optional<QColor>(QColor::fromRgba(0xFFF5F5F5));
            });
    };
    config.loadItems = [this](ZavoFilterMap filters) { return loadLines(filters); };
    config.showSearch = false;
    config.showHeader = false;
    config.onTap = [this](const SaleDetail &line, int) { openEditor(line); };
    return config;
}

QFuture<std::optional<ZavoList<SaleDetail>>> SaleSupplyInputGridView::loadLines(const ZavoFilterMap &filters)
{
    using Answer = std::optional<ZavoList<SaleDetail>>;
    // Without a document no request is sent and the list gets an empty answer.
    if (!m_provider->object())
        return QtFuture::makeReadyFuture(Answer());
    SaleDetailFilter filter = sale_line_reads::pageFilter(filters, m_provider->headerId(), kPageSize);
    // Replaces the sort of the page filter, so lines come in ascending code order whatever the
    // list asked for.
    filter.sortBy = {{QStringLiteral("code"), QStringLiteral("ASC")}};
    return SaleService::getSaleDetails(filter).then(
        this, [this](const ZavoResponseDTO<ZavoList<SaleDetail>> &reply) -> Answer {
            return ApiHelpers::readResponse(reply, this, true).result();
        });
}

QWidget *SaleSupplyInputGridView::buildActionLine()
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("supplyInputActionLine"));
    auto *row = new QHBoxLayout(line);
    // The name is both the key in m_buttons and the end of the object name. No text is set here:
    // refreshActionLine() supplies it, which lets a language change redo the labels.
    const auto add = [this, row](const QString &name, QRgb colour, std::function<void()> action) {
        auto *button = new ZavoElevatedButton;
        button->setObjectName(QStringLiteral("supplyGrid_") + name);
        button->setBackgroundColor(QColor::fromRgba(colour));
        button->setForegroundColor(QColor(Qt::white));
        connect(button, &ZavoElevatedButton::clicked, this, std::move(action));
        m_buttons.insert(name, button);
        row->addWidget(button);
        return button;
    };
    add(QStringLiteral("selectionMode"), kSupplyGridModeColour, [this] { toggleSelectionMode(); });
    add(QStringLiteral("confirm"), 0xFF22C55E, [this] { m_multiLine->confirm(this); });
    add(QStringLiteral("delete"), 0xFFEF4444, [this] { m_multiLine->deleteSelected(this); });
    add(QStringLiteral("move"), 0xFF3B82F6, [this] { m_multiLine->move(this); });
    row->addStretch(1);
    add(QStringLiteral("confirmationMode"), kSupplyGridModeColour, [this] { toggleConfirmationMode(); });
    add(QStringLiteral("add"), 0xFF3F9D47, [this] { openEditor(std::nullopt); });
    return line;
}

void SaleSupplyInputGridView::refreshActionLine()
{
    const auto &document = m_provider->object();
    // A quote hides "confirm", "move" and "confirmationMode" but keeps "delete". For example, with
    // three lines selected in selection mode, an order shows all three bulk buttons with the count
    // 3, a quote only the delete button. With no line selected they stay visible but disabled.
    const bool quote = document && document->status == u"Q";
    const auto selected = m_controller.getSelectedItems();
    const int count = selected ? int(selected->size()) : 0;
    const BorderSide amber{QColor::fromRgba(kSupplyGridModeBorder), 3};

    ZavoElevatedButton *selection = m_buttons.value(QStringLiteral("selectionMode"));
    selection->setText(tx("Selection mode", "Mode sélection"));
    selection->setEnabled(!m_invoiced);
    selection->setBorderSide(m_selectionMode ? std::optional<BorderSide>(amber) : std::nullopt);

    ZavoElevatedButton *confirm = m_buttons.value(QStringLiteral("confirm"));
    confirm->setText(tx("Confirm %1 lines", "Confirmer %1 lignes").arg(count));
    confirm->setVisible(m_selectionMode && !quote);
    confirm->setEnabled(count >= 1);
    ZavoElevatedButton *remove = m_buttons.value(QStringLiteral("delete"));
    remove->setText(tx("Delete %1 lines", "Supprimer les %1 lignes").arg(count));
    remove->setVisible(m_selectionMode);
    remove->setEnabled(count >= 1);
    ZavoElevatedButton *move = m_buttons.value(QStringLiteral("move"));
    move->setText(tx("Move %1 lines", "Déplacer les %1 lignes").arg(count));
    move->setVisible(m_selectionMode && !quote);
    move->setEnabled(count >= 1);

    ZavoElevatedButton *confirmation = m_buttons.value(QStringLiteral("confirmationMode"));
    confirmation->setText(tx("Confirmation mode", "Mode confirmation"));
    confirmation->setVisible(!quote);
    confirmation->setEnabled(!m_invoiced);
    confirmation->setBorderSide(m_confirmationMode ? std::optional<BorderSide>(amber) : std::nullopt);

    ZavoElevatedButton *addButton = m_buttons.value(QStringLiteral("add"));
    addButton->setText(tx("Add a product (F2)", "Ajouter un article (F2)"));
    addButton->setEnabled(!m_selectionMode && !m_invoiced);
}

void SaleSupplyInputGridView::changeEvent(QEvent *event)
{
    // A language change can arrive before the action line is built, when the button lookups in
    // refreshActionLine() would give null pointers.
    if (event->type() == QEvent::LanguageChange && !m_buttons.isEmpty())
        refreshActionLine();
    QWidget::changeEvent(event);
}

void SaleSupplyInputGridView::toggleSelectionMode()
{
    highlight(std::nullopt);
    m_selectionMode = !m_selectionMode;
    m_controller.unselectAll();
    // highlight() has already configured the list, but with the old selection mode, so it has to
    // be done again after the flag has changed.
    m_list->setConfig(listConfig());
    refreshActionLine();
}

void SaleSupplyInputGridView::toggleConfirmationMode()
{
    highlight(std::nullopt);
    m_controller.unselectAll();
    // Switching the confirmation mode either way also ends selection mode and drops the selection.
    // The new value reaches the editor through runEditor() the next time it opens.
    m_selectionMode = false;
    m_confirmationMode = !m_confirmationMode;
    m_list->setConfig(listConfig());
    refreshActionLine();
}

void SaleSupplyInputGridView::afterFrame(std::function<void()> action)
{
    // A zero timer runs the action once control is back in the event loop, after the current key
    // event has been handled. With this widget as context, the action is dropped if the widget is
    // destroyed first.
    QTimer::singleShot(0, this, std::move(action));
}

void SaleSupplyInputGridView::setFocusAfterFrame()
{
    afterFrame([this] { setFocus(Qt::OtherFocusReason); });
}

QFuture<void> SaleSupplyInputGridView::reloadLines()
{
    return m_controller.reload().then(this, [this] { refreshActionLine(); });
}

void SaleSupplyInputGridView::highlight(std::optional<int> index)
{
    // The index counts within the loaded page. On a page of 5 lines, index 4 gives the id of the
    // last one, while index 5 gives no id and no row is highlighted. Callers must not pass a
    // negative index, as only the upper bound is tested.
    const auto items = m_controller.getPageItems().value_or(QList<SaleDetail>());
    m_highlightedIndex = index;
    m_highlightedId = index && *index < items.size() ? std::optional<qint64>(items.at(*index).id) : std::nullopt;
    m_list->setConfig(listConfig());
    m_list->refreshRows();
}

void SaleSupplyInputGridView::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

bool SaleSupplyInputGridView::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // The first Escape only clears the highlight; the next one, with nothing highlighted, asks
        // whether to quit.
        if (m_highlightedIndex) {
            highlight(std::nullopt);
            return true;
        }
        afterFrame([this] {
            DialogHelper::confirm(this, tx("Do you want to quit the order?", "Voulez-vous quitter la commande ?"),
                                  tx("Quit the order?", "Quitter la commande ?"))
                .then(this, [this](std::optional<bool> answer) {
                    // An empty answer does not equal true, so closing the question without
                    // answering keeps the order open.
                    if (answer == true)
                        if (Router *router = Router::of(this))
                            router->pop();
                });
        });
        return true;
    case Qt::Key_F2:
        // On an invoiced document the key counts as unhandled and goes on to QWidget.
        if (m_invoiced)
            return false;
        afterFrame([this] { openEditor(std::nullopt); });
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // Without a highlight both arrows start at the first row. From row 3, Down targets 4 and
        // Up targets 2. From row 0, Up gives -1, which fails the range test below: the highlight
        // stays where it is and the key is still consumed.
        const int target = m_highlightedIndex ? *m_highlightedIndex + (event->key() == Qt::Key_Down ? 1 : -1) : 0;
        const auto items = m_controller.getPageItems().value_or(QList<SaleDetail>());
        if (!items.isEmpty() && target >= 0 && target < items.size()) {
            highlight(target);
            setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const auto items = m_controller.getPageItems().value_or(QList<SaleDetail>());
        // The index is tested again because the page may have become shorter since the row was
        // highlighted.
        if (m_highlightedIndex && *m_highlightedIndex < items.size())
            openEditor(items.at(*m_highlightedIndex));
        return true;
    }
    default:
        return false;
    }
}

QString SaleSupplyInputGridView::dialogSubtitle() const
{
    QStringList parts;
    if (const auto &document = m_provider->object())
        if (!document->header.isEmpty())
            parts.append(document->header);
    if (const auto &customer = m_provider->customer) {
        // The commercial name comes first and the company name stands in when it is empty. Empty
        // parts are left out, so the separator appears only between two real texts.
        const QString name = customer->commercialName.isEmpty() ? customer->companyName
                                                                  : customer->commercialName;
        if (!name.isEmpty())
            parts.append(name);
    }
    return parts.join(QStringLiteral(" · "));
}

QFuture<void> SaleSupplyInputGridView::openEditor(std::optional<SaleDetail> line)
{
    // One editor at a time: a request made while a dialog is open ends at once without effect.
    // runEditor() does not test the flag itself, so outside callers should come through here.
    if (m_dialogOpen)
        return supplyGridDone();
    return runEditor(std::move(line), QString(), std::nullopt);
}

QFuture<void> SaleSupplyInputGridView::runEditor(std::optional<SaleDetail> line,
                                                 QString query,
                                                 std::optional<QList<SearchFilter>> filters)
{
    // Must be read before the line is moved into the parameters.
    const bool adding = !line.has_value();
    SaleSupplyInputView::Params params;
    params.provider = m_provider;
    params.saleDetail = std::move(line);
    params.confirmationMode = m_confirmationMode;
    params.baseMargin = m_baseMargin;
    params.searchQuery = query;
    params.searchFilters = filters;
    const QString title = adding ? tx("Add a product", "Ajouter un article") : tx("Update a product", "Modifier un article");
    m_dialogOpen = true;
    return SaleSupplyInputView::openDialog(this, std::move(params), title, dialogSubtitle())
        .then(this, [this, adding, query, filters](const std::optional<SaleSupplyInputView::Result> &result) {
            // Cleared before the reload, whether the dialog was confirmed or cancelled; otherwise
            // openEditor() would refuse each later request.
            m_dialogOpen = false;
            return afterDialog().then(this, [this, adding, result, query, filters]() -> QFuture<void> {
                // Only an added product whose result asks for a further search opens another
                // dialog. An edit or a cancelled dialog ends the chain after the reload.
                if (!adding || !result || !result->withSearch)
                    return supplyGridDone();
                const bool remember = AppConfig::userPreferences().quickProductSelectionRememberLastSelected;
                // With the preference on, the next dialog starts from the search just used;
                // otherwise it gets the same query and filters this one was opened with.
                // Unwrapping the nested future makes the returned one finish only after the last
                // dialog of the chain and its reload.
                return runEditor(std::nullopt, remember ? result->searchQuery : query,
                                 remember ? result->searchFilters : filters);
            });
        })
        .unwrap();
}

QFuture<void> SaleSupplyInputGridView::afterDialog()
{
    // The document is reloaded before the lines, so the page is fetched and the buttons are
    // refreshed against its new state.
    QFuture<void> reloaded = m_callbacks.reload ? m_callbacks.reload() : supplyGridDone();
    return reloaded
        .then(this, [this] {
            // Asking for the current page keeps the user in place instead of going back to the
            // first one.
            const int page = m_list ? m_list->currentPage() : 1;
            return m_controller.goToPage(page);
        })
        .unwrap()
        .then(this, [this] { refreshActionLine(); });
}

} // namespace zavo
