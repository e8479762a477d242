#pragma once

// The credit-note edition screen shared by sales and purchases: one source
// (a whole invoice or a whole confirmed document) is credited and/or billed
// again by duplicating the credited document(s) for a new delivery date, to the
// source's own partner or to another one. Each side gives its selectors, texts
// and requests in a CreditNoteEditionKit; the screen holds the rules.
#include "models/json/zavo_date_time.h"
#include "models/value_list/value_item.h"
#include "pages/common/batch_run_gate.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QRadioButton;
class QStackedWidget;

namespace zavo {

class EntitySelector;
class ZavoCheckbox;
class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextForm;
class ZavoTextFormSelector;

enum class CreditNoteSourceType { invoice, order };

// A customer or supplier as the screen needs it.
struct CreditPartner
{
    qint64 id = 0;
    QString code;
};

// One document the re-billing duplicates: its id and number.
struct RebilledDocument
{
    qint64 id = 0;
    QString number;
};

// The picked source, whichever its kind.
struct CreditNoteSource
{
    qint64 id = 0;
    QString status;                  // documents only
    qint64 partnerId = 0;
    std::optional<QString> partnerCode;
    QString partnerName;             // company name, else commercial name
    std::optional<ZavoDateTime> date; // invoice date, or delivery date
    double amount = 0;               // including tax
    QList<RebilledDocument> documents; // what re-billing duplicates, in order
    std::optional<int> lineCount;    // known for invoices; asked for documents
};

// What "Valider" asks for the credit note.
struct CreditNoteChoice
{
    QString type; // "PRICE" or "RETURN"
    qint64 reasonId = 0;
    ZavoDateTime date;
};

// A source selector and the way to restrict it to a partner code.
struct CreditSourceField
{
    EntitySelector *widget = nullptr;
    std::function<void(const std::optional<QString> &)> setPartnerCode;
};

struct CreditNoteEditionKit
{
    QString objectName;
    QString invoiceRadio;        // "Facture" / "Facture fournisseur"
    QString partnerInfoLabel;    // "Client" / "Fournisseur"
    QString documentCountTitle;  // "Nb commande" / "Nb document"
    QString creditSubtitle;      // "Créer un avoir client" / "... fournisseur"
    QString rebillingSubtitle;   // "Recréer la commande client" / "... fournisseur"
    // Sales start over when a picked document is not confirmed.
    bool resetOnUnconfirmed = false;

    using PartnerChanged = std::function<void(const std::optional<CreditPartner> &)>;
    using SourceChanged = std::function<void(const std::optional<CreditNoteSource> &)>;
    std::function<EntitySelector *(QWidget *parent, PartnerChanged)> partnerSelector;
    std::function<CreditSourceField(QWidget *parent, CreditNoteSourceType, SourceChanged)> sourceSelector;

    // Each answers none on failure, after the red notification.
    std::function<QFuture<std::optional<int>>(QWidget *context, qint64 documentId)> countLines;
    std::function<QFuture<std::optional<QString>>(QWidget *context,
                                                  CreditNoteSourceType,
                                                  qint64 sourceId,
                                                  const CreditNoteChoice &)>
        createCreditNote; // the new credit note's number
    std::function<QFuture<std::optional<QString>>(QWidget *context,
                                                  qint64 documentId,
                                                  qint64 partnerId,
                                                  const ZavoDateTime &deliveryDate)>
        duplicate; // the copy's number
};

// The lines of the warning after a re-billing that stopped on a failure.
QString rebillingFailureText(const QStringList &rebilled, const QStringList &notRebilled);
// "Étape 1/2 — ..." with two steps, the step alone with one.
QString creditRunStepText(const QStringList &steps, int index);

class CreditNoteEditionView : public QWidget
{
    Q_OBJECT
public:
    explicit CreditNoteEditionView(CreditNoteEditionKit kit, QWidget *parent = nullptr);
    ~CreditNoteEditionView() override;

    CreditNoteSourceType sourceType() const { return m_sourceType; }
    const std::optional<CreditNoteSource> &source() const { return m_source; }
    std::optional<QString> partnerCode() const { return m_partnerCode; }
    int documentCount() const { return m_documentCount; }
    // None while the document's lines could not be counted.
    std::optional<int> lineCount() const { return m_lineCount; }
    bool isLoading() const { return m_loading; }
    bool creditNoteOn() const { return m_creditOn; }
    bool rebillingOn() const { return m_rebillOn; }
    bool duplicateAsIs() const { return m_asIs; }
    const BatchRunGate &run() const { return m_run; }
    bool canValidate() const;

    // The entries, as the controls report them.
    void setSourceType(CreditNoteSourceType type);
    void onPartnerChanged(const std::optional<CreditPartner> &partner);
    void onSourceChanged(const std::optional<CreditNoteSource> &source);
    void setCreditNoteOn(bool on);
    void setRebillingOn(bool on);
    void setReturnType(bool isReturn);
    void setReason(const std::optional<ValueItem> &reason);
    void setCreditDate(const std::optional<QDateTime> &date);
    void setAsIs(bool asIs);
    void onRebillingPartnerChanged(const std::optional<CreditPartner> &partner);
    void setRebillingDate(const std::optional<QDateTime> &date);

    void onValidate();

    QRadioButton *invoiceRadio() const { return m_invoiceRadio; }
    QRadioButton *orderRadio() const { return m_orderRadio; }
    EntitySelector *partnerField() const { return m_partner; }
    EntitySelector *invoiceField() const { return m_invoiceField.widget; }
    EntitySelector *orderField() const { return m_orderField.widget; }
    ZavoSwitch *creditSwitch() const { return m_creditSwitch; }
    ZavoSwitch *rebillingSwitch() const { return m_rebillSwitch; }
    QRadioButton *priceRadio() const { return m_priceRadio; }
    QRadioButton *returnRadio() const { return m_returnRadio; }
    ZavoTextFormSelector *reasonField() const { return m_reason; }
    ZavoDateFormField *creditDateField() const { return m_creditDate; }
    ZavoCheckbox *asIsBox() const { return m_asIsBox; }
    EntitySelector *rebillingPartnerField() const { return m_rebillPartner; }
    ZavoDateFormField *rebillingDateField() const { return m_rebillDate; }
    QLabel *amountCard() const { return m_amountValue; }
    QLabel *documentCountCard() const { return m_documentValue; }
    QLabel *lineCountCard() const { return m_lineValue; }
    ZavoElevatedButton *validateButton() const { return m_validate; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

private:
    QWidget *buildLeft();
    QWidget *buildRight();
    QWidget *buildCreditCard();
    QWidget *buildRebillingCard();
    void resetAll();
    void entriesChanged();
    void refresh();
    void runCreditNote(QStringList steps);
    void runRebilling(QStringList steps, int index, QStringList rebilled);
    void endRun();

    CreditNoteEditionKit m_kit;
    CreditNoteSourceType m_sourceType = CreditNoteSourceType::invoice;
    std::optional<QString> m_partnerCode;
    std::optional<CreditNoteSource> m_source;
    int m_documentCount = 0;
    std::optional<int> m_lineCount = 0;
    bool m_loading = false;
    int m_pickRequest = 0;
    bool m_creditOn = false;
    bool m_rebillOn = false;
    std::optional<QString> m_type;
    std::optional<ValueItem> m_reasonItem;
    std::optional<QDateTime> m_creditDateValue;
    bool m_asIs = true;
    std::optional<CreditPartner> m_rebillPartnerValue;
    std::optional<QDateTime> m_rebillDateValue;
    BatchRunGate m_run;
    bool m_applying = false; // the screen writes into its own fields
    quint64 m_loadingTicket = 0;

    QRadioButton *m_invoiceRadio = nullptr;
    QRadioButton *m_orderRadio = nullptr;
    EntitySelector *m_partner = nullptr;
    QStackedWidget *m_sourceStack = nullptr;
    CreditSourceField m_invoiceField;
    CreditSourceField m_orderField;
    QStackedWidget *m_infoStack = nullptr;
    QLabel *m_dateLabel = nullptr;
    ZavoDateFormField *m_documentDate = nullptr;
    ZavoTextForm *m_partnerName = nullptr;
    QWidget *m_summary = nullptr;
    QLabel *m_amountValue = nullptr;
    QLabel *m_documentValue = nullptr;
    QLabel *m_lineValue = nullptr;
    ZavoSwitch *m_creditSwitch = nullptr;
    QWidget *m_creditBody = nullptr;
    QRadioButton *m_priceRadio = nullptr;
    QRadioButton *m_returnRadio = nullptr;
    ZavoTextFormSelector *m_reason = nullptr;
    ZavoDateFormField *m_creditDate = nullptr;
    ZavoSwitch *m_rebillSwitch = nullptr;
    QWidget *m_rebillBody = nullptr;
    ZavoCheckbox *m_asIsBox = nullptr;
    EntitySelector *m_rebillPartner = nullptr;
    ZavoDateFormField *m_rebillDate = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
};

} // namespace zavo
