#pragma once

// The rows of a leveled sort editor: per level a "Level N" label, a wide
// dropdown choosing what the level sorts by and a narrow one refining it.
// Subclasses fill the dropdowns from their own sort and turn choices into it.
#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

class ZavoDropdownButton;

class SortLevelRows : public QWidget
{
    Q_OBJECT
protected:
    // Object names are the prefixes followed by the level index.
    SortLevelRows(int levels,
                  const QString &mainName,
                  const QString &detailName,
                  std::optional<double> labelWidth,
                  QWidget *parent);

    ZavoDropdownButton *mainDropdownAt(int level) const { return m_mains.at(level); }
    ZavoDropdownButton *detailDropdownAt(int level) const { return m_details.at(level); }
    int levelCount() const { return int(m_labels.size()); }

    virtual void mainChosen(int level, const QVariant &value) = 0;
    virtual void detailChosen(int level, const QVariant &value) = 0;
    // Refills every level's dropdowns; refresh() also renames the labels.
    virtual void refreshLevel(int level) = 0;
    void refresh();

    void changeEvent(QEvent *event) override;

private:
    QList<QLabel *> m_labels;
    QList<ZavoDropdownButton *> m_mains;
    QList<ZavoDropdownButton *> m_details;
};

} // namespace zavo
