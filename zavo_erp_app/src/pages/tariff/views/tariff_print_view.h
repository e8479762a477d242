#pragma once

// The print dialog of one tariff: the format (PDF, previewed then printed
// from the preview; or XLSX, saved) and the print button. It stays open
// after a print; the user closes it.
#include <QString>
#include <QWidget>

class QRadioButton;

namespace zavo {

class ZavoElevatedButton;

class TariffPrintView : public QWidget
{
    Q_OBJECT
public:
    explicit TariffPrintView(qint64 tariffId, QWidget *parent = nullptr);

    QString format() const { return m_format; }
    void setFormat(const QString &format);
    ZavoElevatedButton *printButton() const { return m_print; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    void onPrint();

signals:
    // After each print: whether a file came back.
    void printed(bool file);

protected:
    bool event(QEvent *event) override;

private:
    qint64 m_tariffId = 0;
    QString m_format = QStringLiteral("PDF");
    QRadioButton *m_pdf = nullptr;
    QRadioButton *m_excel = nullptr;
    ZavoElevatedButton *m_print = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
};

} // namespace zavo
