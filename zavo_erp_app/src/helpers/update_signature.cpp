#include "helpers/update_signature.h"

#ifdef Q_OS_WIN
#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>
#endif

namespace zavo {

#ifdef Q_OS_WIN

namespace {

// The simple display name of the leaf signer of a verified file.
QString signerName(HANDLE stateData)
{
    CRYPT_PROVIDER_DATA *provider = WTHelperProvDataFromStateData(stateData);
    CRYPT_PROVIDER_SGNR *signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0)
                                           : nullptr;
    CRYPT_PROVIDER_CERT *certificate = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
    if (!certificate || !certificate->pCert)
        return QString();
    wchar_t name[256] = {};
    CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name, 256);
    return QString::fromWCharArray(name);
}

} // namespace

std::optional<QString> verifyInstallerSignature(const QString &path, const QString &publisher)
{
    const std::wstring file = path.toStdWString();
    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = file.c_str();
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    WINTRUST_DATA data = {};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    const LONG status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    std::optional<QString> refused;
    if (status != ERROR_SUCCESS)
        refused = QStringLiteral(
            "La signature de l'installateur n'est pas valide; il n'a pas été lancé.");
    else if (signerName(data.hWVTStateData) != publisher)
        refused = QStringLiteral("L'installateur n'est pas signé par %1; il n'a pas été lancé.")
                      .arg(publisher);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return refused;
}

#else

std::optional<QString> verifyInstallerSignature(const QString &, const QString &)
{
    return QStringLiteral(
        "La signature de l'installateur ne peut pas être vérifiée sur ce système; "
        "il n'a pas été lancé. Installez la mise à jour depuis Windows.");
}

#endif

} // namespace zavo
