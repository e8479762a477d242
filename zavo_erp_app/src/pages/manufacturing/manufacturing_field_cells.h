#pragma once

// The fields of the production grids: painted as the page's fields are (an
// outline with its label floating on its top edge), and the input that
// takes a field's place while it is edited.
#include "components/data_list/zavo_data_list_delegate.h"
#include "components/data_list/zavo_data_list_view.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QWidget>

class QPainter;
class QStyleOptionViewItem;

namespace zavo::manufacturing_fields {

// Where the page's field draws its parts in a cell: the outline starts half
// a line down, so that its label can float on the top edge.
struct FieldGeometry
{
    QRectF box;
    QRectF labelBox;
    QFont labelFont;
};

FieldGeometry fieldGeometry(const QRect &rect, const QFont &font, const QString &label);

// The width the field needs to show its value and its label whole in `font`.
double fieldWidth(const QFont &font, const QString &label, const QString &text);

// The page's field: an outline with its label floating on it and the value.
void paintField(QPainter *painter,
                const QRect &rect,
                const QStyleOptionViewItem &option,
                const QString &label,
                const QString &text,
                bool editable,
                bool base,
                bool missing);

// The input of a field cell while it is edited. It takes the place of the
// painted outline, and the label stays floating on its top edge, so a field
// that gets the focus keeps its value and its label where they were painted.
class LabelledCellInput : public QWidget
{
public:
    LabelledCellInput(const QString &label, QWidget *parent)
        : QWidget(parent)
        , m_label(new QLabel(label, this))
    {
        m_label->setObjectName(QStringLiteral("cellInputLabel"));
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setVisible(!label.isEmpty());
        m_label->installEventFilter(this);
    }
    void setInput(QWidget *input)
    {
        m_input = input;
        for (QLineEdit *edit : input->findChildren<QLineEdit *>())
            edit->installEventFilter(this);
        m_label->raise();
        place();
    }
    QWidget *input() const { return m_input; }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    void moveEvent(QMoveEvent *) override { place(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The theme's sheet, set again on a change of theme, gives the label
        // its parent's font: it takes its own again.
        if (watched == m_label && event->type() == QEvent::FontChange
            && m_label->font() != m_labelFont)
            m_label->setFont(m_labelFont);
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            colourLabel(event->type() == QEvent::FocusIn);
        return QWidget::eventFilter(watched, event);
    }

private:
    // The part of the cell the delegate paints in: the cell less its side padding.
    QRect contentRect() const
    {
        const QRect cell(QPoint(0, 0), size());
        auto *view = parentWidget() ? qobject_cast<ZavoDataListView *>(parentWidget()->parentWidget())
                                    : nullptr;
        auto *delegate = view ? qobject_cast<ZavoDataListDelegate *>(view->itemDelegate()) : nullptr;
        if (!delegate || !view->model())
            return cell;
        const QModelIndex index = view->indexAt(geometry().center());
        if (!index.isValid())
            return cell;
        return delegate->contentRect(cell, index.column(), view->model()->columnCount());
    }
    void place()
    {
        const FieldGeometry geometry = fieldGeometry(contentRect(), font(), m_label->text());
        if (m_input)
            m_input->setGeometry(geometry.box.toRect());
        m_labelFont = geometry.labelFont;
        m_label->setFont(m_labelFont);
        m_label->setGeometry(geometry.labelBox.toAlignedRect());
        colourLabel(m_input && m_input->isAncestorOf(QApplication::focusWidget()));
    }
    // The label of the field being typed in takes the colour of its focused outline.
    void colourLabel(bool focused)
    {
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText,
                         focused ? ZavoTheme::current().primary : palette.color(QPalette::Text));
        palette.setColor(QPalette::Window, palette.color(QPalette::Base));
        m_label->setPalette(palette);
        m_label->setAutoFillBackground(true);
    }

    QLabel *m_label;
    QFont m_labelFont;
    QPointer<QWidget> m_input;
};

} // namespace zavo::manufacturing_fields
