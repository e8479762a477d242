#pragma once

#include "models/json/raw_json.h"
#include "styles/zavo_palette.h"

#include <QColor>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace zavo {

// Labels, colours, value texts and translated names shared by the history
// timeline and its change cards.
class AuditHelper
{
public:
    AuditHelper() = delete;

    // The text a user reads for a JSON value: "—" for none or an empty string.
    static QString formatValue(const std::optional<RawJson> &value);

    static QString getTableTranslation(const QWidget *context, const QString &table);
    static QString getPropertyTranslation(const QWidget *context,
                                          const QString &path,
                                          const QString &name);

    static QString getActionLabel(const QString &action);
    static QColor getActionColor(const QString &action);
    static QColor avatarColorFromName(const QString &name);
    static QString getInitials(const QString &name);

    // Small texts of the change card: a bold label, a plain label, an
    // unchanged value (grey), an added value (green) and a removed one (red, struck).
    static QLabel *buildHeaderField(const QString &text, QWidget *parent = nullptr);
    static QLabel *buildPropertyField(const QString &text, QWidget *parent = nullptr);
    static QLabel *buildChildField(const QString &text, QWidget *parent = nullptr);
    static QLabel *buildNewField(const QString &text, QWidget *parent = nullptr);
    static QLabel *buildDeleteField(const QString &text, QWidget *parent = nullptr);

    // `colour` as dark or as light as the theme's history surfaces need for
    // it to read: the timeline, its cards and the boxes of their items.
    static QColor readableColour(QRgb colour);
    // Draws `label` in readableColour(colour), again after each change of theme.
    static void colourLabel(QLabel *label, QRgb colour);

    static constexpr QRgb unchangedColor = Palette::kNeutral500;
    static constexpr QRgb addedColor = Palette::kGreenDark;
    static constexpr QRgb removedColor = Palette::kRed;
};

} // namespace zavo
