#pragma once

// The content of the customer tariff dialog: the customer and tariff cards,
// in mail mode the recipient (empty: the default mail's), the format and the
// Cancel / Print (or Send) buttons.
#include "models/customer/customer.h"
#include "models/file/file_response.h"
#include "models/mail/send_mail_parameter.h"
#include "models/tariff/tariff.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QRadioButton;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoTextForm;

class CustomerTariffPrintView : public QWidget
{
    Q_OBJECT
public:
    CustomerTariffPrintView(Customer customer, bool mail, QWidget *parent = nullptr);

    bool isMailMode() const { return m_mail; }
    bool isLoading() const { return m_loading; }
    QString format() const { return m_format; }
    void setFormat(const QString &format);
    const std::optional<Tariff> &tariff() const { return m_tariff; }
    const std::optional<SendMailParameter> &mailParameter() const { return m_mailParameter; }
    ZavoTextForm *emailField() const { return m_email; }
    ZavoElevatedButton *actionButton() const { return m_action; }
    ZavoElevatedButton *cancelButton() const { return m_cancel; }
    QRadioButton *pdfChoice() const { return m_pdf; }
    QRadioButton *excelChoice() const { return m_excel; }
    QLabel *hintLabel() const { return m_hint; }

    // The recipient rule: empty is accepted when the default mail has
    // recipients; otherwise the address must be valid.
    std::optional<QString> validateEmail(const QString &text) const;
    // The mail to send: the default mail's addresses, subject and body, the
    // recipients (the default ones for an empty field, else the typed
    // address) and the document as the one attachment.
    static SendMailParameter composeMail(const SendMailParameter &defaults,
                                         const QString &typed,
                                         const FileResponse &document);

    void onPrint();
    void onSend();

signals:
    // The first loads are done (and the dialog is still open).
    void ready();
    // A print or a send ended; `done` is true when it succeeded.
    void actionFinished(bool done);

protected:
    bool event(QEvent *event) override;

private:
    void start();
    void loadMail();
    void loadCustomerTariff();
    void finishLoading();
    QFuture<std::optional<FileResponse>> getDocument();
    void refresh();

    Customer m_customer;
    bool m_mail;
    bool m_loading = true;
    bool m_busy = false;
    QString m_format = QStringLiteral("PDF");
    std::optional<Tariff> m_tariff;
    std::optional<SendMailParameter> m_mailParameter;
    QVBoxLayout *m_tariffSlot = nullptr;
    QProgressBar *m_tariffProgress = nullptr;
    QProgressBar *m_mailProgress = nullptr;
    QWidget *m_mailPart = nullptr;
    ZavoTextForm *m_email = nullptr;
    QLabel *m_hint = nullptr;
    QRadioButton *m_pdf = nullptr;
    QRadioButton *m_excel = nullptr;
    ZavoElevatedButton *m_cancel = nullptr;
    ZavoElevatedButton *m_action = nullptr;
};

} // namespace zavo
