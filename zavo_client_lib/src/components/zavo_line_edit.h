#pragma once

#include "components/formatter/zavo_text_edit_value.h"
#include "styles/rounded_box.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QLineEdit>

#include <optional>

namespace zavo {

// The colours a field's text is drawn in: typed, disabled and placeholder.
struct ZavoFieldInk
{
    QColor text, disabled, placeholder;
};

// The outline a line edit draws around its text, by state: the border of a
// focused field and of a disabled one (a disabled field shows its own).
struct ZavoFieldFrame
{
    RoundedBoxLook normal, focused, disabled;
    bool operator==(const ZavoFieldFrame &) const = default;
};

// The one line edit of every field. Input formatters run on user edits only
// (textEdited): a text set by code is shown as given and never reported as a user
// edit, so refreshing a field from its model never writes back.
class ZavoLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZavoLineEdit(QWidget *parent = nullptr);

    void setFormatters(ZavoTextInputFormatters formatters);
    const ZavoTextInputFormatters &formatters() const { return m_formatters; }

    // Shows a text coming from the model, its control characters made visible
    // (visibleText): nothing happens when it is already shown
    // (caret and selection stay), otherwise the caret keeps its place as far as the
    // new text allows. Never emits userEdited. An unfocused field, whatever sets
    // its text, shows the text's start; its caret goes back to the end when the
    // keyboard enters it.
    // A text longer than the field's typing limit is shown whole all the
    // same (QLineEdit would cut it): the user may shorten it, never lengthen
    // it, until it fits the limit again.
    void refreshText(const QString &text);
    // The most characters typing gives the field (QLineEdit's maxLength while
    // the text fits it).
    void setTypingLimit(int limit);
    int typingLimit() const { return m_typingLimit.value_or(maxLength()); }
    // Holds a text from the model longer than the typing limit.
    bool exceedsTypingLimit() const { return m_typingLimit.has_value(); }
    // For a text about to be set (or just set) by QLineEdit::setText: the
    // limit rises to a longer one, so that nothing is cut, and comes back
    // down to the typing limit for one that fits.
    void makeRoomFor(const QString &text) { fitLimitTo(text); }

    ZavoTextEditValue editValue() const;

    // Draws the text in `ink`, through the palette, and keeps it so when a
    // style sheet is (re)applied, since polishing puts the palette back.
    void setInk(const ZavoFieldInk &ink);

    // Draws `frame` around the text, from the rounded box cache, under what
    // QLineEdit paints; its style sheet then pads the text and draws no
    // border of its own. None: the style sheet draws the frame.
    void setFrame(std::optional<ZavoFieldFrame> frame);
    const std::optional<ZavoFieldFrame> &frame() const { return m_frame; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QPaintDevice *redirected(QPoint *offset) const override;

signals:
    // The text after the formatters, once per user edit that changed it.
    void userEdited(const QString &text);

private:
    // Everything an unfocused field's paint shows depends on.
    struct Shown
    {
        QString text, placeholder, inputMask;
        QSize size;
        qreal pixelRatio = 1;
        qint64 paletteKey = 0;
        QFont font;
        int cursor = 0, selectionStart = -1, selectionLength = 0;
        int echoMode = 0, alignment = 0;
        QMargins textMargins;
        bool enabled = true, readOnly = false, framed = true, activeWindow = false,
             rightToLeft = false;
        QString error;
        qsizetype actions = 0;
        std::optional<ZavoFieldFrame> frame;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const;
    bool keepsImage() const;
    bool paintKeptImage(QPaintEvent *event);
    void paintField(QPaintEvent *event);
    void dropImage();
    void onTextEdited(const QString &text);
    void rememberValue();
    void applyInk();
    void showStartWhenUnfocused();
    void setMaxLengthInPlace(int length);
    void fitLimitTo(const QString &text);

    ZavoTextInputFormatters m_formatters;
    ZavoTextEditValue m_lastValue;    // as last shown
    ZavoTextEditValue m_beforeChange; // before the edit, when textChanged comes first
    bool m_applying = false;
    std::optional<int> m_typingLimit; // set while the text is longer than it
    bool m_caretMovedToStart = false;
    bool m_typing = false; // while a key, an input method or a drop is handled
    std::optional<ZavoFieldInk> m_ink;
    std::optional<ZavoFieldFrame> m_frame;
    // An unfocused field paints the image of its last paint while nothing it
    // shows has changed, nor what lies under it: QLineEdit measures and lays
    // out its whole text on every paint. The image is the field painted over
    // a copy of the window's pixels under it, so that its text blends as it
    // does on the window.
    QImage m_image;
    QImage m_backdrop;
    std::optional<Shown> m_imageShows;
    bool m_paintsImage = false;
    bool m_dragOver = false;
};

// Moves the keyboard focus from the focused `from` where Tab (Shift+Tab) would
// take it: the widgets around it (a dialog, a scroll area, the shell's regions)
// rule the step as they rule Tab's.
void moveFocusToNeighbour(QWidget *from, bool forward);

// The cross of a field's clear button, drawn: no image is read for it.
QIcon clearCrossIcon(const QColor &color);

} // namespace zavo
