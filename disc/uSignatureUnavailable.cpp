// A build without the signing tools (Windows): discs are published unsigned.
#include "disc/uIsoImage.h"
#include "disc/uSignature.h"

namespace {
// Shared by both places that refuse, so a user reads the same text either way.
const char* const Unavailable = "Cannot sign Setup.exe: this build of the designer signs no programs";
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

TSignedProgram::TSignedProgram(const TSigning& signing, const std::string&, const std::string& program,
                               const std::function<bool()>&)
    : path(program)
{
    // Without a wish to sign, `path` stays the given program. A wish to sign fails instead of
    // quietly yielding an unsigned one.
    if (signing.Wanted())
        throw EPublishError(Unavailable);
}

TSignedProgram::~TSignedProgram() = default;

// Nothing to delete: no temporary copy is made here.
void TSignedProgram::Remove()
{}
