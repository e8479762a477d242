#pragma once

// The frame of a screen that issues ticked documents in bulk: filters and the
// list on the left, the issuing options on the right, and under them a bar
// with the selection counter, "Annuler" and the issue button. The screen
// builds its own filter and list cards; one DocumentIssuingRun carries the run.
#include "pages/common/issuing_run/document_issuing_run.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace zavo {

class IssuingOptionsPanel;
class ZavoElevatedButton;
struct IssuingOptionsTexts;

class BatchIssuingView : public QWidget
{
    Q_OBJECT
public:
    IssuingOptionsPanel *options() const { return m_options; }
    DocumentIssuingRun *run() const { return m_run; }
    QLabel *bottomCounter() const { return m_bottomCounter; }
    ZavoElevatedButton *issueButton() const { return m_issue; }

signals:
    void runFinished();

protected:
    // The bottom bar's object names and issue button.
    struct IssueBar
    {
        QString counterName;
        QString cancelName;
        QString issueName;
        QString issueText;
        bool richCounter = false;
        std::function<void()> onIssue;
    };

    explicit BatchIssuingView(QWidget *parent);

    // Lays the screen out and shows its first state; called once by the
    // screen's constructor, cards first so the focus follows the reading order.
    void assemble(QWidget *filterCard,
                  QWidget *listCard,
                  const IssuingOptionsTexts &texts,
                  const IssueBar &bar);
    // Hands the document's mail and print settings (`key`, e.g.
    // "SALE_DELIVERY_NOTE") to the options panel.
    void fetchDocumentConfig(const QString &key);
    // Starts a run; once it ends the list reloads and the screen is ready for
    // the next one. A run already under way answers for itself.
    QFuture<IssuingRunResult> startRun(const IssuingRunMember &member,
                                       const QList<IssuingDocument> &documents);

    // The counters, the issue button and whatever else follows the selection.
    virtual void refresh() = 0;
    virtual void reloadList() = 0;

    bool event(QEvent *event) override;

    DocumentIssuingRun *m_run = nullptr;
    IssuingOptionsPanel *m_options = nullptr;
    QString m_documentKey;
    QLabel *m_bottomCounter = nullptr;
    ZavoElevatedButton *m_issue = nullptr;
};

} // namespace zavo
