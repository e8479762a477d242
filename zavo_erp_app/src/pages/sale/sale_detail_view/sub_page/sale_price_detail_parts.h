#pragma once
// The small pieces the price detail sheet is drawn with: labels by role,
// section titles, key/value rows, notes and the chips of the price flow.
#include "theme/icons/kit_icons.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QWidget;

namespace zavo::price_detail_parts {

enum class TextRole { body, title, section, subSection, secondary, emphasis, amount };

QColor accentBlue();     // applied conditions, the lot price used, header, arrows, final price
QColor noteOrange();     // the frame of the note on the product's tariff entry
QColor secondaryGrey();  // by theme
// The accent blue in the deeper shade white text reads on: the header, the
// final price and the applied badge, whose texts are white.
QColor accentFill();
// The secondary grey in the shade that reads on `fill`, a tint laid on the dialog.
QColor secondaryGreyOn(const QColor &fill);
QColor footerTint();   // the computed price's band, by theme
QColor footerAccent(); // the accent blue that stands out from that band
QColor appliedConditionTint();
QColor tariffBoxTint();

// Sets the style sheet `css` gives now and again on each change of theme.
void followStyle(QWidget *widget, std::function<QString()> css);
QLabel *pdLabel(const QString &text, TextRole role = TextRole::body);
// A secondary label that stands on a tint of the dialog, `tint()` read again on
// each change of theme.
QLabel *pdLabelOnTint(const QString &text, std::function<QColor()> tint);
QWidget *pdScrolling(QWidget *column);
QWidget *verticalLine();
QWidget *pdArrow();
QWidget *sectionTitle(KitIcon icon, const QString &title);
QWidget *subSectionTitle(const QString &title);
// Key in grey at the left, value right-aligned (monospace for amounts).
QWidget *keyValueRow(const QString &objectName,
                     const QString &key,
                     const QString &value,
                     bool emphasised = false,
                     bool marked = false,
                     bool amount = true);
QWidget *pdNote(const QString &objectName, const QStringList &lines, const QColor &frame, bool italic = false);
QWidget *flowChip(const QString &objectName,
                  const QString &caption,
                  const QString &value,
                  const QString &subText,
                  int minimumWidth,
                  bool accentCaption = false);
// `source` (under the amount) names where a price other than the engine's comes from.
QWidget *finalChip(const QString &value, const QString &source = {});

} // namespace zavo::price_detail_parts
