/*
 * Shows a waiting view in a dialog and closes it on whichever comes first: an answer that
 * maintenance is over, or the limit timer. Both ends set m_ended, which turns later checks and
 * late answers into no-ops. startMaintenanceWait opens the dialog, and a flag shared by the whole
 * file stays set until the dialog's future finishes, so that a second one is not opened meanwhile.
 */
#include "components/maintenance_handler_view.h"

#include "components/zavo_dialog_helper.h"
#include "helpers/api_helpers.h"
#include "services/core/maintenance_service.h"
#include "translations/zavo_package_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

using namespace std::chrono_literals;

// With these values a wait sends about 600 / 5 = 120 polls before the limit ends it.
std::chrono::milliseconds g_pollInterval = 5s;
std::chrono::milliseconds g_limit = 600s;
bool g_maintenanceDialogOpen = false;

} // namespace

MaintenanceHandlerView::MaintenanceHandlerView(std::chrono::milliseconds limit,
                                               std::function<void()> onTimeout,
                                               QWidget *parent,
                                               std::chrono::milliseconds pollInterval)
    : QWidget(parent)
    , m_pollTimer(new QTimer(this))
    , m_limitTimer(new QTimer(this))
    , m_onTimeout(std::move(onTimeout))
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    auto *text = new QLabel(ZavoPackageLocalizations::getTranslation(
                                QStringLiteral("api_maintenance_mode")),
                            this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto *progress = new QProgressBar(this);
    progress->setRange(0, 0); // busy indicator
    progress->setTextVisible(false);
    progress->setFixedSize(40, 40);
    layout->addWidget(progress, 0, Qt::AlignHCenter);

    connect(m_pollTimer, &QTimer::timeout, this, &MaintenanceHandlerView::checkMaintenanceMode);
    m_pollTimer->start(pollInterval);
    m_limitTimer->setSingleShot(true);
    connect(m_limitTimer, &QTimer::timeout, this, &MaintenanceHandlerView::onTimeout);
    m_limitTimer->start(limit);
    // The first check runs as soon as the event loop is reached; the poll timer alone would leave
    // the first interval without one.
    QTimer::singleShot(0, this, &MaintenanceHandlerView::checkMaintenanceMode);
}

MaintenanceHandlerView::~MaintenanceHandlerView() = default;

std::chrono::milliseconds MaintenanceHandlerView::defaultPollInterval()
{
    return g_pollInterval;
}

std::chrono::milliseconds MaintenanceHandlerView::defaultLimit()
{
    return g_limit;
}

// Timers already running keep their intervals; the new values reach only views created afterwards
// through the defaults or startMaintenanceWait.
void MaintenanceHandlerView::setDefaultIntervals(std::chrono::milliseconds pollInterval,
                                                 std::chrono::milliseconds limit)
{
    g_pollInterval = pollInterval;
    g_limit = limit;
}

void MaintenanceHandlerView::checkMaintenanceMode()
{
    if (m_ended)
        return;
    // Checks are not serialised: each poll sends its own request.
    MaintenanceService::isInMaintenance().then(this, [this](ZavoResponseDTO<bool> envelope) {
        // Several requests can be in flight, so an answer may arrive after another one, or the
        // limit, has ended the wait.
        if (m_ended)
            return;
        const std::optional<bool> inMaintenance = ApiHelpers::readResponse(envelope, this).result();
        // An empty result does not equal false, so a response that yields no value keeps the wait
        // going until the next poll.
        if (inMaintenance == false)
            onMaintenanceEnd();
    });
}

void MaintenanceHandlerView::onMaintenanceEnd()
{
    m_ended = true;
    m_pollTimer->stop();
    m_limitTimer->stop();
    ZavoDialogHelper::close(this);
}

void MaintenanceHandlerView::onTimeout()
{
    // The limit timer is single-shot and needs no stop here, unlike in onMaintenanceEnd.
    m_ended = true;
    ZavoDialogHelper::close(this);
    m_pollTimer->stop();
    if (m_onTimeout)
        m_onTimeout();
}

// A call made while the dialog is open gets a future that is already finished, so its caller does
// not wait for the dialog to close.
QFuture<void> startMaintenanceWait(QWidget *context)
{
    // One dialog covers every request that meets the maintenance meanwhile.
    if (g_maintenanceDialogOpen)
        return QtFuture::makeReadyFuture();
    g_maintenanceDialogOpen = true;

    auto *title = new QLabel(QStringLiteral("Maintenance"));
    title->setForegroundRole(QPalette::HighlightedText);
    // The widget may be destroyed during the wait; the guarded pointer then reads as null instead
    // of dangling when the limit passes.
    QPointer<QWidget> origin(context);
    auto *view = new MaintenanceHandlerView(g_limit,
                                            [origin] { ApiHelpers::sessionExpired(origin); });
    DialogOptions options;
    options.showClose = false;
    options.titleHeight = 40;
    return ZavoDialogHelper::showDialog(context, title, view, false, options)
        .then([](std::optional<QVariant>) { g_maintenanceDialogOpen = false; });
}

bool isMaintenanceWaitOpen()
{
    return g_maintenanceDialogOpen;
}

} // namespace zavo

#include "moc_maintenance_handler_view.cpp"
