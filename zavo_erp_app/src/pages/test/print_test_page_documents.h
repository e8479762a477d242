#pragma once

// A developer page that prints the demo sales documents: one straight to a
// printer, or the checked ones as one batch with its progress and summary.
// An invoiced document prints as its invoice, once per invoice.
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QAbstractButton;

namespace zavo {

class DocumentPrintTestPage : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentPrintTestPage(QWidget *parent = nullptr);

    QComboBox *printerBox() const { return m_printers; }
    QListWidget *documentList() const { return m_documents; }
    QAbstractButton *printButton() const { return m_print; }
    QAbstractButton *printCheckedButton() const { return m_printChecked; }
    QLabel *statusLabel() const { return m_status; }

    // Reloads the printers and the documents.
    void reload();

signals:
    void documentsLoaded();
    // After a single print: whether the printer took the document.
    void printed(bool ok);

private:
    void printCurrent();
    void printChecked();
    std::optional<QString> chosenPrinter() const;

    QComboBox *m_printers;
    QListWidget *m_documents;
    QAbstractButton *m_print;
    QAbstractButton *m_printChecked;
    QLabel *m_status;
    QWidget *m_loader; // shown while the documents are read
};

} // namespace zavo
