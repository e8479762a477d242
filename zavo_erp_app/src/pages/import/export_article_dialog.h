#pragma once

#include <QString>
#include <QWidget>

namespace zavo {

class OverviewTileWidget;

// What an export downloads: every record of the entity, or a blank import
// template. The dialog closes with the choice as an int.
enum class ExportArticleChoice { all, templateSheet };

QString toString(ExportArticleChoice choice);

class ExportArticleDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ExportArticleDialog(QWidget *parent = nullptr);

    OverviewTileWidget *allTile() const { return m_all; }
    OverviewTileWidget *templateTile() const { return m_template; }

private:
    OverviewTileWidget *m_all = nullptr;
    OverviewTileWidget *m_template = nullptr;
};

} // namespace zavo
