#pragma once

// The content of the "Document de traçabilité" dialog: an arrival period and,
// optionally, one supplier; "Ok" asks the server for the lot traceability
// document of that period and shows the PDF. The dialog stays open under the
// preview and after a failure, with its values.
#include "models/supplier/supplier.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoSupplierSelector;

class LotTraceabilityDocumentView : public QWidget
{
    Q_OBJECT
public:
    explicit LotTraceabilityDocumentView(QWidget *parent = nullptr);

    // Opens the view in its dialog over `context`.
    static void open(QWidget *context);

    const std::optional<QDateTime> &start() const { return m_start; }
    const std::optional<QDateTime> &end() const { return m_end; }
    const std::optional<Supplier> &supplier() const { return m_supplier; }
    ZavoDateFormField *startField() const { return m_startField; }
    ZavoDateFormField *endField() const { return m_endField; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    bool isGenerating() const { return m_generating; }

    void setStart(const std::optional<QDateTime> &date);
    void setEnd(const std::optional<QDateTime> &date);
    void setSupplier(const std::optional<Supplier> &supplier);
    void generateDocument();

private:
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    std::optional<Supplier> m_supplier;
    ZavoDateFormField *m_startField = nullptr;
    ZavoDateFormField *m_endField = nullptr;
    ZavoSupplierSelector *m_supplierField = nullptr;
    QLabel *m_supplierName = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
    bool m_generating = false;
};

} // namespace zavo
