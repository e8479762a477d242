#pragma once
// The dialog content that creates a supplier credit note: kind (price or
// return), reason and date. Blank, for a chosen supplier, the created credit
// note is handed back so the opener can open it; from a purchase document,
// for all its lines or the ticked ones, a notification names it.
#include "components/data_list/columns/zavo_table_column_config.h"
#include "components/data_list/zavo_data_list.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_header.h"
#include "models/arrival/arrival_requests.h"
#include "models/value_list/value_item.h"
#include "pages/document_editor/credit_note_form.h"

#include <QDateTime>
#include <QFuture>
#include <QWidget>

#include <optional>

class QRadioButton;
class QStackedWidget;
class QHBoxLayout;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;
class ZavoSupplierSelector;
class ZavoTextFormSelector;

class ArrivalNewCreditNoteView
    : public QWidget
    , public credit_note_form::Fields
{
    Q_OBJECT
public:
    // With a source document, the credit note is made from its lines.
    explicit ArrivalNewCreditNoteView(std::optional<qint64> sourceDocumentId = std::nullopt,
                                      QWidget *parent = nullptr);
    ~ArrivalNewCreditNoteView() override;

    // Under "New credit note"; the created credit note, or none.
    static QFuture<std::optional<ArrivalHeader>> show(QWidget *context);
    // Under "Faire un avoir", from the document; closes without result.
    static QFuture<void> showFromDocument(QWidget *context, qint64 documentId);

    bool fromDocument() const { return m_sourceId.has_value(); }
    bool isPartial() const { return m_partial; }
    void setPartial(bool partial);
    ArrivalNewCreditNoteFromSale fromDocumentBody() const;
    ZavoDataList<ArrivalDetail> *lineList() const { return m_lines; }
    QWidget *totalScopeButton() const { return m_totalScope; }
    QWidget *partialScopeButton() const { return m_partialScope; }

    bool isSending() const { return m_sending; }
    // A supplier, a reason and a date are needed.
    bool canConfirm() const;
    ArrivalCreditNoteCreate body() const;

    void setSupplierId(std::optional<qint64> id);

    ZavoSupplierSelector *supplierSelector() const { return m_supplier; }

    void onConfirm();

private:
    void refresh() override;
    void formBack();
    QWidget *buildScopeToggle(QWidget *parent);
    void buildLineList();
    QList<qint64> tickedLineIds() const;
    void confirmFromDocument();

    std::optional<qint64> m_supplierId;
    bool m_sending = false;
    std::optional<qint64> m_sourceId;
    bool m_partial = false;
    std::unique_ptr<ZavoDataListController<ArrivalDetail>> m_lineController;
    QList<ZavoTableColumnConfig<ArrivalDetail>> m_lineColumns;
    ZavoDataList<ArrivalDetail> *m_lines = nullptr;
    QWidget *m_rightPanel = nullptr;
    QWidget *m_totalScope = nullptr;
    QWidget *m_partialScope = nullptr;

    QStackedWidget *m_pages = nullptr; // form, loader
    ZavoSupplierSelector *m_supplier = nullptr;
};

} // namespace zavo
