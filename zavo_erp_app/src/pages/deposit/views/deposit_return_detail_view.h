#pragma once

// The editor of one customer or supplier return: third party, date, status,
// remark and lines. Lines are held here until the return is saved; the
// server numbers the return and computes every amount. A stored return keeps
// its third party; a cancelled or invoiced one opens read-only, and a return
// that could not be read cannot be saved.
#include "components/data_list/zavo_data_list.h"
#include "models/deposit/deposit_return.h"
#include "helpers/typed_data_guard.h"
#include "pages/deposit/views/deposit_return_line.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class QVBoxLayout;

Q_DECLARE_METATYPE(zavo::DepositSaleReturn)
Q_DECLARE_METATYPE(zavo::DepositArrivalReturn)

namespace zavo {

class ZavoDateFormField;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoNumberTextInputFormatter;

class DepositReturnDetailView : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    DepositReturnDetailView(DepositReturnType kind,
                            std::optional<qint64> returnId,
                            QWidget *parent = nullptr);
    ~DepositReturnDetailView() override;

    // "Brouillon", "Confirmé" or "Annulé"; an unknown code reads as a draft.
    static QString statusLabel(const QString &status);
    // The (label, code) items the status drop-down offers from `current`.
    static QList<QPair<QString, QString>> statusItems(const QString &current);

    bool isNew() const { return !m_returnId; }
    bool isLoaded() const { return m_loaded; }
    bool mayWrite() const;
    bool canModifyLines() const;
    bool canModifyStatus() const;
    bool canSave() const;
    const QList<DepositReturnEditorLine> &lines() const { return m_lines; }
    // Lines added, changed or removed since the return was read (the
    // dialog's guard compares the fields itself).
    bool holdsEdits() const override { return m_lines != m_storedLines; }
    QString currentStatus() const { return m_status; }
    std::optional<qint64> partnerId() const { return m_partnerId; }

    void chooseStatus(const QString &status);
    void addOrEditLine(const std::optional<DepositReturnEditorLine> &line);
    void putLine(const std::optional<DepositReturnEditorLine> &edited,
                 const DepositReturnEditorLine &line);
    void removeLine(const DepositReturnEditorLine &line);
    void save();

    // The bodies a save sends now.
    template<DepositReturnType K>
    DepositReturnCreateOf<K> createBody() const;
    template<DepositReturnType K>
    DepositReturnUpdateOf<K> updateBody() const;

    QWidget *partnerField() const { return m_partnerField; }
    ZavoDateFormField *dateField() const { return m_date; }
    ZavoDropdownButtonFormField *statusField() const { return m_statusField; }
    QPlainTextEdit *remarkField() const { return m_remark; }
    ZavoDataList<DepositReturnEditorLine> *lineList() const { return m_lineList; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    QLabel *note() const { return m_note; }

signals:
    void loaded();
    void saveFinished(bool succeeded);

private:
    void buildForm();
    void setPartnerField(std::optional<qint64> initialId, bool enabled);
    void focusFirstField();
    void loadReturn();
    template<DepositReturnType K>
    void loadReturnOf();
    template<DepositReturnType K>
    void send(bool create);
    template<DepositReturnType K>
    void apply(const DepositReturnOf<K> &stored);
    void loadFailed();
    void rebuildLineList();
    void refresh();
    void onCreate();
    void onUpdate();
    template<class R>
    void finishSave(const std::optional<R> &saved);
    void showError(const QString &message);

    DepositReturnType m_kind;
    std::optional<qint64> m_returnId;
    std::optional<qint64> m_loadedId;
    bool m_loaded = false;
    bool m_invoiced = false;
    std::optional<QString> m_storedStatus;
    QString m_status;
    std::optional<qint64> m_partnerId;
    std::optional<QDateTime> m_dateValue;
    QList<DepositReturnEditorLine> m_lines;
    QList<DepositReturnEditorLine> m_storedLines;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_quantityFormatter;
    std::unique_ptr<ZavoDataListController<DepositReturnEditorLine>> m_lineController;
    bool m_linesLocked = false;

    QStackedLayout *m_stack = nullptr;
    QWidget *m_form = nullptr;
    QVBoxLayout *m_partnerSlot = nullptr;
    QWidget *m_partnerField = nullptr;
    ZavoDateFormField *m_date = nullptr;
    ZavoDropdownButtonFormField *m_statusField = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QVBoxLayout *m_linesSlot = nullptr;
    ZavoDataList<DepositReturnEditorLine> *m_lineList = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace zavo
