/*
 * Hands a target to the desktop's URL handler behind a Win32-style call. ShellExecute filters out
 * what it doesn't support and passes the rest to the installed service. IsWebAddress is a separate
 * test that opens nothing.
 */
#include "services/ShellOpenService.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <cstring>

namespace {

class DesktopShellOpenService final : public ShellOpenService {
public:
    BOOL Open(const std::string& target) override
    {
        if (QGuiApplication::instance() == nullptr) {
            return FALSE;
        }
        // Strict parsing rejects a malformed target instead of repairing it, and an invalid URL
        // never reaches the desktop.
        const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
        return url.isValid() && QDesktopServices::openUrl(url) ? TRUE : FALSE;
    }
};

DesktopShellOpenService desktopService;

} // namespace

ServiceSlot<ShellOpenService>& ShellOpenServiceSlot()
{
    static ServiceSlot<ShellOpenService> slot(&desktopService);
    return slot;
}

BOOL ShellExecute(HWND /*owner*/, const char* operation, const char* file, const char* /*parameters*/,
                  const char* /*directory*/, int /*showCommand*/)
{
    // The null test comes first because strcmp needs a real string. The verb is compared with its
    // case, so "Open" is refused.
    if (operation == nullptr || std::strcmp(operation, "open") != 0 || file == nullptr || file[0] == '\0') {
        return FALSE;
    }
    return ShellOpenServiceSlot().Get()->Open(file);
}

bool IsWebAddress(const std::string& target)
{
    const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A bare host name has no scheme and fails here, as does a mail address.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}
