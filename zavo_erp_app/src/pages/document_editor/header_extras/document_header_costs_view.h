#pragma once
// The fees and charges of a document header: one card per cost (lump sum or
// per unit, fee or charge) with its value and, for a fee, its free-of-charge
// threshold; costs of the referential for the document's scope can be added
// and any removed. "Enregistrer" hands both edited lists back; nothing is
// sent from here. Sales and purchase documents each open it with their own
// options.
#include "helpers/typed_data_guard.h"
#include "models/accounting/cost.h"
#include "models/trade_document/document_costs.h"

#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoNumberForm;

struct DocumentHeaderCostsResult
{
    QList<DocumentTotalCost> totalCosts;
    QList<DocumentUnitCost> unitCosts;
};

struct DocumentHeaderCostsOptions
{
    QString costScope;  // the referential entries offered: "SALE" or "ARRIVAL"
    QString namePrefix; // of the widgets' object names: "sale", "arrival"
    int valueWidth = 140; // of the value and threshold fields, in design units
    int dialogWidth = 560; // the least width of the dialog, in design units
};

class DocumentHeaderCostsView : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    struct Line
    {
        qint64 costId = 0;
        QString costType;
        bool lumpSum = false;
        QString code;
        std::optional<QString> name;
        QString unit;
        ZavoNumberForm *value = nullptr;
        ZavoNumberForm *threshold = nullptr;
        QWidget *card = nullptr;

        bool isFee() const { return costType == u"FEE"; }
        double amount() const;
        std::optional<double> waiverThreshold() const;
    };

    DocumentHeaderCostsView(DocumentHeaderCostsOptions options,
                            const QList<DocumentTotalCost> &totalCosts,
                            const QList<DocumentUnitCost> &unitCosts,
                            QWidget *parent = nullptr);
    ~DocumentHeaderCostsView() override;

    // Opens the dialog "Frais et charges"; none when it is dismissed.
    static QFuture<std::optional<DocumentHeaderCostsResult>> show(
        QWidget *context,
        DocumentHeaderCostsOptions options,
        const QList<DocumentTotalCost> &totalCosts,
        const QList<DocumentUnitCost> &unitCosts);

    // The cost value format: 5 decimals, trailing zeros and a bare point removed.
    static QString formatValue(double value);
    static QString kindText(const QString &costType, bool lumpSum, const QString &unit);

    bool isLoading() const { return m_loading; }
    const QList<Line> &lines() const { return m_lines; }
    const QList<Cost> &referential() const { return m_referential; }
    QList<Cost> addableCosts() const;
    std::optional<QString> errorMessage() const { return m_error; }
    ZavoElevatedButton *addButton() const { return m_add; }
    ZavoElevatedButton *saveButton() const { return m_save; }

    void addCost(const Cost &cost);
    void removeLine(int index);
    // The result, or none (and the error shown) when a lump sum is zero.
    std::optional<DocumentHeaderCostsResult> buildResult();
    void pickCost();
    void save();
    // A cost added or removed since the dialog opened; the amounts typed
    // are the fields' own.
    bool holdsEdits() const override;

signals:
    void referentialLoaded();

private:
    QString objectNameFor(const char *suffix) const;
    void takeKeysOnOpening();
    void loadReferential();
    void appendLine(qint64 costId,
                    const QString &costType,
                    bool lumpSum,
                    const QString &code,
                    const std::optional<QString> &name,
                    double value,
                    const QString &unit,
                    std::optional<double> threshold);
    QWidget *buildCard(Line &line);
    void refreshEmpty();
    void setError(std::optional<QString> message);

    DocumentHeaderCostsOptions m_options;
    QList<Line> m_lines;
    QList<qint64> m_openedCostIds;
    QList<Cost> m_referential;
    bool m_loading = true;
    std::optional<QString> m_error;
    QStackedLayout *m_stack = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_errorLabel = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::DocumentHeaderCostsResult)
