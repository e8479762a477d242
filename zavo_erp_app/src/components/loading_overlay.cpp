#include "components/loading_overlay.h"

#include "components/zavo_loader.h"
#include "helpers/api_helpers.h"
#include "helpers/dialog_helper.h"
#include "helpers/dialog_helper_layer.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPromise>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <utility>

namespace zavo {

namespace {
struct State
{
    QPointer<ModalLayer> layer;
    QPointer<ZavoLoader> loader;
    QList<quint64> tickets;
    // Each ticket goes back by itself when the widget that took it goes.
    QHash<quint64, QMetaObject::Connection> owners;
    quint64 nextTicket = 1;
    bool opening = false;
};

State &state()
{
    static State s;
    return s;
}

// A loader whose dialog went away with its window leaves no stale tickets,
// so the next show opens a new overlay instead of staying "open" forever.
void dropIfGone()
{
    State &s = state();
    if (s.opening)
        return;
    if (!s.layer || s.layer->isClosed()) {
        s.layer.clear();
        s.loader.clear();
        s.tickets.clear();
        for (const QMetaObject::Connection &owner : std::as_const(s.owners))
            QObject::disconnect(owner);
        s.owners.clear();
    }
}

void release(quint64 ticket)
{
    State &s = state();
    QObject::disconnect(s.owners.take(ticket));
    s.tickets.removeOne(ticket);
}

// A flow whose page is closed before its answer came (or that forgets a
// path) cannot leave the window blocked behind the overlay.
quint64 held(quint64 ticket, QWidget *owner)
{
    State &s = state();
    s.tickets.append(ticket);
    if (owner)
        s.owners.insert(ticket, QObject::connect(owner, &QObject::destroyed, [ticket] {
            // After the owner (and whatever holds it) is gone.
            QTimer::singleShot(0, QCoreApplication::instance(), [ticket] { LoadingOverlay::hide(ticket); });
        }));
    return ticket;
}

// The overlay's end, or the time a call takes to fail at most: an overlay
// that some flow never released keeps no window from closing for ever.
QFuture<bool> hiddenOrOverdue()
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    const auto settle = [promise] {
        if (promise->future().isFinished())
            return;
        promise->addResult(true);
        promise->finish();
    };
    LoadingOverlay::whenHidden().then([settle](bool) { settle(); });
    QTimer::singleShot(std::chrono::seconds(ApiHelpers::kDefaultTimeoutSeconds),
                       QCoreApplication::instance(),
                       settle);
    return promise->future();
}

void closeIfReleased()
{
    State &s = state();
    if (!s.tickets.isEmpty() || s.opening)
        return;
    if (s.layer)
        s.layer->closeWith(std::nullopt);
    s.layer.clear();
    s.loader.clear();
}
} // namespace

quint64 LoadingOverlay::show(QWidget *context,
                             std::optional<QString> message,
                             std::optional<double> progress)
{
    dropIfGone();
    State &s = state();
    const quint64 ticket = s.nextTicket++;
    if (s.layer || s.opening) {
        // Already shown (or being shown, when opening it moved the focus and
        // a field's handler asked again): this call's message and progress
        // are dropped.
        return held(ticket, context);
    }
    if (!context)
        return 0;
    auto *loader = new ZavoLoader(nullptr, std::move(message), progress);
    CustomDialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    // A way out that closes every dialog (the window's close) waits for the
    // call under way: its answer may leave the page nothing to ask.
    options.confirmDismiss = [] { return hiddenOrOverdue(); };
    held(ticket, context);
    s.opening = true;
    DialogHelper::customDialog(context, nullptr, loader, options);
    s.opening = false;
    s.layer = ModalLayer::enclosing(loader);
    s.loader = loader;
    closeIfReleased(); // every ticket may have been handed back meanwhile
    return ticket;
}

void LoadingOverlay::hide(quint64 ticket)
{
    dropIfGone();
    State &s = state();
    if (!s.tickets.contains(ticket))
        return;
    release(ticket);
    closeIfReleased();
}

void LoadingOverlay::hideLatest()
{
    dropIfGone();
    State &s = state();
    if (s.tickets.isEmpty())
        return;
    release(s.tickets.last());
    closeIfReleased();
}

void LoadingOverlay::update(std::optional<QString> message, std::optional<double> progress)
{
    if (ZavoLoader *l = loader())
        l->updateLoadingState(std::move(message), progress);
}

void LoadingOverlay::updateProgress(std::optional<double> progress)
{
    if (ZavoLoader *l = loader())
        l->updateProgress(progress);
}

void LoadingOverlay::updateMessage(std::optional<QString> message)
{
    if (ZavoLoader *l = loader())
        l->updateMessage(std::move(message));
}

QFuture<bool> LoadingOverlay::whenHidden()
{
    ModalLayer *shown = layer();
    if (!shown)
        return QtFuture::makeReadyFuture(true);
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    auto answered = std::make_shared<bool>(false);
    // Once the call that held the overlay has applied its answer, which it
    // does after hiding it; a call that follows at once is waited for too.
    const auto answer = [promise, answered] {
        if (std::exchange(*answered, true))
            return;
        QTimer::singleShot(0, QCoreApplication::instance(), [promise] {
            whenHidden().then([promise](bool) {
                promise->addResult(true);
                promise->finish();
            });
        });
    };
    QObject::connect(shown, &ModalLayer::layerClosed, answer);
    QObject::connect(shown, &QObject::destroyed, answer);
    return promise->future();
}

bool LoadingOverlay::isShown()
{
    dropIfGone();
    return state().layer != nullptr;
}

int LoadingOverlay::depth()
{
    dropIfGone();
    return int(state().tickets.size());
}

ZavoLoader *LoadingOverlay::loader()
{
    dropIfGone();
    return state().loader;
}

ModalLayer *LoadingOverlay::layer()
{
    dropIfGone();
    return state().layer;
}

} // namespace zavo
