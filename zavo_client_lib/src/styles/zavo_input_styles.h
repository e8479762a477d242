#pragma once

#include "components/zavo_line_edit.h"

#include <QColor>
#include <QIcon>
#include <QMargins>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace zavo {

// The outline every text and date field draws, in logical pixels.
struct ZavoFieldBorder
{
    qreal width = 1;
    QColor color = Qt::black;
    qreal radius = 4;
    qreal labelGap = 4; // room left around the floating label
};

enum class ZavoFieldLeading { None, Icon, Search };
enum class ZavoFieldTrailing { None, Icon, ClearButton, CalendarButton };

// What a text field shows around its text; the field widgets apply it.
struct ZavoTextFieldDecoration
{
    QString label;
    QString hintText;
    QColor hintColor;
    qreal hintLineHeight = 1.0;
    bool labelAlignedWithHint = true;

    ZavoFieldLeading leading = ZavoFieldLeading::None;
    QIcon prefixIcon; // when leading is Icon
    ZavoFieldTrailing trailing = ZavoFieldTrailing::None;
    QIcon suffixIcon; // when trailing is Icon
    // When trailing is ClearButton: empties the field, then submits "". The button
    // has no padding and never takes the keyboard focus.
    std::function<void()> onClear;

    bool showCounter = true;
    // false keeps the error state (red outline) but gives the message no room.
    bool showErrorText = true;
    std::optional<QMargins> contentPadding;
    ZavoFieldBorder border;
};

struct ZavoTextFieldOptions
{
    QLineEdit *controller = nullptr;
    QString hintText;
    std::function<void(const QString &)> onFieldSubmitted;
    std::optional<QMargins> padding;
    QIcon prefixIcon;
    bool showClear = false;
    bool showCounter = true;
    bool showErrorText = true;
    bool showSearch = false;
    QIcon suffixIcon;
};

// What the date field shows: no label, a calendar button at the end.
struct ZavoDatePickerDecoration
{
    QString label;
    qreal labelFontSize = 18;
    qreal hintLineHeight = 1.0;
    qreal errorLineHeight = 0; // the error state shows without taking room
    bool filled = false;
    ZavoFieldTrailing trailing = ZavoFieldTrailing::CalendarButton;
    Qt::CursorShape trailingCursor = Qt::PointingHandCursor;
    int trailingMinSize = 24;
    int trailingMaxSize = 32;
    std::function<void()> onOpenCalendar;
    ZavoFieldBorder border;
};

// What the application's theme says of inputs. The client library cannot see the
// theme, so the theme fills this in when it is applied; unset members keep the
// fields' own defaults.
struct ZavoInputTheme
{
    std::optional<QColor> enabledBorder;
    std::optional<QColor> fill;
    std::optional<QColor> error; // outline and message of a field in error
    std::optional<qreal> radius;
    bool operator==(const ZavoInputTheme &) const = default;
};

// Announces a new input theme so built fields restyle themselves.
class ZavoInputThemeNotifier : public QObject
{
    Q_OBJECT
public:
    static ZavoInputThemeNotifier &instance();
signals:
    void changed();
};

class ZavoInputStyles
{
public:
    ZavoInputStyles() = delete;

    // Decided when the field is built: the clear button shows only if the
    // controller holds text at that moment, so fields rebuild it on text changes.
    static ZavoTextFieldDecoration getTextFieldDefaultDecoration(
        const QString &label, const QWidget *context, const ZavoTextFieldOptions &options = {});
    static ZavoDatePickerDecoration getDatePickerDefaultDecoration(
        std::function<void()> onOpenCalendar);

    static const ZavoInputTheme &theme();
    static void setTheme(const ZavoInputTheme &theme);
    // The outline of a field in its normal state: the theme's border when it sets one.
    static ZavoFieldBorder themedBorder();
    static QColor errorColor();

    // The outline as a style-sheet fragment for QLineEdit-like widgets.
    static QString outlineStyleSheet(const ZavoFieldBorder &border = {});
    // The theme's text, disabled-text and placeholder colours in shades that
    // read (4.5:1) on `behind`.
    static ZavoFieldInk readableInk(const QColor &behind);
    // A disabled field is greyed (its outline) and shaded: a grey veil over
    // what is behind its text, and its disabled ink the one that reads on it.
    static QColor disabledShade();
    static QColor disabledFill(const QColor &behind);
    // What a disabled field fills itself with: the veil over its own opaque
    // fill when it has one, else the veil alone, over whatever page, card or
    // dialog it lies on.
    static QColor disabledFillOver(const QColor &ownFill);
    static ZavoFieldInk fieldInk(const QColor &behind);
    // The focus mark of fields, lists and buttons: the brand's blue in the
    // shade that stands out (3:1) from the page, a field's or card's fill and
    // a raised panel of the theme, the palette's now or the ones given.
    static QColor focusColour();
    static QColor focusColour(const QColor &page, const QColor &fill, const QColor &raised);
};

} // namespace zavo
