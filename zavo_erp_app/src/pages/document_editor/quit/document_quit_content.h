#pragma once
// The content of the quit dialog: a header, the fee warnings, one tile per
// way out (quit, quit with direct billing, quit after printing) and a footer
// with a tip and the cancel button. Enter quits, F11 bills and quits, F12
// prints and quits; every other key, Escape included, is the dialog's.
#include "pages/document_editor/quit/quit_option_tile.h"
#include "pages/document_editor/quit/document_quit_view.h"

#include <QList>
#include <QWidget>

class QPushButton;

namespace zavo {

class DocumentQuitContent : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentQuitContent(DocumentQuitOptions options, QWidget *parent = nullptr);

    // The ways out offered, in display order.
    const QList<QuitOptionData> &options() const { return m_optionList; }
    QList<QuitOptionTile *> tiles() const { return m_tiles; }
    // One line per fee warning, in list order; empty when none is shown.
    QStringList warningLines() const;
    QPushButton *cancelButton() const { return m_cancel; }
    // True while a chosen action runs, before the dialog closes.
    bool isRunning() const { return m_running; }

    // A warning line in the current language.
    static QString warningText(const FeeWaiverWarning &warning);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QuitOptionData> buildOptions();
    QWidget *buildHeader();
    QWidget *buildWarnings();
    QWidget *buildFooter();
    void quit();
    void runAndQuit(const std::function<QFuture<void>()> &action);

    DocumentQuitOptions m_options;
    QList<QuitOptionData> m_optionList;
    QList<QuitOptionTile *> m_tiles;
    QStringList m_warningLines;
    QPushButton *m_cancel = nullptr;
    bool m_running = false;
};

} // namespace zavo
