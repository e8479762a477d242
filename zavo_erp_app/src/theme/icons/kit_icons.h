#pragma once

// Line icons of the kit drawn with the painter, so components need no assets.
#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace zavo {

enum class KitIcon {
    print,
    save,
    building,
    tag,
    percent,
    money,
    link,
    cross,
    lorry,
    handshake,
    warning,
    checkCircle,
    pencil,
    check,
    bin,
    add,
    person,
    truck,
    inventory,
    trace,
    list,
    dropdownArrow,
    phone,
    orders,
    chartUp,
    clock,
    logOut,
    receipt,
    lightbulb,
    chevronRight,
    sync,
    unfoldMore, // two chevrons pointing apart
    unfoldLess, // two chevrons pointing together
    lock,
    image,     // a framed landscape
    upload,    // an arrow rising out of a tray
    abc,       // the letters "abc": a list of values
    mail,      // an envelope
    addCircle, // a plus in a circle
    shop,      // a shop front with its awning
    calendar,
    windowMinimise, // a dash: the caption's minimise button
    windowMaximise, // a square outline
    chevronDown,
    block, // a circle struck through: not allowed
};

void paintKitIcon(QPainter &painter, const QRectF &rect, KitIcon icon, const QColor &colour);
QIcon kitIcon(KitIcon icon, const QColor &colour, int size = 24);

// A square widget showing one kit icon.
class KitIconWidget : public QWidget
{
    Q_OBJECT
public:
    KitIconWidget(KitIcon icon, QColor colour, double size, QWidget *parent = nullptr);
    void setColour(const QColor &colour);
    void setIconSize(double size);
    KitIcon icon() const { return m_icon; }
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitIcon m_icon;
    QColor m_colour;
    double m_size;
};

} // namespace zavo
