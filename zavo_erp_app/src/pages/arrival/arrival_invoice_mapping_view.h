#pragma once

// The dialog in which a person completes the automatic reading of one
// supplier invoice: the supplier, the product of every line and the deposit
// product of every deposit line, and what to remember on them. "Générer la
// commande" sends the choices; the dialog closes with the server's answer
// once the order exists, or shows the new answer when mappings still miss.
#include "helpers/typed_data_guard.h"
#include "models/ai/ai_purchase_invoice.h"
#include "pages/arrival/arrival_invoice_mapping_rules.h"

#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoSwitch;

class ArrivalInvoiceMappingView : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    ArrivalInvoiceMappingView(AiPurchaseInvoice invoice,
                              AiPurchaseInvoiceGenerationResult result,
                              QWidget *parent = nullptr);

    // Shows the view in a dialog titled with the invoice's file name; the
    // created order's answer, or none when the user leaves without one.
    static QFuture<std::optional<AiPurchaseInvoiceGenerationResult>> show(
        QWidget *context, const AiPurchaseInvoice &invoice, const AiPurchaseInvoiceGenerationResult &result);

    const AiPurchaseInvoiceGenerationResult &result() const { return m_result; }
    const AiMappingChoices &choices() const { return m_choices; }
    bool canGenerate() const;
    ZavoElevatedButton *generateButton() const { return m_generate; }
    QPushButton *cancelButton() const { return m_cancel; }

    // What the fields report (the view's own fields call them too).
    void chooseSupplier(std::optional<qint64> supplierId);
    void chooseProduct(qint64 lineIndex, std::optional<qint64> productId);
    void chooseDepositProduct(qint64 depositIndex, std::optional<qint64> depositProductId);
    void setSaveReference(qint64 lineIndex, bool value);
    void setSaveBarcode(qint64 lineIndex, bool value);
    void setSaveDepositReference(qint64 depositIndex, bool value);

    void generate();
    // A choice changed since the dialog opened: it is kept in no field.
    bool holdsEdits() const override { return !(m_choices == m_openedChoices); }

private:
    struct LineWidgets
    {
        qint64 index = 0;
        QLabel *suggestion = nullptr;
        ZavoSwitch *saveReference = nullptr;
        ZavoSwitch *saveBarcode = nullptr;
    };

    void rebuild();
    QWidget *supplierCard();
    QWidget *lineCard(const AiPurchaseInvoiceLineMapping &line);
    QWidget *depositCard(const AiPurchaseInvoiceDepositMapping &deposit);
    void refreshLine(const LineWidgets &widgets);
    void refreshDeposit(const LineWidgets &widgets);
    void refreshButton();

    AiPurchaseInvoice m_invoice;
    AiPurchaseInvoiceGenerationResult m_result;
    AiMappingChoices m_choices;
    AiMappingChoices m_openedChoices;
    bool m_generating = false;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QList<LineWidgets> m_lines;
    QList<LineWidgets> m_deposits;
    QList<QLineEdit *> m_depositIds;
    ZavoElevatedButton *m_generate = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::AiPurchaseInvoiceGenerationResult)
