#pragma once

// The mass edition of customers' tariffs: customers with a tariff, narrowed by
// family, sub-family and tariff, are ticked, then one run mails their tariff
// documents (through the server), prints them on one printer and saves them
// as PDF files, one customer at a time, and reports what failed.
#include "components/data_list/zavo_data_list.h"
#include "models/customer/customer.h"
#include "models/document/document.h"
#include "models/value_list/value_item.h"
#include "models/issuing_options.h"
#include "theme/components/pdf/printer_picker.h"
#include "theme/components/zavo_multi_select.h"

#include <QWidget>

#include <memory>
#include <optional>

class QRadioButton;
class QLabel;
class QVBoxLayout;

namespace zavo {

class ZavoCheckbox;
class ZavoElevatedButton;

// Who gets what in a run, from the options and the customers the server
// names as without an e-mail destination (only asked when an option needs it).
struct TariffEditionPlan
{
    QList<Customer> mail;
    QList<Customer> print;
    QList<Customer> pdf;

    static bool needsDestinations(PrintOption print, PdfOption pdf);
    static TariffEditionPlan make(const QList<Customer> &selection,
                                  PrintOption print,
                                  PdfOption pdf,
                                  const std::optional<QList<qint64>> &withoutDestination);
    // A failed mail: the customer is printed or saved at the end when the
    // options take customers without destination.
    void mailFailed(const Customer &customer, PrintOption print, PdfOption pdf);
};

class TariffEditionView : public QWidget
{
    Q_OBJECT
public:
    using ValueSelect = ZavoMultiSelect<qint64, ValueItem>;

    explicit TariffEditionView(QWidget *parent = nullptr);
    ~TariffEditionView() override;

    // Tests choose printers without the system dialog.
    static void setPrinterPicker(PrinterPicker picker);

    bool sendByMail() const { return m_sendByMail; }
    QString mailFormat() const { return m_format; }
    PrintOption printOption() const { return m_printOption; }
    PdfOption pdfOption() const { return m_pdfOption; }
    const std::optional<QString> &printer() const { return m_printer; }
    QList<Customer> selection() const;
    bool isRunning() const { return m_running; }

    void setSendByMail(bool on);
    void setMailFormat(const QString &format);
    void setPrintOption(PrintOption option);
    void setPdfOption(PdfOption option);
    void setPrinter(const std::optional<QString> &printer);

    void selectAll();
    void deselectAll();
    void selectPrinter();
    void applyFilters();
    void resetFilters();
    void editTariffs();

    ZavoDataList<Customer> *customerList() const { return m_list; }
    ZavoDataListController<Customer> *controller() const { return m_controller.get(); }
    ZavoElevatedButton *editButton() const { return m_edit; }
    ZavoCheckbox *mailBox() const { return m_mailBox; }
    QLabel *counter() const { return m_counter; }
    ValueSelect *familySelect() const { return m_families; }
    ValueSelect *subFamilySelect() const { return m_subFamilies; }
    ValueSelect *tariffSelect() const { return m_tariffs; }
    QWidget *senderBox() const { return m_senderBox; }
    ZavoElevatedButton *readDocumentAgainButton() const { return m_readDocumentAgain; }

signals:
    void ready();
    void runFinished();

protected:
    bool event(QEvent *event) override;

private:
    struct Run;

    void fetchDocumentConfig();
    void fetchDataList();
    QFuture<std::optional<ZavoList<Customer>>> loadCustomers(const ZavoFilterMap &filters);
    void refresh();
    QWidget *buildFilterSection();
    QWidget *buildCustomerListSection();
    QWidget *buildEmailSection();
    QWidget *buildPrintingSection();
    QWidget *buildPdfSection();

    void runDestinations(std::shared_ptr<Run> run);
    void runMail(std::shared_ptr<Run> run, int index);
    void runMailFailures(std::shared_ptr<Run> run);
    void runPrint(std::shared_ptr<Run> run);
    void runPrintOne(std::shared_ptr<Run> run, int index);
    void runPdf(std::shared_ptr<Run> run);
    void runPdfOne(std::shared_ptr<Run> run, int index);
    void finishRun(std::shared_ptr<Run> run);
    void failRun(std::shared_ptr<Run> run, const QString &error);

    std::optional<Document> m_document;
    bool m_sendByMail = true;
    QString m_format = QStringLiteral("PDF");
    PrintOption m_printOption = PrintOption::printUnique;
    PdfOption m_pdfOption = PdfOption::noPdf;
    std::optional<QString> m_printer;
    QList<ValueItem> m_familyItems, m_subFamilyItems, m_tariffItems;
    bool m_running = false;
    int m_loadsLeft = 2;

    std::unique_ptr<ZavoDataListController<Customer>> m_controller;
    ZavoDataList<Customer> *m_list = nullptr;
    ValueSelect *m_families = nullptr;
    ValueSelect *m_subFamilies = nullptr;
    ValueSelect *m_tariffs = nullptr;
    QLabel *m_counter = nullptr;
    ZavoElevatedButton *m_edit = nullptr;
    QVBoxLayout *m_emailColumn = nullptr;
    QWidget *m_senderBox = nullptr;
    ZavoElevatedButton *m_readDocumentAgain = nullptr;
    bool m_documentUnread = false;
    ZavoCheckbox *m_mailBox = nullptr;
    QRadioButton *m_pdfFormat = nullptr;
    QRadioButton *m_xlsxFormat = nullptr;
    QList<QRadioButton *> m_printRadios;
    QList<QRadioButton *> m_pdfRadios;
    QLabel *m_printerName = nullptr;
    ZavoElevatedButton *m_choosePrinter = nullptr;
};

} // namespace zavo
