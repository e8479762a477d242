/*
 * Lets the user attach tags through a search field, a card of suggestions below it and a scrolling
 * area of chips. The owner holds the truth: select() and remove() pass a new list to onChanged,
 * and the chips change once setSelectedTags() brings it back. Typing updates m_query, and
 * buildOverlay() then rebuilds the card from the query, the two lists and the read state. The
 * available tags are either read, being read or unread, and that state decides what Enter does and
 * whether creating a tag is offered.
 */
#include "theme/components/zavo_tag_autocomplete.h"

#include "components/zavo_line_edit.h"
#include "components/zavo_text_form.h"
#include "extensions/scale.h"
#include "extensions/zavo_diacritics.h"
#include "l10n/tx.h"
#include "styles/picture_icon.h"
#include "styles/zavo_palette.h"
#include "theme/components/anchored_overlay.h"
#include "theme/components/chip_flow_layout.h"
#include "theme/components/zavo_card.h"
#include "theme/components/zavo_chip.h"
#include "theme/follow_theme.h"
#include "theme/surface_scroll.h"
#include "theme/zavo_theme.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr int kMaxSuggestions = 20;

QIcon tagIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    // A new pixmap starts with undefined content, so it is cleared before the outline is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF shape(
        {QPointF(5, 5), QPointF(16, 5), QPointF(27, 16), QPointF(16, 27), QPointF(5, 16)});
    painter.drawPolygon(shape);
    painter.drawEllipse(QPointF(11, 11), 2, 2);
    return pictureIcon(pixmap);
}

// One clickable row of the suggestion card.
class OverlayRow : public QLabel
{
public:
    OverlayRow(const QString &text, QWidget *parent)
        : QLabel(text, parent)
    {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }
    // May be left empty, in which case a press on the row does nothing.
    std::function<void()> onClick;
    bool enabledRow = true;

protected:
    void enterEvent(QEnterEvent *) override { setHovered(true); }
    void leaveEvent(QEvent *) override { setHovered(false); }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepted even when the row is disabled, so the press does not travel on to the parent
        // widgets.
        event->accept();
        // The handler may rebuild the card this row sits in. The row survives until the handler
        // returns because buildOverlay() removes rows with deleteLater().
        if (enabledRow && onClick)
            onClick();
    }

private:
    void setHovered(bool on)
    {
        setAutoFillBackground(on && enabledRow);
        if (on && enabledRow) {
            QPalette p = palette();
            p.setColor(QPalette::Window, palette().color(QPalette::Highlight).lighter(185));
            setPalette(p);
        }
    }
};

} // namespace

ZavoTagAutocomplete::ZavoTagAutocomplete(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    const Scale scale = Scale::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(8)));

    m_field = new ZavoTextForm(QString(), this);
    m_field->setObjectName(QStringLiteral("tagField"));
    m_field->setApplyValidators(false);
    m_field->setPlaceholder(m_params.placeholder);
    followTheme(m_field,
                [this] { m_field->setPrefixIcon(tagIcon(ZavoTheme::current().onSurface)); });
    connect(m_field, &ZavoTextForm::enterPressed, this, [this] { handleEnter(); });
    // Giving up the focus matters as much as hiding the card: the overlay opens when the focus
    // enters the field, so it can open again on the next visit.
    connect(m_field, &ZavoTextForm::escapePressed, this, [this] {
        closeOverlay();
        m_field->lineEdit()->clearFocus();
    });
    // textChanged also fires for changes made in code, which is how the clear() in select() resets
    // the query and the suggestions.
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, &ZavoTagAutocomplete::queryChanged);
    column->addWidget(m_field);

    m_chipArea = new QWidget();
    m_chipArea->setObjectName(QStringLiteral("tagChips"));
    auto *chipColumn = new QVBoxLayout(m_chipArea);
    chipColumn->setContentsMargins(0, 0, 0, 0);
    m_empty = new QLabel(m_params.emptyText, m_chipArea);
    m_empty->setObjectName(QStringLiteral("tagEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(ZavoTheme::font(TextStyle::bodySmall, scale));
    chipColumn->addWidget(m_empty, 1);
    auto *flowHost = new QWidget(m_chipArea);
    m_chips = new ChipFlowLayout(flowHost, int(scale.sw(8)), int(scale.sw(8)));
    chipColumn->addWidget(flowHost);
    chipColumn->addStretch();
    column->addWidget(surfaceScroll(m_chipArea, this), 1);

    auto *content = new QWidget();
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, int(scale.sh(4)), 0, int(scale.sh(4)));
    m_rows->setSpacing(0);
    m_card = new ZavoCard(content, this);
    m_card->setObjectName(QStringLiteral("tagOverlay"));
    m_card->setShadowStyle(BoxShadowStyleEnum::style1);
    m_card->setPadding(QMarginsF());
    m_overlay = new AnchoredOverlay(m_field, m_card, this);
    // Gap and height are passed as functions, so the scale is read when they are called and not
    // fixed at construction.
    m_overlay->setGap([this] { return Scale::of(this).sh(4); });
    m_overlay->setMaxHeight([this] { return Scale::of(this).sh(260); });
    connect(m_overlay, &AnchoredOverlay::outsideTapped, this, [this] { closeOverlay(); });
    // The overlay can count as shown while it has nothing to offer. These members are refreshed by
    // buildOverlay(), so they must be set before the overlay is repositioned.
    m_overlay->setDrawWhen([this] {
        return !m_shownSuggestions.isEmpty() || m_showsCreate || m_showsUnread || m_showsReading;
    });

    // The rows are built before the card is shown, so it opens with suggestions for the text
    // already in the field.
    m_focusWatch = FocusWatch(this, [this](QWidget *, QWidget *now) {
        if (now == m_field->lineEdit() && !m_overlay->isShown()) {
            buildOverlay();
            m_overlay->show();
        }
    });
    buildChips();
}

ZavoTagAutocomplete::~ZavoTagAutocomplete()
{
    // The focus moves while the field is deleted, when this is no longer a
    // ZavoTagAutocomplete: its handler must not run then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Code "A1" with name "Steel" gives "A1 : Steel"; a missing or empty name gives "A1" alone.
QString ZavoTagAutocomplete::tagLabel(const ProductTag &tag)
{
    if (tag.name && !tag.name->isEmpty())
        return tag.code + QStringLiteral(" : ") + *tag.name;
    return tag.code;
}

QString ZavoTagAutocomplete::normalForm(const QString &text)
{
    return removeDiacritics(text.toLower());
}

// Finishes a read. An Enter pressed while reading is replayed if the query is still the same:
// Enter on "ste" runs now, but not if the text has since become "steel". The flags are cleared
// first because handleEnter() returns early while either is set, and the exchange empties the
// stored query so that it runs once.
void ZavoTagAutocomplete::setAvailableTags(QList<ProductTag> tags)
{
    m_availableUnread = false;
    m_availableReading = false;
    m_params.availableTags = std::move(tags);
    buildOverlay();
    const std::optional<QString> entered = std::exchange(m_enterWhileReading, std::nullopt);
    if (entered && *entered == m_query)
        handleEnter();
}

// A failed read drops the available tags and the waiting Enter, so a later successful read does
// not act on an old key press. The selected tags stay.
void ZavoTagAutocomplete::setAvailableUnread()
{
    m_availableUnread = true;
    m_availableReading = false;
    m_enterWhileReading.reset();
    m_params.availableTags.clear();
    buildOverlay();
}

// The tags of an earlier read are kept and still suggested while the new read runs.
void ZavoTagAutocomplete::setAvailableReading()
{
    m_availableUnread = false;
    m_availableReading = true;
    buildOverlay();
}

void ZavoTagAutocomplete::readAgain()
{
    if (m_params.onReadAgain)
        m_params.onReadAgain();
}

// Does not call onChanged, so the owner can call this from inside that callback without a loop.
// The overlay is rebuilt too, because attached tags are left out of the suggestions.
void ZavoTagAutocomplete::setSelectedTags(QList<ProductTag> tags)
{
    m_params.selectedTags = std::move(tags);
    buildChips();
    buildOverlay();
}

// Keeps the order of the available tags and matches anywhere in the code or the name, so "ee"
// finds "Steel". An empty query matches every tag that is not attached. Attached tags are skipped
// before the count, so they use up none of the 20 places.
QList<ProductTag> ZavoTagAutocomplete::suggestions() const
{
    QSet<qint64> attached;
    for (const ProductTag &tag : m_params.selectedTags)
        attached.insert(tag.id);
    const QString wanted = normalForm(m_query);
    QList<ProductTag> found;
    for (const ProductTag &tag : m_params.availableTags) {
        if (attached.contains(tag.id))
            continue;
        if (!wanted.isEmpty() && !normalForm(tag.code).contains(wanted)
            && !normalForm(tag.name.value_or(QString())).contains(wanted))
            continue;
        found.append(tag);
        if (found.size() == kMaxSuggestions)
            break;
    }
    return found;
}

// Looks through attached tags as well, unlike suggestions(), so a tag that is available and
// already chosen is not offered for creation. An empty query counts as a match because there is
// nothing to create.
bool ZavoTagAutocomplete::hasExactMatch() const
{
    if (m_query.isEmpty())
        return true;
    const QString wanted = normalForm(m_query);
    for (const ProductTag &tag : m_params.availableTags)
        if (normalForm(tag.code) == wanted || normalForm(tag.name.value_or(QString())) == wanted)
            return true;
    return false;
}

// Creation waits for a finished read; before that, a tag that exists could look new. A partial
// match does not prevent it: "ste" can list "Steel" and offer to create "ste" together.
bool ZavoTagAutocomplete::offersCreate() const
{
    return !m_availableUnread && !m_availableReading && !m_query.isEmpty() && !hasExactMatch();
}

bool ZavoTagAutocomplete::isOverlayShown() const
{
    return m_overlay->isShown();
}

QWidget *ZavoTagAutocomplete::overlay() const
{
    return m_card;
}

QList<QString> ZavoTagAutocomplete::chipLabels() const
{
    return m_chipLabels;
}

void ZavoTagAutocomplete::queryChanged(const QString &text)
{
    // Trimming makes a query of spaces count as empty, and keeps outer spaces out of a created
    // tag.
    m_query = text.trimmed();
    buildOverlay();
}

// A tag whose id is already attached is ignored and the typed text stays. Otherwise onChanged runs
// before the field is cleared, so an owner that answers at once has its new list in place when
// clearing rebuilds the suggestions.
void ZavoTagAutocomplete::select(const ProductTag &tag)
{
    for (const ProductTag &attached : m_params.selectedTags)
        if (attached.id == tag.id)
            return;
    QList<ProductTag> next = m_params.selectedTags;
    next.append(tag);
    if (m_params.onChanged)
        m_params.onChanged(next);
    // Ready for the next tag at once.
    m_field->lineEdit()->clear();
    m_field->setFocus(Qt::OtherFocusReason);
}

void ZavoTagAutocomplete::createAndSelect()
{
    if (m_query.isEmpty() || m_creating || !m_params.onCreate)
        return;
    // Blocks a second request while one is running; the rebuild then shows the create row as busy
    // and disabled.
    m_creating = true;
    buildOverlay();
    // A plain continuation guarded by a QPointer: Qt 6.4's context overload
    // misbehaves when the context is deleted before the answer arrives.
    QPointer<ZavoTagAutocomplete> self(this);
    m_params.onCreate(m_query).then([self](const std::optional<ProductTag> &created) {
        if (!self)
            return;
        // Runs the rest in the widget's own thread, at once if the answer arrives there and queued
        // otherwise. The widget may be gone by the time a queued call runs, hence the second
        // check.
        QMetaObject::invokeMethod(self.data(), [self, created] {
            if (!self)
                return;
            self->m_creating = false;
            self->buildOverlay();
            // An empty answer leaves the selection and the typed text alone, so the user can try
            // again.
            if (created)
                self->select(*created);
        });
    });
}

void ZavoTagAutocomplete::remove(const ProductTag &tag)
{
    QList<ProductTag> next;
    for (const ProductTag &attached : m_params.selectedTags)
        if (attached.id != tag.id)
            next.append(attached);
    if (m_params.onChanged)
        m_params.onChanged(next);
}

// The read state comes first: Enter asks for a new read after a failure, and is remembered during
// a read if there is a query. After that the first suggestion wins over creating, so Enter on
// "ste" with "Steel" listed attaches "Steel".
void ZavoTagAutocomplete::handleEnter()
{
    if (m_availableUnread) {
        readAgain();
        return;
    }
    if (m_availableReading) {
        if (!m_query.isEmpty())
            m_enterWhileReading = m_query;
        return;
    }
    const QList<ProductTag> found = suggestions();
    if (!found.isEmpty())
        select(found.first());
    else if (offersCreate())
        createAndSelect();
}

void ZavoTagAutocomplete::closeOverlay()
{
    m_overlay->hide();
}

void ZavoTagAutocomplete::buildChips()
{
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        // takeAt() hands over just the layout item, so the chip is removed separately. It is
        // deleted later because its own deleteClicked signal may have led here through remove()
        // and the owner.
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_chipLabels.clear();
    m_empty->setVisible(m_params.selectedTags.isEmpty());
    for (const ProductTag &tag : m_params.selectedTags) {
        auto *chip = new ZavoChip(tagLabel(tag),
                                  QColor(Palette::kBlueLight),
                                  ZavoChipStyle::tinted,
                                  m_chips->parentWidget());
        chip->setDeletable(true);
        // The tag is captured by value, since the list it came from may be replaced while the chip
        // exists.
        connect(chip, &ZavoChip::deleteClicked, this, [this, tag] { remove(tag); });
        m_chips->addWidget(chip);
        m_chipLabels.append(tagLabel(tag));
    }
    m_chips->invalidate();
}

// Rebuilds the card's rows from scratch without showing or hiding the overlay itself. The unread
// state replaces everything with one row; otherwise the suggestions scroll, and the reading or
// create row stays below them. Those two do not meet, since offersCreate() is false during a read.
void ZavoTagAutocomplete::buildOverlay()
{
    const Scale scale = Scale::of(this);
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    m_shownSuggestions.clear();
    const QList<ProductTag> found = suggestions();
    m_showsCreate = offersCreate();
    m_showsUnread = m_availableUnread;
    // With an empty query the reading row is left out, so merely entering the field does not
    // announce the read.
    m_showsReading = m_availableReading && !m_availableUnread && !m_query.isEmpty();
    m_createText = m_showsCreate ? (uiIsFrench() ? QStringLiteral("Créer « %1 »").arg(m_query)
                                                 : QStringLiteral("Create \"%1\"").arg(m_query))
                                 : QString();
    if (m_showsUnread) {
        addStateRow(QStringLiteral("tagUnreadRow"),
                    tx("The tags could not be read: Enter to read them again",
                       "Les tags n'ont pas pu être lus : Entrée pour réessayer"),
                    QColor(Palette::kErrorText),
                    [this] { readAgain(); });
        return;
    }
    if (found.isEmpty() && !m_showsCreate && !m_showsReading) {
        // Nothing to offer: nothing is drawn.
        m_overlay->reposition();
        return;
    }
    const int padX = int(scale.sw(12)), padY = int(scale.sh(8));
    auto *list = new QWidget();
    auto *listRows = new QVBoxLayout(list);
    listRows->setContentsMargins(0, 0, 0, 0);
    listRows->setSpacing(0);
    for (const ProductTag &tag : found) {
        auto *row = new OverlayRow(tagLabel(tag), list);
        row->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale));
        row->setContentsMargins(padX, padY, padX, padY);
        row->onClick = [this, tag] { select(tag); };
        listRows->addWidget(row);
        m_shownSuggestions.append(tagLabel(tag));
    }
    listRows->addStretch();
    // Parented before it is shown: a parentless widget made visible opens a window of
    // its own and takes the activation away from the one being typed in.
    auto *scroll = new QScrollArea(m_rows->parentWidget());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    // Hidden when there are no suggestions, so an empty list takes no room above a reading or
    // create row.
    scroll->setVisible(!found.isEmpty());
    m_rows->addWidget(scroll, 1);
    if (m_showsReading)
        addStateRow(QStringLiteral("tagReadingRow"),
                    tx("Reading the tags…", "Lecture des tags…"),
                    ZavoTheme::current().onSurface,
                    {});
    if (m_showsCreate) {
        const QColor primary = ZavoTheme::current().primary;
        auto *row = new OverlayRow((m_creating ? QStringLiteral("◌  ") : QStringLiteral("+  "))
                                       + m_createText,
                                   m_rows->parentWidget());
        row->setObjectName(QStringLiteral("tagCreateRow"));
        QFont font = ZavoTheme::font(TextStyle::bodyMedium, scale, QFont::DemiBold);
        row->setFont(font);
        row->setStyleSheet(QStringLiteral("color: %1;").arg(primary.name()));
        row->setContentsMargins(padX, padY, padX, padY);
        row->enabledRow = !m_creating;
        row->onClick = [this] { createAndSelect(); };
        m_rows->addWidget(row);
    }
    m_overlay->reposition();
    // Placed once more from the event loop, after the fresh rows have had a chance to be laid out.
    // With this as context, the call is dropped if the widget is deleted first.
    QTimer::singleShot(0, this, [this] { m_overlay->reposition(); });
}

void ZavoTagAutocomplete::addStateRow(const QString &objectName,
                                      const QString &text,
                                      const QColor &color,
                                      std::function<void()> onClick)
{
    const Scale scale = Scale::of(this);
    auto *row = new OverlayRow(text, m_rows->parentWidget());
    row->setObjectName(objectName);
    row->setFont(ZavoTheme::font(TextStyle::bodyMedium, scale));
    row->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    row->setContentsMargins(int(scale.sw(12)),
                            int(scale.sh(8)),
                            int(scale.sw(12)),
                            int(scale.sh(8)));
    row->onClick = std::move(onClick);
    m_rows->addWidget(row);
    // Needed here because the unread branch of buildOverlay() returns straight after adding its
    // row.
    m_overlay->reposition();
}

} // namespace zavo

#include "moc_zavo_tag_autocomplete.cpp"
