#pragma once
// The lines tab of the sale editor in the supply-input mode: the document's
// lines by code, eighteen a page, with an action line (selection mode and
// the operations on the ticked lines, confirmation mode, "Ajouter un article
// (F2)"). A line is added or changed only in the supply-input editor's
// dialog; after a successful add the next add dialog opens at once.
#include "components/data_list/zavo_data_list.h"
#include "models/sale/sale_detail.h"
#include "pages/sale/sale_detail_view/sale_document_callbacks.h"

#include <QFuture>
#include <QWidget>

#include <memory>
#include <optional>

namespace zavo {

class SaleDetailChangeNotifier;
class SaleMultiLineActions;
class ZavoElevatedButton;
struct SearchFilter;

class SaleSupplyInputGridView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 18;

    SaleSupplyInputGridView(SaleDetailChangeNotifier &provider,
                            SaleDocumentCallbacks callbacks,
                            QWidget *parent = nullptr);
    ~SaleSupplyInputGridView() override;

    void setFocusAfterFrame();
    QFuture<void> reloadLines();

    bool selectionMode() const { return m_selectionMode; }
    bool confirmationMode() const { return m_confirmationMode; }
    bool isInvoiced() const { return m_invoiced; }
    std::optional<int> highlightedIndex() const { return m_highlightedIndex; }
    std::optional<double> baseMargin() const { return m_baseMargin; }
    ZavoDataList<SaleDetail> *list() const { return m_list; }
    ZavoDataListController<SaleDetail> &listController() { return m_controller; }
    ZavoElevatedButton *button(const QString &name) const;

    // The add (no line) or modify dialog, and for adds the ones that follow.
    QFuture<void> openEditor(std::optional<SaleDetail> line);
    void toggleSelectionMode();
    void toggleConfirmationMode();

    // The subtitle of the editor's dialog: document number · customer.
    QString dialogSubtitle() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ZavoDataListConfig<SaleDetail> listConfig();
    QFuture<std::optional<ZavoList<SaleDetail>>> loadLines(const ZavoFilterMap &filters);
    QWidget *buildActionLine();
    void refreshActionLine();
    void afterFrame(std::function<void()> action);
    bool handleKey(QKeyEvent *event);
    void highlight(std::optional<int> index);
    QFuture<void> runEditor(std::optional<SaleDetail> line, QString query,
                            std::optional<QList<SearchFilter>> filters);
    QFuture<void> afterDialog();

    SaleDetailChangeNotifier *m_provider;
    SaleDocumentCallbacks m_callbacks;
    ZavoDataListController<SaleDetail> m_controller;
    ZavoFilterMap m_filters;
    std::unique_ptr<SaleMultiLineActions> m_multiLine;
    ZavoDataList<SaleDetail> *m_list = nullptr;
    QHash<QString, ZavoElevatedButton *> m_buttons;
    std::optional<double> m_baseMargin;
    std::optional<int> m_highlightedIndex;
    std::optional<qint64> m_highlightedId;
    bool m_selectionMode = false;
    bool m_confirmationMode = false;
    bool m_invoiced = false;
    bool m_dialogOpen = false;
};

} // namespace zavo
