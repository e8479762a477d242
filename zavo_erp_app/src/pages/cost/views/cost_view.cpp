/*
 * Builds the dialog form for one cost, new or existing, and turns its two tabs into a create or
 * update request. The constructor lays out the tabs and buttons, then the event loop starts the
 * reads of the units and, for an existing cost, of the full record. m_cost holds the record: the
 * details tab reports scope changes into it, and the scopes tab is kept in step with the same
 * value. save() asks createBody() or updateBody() for a request, and both go through the details
 * tab's validation first. m_saving spans the time from sending to takeSaveReply(), so one save
 * runs at a time.
 */
#include "pages/cost/views/cost_view.h"

#include "components/record_sheet/record_sheet_frame.h"
#include "components/zavo_toggle_header.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "l10n/tx.h"
#include "pages/cost/views/cost_details_tab.h"
#include "pages/cost/views/cost_scopes_tab.h"
#include "services/accounting/cost_service.h"
#include "services/audit/audit_scopes.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/components/zavo_shadow_container.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

const QColor kCostSaveGreen(0xFF2E7D32);

} // namespace

// The two tab names are keys as well as labels: showTab() and ensureFormValidated() compare
// against them. They do not go through tx(), so they stay the same in either language.
QString CostView::detailsTabName()
{
    return QStringLiteral("Détails du coût");
}

QString CostView::scopesTabName()
{
    return QStringLiteral("Scopes du coût");
}

CostView::CostView(std::optional<Cost> cost, QWidget *parent)
    : QWidget(parent)
    , m_isNew(!cost)
    , m_currentTab(detailsTabName())
{
    setObjectName(QStringLiteral("CostView"));
    // A new cost starts as a FEE on SALE by UNIT with an empty scope list, so m_cost has usable
    // values before anything is typed.
    if (cost) {
        m_cost = *cost;
    } else {
        m_cost.costType = QStringLiteral("FEE");
        m_cost.costScope = QStringLiteral("SALE");
        m_cost.costMethod = QStringLiteral("UNIT");
        m_cost.scopes = QList<CostScope>();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *card = new ZavoShadowContainer(this);
    // The header keeps a plain callback, not a Qt connection, so the guard covers a call that
    // comes after the form is gone.
    QPointer<CostView> self(this);
    m_tabs = new ZavoToggleHeader({detailsTabName(), scopesTabName()}, m_currentTab, [self](const QString &tab) {
        if (self)
            self->showTab(tab);
    });
    card->setReplacementHeader(m_tabs);
    auto *body = new QWidget(card);
    m_pages = new QStackedLayout(body);
    m_details = new CostDetailsTab(cost, body);
    m_scopes = new CostScopesTab(m_cost.costScope, body);
    m_pages->addWidget(m_details);
    m_pages->addWidget(m_scopes);
    card->setContent(body);
    column->addWidget(card, 1);
    // The new scope goes to both places: updateBody() and showHistory() read it from m_cost, and
    // the scopes tab needs it for its own work.
    connect(m_details, &CostDetailsTab::scopeChanged, this, [this](const QString &scope) {
        m_cost.costScope = scope;
        m_scopes->setCostScope(scope);
    });

    auto *bottom = new QHBoxLayout;
    if (!m_isNew) {
        m_history = new ZavoElevatedButton(tx("Cost history", "Historique frais"), this);
        m_history->setObjectName(QStringLiteral("costHistoryButton"));
        connect(m_history, &ZavoElevatedButton::clicked, this, [this] { showHistory(); });
        bottom->addWidget(m_history);
    }
    bottom->addStretch(1);
    m_save = new ZavoElevatedButton(m_isNew ? tx("Add", "Ajouter") : tx("Update", "Modifier"), this);
    m_save->setObjectName(QStringLiteral("costSaveButton"));
    m_save->setBackgroundColor(kCostSaveGreen);
    connect(m_save, &ZavoElevatedButton::clicked, this, [this] { save(); });
    bottom->addWidget(m_save);
    column->addLayout(bottom);

    // A new cost has no rows to fetch, so the empty list marks them as loaded at once. Otherwise
    // the card would go on showing its progress indicator.
    if (m_isNew)
        m_scopes->setRows({});
    // The reads start after the constructor has returned. With this as context, the call is
    // dropped if the form is deleted first.
    QTimer::singleShot(0, this, [this] {
        loadUnits();
        if (!m_isNew)
            loadCost();
    });
}

void CostView::showTab(const QString &tab)
{
    m_currentTab = tab;
    // The cast gives both branches one type, since the two tab classes do not convert to each
    // other. Any name other than the scopes tab's shows the details.
    m_pages->setCurrentWidget(tab == scopesTabName() ? static_cast<QWidget *>(m_scopes) : m_details);
    m_tabs->selectTab(tab);
}

void CostView::loadUnits()
{
    QPointer<CostView> self(this);
    CostService::getUnits().then(this, [self](const ZavoResponseDTO<ZavoList<CostUnit>> &reply) {
        if (!self)
            return;
        // Just a read that counts as failed marks the units unread, and that mark makes
        // ensureFormValidated() ask for them again.
        if (const auto units = ApiHelpers::readResponse(reply, self.data(), false, true).result())
            self->m_details->setUnits(units->dataList);
        else if (ApiHelpers::readOutcome(reply) == ApiHelpers::ReadOutcome::failed)
            self->m_details->setUnitsUnread();
    });
}

// The full cost with its scope rows; without it the form cannot stand.
void CostView::loadCost()
{
    QPointer<CostView> self(this);
    CostService::getCost(costKeyOf(m_cost)).then(this, [self](const ZavoResponseDTO<Cost> &reply) {
        if (!self)
            return;
        const auto cost = ApiHelpers::readResponse(reply, self.data(), false, true).result();
        if (!cost) {
            DialogHelper::close(self.data());
            return;
        }
        self->m_cost = *cost;
        // The next line dereferences the optional, so a reply without scope rows becomes an empty
        // list first.
        if (!self->m_cost.scopes)
            self->m_cost.scopes = QList<CostScope>();
        self->m_scopes->setRows(*self->m_cost.scopes);
    });
}

// Brings the details tab to the front before validating, so fields in error can be seen. A renewed
// units read is not waited for: validate() runs straight after it is started.
bool CostView::ensureFormValidated()
{
    if (m_currentTab == scopesTabName())
        showTab(detailsTabName());
    // Units that could not be read are asked for again with each save.
    if (m_details->unitsUnread())
        loadUnits();
    return m_details->validate();
}

std::optional<CostCreate> CostView::createBody()
{
    if (!ensureFormValidated())
        return std::nullopt;
    CostCreate body;
    body.code = m_details->code();
    body.name = m_details->name();
    body.costType = m_details->costType();
    body.costScope = m_details->costScope();
    body.costMethod = m_details->costMethod();
    // Reads the selected unit directly, so this has to stay behind the validation above.
    body.unitId = m_details->selectedUnit()->id;
    body.value = m_details->value();
    body.vatApplianceId = m_details->vatApplianceId();
    body.accountingNumberId = m_details->accountingNumberId();
    body.waiverThreshold = m_details->waiverThreshold();
    body.scopes = m_scopes->edits().pending();
    return body;
}

// Type, scope and method come from m_cost here, while createBody() takes them from the details
// tab. The code is not part of an update.
std::optional<CostUpdate> CostView::updateBody()
{
    if (!ensureFormValidated())
        return std::nullopt;
    CostUpdate body;
    body.costType = m_cost.costType;
    body.costScope = m_cost.costScope;
    body.costMethod = m_cost.costMethod;
    body.costId = m_cost.id;
    body.name = m_details->name();
    body.unitId = m_details->selectedUnit()->id;
    body.value = m_details->value();
    // A cost of type FEE sends its VAT, accounting number and waiver threshold; for another type
    // these three keep the defaults of CostUpdate.
    if (m_cost.costType == QLatin1String("FEE")) {
        body.vatApplianceId = m_details->vatApplianceId();
        body.accountingNumberId = m_details->accountingNumberId();
        body.waiverThreshold = m_details->waiverThreshold();
    }
    body.scopes = m_scopes->edits().pending();
    return body;
}

void CostView::save()
{
    if (m_saving)
        return;
    QFuture<ZavoResponseDTO<Cost>> call;
    if (m_isNew) {
        const auto body = createBody();
        if (!body)
            return;
        call = CostService::createCost(*body);
    } else {
        const auto body = updateBody();
        if (!body)
            return;
        call = CostService::updateCost(*body);
    }
    // Set after the body exists, so a form that fails validation leaves the button enabled and the
    // next press works.
    m_saving = true;
    m_save->setEnabled(false);
    // Leaving meanwhile waits for the answer: a saved cost closes the dialog,
    // a refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this,
                                      call.then(this, [this](const ZavoResponseDTO<Cost> &reply) {
                                          takeSaveReply(reply);
                                      }));
}

// A refused save leaves everything as entered, so the user can correct and retry.
void CostView::takeSaveReply(const ZavoResponseDTO<Cost> &reply)
{
    m_saving = false;
    m_save->setEnabled(true);
    const bool saved = changeMade(reply, this);
    // Emitted before the close, so listeners hear the result while the form is still open.
    emit saveFinished(saved);
    if (saved)
        DialogHelper::close(this);
}

bool CostView::holdsEdits() const
{
    return !m_scopes->edits().pending().isEmpty();
}

void CostView::showHistory()
{
    RecordSheetFrame::showHistory(this,
                                  tx("Cost history", "Historique frais"),
                                  m_cost.id,
                                  AuditScopes::cost(m_cost.costType, m_cost.costScope, m_cost.costMethod));
}

} // namespace zavo

#include "moc_cost_view.cpp"
