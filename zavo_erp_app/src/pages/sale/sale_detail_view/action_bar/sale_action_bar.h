#pragma once
// The row of buttons above the lines of a sales document. In normal use it
// offers the selection mode, direct billing (or reprinting the invoice),
// printing, the confirmation mode and adding a product; in selection mode the
// bulk actions on the selected lines. It only decides which buttons show and
// which are enabled: every action is handed in by the line view. The keys
// named on the buttons (F2, F11, F12) are the line view's to handle.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace zavo {

class SaleDetailChangeNotifier;
class ZavoElevatedButton;

struct SaleActionBarState
{
    bool selectionMode = false;
    bool confirmationMode = false;
    bool invoiced = false;
    int selectedCount = 0;
    // Drawn after the confirmation button's text: "F8" from the fast grid.
    std::optional<QString> confirmationKeyBadge;
    // The selected lines that may be deconfirmed.
    int deconfirmableCount = 0;
};

struct SaleActionBarActions
{
    std::function<void()> toggleSelectionMode;
    std::function<void()> toggleConfirmationMode;
    std::function<void()> addProduct;
    std::function<void(std::optional<QString> status)> print;
    std::function<void()> invoiceAndPrint;
    // Bulk actions on the selected lines (selection mode); unset ones are hidden.
    std::function<void()> confirmSelected;
    std::function<void()> deconfirmSelected;
    std::function<void()> deleteSelected;
    std::function<void()> moveSelected;
    std::function<void()> printSelectedLabels;
};

class SaleActionBar : public QWidget
{
    Q_OBJECT
public:
    // The buttons from left to right.
    enum class Button {
        selectionMode,
        confirmSelected,
        deconfirmSelected,
        deleteSelected,
        moveSelected,
        printLabels,
        billing, // direct billing, or reprinting the invoice of an invoiced document
        print,
        confirmationMode,
        addProduct,
    };

    SaleActionBar(SaleDetailChangeNotifier &provider,
                  SaleActionBarActions actions,
                  QWidget *parent = nullptr);

    void setState(const SaleActionBarState &state);
    const SaleActionBarState &state() const { return m_state; }

    ZavoElevatedButton *button(Button which) const;

    // "Imprimer un devis", "... un bon de livraison", "... un bon de commande"
    // by the document's status.
    static QString printLabel(const QString &status);

protected:
    void changeEvent(QEvent *event) override;

private:
    ZavoElevatedButton *addButton(Button which, const char *objectName, QRgb colour);
    void press(Button which);
    void refresh();
    bool canDirectBill() const;
    // What the bar shows of the document: status, invoice and direct billing.
    QString documentKey() const;

    SaleDetailChangeNotifier *m_provider;
    SaleActionBarActions m_actions;
    SaleActionBarState m_state;
    QList<ZavoElevatedButton *> m_buttons;
    QString m_documentKey;
};

} // namespace zavo
