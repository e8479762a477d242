/*
 * Collects what a credit note needs and creates it, either from a sale given at construction or
 * blank for a chosen customer. The source decides which controls exist: the customer selector
 * without one, the total and partial tiles with one, and the partial scope opens a panel with the
 * sale's lines. Changes of customer, scope and ticked lines end in refresh, which enables the
 * confirm button by canConfirm. onConfirm tests the same rule, sends one of two requests, and the
 * dialog then closes or formBack returns the form.
 */
#include "pages/sale/sale_new_credit_note_view.h"

#include "components/data_list/columns/sale_detail_columns.h"
#include "components/data_list/zavo_data_list.h"
#include "components/key_tap.h"
#include "components/selectors/zavo_customer_selector.h"
#include "components/text_form_selector/zavo_text_form_selector.h"
#include "components/zavo_date_form_field.h"
#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/api_helpers.h"
#include "helpers/change_answer.h"
#include "helpers/dialog_helper.h"
#include "helpers/zavo_data_list_function_helper.h"
#include "l10n/tx.h"
#include "pages/document_editor/credit_note_form.h"
#include "pages/document_editor/credit_note_form_flow.h"
#include "services/sale/sale_service.h"
#include "theme/components/zavo_dialog_modal_header.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/zavo_theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zavo {

// One of the two scope tiles: icon square, title and subtitle; the chosen one
// is framed and tinted in the primary colour.
class SaleCreditNoteScopeButton : public QWidget
{
public:
    SaleCreditNoteScopeButton(QString title, QString subtitle, QChar glyph, QWidget *parent)
        : QWidget(parent)
        , m_title(std::move(title))
        , m_subtitle(std::move(subtitle))
        , m_glyph(glyph)
    {
        setCursor(Qt::PointingHandCursor);
        const Scale scale = Scale::of(this);
        setMinimumHeight(int(scale.sh(52)));
    }

    // May stay empty; a click then does nothing.
    std::function<void()> onTap;
    // Changes only the look and never calls onTap, so refresh can set both tiles without starting
    // another change of scope.
    void setChosen(bool chosen)
    {
        m_chosen = chosen;
        update();
    }
    bool isChosen() const { return m_chosen; }
    QString title() const { return m_title; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the tile and released outside is not a tap, as with an
        // ordinary button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
    void paintEvent(QPaintEvent *) override
    {
        const ThemeSpec &theme = ZavoTheme::current();
        const Scale scale = Scale::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = scale.sf(8);
        // The pen is centred on the frame's edge, so half of its 1.5 width, 0.75, falls outside;
        // the inset of 1 keeps it from being cut off by the widget's border.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        QColor tint = theme.primary;
        tint.setAlphaF(0.05);
        painter.setPen(QPen(m_chosen ? theme.primary : theme.divider, m_chosen ? 1.5 : 1));
        painter.setBrush(m_chosen ? QBrush(tint) : Qt::NoBrush);
        painter.drawRoundedRect(frame, radius, radius);
        const double side = scale.sf(28);
        // Centred on the height: at a scale of 1 and a height of 52, the middle is 26 and the
        // square of 28 starts at 12.
        const QRectF square(frame.left() + scale.sf(10), frame.center().y() - side / 2, side, side);
        QColor squareColour = m_chosen ? theme.primary : theme.onSurface;
        squareColour.setAlphaF(m_chosen ? 0.15 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(squareColour);
        painter.drawRoundedRect(square, scale.sf(6), scale.sf(6));
        QColor iconColour = m_chosen ? theme.primary : theme.onSurface;
        if (!m_chosen)
            iconColour.setAlphaF(0.4);
        painter.setPen(iconColour);
        QFont glyphFont = ZavoTheme::fontOfPixels(scale.sf(16));
        painter.setFont(glyphFont);
        painter.drawText(square, Qt::AlignCenter, QString(m_glyph));
        const double textLeft = square.right() + scale.sf(10);
        QFont titleFont = ZavoTheme::fontOfPixels(scale.sf(12), QFont::DemiBold);
        painter.setFont(titleFont);
        painter.setPen(theme.onSurface);
        const QRectF text(textLeft, frame.top(), frame.right() - textLeft - 4, frame.height());
        // The title sits at the bottom of the upper half and the subtitle at the top of the lower
        // half, so they meet at the middle line whatever the font sizes.
        painter.drawText(text.adjusted(0, 0, 0, -text.height() / 2), Qt::AlignLeft | Qt::AlignBottom, m_title);
        QFont small = ZavoTheme::fontOfPixels(scale.sf(10));
        painter.setFont(small);
        QColor faded = theme.onSurface;
        faded.setAlphaF(0.5);
        painter.setPen(faded);
        painter.drawText(text.adjusted(0, text.height() / 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, m_subtitle);
    }

private:
    QString m_title;
    QString m_subtitle;
    QChar m_glyph;
    bool m_chosen = false;
};

SaleNewCreditNoteView::SaleNewCreditNoteView(std::optional<qint64> sourceId, QWidget *parent)
    : QWidget(parent)
    , m_sourceId(sourceId)
    , m_controller(std::make_unique<ZavoDataListController<SaleDetail>>())
{
    setObjectName(QStringLiteral("saleNewCreditNoteView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    m_formPage = new QWidget(m_pages);
    auto *row = new QHBoxLayout(m_formPage);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_form = buildForm();
    row->addWidget(m_form);
    m_divider = new QWidget(m_formPage);
    m_divider->setFixedWidth(1);
    m_divider->setStyleSheet(QStringLiteral("background: %1;").arg(ZavoTheme::current().divider.name()));
    row->addWidget(m_divider);
    m_panelSlot = new QWidget(m_formPage);
    auto *panelLayout = new QVBoxLayout(m_panelSlot);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_panelSlot);
    m_pages->addWidget(m_formPage);
    // The order of adding fixes the indexes used later: 0 is the form, 1 the loader that onConfirm
    // shows.
    m_pages->addWidget(new ZavoLoader(m_pages));
    // Comes after the divider, the panel slot and the form page exist, since it changes all three.
    showLinePanel(false);
    refresh();
}

// Members are destroyed before the QWidget base deletes its child widgets. Left to the base, the
// list would outlive the controller it was given.
SaleNewCreditNoteView::~SaleNewCreditNoteView()
{
    // The list goes before its controller.
    delete m_lines;
    m_lines = nullptr;
}

QFuture<void> SaleNewCreditNoteView::showFromSale(QWidget *context, qint64 sourceId)
{
    return credit_note_form::showFromDocument(context, new SaleNewCreditNoteView(sourceId));
}

QFuture<std::optional<SaleHeader>> SaleNewCreditNoteView::showBlank(QWidget *context)
{
    return credit_note_form::showBlank<SaleHeader>(context, new SaleNewCreditNoteView());
}

QWidget *SaleNewCreditNoteView::buildForm()
{
    const Scale scale = Scale::of(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Equal limits fix the width, so the form does not stretch or shrink when the panel opens
    // beside it.
    scroll->setMaximumWidth(int(scale.sw(420)));
    scroll->setMinimumWidth(int(scale.sw(420)));
    auto *content = new QWidget(scroll);
    // The form lies on the dialog's own surface in either theme.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                         " QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *form = new QVBoxLayout(content);
    const int margin = int(scale.sf(18));
    form->setContentsMargins(margin, margin, margin, margin);
    form->setSpacing(int(scale.sh(12)));

    if (!fromDocument()) {
        m_customer = new ZavoCustomerSelector(CustomerSelectorOptions{},
                                              [this](const std::optional<Customer> &customer) {
                                                  // Clearing the selector passes no id, which disables
                                                  // the confirm button again.
                                                  setCustomerId(customer ? std::optional(customer->id)
                                                                         : std::nullopt);
                                              },
                                              content);
        m_customer->setObjectName(QStringLiteral("creditNoteCustomer"));
        form->addWidget(m_customer);
    }

    addFields(content, form, this);

    if (fromDocument())
        form->addWidget(buildScopeToggle());

    addFormButtons(
        content, form, this, [this] { DialogHelper::close(this); }, [this] { onConfirm(); });
    // Set once the layout is filled, so that the size hint read next counts all the fields. At a
    // scale of 1, a form 300 high asks for at least 302, while one of 600 is held to 420 and
    // scrolls.
    scroll->setWidget(content);
    // The form alone shows whole; beside the lines it scrolls within their height.
    scroll->setMinimumHeight(std::min(content->sizeHint().height() + 2, int(scale.sh(420))));
    return scroll;
}

QWidget *SaleNewCreditNoteView::buildScopeToggle()
{
    // Created without a parent; the form layout that receives it gives it one.
    auto *toggle = new QWidget;
    auto *row = new QHBoxLayout(toggle);
    row->setContentsMargins(0, 0, 0, 0);
    m_total = new SaleCreditNoteScopeButton(QStringLiteral("Avoir total"),
                                            QStringLiteral("Tous les articles"),
                                            QChar(0x25A3),
                                            toggle);
    m_total->setObjectName(QStringLiteral("creditNoteTotal"));
    m_total->onTap = [this] { setPartial(false); };
    m_partialButton = new SaleCreditNoteScopeButton(QStringLiteral("Avoir partiel"),
                                                    QStringLiteral("Sélection d'articles"),
                                                    QChar(0x2630),
                                                    toggle);
    m_partialButton->setObjectName(QStringLiteral("creditNotePartial"));
    m_partialButton->onTap = [this] { setPartial(true); };
    // The scope is chosen from the keyboard too: Tab to a card, Space or Enter.
    tapByKeys(m_total, m_total->onTap);
    // The function is passed on as it stands now, so onTap has to be assigned before this call.
    tapByKeys(m_partialButton, m_partialButton->onTap);
    row->addWidget(m_total);
    row->addWidget(m_partialButton);
    return toggle;
}

QWidget *SaleNewCreditNoteView::totalScopeButton() const
{
    return m_total;
}

QWidget *SaleNewCreditNoteView::partialScopeButton() const
{
    return m_partialButton;
}

// The list lives only while the panel is shown: hiding deletes it, and showing builds a new one
// that loads the lines again. Showing needs a source sale, whose id is dereferenced below, and no
// list already present; setPartial ensures both by returning early without a source or without a
// change.
void SaleNewCreditNoteView::showLinePanel(bool shown)
{
    const Scale scale = Scale::of(this);
    if (!shown) {
        delete m_lines;
        m_lines = nullptr;
        m_divider->setVisible(false);
        m_panelSlot->setVisible(false);
        // setFixedHeight raises the minimum along with the maximum, so the minimum has to be
        // brought back to 0; otherwise the page would demand the largest height Qt allows.
        m_formPage->setFixedHeight(QWIDGETSIZE_MAX);
        m_formPage->setMinimumHeight(0);
        adjustSize();
        return;
    }
    const QList<ZavoTableColumnConfig<SaleDetail>> columns{SaleDetailColumns::code(this),
                                                          SaleDetailColumns::label1(),
                                                          SaleDetailColumns::lot(),
                                                          SaleDetailColumns::sellQuantity(this),
                                                          SaleDetailColumns::sellUnit(this),
                                                          SaleDetailColumns::netPrice(this),
                                                          SaleDetailColumns::total(this)};
    ZavoDataListConfig<SaleDetail> config;
    config.columns = ZavoDataListFunctionHelper::buildColumns<SaleDetail>(this, columns);
    // The columns are captured by copy, because rows are built after this function has returned
    // and its local list is gone.
    config.rowBuilder = [this, columns](const SelectionItem<SaleDetail> &item, int) {
        return ZavoDataListFunctionHelper::buildRow(this, item, columns);
    };
    config.filters = std::make_shared<QVariantMap>(
        QVariantMap{{QStringLiteral("_Page"), 1}, {QStringLiteral("_Take"), -1}});
    const qint64 headerId = *m_sourceId;
    // The map handed in is ignored; page and take are set again to the values above, so both
    // places have to be changed together.
    config.loadItems = [this, headerId](ZavoFilterMap) {
        SaleDetailFilter filter;
        filter.page = 1;
        filter.take = -1;
        filter.headerId = headerId;
        // The dialog may be closed before the lines arrive; the guarded pointer is null by then.
        QPointer<SaleNewCreditNoteView> self(this);
        return SaleService::getSaleDetails(filter).then(
            [self](const ZavoResponseDTO<ZavoList<SaleDetail>> &reply) {
                return ApiHelpers::readResponse(reply, self.data(), false, true).result();
            });
    };
    config.showCheckbox = true;
    config.showActions = false;
    config.showSearch = false;
    config.padding = QMarginsF();
    // Ticking a line and ticking all are reported separately, and either can change the answer of
    // canConfirm in the partial scope, so both lead to refresh.
    config.onSelectionChanged = [this](const SaleDetail &, int, std::optional<bool>) { refresh(); };
    config.onSelectAll = [this](bool) { refresh(); };
    config.controller = m_controller.get();
    m_lines = new ZavoDataList<SaleDetail>(std::move(config), m_panelSlot);
    m_lines->setObjectName(QStringLiteral("creditNoteLines"));
    m_lines->setFixedWidth(int(scale.sw(900)));
    m_panelSlot->layout()->addWidget(m_lines);
    m_divider->setVisible(true);
    m_panelSlot->setVisible(true);
    // The height is fixed only while the lines are shown. At a scale of 1 the form of 420, the
    // divider of 1 and the list of 900 make a page 1321 wide and 420 high.
    m_formPage->setFixedHeight(int(scale.sh(420)));
    adjustSize();
}

// A reason and a date are needed in every case. Beyond them, a blank credit note needs a customer,
// a total one nothing more, and a partial one at least one ticked line.
bool SaleNewCreditNoteView::canConfirm() const
{
    if (!m_reasonItem || !m_creditDate)
        return false;
    if (!fromDocument())
        return m_customerId.has_value();
    if (!m_partial)
        return true;
    // The controller may give no selection at all, which counts the same as an empty one.
    const auto selected = m_controller->getSelectedItems();
    return selected && !selected->isEmpty();
}

SaleCreditNoteCreate SaleNewCreditNoteView::blankBody() const
{
    return blankRequest<&SaleCreditNoteCreate::customerId, SaleCreditNoteCreate>(m_customerId);
}

SaleNewCreditNoteFromSale SaleNewCreditNoteView::fromSaleBody() const
{
    // No list and an empty list are kept apart: the total scope leaves it absent, while the
    // partial scope always sends a list, such as 7 and 9 for two ticked lines with these ids. An
    // empty one is not sent, since canConfirm refuses it.
    std::optional<QList<qint64>> lines;
    if (m_partial) {
        lines = QList<qint64>();
        if (const auto selected = m_controller->getSelectedItems())
            for (const SaleDetail &line : *selected)
                *lines << line.id;
    }
    // The fallback of 0 only avoids reading an empty optional; onConfirm takes this path only when
    // there is a source document.
    return fromDocumentRequest<SaleNewCreditNoteFromSale>(m_sourceId.value_or(0), std::move(lines));
}

void SaleNewCreditNoteView::setCustomerId(std::optional<qint64> id)
{
    m_customerId = id;
    refresh();
}

// A tap on the tile already chosen returns at once, so the open list is not built anew and its
// ticks are kept.
void SaleNewCreditNoteView::setPartial(bool partial)
{
    if (!fromDocument() || partial == m_partial)
        return;
    // Stored before the panel changes, because refresh, which the new list's callbacks also call,
    // reads it.
    m_partial = partial;
    showLinePanel(partial);
    refresh();
}

void SaleNewCreditNoteView::refresh()
{
    // The tiles exist only with a source sale, hence the null tests; a blank credit note only has
    // its confirm button updated.
    if (m_total)
        m_total->setChosen(!m_partial);
    if (m_partialButton)
        m_partialButton->setChosen(m_partial);
    if (m_confirm)
        m_confirm->setEnabled(canConfirm());
}

// m_sending bars a second request while the first is under way, so a double click creates one
// credit note. Only formBack clears it, when the form is to be used again.
void SaleNewCreditNoteView::onConfirm()
{
    if (!canConfirm() || m_sending)
        return;
    QPointer<SaleNewCreditNoteView> self(this);
    if (!fromDocument()) {
        m_sending = true;
        // The blank form gives way to the loader page, whereas the path from a sale keeps the form
        // in view under a loading dialog.
        m_pages->setCurrentIndex(1);
        credit_note_form::closeWithCreated(this, SaleService::newCreditNote(blankBody()), [self] {
            if (self)
                self->formBack();
        });
        return;
    }
    m_sending = true;
    const LoadingTicket ticket = DialogHelper::showLoadingDialog(this);
    SaleService::newCreditNoteFromSale(fromSaleBody())
        .then([self, ticket](const ZavoResponseDTO<SaleHeader> &reply) {
            // The view is tested first, so changeMade is not called with a null one. A view that
            // is gone or an unsuccessful reply both leave created empty.
            const auto created = self && changeMade(reply, self.data()) ? reply.response
                                                                        : std::nullopt;
            // Comes before the test of the view, so that the loading dialog is taken down even if
            // the view has been destroyed meanwhile.
            DialogHelper::hideLoadingDialog(ticket);
            if (!self)
                return;
            // A false answer means that the dialog stays open, so the form has to become usable
            // again.
            if (!credit_note_form::closeAfterCreation(self.data(),
                                                      created ? std::optional(created->header)
                                                              : std::nullopt))
                self->formBack();
        });
}

// A refused creation gives the form back as it was filled, to send again.
void SaleNewCreditNoteView::formBack()
{
    m_sending = false;
    // Has an effect only for the blank form; the path from a sale never left page 0.
    m_pages->setCurrentIndex(0);
    refresh();
}

} // namespace zavo

#include "moc_sale_new_credit_note_view.cpp"
