#pragma once
// The proxy of the sending companions: values of the section "Proxy" in the companions'
// own settings (organisation "XMLKULDO"), per user.
#include <QString>
#include <optional>

#include "companions/common/httpskliens.h"

namespace tars {

// A text value of the companions' settings; perUser false reads the installation's. A
// trailing backslash of the section is dropped; the default when the value is missing.
QString GetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& defaultValue);
void SetRegFuggo(bool perUser, const QString& section, const QString& name, const QString& value);

// The proxy of the current user's settings; nothing when "Proxy Server" is blank. A value
// that cannot be read (a port that is not a number, a password that does not decrypt) ends
// the set-up where it stands, and what was read so far is used. A password stored in the
// clear is used and replaced by its encrypted form.
std::optional<ProxyAdatok> ProxySettings();

} // namespace tars
