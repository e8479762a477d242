#pragma once

// The product translation page ("/product/translation"): for one translation
// language at a time, the translated labels of the products and the names of
// the items of five product value lists, one tab each. Typed texts are kept
// per tab and sent when that tab is saved; changing language or leaving with
// unsaved texts asks first, once a save under way is answered.
#include "notifier/product/product_translation_change_notifier.h"

#include <QFuture>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QStackedWidget;
class QTabBar;

namespace zavo {

class ReadFailurePanel;
class TranslationGridView;
class TravellingWrites;
class ZavoElevatedButton;

class ProductTranslationPage : public QWidget
{
    Q_OBJECT
public:
    explicit ProductTranslationPage(QWidget *parent = nullptr);

    // The list codes of the tabs after the products tab.
    static const QStringList &listCodes();

    ProductTranslationChangeNotifier &notifier() { return m_notifier; }
    QTabBar *tabs() const { return m_tabs; }
    QComboBox *languageChoice() const { return m_language; }
    ZavoElevatedButton *saveButton() const { return m_save; }
    TranslationGridView *grid(int tab) const { return m_grids.value(tab); }
    bool isSaving() const { return m_saving; }
    // The list code of the selected tab; none on the products tab.
    std::optional<QString> currentListIdentifier() const;

    void onLanguageChanged(qint64 identifier);
    void onSave();
    // Leaves the page, after a question when texts are not saved.
    void leave();

signals:
    void saved();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showLanguages();
    // The folder's languages that the sign-in could not read, read again.
    void buildContent();
    QFuture<bool> confirmDiscard(const QString &message);
    QFuture<bool> confirmLeave();
    void refreshHeader();
    void selectLanguageItem();
    static qsizetype translationsToStore(const QList<ValueItemTranslationEntry> &sent);
    bool storedAllSent(qint64 stored, qsizetype toStore);

    ProductTranslationChangeNotifier m_notifier;
    QList<Language> m_languages;
    ReadFailurePanel *m_languagesUnread = nullptr;
    QTabBar *m_tabs = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<TranslationGridView *> m_grids;
    QComboBox *m_language = nullptr;
    ZavoElevatedButton *m_save = nullptr;
    TravellingWrites *m_writes;
    bool m_saving = false;
    bool m_leaving = false;
};

} // namespace zavo
