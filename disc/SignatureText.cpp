// What a signature says, in one line; the same in builds that read signatures and those that do not.
#include "disc/Signature.h"

namespace velmo {

std::string SignatureText(const std::string& name, const TSignatureInfo& info)
{
    if (!info.problem.empty())
        return name + ": its signature cannot be read: " + info.problem;
    if (!info.isSigned)
        return name + " is not signed";
    if (!info.intact)
        return name + " is signed, but its signature no longer covers it";
    if (info.forged)
        return name + " is signed, but its signature is not the one of the certificate it names (" + info.signer +
               "): it is damaged or forged";
    return name + " is signed by " + info.signer + ", its certificate is valid until " + info.validUntil +
           (info.unchecked.empty() ? "" : " (" + info.unchecked + ", not checked here)");
}

} // namespace velmo
