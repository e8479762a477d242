/*
 * Keeps the client's texts as rows of key, English and French in two fixed arrays, and joins them
 * with the shared statistics table into one sequence. packageTexts() builds that sequence on its
 * first call and then hands out views of the same storage. ZavoPackageLocalizations copies the
 * rows into one hash per language, and getTranslation() reads only those hashes. A key without a
 * row is therefore shown to the user as it stands, and a wording left empty is shown empty, since
 * the lookup does not fall back from one language to the other.
 */
#include "translations/zavo_package_texts.h"

#include <zavo_shared/stat_texts.h>

#include <iterator>
#include <vector>

namespace zavo {

namespace {

// Both wordings of a text stand side by side. No text holds a placeholder.
constexpr PackageText kLeadingTexts[] = {
    // General
    {"error_generic", "An error has occured", "Une erreur s'est produite"},
    {"ask_scan_barcode", "Scan barcode", "Scannez le code-barres"},
    {"authorize_camera_access", "Allow camera access", "Autoriser l'accès à la caméra"},
    {"cancel", "Annuler", "Annuler"},
    {"camera_access_required",
     "Camera access is required to scan barcodes",
     "L'accès à la caméra est nécessaire pour scanner les codes-barres"},
    {"error_on_load_image", "Error loading image", "Erreur dans le chargement de l'image"},
    {"ok", "Ok", "Ok"},
    {"string_validator_empty", "Please enter a value", "Veuillez rentrer une valeur"},
    {"string_validator_email_empty", "Email format invalid", "Format de l'email invalide"},
    {"yes", "Yes", "Oui"},
    {"open_settings_button_text", "Open settings.", "Ouvrir les paramètres."},
    {"camera_denied_title", "Camera access has been denied.", "L'accès à la caméra a été refusé."},
    {"camera_denied_message",
     "Camera access is required to use this feature. Would you like to enable it in settings ?",
     "L'accès à la caméra est nécessaire pour utiliser cette fonctionnalité. Voulez-vous l'activer "
     "dans les paramètres ?"},
    {"location_denied_title", "Location Access Denied.", "Accès à la localisation a été refusé."},
    {"location_denied_message",
     "Location access is required to use this feature. Would you like to enable it in settings ?",
     "L'accès à la localisation est nécessaire pour utiliser cette fonctionnalité. Voulez-vous "
     "l'activer dans les paramètres ?"},
    {"date_min_assert",
     "The initial date cannot be lower than the minimum date.",
     "La date initial ne peut pas être inférieur à la date minimal."},
    {"date_max_assert",
     "The initial date cannot be greater than the maximum date.",
     "La date initial ne peut pas être supérieur à la date maximal."},
    {"error_certificate",
     "SSL Error : the certificate presented is not valid.",
     "Erreur SSL : le certificat présenté n'est pas valide"},
    {"error_contact_server", "Unable to contact the server.", "Impossible de contacter le serveur"},
    {"error_timeout", "Waiting time exceeded.", "Délai d'attente dépassé"},
    {"error_contact_server_is_not_type_zavo",
     "This URL does not appear to point to a ZAVO-type API.",
     "Cette URL ne semble pas pointer vers une API de type ZAVO."},
    {"api_maintenance_mode",
     "The server is undergoing maintenance.\nPlease wait while the update is in progress...",
     "Le serveur est en maintenance.\nMerci de patienter pendant la mise à jour..."},
    {"date_unreadable",
     "Not a date, or outside the days allowed:",
     "Date impossible ou hors des jours permis :"},
    {"field_kept_too_long",
     "Longer than this field takes: kept as stored",
     "Plus long que ce champ ne le permet : gardé tel qu'enregistré"},
    {"field_kept_unreadable",
     "Not a value this field reads: kept as stored",
     "Valeur que ce champ ne lit pas : gardée telle qu'enregistrée"},
    {"error_answer_too_large",
     "The server's answer is too large: it was not read.",
     "La réponse du serveur est trop volumineuse : elle n'a pas été lue."},
    {"error_upload_too_large",
     "The file is larger than the server takes: it was not sent.",
     "Le fichier est plus volumineux que ce que le serveur accepte : il n'a pas été envoyé."},
    {"error_unexpected_answer",
     "The server gave an answer the application does not know: the request was not carried out.",
     "Le serveur a donné une réponse que l'application ne connaît pas : la demande n'a pas "
     "abouti."},
    {"error_unreadable_answer",
     "The server's answer could not be read.",
     "La réponse du serveur n'a pas pu être lue."},
    {"error_redirected",
     "The server sent the request on to another address, which the application does not follow.",
     "Le serveur a renvoyé la demande vers une autre adresse, que l'application ne suit pas."},
    {"error_redirect_loop",
     "The server sends the request from one address to another without end.",
     "Le serveur renvoie la demande d'une adresse à l'autre sans fin."},
    {"error_request_not_sent",
     "The request could not be sent.",
     "La demande n'a pas pu être envoyée."},
    {"error_unexplained",
     "The server refused the request without giving its reason.",
     "Le serveur a refusé la demande sans en donner la raison."},
    // What to do, shown under the message of a failure.
    {"error_todo_contact_server",
     "Check the network connection and that the server is running, then try again.",
     "Vérifiez la connexion au réseau et que le serveur est en marche, puis réessayez."},
    {"error_todo_timeout",
     "The server may be busy: try again in a moment.",
     "Le serveur est peut-être surchargé : réessayez dans un instant."},
    {"error_todo_certificate",
     "Tell your administrator: the server's certificate must be renewed or trusted on this "
     "computer.",
     "Prévenez votre administrateur : le certificat du serveur doit être renouvelé ou reconnu sur "
     "cet ordinateur."},
    {"error_todo_too_large",
     "Narrow the search or ask for fewer lines, then try again.",
     "Restreignez la recherche ou demandez moins de lignes, puis réessayez."},
    {"error_todo_upload_too_large",
     "Choose a smaller file, then try again.",
     "Choisissez un fichier moins volumineux, puis réessayez."},
    {"error_todo_server_address",
     "Have your administrator check the server address of the folder.",
     "Faites vérifier l'adresse du serveur du dossier par votre administrateur."},
    {"error_todo_try_again",
     "Try again; if it happens again, tell your administrator.",
     "Réessayez ; si cela se reproduit, prévenez votre administrateur."},

    // Value-list titles
    {"value_list_title_title", "Title", "Titre"},
    {"value_list_title_unit", "Product unit", "Unité produit"},
    {"value_list_title_legal_form", "Legal form", "Forme"},
    {"value_list_title_customer_family", "Customer family", "Famille client"},
    {"value_list_title_customer_sub_family", "Customer sub family", "Sous famille client"},
    {"value_list_title_supplier_family", "Supplier family", "Famille fournisseur"},
    {"value_list_title_supplier_sub_family", "Supplier sub family", "Sous famille fournisseur"},
    {"value_list_title_supplier_group", "Supplier group", "Groupe fournisseur"},
    {"value_list_title_supplier_pick_up_round", "Supplier pick up round", "Tournée fournisseur"},
    {"value_list_title_customer_group", "Customer group", "Groupe client"},
    {"value_list_title_customer_representative", "Customer representative", "Représentant client"},
    {"value_list_title_customer_delivery_round", "Customer delivery round", "Tournée client"},
    {"value_list_title_customer_tariff_segment", "Customer tariff segment", "Segment tarif client"},
    {"value_list_title_country", "Country", "Pays"},
    {"value_list_title_language", "Language", "Langue"},
    {"value_list_title_service", "Service", "Service"},
    {"value_list_title_payment_condition", "Payment conditions", "Conditions de règlement"},
    {"value_list_title_billing_period", "Billing period", "Période de facturation"},
    {"value_list_title_statement_period", "Statement period", "Période de relevé"},
    {"value_list_title_accounting_charge", "Accounting charge", "Imputation comptable"},
    {"value_list_title_accounting_number", "Accounting number", "Numéro comptable"},
    {"value_list_title_credit_note_reason", "Credit note reason", "Motif d'avoir"},
    {"value_list_title_preparation_instruction",
     "Preparation instruction",
     "Instruction de préparation"},
    {"value_list_title_delivery_round", "Delivery round", "Tournée"},
    {"value_list_title_deliverer", "Deliverer", "Livreur"},
    {"value_list_title_vehicle", "Vehicle", "Véhicule"},
    {"value_list_title_product_family", "Product family", "Famille article"},
    {"value_list_title_product_sub_family", "Product sub family", "Sous famille article"},
    {"value_list_title_product_type", "Product type", "Type article"},
    {"value_list_title_product_brand", "Product brand", "Marque article"},
    {"value_list_title_product_origin", "Product origin", "Origine article"},
    {"value_list_title_product_category", "Product category", "Catégorie article"},
    {"value_list_title_product_tag", "Product tag", "Tag article"},
    {"value_list_title_product_accounting_charge",
     "Product accounting charge",
     "Imputation comptable article"},
    {"value_list_title_tax_third_party_profile", "Third party tax profile", "Profil de taxe tiers"},
    {"value_list_title_tax_customer_profile", "Customer tax profile", "Profil de taxe client"},
    {"value_list_title_tax_supplier_profile", "Supplier tax profile", "Profil de taxe fournisseur"},
    {"value_list_title_tax_product_profile", "Product tax profile", "Profil de taxe article"},
    {"value_list_title_vat_third_party_appliance", "VAT third party appliance", "Régime TVA tiers"},
    {"value_list_title_vat_product_appliance", "VAT product appliance", "Régime TVA article"},
    {"value_list_title_tariff", "Tariff", "Tarif"},
    {"value_list_title_manufacturing_resource", "Production resource", "Ressource de fabrication"},
    {"value_list_title_manufacturing_bom", "Bill of material", "Recette de production"},
    {"value_list_title_product_fishing_zone", "Fishing zone", "Zone de pêche"},
    {"value_list_title_product_fishing_sub_zone", "Fishing sub zone", "Sous-zone de pêche"},
    {"value_list_title_product_fishing_mode", "Fishing mode", "Mode de pêche"},
    {"value_list_title_product_fishing_storage_temp",
     "Storage temperature",
     "Température de conservation"},
    {"value_list_title_user_profile", "User profiles", "Profils utilisateurs"},
    {"value_list_title_product_igp_aop", "IGP AOP", "IGP AOP"},
    {"value_list_title_product_workshop", "Workshop", "Atelier"},
    {"value_list_title_product_tariff_segment", "Tariff Segment", "Segment Tarifaire"},
    {"value_list_title_warehouse", "Warehouse", "Entrepôt"},
    {"value_list_title_stock_aisle", "Aisle", "Allée de stock"},
    {"value_list_title_stock_location", "Location", "Emplacement"},
    {"value_list_title_remote_volume", "Remote volume", "Volume distant"},
    {"value_list_title_sale_segment", "Sale segment", "Segment de vente"},
    {"value_list_title_sale_billing_segment", "Billing segment", "Segment de facturation"},
    {"value_list_title_sale_packaging", "Packagings", "Emballages"},
    {"value_list_title_deposit_product", "Deposit product", "Consigne article"},
    {"value_list_title_remainder_type", "Remainder type", "Type de reliquat"},
    {"value_list_title_remainder_motif", "Remainder motif", "Motif de reliquat"},
    {"value_list_title_product_meat_slaughter_house", "Slaughterhouse", "Abattoir"},
    {"value_list_title_product_meat_cutting_workshop", "Cutting workshop", "Atelier de découpe"},
    {"value_list_title_product_meat_storage_temp",
     "Storage temperature",
     "Température de conservation"},
    {"value_list_title_waste_type", "Waste type", "Type de déchet"},
};

// The statistics catalogue's words stand between them, in the shared table.
constexpr PackageText kTrailingTexts[] = {
    // Supply statuses
    {"supply_status_to_buy", "To buy", "À acheter"},
    {"supply_status_searching", "Searching", "En recherche"},
    {"supply_status_quote_requested", "Quote requested", "Devis demandé"},
    {"supply_status_found", "Found", "Trouvé"},
    {"supply_status_ordered", "Ordered", "Commandé"},
    {"supply_status_ordered_delivery", "Ordered, delivery expected", "Commandé, livraison attendue"},
    {"supply_status_partial", "Partially received", "Reçu partiellement"},
    {"supply_status_final_shortage", "Final shortage", "Rupture définitive"},
    {"supply_status_received", "Received", "Reçu"},
    {"supply_status_cancelled", "Cancelled", "Annulé"},

    // Supply events
    {"supply_event_status", "Status change", "Changement de statut"},
    {"supply_event_team", "Team change", "Changement d'équipe"},
    {"supply_event_comment", "Comment", "Commentaire"},
    {"supply_event_price", "Price change", "Changement de prix"},
};

} // namespace

// Returns a view, not a copy: the rows belong to the static vector inside, which nothing changes
// once it is built, so callers may keep the span while the program runs and have nothing to
// release. Rows are meant to be found by key, not by position. One more row in kLeadingTexts moves
// the shared and trailing rows down by one. ZavoPackageLocalizations walks the span once, when its
// own static hashes are built, so a row that could change later would not reach the lookups
// anyway.
std::span<const PackageText> packageTexts()
{
    // The static gives the span something lasting to point at; with an ordinary local vector it
    // would dangle as soon as the function returned. The language runs the lambda once, on the
    // first call, and makes other threads that arrive meanwhile wait for it, so no lock is needed
    // here. Should an allocation throw during the build, the vector counts as not yet initialised
    // and the next call starts over.
    static const std::vector<PackageText> texts = [] {
        // A span needs its rows next to each other in memory, while the three sources are separate
        // arrays, hence the copy into one vector. The bounds come from std::begin and std::end, so
        // a row added to an array is picked up without a count to maintain.
        std::vector<PackageText> all(std::begin(kLeadingTexts), std::end(kLeadingTexts));
        // None of the rows in the two arrays above has a key that starts with "stat_", so the
        // labels of statistics sources, dimensions and measures depend on this step. Without it
        // statMeasureLabel() with an empty code would look up "stat_measure_count", find nothing
        // and return that key as the label. The same wordings are reachable for other code through
        // the shared header, so a change to them belongs there and not in a second row here.
        all.insert(all.end(), std::begin(shared::stat::kTexts), std::end(shared::stat::kTexts));
        // The end of the vector is asked for again because the insertion before may have moved the
        // storage and left older iterators invalid. Order also settles duplicates: nothing here
        // rejects a repeated key, both rows stay in the span, and the hashes built from it keep
        // the later one. A second "ok" row among the trailing texts would thus replace the "ok" of
        // the leading ones, in both languages.
        all.insert(all.end(), std::begin(kTrailingTexts), std::end(kTrailingTexts));
        // The finished vector is moved or built straight into the static, so the rows are not
        // copied a second time. From here on it is const, which is what keeps the spans already
        // handed out valid.
        return all;
    }();
    // The vector converts to a span made of its first row's address and its size. It has to be
    // taken from the static and not from the vector inside the lambda, which is gone by now.
    // Repeated calls return the same address and size, and the size lets the hashes reserve their
    // room before they are filled.
    return texts;
}

} // namespace zavo
