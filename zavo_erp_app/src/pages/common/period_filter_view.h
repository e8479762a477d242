#pragma once

// A period edited in place in a filter dialog: a title over "De" and "À" date
// fields sharing the width, and "Ok" closing the dialog without a value. The
// start is never after the end: choosing one past the other moves the other.
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace zavo {

class ZavoDateFormField;
class ZavoElevatedButton;

class PeriodFilterView : public QWidget
{
    Q_OBJECT
public:
    // `objectPrefix` names the view and its parts ("…From", "…To", "…Ok").
    PeriodFilterView(std::optional<QDateTime> &start,
                     std::optional<QDateTime> &end,
                     QString titleEnglish,
                     QString titleFrench,
                     const QString &objectPrefix,
                     QWidget *parent = nullptr);

    void onStartDateSelected(const std::optional<QDateTime> &date);
    void onEndDateSelected(const std::optional<QDateTime> &date);
    ZavoDateFormField *startField() const { return m_start; }
    ZavoDateFormField *endField() const { return m_end; }
    ZavoElevatedButton *okButton() const { return m_ok; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void showDates();
    void retranslate();

    std::optional<QDateTime> &m_startDate;
    std::optional<QDateTime> &m_endDate;
    QString m_titleEnglish;
    QString m_titleFrench;
    QLabel *m_title = nullptr;
    ZavoDateFormField *m_start = nullptr;
    ZavoDateFormField *m_end = nullptr;
    ZavoElevatedButton *m_ok = nullptr;
};

} // namespace zavo
