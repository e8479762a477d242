#pragma once
// The read-only dossier of one purchase line: the line is read from the
// server once, then shown under a coloured header (code, labels and four key
// figures) in titled cards. It edits nothing and closes without a result; a
// failed read closes it at once, its error already shown.
#include "models/arrival/arrival_detail.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

struct ArrivalLineDossier;

class ArrivalLineDetailInfoPage : public QWidget
{
    Q_OBJECT
public:
    explicit ArrivalLineDetailInfoPage(qint64 lineId, QWidget *parent = nullptr);

    // Shows the page in a dialog without header bar or inner margin; done
    // when the dialog closes.
    static QFuture<void> show(QWidget *context, qint64 lineId);

    bool isLoaded() const { return m_line.has_value(); }
    const std::optional<ArrivalDetail> &line() const { return m_line; }

signals:
    void loaded();

private:
    void load();
    void showLine(const ArrivalDetail &line);
    QWidget *buildHeader();
    QWidget *buildBody(const ArrivalLineDossier &dossier);
    void showBody();

    qint64 m_lineId;
    std::optional<ArrivalDetail> m_line;
    QVBoxLayout *m_headerDetails = nullptr;
    QStackedWidget *m_body = nullptr;
};

} // namespace zavo
