#pragma once

// One month's goods-trade declaration of one flow: its period and status,
// remarks, the banner of the data still missing with links to the records
// to fix, the EMEBI codes, the lines with their products (a line opens on a
// tap) and, while a draft, the quantity of each product in the line's
// supplementary unit; Save, Recalculate, Validate and the XML export.
#include "components/data_list/zavo_data_list.h"
#include "models/zavo_dto/zavo_response_dto.h"
#include "pages/intrastat/intrastat_draft.h"
#include "pages/intrastat/intrastat_texts.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace zavo {

class FastGridCellEditing;
class ZavoChip;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;

class IntrastatDetailPage : public QWidget
{
    Q_OBJECT
public:
    IntrastatDetailPage(int year, int month, QString flow, QWidget *parent = nullptr);
    ~IntrastatDetailPage() override;

    int year() const { return m_year; }
    int month() const { return m_month; }
    const QString &flow() const { return m_flow; }
    const IntrastatDraft &draft() const { return m_draft; }
    ZavoDataList<IntrastatLine> *list() const { return m_list; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *recalculateButton() const { return m_recalculate; }
    ZavoElevatedButton *validateButton() const { return m_validate; }
    ZavoElevatedButton *exportButton() const { return m_export; }
    QWidget *warningsBanner() const { return m_banner; }
    // The shown one of the draft and completed chips; none before a load.
    ZavoChip *statusChip() const;
    ZavoTextForm *monthField() const { return m_monthField; }
    ZavoTextForm *notesField() const { return m_notes; }
    ZavoDropdownButtonFormField *codeField(int index) const { return m_codeFields[index]; }
    ZavoTextForm *regionField() const { return m_region; }
    ZavoTextForm *psiField() const { return m_psi; }
    ZavoTextForm *envelopeField() const { return m_envelope; }
    QLabel *totalsLabel() const { return m_totals; }
    // The open quantity input, when one is.
    ZavoNumberForm *quantityEditor() const;
    const QSet<qint64> &expandedLineIds() const { return m_expandedLineIds; }

    // Opens these lines (their products shown), keeping them open across loads.
    void expandLines(const QSet<qint64> &lineIds);
    void loadIntrastat();
    void loadFromDto(const IntrastatEntity &declaration);
    void focusQuantityByProductCode(const QString &productCode);
    void focusQuantityInput(const IntrastatLineProduct &product);
    void onSave();
    void onRecalculate();
    void onValidate();
    void onExportXml();
    // True at once when nothing typed is unsaved; otherwise the answer to
    // "Quitter sans sauvegarder ?".
    QFuture<bool> confirmLeave();

private:
    // A save or recalculation answered with the declaration of this page's
    // period and flow; another one is told and not taken.
    bool changeMadeOnThisDeclaration(const ZavoResponseDTO<IntrastatEntity> &reply);
    // Frame.
    QWidget *buildHeader();
    QWidget *buildEmebiCodesCard();
    QWidget *buildBottomBar();
    void buildList(QVBoxLayout *column);
    void refreshChrome();
    QString totalsText() const;
    void refreshCodeFields();
    void rebuildBanner();
    QWidget *fixLinks(const QString &title, const QStringList &codes, const std::function<void(const QString &)> &open);
    void openRepairLink(const QString &route, const QString &code);
    void showCodeField(int index, const QString &label, QList<EmebiOption> options, const QVariant &value,
                       std::function<void(const QVariant &)> chosen);

    // Lines and quantities (intrastat_detail_rows.cpp).
    QList<ZavoDataColumn> columns() const;
    ZavoDataRow rowOf(const IntrastatLine &line, bool selected) const;
    ZavoDataTableRow productRow(const IntrastatLine &line, const IntrastatLineProduct &product) const;
    ZavoDataCell quantityCell(const IntrastatLine &line, const IntrastatLineProduct &product) const;
    QWidget *createQuantityEditor(const IntrastatLineProduct &product, QWidget *parent);
    void onLineTapped(const IntrastatLine &line, int index);
    void onProductTapped(int item, int subRow);
    void commitQuantity(qint64 productId);
    void commitAndMove(qint64 productId, int step);
    void refreshRows();
    void syncExpansion();
    int lineIndexOf(qint64 lineId) const;
    // The items of the lines kept open, in the loaded declaration.
    QSet<int> expandedItems() const;

    // Actions (intrastat_detail_actions.cpp).
    void saveThen(std::function<void()> next);
    void exportSaved();
    void exportAnswered(const QString &content);
    void tellNoExport();

    int m_year;
    int m_month;
    QString m_flow;
    IntrastatDraft m_draft;
    // The latest read of the declaration failed: nothing shown is its answer.
    bool m_unread = false;
    QSet<qint64> m_expandedLineIds;
    QHash<qint64, QString> m_quantityTexts; // typed texts not yet committed, by product
    std::shared_ptr<ZavoNumberTextInputFormatter> m_quantityFormatter;
    std::unique_ptr<ZavoDataListController<IntrastatLine>> m_controller;
    ZavoDataList<IntrastatLine> *m_list = nullptr;
    FastGridCellEditing *m_editing = nullptr;
    std::optional<qint64> m_editedProduct;

    ZavoTextForm *m_monthField = nullptr;
    ZavoTextForm *m_yearField = nullptr;
    ZavoTextForm *m_flowField = nullptr;
    ZavoChip *m_statusChip = nullptr;
    ZavoChip *m_completedChip = nullptr;
    ZavoTextForm *m_notes = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    QVBoxLayout *m_bannerSlot = nullptr;
    QWidget *m_banner = nullptr;
    QHBoxLayout *m_codesRow = nullptr;
    ZavoDropdownButtonFormField *m_codeFields[4] = {};
    ZavoTextForm *m_region = nullptr;
    ZavoTextForm *m_psi = nullptr;
    ZavoTextForm *m_envelope = nullptr;
    ZavoElevatedButton *m_recalculate = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
    ZavoElevatedButton *m_export = nullptr;
    QLabel *m_totals = nullptr;
};

} // namespace zavo
