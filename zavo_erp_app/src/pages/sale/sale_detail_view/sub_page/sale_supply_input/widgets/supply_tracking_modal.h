#pragma once
// The follow-up dialog of one sale line: the line's summary, its quantity,
// status and team tiles, the comment, received quantity and supply buy price
// fields beside the history, and "Annuler" / "Valider". It edits a copy of
// the editor's follow-up and gives it back only when confirmed.
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_input_numbers.h"
#include "pages/sale/sale_detail_view/sub_page/sale_supply_input/supply_tracking_draft.h"

#include <QDate>
#include <QFuture>
#include <QList>
#include <QMetaType>
#include <QWidget>

#include <optional>

class QFrame;
class QLabel;

namespace zavo {

class KitIconWidget;
class SupplyInputHistoryPanel;
class SupplyTapFrame;
class ZavoCircle;
class ZavoElevatedButton;
class ZavoNumberForm;
class ZavoTextForm;

struct SupplyLineInfo
{
    std::optional<QString> categoryName;
    std::optional<QString> customerName;
    std::optional<QDate> deliveryDate;
    QString orderNumber;
    QString productLabel;
    std::optional<double> quantity;
    std::optional<QString> unitLabel;
};

struct SupplyTrackingModalParams
{
    SupplyTrackingDraft tracking;
    SupplyLineInfo lineInfo;
    QList<PurchasingTeam> teams;
    QList<ProvisioningLineHistory> history;
    bool historyLoading = false;
    SupplyInputFormatters formatters = SupplyInputFormatters::fromDecimals();
    ZavoNumberTextInputFormatter quantityFormatter = SupplyInputFormatters::fromDecimals().unitFormatter;
    bool readOnly = false;
    // The history could not be read: its panel says so rather than "No history".
    bool historyUnread = false;
};

class SupplyTrackingModal : public QWidget
{
    Q_OBJECT
public:
    explicit SupplyTrackingModal(SupplyTrackingModalParams params, QWidget *parent = nullptr);

    // Works on a copy of `params.tracking`; none unless confirmed.
    static QFuture<std::optional<SupplyTrackingDraft>> open(QWidget *context, SupplyTrackingModalParams params);

    // The team shown on its tile: its name, else its code; "Non affectée"
    // without a team or for a team not in the list.
    static QString teamLabel(const std::optional<qint64> &teamId, const QList<PurchasingTeam> &teams);

    const SupplyTrackingDraft &tracking() const { return m_params.tracking; }
    ZavoTextForm *commentField() const { return m_comment; }
    ZavoNumberForm *receivedQuantityField() const { return m_receivedQuantity; }
    ZavoNumberForm *buyPriceField() const { return m_buyPrice; }
    ZavoElevatedButton *submitButton() const { return m_submit; }
    SupplyTapFrame *statusTile() const { return m_statusTile; }
    SupplyTapFrame *teamTile() const { return m_teamTile; }
    QString teamTileText() const;
    QString statusTileText() const;

    void pickStatus();
    void pickTeam();
    void submit();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildTiles();
    QWidget *buildBody();
    QWidget *buildFooter();
    void readNumbers();
    void applyThemeColours();
    void refresh();

    SupplyTrackingModalParams m_params;
    ZavoTextForm *m_comment = nullptr;
    ZavoNumberForm *m_receivedQuantity = nullptr;
    ZavoNumberForm *m_buyPrice = nullptr;
    ZavoElevatedButton *m_submit = nullptr;
    SupplyTapFrame *m_statusTile = nullptr;
    SupplyTapFrame *m_teamTile = nullptr;
    QLabel *m_statusValue = nullptr;
    QLabel *m_statusComplements = nullptr;
    ZavoCircle *m_statusDot = nullptr;
    KitIconWidget *m_statusChevron = nullptr;
    QLabel *m_teamValue = nullptr;
    KitIconWidget *m_teamChevron = nullptr;
    QList<QLabel *> m_statusTexts;
    QList<QFrame *> m_themed;
    QFrame *m_side = nullptr;
    QFrame *m_footer = nullptr;
    SupplyInputHistoryPanel *m_history = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::SupplyTrackingDraft)
