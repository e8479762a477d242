#pragma once
// How many packagings of each kind ("SALE_PACKAGING" value list) go with a
// document: one card per kind with minus and plus buttons, then the kinds
// the document still counts that left the list. "Enregistrer" hands back the
// counts above zero; nothing is sent from here.
#include "helpers/typed_data_guard.h"
#include "models/sale/sale_header.h"
#include "models/value_list/value_item.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;

class SaleHeaderPackagingsView : public QWidget, public DialogEdits
{
    Q_OBJECT
public:
    struct Line
    {
        qint64 packagingId = 0;
        QString label;
        qint64 quantity = 0;

        bool operator==(const Line &) const = default;
    };

    explicit SaleHeaderPackagingsView(const QList<SaleHeaderPackaging> &packagings,
                                      QWidget *parent = nullptr);

    // Opens the dialog "Emballages"; none when it is dismissed.
    static QFuture<std::optional<QList<SaleHeaderPackaging>>> show(
        QWidget *context, const QList<SaleHeaderPackaging> &packagings);

    // The cards: the configured kinds in list order with the document's
    // counts, then the counted kinds no longer configured.
    static QList<Line> linesFor(const QList<ValueItem> &kinds,
                                const QList<SaleHeaderPackaging> &packagings);
    // The counts above zero, as the save body wants them.
    static QList<SaleHeaderPackaging> resultOf(const QList<Line> &lines);

    bool isLoading() const { return m_loading; }
    const QList<Line> &lines() const { return m_lines; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    void step(int index, int delta);
    // A count changed since the dialog opened: it is kept in no field.
    bool holdsEdits() const override { return m_lines != m_loadedLines; }

signals:
    void loadedLines();

private:
    void load();
    void rebuild();

    QList<SaleHeaderPackaging> m_packagings;
    QList<Line> m_lines;
    QList<Line> m_loadedLines;
    bool m_loading = true;
    // The kinds could not be read: no count is offered, and no save.
    bool m_kindsUnread = false;
    QStackedLayout *m_stack = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_scroll = nullptr;
    ZavoElevatedButton *m_save = nullptr;
};

} // namespace zavo
