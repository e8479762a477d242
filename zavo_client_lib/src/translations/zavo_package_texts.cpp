#include "translations/zavo_package_texts.h"

#include <iterator>

namespace zavo {

namespace {

// Both wordings of a text stand side by side. No text holds a placeholder.
constexpr PackageText kTexts[] = {
    // General
    {"error_generic", "An error has occured", "Une erreur s'est produite"},
    {"ask_scan_barcode", "Scan barcode", "Scannez le code-barres"},
    {"authorize_camera_access", "Allow camera access", "Autoriser l'accès à la caméra"},
    {"cancel", "Annuler", "Annuler"},
    {"camera_access_required", "Camera access is required to scan barcodes",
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
    {"date_min_assert", "The initial date cannot be lower than the minimum date.",
     "La date initial ne peut pas être inférieur à la date minimal."},
    {"date_max_assert", "The initial date cannot be greater than the maximum date.",
     "La date initial ne peut pas être supérieur à la date maximal."},
    {"error_certificate", "SSL Error : the certificate presented is not valid.",
     "Erreur SSL : le certificat présenté n'est pas valide"},
    {"error_contact_server", "Unable to contact the server.", "Impossible de contacter le serveur"},
    {"error_timeout", "Waiting time exceeded.", "Délai d'attente dépassé"},
    {"error_contact_server_is_not_type_zavo",
     "This URL does not appear to point to a ZAVO-type API.",
     "Cette URL ne semble pas pointer vers une API de type ZAVO."},
    {"api_maintenance_mode",
     "The server is undergoing maintenance.\nPlease wait while the update is in progress...",
     "Le serveur est en maintenance.\nMerci de patienter pendant la mise à jour..."},
};

} // namespace

std::span<const PackageText> packageTexts() { return kTexts; }

} // namespace zavo
