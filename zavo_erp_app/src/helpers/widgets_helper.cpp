#include "helpers/widgets_helper.h"

#include "components/key_tap.h"
#include "extensions/scale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace zavo {

namespace {

class CustomTab : public QWidget
{
public:
    CustomTab(const QString &text, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("customTab"));
        setCursor(Qt::PointingHandCursor);
        tapByKeys(this, [this] {
            if (m_onTap)
                m_onTap();
        });
        auto *row = new QHBoxLayout(this);
        m_label = new QLabel(text, this);
        m_label->setAlignment(Qt::AlignCenter);
        row->addWidget(m_label);
        Scale::follow(this);
        relayout();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == Scale::rescaleEventType())
            relayout();
        return QWidget::event(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (m_onTap && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    void relayout()
    {
        const Scale scale = Scale::of(this);
        setFixedHeight(int(scale.sh(46)));
        layout()->setContentsMargins(int(scale.sw(16)), 0, int(scale.sw(16)), 0);
    }
    std::function<void()> m_onTap;
    QLabel *m_label = nullptr;
};

} // namespace

QWidget *WidgetsHelper::buildCustomTab(QWidget *parent,
                                       const QString &text,
                                       std::function<void()> onTap)
{
    return new CustomTab(text, std::move(onTap), parent);
}

} // namespace zavo
