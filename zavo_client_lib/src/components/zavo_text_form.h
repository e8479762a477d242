#pragma once

#include "components/formatter/zavo_text_edit_value.h"
#include "validators/zavo_validators.h"

#include <QColor>
#include <QIcon>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;

namespace zavo {

class ZavoFieldFocusWatcher;

class ZavoDoublePress;
class ZavoLineEdit;
struct ZavoFieldBorder;

// What Enter does when no Enter handler takes it: submit, then move to the next
// field, or submit and stay.
enum class ZavoTextInputAction { Next, None };

// When a field validates by itself.
enum class ZavoAutovalidateMode { Disabled, OnUserInteraction, OnUnfocus };

// The text field of every form. Keys: Enter, Tab/Shift+Tab, Escape and F4 are the
// page's while it listens to their signal (the field consumes them and does nothing
// else); otherwise Enter submits and moves on, Tab moves focus, Escape goes on to
// the parent. The text is submitted on Enter,
// on focus loss (when asked) and as "" by the clear button; the same text is never
// submitted twice for one visit of the field (Enter, then the focus loss it causes).
class ZavoTextForm : public QWidget
{
    Q_OBJECT
public:
    explicit ZavoTextForm(const QString &label = {}, QWidget *parent = nullptr);
    ~ZavoTextForm() override;

    ZavoLineEdit *lineEdit() const { return m_edit; }
    QString text() const;
    // A text from the model: shown as is, no formatter, no signal, caret kept.
    void setText(const QString &text);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    // Shown instead of the label while the field has focus or holds text.
    void setTitleOverrideWhenFocusedOrNotEmpty(std::optional<QString> title);
    QString shownLabel() const;
    void setPlaceholder(const QString &placeholder);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setPassword(bool password);
    void setMaxLength(int maxLength);
    // How many lines the field shows: above 1 it is a text of several lines
    // in which Enter starts a new line;
    // 1, the default, is the one-line field. The hidden one-line edit keeps
    // the same text, so a form bound to lineEdit() reads and fills it as is.
    void setMaxLines(int lines);
    int maxLines() const { return m_maxLines; }
    // In a text of several lines, Enter as in a one-line field (submit, then
    // the input action); Shift+Enter still starts a new line.
    void setEnterSubmits(bool submits) { m_enterSubmits = submits; }
    QPlainTextEdit *multiLineEdit() const { return m_multiLine; }
    void setTextAlign(Qt::Alignment alignment);
    void setBackgroundColor(const QColor &color);
    void setFormatters(ZavoTextInputFormatters formatters);
    void setTextInputAction(ZavoTextInputAction action) { m_inputAction = action; }

    void setSubmitOnFocusChange(bool on) { m_submitOnFocusChange = on; }
    // While on, leaving the field submits its text even unchanged or already
    // submitted: the page could not take it (its look-up failed) and asks again.
    void setResubmitOnLeave(bool on) { m_resubmitOnLeave = on; }
    // Two presses within this window make a double click.
    void setDoubleTapInterval(int milliseconds);

    void setShowClear(bool show);
    bool isClearButtonShown() const;
    void clearAndSubmit();
    void setShowSearch(bool show);
    void setPrefixIcon(const QIcon &icon);
    void setSuffixIcon(const QIcon &icon);

    // Validation: off, the page's validator, or by default a required value.
    void setApplyValidators(bool apply) { m_applyValidators = apply; }
    void setValidator(ZavoFieldValidator validator) { m_validator = std::move(validator); }
    void setShowErrorText(bool show);
    void setAutovalidateMode(ZavoAutovalidateMode mode) { m_autovalidate = mode; }
    // Runs the validator and shows its outcome (red outline, message unless hidden).
    std::optional<QString> validate();
    bool hasError() const { return m_hasError; }
    QString errorText() const;
    void clearError();

    // Marks the field as the kit marks invalid input, without making it
    // invalid: it shows a stored value as it is because it cannot read it as
    // its own (a number of no known country). `note` is shown under it while
    // no error is; "" takes the mark away. A text from the model longer than
    // the field takes is marked so by the field itself.
    void setMark(const QString &note);
    // The note under the field: the page's mark, or that the text is longer
    // than the field takes; "" when unmarked.
    QString markText() const;
    bool isMarked() const { return !markText().isEmpty(); }

signals:
    // Every submission (Enter, focus loss, clear button).
    void submitted(const QString &text);
    // The user changed the text (setText() does not emit it).
    void textEdited(const QString &text);
    // The keys the page can take (see the class comment).
    void enterPressed();
    void escapePressed();
    // Both Tab and Shift+Tab: the page moves the focus itself.
    void tabPressed();
    void f4Pressed();
    // A press on the enabled field.
    void tapped();
    // Two presses within the double-tap interval on an editable field; only
    // counted while the page listens.
    void doubleTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

    // Returns true when the key was taken.
    virtual bool handleKey(QKeyEvent *event);
    virtual void onFocusGained();
    virtual void onFocusLost();
    // Enter without handler: submit when editable, then the input action.
    void submitFromEnter();
    void submitOnFocusLoss();
    // Tab or Shift+Tab about to leave the field: what leaving submits is
    // submitted now, before the next stop is chosen, so that a control the
    // value enables (a save button) is that stop. Leaving then sends nothing more.
    void submitBeforeTab();
    // Enter taken by the page confirms the text: leaving the field then
    // submits it, changed or not.
    void confirmVisit();
    bool isEditable() const;
    void moveFocus(bool forward);
    // True while the page listens to that signal of the field.
    template<class Signal>
    bool listens(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }

    ZavoTextInputAction m_inputAction = ZavoTextInputAction::Next;

private:
    void submit(const QString &text);
    void updateLabel();
    void updateLabel(bool focused);
    void updateClearButton();
    void updateLook();
    void showNotice(const std::optional<QString> &error);
    void applyEditFrame(const ZavoFieldBorder &border, const QColor &focus);
    void updateFixedTextRoom();
    void onPointerPress();

    void buildMultiLine();
    void updateLinesHeight();
    void onMultiLineChanged();

    ZavoLineEdit *m_edit = nullptr;
    QPlainTextEdit *m_multiLine = nullptr;
    int m_maxLines = 1;
    bool m_enterSubmits = false;
    int m_maxLength = 32767;
    bool m_settingText = false;
    QLabel *m_labelView = nullptr;
    QLabel *m_errorView = nullptr;
    QAction *m_clearAction = nullptr;
    QAction *m_leadingAction = nullptr;
    QAction *m_trailingAction = nullptr;
    ZavoDoublePress *m_doubleTap = nullptr;

    QString m_label;
    std::optional<QString> m_titleOverride;
    QColor m_background;
    bool m_submitOnFocusChange = false;
    bool m_resubmitOnLeave = false;
    bool m_showClear = false;
    bool m_clearFlag = false;
    bool m_showSearch = false;
    bool m_applyValidators = true;
    bool m_showErrorText = true;
    bool m_hasError = false;
    ZavoAutovalidateMode m_autovalidate = ZavoAutovalidateMode::Disabled;
    ZavoFieldValidator m_validator;
    std::optional<QString> m_lastSubmitted; // during the current visit of the field
    bool m_submittedBeforeTab = false;
    // What the field showed when the current visit began: leaving it as it
    // was submits nothing, a visit is not an edit.
    std::optional<QString> m_textOnEntry;
    QString m_mark;

    QPointer<ZavoFieldFocusWatcher> m_focusWatcher;
};

// The grey search glyph of fields that open a list.
QIcon magnifierIcon(const QColor &color);

// A label above a field (any field) instead of inside its border.
class TextFieldLabelWrapper : public QWidget
{
    Q_OBJECT
public:
    TextFieldLabelWrapper(const QString &label, QWidget *field, QWidget *parent = nullptr);
    // A label widget given by the page replaces the label text.
    TextFieldLabelWrapper(QWidget *labelWidget, QWidget *field, QWidget *parent = nullptr);

    QWidget *field() const { return m_field; }

private:
    void build(QWidget *labelWidget, QWidget *field);
    QWidget *m_field = nullptr;
};

} // namespace zavo
