#pragma once

// The line being entered in the arrival line editor, without any widget: the
// line itself (a private copy), the texts of its fields keyed by field name,
// the tare of tare mode, and the arithmetic that runs when a field is
// submitted (boxes give pieces, weight and tare through the packaging, pieces
// give weight; every change recomputes net weight, net price and total).
//
// In tare mode the line's `weight` holds the gross weight while it is in the
// form; the bodies built for the server carry the net weight again.
#include "components/formatter/zavo_number_text_input_formatter.h"
#include "models/arrival/arrival_detail.h"
#include "models/arrival/arrival_detail_bodies.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace zavo {

struct Product;
struct Warehouse;

namespace arrival_line_keys {
inline const QString code = QStringLiteral("code");
inline const QString label1 = QStringLiteral("label1");
inline const QString supplierLot = QStringLiteral("supplierLot");
inline const QString supplierProductReference = QStringLiteral("supplierProductReference");
inline const QString lot = QStringLiteral("lot");
inline const QString warehouse = QStringLiteral("warehouse");
inline const QString box = QStringLiteral("box");
inline const QString unit = QStringLiteral("unit");
inline const QString weight = QStringLiteral("weight");
inline const QString tare = QStringLiteral("tare");
inline const QString netWeight = QStringLiteral("netWeight");
inline const QString unitPrice = QStringLiteral("unitPrice");
inline const QString netPrice = QStringLiteral("netPrice");
inline const QString totalPrice = QStringLiteral("totalPrice");
inline const QString discount = QStringLiteral("discount");
inline const QString originId = QStringLiteral("originId");

// Every text of the form, in the order the form clears them.
QList<QString> all();
// The fields that run a handler when submitted, in the order the focused
// field is looked for.
QList<QString> submitting();
} // namespace arrival_line_keys

// Decimals of the numeric fields; 3 for each one the product or line lacks.
struct ArrivalLineDecimals
{
    int box = 3;
    int unit = 3;
    int weight = 3;
    int tare = 3;
    int price = 3;

    static ArrivalLineDecimals of(const ArrivalDetail &line);
    static ArrivalLineDecimals of(const Product *product);
    bool operator==(const ArrivalLineDecimals &) const = default;
};

class ArrivalLineEntry
{
public:
    explicit ArrivalLineEntry(bool tareMode = false);

    bool tareMode() const { return m_tareMode; }
    const std::optional<ArrivalDetail> &line() const { return m_line; }
    std::optional<ArrivalDetail> &line() { return m_line; }
    std::optional<double> currentTare() const { return m_currentTare; }
    const ArrivalLineDecimals &decimals() const { return m_decimals; }
    bool isComment() const;

    QString text(const QString &key) const { return m_texts.value(key); }
    // A text as typed (the model takes it on submission).
    void setText(const QString &key, const QString &text) { m_texts[key] = text; }
    const QMap<QString, QString> &texts() const { return m_texts; }

    // Input rules of the numeric fields.
    ZavoNumberTextInputFormatter boxFormatter() const;
    ZavoNumberTextInputFormatter unitFormatter() const;
    ZavoNumberTextInputFormatter weightFormatter() const;
    ZavoNumberTextInputFormatter tareFormatter() const;
    ZavoNumberTextInputFormatter priceFormatter() const;
    static ZavoNumberTextInputFormatter totalFormatter();

    // Empties the form: no line, every text "", tare 0.
    void clear();
    // A listed row: the values of its status layer, gross weight in tare mode.
    void loadListed(const ArrivalDetail &row, const QList<Warehouse> &warehouses);
    // A new line made from a product (its arithmetic starts at the first submission).
    void startNew(const ArrivalDetail &line,
                  const Product *product,
                  const QList<Warehouse> &warehouses);
    // A comment line: the trimmed code with its "*".
    void startComment(const QString &code, qint64 headerId);

    // Writes the line into the texts.
    void writeFields(const QList<Warehouse> &warehouses);
    // The origin chosen for the line, copied into its product data (id 0:
    // none, which clears all three); its "originId" text follows.
    void setOrigin(qint64 id, const QString &code, const QString &name);
    // The use-by date, kept without its time; none clears it.
    void setDurationDate(const std::optional<QDateTime> &date);

    // Recomputes net weight, net price and total.
    void updatePrices();
    // Runs the handler of a field with its text; false for a key without one.
    bool submit(const QString &key, const QString &text);

    // The status a save gives the line: "C" in confirmation mode, "Q" for a
    // quote line, else "N".
    static QString targetStatus(bool confirmationMode, const ArrivalDetail &line);
    // The weight and tare the server stores: net weight with the tare of tare
    // mode; outside tare mode the form's weight with the line's stored tare.
    std::pair<double, double> weightAndTareToSend() const;
    NewArrivalDetail newBody(const QString &status, qint64 headerId) const;
    UpdateArrivalDetail updateBody(const QString &status) const;

    // A field text as a number: "," read as ".", none when unreadable.
    static std::optional<double> parse(const QString &text);
    // A sum or difference of a weight and a tare, to their decimals.
    double weighed(double weight) const;
    // The plain decimal text of a value ("12", "30.15").
    static QString plain(double value);
    // The text a formatter keeps of a plain text, passed once through it.
    static QString throughFormatter(const QString &text, const ZavoNumberTextInputFormatter &formatter);

private:
    void onBox(const QString &text);
    void onUnit(const QString &text);

    bool m_tareMode;
    std::optional<ArrivalDetail> m_line;
    std::optional<double> m_currentTare;
    ArrivalLineDecimals m_decimals;
    QMap<QString, QString> m_texts;
};

} // namespace zavo
