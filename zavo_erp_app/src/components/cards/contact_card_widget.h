#pragma once

// One contact person of a customer or supplier sheet: initials, name, job, a
// button that shows the phone numbers, and whether invoices and statements are
// mailed to them. It lifts under the pointer.
#include "theme/components/box_shadow.h"

#include <QWidget>

#include <functional>

namespace zavo {

class AvatarWidget;
class ZavoCard;
class ZavoChip;
class ElidedLabel;

struct ContactCardData
{
    QString lastName;
    QString firstName;
    QString job;
    QString phone;
    QString mobilePhone;
    bool emailInvoice = false;
    bool emailInvoiceStatement = false;
};

class ContactCardWidget : public QWidget
{
    Q_OBJECT
public:
    ContactCardWidget(ContactCardData contact,
                      std::function<void()> onTap,
                      std::function<void()> onDelete = {},
                      QWidget *parent = nullptr);

    // First letter of the first name, a space, first letter of the last name.
    static QString initialsText(const QString &firstName, const QString &lastName);
    // 4 up to 480, 8 up to 576, 12 beyond (and between the ranges).
    static int gapForWindowWidth(double width);
    // The phone dialog's two lines.
    QStringList phoneLines() const;

    bool isHovered() const { return m_hovered; }
    QColor accentColour() const;
    QList<BoxShadow> currentShadows() const;
    AvatarWidget *avatar() const { return m_avatar; }
    ZavoChip *invoiceChip() const { return m_invoice; }
    ZavoChip *statementChip() const { return m_statement; }
    QWidget *deleteButton() const { return m_delete; }
    QWidget *phoneButton() const { return m_phone; }
    QString nameText() const;

    // Opens the phone numbers dialog.
    void showPhoneNumber();

protected:
    void enterEvent(QEnterEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeDeleteButton();
    void restyle();

    ContactCardData m_contact;
    std::function<void()> m_onTap;
    std::function<void()> m_onDelete;
    bool m_hovered = false;
    ZavoCard *m_card = nullptr;
    AvatarWidget *m_avatar = nullptr;
    ElidedLabel *m_name = nullptr;
    ElidedLabel *m_job = nullptr;
    ZavoChip *m_invoice = nullptr;
    ZavoChip *m_statement = nullptr;
    QWidget *m_delete = nullptr;
    QWidget *m_phone = nullptr;
};

} // namespace zavo
