#pragma once

// A clerk's keys played, then the screen come to rest behind them: what a walk
// waits for before it looks, since keys typed ahead of a screen are held until
// it has settled and only then reach their field.
#include "clerk_typist.h"
#include "components/loading_overlay.h"
#include "components/toast.h"
#include "helpers/type_ahead.h"
#include "wait_for.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace zavo::testing {

// No key waiting to be handed over, nothing holding them, no overlay.
inline bool atRest()
{
    const TypeAhead *typeAhead = TypeAhead::instance();
    return !LoadingOverlay::isShown()
           && (!typeAhead || (typeAhead->waitingKeys() == 0 && !typeAhead->isHolding()));
}

// The titles of the notifications the window shows, newest first.
inline QStringList toastTitles(QWidget *window)
{
    QStringList titles;
    if (ToastHost *host = ToastHost::existing(window))
        for (ZavoToast *toast : host->toasts())
            titles << toast->title();
    return titles;
}

// The warnings shown in the window's notifications, among them the one that
// tells the clerk keys typed ahead were not taken.
inline QStringList warningToasts(QWidget *window)
{
    QStringList titles;
    if (ToastHost *host = ToastHost::existing(window))
        for (ZavoToast *toast : host->toasts())
            if (toast->kind() == ToastKind::warning)
                titles << toast->title();
    return titles;
}

// Enter on a run's button, "Oui" clicked (`clickYes`) once its question has
// come, then Enter typed under the run's overlay for the summary to come.
inline void startRunThenTypeForItsSummary(zavo::test::ClerkTypist &clerk,
                                          std::function<void()> clickYes,
                                          std::chrono::milliseconds questionComes
                                          = std::chrono::milliseconds(600))
{
    clerk.key(Qt::Key_Return).pause(questionComes).act(QStringLiteral("Oui"), std::move(clickYes));
    clerk.pause(std::chrono::milliseconds(300)).key(Qt::Key_Return);
}

// Plays what the clerk wrote down, then waits for the screen to rest: true
// when both happened in time. A loaded machine gets a wide margin.
inline ::testing::AssertionResult played(zavo::test::ClerkTypist &clerk,
                                         std::chrono::milliseconds deadline
                                         = std::chrono::seconds(90))
{
    if (!clerk.finish(deadline))
        return ::testing::AssertionFailure() << "the clerk was not done typing:\n"
                                             << clerk.journal().join('\n').toStdString();
    // At rest twice, a few turns apart: the last answer's own steps are done too.
    const bool rested = zavo::test::waitUntil(
        [] {
            if (!atRest())
                return false;
            zavo::test::processEventsFor(std::chrono::milliseconds(50));
            return atRest();
        },
        deadline);
    if (!rested)
        return ::testing::AssertionFailure() << "the screen never came to rest";
    return ::testing::AssertionSuccess();
}

} // namespace zavo::testing
