/*
 * Offers warehouses as a scrolling grid of buttons, two to a row, and closes the surrounding
 * dialog with the one clicked. The constructor makes the buttons from the list it is given and
 * keeps them in that order. Such a list can come from warehousesOfStocks, which fills in what a
 * stock's warehouse record lacks.
 */
#include "components/selectors/warehouse_selection_view.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "styles/readable_ink.h"
#include "theme/surface_scroll.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zavo {

namespace {

// A button of one size whatever its style and lines ask.
class WarehouseChoiceButton : public QPushButton
{
public:
    // Invalid until warehouseChoiceButton sets it, which it does last, once the labels can be
    // measured.
    QSize fixedSize;
    QSize sizeHint() const override { return fixedSize; }
    QSize minimumSizeHint() const override { return fixedSize; }
};

// The three lines are labels laid over the button, because a push button draws its own text in a
// single font and colour.
QPushButton *warehouseChoiceButton(const Warehouse &warehouse, const Scale &scale)
{
    auto *button = new WarehouseChoiceButton;
    button->setObjectName(QStringLiteral("warehouseChoice_%1").arg(warehouse.id));
    button->setCursor(Qt::PointingHandCursor);
    // Enter takes the focused warehouse, as a click does.
    button->setAutoDefault(true);
    button->setStyleSheet(QStringLiteral("QPushButton{background:#F5F5F5;border:none;"
                                         "border-radius:8px;padding:12px;text-align:left}"
                                         "QPushButton:hover{background:#E8E8E8}"
                                         "QPushButton:focus{border:2px solid #2196F3}"));
    auto *lines = new QVBoxLayout(button);
    // The button's size is its own, not the layout's minimum.
    lines->setSizeConstraint(QLayout::SetNoConstraint);
    lines->setContentsMargins(12, 10, 12, 10);
    lines->setSpacing(2);
    // The button stays light grey in both themes, darker under the pointer:
    // the code's blue and the type's grey in the shades that read there.
    const QColor hovered(0xFFE8E8E8);
    const struct
    {
        QString text;
        QString style;
    } parts[] = {
        {warehouse.code,
         QStringLiteral("color:%1;font-weight:bold;font-size:15px")
             .arg(readableOn(QColor(0xFF2196F3), hovered).name())},
        {warehouse.name, QStringLiteral("color:rgba(0,0,0,0.87);font-weight:500")},
        {warehouse.warehouseType,
         QStringLiteral("color:%1;font-size:%2px")
             .arg(readableOn(QColor(0xFF757575), hovered).name())
             .arg(int(scale.sf(12)))},
    };
    for (const auto &part : parts) {
        auto *label = new QLabel(part.text, button);
        // Transparent, so that the button's hover grey shows behind the text.
        label->setStyleSheet(part.style + QStringLiteral(";background:transparent"));
        // The pointer passes through the label, so clicks and hovering over the text belong to the
        // button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(label);
    }
    // Measured after the labels are added: their three heights plus 24, from margins of 10 above
    // and below and two gaps of 2.
    button->fixedSize = QSize(int(scale.sw(250)), lines->sizeHint().height());
    button->setFixedSize(button->fixedSize);
    return button;
}

} // namespace

WarehouseSelectionView::WarehouseSelectionView(const QList<Warehouse> &warehouses, QWidget *parent)
    : QWidget(parent)
    , m_warehouses(warehouses)
{
    setObjectName(QStringLiteral("WarehouseSelectionView"));
    const Scale scale = Scale::of(this);
    // At scale 1 the width is used up exactly: 16 + 250 + 16 + 250 + 16 = 548. Changing the button
    // width, the gap or the margin means changing this too.
    setFixedSize(int(scale.sw(548)), int(scale.sh(600)));
    auto *flowBox = new QWidget;
    flowBox->setObjectName(QStringLiteral("warehouseChoices"));
    // Two buttons of 250 and their gap fill the box's width: the flow wraps
    // after every second one.
    const int gap = int(scale.sw(16));
    auto *flow = new QGridLayout(flowBox);
    flow->setHorizontalSpacing(gap);
    flow->setVerticalSpacing(gap);
    const int margin = int(scale.sf(16));
    flow->setContentsMargins(margin, margin, margin, margin);
    // Without an alignment a few buttons would be spread over the whole height instead of
    // gathering at the top.
    flow->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (const Warehouse &warehouse : m_warehouses) {
        QPushButton *button = warehouseChoiceButton(warehouse, scale);
        connect(button, &QPushButton::clicked, this, [this, warehouse] {
            DialogHelper::closeWith(this, warehouse);
        });
        // The count before appending is the button's index: 0 and 1 fill the first row, 2 starts
        // the second.
        const int at = int(m_buttons.size());
        flow->addWidget(button, at / 2, at % 2);
        m_buttons.append(button);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(surfaceScroll(flowBox, this));
    // An empty list has no first button, and the view then has no focus proxy.
    if (!m_buttons.isEmpty())
        setFocusProxy(m_buttons.first());
}

// Keeps the order of the stocks and does not merge: two stocks in warehouse 7 give two entries.
QList<Warehouse> WarehouseSelectionView::warehousesOfStocks(const QList<Stock> &stocks)
{
    QList<Warehouse> out;
    for (const Stock &stock : stocks) {
        if (!stock.warehouseId)
            continue;
        Warehouse warehouse = stock.warehouse.value_or(Warehouse{});
        // The stock's own id wins over the one in its record, and is all there is when the stock
        // came without a record.
        warehouse.id = *stock.warehouseId;
        // A warehouse 7 without a code is shown as "7" rather than with a blank first line.
        if (warehouse.code.isEmpty())
            warehouse.code = QString::number(warehouse.id);
        out.append(warehouse);
    }
    return out;
}

} // namespace zavo

#include "moc_warehouse_selection_view.cpp"
