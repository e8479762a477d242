/*
 * Supplies the wording of the declaration pages in English and French, along with the code lists
 * offered for the EMEBI fields. The lists are built anew on each call, so their labels go through
 * tx() each time. An option pairs a code with a label; withCurrentCode() adds a stored code that a
 * list lacks, and emebiOptionText() turns an option into the text to show. Nothing here keeps any
 * state.
 */
#include "pages/intrastat/intrastat_texts.h"

#include "l10n/tx.h"
#include "models/intrastat/intrastat_entity.h"

namespace zavo {

// Every flow other than the introduction constant, an empty one included, is labelled as a
// dispatch.
QString intrastatFlowLabel(const QString &flow)
{
    return flow == QLatin1String(kIntrastatIntroduction)
               ? tx("Introduction (purchases)", "Introduction (achats)")
               : tx("Dispatch (sales)", "Expédition (ventes)");
}

QString intrastatStatusLabel(bool draft)
{
    return draft ? tx("Draft", "Brouillon") : tx("Completed", "Terminée");
}

// The number stays outside the translated text, which is why both wordings begin with a space: 3
// gives "3 EU line(s) without CN8 code…".
QString excludedLinesText(int count)
{
    return QString::number(count)
           + tx(" EU line(s) without CN8 code (excluded from the declaration)",
                " ligne(s) UE sans code NC8 (exclues de la déclaration)");
}

QString missingVatText(int count)
{
    return QString::number(count)
           + tx(" dispatch line(s) without partner VAT number",
                " ligne(s) d'expédition sans n° TVA partenaire");
}

QList<EmebiOption> declarationTypeOptions()
{
    return {{QStringLiteral("1"), tx("Detailed declaration", "Déclaration détaillée")}};
}

// Uses the same test as intrastatFlowLabel(), so label and choices agree: 11 and 19 for an
// introduction, 21 and 29 for anything else. These codes are integers, unlike the text codes of
// the other lists, to match the integer field that IntrastatEdits keeps for them.
QList<EmebiOption> statisticalProcedureOptions(const QString &flow)
{
    if (flow == QLatin1String(kIntrastatIntroduction))
        return {{11, tx("Taxable intra-EU acquisition", "Acquisition intra-UE taxable")},
                {19, tx("Other introductions", "Autres introductions")}};
    return {{21, tx("Exempt supply / transfer taxable on arrival",
                    "Livraison exonérée / transfert taxable à l'arrivée")},
            {29, tx("Other dispatches", "Autres expéditions")}};
}

// The order written here is the order of the returned list; a new code goes where it should
// appear.
QList<EmebiOption> transactionNatureOptions()
{
    // The labels hold accents and long dashes, so they are read as UTF-8; the codes are plain
    // digits, for which Latin-1 is enough.
    const auto option = [](const char *code, const char *english, const char *french) {
        return EmebiOption{QString::fromLatin1(code), tx(QString::fromUtf8(english), QString::fromUtf8(french))};
    };
    return {
        option("11", "Outright purchase/sale", "Achat/vente ferme"),
        option("12", "Direct trade with private consumers (distance sales)",
               "Commerce direct avec des particuliers (ventes à distance)"),
        option("21", "Return of goods", "Retour de biens"),
        option("22", "Replacement for returned goods", "Remplacement de biens retournés"),
        option("23", "Replacement for goods not returned (warranty)",
               "Remplacement de biens non retournés (garantie)"),
        option("31", "Movements to/from a warehouse", "Mouvements vers/depuis un entrepôt"),
        option("32", "Delivery for sale on approval/trial, consignment",
               "Livraison pour vente à vue/à l'essai, consignation"),
        option("33", "Financial leasing (hire-purchase)", "Leasing financier (location-vente)"),
        option("34", "Transfer of ownership without financial compensation",
               "Transfert de propriété sans compensation financière"),
        option("41", "Processing under contract — goods returning to origin",
               "Travail à façon — retour vers l'État d'origine"),
        option("42", "Processing under contract — goods not returning to origin",
               "Travail à façon — retour vers un autre État"),
        option("51", "After processing — goods returning to origin",
               "Après travail à façon — retour vers l'État d'origine"),
        option("52", "After processing — goods to another member state",
               "Après travail à façon — vers un autre État"),
        option("65", "Inward processing with customs declaration waiver",
               "Perfectionnement actif avec dispense de DAU"),
        option("71", "Quasi-import (release for free circulation then dispatch)",
               "Quasi-importation (libre circulation puis expédition)"),
        option("72", "Quasi-export (transport with a view to export)",
               "Quasi-exportation (transport en vue d'exportation)"),
        option("80", "Materials under a general construction contract",
               "Matériaux pour contrat général de construction"),
        option("91", "Hire, loan, operational leasing > 24 months",
               "Location, prêt, leasing opérationnel > 24 mois"),
        option("99", "Other transactions", "Autres transactions"),
    };
}

// The codes are not consecutive: 6 has no entry, so a code must not be worked out from a position
// in the list.
QList<EmebiOption> transportModeOptions()
{
    return {{QStringLiteral("1"), tx("Sea transport", "Transport maritime")},
            {QStringLiteral("2"), tx("Rail transport", "Transport ferroviaire")},
            {QStringLiteral("3"), tx("Road transport", "Transport par route")},
            {QStringLiteral("4"), tx("Air transport", "Transport aérien")},
            {QStringLiteral("5"), tx("Postal consignments", "Envois postaux")},
            {QStringLiteral("7"), tx("Fixed transport installations (pipeline…)",
                                     "Installations de transport fixes (oléoduc…)")},
            {QStringLiteral("8"), tx("Inland waterway transport", "Navigation intérieure")},
            {QStringLiteral("9"), tx("Own propulsion", "Propulsion propre")}};
}

// Keeps a stored code selectable when the standard list does not offer it. The list is taken by
// value, so the caller's own copy stays unchanged.
QList<EmebiOption> withCurrentCode(QList<EmebiOption> options, const QVariant &current)
{
    // An invalid variant means there is no current code, and the list goes back as it came.
    if (!current.isValid())
        return options;
    // Codes are compared as text, so an integer 11 matches an option whose code is the text "11"
    // and no duplicate is added.
    for (const EmebiOption &option : options)
        if (option.code.toString() == current.toString())
            return options;
    // The empty label marks a code without known wording. A current code of 13 is added at the end
    // and shown by emebiOptionText() as "13" alone.
    options.append({current, QString()});
    return options;
}

// Code 11 with its English label gives "11 — Outright purchase/sale"; without a label the dash is
// left out too.
QString emebiOptionText(const EmebiOption &option)
{
    const QString code = option.code.toString();
    return option.label.isEmpty() ? code : code + QStringLiteral(" — ") + option.label;
}

} // namespace zavo
