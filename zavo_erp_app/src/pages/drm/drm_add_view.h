#pragma once

// The creation dialog of an excise declaration: the loader until the server
// proposes the next month to declare, then the question and "Annuler" /
// "Oui". "Oui" creates it and closes the dialog with the new declaration;
// a refusal keeps the question for another try. No proposal closes it.
#include "models/drm/drm_entity.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedLayout;

namespace zavo {

class ZavoElevatedButton;

class DrmAddView : public QWidget
{
    Q_OBJECT
public:
    explicit DrmAddView(QWidget *parent = nullptr);

    // Opens the dialog; ends with the created declaration, none otherwise.
    static QFuture<std::optional<DRMEntity>> open(QWidget *context);

    // The proposed year and month; none until the server answers.
    std::optional<std::pair<int, int>> proposedPeriod() const { return m_period; }
    QLabel *question() const { return m_question; }
    ZavoElevatedButton *yesButton() const { return m_yes; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }

    void create();

private:
    void loadNextPeriod();

    std::optional<std::pair<int, int>> m_period;
    QStackedLayout *m_stack = nullptr;
    QLabel *m_question = nullptr;
    ZavoElevatedButton *m_yes = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
};

} // namespace zavo

Q_DECLARE_METATYPE(zavo::DRMEntity)
