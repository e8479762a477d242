#pragma once

#include "models/value_list/e_type_list.h"
#include "models/value_list/value_item.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace zavo {

// The in-memory copy of the value lists that the selectors share. Every
// selector of one kind and parent holds the same list object and replaces its
// content in place after a load, so the others see the new items at once. A
// kind read under a parent (sub-families of one family) has a list of its own:
// two selectors of one kind with different parents never see each other's
// children. It never notifies.
class ValueListChangeNotifier : public QObject
{
    Q_OBJECT
public:
    using ItemList = std::shared_ptr<QList<ValueItem>>;

    explicit ValueListChangeNotifier(QObject *parent = nullptr);

    // The shared list of the kind under that parent (none: the whole kind),
    // made empty the first time.
    ItemList list(ETypeList kind, std::optional<qint64> parentId);
    // The cache key: "ETypeList.country", with "#<parent id>" under a parent.
    static QString key(ETypeList kind, std::optional<qint64> parentId);
    QList<QString> keys() const { return m_lists.keys(); }

    // The process-wide cache.
    static ValueListChangeNotifier *appWide();
    // The nearest cache above `context`: one that a dialog gave its content
    // (provideFor), else the process-wide one.
    static ValueListChangeNotifier *of(const QWidget *context);
    // A fresh cache for the widgets inside `scope`, living as long as it.
    static ValueListChangeNotifier *provideFor(QWidget *scope);

private:
    QHash<QString, ItemList> m_lists;
};

} // namespace zavo
