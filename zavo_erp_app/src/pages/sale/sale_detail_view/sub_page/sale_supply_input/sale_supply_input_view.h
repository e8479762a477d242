#pragma once
// The entry form of one sale line in the supply-input mode, shown in the
// line grid's add or modify dialog. It edits a working copy of the line with
// its sourcing (product, lot or supplier, buy price, margin) and its supply
// follow-up, prices it with the supply-input price engine and ends by adding,
// updating or deleting the line, or by leaving without a change.
//
// A new line opens on the product picker; once a product is chosen the code
// is read-only and Enter walks the focus chain down to "Ajouter". A stored
// line opens with its own values (the pending layer of an ordered or quoted
// line), its margin recomputed from its two prices. An invoiced document
// opens every line read-only.
#include "models/common/search_filter.h"
#include "models/provisioning/provisioning.h"
#include "models/sale/sale_detail.h"
#include "models/sale/sale_detail_bodies.h"
#include "models/sale/sale_synthesis.h"
#include "pages/sale/sale_detail_view/line_editing/sale_line_reads.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_focus_chain.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_price_engine.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_tracking_draft.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace zavo {

class ProductListModalController;
class SaleDetailChangeNotifier;
class ZavoCheckbox;
class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;
class SupplyInputStatusCard;
class SupplyInputHistoryPanel;
class SupplyInputSalesPanel;
class ZavoNumberTextInputFormatter;
struct SupplyLineInfo;
struct Lot;
struct Product;
struct TariffProduct;

class SaleSupplyInputView : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        SaleDetailChangeNotifier *provider = nullptr;
        std::optional<SaleDetail> saleDetail; // none: a new line
        bool confirmationMode = false;
        std::optional<double> baseMargin;
        QString searchQuery;
        std::optional<QList<SearchFilter>> searchFilters;
    };
    // How the dialog ended: "CREATE" (with the product search to start the
    // next add from), "UPDATE", "DELETE" or "" (left without a change).
    struct Result
    {
        QString action;
        bool withSearch = false;
        QString searchQuery;
        std::optional<QList<SearchFilter>> searchFilters;
    };

    explicit SaleSupplyInputView(Params params, QWidget *parent = nullptr);
    ~SaleSupplyInputView() override;

    // The add or modify dialog around a new editor; none when it was closed
    // without a result ("Fermer", its close button, a click outside).
    static QFuture<std::optional<Result>> openDialog(QWidget *context,
                                                     Params params,
                                                     const QString &title,
                                                     const QString &subtitle);

    // State, for the grid and the tests.
    bool isNew() const { return m_isNew; }
    bool isInvoiced() const { return m_isInvoiced; }
    bool lotLocked() const { return m_lotLocked; }
    bool selectionBusy() const { return m_selectionBusy; }
    const std::optional<SaleDetail> &currentLine() const { return m_currentLine; }
    const SupplyInputPriceEngine &engine() const { return m_engine; }
    const SupplyTrackingDraft &trackingDraft() const { return m_trackingDraft; }
    const QList<SupplyStatus> &supplyStatuses() const { return m_supplyStatuses; }
    const QList<PurchasingTeam> &purchasingTeams() const { return m_purchasingTeams; }
    const QList<SaleHistory> &customerSales() const { return m_customerSales; }
    const QList<ProvisioningLineHistory> &trackingHistory() const { return m_trackingHistory; }
    bool trackingHistoryLoading() const { return m_trackingHistoryLoading; }
    ZavoTextForm *field(const QString &key) const { return m_fields.value(key); }
    QWidget *focusTarget(const QString &key) const;
    ZavoElevatedButton *footerButton(const QString &name) const { return m_buttons.value(name); }
    SupplyInputStatusCard *statusCard() const { return m_statusCard; }
    SupplyInputHistoryPanel *historyPanel() const { return m_historyPanel; }
    SupplyInputSalesPanel *salesPanel() const { return m_salesPanel; }
    // The follow-up confirmed in its dialog but refused by the server.
    bool trackingUnsaved() const { return m_trackingUnsaved; }
    SupplyInputChainState chainState() const;

    // The routines behind the fields and the footer (also reached by keys).
    QFuture<void> onProductSelection();
    QFuture<void> onCodeSelection(const QString &code);
    QFuture<void> onLotSelection();
    QFuture<void> onLotCodeSelection(const QString &code);
    QFuture<void> onSupplierSelection();
    QFuture<void> onSupplierCodeSelection(const QString &code);
    QFuture<void> onTaxIncludedToggled();
    void onPriceModeChanged(bool purchase);
    QFuture<void> addCurrentOrderDetail();
    QFuture<void> updateCurrentOrderDetail();
    QFuture<void> deleteCurrentOrderDetail();
    // Opens the follow-up dialog; a stored line's confirmed changes are sent
    // at once, and the history reloads in every case.
    QFuture<void> onSupplyTracking();
    SupplyLineInfo supplyLineInfo() const;
    // The formatter of the line's sell-unit quantity.
    const ZavoNumberTextInputFormatter &quantityFormatter() const;
    void cancel();
    void focusNext(const QString &key);
    void focusPrevious(const QString &key);
    // The status letter the line is saved with: "C", "Q" or "N".
    QString persistedStatus() const;
    // The bodies saving sends for the working line.
    NewSaleDetail newLineBody() const;
    UpdateSaleDetail updateLineBody() const;
    // A stored line shows its pending layer: the ordered snapshot of an
    // ordered line, the quoted one (without lot) of a quoted line.
    static void applyPendingStatusValues(SaleDetail &line);

signals:
    void finished(const SaleSupplyInputView::Result &result);
    // The loads that follow the opening are over.
    void opened();
    void refreshed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Opening and loads.
    void initNewLine();
    void initExistingLine();
    void startLoads();
    QFuture<void> loadLineSides();
    QFuture<void> reloadProduct();
    QFuture<void> loadSupplyStatuses();
    QFuture<void> loadTeams();
    QFuture<void> loadSupplyTracking();
    QFuture<void> loadHistory();
    QFuture<void> loadCustomerSales();
    QFuture<void> resolveSaleVatRate();
    QFuture<bool> resolveSupplierVatRate();
    // The rate of that pair; none without one, and none with m_vatRateUnread
    // set when it could not be read.
    QFuture<std::optional<double>> lookUpVatRate(std::optional<qint64> thirdParty,
                                                 std::optional<qint64> product);
    QFuture<sale_line_reads::TariffLineRead> loadTariffLine(qint64 productId);
    QFuture<void> takeProduct(const Product &product);
    void applyLot(const Lot &lot, const std::optional<TariffProduct> &tariffLine);
    QFuture<void> finishLot();
    void clearLotSelection();
    QFuture<std::optional<ProvisioningLine>> applySupplyTracking(qint64 detailId,
                                                                 SupplyTrackingDraft tracking);

    // Screen.
    void buildFields();
    QWidget *buildIdentitySection();
    QWidget *buildQuantitySection();
    QWidget *buildPriceSection();
    QWidget *buildRecap();
    QWidget *buildFooter();
    void arrangePriceRows();
    void refresh();
    // The status card and the side panels.
    void refreshPanels();
    QWidget *buildSideColumn();
    // The blocks' colours for the current theme.
    void applyPalette();
    void refreshEnabling();
    void refreshRecap();
    void setControllers();
    void updatePrices();
    void resetCurrentOrderDetailSelection();
    static QAction *addSearchAction(ZavoTextForm *field);
    void wireField(const QString &key, std::function<void(const QString &)> onSubmit);
    ZavoTextForm *makeField(const QString &key, const QString &label, bool number);

    // Flow helpers.
    bool isQuote() const;
    bool lotMode() const;
    bool canEditSupplyTracking() const;
    void focusKey(const QString &key);
    void afterFrame(std::function<void()> action);
    void onChainStartEscape();
    void handleEscape();
    void pop(const QString &action, bool withSearch);
    void showBusy(bool busy);
    void keepCreatedLine(qint64 lineId);
    QString sellUnitLabel() const;
    bool refuseUnsellableMargin();

    // The document's page may close while the dialog is open: the dialog then
    // closes too (queued), and none of its loads' continuations runs meanwhile.
    QPointer<SaleDetailChangeNotifier> m_provider;
    Params m_params;
    bool m_isNew = true;
    bool m_isInvoiced = false;
    bool m_selectionBusy = false;
    bool m_lotLocked = false;
    bool m_vatRateUnread = false; // the last VAT rate look-up could not be read
    bool m_saleVatRateUnread = false; // the sale rate shown blank could not be read
    bool m_closing = false;
    SupplyInputPriceEngine m_engine;
    std::optional<SaleDetail> m_currentLine;
    std::optional<SaleDetail> m_storedLine;
    QList<SaleHistory> m_customerSales;
    bool m_customerSalesLoading = false;
    bool m_customerSalesUnread = false;
    QList<ProvisioningLineHistory> m_trackingHistory;
    bool m_trackingHistoryLoading = false;
    bool m_trackingHistoryUnread = false;
    bool m_statusesUnread = false;
    bool m_trackingUnread = false;
    QList<SupplyStatus> m_supplyStatuses;
    QList<PurchasingTeam> m_purchasingTeams;
    SupplyTrackingDraft m_trackingDraft;
    std::unique_ptr<ProductListModalController> m_productListController;
    QString m_productSearchQuery;
    std::optional<QList<SearchFilter>> m_productSearchFilters;
    quint64 m_loadingTicket = 0;

    QHash<QString, ZavoTextForm *> m_fields;
    QHash<QString, ZavoElevatedButton *> m_buttons;
    ZavoTextFormSelector *m_origin = nullptr;
    QLineEdit *m_originId = nullptr;
    ZavoCheckbox *m_taxIncluded = nullptr;
    ZavoElevatedButton *m_purchaseOption = nullptr;
    ZavoElevatedButton *m_saleOption = nullptr;
    ZavoElevatedButton *m_priceDetail = nullptr;
    ZavoElevatedButton *m_moreInfo = nullptr;
    SupplyInputStatusCard *m_statusCard = nullptr;
    SupplyInputHistoryPanel *m_historyPanel = nullptr;
    SupplyInputSalesPanel *m_salesPanel = nullptr;
    bool m_trackingUnsaved = false;
    QBoxLayout *m_purchaseRow = nullptr;
    QBoxLayout *m_saleRow = nullptr;
    QWidget *m_purchaseRowView = nullptr;
    QGridLayout *m_recap = nullptr;
};

} // namespace zavo
