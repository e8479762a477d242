#pragma once
// The returnable-packaging deposits entered at a document's header: the
// list dialog ("Consignes") edits copies of the lines and hands the list back
// on "Enregistrer"; the form dialog edits one line (a deposit item, its
// quantity and unit price). Nothing is sent from here: the editor saves the
// list with the header. Sales and purchase documents open them with their own
// options.
#include "helpers/typed_data_guard.h"
#include "models/deposit/deposit_product.h"
#include "models/trade_document/document_deposits.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextFormSelector;

struct DocumentHeaderDepositOptions
{
    QString namePrefix;       // of the widgets' object names: "sale", "arrival"
    bool roundAmount = false; // the line amount rounded to cents

    // A sales line's amount is rounded to cents; a purchase line's is
    // quantity times unit price as it stands.
    static DocumentHeaderDepositOptions sales() { return {QStringLiteral("sale"), true}; }
    static DocumentHeaderDepositOptions purchases() { return {QStringLiteral("arrival"), false}; }
};

class DocumentHeaderDepositView;

class DocumentHeaderDepositsView : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    DocumentHeaderDepositsView(DocumentHeaderDepositOptions options,
                               qint64 headerId,
                               const QList<DocumentDeposit> &deposits,
                               QWidget *parent = nullptr);

    // The "Consignes" dialog over `context`; the edited list on "Enregistrer".
    static QFuture<std::optional<QList<DocumentDeposit>>> show(
        QWidget *context,
        DocumentHeaderDepositOptions options,
        qint64 headerId,
        const QList<DocumentDeposit> &deposits);

    // "Qté: 2.0  •  PU: 1.50  •  HT: 3.00"
    static QString cardText(const DocumentDeposit &deposit);

    const QList<DocumentDeposit> &deposits() const { return m_deposits; }
    ZavoElevatedButton *addButton() const { return m_add; }
    ZavoElevatedButton *saveButton() const { return m_save; }

    // Opens the form for a new line (none) or the given one and applies its result.
    QFuture<void> onNewOrEdit(std::optional<DocumentDeposit> line);
    // What the form gave: appended when new, else replaces the first equal line.
    void applyFormResult(const std::optional<DocumentDeposit> &edited, const DocumentDeposit &result);
    void removeAt(int position);
    // A line added, changed or removed since the dialog opened.
    bool holdsEdits() const override { return m_deposits != m_opened; }

private:
    QString objectNameFor(const char *suffix) const;
    // The cards built again; the keys on one of their buttons stay on that
    // place, a card `removed` before it taken into account.
    void rebuild(std::optional<int> removed = std::nullopt);

    DocumentHeaderDepositOptions m_options;
    qint64 m_headerId;
    QList<DocumentDeposit> m_deposits;
    QList<DocumentDeposit> m_opened;
    QVBoxLayout *m_cards = nullptr;
    QLabel *m_empty = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

class DocumentHeaderDepositView : public QWidget
{
    Q_OBJECT
public:
    DocumentHeaderDepositView(DocumentHeaderDepositOptions options,
                              std::optional<DocumentDeposit> line,
                              qint64 headerId,
                              QWidget *parent = nullptr);

    // The line the form makes: the chosen item's code, unit and VAT regime
    // (else the edited line's), and the amount excluding tax, rounded to cents
    // when asked.
    static DocumentDeposit buildDeposit(const std::optional<DocumentDeposit> &edited,
                                        qint64 headerId,
                                        std::optional<qint64> productId,
                                        const std::optional<DepositProduct> &product,
                                        double quantity,
                                        double unitPrice,
                                        bool roundAmount);

    bool isNew() const { return !m_line.has_value(); }
    std::optional<qint64> productId() const { return m_productId; }
    ZavoTextFormSelector *productField() const { return m_productField; }
    ZavoNumberForm *quantityField() const { return m_quantity; }
    ZavoNumberForm *unitPriceField() const { return m_unitPrice; }
    ZavoElevatedButton *confirmButton() const { return m_confirm; }
    // Where the keys go as the form opens: the item's code of a new line,
    // else the count (an edited line keeps its item).
    QWidget *firstField() const;

    // The selector's item: none empties the price; another item is read and
    // its price replaces the typed one; the same item changes nothing.
    QFuture<void> onProductChosen(const std::optional<ValueItem> &item);
    // The line, or none when no item is chosen for a new line.
    std::optional<DocumentDeposit> result() const;
    void onConfirm();

private:
    DocumentHeaderDepositOptions m_options;
    std::optional<DocumentDeposit> m_line;
    qint64 m_headerId;
    std::optional<qint64> m_productId;
    std::optional<DepositProduct> m_product;
    QLineEdit *m_productText = nullptr;
    ZavoTextFormSelector *m_productField = nullptr;
    ZavoNumberForm *m_quantity = nullptr;
    ZavoNumberForm *m_unitPrice = nullptr;
    ZavoElevatedButton *m_confirm = nullptr;
};

} // namespace zavo
