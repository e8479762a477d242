/*
 * Collects a date and a warehouse, sends the creation request and closes its dialog with the
 * declaration received. The fields report into m_date and m_warehouseId, and refresh() derives the
 * button and the busy mark from m_warehouseId and m_creating, so it must follow each change of
 * those two. create() sets m_creating for the length of the request, and a refusal clears it. The
 * busy mark runs its own timer, tied to its visibility.
 */
#include "pages/waste/waste_declaration_new_view.h"

#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/typed_data_guard.h"
#include "services/waste/waste_service.h"
#include "theme/components/zavo_elevated_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace zavo {

WasteDeclarationNewView::WasteDeclarationNewView(QWidget *parent)
    : QWidget(parent)
    , m_date(ZavoDateTime::currentLocal())
{
    setObjectName(QStringLiteral("WasteDeclarationNewView"));
    const Scale scale = Scale::of(this);
    setFixedWidth(int(scale.sw(320)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(12)));

    m_dateField = new ZavoDateFormField(this);
    m_dateField->setObjectName(QStringLiteral("wasteNewDate"));
    m_dateField->setLabel(QStringLiteral("Date"));
    m_dateField->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Set before the signal is connected, so filling in the starting date does not call
    // takeDate().
    m_dateField->setValue(m_date.toQDateTime());
    connect(m_dateField, &ZavoDateFormField::dateCommitted, this,
            [this](const std::optional<QDateTime> &date) { takeDate(date); });
    column->addWidget(m_dateField);

    m_warehouseIdText = new QLineEdit(this);
    m_warehouseIdText->hide();
    ZavoTextFormSelectorOptions options;
    options.label = QStringLiteral("Entrepôt");
    options.listType = ETypeList::warehouse;
    options.idController = m_warehouseIdText;
    options.onItemSubmitted = [this](const std::optional<ValueItem> &item) {
        // A cleared selection or an item with id 0 counts as no warehouse, which disables the
        // button; an item with id 7 gives 7 and enables it.
        m_warehouseId = item && item->id != 0 ? std::optional<qint64>(item->id) : std::nullopt;
        refresh();
    };
    m_warehouse = new ZavoTextFormSelector(options, this);
    m_warehouse->setObjectName(QStringLiteral("wasteNewWarehouse"));
    column->addWidget(m_warehouse);

    auto *actions = new QHBoxLayout;
    actions->addStretch();
    m_busy = new WasteBusyMark(this);
    m_busy->hide();
    actions->addWidget(m_busy);
    m_create = new ZavoElevatedButton(QStringLiteral("Créer"), this);
    m_create->setObjectName(QStringLiteral("wasteCreateButton"));
    connect(m_create, &ZavoElevatedButton::clicked, this, &WasteDeclarationNewView::create);
    actions->addWidget(m_create);
    column->addLayout(actions);
    // Comes last because it uses both the button and the busy mark. No warehouse is chosen yet, so
    // the button starts disabled.
    refresh();
}

QWidget *WasteDeclarationNewView::initialFocus() const
{
    return m_warehouse->codeField()->lineEdit();
}

void WasteDeclarationNewView::takeDate(const std::optional<QDateTime> &date)
{
    // An invalid date is treated like a missing one: the last good date stays and is the one sent.
    if (!date || !date->isValid())
        return;
    m_date = ZavoDateTime::fromQDateTime(*date);
    refresh();
}

void WasteDeclarationNewView::refresh()
{
    m_create->setEnabled(m_warehouseId.has_value() && !m_creating);
    // The turning mark stands in for the label while the request runs.
    m_create->setText(m_creating ? QString() : QStringLiteral("Créer"));
    m_busy->setVisible(m_creating);
}

void WasteDeclarationNewView::create()
{
    // Repeats the button's condition because create() is public and can be called without it. It
    // also keeps a second call from sending another request while one is running.
    if (!m_warehouseId || m_creating)
        return;
    m_creating = true;
    refresh();
    WasteDeclarationCreate body;
    body.declarationDate = m_date;
    body.warehouseId = *m_warehouseId;
    QPointer<WasteDeclarationNewView> self(this);
    // Leaving meanwhile waits for the answer: the declaration made opens, a
    // refusal is told before the question.
    TypedDataGuard::holdUntilAnswered(this,
                                      WasteService::createDeclaration(body).then(
                                          this,
                                          [self](const ZavoResponseDTO<WasteDeclaration> &envelope) {
                                              // The answer may arrive after the view is gone, so
                                              // the guarded pointer is tested before anything is
                                              // touched.
                                              if (!self)
                                                  return;
                                              if (changeMade(envelope, self.data())) {
                                                  // The response is dereferenced only once
                                                  // changeMade() has accepted the envelope. m_creating
                                                  // stays true here, so the closing view cannot send a
                                                  // second creation.
                                                  DialogHelper::closeWith(self.data(),
                                                                          *envelope.response);
                                                  return;
                                              }
                                              self->m_creating = false;
                                              self->refresh();
                                          }));
}

WasteBusyMark::WasteBusyMark(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("wasteBusyMark"));
}

QSize WasteBusyMark::sizeHint() const
{
    const int side = int(Scale::of(this).sf(18));
    return {side, side};
}

void WasteBusyMark::showEvent(QShowEvent *event)
{
    // A widget can get a show event again without a hide event between them; the test keeps a
    // single timer running.
    if (!m_timer)
        m_timer = startTimer(40);
    QWidget::showEvent(event);
}

void WasteBusyMark::hideEvent(QHideEvent *event)
{
    if (m_timer)
        killTimer(m_timer);
    // Zero means no timer. Without this reset the next showEvent() would start none and the arc
    // would stand still.
    m_timer = 0;
    QWidget::hideEvent(event);
}

void WasteBusyMark::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer)
        return QWidget::timerEvent(event);
    // Twelve steps of 30 degrees at 40 ms each make a full turn in about 480 ms; 330 + 30 wraps to
    // 0.
    m_angle = (m_angle + 30) % 360;
    update();
}

void WasteBusyMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 2.5, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    // The margin leaves room for the pen, half of whose width falls outside the arc's rectangle.
    // An 18 by 18 widget gives a side of 14, placed at 2, 2.
    const int side = qMin(width(), height()) - 4;
    const QRectF area((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise. The negated start makes
    // the mark turn clockwise: at 30 degrees it starts at -480 and spans 4320, leaving a quarter
    // open.
    painter.drawArc(area, -m_angle * 16, 270 * 16);
}

} // namespace zavo

#include "moc_waste_declaration_new_view.cpp"
