// A build without the signing tools (Windows): a certificate file does not sign here; a sign
// command (disc/SignCommand.h) does.
#include "disc/IsoImage.h"
#include "disc/Signature.h"

namespace velmo {

namespace {
const char* const Unavailable =
    "Cannot sign Setup.exe with a certificate file on Windows: give a sign command for your signing tool instead";
} // namespace

bool SigningAvailable()
{
    return false;
}

int SigningTimeLimit()
{
    return 60;
}

void SignProgram(const TSigning&, const std::string&, const std::string&, const std::string&,
                 const std::function<bool()>&)
{
    throw EPublishError(Unavailable);
}

} // namespace velmo
