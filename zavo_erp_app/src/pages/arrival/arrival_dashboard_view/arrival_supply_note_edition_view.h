#pragma once

// Issue of supply notes for received purchase documents: the documents of a
// delivery period and supplier are ticked (across pages), then one run mails
// each supply note to its supplier through the server, prints it on one
// printer and saves it as a PDF file, as the options say, one document at a
// time, and ends with what became of each document.
#include "components/data_list/zavo_data_list.h"
#include "models/arrival/arrival_filter.h"
#include "models/arrival/arrival_header.h"
#include "models/document/document.h"
#include "pages/arrival/arrival_dashboard_view/supply_note_issue_plan.h"
#include "pages/common/issuing_run/issuing_options_panel.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QRadioButton;

namespace zavo {

class ZavoBanner;
class ZavoCheckbox;
class ZavoDatePicker;
class ZavoElevatedButton;
class ZavoSupplierSelector;

class ArrivalSupplyNoteEditionView
    : public QWidget
    , public IssuingOptionsAccess
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 8;

    explicit ArrivalSupplyNoteEditionView(QWidget *parent = nullptr);
    ~ArrivalSupplyNoteEditionView() override;

    // The amount excluding tax: total less VAT less deposits.
    static double amountExcludingTax(const ArrivalHeader &document);
    // Shortest form that reads back to the value, with at least one decimal.
    static QString amountText(double value);
    // The row the list shows for a document; its delivery day is the local day.
    static ZavoDataRow rowOf(const SelectionItem<ArrivalHeader> &item);

    bool canMail() const { return m_document && m_document->hasSendingAddress(); }
    QList<ArrivalHeader> selection() const;
    double selectionTotal() const;
    bool isRunning() const { return m_running; }
    // What became of each document in the last run.
    const QList<SupplyNoteOutcome> &lastOutcomes() const { return m_outcomes; }

    void setSendByMail(bool on);
    void setDeliveryDates(const std::optional<QDateTime> &from, const std::optional<QDateTime> &to);
    void setSupplierCode(const std::optional<QString> &code);

    void see();
    void resetFilters();
    void selectAll();
    void deselectAll();
    void emitSupplyNotes();

    ZavoDataList<ArrivalHeader> *list() const { return m_list; }
    ZavoElevatedButton *issueButton() const { return m_issue; }
    QLabel *counter() const { return m_counter; }
    QLabel *totalLabel() const { return m_total; }

signals:
    void ready();
    void runFinished();

protected:
    bool event(QEvent *event) override;

private:
    struct Run;

    QWidget *buildFilters();
    QWidget *buildListCard();
    QWidget *buildOptions();
    void fetchDocumentConfig();
    QFuture<std::optional<ZavoList<ArrivalHeader>>> loadArrivals(const ZavoFilterMap &map);
    void showPage1();
    void refresh();

    void startRun(const QList<ArrivalHeader> &documents);
    void runRecipients(std::shared_ptr<Run> run);
    void runMail(std::shared_ptr<Run> run, int index);
    void runMailFailures(std::shared_ptr<Run> run);
    void runPrint(std::shared_ptr<Run> run, int index);
    void runPdf(std::shared_ptr<Run> run, int index);
    void runSummary(std::shared_ptr<Run> run);
    void finishRun(std::shared_ptr<Run> run);
    SupplyNoteOutcome &outcomeOf(const ArrivalHeader &document);

    std::optional<Document> m_document;
    std::optional<QDateTime> m_from, m_to;
    std::optional<QString> m_supplierCode;
    bool m_running = false;
    QList<SupplyNoteOutcome> m_outcomes;

    std::unique_ptr<ZavoDataListController<ArrivalHeader>> m_controller;
    ZavoDataList<ArrivalHeader> *m_list = nullptr;
    ZavoDatePicker *m_fromField = nullptr;
    ZavoDatePicker *m_toField = nullptr;
    ZavoSupplierSelector *m_supplierField = nullptr;
    QLabel *m_counter = nullptr;
    QLabel *m_bottomCounter = nullptr;
    QLabel *m_total = nullptr;
    ZavoElevatedButton *m_issue = nullptr;
};

} // namespace zavo
