#include "theme/components/zavo_shadow_container.h"

#include "extensions/scale.h"
#include "theme/zavo_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace zavo {

namespace {
int round(double v) { return int(std::lround(v)); }
} // namespace

ZavoDialogHeader::ZavoDialogHeader(const QString &title, ZavoDecoration decoration, QWidget *leading,
                                   QWidget *trailing, QWidget *parent)
    : QWidget(parent), decoration_(decoration), trailing_(trailing)
{
    layout_ = new QHBoxLayout(this);
    if (leading)
        layout_->addWidget(leading);
    title_ = new QLabel(title, this);
    layout_->addWidget(title_, 1);
    if (trailing)
        layout_->addWidget(trailing);
    Scale::follow(this);
    rescale();
    recolor();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, &ZavoDialogHeader::recolor);
}

void ZavoDialogHeader::recolor()
{
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, ZavoTheme::current().onPrimaryContainer);
    title_->setPalette(pal);
}

void ZavoDialogHeader::setTitle(const QString &title) { title_->setText(title); }
QString ZavoDialogHeader::title() const { return title_->text(); }
void ZavoDialogHeader::setDecoration(ZavoDecoration decoration) { decoration_ = decoration; update(); }

void ZavoDialogHeader::rescale()
{
    const Scale k = Scale::of(this);
    layout_->setContentsMargins(round(k.sw(20)), round(k.sh(10)), round(k.sw(20)), round(k.sh(10)));
    title_->setFont(ZavoTheme::fontOfPixels(k.sf(20), QFont::DemiBold));
    if (trailing_)
        trailing_->setMaximumHeight(std::max(1, round(k.sh(48))));
}

bool ZavoDialogHeader::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::Show)
        rescale();
    return QWidget::event(event);
}

void ZavoDialogHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setPen(decoration_.borderColor ? QPen(*decoration_.borderColor, decoration_.borderWidth) : QPen(Qt::NoPen));
    p.setBrush(decoration_.color);
    const double inset = decoration_.borderColor ? decoration_.borderWidth / 2 : 0;
    const QRectF box = r.adjusted(inset, inset, -inset, -inset);
    const double radius = decoration_.radius;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (decoration_.squareBottom && radius > 0) {
        QPainterPath lower;
        lower.addRect(box.adjusted(0, box.height() / 2, 0, 0));
        shape = shape.united(lower);
    }
    p.drawPath(shape);
    if (drawsBottomLine()) {
        p.setPen(QPen(ZavoTheme::current().outline, 1));
        p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right() + 1, r.bottom() - 0.5));
    }
}

ZavoShadowContainer::ZavoShadowContainer(QWidget *parent) : QWidget(parent)
{
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->setAlignment(Qt::AlignTop);
    body_ = new QWidget(this);
    body_->setAttribute(Qt::WA_TranslucentBackground);
    bodyLayout_ = new QVBoxLayout(body_);
    body_->hide();
    layout_->addWidget(body_);
    Scale::follow(this);
    rebuildHeader();
    connect(&ZavoTheme::instance(), &ZavoTheme::changed, this, [this] { rebuildHeader(); update(); });
}

void ZavoShadowContainer::setTitle(const QString &title) { title_ = title; rebuildHeader(); }
void ZavoShadowContainer::setHeaderShown(bool shown) { headerShown_ = shown; rebuildHeader(); }
void ZavoShadowContainer::setReplacementHeader(QWidget *header) { replacement_ = header; rebuildHeader(); }
void ZavoShadowContainer::setDecoration(std::optional<ZavoDecoration> d) { decoration_ = d; update(); }
void ZavoShadowContainer::setHeaderColor(std::optional<QColor> color) { headerColor_ = color; rebuildHeader(); }
void ZavoShadowContainer::setHeaderLeading(QWidget *leading) { leading_ = leading; rebuildHeader(); }
void ZavoShadowContainer::setHeaderTrailing(QWidget *trailing) { trailing_ = trailing; rebuildHeader(); }
void ZavoShadowContainer::setContentPadding(std::optional<QMarginsF> padding) { contentPadding_ = padding; relayout(); }

void ZavoShadowContainer::setContent(QWidget *content)
{
    if (content_)
        content_->deleteLater();
    content_ = content;
    if (content_)
        bodyLayout_->addWidget(content_);
    body_->setVisible(content_ != nullptr);
    relayout();
}

ZavoDecoration ZavoShadowContainer::effectiveDecoration() const
{
    if (decoration_)
        return *decoration_;
    return {ZavoTheme::current().primaryContainer, 12, std::nullopt};
}

void ZavoShadowContainer::rebuildHeader()
{
    // Only the built bar is ours to delete; the caller's widgets are handed back to us by
    // reparenting into the new bar.
    if (header_ && header_ != replacement_) {
        if (leading_ && leading_->parent() == header_)
            leading_->setParent(this);
        if (trailing_ && trailing_->parent() == header_)
            trailing_->setParent(this);
        delete header_;
    }
    header_ = nullptr;
    for (QWidget *w : {replacement_, leading_, trailing_})
        if (w)
            w->hide();
    if (headerShown_) {
        if (replacement_) {
            header_ = replacement_;
        } else {
            const QColor color = headerColor_.value_or(ZavoTheme::current().primaryContainer);
            ZavoDecoration bar{color, effectiveDecoration().radius, std::nullopt};
            bar.squareBottom = true;
            header_ = new ZavoDialogHeader(title_, bar, leading_, trailing_, this);
        }
        layout_->insertWidget(0, header_);
        for (QWidget *w : {header_, leading_, trailing_})
            if (w && w->parent())
                w->show();
    }
    relayout();
}

void ZavoShadowContainer::relayout()
{
    if (!content_)
        return;
    QMarginsF m;
    if (contentPadding_) {
        m = *contentPadding_;
    } else {
        const double p = Scale::of(this).sf(16);
        m = {p, p, p, p};
    }
    bodyLayout_->setContentsMargins(round(m.left()), round(m.top()), round(m.right()), round(m.bottom()));
}

bool ZavoShadowContainer::event(QEvent *event)
{
    if (event->type() == Scale::rescaleEventType() || event->type() == QEvent::Show)
        relayout();
    return QWidget::event(event);
}

void ZavoShadowContainer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ZavoDecoration d = effectiveDecoration();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), d.radius, d.radius);
    p.fillPath(shape, d.color);
    if (d.borderColor) {
        p.setPen(QPen(*d.borderColor, d.borderWidth));
        p.drawPath(shape);
    }
}

} // namespace zavo
