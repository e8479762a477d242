#pragma once

// The list both delivery list pages show: every record read once per visit,
// searched and paged on the client; a row opens the record's sheet, the add
// button a new one, and the list is read again once the sheet is left, saved
// or not. Each page brings its columns, its rows, its search and its calls.
#include "components/data_list/zavo_data_list.h"
#include "helpers/api_helpers.h"
#include "helpers/user_rights.h"
#include "l10n/tx.h"
#include "pages/delivery/delivery_page_parts.h"
#include "router/router.h"
#include "theme/components/zavo_elevated_button.h"
#include "theme/icons/kit_icons.h"

#include <QPointer>

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace zavo {

template<class T>
struct DeliveryRecordListSpec
{
    QString addText;
    QString addName;  // the add button's object name
    QString listName; // the list's object name
    QString sheetRoute;
    QList<ZavoDataColumn> columns;
    std::function<QFuture<ZavoResponseDTO<ZavoList<T>>>()> fetch;
    bool (*matches)(const T &, const QString &) = nullptr;
    std::function<ZavoDataRow(const T &)> row;
};

template<class T>
class DeliveryRecordList
{
public:
    // `page` holds the list and outlives this object.
    DeliveryRecordList(QWidget *page, DeliveryRecordListSpec<T> spec)
        : m_page(page)
        , m_spec(std::move(spec))
        , m_controller(std::make_unique<ZavoDataListController<T>>())
    {
        m_list = new ZavoDataList<T>(config(), page);
        m_list->setObjectName(m_spec.listName);
        fetch();
    }

    ZavoDataList<T> *list() const { return m_list; }
    ZavoDataListController<T> *controller() const { return m_controller.get(); }

    void reload()
    {
        fetch();
        m_controller->reload();
    }

private:
    // Reads the records; a page asked meanwhile waits for them.
    void fetch()
    {
        QPointer<QWidget> alive(m_page);
        m_fetched
            = m_spec.fetch().then(m_page, [this, alive](const ZavoResponseDTO<ZavoList<T>> &reply) {
                  if (!alive)
                      return;
                  const auto page = ApiHelpers::readResponse(reply, m_page, false, true).result();
                  m_loaded = page ? std::optional<QList<T>>(page->dataList) : std::nullopt;
              });
    }

    ZavoDataListConfig<T> config()
    {
        ZavoDataListConfig<T> config;
        config.showHeader = true;
        config.showSearch = true;
        config.showCheckbox = false;
        config.showActions = false;
        // Rounds and vehicles are the delivery right's to create.
        if (UserRights::holds(UserRights::kDelivery, UserRights::Grant::create)) {
            auto *add = new ZavoElevatedButton(m_spec.addText);
            add->setObjectName(m_spec.addName);
            add->setIcon(kitIcon(KitIcon::add, Qt::white));
            QObject::connect(add, &ZavoElevatedButton::clicked, m_page, [this] {
                openSheet(std::nullopt);
            });
            config.trailing = add;
        }
        config.columns = m_spec.columns;
        config.filters = makeFilterMap(100);
        config.loadItems = [this](ZavoFilterMap filters) {
            // Records that could not be read are read again by the next page
            // asked (the list's "Actualiser", a search).
            if (m_fetched.isFinished() && !m_loaded)
                fetch();
            return pageOnceFetched<T>(m_fetched,
                                      m_page,
                                      &m_loaded,
                                      std::move(filters),
                                      m_spec.matches);
        };
        config.rowBuilder = [row = m_spec.row](const SelectionItem<T> &item, int) {
            return row(item.item);
        };
        config.onTap = [this](const T &record, int) { openSheet(record.id); };
        config.controller = m_controller.get();
        return config;
    }

    void openSheet(std::optional<qint64> id)
    {
        Router *router = Router::of(m_page);
        if (!router)
            return;
        QPointer<QWidget> alive(m_page);
        router->push(m_spec.sheetRoute, id ? std::any(*id) : std::any())
            .then(m_page, [this, alive](const std::any &) {
                if (alive)
                    reload();
            });
    }

    QWidget *m_page;
    DeliveryRecordListSpec<T> m_spec;
    std::optional<QList<T>> m_loaded; // none while unread
    QFuture<void> m_fetched;          // the read that fills m_loaded
    std::unique_ptr<ZavoDataListController<T>> m_controller;
    ZavoDataList<T> *m_list = nullptr;
};

// One of `texts` holds `search` (lower case), case aside.
bool deliverySearchHits(const QString &search, const QStringList &texts);
// Code, name, the page's own column, status.
QList<ZavoDataColumn> deliveryListColumns(const ZavoDataColumn &own);
// A row of those columns: the name bold behind the record's icon, an empty
// own value as a dash.
ZavoDataRow deliveryListRow(const QString &code,
                            const QString &name,
                            KitIcon icon,
                            const std::optional<QString> &own,
                            const ZavoCellChip &status);

} // namespace zavo
