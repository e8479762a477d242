#pragma once

// The sheet of one lot ("/lot/detail", given the lot's id): its supplier,
// quantities, origin document with a link to it, stock per warehouse,
// product classification, attribute values and label. The labels, the
// classification and the attribute values are edited and saved; a save is a
// success only when every one of its requests succeeded.
#include "models/arrival/arrival_header.h"
#include "models/file/file_response.h"
#include "models/manufacturing/manufacturing_production.h"
#include "models/stock/lot.h"
#include "models/zavo_dto/zavo_response_dto.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace zavo {

class AppContext;
class LotDetailChangeNotifier;
class RecordSheetFrame;
class ZavoChip;
class ZavoElevatedButton;
class ZavoTextForm;
class ZavoTextFormSelector;

class LotDetailPage : public QWidget
{
    Q_OBJECT
public:
    LotDetailPage(AppContext &context, qint64 lotId, QWidget *parent = nullptr);
    ~LotDetailPage() override;

    bool isLoaded() const { return m_loaded; }
    const Lot *lot() const;
    LotDetailChangeNotifier &notifier() const { return *m_notifier; }
    RecordSheetFrame *frame() const { return m_frame; }
    ZavoTextForm *field(const QString &key) const { return m_fields.value(key); }
    ZavoTextFormSelector *selector(const QString &key) const { return m_selectors.value(key); }
    ZavoElevatedButton *originButton() const { return m_originButton; }
    QString originLabel() const;
    // The number of the document the lot came from; empty until it is read,
    // "Lecture impossible" while its read fails.
    QString originReference() const;
    const std::optional<ArrivalHeader> &arrival() const { return m_arrival; }
    const std::optional<ManufacturingProduction> &production() const { return m_production; }

    // Opens the document the lot came from, read again first when it could
    // not be read; nothing for an unknown origin.
    void openOrigin();
    void save();

private:
    void open();
    void onLotRead(std::optional<Lot> lot);
    void readOrigin();
    // Reads the document the lot came from, then runs `then`.
    void readOriginDocument(std::function<void()> then);
    template<class Document>
    void takeOrigin(std::optional<Document> &kept, const ZavoResponseDTO<Document> &answer);
    void warnOriginMissing(const QString &reason);
    void readLabel();
    void showLoaded();
    void takeLot(const Lot &lot);
    QWidget *buildEditor();
    QWidget *buildSupplierCard();
    QWidget *buildLotCard();
    QWidget *buildProductCard();
    QWidget *buildAttributesColumn();
    QWidget *buildLabelColumn();
    ZavoTextForm *readOnlyField(const QString &key, const QString &label);
    ZavoTextFormSelector *classificationSelector(const QString &key,
                                                 const QString &label,
                                                 int listType,
                                                 const QString &prefix);
    void chooseClassification(const QString &prefix,
                              const std::optional<qint64> &id,
                              const QString &code,
                              const QString &name);
    void applyLabel(bool first, const QString &text);
    void refreshControllers();
    void refreshWarehouses();
    void refreshAttributes();
    void afterLotUpdate(bool made);
    void updateAttributes(bool lotStored);
    void rereadAfterSave();
    void endRefusedSave();

    AppContext &m_context;
    qint64 m_lotId;
    LotDetailChangeNotifier *m_notifier = nullptr;
    RecordSheetFrame *m_frame = nullptr;
    QLabel *m_title = nullptr;
    bool m_loaded = false;
    bool m_opened = false;
    std::optional<ArrivalHeader> m_arrival;
    std::optional<ManufacturingProduction> m_production;
    bool m_originUnread = false; // the last read of the origin document failed
    ZavoResponseDTO<FileResponse> m_label;
    QMap<QString, ZavoTextForm *> m_fields;
    QMap<QString, ZavoTextFormSelector *> m_selectors;
    QMap<QString, QLineEdit *> m_ids;
    ZavoElevatedButton *m_originButton = nullptr;
    ZavoChip *m_totalChip = nullptr;
    QWidget *m_warehouseLines = nullptr;
    QVBoxLayout *m_attributesHost = nullptr;
    QWidget *m_attributesColumn = nullptr;
};

} // namespace zavo
