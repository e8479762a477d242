#include "pages/settings/edi_and_volumes/import_edi/import_task_run_view.h"

#include "components/zavo_loader.h"
#include "extensions/scale.h"
#include "helpers/dialog_helper_icons.h"
#include "l10n/tx.h"
#include "pages/settings/edi_and_volumes/import_edi/import_task_texts.h"
#include "styles/zavo_palette.h"
#include "theme/follow_theme.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace zavo {

namespace {

constexpr QRgb kDarkRed = 0xFFB71C1C;
constexpr QRgb kLightRed = 0xFFFFEBEE;

QLabel *runLabel(const QString &text, QWidget *parent, std::optional<QRgb> colour = {},
                 bool bold = false, double scale = 1.0)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    if (colour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(*colour));
        label->setPalette(palette);
    }
    return label;
}

StatusIcon runStatusIcon(ImportRunStatus status)
{
    switch (status) {
    case ImportRunStatus::success:
        return StatusIcon::success;
    case ImportRunStatus::finishedWithErrors:
        return StatusIcon::warning;
    case ImportRunStatus::failure:
        break;
    }
    return StatusIcon::error;
}

QRgb runStatusColour(ImportRunStatus status)
{
    switch (status) {
    case ImportRunStatus::success:
        return Palette::kSuccess;
    case ImportRunStatus::finishedWithErrors:
        return Palette::kWarning;
    case ImportRunStatus::failure:
        break;
    }
    return Palette::kError;
}

QWidget *runTile(const QString &number, const QString &label, QRgb colour, StatusIcon icon,
                 QWidget *parent)
{
    auto *tile = new QFrame(parent);
    tile->setObjectName(QStringLiteral("importRunTile"));
    QColor fill(colour);
    fill.setAlphaF(0.1);
    tile->setStyleSheet(QStringLiteral("#importRunTile { background: %1; border-radius: 8px; }")
                            .arg(fill.name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(tile);
    column->addWidget(new StatusIconWidget(icon, QColor(colour), 24, tile), 0, Qt::AlignHCenter);
    auto *value = runLabel(number, tile, colour, true, 1.8);
    value->setAlignment(Qt::AlignCenter);
    value->setObjectName(QStringLiteral("importRunTileValue"));
    column->addWidget(value);
    auto *text = runLabel(label, tile, colour);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return tile;
}

} // namespace

ImportTaskRunView::ImportTaskRunView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ImportTaskRunView"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    showHint();
}

void ImportTaskRunView::display(bool running, const std::optional<ImportTaskExecutionResult> &result)
{
    clear();
    if (running)
        showProgress();
    else if (result)
        showResult(*result);
    else
        showHint();
}

void ImportTaskRunView::clear()
{
    if (m_content)
        m_content->deleteLater();
    m_content = nullptr;
    m_status = nullptr;
    m_details = nullptr;
}

void ImportTaskRunView::showHint()
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("importRunHint"));
    auto *column = new QVBoxLayout(m_content);
    column->addStretch(1);
    auto *icon = new QLabel(m_content);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MediaPlay).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto *text = runLabel(tx("Click on \"Simulate\" or \"Run\" to start the task",
                             "Cliquez sur \"Simuler\" ou \"Exécuter\" pour lancer la tâche"),
                          m_content);
    followReadableInk(text, QColor(Palette::kNeutral400));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    m_column->addWidget(m_content);
}

void ImportTaskRunView::showProgress()
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("importRunProgress"));
    auto *column = new QVBoxLayout(m_content);
    column->addStretch(1);
    column->addWidget(new ZavoLoader(m_content), 0, Qt::AlignHCenter);
    auto *text = runLabel(tx("Execution in progress...", "Exécution en cours..."), m_content);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    m_column->addWidget(m_content);
}

void ImportTaskRunView::showResult(const ImportTaskExecutionResult &result)
{
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("importRunResult"));
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Scale::of(this).sh(12)));
    column->addWidget(statusLine(result));
    column->addWidget(tiles(result));
    if (!result.processedFiles.isEmpty()) {
        column->addWidget(runLabel(tx("File details:", "Détails des fichiers :"), m_content,
                                   std::nullopt, true));
        column->addWidget(fileDetails(result));
    }
    column->addStretch(1);
    m_column->addWidget(m_content);
}

QWidget *ImportTaskRunView::statusLine(const ImportTaskExecutionResult &result)
{
    const ImportRunStatus status = importRunStatus(importRunCounts(result));
    auto *line = new QWidget(m_content);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new StatusIconWidget(runStatusIcon(status), QColor(runStatusColour(status)), 22,
                                        line));
    m_status = runLabel(importRunStatusText(status), line, runStatusColour(status), true, 1.1);
    m_status->setObjectName(QStringLiteral("importRunStatus"));
    row->addWidget(m_status, 1);
    auto *date = runLabel(importResultDateText(result.executionDate), line, Palette::kNeutral400,
                          false, 0.85);
    date->setObjectName(QStringLiteral("importRunDate"));
    row->addWidget(date);
    return line;
}

QWidget *ImportTaskRunView::tiles(const ImportTaskExecutionResult &result)
{
    const ImportRunCounts counts = importRunCounts(result);
    auto *box = new QWidget(m_content);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(runTile(QString::number(counts.processed),
                           tx("Processed files", "Fichiers traités"), Palette::kBlue,
                           StatusIcon::information, box));
    row->addWidget(runTile(QString::number(counts.successes), tx("Success", "Succès"),
                           Palette::kSuccess, StatusIcon::success, box));
    row->addWidget(runTile(QString::number(counts.errors), tx("Errors", "Erreurs"),
                           Palette::kError, StatusIcon::error, box));
    return box;
}

QWidget *ImportTaskRunView::fileDetails(const ImportTaskExecutionResult &result)
{
    auto *box = new QFrame(m_content);
    box->setObjectName(QStringLiteral("importRunDetails"));
    box->setStyleSheet(QStringLiteral("#importRunDetails { border: 1px solid %1; border-radius: 6px; }")
                           .arg(QColor(Palette::kNeutral300).name()));
    auto *column = new QVBoxLayout(box);
    for (const ImportTaskFile &file : result.processedFiles) {
        auto *row = new QHBoxLayout;
        row->addWidget(new StatusIconWidget(file.success ? StatusIcon::success : StatusIcon::error,
                                            QColor(file.success ? Palette::kSuccess : Palette::kError),
                                            18, box));
        auto *name = runLabel(file.fileName, box,
                              file.success ? std::optional<QRgb>() : std::optional<QRgb>(kDarkRed));
        name->setObjectName(QStringLiteral("importRunFileName"));
        row->addWidget(name, 1);
        column->addLayout(row);
        if (file.success || !file.error)
            continue;
        auto *error = new QFrame(box);
        error->setObjectName(QStringLiteral("importRunFileError"));
        error->setStyleSheet(QStringLiteral("#importRunFileError { background: %1; border-radius: 4px; }")
                                 .arg(QColor(kLightRed).name()));
        auto *lines = new QVBoxLayout(error);
        lines->addWidget(runLabel(QStringLiteral("Code: ") + file.error->errorCode, error, kDarkRed,
                                  true, 0.85));
        lines->addWidget(runLabel(file.error->errorMessage, error, kDarkRed, false, 0.85));
        lines->addWidget(runLabel(file.error->errorDescription, error, kDarkRed, false, 0.85));
        column->addWidget(error);
    }
    m_details = box;
    return box;
}

QStringList ImportTaskRunView::detailTexts() const
{
    QStringList texts;
    if (!m_details)
        return texts;
    for (QLabel *label : m_details->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace zavo

#include "moc_import_task_run_view.cpp"
