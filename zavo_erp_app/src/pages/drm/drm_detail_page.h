#pragma once

// The excise declaration of one month ("/drm/detail", built with its year and
// month): its period, remarks and every line on one page. While a draft the
// user opens a line's regularisation, types it ("Ok" recomputes the line's
// opening and closing balances), edits the remarks, saves, recalculates and
// validates; a validated declaration is read-only and prints. Typed
// regularisations wait, keyed by their line's regime code, until saved.
#include "components/data_list/zavo_data_list.h"
#include "models/drm/drm_bodies.h"
#include "models/drm/drm_entity.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoTextForm;

class DRMDetailPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kChangedRowColour = 0xFFFFEDD5;
    static constexpr QRgb kChangedRowInk = 0xFF1F2937;
    static constexpr QRgb kPanelColour = 0xFFFFF7ED;
    static constexpr int kLinesPageSize = 14;

    struct PendingRegularization
    {
        QString code; // the line's taxProductApplianceCode
        DRMLineUpdate update;
    };

    DRMDetailPage(int year, int month, QWidget *parent = nullptr);
    ~DRMDetailPage() override;

    int year() const { return m_year; }
    int month() const { return m_month; }
    const std::optional<DRMEntity> &declaration() const { return m_declaration; }
    bool isEditable() const { return m_editable; }
    const QList<PendingRegularization> &pending() const { return m_pending; }
    const PendingRegularization *editedRegularization() const;
    // No declaration, remarks that differ from the stored ones, or a pending
    // regularisation that differs from its line's.
    bool hasChanged() const;
    // What leaving would lose: typed remarks or regularisations.
    bool hasUnsavedEdits() const;
    bool isRowChanged(const DRMLine &line) const;
    const ZavoNumberTextInputFormatter &regularizationFormatter() const { return *m_formatter; }

    // "03/2025" for the messages.
    QString periodText() const;

    void startRegularization(const DRMLine &line);
    void commitRegularization();
    void save();
    void recalculate();
    void validate();
    void print();
    void showHistory();
    QFuture<bool> confirmLeave();

    ZavoTextForm *monthField() const { return m_monthField; }
    ZavoTextForm *yearField() const { return m_yearField; }
    ZavoTextForm *notesField() const { return m_notes; }
    ZavoNumberForm *regularizationField() const { return m_regularization; }
    QWidget *regularizationPanel() const { return m_panel; }
    QLabel *panelTitle() const { return m_panelTitle; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *recalculateButton() const { return m_recalculate; }
    ZavoElevatedButton *validateButton() const { return m_validate; }
    ZavoElevatedButton *printButton() const { return m_print; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    ZavoDataList<DRMLine> *lines() const { return m_lines; }

signals:
    void loaded();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildActionBar();
    ZavoDataListConfig<DRMLine> linesConfig();
    ZavoDataRow lineRow(const DRMLine &line) const;
    void firstLoad();
    void loadDeclaration(const DRMEntity &declaration);
    // A save or recalculation answered with the DRM of this page's period;
    // another one is told and not taken.
    bool changeMadeOnThisPeriod(const ZavoResponseDTO<DRMEntity> &envelope);
    void dropVanishedRegularizations();
    PendingRegularization *pendingOf(const QString &code);
    DRMLine *loadedLine(qint64 id);
    void refreshState();
    void requestLeave();
    DRMUpdate updateBody() const;
    void finishValidation(bool validated);

    const int m_year;
    const int m_month;
    std::optional<DRMEntity> m_declaration;
    bool m_unread = false; // the latest read of the month failed
    bool m_editable = true;
    QList<PendingRegularization> m_pending;
    std::optional<QString> m_editedCode;
    bool m_leaving = false;
    std::shared_ptr<ZavoNumberTextInputFormatter> m_formatter;
    std::unique_ptr<ZavoDataListController<DRMLine>> m_controller;

    ZavoTextForm *m_monthField = nullptr;
    ZavoTextForm *m_yearField = nullptr;
    ZavoTextForm *m_notes = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoDataList<DRMLine> *m_lines = nullptr;
    ZavoElevatedButton *m_recalculate = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
    ZavoElevatedButton *m_print = nullptr;
    QWidget *m_panel = nullptr;
    QLabel *m_panelTitle = nullptr;
    ZavoNumberForm *m_regularization = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
