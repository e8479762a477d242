#pragma once

// What the settings tabs built as a list beside the detail of the selected
// record share: the header card with its history and add buttons, the list of
// all records on one page with two-line rows, titled cards with buttons at
// their right, the coloured action buttons and the dialogs of creation and
// history.
#include "components/data_list/zavo_data_row.h"
#include "services/audit/audit_scopes.h"

#include <QFuture>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;

// The header card: the title at the left, history and add buttons at the right.
class SettingsMasterHeader : public QWidget
{
public:
    SettingsMasterHeader(const QString &title, const QString &addTooltip, QWidget *parent = nullptr);

    ZavoElevatedButton *historyButton() const { return m_history; }
    ZavoElevatedButton *addButton() const { return m_add; }

private:
    ZavoElevatedButton *m_history = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

// A card with a bold title and buttons at its right above its body.
class SettingsTitledCard : public QWidget
{
public:
    SettingsTitledCard(const QString &title, QWidget *body, QWidget *parent = nullptr);

    void addTrailing(QWidget *widget);
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }

private:
    QWidget *m_frame = nullptr;
    QVBoxLayout *m_column = nullptr;
    QHBoxLayout *m_trailing = nullptr;
    QWidget *m_body = nullptr;
};

// A filled action button: white text and icon on `colour`.
ZavoElevatedButton *settingsActionButton(const QString &text,
                                         QRgb colour,
                                         const QIcon &icon,
                                         QWidget *parent);

// The request map of a list showing every record on one page.
ZavoFilterMap settingsWholeListFilters();

// A list cell of two lines: the title in bold, the subtitle small and grey
// below; on the selected row the list's primary colour fills it and both lines
// turn white (the subtitle at 70 %).
ZavoDataCell settingsTwoLineCell(const QString &title, const QString &subtitle, bool selected);
// The fill of the selected row.
QColor settingsSelectedRowColour();

// A small grey heading inside a form.
QLabel *settingsSectionHeading(const QString &text, QWidget *parent);
// The centred grey text of a detail area with nothing selected.
QLabel *settingsEmptyDetail(const QString &text, QWidget *parent);

// Opens `content` in a dialog headed `title`, 600/1920 of the screen wide,
// which a click outside closes; the content closes it with true once it
// has created its record.
QFuture<std::optional<bool>> openSettingsCreationDialog(QWidget *context,
                                                        const QString &title,
                                                        QWidget *content);
// Opens the change history of `scope` (every record of its tables) headed `title`.
void openSettingsHistory(QWidget *context,
                         const QString &title,
                         const AuditScope &scope,
                         const QString &objectName);

} // namespace zavo
