#pragma once

#include "helpers/focus_watch.h"
#include "models/product/product_sub_records.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace zavo {

class AnchoredOverlay;
class ChipFlowLayout;
class ZavoCard;
class ZavoTextForm;

// Attaches tags to a record: the field suggests existing tags while the user
// types (case and accents ignored), offers to create one when the text names
// none, and lists the attached tags as removable chips. The owner keeps the
// lists: it receives every new attached list and hands it back.
class ZavoTagAutocomplete : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        QList<ProductTag> availableTags;
        QList<ProductTag> selectedTags;
        std::function<void(const QList<ProductTag> &)> onChanged;
        // Creates a tag from the typed text; nothing after the owner reported a failure.
        std::function<QFuture<std::optional<ProductTag>>(const QString &)> onCreate;
        QString placeholder;
        QString emptyText;
        // Reads the existing tags again after setAvailableUnread.
        std::function<void()> onReadAgain;
    };

    explicit ZavoTagAutocomplete(Params params, QWidget *parent = nullptr);
    ~ZavoTagAutocomplete() override;

    void setAvailableTags(QList<ProductTag> tags);
    // The existing tags could not be read: none is suggested nor created
    // (it may exist), the overlay says so and Enter reads them again.
    void setAvailableUnread();
    bool isAvailableUnread() const { return m_availableUnread; }
    // The existing tags are being read: none is created meanwhile (the name
    // typed may be one of them) and an Enter typed on a text waits for them.
    void setAvailableReading();
    bool isAvailableReading() const { return m_availableReading; }
    void setSelectedTags(QList<ProductTag> tags);
    const QList<ProductTag> &selectedTags() const { return m_params.selectedTags; }

    // "CODE : Name", or the code alone without a name.
    static QString tagLabel(const ProductTag &tag);
    // Lower case without accents.
    static QString normalForm(const QString &text);

    QString query() const { return m_query; }
    QList<ProductTag> suggestions() const;
    bool hasExactMatch() const;
    bool offersCreate() const;
    bool isCreating() const { return m_creating; }
    bool isOverlayShown() const;

    ZavoTextForm *field() const { return m_field; }
    QWidget *overlay() const;
    QList<QString> chipLabels() const;
    // Suggestion rows shown now, in order.
    QList<QString> shownSuggestions() const { return m_shownSuggestions; }
    bool showsCreateRow() const { return m_showsCreate; }
    bool showsUnreadRow() const { return m_showsUnread; }
    bool showsReadingRow() const { return m_showsReading; }
    QString createRowText() const { return m_createText; }

    void select(const ProductTag &tag);
    void createAndSelect();
    void remove(const ProductTag &tag);
    void handleEnter();
    void closeOverlay();

private:
    void queryChanged(const QString &text);
    void buildChips();
    void buildOverlay();
    void addStateRow(const QString &objectName,
                     const QString &text,
                     const QColor &color,
                     std::function<void()> onClick);
    void readAgain();

    Params m_params;
    QString m_query;
    bool m_creating = false;
    ZavoTextForm *m_field = nullptr;
    QWidget *m_chipArea = nullptr;
    ChipFlowLayout *m_chips = nullptr;
    QLabel *m_empty = nullptr;
    QList<QString> m_chipLabels;
    ZavoCard *m_card = nullptr;
    QVBoxLayout *m_rows = nullptr;
    AnchoredOverlay *m_overlay = nullptr;
    QList<QString> m_shownSuggestions;
    bool m_showsCreate = false;
    bool m_availableUnread = false;
    bool m_showsUnread = false;
    bool m_availableReading = false;
    bool m_showsReading = false;
    // The text an Enter was typed on while the tags were being read.
    std::optional<QString> m_enterWhileReading;
    QString m_createText;
    FocusWatch m_focusWatch;
};

} // namespace zavo
