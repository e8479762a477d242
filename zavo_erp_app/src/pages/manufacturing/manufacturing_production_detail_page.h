#pragma once

// The page of one production order ("/manufacturing/detail"): its status,
// dates, total and notes, its input lines beside its output lines with their
// costs, and the steps that store it ("Validation", one status step per save),
// save its lines as a recipe, delete it or show its history. The order given
// on opening is a first copy only: the page reads it again by its id.
#include "helpers/manufacturing_costing.h"
#include "models/manufacturing/manufacturing_production.h"
#include "pages/manufacturing/manufacturing_line_grid.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;

namespace zavo {

class ManufacturingInputsGrid;
class ManufacturingOutputsGrid;
class ZavoDateFormField;
class ZavoDropdownButtonFormField;
class ZavoElevatedButton;
class ZavoLoader;
class ZavoSwitch;
class ZavoTextForm;

class ManufacturingProductionDetailPage : public QWidget, private ManufacturingGridHost
{
    Q_OBJECT
public:
    explicit ManufacturingProductionDetailPage(ManufacturingProduction opened,
                                               QWidget *parent = nullptr);
    ~ManufacturingProductionDetailPage() override;

    // The loaded status and its successor: D -> P -> T -> C.
    static QStringList offeredStatuses(const QString &loadedStatus);
    // The line under the outputs telling whether the made lots carry the
    // traceability of the one lot consumed; empty without consumed article.
    static QString traceabilityText(const ManufacturingProduction &order);

    bool isLoaded() const { return m_isLoaded; }
    const ManufacturingProduction &production() const { return m_production; }
    const ManufacturingProduction &openedProduction() const { return m_opened; }
    const ManufacturingTotals &totals() const { return m_totals; }
    bool isBusy() const { return m_busy; }
    // Whether leaving now drops an edit of the order not yet validated.
    bool hasChanges() const;

    void chooseStatus(const QString &status);
    // The planned day chosen in the information card; the time of day stays.
    void choosePlannedDate(const std::optional<QDateTime> &date);
    void validate();
    void saveRecipe();
    void deleteProduction();
    void addResource();
    // The planned quantity of one line in its unit's base, as typed: the
    // costing is run again and both grids repainted. False when the line has
    // no such quantity (a resource, a "V" unit, no unit) or is out of range.
    bool setInputQuantity(int index, double quantity);
    bool setOutputQuantity(int index, double quantity);

    // The distribution controls of the outputs card, shown in draft only: the
    // switch between automatic and manual distribution (blocked when the
    // outputs have different unit bases) and the three "distribute by"
    // buttons, enabled while the automatic distribution is not in force.
    bool isManualDistribution() const { return m_manualDistribution; }
    void setAutomaticDistribution(bool automatic);
    // Shares the outputs by their boxes, pieces or weight; false (and a
    // notification) when there is no such quantity to share.
    bool distributeBy(UnitEnum unit);
    ZavoSwitch *distributionSwitch() const { return m_distribution; }
    QLabel *distributionNote() const { return m_distributionNote; }
    ZavoElevatedButton *distributeButton(UnitEnum unit) const;
    void showHistory();

    QLabel *titleLabel() const { return m_title; }
    ZavoDateFormField *plannedDateField() const { return m_planned; }
    ZavoTextForm *totalField() const { return m_total; }
    QLabel *traceabilityLabel() const { return m_traceability; }
    ZavoDropdownButtonFormField *statusField() const { return m_status; }
    ZavoElevatedButton *validateButton() const { return m_validate; }
    ZavoElevatedButton *recipeButton() const { return m_recipe; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    ZavoElevatedButton *resourceButton() const { return m_addResource; }
    ManufacturingInputsGrid *inputsGrid() const { return m_inputs; }
    ManufacturingOutputsGrid *outputsGrid() const { return m_outputs; }

signals:
    void loaded();
    void saveFinished(bool succeeded);
    // "Enregistrer recette" answered: the recipe made, or refused or failed.
    void recipeSaveFinished(bool succeeded);
    // The deletion sent has its answer: true when the order is deleted.
    void deletionAnswered(bool deleted);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Every change of the order goes through its update.
    static bool mayUpdate();
    // What the grids use of the page.
    ManufacturingProduction &workingOrder() override { return m_production; }
    const ManufacturingTotals &lineTotals() const override { return m_totals; }
    bool allocationTyped() const override;
    bool busyFlag() const override { return m_busy; }
    void setBusyFlag(bool busy) override { setBusy(busy); }
    void linesChanged() override { updatePrices(); }
    void linesEdited() override;
    void focusEntryOf(bool outputs) override;
    void focusPage() override { setFocus(Qt::OtherFocusReason); }

    QWidget *buildHeader();
    QWidget *buildInformation();
    QWidget *buildLines();
    // An order that cannot be read leaves the page, unless `leaveUnread` is off.
    void reload(std::function<void(bool)> done = {}, bool leaveUnread = true);
    void readBackStored(quint64 loadingTicket, bool reportsTheSave);
    void offerReadingAgain();
    void apply(const ManufacturingProduction &order);
    void updatePrices();
    bool automaticDistribution() const;
    void refresh();
    void styleTraceability();
    void reloadGrids();
    void setBusy(bool busy);
    void keepAsLoaded(const ManufacturingProduction &order);
    QFuture<bool> confirmLeave();
    // Escape: leaves once the question, if any, agrees.
    void requestLeave();
    // Leaves at once (after a deletion or a failed read).
    void leave();

    ManufacturingProduction m_opened;
    ManufacturingProduction m_production;
    ManufacturingProduction m_original;
    // m_original encoded, for the deep comparison
    std::shared_ptr<const ManufacturingLoadedForm> m_originalForm;
    ManufacturingTotals m_totals;
    bool m_isLoaded = false;
    bool m_busy = false;
    bool m_leaving = false;
    bool m_deleting = false;
    bool m_manualDistribution = false; // off at every opening

    QStackedLayout *m_stack = nullptr;
    ZavoLoader *m_loader = nullptr;
    QWidget *m_editor = nullptr;
    QLabel *m_title = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_recipe = nullptr;
    ZavoElevatedButton *m_validate = nullptr;
    ZavoDropdownButtonFormField *m_status = nullptr;
    ZavoDateFormField *m_planned = nullptr;
    ZavoDateFormField *m_started = nullptr;
    ZavoDateFormField *m_finished = nullptr;
    ZavoTextForm *m_total = nullptr;
    ZavoTextForm *m_notes = nullptr;
    QLabel *m_traceability = nullptr;
    QLabel *m_traceabilityIcon = nullptr;
    std::optional<bool> m_traceabilityCarried; // as the line is styled
    QWidget *m_distributionRow = nullptr;
    ZavoSwitch *m_distribution = nullptr;
    QLabel *m_distributionNote = nullptr;
    ZavoElevatedButton *m_byBox = nullptr;
    ZavoElevatedButton *m_byUnit = nullptr;
    ZavoElevatedButton *m_byWeight = nullptr;
    ZavoElevatedButton *m_addResource = nullptr;
    ManufacturingInputsGrid *m_inputs = nullptr;
    ManufacturingOutputsGrid *m_outputs = nullptr;
};

} // namespace zavo
