#pragma once

// What the settings tabs built as a list beside the detail of the selected
// record share: their layout behind a loader, the header card with its
// history and add buttons, the list of all records on one page with two-line
// rows, a detail of two titled cards with buttons at their right, the
// coloured action buttons and the creation dialog with its buttons.
#include "components/data_list/zavo_data_list.h"
#include "components/data_list/zavo_data_row.h"
#include "extensions/scale.h"
#include "pages/settings/common/settings_list_options.h"

#include <QFuture>
#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QStackedWidget;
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

struct SettingsMasterTexts
{
    QString title;
    QString addTooltip;
    QString emptyDetail; // shown while no record is selected
};

struct SettingsMasterParts
{
    QStackedLayout *stack = nullptr; // the loader, then the header over the list and detail
    SettingsMasterHeader *header = nullptr;
    QStackedWidget *detailStack = nullptr; // the empty-detail text, then the detail
};

// Lays `view` out: the loader first; then the header card over the list, 400
// wide, beside the detail. `makeList` gets the widget to make the list in;
// it runs before `makeDetail`, which keeps the keyboard order list first.
SettingsMasterParts layOutSettingsMaster(QWidget *view,
                                         const SettingsMasterTexts &texts,
                                         const std::function<QWidget *(QWidget *content)> &makeList,
                                         const std::function<QWidget *()> &makeDetail);

// The detail of two cards one above the other, sharing its height.
QWidget *settingsTwoCardDetail(QWidget *view, QWidget *top, QWidget *bottom);

// `body` in a frameless scroll area that it fills across.
QScrollArea *settingsScrolled(QWidget *body);

// A list cell of two lines: the title in bold, the subtitle small and grey
// below; on the selected row the list's primary colour fills it and both lines
// turn white (the subtitle at 70 %).
ZavoDataCell settingsTwoLineCell(const QString &title, const QString &subtitle, bool selected);
// The fill of the selected row.
QColor settingsSelectedRowColour();

// The list of such a tab: one column headed `column`, every record of
// `records` on one page in rows of two lines (`lines` gives title and
// subtitle), the row at `selected` filled, a tap handing its index to
// `select`. `records` and `selected` belong to the view and are read at each
// load and redraw. While `isRead` is false the records could not be read:
// the list says so, never that there is none, and its "Actualiser" runs
// `readAgain`.
struct SettingsMasterRead
{
    std::function<bool()> isRead;
    std::function<void()> readAgain;
};

template<class T>
ZavoDataListConfig<T> settingsMasterListConfig(
    QWidget *view,
    const QString &column,
    const QList<T> *records,
    const int *selected,
    std::type_identity_t<std::function<QPair<QString, QString>(const T &)>> lines,
    std::function<void(int)> select,
    SettingsMasterRead read)
{
    ZavoDataListConfig<T> config;
    config.showHeader = false;
    config.showSearch = false;
    config.showPaginator = false;
    config.keyboardNavigation = true;
    config.dataRowHeight = Scale::of(view).sh(56);
    config.filters = everyRecordOnOnePage();
    config.columns = {ZavoDataColumn{column}};
    config.loadItems = [records, isRead = read.isRead](ZavoFilterMap) {
        if (!isRead())
            return QtFuture::makeReadyFuture(std::optional<ZavoList<T>>());
        ZavoList<T> list;
        list.dataList = *records;
        list.totalListCount = records->size();
        return QtFuture::makeReadyFuture(std::optional<ZavoList<T>>(list));
    };
    config.rowBuilder = [selected, lines](const SelectionItem<T> &item, int index) {
        const bool isSelected = index == *selected;
        const auto [title, subtitle] = lines(item.item);
        ZavoDataRow row;
        row.row.cells = {settingsTwoLineCell(title, subtitle, isSelected)};
        row.row.color = isSelected ? settingsSelectedRowColour() : QColor(Qt::transparent);
        return row;
    };
    config.onTap = [select](const T &, int index) { select(index); };
    config.onRetry = std::move(read.readAgain);
    return config;
}

// A click or Enter on another row of such a tab: `show` runs at once while the
// detail holds nothing typed; otherwise after "Quitter sans sauvegarder ?" is
// answered yes, and `keep` (the list redrawn on the row still shown) on no.
void settingsSwitchRecord(QWidget *view,
                          bool holdsEdits,
                          std::function<void()> show,
                          std::function<void()> keep);

// A filled action button: white text and icon on `colour`.
ZavoElevatedButton *settingsActionButton(const QString &text,
                                         QRgb colour,
                                         const QIcon &icon,
                                         QWidget *parent);

// A small grey heading inside a form.
QLabel *settingsSectionHeading(const QString &text, QWidget *parent);
// The centred grey text of a detail area with nothing selected.
QLabel *settingsEmptyDetail(const QString &text, QWidget *parent);

// "Annuler" and the green "Créer" at the right end of a row added to
// `column`, named `<prefix>Cancel` and `<prefix>Submit`.
std::pair<ZavoElevatedButton *, ZavoElevatedButton *> addSettingsCreationButtons(
    QWidget *dialog, QVBoxLayout *column, const char *prefix);

// Opens `content` in a dialog headed `title`, 600/1920 of the screen wide,
// which a click outside closes; the content closes it with true once it
// has created its record.
QFuture<std::optional<bool>> openSettingsCreationDialog(QWidget *context,
                                                        const QString &title,
                                                        QWidget *content);
} // namespace zavo
