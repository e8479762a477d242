#pragma once

// The grids of the product translation page: the products of the folder (one
// page of the server's search at a time) or the items of one product value
// list (read whole, searched and paged here). The translated columns are
// edited in place; every keystroke goes to the page's notifier, which keeps
// the pending texts across pages, searches and tabs. A double click on the
// default label copies the default texts into the translation. A user whose
// profile may not change a grid's texts reads them only.
#include "models/common/zavo_list.h"
#include "notifier/product/product_translation_change_notifier.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zavo {

class ZavoSwitch;

class TranslationGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // No list code: the products grid.
    TranslationGridModel(ProductTranslationChangeNotifier &notifier,
                         std::optional<QString> listCode,
                         QObject *parent = nullptr);

    void setProductRows(QList<ProductTranslationRow> rows);
    void setValueRows(QList<ValueItemTranslationRow> rows);
    const QList<ProductTranslationRow> &productRows() const { return m_products; }
    const QList<ValueItemTranslationRow> &valueRows() const { return m_values; }
    // The cells show the notifier's values again.
    void refreshCells();
    void copyDefaults(int row);
    // Product texts are the product right's to change, a value list's the settings right's.
    bool isWritable() const { return m_writable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool isProducts() const { return !m_listCode.has_value(); }

    ProductTranslationChangeNotifier &m_notifier;
    std::optional<QString> m_listCode;
    bool m_writable = false;
    QList<ProductTranslationRow> m_products;
    QList<ValueItemTranslationRow> m_values;
};

class TranslationGridView : public QWidget
{
    Q_OBJECT
public:
    TranslationGridView(ProductTranslationChangeNotifier &notifier,
                        std::optional<QString> listCode,
                        QWidget *parent = nullptr);

    // The rows of a value list kept by a search and one page of them; the
    // total is the number kept. A page size below 1 keeps every row.
    static ZavoList<ValueItemTranslationRow> pageOf(const QList<ValueItemTranslationRow> &rows,
                                                    const QString &search,
                                                    int page,
                                                    int take);

    TranslationGridModel *model() const { return m_model; }
    QTableView *table() const { return m_table; }
    QLineEdit *searchField() const { return m_search; }
    ZavoSwitch *untranslatedSwitch() const { return m_untranslated; }
    QComboBox *categoryChoice() const { return m_category; }
    QComboBox *familyChoice() const { return m_family; }
    int page() const { return m_page; }
    qint64 total() const { return m_total; }
    QPushButton *nextButton() const { return m_next; }

    void reload();
    void setPage(int page);

signals:
    void loaded();

private:
    void onNotifierChanged();
    void loadProducts();
    void loadValues();
    void showPage(qint64 total);
    QWidget *buildUnreadNotice();
    // A read of the rows answered: the rows of a good answer, or none and the
    // notice after a failed one (the page count of the last answer is kept).
    void showRead(bool read);
    void fillChoice(QComboBox *choice, const QString &listCode);
    void choiceActivated(QComboBox *choice);
    std::optional<QList<qint64>> chosenIds(QComboBox *choice) const;

    ProductTranslationChangeNotifier &m_notifier;
    std::optional<QString> m_listCode;
    TranslationGridModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLineEdit *m_search = nullptr;
    ZavoSwitch *m_untranslated = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_family = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_pageLabel = nullptr;
    QWidget *m_unread = nullptr;
    int m_page = 1;
    int m_take = 12;
    qint64 m_total = 0;
    int m_lastReloadToken = 0;
    int m_lastRevision = 0;
    int m_request = 0;
};

} // namespace zavo
