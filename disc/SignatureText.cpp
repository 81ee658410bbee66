// What a signature says, in one line; the same in builds that read signatures and those that do not.
#include "disc/Signature.h"

namespace velmo {

std::string SignatureText(const std::string& name, const TSignatureInfo& info)
{
    if (!info.Problem.empty())
        return name + ": its signature cannot be read: " + info.Problem;
    if (!info.IsSigned)
        return name + " is not signed";
    if (!info.Intact)
        return name + " is signed, but its signature no longer covers it";
    if (info.Forged)
        return name + " is signed, but its signature is not the one of the certificate it names (" + info.Signer +
               "): it is damaged or forged";
    return name + " is signed by " + info.Signer + ", its certificate is valid until " + info.ValidUntil +
           (info.Unchecked.empty() ? "" : " (" + info.Unchecked + ", not checked here)");
}

} // namespace velmo
