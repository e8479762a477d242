#pragma once

// Creates a delivery round or edits one: identity, default driver and
// vehicle, weekdays, and for an existing round the order of its stops,
// reordered by dragging and sent on save. The active flag is only shown.
#include "models/delivery/delivery_round.h"
#include "models/delivery/delivery_round_address.h"
#include "pages/delivery/delivery_sheet.h"

#include <QList>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace zavo {

class SideBarProvider;
class ZavoSwitch;
class ZavoTextForm;
class ZavoTextFormSelector;
template<class T>
class ZavoDataList;
template<class T>
class ZavoDataListController;

class DeliveryRoundDetailPage : public DeliverySheet
{
    Q_OBJECT
public:
    DeliveryRoundDetailPage(std::optional<qint64> roundId,
                            SideBarProvider *sideBar,
                            QWidget *parent = nullptr);
    ~DeliveryRoundDetailPage() override;

    bool isDirty() const override;
    // Moves the stop at `from` so that it ends at `to` (its final place).
    void moveStop(int from, int to);
    const QList<DeliveryRoundAddress> &stops() const { return m_stops; }
    // The stop line's title and subtitle.
    static QString stopTitle(const DeliveryRoundAddress &stop);
    static QString stopSubtitle(const DeliveryRoundAddress &stop);

    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *nameField() const { return m_name; }
    QPlainTextEdit *notesField() const { return m_notes; }
    ZavoSwitch *activeSwitch() const { return m_active; }
    QPushButton *dayToggle(int index) const { return m_days[std::size_t(index)]; }
    ZavoTextFormSelector *delivererSelector() const { return m_deliverer; }
    ZavoTextFormSelector *vehicleSelector() const { return m_vehicle; }
    ZavoDataList<DeliveryRoundAddress> *stopList() const { return m_stopList; }

protected:
    void loadRecord() override;
    void save() override;

private:
    struct Snapshot
    {
        QString name;
        QString notes;
        std::optional<qint64> delivererId;
        std::optional<qint64> vehicleId;
        std::array<bool, 7> days{};
        QList<qint64> stopIds;
        bool operator==(const Snapshot &) const = default;
    };

    QWidget *buildForm();
    QWidget *buildIdentityCard();
    QWidget *buildAssignmentCard();
    QWidget *buildDaysCard();
    QWidget *buildStopsCard();
    ZavoTextFormSelector *valueSelector(const QString &label,
                                        int listType,
                                        QLineEdit *&id,
                                        bool vehicle);
    void applyRound(const DeliveryRound &round);
    void loadAddresses();
    void takeStops(const QList<DeliveryRoundAddress> &stops);
    void showStops();
    void updateBreadcrumbTitle();
    Snapshot current() const;
    QList<qint64> stopIds() const;
    void saveStopOrder(const Snapshot &sent);
    void finishUpdate(Snapshot sent, bool stopOrderStored = true);

    QPointer<SideBarProvider> m_sideBar;
    std::optional<qint64> m_delivererId;
    std::optional<qint64> m_vehicleId;
    std::array<bool, 7> m_dayFlags{};
    QList<DeliveryRoundAddress> m_stops;
    Snapshot m_snapshot;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_name = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    ZavoSwitch *m_active = nullptr;
    QLineEdit *m_delivererIdText = nullptr;
    QLineEdit *m_vehicleIdText = nullptr;
    ZavoTextFormSelector *m_deliverer = nullptr;
    ZavoTextFormSelector *m_vehicle = nullptr;
    std::array<QPushButton *, 7> m_days{};
    // The stop card shows the loader, "none", the list, or that they could not be read.
    static constexpr int kStopsUnread = 3;
    QStackedWidget *m_stopPages = nullptr;
    std::unique_ptr<ZavoDataListController<DeliveryRoundAddress>> m_stopController;
    ZavoDataList<DeliveryRoundAddress> *m_stopList = nullptr;
};

} // namespace zavo
