#pragma once

// One delivery address of a customer with the delivery rule of each weekday as
// a coloured letter. It lifts under the pointer.
#include "models/customer/customer_address.h"
#include "theme/components/box_shadow.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace zavo {

class AvatarWidget;
class ZavoCard;

class DeliveryAddressCardWidget : public QWidget
{
    Q_OBJECT
public:
    DeliveryAddressCardWidget(const QString &avatarText,
                              CustomerAddress address,
                              std::function<void()> onTap,
                              std::function<void()> onDelete,
                              QWidget *parent = nullptr);

    // The colour of a day (Monday 1 … Saturday 6, Sunday 0) by its first rule.
    static QColor deliveryDayColor(const QList<CustomerDeliveryDay> &days, int day);
    QColor dayColour(int day) const { return deliveryDayColor(m_address.deliveryDays, day); }
    // The seven letters, Monday to Sunday, as shown.
    QList<QLabel *> dayLetters() const { return m_days; }
    // The address lines shown under the name.
    QStringList addressLines() const;
    AvatarWidget *avatar() const { return m_avatar; }
    QColor avatarBackground() const;
    bool isHovered() const { return m_hovered; }
    QList<BoxShadow> currentShadows() const;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void restyle();
    // The letter of a day in the shade of its colour that reads on the card
    // in the current theme.
    QColor dayInk(int day) const;

    CustomerAddress m_address;
    std::function<void()> m_onTap;
    std::function<void()> m_onDelete;
    bool m_hovered = false;
    ZavoCard *m_card = nullptr;
    AvatarWidget *m_avatar = nullptr;
    QLabel *m_name = nullptr;
    QList<QLabel *> m_days;
};

} // namespace zavo
