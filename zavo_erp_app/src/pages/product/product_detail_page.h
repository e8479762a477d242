#pragma once

// The product sheet ("/product/detail", extra: the product code): the product
// loaded once into one notifier shared by its tabs (general, traceability,
// lots, deposits, suppliers, barcodes, specific and personal attributes,
// photos, documents), its header
// (code, designations in the chosen translation language, kind) and its
// actions: save after validating every form tab, delete, duplicate,
// history and the recalculation of stock and prices.
#include "notifier/product/product_detail_change_notifier.h"

#include <QFuture>
#include <QWidget>

#include <optional>

class QComboBox;

namespace zavo {

class AppContext;
class ProductBarcodeView;
class ProductDepositView;
class ProductGeneralView;
class ProductPersonnalAttributeView;
class ProductSpecificAttributeView;
class ProductSupplierReferenceView;
class ProductTraceabilityView;
class RecordSheetFrame;
class ZavoElevatedButton;
class ZavoTextForm;

class ProductDetailPage : public QWidget
{
    Q_OBJECT
public:
    ProductDetailPage(AppContext &context, QString code, QWidget *parent = nullptr);
    ~ProductDetailPage() override;

    ProductDetailChangeNotifier &notifier() { return m_notifier; }
    RecordSheetFrame *frame() const { return m_frame; }
    ZavoTextForm *codeField() const { return m_code; }
    ZavoTextForm *label1Field() const { return m_label1; }
    ZavoTextForm *label2Field() const { return m_label2; }
    ZavoTextForm *kindField() const { return m_kind; }
    QComboBox *languageChoice() const { return m_language; }
    ZavoElevatedButton *actionButton() const { return m_action; }
    ProductGeneralView *generalView() const { return m_general; }
    ProductTraceabilityView *traceabilityView() const { return m_traceability; }
    ProductSupplierReferenceView *supplierView() const { return m_suppliers; }
    ProductBarcodeView *barcodeView() const { return m_barcodes; }
    ProductDepositView *depositView() const { return m_deposits; }
    ProductSpecificAttributeView *specificView() const { return m_specific; }
    ProductPersonnalAttributeView *personalView() const { return m_personal; }

    void fetchProduct(bool leaveOnError);
    void changeLanguage(int index);
    void save();
    void deleteProduct();
    void showActions();
    void displayCloneProduct();
    void showProductAudit();
    void recalculateStockAndPrices();
    // True at once without unsaved edits; otherwise the user's answer to
    // whether they may be dropped by a reload from the server.
    QFuture<bool> confirmDropEdits();

private:
    QWidget *buildHeader();
    void showLanguages();
    void buildTabs(const Product &product);
    void fillHeader();
    void submitLabel(bool first, const QString &text);
    void sendUpdate(bool updateOrders);

    AppContext &m_context;
    QString m_productCode;
    ProductDetailChangeNotifier m_notifier;
    QList<Language> m_languages;
    RecordSheetFrame *m_frame = nullptr;
    ZavoTextForm *m_code = nullptr;
    ZavoTextForm *m_label1 = nullptr;
    ZavoTextForm *m_label2 = nullptr;
    ZavoTextForm *m_kind = nullptr;
    QComboBox *m_language = nullptr;
    ZavoElevatedButton *m_action = nullptr;
    ProductGeneralView *m_general = nullptr;
    ProductTraceabilityView *m_traceability = nullptr;
    ProductSupplierReferenceView *m_suppliers = nullptr;
    ProductBarcodeView *m_barcodes = nullptr;
    ProductDepositView *m_deposits = nullptr;
    ProductSpecificAttributeView *m_specific = nullptr;
    ProductPersonnalAttributeView *m_personal = nullptr;
    bool m_tabsBuilt = false;
};

} // namespace zavo
