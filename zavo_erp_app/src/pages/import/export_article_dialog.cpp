/*
 * Offers two tiles and closes the surrounding dialog with the tapped one's ExportArticleChoice as
 * an int, 0 for all and 1 for templateSheet. The widget downloads nothing itself: whoever opened
 * it reads the number and starts the export.
 */
#include "pages/import/export_article_dialog.h"

#include "extensions/scale.h"
#include "helpers/dialog_helper.h"
#include "widgets/charts/overview_tile_widget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zavo {

// The text for templateSheet ends in "template", not in the enumerator's name, since template is a
// reserved word in C++. Code that compares these strings must use "ExportArticleChoice.template".
QString toString(ExportArticleChoice choice)
{
    return QStringLiteral("ExportArticleChoice.")
           + (choice == ExportArticleChoice::all ? QStringLiteral("all")
                                                 : QStringLiteral("template"));
}

ExportArticleDialog::ExportArticleDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("exportArticleDialog"));
    const Scale scale = Scale::of(this);
    setMinimumWidth(int(scale.sw(420)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(scale.sh(8)));
    column->addWidget(new QLabel(QStringLiteral("Choisissez le type d'export à générer."), this));
    column->addSpacing(int(scale.sf(12)));
    m_all = new OverviewTileWidget(KitIcon::inventory,
                                   QStringLiteral("Exporter toutes les données"),
                                   this);
    m_all->setObjectName(QStringLiteral("exportAll"));
    m_template = new OverviewTileWidget(KitIcon::list,
                                        QStringLiteral("Modèle d'import (feuille vierge)"),
                                        this);
    m_template->setObjectName(QStringLiteral("exportTemplate"));
    column->addWidget(m_all);
    column->addWidget(m_template);
    // The cast must match the int that openExport() on the import dashboard compares with, so
    // renumbering the enum affects both sides together.
    connect(m_all, &OverviewTileWidget::activated, this, [this] {
        DialogHelper::closeWith(this, static_cast<int>(ExportArticleChoice::all));
    });
    connect(m_template, &OverviewTileWidget::activated, this, [this] {
        DialogHelper::closeWith(this, static_cast<int>(ExportArticleChoice::templateSheet));
    });
}

} // namespace zavo

#include "moc_export_article_dialog.cpp"
