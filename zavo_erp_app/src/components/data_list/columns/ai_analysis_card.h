#pragma once

// The hover card of the automatic-analysis cell: the headline and the
// percentage in the state's colour, the long comment, when the analysis ran,
// and a note when the order or the comment changed since.
#include "components/data_list/columns/ai_analysis_cell.h"

#include <QWidget>

class QLabel;

namespace zavo {

class AiAnalysisCard : public QWidget
{
    Q_OBJECT
public:
    explicit AiAnalysisCard(const AiAnalysisInputs &inputs, QWidget *parent = nullptr);

    QLabel *headline() const { return m_headline; }
    QLabel *percentage() const { return m_percentage; } // none when not shown
    QLabel *longComment() const { return m_longComment; } // none when empty
    QLabel *analysisLine() const { return m_analysis; }
    QLabel *outdatedNote() const { return m_outdated; } // none when up to date
    QColor stateColour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QLabel *m_headline = nullptr;
    QLabel *m_percentage = nullptr;
    QLabel *m_longComment = nullptr;
    QLabel *m_analysis = nullptr;
    QLabel *m_outdated = nullptr;
};

} // namespace zavo
