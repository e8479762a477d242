#pragma once

// The monthly excise registries of one FISCAL tax: entries, exits or
// movements of a month, fetched from the server as a PDF to preview or, for
// entries and exits, a workbook to save. Without any FISCAL tax the view
// says so and sends nothing.
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace zavo {

class ZavoElevatedButton;
class ZavoSwitch;
class ZavoTextForm;

enum class DrmRegistryKind { entries, exits, movements };

class DrmRegistryView : public QWidget
{
    Q_OBJECT
public:
    explicit DrmRegistryView(DrmRegistryKind kind, QWidget *parent = nullptr);

    DrmRegistryKind kind() const { return m_kind; }
    bool hasOptions() const { return m_kind != DrmRegistryKind::movements; }
    // (code, "code - name") of each FISCAL tax, in the server's order.
    const QList<QPair<QString, QString>> &taxChoices() const { return m_choices; }
    const QString &selectedTaxCode() const { return m_taxCode; }
    bool loaded() const { return m_loaded; }
    ZavoTextForm *monthField() const { return m_month; }
    ZavoTextForm *yearField() const { return m_year; }
    QList<QRadioButton *> taxButtons() const { return m_taxButtons; }
    ZavoSwitch *byArticleSwitch() const { return m_byArticle; }
    ZavoSwitch *confirmedOrdersSwitch() const { return m_confirmedOrders; }
    ZavoElevatedButton *pdfButton() const { return m_pdf; }
    ZavoElevatedButton *excelButton() const { return m_excel; }
    QLabel *noTaxLabel() const { return m_noTax; }

    static std::optional<QString> validateMonth(const std::optional<QString> &text);
    static std::optional<QString> validateYear(const std::optional<QString> &text);
    // The registry's name, the preview's title.
    QString title() const;

    void exportPdf();
    void exportExcel();

private:
    void load();
    void showChoices();
    bool validateForm();
    static int wholeNumberOf(const QString &text);

    DrmRegistryKind m_kind;
    QList<QPair<QString, QString>> m_choices;
    QString m_taxCode;
    bool m_loaded = false;
    bool m_byArticleOn = false;
    bool m_confirmedOrdersOn = false;
    ZavoTextForm *m_month = nullptr;
    ZavoTextForm *m_year = nullptr;
    QVBoxLayout *m_taxColumn = nullptr;
    QList<QRadioButton *> m_taxButtons;
    QLabel *m_noTax = nullptr;
    ZavoSwitch *m_byArticle = nullptr;
    ZavoSwitch *m_confirmedOrders = nullptr;
    ZavoElevatedButton *m_pdf = nullptr;
    ZavoElevatedButton *m_excel = nullptr;
};

} // namespace zavo
