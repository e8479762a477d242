#pragma once

// The frame of each list of the users tab: one card with a header row (the
// title, an optional grey count, an optional history button and the add
// button) over the list; a list that cannot be read gives way to the error
// text with "Rafraîchir", which shows the list again and asks for it.
#include "components/data_list/zavo_data_list_options.h"
#include "helpers/dialog_helper.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QFuture>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;

struct SettingsListTexts
{
    const char *titleEnglish, *titleFrench;
    const char *addEnglish, *addFrench;
    const char *historyEnglish = nullptr; // none: no history button
    const char *historyFrench = nullptr;
    bool showsCount = false;
};

class SettingsListCard : public QWidget
{
    Q_OBJECT
public:
    SettingsListCard(const SettingsListTexts &texts, QWidget *parent = nullptr);

    // Under the header row, above the list (notes, status tabs).
    void addAboveList(QWidget *widget);
    void setList(QWidget *list);
    void setCount(qint64 count);
    QString countText() const;

    // The error panel instead of the list, or the list back.
    void showLoadError(const QString &message);
    void showList();
    // The list after a good reply, the reply's error after a failed one.
    template<class T>
    void showReply(const ZavoResponseDTO<T> &reply)
    {
        if (reply.error || !reply.response)
            showLoadError(reply.getErrorMessage());
        else
            showList();
    }
    bool showsLoadError() const;
    QString loadErrorText() const;

    ZavoElevatedButton *addButton() const { return m_add; }
    ZavoElevatedButton *historyButton() const { return m_history; }
    ZavoElevatedButton *refreshButton() const { return m_refresh; }

signals:
    void addRequested();
    void historyRequested();
    void refreshRequested();

private:
    QWidget *buildHeader(const SettingsListTexts &texts);
    QWidget *buildErrorPanel();

    QVBoxLayout *m_column = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_list = nullptr;
    QWidget *m_errorPanel = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_errorText = nullptr;
    ZavoElevatedButton *m_add = nullptr;
    ZavoElevatedButton *m_history = nullptr;
    ZavoElevatedButton *m_refresh = nullptr;
};

// A card that fills `view` from edge to edge.
SettingsListCard *fillWithSettingsListCard(QWidget *view, const SettingsListTexts &texts);

// What the lists of the users tab show: no title bar, search, checkboxes or
// pages; the actions column; the keyboard.
void applyUsersListOptions(ZavoDataListOptions &options);

// Opens the form of a record of a list in a dialog headed `title`; when the
// dialog closes, however it closes, `closed` runs if `list` is still there.
QFuture<void> openSettingsListForm(QWidget *list,
                                   const QString &title,
                                   QWidget *form,
                                   const CustomDialogOptions &options,
                                   std::function<void()> closed);

} // namespace zavo
