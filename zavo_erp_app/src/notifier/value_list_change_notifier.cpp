#include "notifier/value_list_change_notifier.h"

#include <QCoreApplication>
#include <QWidget>

namespace zavo {

ValueListChangeNotifier::ValueListChangeNotifier(QObject *parent)
    : QObject(parent)
{}

QString ValueListChangeNotifier::key(ETypeList kind, std::optional<qint64> parentId)
{
    QString text = toString(kind);
    if (parentId)
        text += QLatin1Char('#') + QString::number(*parentId);
    return text;
}

ValueListChangeNotifier::ItemList ValueListChangeNotifier::list(ETypeList kind,
                                                                std::optional<qint64> parentId)
{
    ItemList &entry = m_lists[key(kind, parentId)];
    if (!entry)
        entry = std::make_shared<QList<ValueItem>>();
    return entry;
}

ValueListChangeNotifier *ValueListChangeNotifier::appWide()
{
    // Parented to the application so it outlives every page.
    static ValueListChangeNotifier *instance = new ValueListChangeNotifier(
        QCoreApplication::instance());
    return instance;
}

ValueListChangeNotifier *ValueListChangeNotifier::of(const QWidget *context)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget())
        if (auto *own = widget->findChild<ValueListChangeNotifier *>(QString(),
                                                                     Qt::FindDirectChildrenOnly))
            return own;
    return appWide();
}

ValueListChangeNotifier *ValueListChangeNotifier::provideFor(QWidget *scope)
{
    return new ValueListChangeNotifier(scope);
}

} // namespace zavo

#include "moc_value_list_change_notifier.cpp"
