/*
 * Stacks a label, a line edit and a message line into one field, and puts a plain text editor in
 * the line edit's place once several lines are asked for. The line edit then stays behind as a
 * mirror of the text, and m_settingText keeps a copy between the two from coming back as an edit.
 * User edits go out as textEdited. A visit runs from onFocusGained to onFocusLost, and the text
 * recorded at entry and at the last submission decides whether leaving submits again. Errors,
 * marks and theme changes meet in updateLook, which works out the frame, the style sheets and the
 * text colours afresh.
 */
#include "components/zavo_text_form.h"

#include "components/zavo_double_press.h"
#include "components/zavo_field_focus_watcher.h"
#include "components/zavo_line_edit.h"
#include "styles/own_style_sheet.h"
#include "styles/picture_icon.h"
#include "styles/readable_ink.h"
#include "styles/zavo_input_styles.h"
#include "styles/zavo_palette.h"
#include "translations/zavo_package_localizations.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zavo {

QIcon magnifierIcon(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QRectF(6, 6, 15, 15));
    // The circle is centred on (13.5, 13.5) with a radius of 7.5, so its rim crosses the diagonal
    // near 18.8: the handle starts right on it.
    painter.drawLine(QPointF(19, 19), QPointF(27, 27));
    return pictureIcon(pixmap);
}

namespace {

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

ZavoTextForm::ZavoTextForm(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_labelView = new QLabel(this);
    m_labelView->setObjectName(QStringLiteral("zavoFieldLabel"));
    layout->addWidget(m_labelView);

    m_edit = new ZavoLineEdit(this);
    // The filter sees the edit's events before the edit does, which lets handleKey take a key away
    // from it.
    m_edit->installEventFilter(this);
    layout->addWidget(m_edit);
    setFocusProxy(m_edit);

    auto *focus = new ZavoFieldFocusWatcher(m_edit);
    m_focusWatcher = focus;
    // Given as a callback because both halves of the answer, enabled and read-only, can change
    // after construction.
    focus->setFollowWhen([this] { return isEditable(); });
    connect(focus, &ZavoFieldFocusWatcher::focusMoved, this, [this](bool hasFocus) {
        updateLabel(hasFocus);
    });
    connect(focus, &ZavoFieldFocusWatcher::entered, this, [this] { onFocusGained(); });
    connect(focus, &ZavoFieldFocusWatcher::left, this, [this] { onFocusLost(); });

    m_errorView = new QLabel(this);
    m_errorView->setObjectName(QStringLiteral("zavoFieldError"));
    m_errorView->setWordWrap(true);
    m_errorView->hide();
    layout->addWidget(m_errorView);

    // Its icon is drawn in the theme's colours (updateLook).
    m_clearAction = m_edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, &ZavoTextForm::clearAndSubmit);

    m_doubleTap = new ZavoDoublePress(200, this);

    // Runs for texts set by code as well as typed ones. The last branch serves the mark that
    // depends on length: with a limit of 5 and no other mark, going from 6 characters to 5 empties
    // markText(), which then differs from the message shown, and showNotice hides it.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        updateClearButton();
        updateLabel();
        updateFixedTextRoom();
        // An error shown says what is wrong with the text now, not with the
        // text it was shown for: it goes once the text is right.
        if (m_hasError && m_autovalidate != ZavoAutovalidateMode::OnUserInteraction)
            validate();
        else if (!m_hasError && markText() != (m_errorView->isVisible() ? m_errorView->text() : QString()))
            showNotice(std::nullopt);
    });
    // textEdited goes out first, so slots connected directly have already run when the validator
    // looks at the text.
    connect(m_edit, &ZavoLineEdit::userEdited, this, [this](const QString &text) {
        emit textEdited(text);
        if (m_autovalidate == ZavoAutovalidateMode::OnUserInteraction)
            validate();
    });

    connect(&ZavoInputThemeNotifier::instance(),
            &ZavoInputThemeNotifier::changed,
            this,
            &ZavoTextForm::updateLook);
    updateLabel();
    // Comes last because it styles the error line and the clear action created above.
    updateLook();
}

ZavoTextForm::~ZavoTextForm()
{
    // Our handlers must not run from the focus loss that destroying the field causes.
    delete m_focusWatcher;
    // The several-line editor has no focus watcher: its focus events reach the form through this
    // filter, so the filter has to go before the editor is destroyed.
    if (m_multiLine)
        m_multiLine->removeEventFilter(this);
}

QString ZavoTextForm::text() const
{
    // The editor, once there, is the authority on the text. The edit's copy passes through
    // refreshText, which may show control characters such as line breaks differently.
    return m_multiLine ? m_multiLine->toPlainText() : m_edit->text();
}

void ZavoTextForm::setText(const QString &text)
{
    if (!m_multiLine) {
        m_edit->refreshText(text);
        return;
    }
    // While the flag is set, onMultiLineChanged and the edit's own textChanged handler return
    // early, so a text set by code is not reported as textEdited.
    m_settingText = true;
    m_multiLine->setPlainText(text);
    // The mirror is given what the editor holds after the call, not the argument, so that it
    // follows what text() returns.
    m_edit->refreshText(m_multiLine->toPlainText());
    m_settingText = false;
    // The edit's textChanged updates the label too, but it does not fire when the edit's text
    // stays the same.
    updateLabel();
}

void ZavoTextForm::setMaxLines(int lines)
{
    // Anything below 1 counts as one line. Going back to 1 later keeps the several-line editor and
    // just makes it one line tall.
    m_maxLines = std::max(1, lines);
    if (m_maxLines > 1 && !m_multiLine)
        buildMultiLine();
    updateLinesHeight();
}

// As tall as its lines in the font it shows them in, which its style sheet
// may change once it is polished: the lines, the document's margins, then the
// sheet's padding and the focused outline above and below.
void ZavoTextForm::updateLinesHeight()
{
    if (!m_multiLine)
        return;
    // A laid-out line takes a whole number of pixels.
    const double line = std::ceil(QFontMetricsF(m_multiLine->font()).lineSpacing());
    const double text = line * m_maxLines + 2 * m_multiLine->document()->documentMargin();
    // The 4 and the 2 are the vertical padding and the focused border that updateLook writes in
    // the editor's style sheet, and must change with them. With a line spacing of 16.3, a document
    // margin of 4 and 3 lines: 17 * 3 + 8 = 59, then 12 + 1 more give 72.
    m_multiLine->setFixedHeight(int(std::ceil(text)) + 2 * (4 + 2) + 1);
}

// The several-line field takes the one-line field's place, text and settings.
void ZavoTextForm::buildMultiLine()
{
    m_multiLine = new QPlainTextEdit(this);
    m_multiLine->setObjectName(QStringLiteral("zavoFieldLines"));
    // Filled before textChanged is connected below, so taking over the text is not reported as a
    // user edit.
    m_multiLine->setPlainText(m_edit->text());
    m_multiLine->setPlaceholderText(m_edit->placeholderText());
    m_multiLine->setReadOnly(m_edit->isReadOnly());
    // The event filter passes no Tab from this editor to handleKey, so the editor itself has to
    // move the focus.
    m_multiLine->setTabChangesFocus(true);
    m_multiLine->installEventFilter(this);
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Right after the hidden edit, which keeps it above the message line.
    column->insertWidget(column->indexOf(m_edit) + 1, m_multiLine);
    m_edit->hide();
    setFocusProxy(m_multiLine);
    connect(m_multiLine, &QPlainTextEdit::textChanged, this, &ZavoTextForm::onMultiLineChanged);
    // A form filling the one-line edit fills the lines.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Without this test a copy made by onMultiLineChanged would be written back with
        // setPlainText, which resets the caret and the undo history while the user types.
        if (m_settingText || text == m_multiLine->toPlainText())
            return;
        m_settingText = true;
        m_multiLine->setPlainText(text);
        m_settingText = false;
        updateLabel();
    });
    // The look was last worked out before this editor existed, so it has no style sheet yet.
    updateLook();
}

void ZavoTextForm::onMultiLineChanged()
{
    if (m_settingText)
        return;
    QString text = m_multiLine->toPlainText();
    // A stored text longer than the field takes may be shortened, not lengthened.
    const qsizetype limit = std::max<qsizetype>(m_maxLength, m_edit->text().size());
    if (text.size() > limit) {
        text.truncate(limit);
        m_settingText = true;
        m_multiLine->setPlainText(text);
        // setPlainText leaves the caret at the start, where the next typed character would go in
        // front of the text.
        m_multiLine->moveCursor(QTextCursor::End);
        m_settingText = false;
    }
    m_settingText = true;
    m_edit->refreshText(text);
    m_settingText = false;
    updateLabel();
    emit textEdited(text);
    if (m_autovalidate == ZavoAutovalidateMode::OnUserInteraction || m_hasError)
        validate();
}

void ZavoTextForm::setLabel(const QString &label)
{
    m_label = label;
    updateLabel();
}

void ZavoTextForm::setTitleOverrideWhenFocusedOrNotEmpty(std::optional<QString> title)
{
    m_titleOverride = std::move(title);
    updateLabel();
}

QString ZavoTextForm::shownLabel() const
{
    return m_labelView->text();
}

// For changes that are not focus moves: the focus handlers call the other overload with the state
// they were told.
void ZavoTextForm::updateLabel()
{
    updateLabel(m_multiLine ? m_multiLine->hasFocus() : m_edit->hasFocus());
}

void ZavoTextForm::updateLabel(bool focused)
{
    QString shown = m_label;
    // With the label "Name" and the override "Full name", an empty field without focus shows
    // "Name"; focus or any text switches it to "Full name". An override that is an empty string
    // hides the label, which then takes no room.
    if (m_titleOverride && (focused || !text().isEmpty()))
        shown = *m_titleOverride;
    m_labelView->setText(shown);
    m_labelView->setVisible(!shown.isEmpty());
}

void ZavoTextForm::setPlaceholder(const QString &placeholder)
{
    m_edit->setPlaceholderText(placeholder);
    if (m_multiLine)
        m_multiLine->setPlaceholderText(placeholder);
}

void ZavoTextForm::setReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    if (m_multiLine)
        m_multiLine->setReadOnly(readOnly);
    updateClearButton();
    updateFixedTextRoom();
}

// A code the user cannot scroll through by typing (a read-only or disabled
// field) keeps the width it needs; texts of several words may be cut.
void ZavoTextForm::updateFixedTextRoom()
{
    if (!m_edit)
        return;
    const QString text = m_edit->text();
    const bool fixed = m_edit->isReadOnly() || !isEnabled();
    // Zero hands the width back to the layout, for a text that can be edited, is empty or contains
    // a space. Otherwise a text 61.4 wide, without text margins, needs 62 + 16 + 4 + 4 = 86.
    int room = 0;
    if (fixed && !text.isEmpty() && !text.contains(QLatin1Char(' '))) {
        const QMargins margins = m_edit->textMargins();
        // The padding and outline of the field's sheet, and Qt's own margin.
        room = int(std::ceil(QFontMetricsF(m_edit->font()).horizontalAdvance(text))) + 2 * 8
               + 2 * 2 + 4 + margins.left() + margins.right();
        if (m_clearAction && m_clearAction->isVisible())
            room += m_edit->height();
    }
    m_edit->setMinimumWidth(room);
}

bool ZavoTextForm::isReadOnly() const
{
    return m_edit->isReadOnly();
}

void ZavoTextForm::setPassword(bool password)
{
    m_edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void ZavoTextForm::setMaxLength(int maxLength)
{
    // Zero or less lifts the limit: it is stored as 32767, which markText() reads as no limit at
    // all.
    m_maxLength = maxLength > 0 ? maxLength : 32767;
    m_edit->setTypingLimit(m_maxLength);
    // The text may have come to fit the limit or to exceed it. An error in force is handed back
    // with its own words, so that refreshing the mark does not drop it.
    showNotice(m_hasError ? std::optional<QString>(m_errorView->text()) : std::nullopt);
}

void ZavoTextForm::setTextAlign(Qt::Alignment alignment)
{
    m_edit->setAlignment(alignment);
}

// An invalid colour means no tint: the field's fill is then transparent and its text is read
// against the page.
void ZavoTextForm::setBackgroundColor(const QColor &color)
{
    // Panels set every field's tint on each refresh: the same tint restyles nothing.
    if (color == m_background)
        return;
    m_background = color;
    updateLook();
}

void ZavoTextForm::setFormatters(ZavoTextInputFormatters formatters)
{
    m_edit->setFormatters(std::move(formatters));
}

void ZavoTextForm::setDoubleTapInterval(int milliseconds)
{
    m_doubleTap->setInterval(milliseconds);
}

// Switching the button on shows nothing by itself: m_clearFlag is worked out in updateClearButton,
// at the next change of the text, of read-only or of enabled.
void ZavoTextForm::setShowClear(bool show)
{
    m_showClear = show;
    if (!show)
        m_clearFlag = false;
    m_clearAction->setVisible(m_clearFlag && m_trailingAction == nullptr);
}

bool ZavoTextForm::isClearButtonShown() const
{
    return m_clearAction->isVisible();
}

void ZavoTextForm::updateClearButton()
{
    // Decided at each change of the text: a field opened with text shows the
    // button only once its text changes.
    m_clearFlag = m_showClear && !m_edit->text().isEmpty() && isEnabled() && !isReadOnly();
    m_clearAction->setVisible(m_clearFlag && m_trailingAction == nullptr);
}

void ZavoTextForm::clearAndSubmit()
{
    // Clearing by code raises no textEdited, so the page learns of it from submitted. It is sent
    // at once, without waiting for the field to be left.
    m_edit->clear();
    submit(QString());
}

void ZavoTextForm::setShowSearch(bool show)
{
    // Remembered even when another icon holds the leading place: that icon stays, and
    // setPrefixIcon brings the magnifier back once it is removed.
    m_showSearch = show;
    if (m_leadingAction && m_leadingAction->property("zavoSearch").toBool()) {
        m_edit->removeAction(m_leadingAction);
        delete m_leadingAction;
        m_leadingAction = nullptr;
    }
    if (show && !m_leadingAction) {
        m_leadingAction = m_edit->addAction(magnifierIcon(
                                                palette().color(QPalette::PlaceholderText)),
                                            QLineEdit::LeadingPosition);
        m_leadingAction->setProperty("zavoSearch", true);
    }
}

void ZavoTextForm::setPrefixIcon(const QIcon &icon)
{
    // A new icon goes on the shown action: removing it deletes its button at
    // once, which a theme switch may do while the application restyles its widgets.
    if (m_leadingAction && !icon.isNull()) {
        m_leadingAction->setIcon(icon);
        return;
    }
    // An action still present here means the new icon is null, so the old one is taken off.
    if (m_leadingAction) {
        m_edit->removeAction(m_leadingAction);
        delete m_leadingAction;
        m_leadingAction = nullptr;
    }
    if (!icon.isNull())
        m_leadingAction = m_edit->addAction(icon, QLineEdit::LeadingPosition);
    else if (m_showSearch)
        setShowSearch(true);
}

void ZavoTextForm::setSuffixIcon(const QIcon &icon)
{
    if (m_trailingAction) {
        m_edit->removeAction(m_trailingAction);
        delete m_trailingAction;
        m_trailingAction = nullptr;
    }
    if (!icon.isNull())
        m_trailingAction = m_edit->addAction(icon, QLineEdit::TrailingPosition);
    // A suffix icon takes the clear button's place. m_clearFlag is left as it was, so removing the
    // icon brings the button back.
    m_clearAction->setVisible(m_clearFlag && m_trailingAction == nullptr);
}

void ZavoTextForm::setShowErrorText(bool show)
{
    // This concerns the words alone: validate() still sets m_hasError, and the outline still takes
    // the error colour.
    m_showErrorText = show;
    if (!show)
        m_errorView->hide();
}

std::optional<QString> ZavoTextForm::validate()
{
    // No value means no error, which is also the answer when validators are switched off. A field
    // without a validator of its own falls back on the isNullOrEmpty ones.
    std::optional<QString> result;
    if (m_applyValidators) {
        const std::optional<QString> text = this->text();
        if (m_validator)
            result = m_validator(text);
        else if (m_showErrorText)
            result = ZavoValidators::isNullOrEmptyValidator(text);
        else
            result = ZavoValidators::isNullOrEmptyValidatorNoMessage(text);
    }
    // An error without words still counts: when a validator returns an empty string, the outline
    // changes colour and showNotice keeps the message hidden.
    m_hasError = result.has_value();
    showNotice(result);
    return result;
}

// Under the field: the error of the last validation, else its mark.
void ZavoTextForm::showNotice(const std::optional<QString> &error)
{
    if (error) {
        m_errorView->setText(*error);
        m_errorView->setVisible(m_showErrorText && !error->isEmpty());
    } else {
        const QString mark = markText();
        m_errorView->setText(mark);
        m_errorView->setVisible(!mark.isEmpty());
    }
    // updateLook reads m_hasError, so callers set it before they come here.
    updateLook();
}

void ZavoTextForm::setMark(const QString &note)
{
    if (note == m_mark)
        return;
    m_mark = note;
    // While an error is shown the new mark waits: it appears when clearError() or a passing
    // validate() calls showNotice without an error.
    if (!m_hasError)
        showNotice(std::nullopt);
}

QString ZavoTextForm::markText() const
{
    // Being too long outranks the note given to setMark, which shows again once the text fits.
    if (m_maxLength < 32767 && text().size() > m_maxLength)
        return ZavoPackageLocalizations::getTranslation(QStringLiteral("field_kept_too_long"));
    return m_mark;
}

QString ZavoTextForm::errorText() const
{
    // The line also carries marks, so this may return one. It is empty as well while the window
    // itself is not shown.
    return m_errorView->isVisible() ? m_errorView->text() : QString();
}

void ZavoTextForm::clearError()
{
    // isHidden() rather than !isVisible(): in a window not yet shown the message is not visible,
    // yet it would appear with the window and must still be cleared.
    if (!m_hasError && m_errorView->isHidden())
        return;
    m_hasError = false;
    showNotice(std::nullopt);
}

// The edit draws its outline (1 wide, 2 when focused, grey when disabled)
// from the rounded box cache; its sheet only pads the text, by the border's
// width more than it would inside a border of its own.
void ZavoTextForm::applyEditFrame(const ZavoFieldBorder &border, const QColor &focus)
{
    constexpr int kFocusedWidth = 2;
    constexpr qreal kFocusedBorder = kFocusedWidth;
    // Borders are whole pixels: 1.4 becomes 1, and a negative width becomes 0.
    const int width = std::max(0, int(std::lround(border.width)));
    const qreal radius = std::max(0L, std::lround(border.radius));
    const QColor fill = m_background.isValid() ? m_background : QColor(Qt::transparent);
    using Outline = RoundedBoxLook::Outline;
    ZavoFieldFrame frame;
    // Border colours are opaque, as the sheets that drew them named them.
    frame.normal = {fill, QColor(border.color.rgb()), qreal(width), radius, Outline::StyleSheet};
    frame.focused = {fill, QColor(focus.rgb()), kFocusedBorder, radius, Outline::StyleSheet};
    frame.disabled = {ZavoInputStyles::disabledFillOver(m_background),
                      QColor(Palette::kGrey500),
                      qreal(width),
                      radius,
                      Outline::StyleSheet};
    m_edit->setFrame(frame);
    // With a border 1 wide the padding is 7 and 9, and when focused 2 + 5 and 2 + 7 give the same,
    // so the text does not move as focus comes and goes.
    setOwnStyleSheet(
        m_edit,
        QStringLiteral(
            "QLineEdit { border: 0px none; border-radius: 0px; background-color: transparent;"
            " padding: %1px %2px; }"
            "QLineEdit:focus { padding: %3px %4px; }")
            .arg(width + 6)
            .arg(width + 8)
            .arg(kFocusedWidth + 5)
            .arg(kFocusedWidth + 7));
}

void ZavoTextForm::updateLook()
{
    ZavoFieldBorder border = ZavoInputStyles::themedBorder();
    const bool marked = m_hasError || isMarked();
    if (marked)
        border.color = ZavoInputStyles::errorColor();
    // A field with an error or a mark keeps the error colour while focused.
    const QColor focus = marked ? border.color : ZavoInputStyles::focusColour();
    // HexArgb keeps the alpha: a plain name() would turn a translucent tint opaque.
    const QString fill = m_background.isValid() ? m_background.name(QColor::HexArgb)
                                                : QStringLiteral("transparent");
    const QColor page = QApplication::palette().color(QPalette::Window);
    const QColor behind = m_background.isValid() ? colourOver(m_background, page) : page;
    const QString shade = ZavoInputStyles::disabledFillOver(m_background).name(QColor::HexArgb);
    applyEditFrame(border, focus);
    if (m_multiLine)
        setOwnStyleSheet(m_multiLine,
                         QStringLiteral("QPlainTextEdit { %1 padding: 4px 6px; background-color: %2; }"
                                        "QPlainTextEdit:focus { border: 2px solid %3; }"
                                        "QPlainTextEdit:disabled { border-color: %4; background-color: %5; }")
                             .arg(ZavoInputStyles::outlineStyleSheet(border),
                                  fill,
                                  focus.name(),
                                  Palette::css(Palette::kGrey500),
                                  shade));
    m_edit->setInk(ZavoInputStyles::fieldInk(behind));
    // The message sits under the field on the page, or on a card or a dialog,
    // whose surface the theme shares with the fields' own fill.
    const QColor surface = colourOver(QApplication::palette().color(QPalette::Base), page);
    const QColor message = readableOn(readableOn(ZavoInputStyles::errorColor(), behind), surface);
    setOwnStyleSheet(m_errorView, QStringLiteral("color: %1;").arg(message.name()));
    m_clearAction->setIcon(clearCrossIcon(palette().color(QPalette::PlaceholderText)));
}

bool ZavoTextForm::isEditable() const
{
    return isEnabled() && !isReadOnly();
}

void ZavoTextForm::moveFocus(bool forward)
{
    moveFocusToNeighbour(m_multiLine ? static_cast<QWidget *>(m_multiLine) : m_edit, forward);
}

// True means the key is spent and the edit does not see it; false lets the edit handle it as
// usual.
bool ZavoTextForm::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    if (isEnterKey(key)) {
        if (listens(&ZavoTextForm::enterPressed)) {
            // Before the signal, because a slot may move the focus, and leaving then has to see
            // the visit as confirmed.
            confirmVisit();
            emit enterPressed();
        } else {
            submitFromEnter();
        }
        return true;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && listens(&ZavoTextForm::tabPressed)) {
        emit tabPressed();
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // The value goes out while the field still has the focus. When the focus is still here
        // afterwards, false is returned and the Tab goes on to move it.
        submitBeforeTab();
        // A dialog the value opened keeps the keys: this Tab is spent.
        return QApplication::focusWidget() != m_edit;
    }
    if (key == Qt::Key_Escape && listens(&ZavoTextForm::escapePressed)) {
        emit escapePressed();
        return true;
    }
    if (key == Qt::Key_F4 && listens(&ZavoTextForm::f4Pressed)) {
        emit f4Pressed();
        return true;
    }
    return false;
}

void ZavoTextForm::submitFromEnter()
{
    // Submitted before the focus moves, so that submitOnFocusLoss finds the text already sent. A
    // field that cannot be edited sends nothing, but Enter still moves on from it.
    if (isEditable())
        submit(text());
    if (m_inputAction == ZavoTextInputAction::Next)
        moveFocus(true);
}

void ZavoTextForm::submitOnFocusLoss()
{
    if (!m_submitOnFocusChange)
        return;
    const QString text = this->text();
    // The exchange uses the flag up, so a Tab spares one submission. This comes before the
    // m_resubmitOnLeave test, or Tab would send the text twice there.
    if (std::exchange(m_submittedBeforeTab, false) && m_lastSubmitted == text)
        return;
    if (m_resubmitOnLeave) {
        submit(text);
        return;
    }
    // Enter already sent this text during this visit; its focus move must not send it again.
    if (m_lastSubmitted && *m_lastSubmitted == text)
        return;
    // Passing through changes nothing.
    if (!m_lastSubmitted && m_textOnEntry && *m_textOnEntry == text)
        return;
    // For a field entered with "12": leaving with "12" sends nothing and leaving with "13" sends
    // it. After "13" and Enter, going back to "12" sends "12", since the last text sent now counts
    // and not the one at entry.
    submit(text);
}

void ZavoTextForm::submitBeforeTab()
{
    if (!m_submitOnFocusChange || !isEditable())
        return;
    submitOnFocusLoss();
    // Compared after the slots have run: if one rewrote "12" as "12,00", the flag stays false and
    // leaving submits the new text.
    m_submittedBeforeTab = m_lastSubmitted == text();
}

void ZavoTextForm::confirmVisit()
{
    // Without a text at entry, leaving submits even an unchanged text, as Enter has confirmed it.
    m_textOnEntry.reset();
}

void ZavoTextForm::submit(const QString &text)
{
    // Recorded before the signal: a slot that moves the focus brings on submitOnFocusLoss during
    // the emit, which must find this text already sent.
    m_lastSubmitted = text;
    emit submitted(text);
}

void ZavoTextForm::onFocusGained()
{
    m_lastSubmitted.reset();
    m_submittedBeforeTab = false;
    m_textOnEntry = text();
}

void ZavoTextForm::onFocusLost()
{
    // Submitting first lets the page's slots correct the text, so validation judges what is left
    // in the field.
    submitOnFocusLoss();
    if (m_autovalidate == ZavoAutovalidateMode::OnUnfocus)
        validate();
}

void ZavoTextForm::onPointerPress()
{
    if (!isEnabled())
        return;
    // A read-only field still reports taps; double taps need an editable field and a listener.
    emit tapped();
    if (!listens(&ZavoTextForm::doubleTapped) || !isEditable())
        return;
    if (m_doubleTap->press())
        emit doubleTapped();
}

bool ZavoTextForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_multiLine && watched == m_multiLine) {
        if (event->type() == QEvent::KeyPress && m_enterSubmits) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isEnterKey(key->key()) && !(key->modifiers() & Qt::ShiftModifier)) {
                // The result is not needed, since handleKey takes Enter in each of its cases.
                handleKey(key);
                return true;
            }
            if (isEnterKey(key->key())) {
                // A plain line break, as Enter gives in the other fields.
                m_multiLine->insertPlainText(QStringLiteral("\n"));
                return true;
            }
        }
        if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish)
            updateLinesHeight();
        if (event->type() == QEvent::FocusIn) {
            onFocusGained();
            updateLabel(true);
        } else if (event->type() == QEvent::FocusOut) {
            updateLabel(false);
            onFocusLost();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Keys the field takes must reach it rather than a shortcut of the window.
        auto *key = static_cast<QKeyEvent *>(event);
        // Without a listener the event is left as it is, so a shortcut of the window on the same
        // key can still run.
        if ((key->key() == Qt::Key_Escape && listens(&ZavoTextForm::escapePressed))
            || (key->key() == Qt::Key_F4 && listens(&ZavoTextForm::f4Pressed)))
            event->accept();
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A held key counts once: its repeats go straight to the edit, so holding Enter does not
        // submit again and again.
        if (key->isAutoRepeat())
            break;
        if (handleKey(key)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a fast pair as a double click instead of a press, so both must
    // count. The event goes on to the edit, which places the caret.
    case QEvent::MouseButtonDblClick:
        onPointerPress();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ZavoTextForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateClearButton();
        updateLook();
        // After updateClearButton, because the width includes the button when it is shown.
        updateFixedTextRoom();
    } else if (event->type() == QEvent::FontChange) {
        updateFixedTextRoom();
    } else if (event->type() == QEvent::PaletteChange) {
        // A new theme's palette changes what the text is read against.
        updateLook();
    }
}

TextFieldLabelWrapper::TextFieldLabelWrapper(const QString &label, QWidget *field, QWidget *parent)
    : QWidget(parent)
{
    auto *labelView = new QLabel(label.isEmpty() ? QStringLiteral("Enter label text") : label, this);
    build(labelView, field);
}

TextFieldLabelWrapper::TextFieldLabelWrapper(QWidget *labelWidget, QWidget *field, QWidget *parent)
    : QWidget(parent)
{
    build(labelWidget ? labelWidget : new QLabel(QStringLiteral("Enter label text"), this), field);
}

void TextFieldLabelWrapper::build(QWidget *labelWidget, QWidget *field)
{
    m_field = field;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding a widget to this layout makes the wrapper its parent, so the label and the field are
    // destroyed with it.
    layout->addWidget(labelWidget, 0, Qt::AlignLeft);
    if (field)
        layout->addWidget(field);
    layout->addStretch(0);
    // The wrapper grows no taller than its size hint, so spare height in a page does not part the
    // label from its field.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

} // namespace zavo

#include "moc_zavo_text_form.cpp"
