#pragma once

// The frame the fixed report pages share: one framed panel titled by the page,
// "Imprimer" and "Filtres" at the end of its header line, the page's body
// under it. The page loads its report once after its first frame and again
// after its filter dialog; only the answer of the latest request is applied,
// so a slow older answer never replaces a newer one.
#include "helpers/api_helpers.h"
#include "helpers/queued_read.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QMarginsF>
#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace zavo {

class StatLoaderSwitch;
class ZavoElevatedButton;
class ZavoShadowContainer;

class StatReportPage : public QWidget
{
    Q_OBJECT
public:
    ~StatReportPage() override;

    ZavoShadowContainer *frame() const { return m_frame; }
    ZavoElevatedButton *printButton() const { return m_print; }
    ZavoElevatedButton *filtersButton() const { return m_filters; }
    // False while the whole page is the loader instead of its frame.
    bool showsFrame() const;
    // A request is on its way whose answer the page still waits for, or the
    // first one is asked on the next turn.
    bool isLoading() const { return m_waiting || m_firstLoad.pending(); }
    int loadsStarted() const { return int(m_latest); }
    // Answers applied (stale answers are not counted).
    int loadsApplied() const { return m_applied; }

    // Asks the server for the report with the current filter.
    void reloadStat() { startLoad(); }
    // Opens the filter dialog; what follows its closing is the page's.
    void displayFilter() { openFilter(); }
    // The "Imprimer" action: these reports have no printed form.
    void printStat() {}

    static QString filterDialogTitle();

signals:
    // A load finished and its answer (a report or nothing) is now shown.
    void reportApplied();

protected:
    explicit StatReportPage(QWidget *parent = nullptr);

    void setBody(QWidget *body);
    // The kit's loader in place of the whole frame, or the frame (the default).
    void setFrameShown(bool shown);
    // Controls of the page's own (or none) in the header line, in front of
    // "Imprimer"; a page that filters through them has no "Filtres".
    void setHeaderControls(QWidget *controls, bool keepFiltersButton);
    virtual QString frameTitle() const = 0;
    virtual QFuture<void> startLoad() = 0;
    virtual void openFilter() = 0;
    // Re-sets every text after a language change; the page's own after the frame's.
    virtual void retranslate();

    // Follows one request: drops its answer when a newer one was made since,
    // passes it to the response reader otherwise and hands `apply` the report
    // (nothing after a failure, which the parts then say instead of loading).
    template<class R>
    QFuture<void> follow(QFuture<ZavoResponseDTO<R>> call,
                         bool showError,
                         std::function<void(std::optional<R>)> apply,
                         bool showNotification = false)
    {
        const quint64 ticket = ++m_latest;
        m_waiting = true;
        return call.then(this,
                         [this, ticket, showError, showNotification, apply](
                             ZavoResponseDTO<R> answer) {
                             if (ticket != m_latest)
                                 return;
                             m_waiting = false;
                             std::optional<R> report = ApiHelpers::readResponse(answer,
                                                                                this,
                                                                                showError,
                                                                                showNotification)
                                                           .result();
                             const bool failed = !report;
                             m_loadFailure = failed ? loadFailureText(answer.error) : QString();
                             apply(std::move(report));
                             if (failed)
                                 showLoadFailure();
                             ++m_applied;
                             emit reportApplied();
                         });
    }

    // What refused or failed the last load; empty after a load that succeeded.
    QString loadFailure() const { return m_loadFailure; }
    static QString loadFailureText(const std::optional<ZavoResponseError> &error);
    // The frame with the load's failure in place of each part's loader: a
    // refused page never spins; its filters can still try again.
    void showLoadFailure();

    // The filter dialog: its header, `view` at `contentSize` as content.
    QFuture<std::optional<QVariant>> showFilterDialog(QWidget *view, QSizeF contentSize);
    // The content size of the count dialogs (400 by 200 design units).
    QSizeF countDialogSize() const;
    // The content size of the period dialogs: the modal size with 300 by 150 units of padding.
    QSizeF periodDialogSize() const;

    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ZavoShadowContainer *m_frame = nullptr;
    StatLoaderSwitch *m_frameSwitch = nullptr;
    QHBoxLayout *m_headerRow = nullptr;
    ZavoElevatedButton *m_print = nullptr;
    ZavoElevatedButton *m_filters = nullptr;
    quint64 m_latest = 0;
    int m_applied = 0;
    bool m_waiting = false;
    QString m_loadFailure;
    bool m_firstLoadScheduled = false;
    QueuedRead m_firstLoad;
};

} // namespace zavo
