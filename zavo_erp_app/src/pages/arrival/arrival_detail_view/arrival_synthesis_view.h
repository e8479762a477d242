#pragma once
// The "Summary" tab of the arrival editor: the figures the server computes
// for the purchase document (lines, products, quantities, totals). They are
// read only when the editor asks (reloadSynthesis).
#include "models/arrival/arrival_synthesis.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;

namespace zavo {

class ArrivalDetailChangeNotifier;

class ArrivalSynthesisView : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalSynthesisView(ArrivalDetailChangeNotifier &notifier, QWidget *parent = nullptr);

    // A failed read shows the error and keeps the last figures.
    QFuture<void> reloadSynthesis();
    const std::optional<ArrivalSynthesis> &synthesis() const { return m_synthesis; }
    // The shown text of a figure by its English title ("Lines", "Total"...).
    QString figureText(const QString &englishTitle) const;

signals:
    void synthesisShown();

protected:
    void changeEvent(QEvent *event) override;

private:
    void showSynthesis();
    void retranslate();

    ArrivalDetailChangeNotifier &m_notifier;
    struct Figure
    {
        const char *english;
        const char *french;
        QLabel *title;
        QLabel *value;
    };
    QList<Figure> m_figures;
    std::optional<ArrivalSynthesis> m_synthesis;
    int m_readGeneration = 0;
};

} // namespace zavo
