#pragma once
// The row of buttons above the lines of a sales document. In normal use it
// offers the selection mode, direct billing (or reprinting the invoice),
// printing, the confirmation mode and adding a product; in selection mode the
// bulk actions on the selected lines. It only decides which buttons show and
// which are enabled: every action is handed in by the line view.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace zavo {

class SaleDetailChangeNotifier;

struct SaleActionBarState
{
    bool selectionMode = false;
    bool confirmationMode = false;
    bool invoiced = false;
    int selectedCount = 0;
    // Drawn after the confirmation button's text: "F8" from the fast grid.
    std::optional<QString> confirmationKeyBadge;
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
    SaleActionBar(SaleDetailChangeNotifier &provider,
                  SaleActionBarActions actions,
                  QWidget *parent = nullptr);

    void setState(const SaleActionBarState &state);

private:
    SaleDetailChangeNotifier *m_provider;
    SaleActionBarActions m_actions;
    SaleActionBarState m_state;
};

} // namespace zavo
