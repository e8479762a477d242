#pragma once

// One tariff: its settings in the info card (saved by "Sauvegarder"), the
// table of its product lines (14 a page, an inline fixed price on fixed
// tariffs; on coefficient tariffs the base and computed prices, the latter
// following the typed coefficient and specific value before anything is
// saved) and, on coefficient tariffs, the specific-rate panel of the selected
// line. A line change sends the line alone with the stored settings, so
// settings still being edited never reach the server by that road; leaving
// with unsaved settings asks first.
#include "components/data_list/zavo_data_list.h"
#include "models/tariff/tariff.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace zavo {

class TariffChoiceField;
class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoLoader;
class ZavoNumberForm;
class ZavoNumberTextInputFormatter;
class ZavoShadowContainer;
class ZavoTextForm;
class ZavoTextFormSelector;

class TariffDetailPage : public QWidget
{
    Q_OBJECT
public:
    explicit TariffDetailPage(qint64 tariffId, QWidget *parent = nullptr);
    ~TariffDetailPage() override;

    bool isLoaded() const { return m_loaded; }
    bool isBusy() const { return m_busy; }
    const std::optional<Tariff> &tariff() const { return m_tariff; }
    bool hasInfoChanges() const;
    // The selected line's specific rate is typed or changed and not sent.
    bool hasPanelEdits() const;
    bool isFixed() const;
    const std::optional<TariffProduct> &selectedLine() const { return m_selected; }
    std::optional<int> selectedRow() const { return m_selectedRow; }
    bool specificMode() const { return m_specificMode; }

    // The price the engine gives the line under the tariff as edited (the
    // typed coefficient; the panel's kind and value for the selected line),
    // without customer nor conditional price; none when it gives none.
    std::optional<double> computedPrice(const TariffProduct &line) const;
    // The settings of the working copy with what the info card holds typed.
    Tariff previewTariff() const;
    // The line as the panel edits it, typed value included.
    std::optional<TariffProduct> previewSelectedLine() const;

    // Bodies sent by the page.
    TariffUpdate settingsUpdate() const;
    TariffUpdate lineUpdate(const QList<TariffProductUpdate> &lines) const;

    ZavoDataList<TariffProduct> *linesList() const { return m_lines; }
    ZavoTextForm *nameField() const { return m_name; }
    ZavoNumberForm *coefficientField() const { return m_coefficient; }
    TariffChoiceField *offCatalogField() const { return m_offCatalog; }
    ZavoTextFormSelector *unitField() const { return m_unit; }
    ZavoNumberForm *transportField() const { return m_transport; }
    ZavoNumberForm *brokerageField() const { return m_brokerage; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *actionButton() const { return m_action; }
    ZavoElevatedButton *addButton() const { return m_add; }
    QWidget *specificPanel() const { return m_specificPanel; }
    ZavoCheckbox *specificBox() const { return m_specificBox; }
    ZavoElevatedButton *kindButton(const QString &kind) const;
    ZavoNumberForm *specificValueField() const { return m_specificValue; }
    ZavoElevatedButton *specificSubmit() const { return m_specificSubmit; }
    // The inline fixed-price field of a row of the page (fixed tariffs).
    ZavoNumberForm *fixedField(int row) const;
    // The column of a header in the lines table, -1 when absent.
    int columnOf(const QString &header) const;
    QStringList columnHeaders() const;

    void onSaveTariffInfo();
    void keyboardSelectTariffProduct(int row);
    void toggleSpecificType(const QString &kind);
    void setSpecificMode(bool on);
    void updateTariffProduct();
    void onDeleteTariff();
    void showActions();
    void showTariffAudit();
    // Leaves the page, asking first when settings are edited and unsaved.
    void requestLeave();
    QFuture<bool> confirmLeave();

    // Adding products and printing.
    void onShowAddMenu();
    void onProductSelection();
    void addTariffProduct(const Product &product);
    void onAddAllProducts();
    void onAddByCategory();
    void onAddByFamily();
    void showTariffPrintView();
    QFuture<void> updateTariffBulk(std::optional<TariffProductBulkAdd> all,
                                   std::optional<QList<TariffProductCategoryAdd>> byCategory,
                                   std::optional<QList<TariffProductFamilyAdd>> byFamily);
    TariffProductBulkAdd bulkPricing() const;

    // Settles once every inline fixed-price save sent so far has been answered.
    bool inlineSavesPending() const { return m_inlineRunning || !m_inlineQueue.isEmpty(); }

signals:
    void tariffReloaded();
    void lineUpdateAnswered(bool ok);
    void inlineSaveAnswered(qint64 productId, bool ok);
    // The last inline save sent has its answer; none waits.
    void inlineSavesSettled();
    // The deletion sent has its answer: true when the tariff is deleted.
    void deletionAnswered(bool deleted);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct InlineSave
    {
        qint64 productId = 0;
        double value = 0;
    };

    void firstLoad();
    QFuture<bool> reloadTariff();
    void snapshotOrig();
    void syncControllersFromTariff();
    void buildEditor();
    QWidget *buildTariffInfoCard();
    QWidget *buildSpecificTariffPart();
    void buildLinesTable();
    QList<ZavoDataColumn> lineColumns() const;
    ZavoDataRow rowBuilder(const SelectionItem<TariffProduct> &item, int row) const;
    QFuture<std::optional<ZavoList<TariffProduct>>> loadTariffProducts(const ZavoFilterMap &filters);
    void commitInfoField(const QString &field);
    void refreshHeader();
    void refreshPanel();
    void refreshLines();
    void installFixedFields();
    void saveFixedTariffInline(const TariffProduct &line, ZavoNumberForm *field, const QString &text);
    void runNextInlineSave();
    // Stays on a refusal; leaves once deleted, or lets the way out waiting for it leave.
    void takeDeletionAnswer(bool deleted);
    QFuture<bool> askBeforeDropping();
    void focusNextFixedRow(int row);
    QFuture<bool> updateTariff(const TariffProductUpdate &update);
    void setBusy(bool busy);
    std::optional<TariffProduct> lineAt(int row) const;
    QString specificValueText(const TariffProduct &line) const;
    double shownFixed(const TariffProduct &line) const;

    qint64 m_tariffId = 0;
    std::optional<Tariff> m_tariff;
    std::optional<Tariff> m_origTariff;
    bool m_loaded = false;
    bool m_busy = false;
    bool m_leaving = false;
    bool m_deleting = false;
    // A way out taken while the deletion travels waits for it and leaves.
    bool m_leaveAwaitsDeletion = false;
    std::optional<TariffProduct> m_selected;
    std::optional<TariffProduct> m_selectedStored; // the selected line as read
    std::optional<int> m_selectedRow;
    bool m_specificMode = false;
    bool m_specificValueFilled = false;
    ZavoFilterMap m_filters;
    std::unique_ptr<ZavoDataListController<TariffProduct>> m_controller;
    std::shared_ptr<const ZavoNumberTextInputFormatter> m_numbers;
    // Inline fixed prices typed, by product, until the next reload: accepted,
    // waiting, or refused (those in m_fixedFailed, sent again when left).
    QHash<qint64, double> m_fixedTyped;
    QSet<qint64> m_fixedFailed;
    QList<InlineSave> m_inlineQueue;
    bool m_inlineRunning = false;

    ZavoLoader *m_loader = nullptr;
    QWidget *m_editor = nullptr;
    ZavoShadowContainer *m_frame = nullptr;
    ZavoElevatedButton *m_action = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    ZavoTextForm *m_name = nullptr;
    QLabel *m_typeBadge = nullptr;
    TariffChoiceField *m_offCatalog = nullptr;
    QLabel *m_referenceChip = nullptr;
    QWidget *m_referenceRow = nullptr;
    ZavoNumberForm *m_coefficient = nullptr;
    QWidget *m_coefficientRow = nullptr;
    QLineEdit *m_unitId = nullptr;
    ZavoTextFormSelector *m_unit = nullptr;
    ZavoNumberForm *m_transport = nullptr;
    ZavoNumberForm *m_brokerage = nullptr;
    ZavoDataList<TariffProduct> *m_lines = nullptr;
    QWidget *m_specificPanel = nullptr;
    QWidget *m_specificContent = nullptr;
    ZavoCheckbox *m_specificBox = nullptr;
    QHash<QString, ZavoElevatedButton *> m_kindButtons;
    ZavoNumberForm *m_specificValue = nullptr;
    ZavoElevatedButton *m_specificSubmit = nullptr;
    QHash<int, QPointer<ZavoNumberForm>> m_fixedFields;
};

} // namespace zavo
