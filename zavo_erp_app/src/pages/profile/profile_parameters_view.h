#pragma once

// The third view of the profile: for each printable document type, the
// printer of this computer that prints it and whether it prints directly.
// The choice belongs to the signed-in user and folder and stays on this
// computer, in the local configuration; nothing goes to the server.
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace zavo {

class AppContext;
class PrintProvider;
class ZavoElevatedButton;
class ZavoSwitch;

// One configured document type: its label and printer, the direct-print
// switch, edit and delete.
class DocumentConfigurationItem : public QWidget
{
    Q_OBJECT
public:
    DocumentConfigurationItem(const QString &documentType,
                              const QString &label,
                              const QString &printerName,
                              bool directPrintEnabled,
                              QWidget *parent = nullptr);

    QString documentType() const { return m_documentType; }
    ZavoSwitch *directPrintSwitch() const { return m_switch; }
    ZavoElevatedButton *editButton() const { return m_edit; }
    ZavoElevatedButton *deleteButton() const { return m_delete; }

signals:
    void editRequested(const QString &documentType);
    void deleteRequested(const QString &documentType);
    void directPrintChanged(const QString &documentType, bool enabled);

private:
    QString m_documentType;
    ZavoSwitch *m_switch = nullptr;
    ZavoElevatedButton *m_edit = nullptr;
    ZavoElevatedButton *m_delete = nullptr;
};

class ProfileParametersView : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileParametersView(AppContext &context, QWidget *parent = nullptr);

    // The twelve document types offered, in the order shown.
    static QStringList documentTypes();
    // The label of a document type in the interface language; "N/A" for others.
    static QString documentTypeLabel(const QString &code);

    bool isInitialised() const { return m_initialised; }
    bool isLoadingPrinters() const { return m_loadingPrinters; }
    const QStringList &printers() const { return m_printers; }
    QList<DocumentConfigurationItem *> rows() const;
    ZavoElevatedButton *addButton() const { return m_add; }
    QLabel *noPrinterWarning() const { return m_warning; }

    // Opens the add (no type) or edit dialog.
    void showConfigurationDialog(const std::optional<QString> &documentType = std::nullopt);

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadPrinters();
    void rebuild();
    void savePrintConfiguration();
    void retranslate();

    AppContext &m_context;
    PrintProvider &m_provider;
    QStringList m_printers;
    bool m_loadingPrinters = false;
    bool m_initialised = false;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QStackedWidget *m_states = nullptr;
    QWidget *m_progress = nullptr;
    QLabel *m_warning = nullptr;
    QWidget *m_listPage = nullptr;
    QLabel *m_caption = nullptr;
    QWidget *m_rowsBox = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    ZavoElevatedButton *m_add = nullptr;
};

} // namespace zavo
