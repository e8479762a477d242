#pragma once

// Browses the EU combined nomenclature level by level (with a breadcrumb) or
// by a search over codes and labels, and closes with the path from a root to
// the chosen leaf, or with nothing.
#include "models/eu_nomenclature/eu_nomenclature_node.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

// What the picker closes with: the nodes from a root down to the chosen leaf.
struct EuNomenclaturePath
{
    QList<EuNomenclatureNode> nodes;
};

class EuNomenclaturePickerModal : public QWidget
{
    Q_OBJECT
public:
    EuNomenclaturePickerModal(QList<EuNomenclatureNode> tree,
                              std::optional<QString> initialCode,
                              QWidget *parent = nullptr);
    // The picker in its dialog over `context`, its search taking what is
    // typed at once; answers the path chosen, or nothing.
    static QFuture<std::optional<EuNomenclaturePath>> show(QWidget *context,
                                                           QList<EuNomenclatureNode> tree,
                                                           std::optional<QString> initialCode);

    const QList<EuNomenclatureNode> &browsePath() const { return m_browse; }
    const QList<EuNomenclatureNode> &selection() const { return m_selection; }
    QListWidget *rows() const { return m_rows; }
    ZavoTextForm *searchField() const { return m_search; }
    ZavoElevatedButton *okButton() const { return m_ok; }
    QLabel *footer() const { return m_footer; }

    // A click (`open` false), or a double click or Enter, on the row at `index`.
    void activateRow(int index, bool open);
    void setSearchText(const QString &text);
    // Enter in the search: the one code it finds is taken.
    void takeSingleHit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isSecondClickOnOpenedLevel(QEvent *event);
    void refresh();
    void rebuildBreadcrumb();
    QList<EuNomenclatureNode> currentLevel() const;

    QList<EuNomenclatureNode> m_tree;
    QList<EuNomenclatureNode> m_browse;
    QList<EuNomenclatureNode> m_selection;
    // What each shown row stands for: the path its click selects or opens.
    QList<QList<EuNomenclatureNode>> m_rowPaths;
    QString m_query;
    // The last click on a row opened a chapter; the release of the double
    // click it began is then the user's on no row.
    bool m_clickOpenedLevel = false;
    bool m_dropRelease = false;
    ZavoTextForm *m_search = nullptr;
    QWidget *m_breadcrumb = nullptr;
    QHBoxLayout *m_crumbs = nullptr;
    QListWidget *m_rows = nullptr;
    QLabel *m_footer = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::EuNomenclaturePath)
