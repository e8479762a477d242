#pragma once

// The content of the run card of the EDI tab: the hint before any run, the
// progress while one runs, and a run's outcome: the status line, the three
// counts and each file with its error.
#include "models/data_import/import_task.h"

#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace zavo {

class ImportTaskRunView : public QWidget
{
    Q_OBJECT
public:
    explicit ImportTaskRunView(QWidget *parent = nullptr);

    // Running wins over a result; without either the hint shows.
    void display(bool running, const std::optional<ImportTaskExecutionResult> &result);

    QLabel *statusLabel() const { return m_status; }
    // The texts shown in the file details, in order (names, then error lines).
    QStringList detailTexts() const;

private:
    void clear();
    void showHint();
    void showProgress();
    void showResult(const ImportTaskExecutionResult &result);
    QWidget *statusLine(const ImportTaskExecutionResult &result);
    QWidget *tiles(const ImportTaskExecutionResult &result);
    QWidget *fileDetails(const ImportTaskExecutionResult &result);

    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_details = nullptr;
};

} // namespace zavo
