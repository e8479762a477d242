#include "helpers/dialog_helper_layer.h"

#include "components/data_list/search/zavo_data_list_search_box.h"
#include "components/dropdown/zavo_dropdown_button.h"
#include "extensions/scale.h"
#include "helpers/press_sends_once.h"
#include "helpers/type_ahead.h"
#include "styles/banded_fill.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace zavo {

namespace {
quint64 s_nextOrder = 1;
const char *const kToastHostName = "zavoToastHost";

// The part of the window a layer covers: all of it but a caption bar the
// window declares at its top, which stays usable under a dialog as a native
// title bar does (the window can always be moved, minimised and closed).
QRect coveredArea(const QWidget *window)
{
    const int inset = window->property(ModalLayer::kTopInsetProperty).toInt();
    return window->rect().adjusted(0, std::clamp(inset, 0, window->height()), 0, 0);
}

// The barrier left around a dialog, both sides together: 16 design units on
// each side, scaled as the dialogs' own sizes are (a large dialog takes the
// window less 80 width units), so that such a dialog fits a small window too.
QSize barrierMargins(const QWidget *window)
{
    const Scale scale = Scale::of(window);
    return QSize(qRound(scale.sw(32)), qRound(scale.sh(32)));
}
} // namespace

ModalLayer::ModalLayer(QWidget *window, QWidget *box, Options options)
    : QWidget(window)
    , m_window(window)
    , m_box(box)
    , m_options(options)
    , m_order(s_nextOrder++)
    , m_press(buttonBeingPressed())
{
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    m_box->setParent(this);
    if (m_box->focusPolicy() == Qt::NoFocus)
        m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->installEventFilter(this);
    m_window->installEventFilter(this);
    m_promise.start();
    m_future = m_promise.future();
    connect(qApp, &QApplication::focusChanged, this, &ModalLayer::onFocusChanged);
    hide();
}

ModalLayer::~ModalLayer()
{
    // The focus moves while the box is deleted, when this is no longer a
    // ModalLayer: its slot must not run then.
    disconnect(qApp, &QApplication::focusChanged, this, &ModalLayer::onFocusChanged);
    // A window closed under an open dialog still completes its future.
    if (!m_closed) {
        m_closed = true;
        m_promise.addResult(std::nullopt);
        m_promise.finish();
    }
}

void ModalLayer::open(QWidget *initialFocus)
{
    // A dialog a click opened holds the keys typed while its first reads
    // answer, as a page does: those its fields start as they are shown too.
    if (TypeAhead *typeAhead = TypeAhead::instance())
        typeAhead->screenChanged();
    m_return = FocusReturn::taken(m_window);
    setGeometry(coveredArea(m_window));
    placeBox();
    show();
    raise();
    if (auto *toasts = m_window->findChild<QWidget *>(kToastHostName, Qt::FindDirectChildrenOnly))
        toasts->raise();
    m_lastFocus = initialFocus ? initialFocus : openingFocus();
    m_awaitsField = m_lastFocus == m_box;
    focusInside(typingReason(m_lastFocus));
}

void ModalLayer::closeWith(std::optional<QVariant> value)
{
    if (m_closed)
        return;
    const bool wasTop = isTopLayer();
    m_closed = true;
    if (wasTop) {
        // Back to where the focus was before, unless that is under another
        // dialog than the one now on top. Moved before hiding, so Qt does not
        // pick a widget of its own.
        ModalLayer *next = topLayer(m_window);
        QWidget *before = m_return.control();
        if (next && !(before && next->contains(before)))
            next->focusInside();
        else if (!m_return.giveBack() && contains(QApplication::focusWidget()))
            QApplication::focusWidget()->clearFocus();
    } else {
        // A dialog opened from this one goes back, once closed, to where
        // this one would have: its own control goes away with this layer.
        for (ModalLayer *above : layers(m_window))
            if (above->m_return.control() && contains(above->m_return.control()))
                above->m_return = m_return;
    }
    hide();
    // A change sent on the answer belongs to the press that asked.
    answerWithinPress(m_press, [this, &value] {
        m_promise.addResult(std::move(value));
        m_promise.finish();
    });
    // The answer's handler may rebuild the part of the page that had the focus.
    if (wasTop)
        m_return.giveBackIfLostLater();
    emit layerClosed();
    deleteLater();
}

void ModalLayer::closeWithOpened()
{
    QList<ModalLayer *> open = layers(m_window);
    std::reverse(open.begin(), open.end());
    for (ModalLayer *above : open)
        if (above->m_options.openedFrom == this)
            above->closeWithOpened();
    closeWith(std::nullopt);
}

void ModalLayer::dismiss()
{
    if (m_closed || m_dismissAsked)
        return;
    if (!m_options.confirmDismiss) {
        closeWith(std::nullopt);
        return;
    }
    m_dismissAsked = true;
    QPointer<ModalLayer> self(this);
    confirmDismissal().then(this, [self](bool leave) {
        if (!self)
            return;
        self->m_dismissAsked = false;
        if (leave)
            self->closeWith(std::nullopt);
    });
}

QFuture<bool> ModalLayer::confirmDismissal() const
{
    if (!m_options.confirmDismiss)
        return QtFuture::makeReadyFuture(true);
    return m_options.confirmDismiss();
}

bool ModalLayer::isTopLayer() const
{
    return !m_closed && topLayer(m_window) == this;
}

QList<ModalLayer *> ModalLayer::layers(QWidget *window)
{
    QList<ModalLayer *> open;
    if (!window)
        return open;
    for (ModalLayer *layer : window->findChildren<ModalLayer *>(Qt::FindDirectChildrenOnly))
        if (!layer->m_closed && layer->isVisibleTo(window))
            open.append(layer);
    std::sort(open.begin(), open.end(), [](ModalLayer *a, ModalLayer *b) {
        return a->m_order < b->m_order;
    });
    return open;
}

ModalLayer *ModalLayer::topLayer(QWidget *window)
{
    const QList<ModalLayer *> open = layers(window);
    return open.isEmpty() ? nullptr : open.last();
}

ModalLayer *ModalLayer::enclosing(const QWidget *inside)
{
    for (QObject *o = inside ? inside->parent() : nullptr; o; o = o->parent())
        if (auto *layer = qobject_cast<ModalLayer *>(o))
            return layer;
    return nullptr;
}

bool ModalLayer::contains(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

bool ModalLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        setGeometry(coveredArea(m_window));
        placeBox();
    } else if (watched == m_box && event->type() == QEvent::LayoutRequest) {
        placeBox();
    } else if (watched == m_box && event->type() == QEvent::KeyPress) {
        return passKeyToFirstField(static_cast<QKeyEvent *>(event));
    }
    return QWidget::eventFilter(watched, event);
}

// A content still on its way when the dialog opened (a form behind its
// loader) had no field to take the keys: the box took them. Once a field
// shows, what is typed on the box goes to it, as it would have had the field
// been there at the opening. Tab, Enter and the other keys that move about
// the dialog still start from the box.
bool ModalLayer::passKeyToFirstField(QKeyEvent *event)
{
    const QString text = event->text();
    const bool typesText = !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
    if (!typesText || !m_awaitsField || QApplication::focusWidget() != m_box)
        return false;
    QWidget *field = firstTypingField();
    if (!field)
        return false;
    field->setFocus(typingReason(field));
    event->setAccepted(false);
    QCoreApplication::sendEvent(field, event);
    return true;
}

void ModalLayer::placeBox()
{
    const QRect area = rect().isEmpty() ? QRect(QPoint(), coveredArea(m_window).size()) : rect();
    const QSize room = m_box->maximumSize().boundedTo(area.size() - barrierMargins(m_window));
    QSize size
        = m_box->sizeHint().expandedTo(m_box->minimumSizeHint()).expandedTo(m_box->minimumSize());
    // The height its lines take at the width it is given, not at the one it asked.
    size.setWidth(qMin(size.width(), room.width()));
    if (m_box->layout() && m_box->layout()->hasHeightForWidth())
        size.setHeight(qMax(size.height(), m_box->layout()->totalHeightForWidth(size.width())));
    size = size.boundedTo(room);
    m_box->setGeometry(QRect(QPoint(0, 0), size.expandedTo(QSize(1, 1)))
                           .translated(area.center() - QPoint(size.width() / 2, size.height() / 2)));
}

void ModalLayer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A press on the dialog that its content left unhandled (a label, a
    // margin) reaches the layer too; only the barrier around it closes it.
    if (m_box->geometry().contains(event->position().toPoint()))
        return;
    if (m_options.closeOnClickOutside && isTopLayer())
        dismiss();
}

void ModalLayer::keyPressEvent(QKeyEvent *event)
{
    // A dialog is modal: keys its content leaves unhandled stop here.
    event->accept();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier
        && m_options.closeOnEscape && isTopLayer())
        dismiss();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    QAbstractButton *byDefault = m_options.defaultButton.data();
    if (enter && plain && !event->isAutoRepeat() && byDefault && byDefault->isEnabled()
        && byDefault->isVisible() && isTopLayer())
        byDefault->click();
}

void ModalLayer::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

void ModalLayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    fillInBands(painter, rect(), m_options.barrierColor);
}

namespace {
// A control that takes what is typed, open to typing.
bool takesTyping(const QWidget *w)
{
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return !plain->isReadOnly();
    return false;
}

// A control the clerk fills: one open to typing, or a drop-down still
// waiting for its choice, which comes first when the form starts with it.
// One already holding a choice (a month preset to this one) is left as it
// stands, and the keys go on to what is left to fill.
bool takesEntry(const QWidget *w)
{
    const auto *dropdown = qobject_cast<const ZavoDropdownButton *>(w);
    return takesTyping(w) || (dropdown && !dropdown->value().isValid());
}
} // namespace

// As a window's first focus comes: a field that already holds a text has it
// selected, so what the clerk types replaces it. A list's search box keeps
// its caret after the search it opens on (a picker opened on the code typed
// before it): what is typed goes on from there.
Qt::FocusReason ModalLayer::typingReason(const QWidget *field)
{
    // Named by the opener, the field may be a list that hands its focus on.
    while (field && field->focusProxy())
        field = field->focusProxy();
    for (const QWidget *w = field; w; w = w->parentWidget())
        if (qobject_cast<const ZavoDataListSearchBox *>(w))
            return Qt::OtherFocusReason;
    return Qt::TabFocusReason;
}

QWidget *ModalLayer::openingFocus() const
{
    // The content focused a control of its own as it was shown.
    if (QWidget *focused = QApplication::focusWidget(); focused && m_box->isAncestorOf(focused))
        return focused;
    QWidget *field = firstField(takesEntry);
    return field ? field : m_box;
}

QWidget *ModalLayer::firstTypingField() const
{
    return firstField(takesTyping);
}

QWidget *ModalLayer::firstField(bool (*accepts)(const QWidget *)) const
{
    for (QWidget *w = m_box->nextInFocusChain(); w && w != m_box; w = w->nextInFocusChain())
        if (m_box->isAncestorOf(w) && w->isVisibleTo(m_box) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && accepts(w))
            return w;
    return nullptr;
}

bool ModalLayer::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab cycle inside the box and never leave it.
    if (m_closed)
        return false;
    QWidget *current = QApplication::focusWidget();
    if (!contains(current))
        current = m_box;
    QWidget *w = current;
    for (int guard = 0; guard < 10000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == current)
            break;
        if (m_box->isAncestorOf(w) && w->isVisibleTo(m_box) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void ModalLayer::focusInside(Qt::FocusReason reason)
{
    QWidget *target = m_lastFocus && contains(m_lastFocus) ? m_lastFocus.data() : m_box;
    m_refocusing = true;
    target->setFocus(reason);
    m_refocusing = false;
}

void ModalLayer::onFocusChanged(QWidget *old, QWidget *now)
{
    if (m_closed) {
        // A content answering late (its record read, its first field
        // focused) gives the focus to a control of the dialog already closed:
        // hidden, it would take the keys typed on the page.
        if (now && contains(now)) {
            if (FocusReturn::canHold(old, m_window))
                old->setFocus(Qt::OtherFocusReason);
            else
                m_return.giveBack();
        }
        return;
    }
    if (m_refocusing || !now || !isVisible())
        return;
    if (contains(now)) {
        m_lastFocus = now;
        m_awaitsField = m_awaitsField && now == m_box;
        return;
    }
    // The focus went to something of the same window outside the top dialog
    // (a click is impossible, so a programmatic setFocus from the page below):
    // take it back. An overlay raised over the dialog (the calendar of one of
    // its date fields) keeps it.
    if (now->window() == m_window && isTopLayer() && !isOverLayer(now))
        focusInside();
}

bool ModalLayer::isOverLayer(QWidget *widget) const
{
    QWidget *top = widget;
    while (top->parentWidget() && top->parentWidget() != m_window)
        top = top->parentWidget();
    if (top == this || top->parentWidget() != m_window)
        return false;
    // Raising a widget moves it to the end of its parent's children.
    const QObjectList &stack = m_window->children();
    return stack.indexOf(top) > stack.indexOf(this);
}

} // namespace zavo

#include "moc_dialog_helper_layer.cpp"
