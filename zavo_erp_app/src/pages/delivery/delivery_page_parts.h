#pragma once

// Pieces the delivery lists and sheets share: a loaded list searched and
// paged on the client, the status chip, the sheets' action bar and the
// notice shown when a record could not be read.
#include "components/data_list/zavo_data_row.h"
#include "components/small/read_failure_panel.h"
#include "models/common/zavo_list.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace zavo {

class ZavoElevatedButton;

// The rows of `loaded` that `matches` the list's search text, cut to the
// page the request map asks for ("_Page" from 1, "_Take" below 1: one page).
template<class T>
ZavoList<T> searchedPage(const QList<T> &loaded,
                         const ZavoFilterMap &filters,
                         const std::function<bool(const T &, const QString &)> &matches)
{
    const QString search = filters->value(QStringLiteral("search")).toString().trimmed().toLower();
    QList<T> kept;
    for (const T &row : loaded)
        if (search.isEmpty() || matches(row, search))
            kept.append(row);
    ZavoList<T> page;
    page.totalListCount = kept.size();
    const int take = filters->value(QStringLiteral("_Take"), -1).toInt();
    const int number = std::max(1, filters->value(QStringLiteral("_Page"), 1).toInt());
    page.dataList = take < 1 ? kept : kept.mid(qsizetype(number - 1) * take, take);
    return page;
}

template<class T>
QFuture<std::optional<ZavoList<T>>> readyPage(ZavoList<T> page)
{
    return QtFuture::makeReadyFuture(std::optional<ZavoList<T>>(std::move(page)));
}

// The page of `loaded` once `fetched` (the read that fills it) has ended: a
// page asked meanwhile waits for it, so the list shows its loader and never an
// empty list while the records are on their way, nor when they could not be
// read (`loaded` empty).
template<class T>
QFuture<std::optional<ZavoList<T>>> pageOnceFetched(const QFuture<void> &fetched,
                                                    QObject *owner,
                                                    const std::optional<QList<T>> *loaded,
                                                    ZavoFilterMap filters,
                                                    bool (*matches)(const T &, const QString &))
{
    QPointer<QObject> alive(owner);
    return QFuture<void>(fetched).then(owner, [alive, loaded, filters, matches] {
        if (!alive || !*loaded)
            return std::optional<ZavoList<T>>();
        return std::optional<ZavoList<T>>(searchedPage<T>(**loaded, filters, matches));
    });
}

// Green when active, grey otherwise.
ZavoCellChip deliveryStatusChip(bool active, const QString &activeText, const QString &inactiveText);
// A code cell in the muted text colour.
ZavoDataCell deliveryCodeCell(const QString &code);

// "Supprimer" (optional), "Annuler" and "Sauvegarder" at the right end.
class DeliveryActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryActionBar(bool withDelete, QWidget *parent = nullptr);

    // Save shows a busy icon while saving; Delete is disabled meanwhile.
    void setState(bool canSave, bool saving);
    ZavoElevatedButton *saveButton() const { return m_save; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }

signals:
    void saveClicked();
    void cancelClicked();
    void deleteClicked();

private:
    ZavoElevatedButton *m_delete = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

// Shown in place of a sheet's fields when its record could not be read, so
// that nothing built from empty values can be saved over it.
class DeliveryReadFailure : public ReadFailurePanel
{
    Q_OBJECT
public:
    explicit DeliveryReadFailure(ReadFailureText message, QWidget *parent = nullptr);
};

} // namespace zavo
